// The edit core: every change a pane makes to the document's text goes
// through ReplaceSelection, which widens the edit over the phrases it
// re-translates, translates only the two seams, and hands the new chain to
// CommitEdit, which fits it to its neighbours and records one undo step (or
// extends the one typing is building).
#include "editor/kalto_editor_edit.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "document/kalto_clipboard.h"
#include "editor/kalto_editor_chain.h"
#include "editor/kalto_editor_keep.h"
#include "editor/kalto_editor_model.h"
#include "foundation/kalto_globals.h"
#include "foundation/kalto_text.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_input_filter.h"
#include "translation/kalto_translator.h"

namespace {

bool StartsWithBlank(const ByteString& s)
{
    return s.Length() > 0 && s.Data()[0] == ' ';
}

bool EndsWithBlank(const ByteString& s)
{
    return s.Length() > 0 && s.Data()[s.Length() - 1] == ' ';
}

// The part of a phrase before o (of n characters), kept as a copy when an
// edit splits it in its blanks. The other script keeps no more than its own
// blanks, so a copy never holds content its pane string lost.
DocNode* LeftPart(const DocNode* node, int o, int n, int fullLead, PaneKind kind)
{
    DocNode* copy = node->Clone();
    Phrase& p = *copy->AsPhrase();
    ByteString& own = p.GetString(kind);
    ByteString& other = p.GetString(OtherPane(kind));
    if (o <= fullLead) {
        own = PaneMid(own, 0, o, kind);
        other = PaneMid(other, 0, std::min(o, CountLeadingSpaces(other)), OtherPane(kind));
    } else {
        own = PaneMid(own, 0, o, kind);
        int cut = std::min(n - o, CountTrailingSpaces(other));
        other.Erase(other.Length() - cut, cut);
    }
    return copy;
}

// The part of a phrase from e on, kept as a copy (see LeftPart).
DocNode* RightPart(const DocNode* node, int e, int n, int fullLead, PaneKind kind)
{
    DocNode* copy = node->Clone();
    Phrase& p = *copy->AsPhrase();
    ByteString& own = p.GetString(kind);
    ByteString& other = p.GetString(OtherPane(kind));
    if (e <= fullLead) {
        own = PaneMid(own, e, -1, kind);
        other.Erase(0, std::min(e, CountLeadingSpaces(other)));
    } else {
        own = PaneMid(own, e, -1, kind);
        int keep = std::min(n - e, CountTrailingSpaces(other));
        other.Erase(0, other.Length() - keep);
    }
    return copy;
}

// Braille of blanks alone can be all a text has: an ideographic space is a
// blank cell, and liblouis's U.S. tables write one blank for a run of four
// dots. Whatever takes blanks off a phrase's braille as spaces between
// words leaves it that much: a text without braille has no cell to show,
// and no document file keeps it. Whether taking that many blank cells off
// the braille would leave the text bare.
bool LeavesTextBare(const Phrase& p, int cells)
{
    return cells >= p.braille.Length() && CountLeadingSpaces(p.text) < p.text.Length();
}

// Takes b leading blanks off both strings of a phrase (the other script
// gives up no more blanks than it has); false, taking none, when its text
// would be left without braille.
bool CutLeadingBlanks(Phrase& p, int b)
{
    int cells = std::min(b, CountLeadingSpaces(p.braille));
    if (LeavesTextBare(p, cells))
        return false;
    p.braille.Erase(0, cells);
    p.text.Erase(0, std::min(b, CountLeadingSpaces(p.text)));
    return true;
}

void AppendBlanks(Phrase& p, int b)
{
    ByteString blanks(' ', b);
    p.braille.Insert(p.braille.Length(), blanks);
    p.text.Insert(p.text.Length(), blanks);
}

// The braille loses the blanks at its end (start) by which it has more than
// the text.
void TrimSurplusTrailing(Phrase& p)
{
    int surplus = CountTrailingSpaces(p.braille) - CountTrailingSpaces(p.text);
    if (surplus > 0 && !LeavesTextBare(p, surplus))
        p.braille.Erase(p.braille.Length() - surplus, surplus);
}

void TrimSurplusLeading(Phrase& p)
{
    int surplus = CountLeadingSpaces(p.braille) - CountLeadingSpaces(p.text);
    if (surplus > 0 && !LeavesTextBare(p, surplus))
        p.braille.Erase(0, surplus);
}

// The characters of a string between its leading and its trailing blanks.
std::string_view Content(const ByteString& s)
{
    int lead = CountLeadingSpaces(s);
    int trail = lead < s.Length() ? CountTrailingSpaces(s) : 0;
    return std::string_view(s.Data() + lead, static_cast<size_t>(s.Length() - lead - trail));
}

// Two phrases that say the same apart from the blanks around them.
bool SameContent(const Phrase& a, const Phrase& b)
{
    return a.mode == b.mode && Content(a.braille) == Content(b.braille) && Content(a.text) == Content(b.text);
}

// A place beyond the end of its phrase moves on over the phrases after it.
void FollowOnto(PaneStringGetter getter, PaneKind kind, DocNode*& node, int& offset)
{
    for (;;) {
        if (!node)
            return;
        int length = PaneLength(getter(node), kind);
        DocNode* next = node->Next();
        if (offset <= length || !next || !next->AsPhrase())
            return;
        offset -= length;
        node = next;
    }
}

bool IsChainPhrase(const DocNode* node, const DocNode* outside)
{
    return node && node != outside && node->AsPhrase();
}

}  // namespace

EditContext::~EditContext()
{
    FreeNodeList(leftCopy);
    FreeNodeList(rightCopy);
}

void EditContext::DropRight()
{
    FreeNodeList(rightCopy);
    rightCopy = nullptr;
    rightText.Clear();
}

DocNode* EditContext::TakeLeftCopy()
{
    DocNode* copy = leftCopy;
    leftCopy = nullptr;
    return copy;
}

DocNode* EditContext::TakeRightCopy()
{
    DocNode* copy = rightCopy;
    rightCopy = nullptr;
    return copy;
}

void GatherEditContext(PaneStringGetter getter, PaneKind kind, TranslationMode mode, int count, EditContext& c,
                       const std::function<bool(const DocNode*)>& alsoPulled)
{
    auto qualifies = [&](const DocNode* n) {
        return n && (IsUnlockedPhraseOfMode(n->AsPhrase(), kind, mode) || (alsoPulled && alsoPulled(n)));
    };
    if (const Phrase* phrase = c.start ? c.start->AsPhrase() : nullptr) {
        const ByteString& s = getter(c.start);
        int n = PaneLength(s, kind);
        int o = std::clamp(c.startOffset, 0, n);
        int fullLead = CountLeadingSpaces(s);
        int unlocked = phrase->locked ? 0 : 1;
        int lead = fullLead - unlocked;
        int trail = CountTrailingSpaces(s) - unlocked;
        bool pull = true;
        c.startOffset = o;
        if (o > 0 && phrase->locked && o == n) {
            pull = false;
        } else if (o > 0 && (o <= lead || (o < n && n - o <= trail))) {
            c.leftCopy = LeftPart(c.start, o, n, fullLead, kind);
            c.startOffset = 0;
            pull = false;
        } else if (o > 0) {
            c.leftText = PaneMid(s, 0, o, kind);
            c.startOffset = 0;
        }
        for (int i = 0; pull && i < count && qualifies(c.start->Prev()); ++i) {
            c.start = c.start->Prev();
            c.leftText.Insert(0, getter(c.start));
        }
    }
    if (const Phrase* phrase = c.end ? c.end->AsPhrase() : nullptr) {
        const ByteString& s = getter(c.end);
        int n = PaneLength(s, kind);
        int e = std::clamp(c.endOffset, 0, n);
        int fullLead = CountLeadingSpaces(s);
        int unlocked = phrase->locked ? 0 : 1;
        int lead = fullLead - unlocked;
        int trail = CountTrailingSpaces(s) - unlocked;
        bool pull = true;
        c.endOffset = e;
        if (e == n) {
            // Nothing of the end phrase remains after the edit.
        } else if (phrase->locked && e == 0) {
            pull = false;
        } else if ((e > 0 && e <= lead) || n - e <= trail) {
            c.rightCopy = RightPart(c.end, e, n, fullLead, kind);
            c.endOffset = n;
            pull = false;
        } else {
            c.rightText = PaneMid(s, e, -1, kind);
            c.endOffset = n;
        }
        for (int i = 0; pull && i < count && qualifies(c.end->Next()); ++i) {
            c.end = c.end->Next();
            c.endOffset = PaneLength(getter(c.end), kind);
            c.rightText.Insert(c.rightText.Length(), getter(c.end));
        }
    }
}

DocNode* TranslatePaneText(const ByteString& paneString, PaneKind paneKind, KaltoFile* document, bool precededByBlank,
                           bool followedByBlank)
{
    DocNode* chain = nullptr;
    if (paneKind == PaneKind::Braille) {
        chain = BrailleToPhrases(paneString.Data(), paneString.Length(), document->NewTextMode(), precededByBlank,
                                 followedByBlank);
        if (chain && document->IsFullWidth())
            PhrasesToFullWidth(chain);
    } else {
        chain = TextToPhrases(paneString.Data(), paneString.Length(), document->NewTextMode());
    }
    if (chain)
        return chain;
    DocNode* kept = NewEmptyPhrase();
    kept->AsPhrase()->GetString(paneKind) = paneString;
    kept->AsPhrase()->mode = document->NewTextMode();
    return kept;
}

bool BlankBefore(PaneStringGetter getter, const DocNode* node, int offset)
{
    if (!node || offset != 0)
        return false;
    const DocNode* before = node->Prev();
    return !before || !before->AsPhrase() || EndsWithBlank(getter(before));
}

bool BlankAfter(PaneStringGetter getter, const DocNode* node, int offset)
{
    if (!node || offset != PaneLength(getter(node), PaneOfGetter(getter)))
        return false;
    const DocNode* after = node->Next();
    return !after || !after->AsPhrase() || StartsWithBlank(getter(after));
}

void AttachSplitCopies(PaneStringGetter getter, DocNode*& first, DocNode* leftCopy, DocNode* rightCopy)
{
    const PaneKind kind = PaneOfGetter(getter);
    if (leftCopy) {
        Phrase* head = first ? first->AsPhrase() : nullptr;
        int b = head ? CountLeadingSpaces(head->GetString(kind)) : 0;
        if (b > 0 && CutLeadingBlanks(*head, b)) {
            if (Phrase* kept = ChainTail(leftCopy)->AsPhrase())
                AppendBlanks(*kept, b);
        }
        if (first) {
            DocNode* rest = first;
            if (head && IsContentless(first)) {
                rest = first->Next();
                FreeNode(first);
            }
            if (rest)
                LinkChains(ChainTail(leftCopy), rest);
        }
        first = FirstNodeOfList(leftCopy);
    }
    if (rightCopy) {
        Phrase* kept = rightCopy->AsPhrase();
        int b = kept ? CountLeadingSpaces(kept->GetString(kind)) : 0;
        DocNode* last = first ? ChainTail(first) : nullptr;
        if (b > 0 && CutLeadingBlanks(*kept, b)) {
            if (Phrase* tail = last ? last->AsPhrase() : nullptr)
                AppendBlanks(*tail, b);
        }
        if (IsContentless(rightCopy)) {
            FreeNodeList(rightCopy);
        } else if (last) {
            LinkChains(last, rightCopy);
        } else {
            first = rightCopy;
        }
    }
}

void KaltoEditorModel::ReplaceSelection(const StepLabel& label, DocNode* chain, int caretBack)
{
    const PaneKind kind = paneKind;
    PaneStringGetter getter = PaneString();
    if (!sel.HasAnchor()) {
        if (!chain)
            return;
        StartSelection();
    } else if (!chain && IsSelectionEmpty()) {
        ClearSelection();
        return;
    }
    chain = chain ? FirstNodeOfList(chain) : NewEmptyPhrase();
    CompleteStructure(chain);

    // What the new material is made of.
    int firstLength = PaneLength(getter(chain), kind);
    bool firstSection = chain->type == NODE_SECTION;
    int lastSectionFields = CountSectionFields(ChainTail(chain));
    bool chainHasField = false;
    for (DocNode* n = chain; n && !chainHasField; n = n->Next())
        chainHasField = n->type == NODE_COLUMN;

    auto [start, so, end, eo] = GetSelectedRange();
    if (!start || !end) {
        FreeNodeList(chain);
        return;
    }
    bool empty = IsSelectionEmpty();
    bool startWidened = sel.HasAnchor() && sel.selStart.wholeSection;
    const bool wholeSectionSelected = startWidened;
    bool endWidened = sel.HasAnchor() && sel.selEnd.wholeSection;
    bool atSectionStart = false;

    // Fields brought into one field of a multi-field section go in front of
    // that section.
    bool withinField = true;
    for (DocNode* n = start; n && n != end && withinField; n = n->Next())
        withinField = n->type != NODE_COLUMN;
    if (withinField && chainHasField && end->type != NODE_COLUMN && CountSectionFields(start) >= 2) {
        DocNode* section = AtOrBefore(start, NODE_SECTION);
        if (DocNode* first = section ? section->FindNext(NODE_PHRASE, NODE_END) : nullptr) {
            start = end = first;
            so = eo = 0;
        }
        empty = true;
        // The whole section follows the chain as it is: nothing after the
        // edit point needs a section to continue in.
        endWidened = true;
        if (firstSection)
            atSectionStart = true;
        else
            startWidened = true;
    }
    // In front of a whole multi-field section the chain needs a structure of
    // its own.
    if (startWidened && !firstSection) {
        DocNode* section = AtOrBefore(start, NODE_SECTION);
        DocNode* previous = section ? section->FindPrev(NODE_SECTION, NODE_START) : nullptr;
        // A field of the chain's own ahead of any section (a re-translated
        // section's second field) would make the section before hold it:
        // the chain opens a section, and where it replaces the selected
        // section whole that section's head keeps its settings.
        bool ownFields = false;
        for (DocNode* n = chain; n && n->type != NODE_SECTION && !ownFields; n = n->Next())
            ownFields = n->type == NODE_COLUMN;
        if (ownFields) {
            chain = PrependSectionHead(chain, wholeSectionSelected ? section : nullptr);
        } else if (previous && CountSectionFields(previous) == 1) {
            if (firstLength != 0)
                chain = PrependNode(chain, NewParagraph());
        } else {
            // Only what the chain does not begin with: pasted material may
            // open with a paragraph or a field of its own.
            chain = PrependSectionHead(chain, nullptr);
        }
        atSectionStart = true;
    }
    // What follows the end of a multi-field paste continues in a section of
    // the settings it stood in.
    if (!endWidened && (lastSectionFields >= 2 || (chainHasField && CountSectionFields(end) >= 2))) {
        bool atPhraseEnd = eo >= PaneLength(getter(end), kind);
        DocNode* after = end->Next();
        bool closed = atPhraseEnd && after && EndsSection(after);
        if (!closed && lastSectionFields >= 2 && atPhraseEnd && after && after->type == NODE_PARAGRAPH &&
            after->Next() && after->Next()->AsPhrase()) {
            end = after->Next();
            eo = 0;
            DocNode* next = end->Next();
            closed = getter(end).Length() == 0 && next && EndsSection(next);
        }
        if (!closed)
            LinkChains(ChainTail(chain), ContinuationOf(end));
    }

    const PaneRange edited{start, so, end, eo};
    EditContext context(start, so, end, eo);
    const TypingRun run = RunToContinue(label);
    GatherEditContext(getter, paneKind, document->NewTextMode(), contextPhraseCount, context,
                      [this, &run](const DocNode* n) { return MadeByTypingRun(n, run); });
    if (empty && atSectionStart) {
        context.DropRight();
        DocNode* section = AtOrBefore(context.end, NODE_SECTION);
        if (DocNode* first = section ? section->FindNext(NODE_PHRASE, NODE_END) : nullptr) {
            context.end = first;
            context.endOffset = 0;
        }
    }

    // The chain starts with a phrase or a section and ends with a phrase.
    if (chain->type != NODE_PHRASE && chain->type != NODE_SECTION)
        chain = PrependNode(chain, NewEmptyPhrase());
    if (ChainTail(chain)->type != NODE_PHRASE)
        LinkChains(ChainTail(chain), NewEmptyPhrase());

    // The seam phrases take the context. A locked seam phrase takes none: the
    // context goes into a phrase of its own beside it.
    DocNode* leftCarrier = nullptr;
    if (context.leftText.Length() > 0) {
        const Phrase* head = chain->AsPhrase();
        if (!head || head->locked) {
            chain = PrependNode(chain, NewEmptyPhrase());
            leftCarrier = chain;
        } else {
            AbsorbNeighbours(getter, chain, true, kind, contextPhraseCount, nullptr);
        }
    }
    if (context.rightText.Length() > 0) {
        DocNode* last = ChainTail(chain);
        if (last->AsPhrase()->locked || last == leftCarrier)
            LinkChains(last, NewEmptyPhrase());
        else
            AbsorbNeighbours(getter, last, false, kind, contextPhraseCount, leftCarrier);
        chain = FirstNodeOfList(last);
    }

    // Where the caret goes: after the new material, less caretBack.
    ByteString caretText;
    ExtractPlainText(caretText, chain, kind);
    if (caretBack > 0)
        caretText = PaneMid(caretText, 0, std::max(PaneLength(caretText, kind) - caretBack, 0), kind);
    caretText.Insert(0, context.leftText);
    if (context.leftCopy) {
        ByteString kept;
        ExtractPlainText(kept, context.leftCopy, kind);
        caretText.Insert(0, kept);
    }

    if (context.leftText.Length() > 0)
        chain->AsPhrase()->GetString(kind).Insert(0, context.leftText);
    DocNode* last = ChainTail(chain);
    ByteString& tailString = last->AsPhrase()->GetString(kind);
    tailString.Insert(tailString.Length(), context.rightText);

    // The braille translator's view of what stands around the seams.
    bool precededByBlank = !context.leftCopy && BlankBefore(getter, context.start, context.startOffset);
    bool followedByBlank = !context.rightCopy && BlankAfter(getter, context.end, context.endOffset);

    // Only the two seam phrases are translated again.
    DocNode* first = chain;
    last = ChainTail(chain);
    bool single = first == last;
    if (const Phrase* head = first->AsPhrase(); head && !head->locked) {
        DocNode* next = first->Next();
        bool follow = (single && followedByBlank) || (next && next->type == NODE_PARAGRAPH);
        DocNode* translated = TranslatePaneText(getter(first), paneKind, document, precededByBlank, follow);
        DocNode* translatedLast = ChainTail(translated);
        SpliceOver(first, translated);
        chain = translated;
        if (single)
            last = translatedLast;
    }
    if (!single) {
        if (const Phrase* tail = last->AsPhrase(); tail && !tail->locked) {
            DocNode* previous = last->Prev();
            bool precede = previous && previous->type == NODE_PARAGRAPH;
            DocNode* translated = TranslatePaneText(getter(last), paneKind, document, precede, followedByBlank);
            SpliceOver(last, translated);
        }
    }

    AttachSplitCopies(getter, chain, context.TakeLeftCopy(), context.TakeRightCopy());

    DocNode* rangeStart = context.start;
    DocNode* rangeEnd = context.end;
    TrimRangeToPhrases(getter, rangeStart, context.startOffset, rangeEnd, context.endOffset);
    if (atSectionStart) {
        if (DocNode* section = AtOrBefore(rangeStart, NODE_SECTION)) {
            rangeStart = section;
            if (empty)
                rangeEnd = section->Prev();
        }
    } else if (chain->type == NODE_SECTION) {
        // A section block goes in at the caret: what stood before it stays
        // in its paragraph, which keeps a phrase (an empty one when the caret
        // stood at the paragraph's start).
        DocNode* before = rangeStart ? rangeStart->Prev() : nullptr;
        if (before && !before->AsPhrase())
            chain = PrependNode(chain, NewEmptyPhrase());
    }
    CommitEdit(label, chain, rangeStart, rangeEnd, caretText, nullptr, 0, edited);
}

void KaltoEditorModel::CommitEdit(const StepLabel& label, DocNode* chain, DocNode* start, DocNode* end,
                                  ByteString& caretText, DocNode* afterAnchorNode, int afterAnchorOffset,
                                  const PaneRange& edited)
{
    const PaneKind kind = paneKind;
    PaneStringGetter getter = PaneString();
    if (!chain)
        return;
    chain = FirstNodeOfList(chain);
    if (!start || !end || !start->Prev() || !end->Next()) {
        FreeNodeList(chain);
        return;
    }
    MergeEmptyEdgePhrases(getter, chain, start, end, &caretText);
    KeepRangeNonEmpty(getter, chain, start, end, &caretText);
    // The phrases the edit did not touch stay the old ones, and the seam
    // work below leaves them as they are.
    std::vector<const DocNode*> kept;
    UnchangedEnds unchanged =
        KeepUnchanged(chain, start, end, UnchangedAround(getter, start, end, edited), true, &kept);
    const EditedEdges edges = EditedEdgesOf(getter, start, end, edited);
    auto isNew = [&kept](const DocNode* n) { return std::find(kept.begin(), kept.end(), n) == kept.end(); };

    DocNode* left = start->Prev();
    DocNode* right = end->Next();
    DocNode* last = ChainTail(chain);
    if (!left || !right) {
        FreeNodeList(chain);
        return;
    }
    chain->prev = left;
    last->next = right;

    if (kind != PaneKind::Braille) {
        FixBrailleBlanks(chain, left, kept);
        // The outer seams of new phrases: a neighbour right at the edited
        // stretch whose braille carries more blanks than its text towards the
        // chain joins the edit, trimmed. One beyond a phrase the chain merely
        // reads again keeps its blanks.
        if (left->AsPhrase() && isNew(chain) && !NeedsWordSpace(left, chain)) {
            if (Phrase* head = chain->AsPhrase())
                TrimSurplusLeading(*head);
            const Phrase& neighbour = *left->AsPhrase();
            if (edges.first && CountTrailingSpaces(neighbour.braille) > CountTrailingSpaces(neighbour.text) &&
                left->Prev()) {
                DocNode* copy = left->Clone();
                TrimSurplusTrailing(*copy->AsPhrase());
                caretText.Insert(0, getter(left));
                unchanged = Widened(unchanged, PaneLength(getter(left), kind), 0);
                left = left->Prev();
                copy->prev = left;
                copy->next = chain;
                chain->prev = copy;
                chain = copy;
            }
        }
        if (right->AsPhrase() && isNew(last) && !NeedsWordSpace(last, right)) {
            if (Phrase* tail = last->AsPhrase())
                TrimSurplusTrailing(*tail);
            const Phrase& neighbour = *right->AsPhrase();
            if (edges.last && CountLeadingSpaces(neighbour.braille) > CountLeadingSpaces(neighbour.text) &&
                right->Next()) {
                DocNode* copy = right->Clone();
                TrimSurplusLeading(*copy->AsPhrase());
                unchanged = Widened(unchanged, 0, PaneLength(getter(right), kind));
                right = right->Next();
                copy->next = right;
                copy->prev = last;
                last->next = copy;
                last = copy;
            }
        }
    }

    // An anchor outside the chain must not lie in what the chain replaces.
    if (afterAnchorNode && !ChainHolds(chain, afterAnchorNode)) {
        for (DocNode* n = start; n; n = n == end ? nullptr : n->Next()) {
            if (n == afterAnchorNode) {
                afterAnchorNode = nullptr;
                afterAnchorOffset = 0;
                break;
            }
        }
    }

    // The caret after the edit, found by walking the caret text over the chain.
    DocNode* caretNode = nullptr;
    int caretOffset = 0;
    LocateTextEnd(kind, caretText, chain, &caretNode, &caretOffset);
    if (!caretNode || !caretNode->AsPhrase() || !ChainHolds(chain, caretNode)) {
        caretNode = chain->AsPhrase() ? chain : chain->FindNext(NODE_PHRASE, NODE_END);
        caretOffset = 0;
    }
    if (!caretNode) {
        FreeNodeList(chain);
        return;
    }

    DocNode* own = chain;
    DocNode* ownLast = last;
    // An edit the run cannot take in starts a step of its own, which the
    // typing after it may continue unless the label ends the run.
    StepLabel step = label;
    UnchangedEnds overRun = unchanged;
    if (!ExtendsTyping(chain, afterAnchorNode, RunToContinue(label))) {
        if (label.run == StepRun::Continue)
            step.run = StepRun::First;
        if (label.run == StepRun::Last)
            step.run = StepRun::Alone;
    } else {
        // The chain now stands for the run's copies around it as well, which
        // this edit left as they were.
        unchanged = Widened(unchanged, PaneChars(getter, chain, own), PaneChars(getter, ownLast->Next(), nullptr));
        overRun = KeepUnchangedOverRun(chain, unchanged, &kept);
        // What the run kept of what stood before it has its old blanks: the
        // seams of the new phrases beside it are set again.
        if (kind != PaneKind::Braille)
            FixBrailleBlanks(chain, chain->prev, kept);
        // A phrase split there leaves a place past its end on the phrases
        // after it.
        FollowOnto(getter, kind, caretNode, caretOffset);
        FollowOnto(getter, kind, afterAnchorNode, afterAnchorOffset);
    }
    // The step on top stays the same only when the run took the edit in.
    const UndoRecord* top = document->TopStep();
    if (!document->RecordEdit(step, CurrentSelection(),
                              SelectionRange(caretNode, caretOffset, afterAnchorNode, afterAnchorOffset), this)) {
        FreeNodeList(chain);
        return;
    }
    NoteTypingRun(document->TopStep() == top ? overRun : unchanged);
    SyncWithDocument();
}

UnchangedEnds KaltoEditorModel::KeepUnchanged(DocNode* chain, DocNode* oldFirst, DocNode* oldLast,
                                              const UnchangedEnds& unchanged, bool recut,
                                              std::vector<const DocNode*>* kept)
{
    PaneStringGetter getter = PaneString();
    UnchangedEnds confirmed = ConfirmUnchangedEnds(getter, chain, oldFirst, oldLast, unchanged);
    KeepUnchangedPhrases(chain, oldFirst, oldLast, confirmed);
    if (recut) {
        KeepUntouchedWhole(
            getter, chain, oldFirst, oldLast, confirmed,
            [this](const ByteString& s, bool blankBefore, bool blankAfter) {
                return TranslatePaneText(s, paneKind, document, blankBefore, blankAfter);
            },
            kept);
    }
    KeepPhrasesInPlace(getter, chain, oldFirst, oldLast, confirmed, recut, kept);
    return confirmed;
}

void KaltoEditorModel::NoteTypingRun(const UnchangedEnds& unchanged)
{
    const UndoRecord* top = document->TopStep();
    typingRun.step = top;
    typingRun.group = top ? top->groupId : 0;
    typingRun.unchanged = unchanged;
}

void KaltoEditorModel::FixBrailleBlanks(DocNode* chain, DocNode* left, const std::vector<const DocNode*>& kept)
{
    auto isNew = [&kept](const DocNode* n) { return std::find(kept.begin(), kept.end(), n) == kept.end(); };
    DocNode* last = ChainTail(chain);
    DocNode* p = left;
    DocNode* c = chain;
    for (;;) {
        Phrase* pp = p->AsPhrase();
        Phrase* cp = c->AsPhrase();
        // Old phrases (the neighbour outside, those the edit kept) keep
        // their braille: the blank goes to the new phrase of the pair, and
        // two old ones stand as they stood.
        bool pNew = IsChainPhrase(p, left) && isNew(p);
        bool cNew = cp && isNew(c);
        if (pp && cp && (pNew || cNew) && NeedsWordSpace(p, c) && !StartsWithBlank(cp->braille) &&
            !EndsWithBlank(pp->braille)) {
            if (pNew)
                pp->braille.AppendChar(' ');
            else
                cp->braille.Insert(0, ByteString(" "));
        }
        if (pNew && (!cp || StartsWithBlank(cp->braille)))
            TrimSurplusTrailing(*pp);
        if (cNew && (!pp || EndsWithBlank(pp->braille)))
            TrimSurplusLeading(*cp);
        if (c == last)
            break;
        p = c;
        c = c->Next();
        if (!c)
            break;
    }
}

TypingRun KaltoEditorModel::RunToContinue(const StepLabel& label) const
{
    const bool continues = label.run == StepRun::Continue || label.run == StepRun::Last;
    return continues ? document->OpenRun() : TypingRun();
}

bool KaltoEditorModel::ExtendsTyping(DocNode*& chain, DocNode*& afterAnchorNode, const TypingRun& run)
{
    DocNode* first = run.first;
    DocNode* last = run.last;
    if (!first || !last)
        return false;
    DocNode* left = chain->prev;
    DocNode* right = ChainTail(chain)->next;
    DocNode* before = first->Prev();
    DocNode* after = last->Next();
    if (!before || !after || !left || !right)
        return false;
    // Where the edit's ends lie: inside the run (other than at its far end),
    // right at its edge, or beyond it, when the edit re-translates the
    // phrases between with what the run put in or deletes a paragraph break
    // next to it.
    bool leftInRun = false;
    bool rightInRun = false;
    for (DocNode* n = first;; n = n->Next()) {
        if (!n || !n->AsPhrase())
            return false;
        if (n == left && n != last)
            leftInRun = true;
        if (n == right && n != first)
            rightInRun = true;
        if (n == last)
            break;
    }
    // Whether the stretch the edit replaces, walked from one end, reaches the
    // run's neighbour over phrases and paragraph breaks.
    auto reachesOver = [](DocNode* from, DocNode* stop, DocNode* to, bool forward) {
        for (DocNode* n = forward ? from->Next() : from->Prev(); n && n != stop && (n->AsPhrase() || n->AsParagraph());
             n = forward ? n->Next() : n->Prev()) {
            if (n == to)
                return true;
        }
        return false;
    };
    bool leftBeyond = !leftInRun && left != before && reachesOver(left, right, before, true);
    bool rightBeyond = !rightInRun && right != after && reachesOver(right, left, after, false);
    if (!(leftInRun || left == before || leftBeyond) || !(rightInRun || right == after || rightBeyond))
        return false;
    // The chain grows to replace all the run put in.
    ChainAppender grown;
    auto copyRun = [&](DocNode* from, DocNode* to) {
        for (DocNode* n = from;; n = n->Next()) {
            DocNode* copy = grown.Add(n->Clone());
            if (afterAnchorNode == n)
                afterAnchorNode = copy;
            if (n == to)
                break;
        }
    };
    if (leftInRun)
        copyRun(first, left);
    grown.Add(chain);
    if (rightInRun)
        copyRun(right, last);
    chain = grown.Take();
    chain->prev = leftBeyond ? left : before;
    ChainTail(chain)->next = rightBeyond ? right : after;
    return true;
}

UnchangedEnds KaltoEditorModel::KeepUnchangedOverRun(DocNode* chain, const UnchangedEnds& unchanged,
                                                     std::vector<const DocNode*>* kept)
{
    PaneStringGetter getter = PaneString();
    const UndoRecord* top = document->TopStep();
    if (!top || !top->chain)
        return unchanged;
    // What the run left alone of what its step keeps; nothing is known when
    // the run began elsewhere (in the other pane).
    UnchangedEnds run;
    if (typingRun.step == top && typingRun.group == top->groupId)
        run = typingRun.unchanged;
    long leftAdded = 0;
    long rightAdded = 0;
    DocNode* keptFirst = top->chain;
    DocNode* keptLast = ChainTail(keptFirst);
    DocNode* keptLeft = keptFirst->prev;
    DocNode* keptRight = keptLast->next;
    DocNode* left = chain->prev;
    DocNode* right = ChainTail(chain)->next;
    // What stood where the chain goes before the run began: the document's
    // nodes the edit takes beyond the run's ends, and what the run replaced.
    ChainAppender before;
    if (keptLeft != left) {
        for (DocNode* n = left->Next(); n && n != right; n = n->Next()) {
            before.Add(n->Clone());
            leftAdded += PaneLength(getter(n), paneKind);
            if (n == keptLeft)
                break;
        }
    }
    for (DocNode* n = keptFirst; n; n = n->Next())
        before.Add(n->Clone());
    if (keptRight != right) {
        for (DocNode* n = keptRight; n && n != right; n = n->Next()) {
            before.Add(n->Clone());
            rightAdded += PaneLength(getter(n), paneKind);
        }
    }
    DocNode* old = before.Take();
    if (!old)
        return unchanged;
    // Left alone by the whole run: by this edit, and by the run's edits
    // before it (the nodes the step now takes in besides were never edited).
    UnchangedEnds ends;
    UnchangedEnds known = Widened(run, leftAdded, rightAdded);
    ends.before = std::min(unchanged.before, known.before);
    ends.after = std::min(unchanged.after, known.after);
    // The caret is placed on the chain already: phrases cut otherwise than
    // they were stay so.
    ends = KeepUnchanged(chain, old, ChainTail(old), ends, false, kept);
    FreeNodeList(old);
    return ends;
}

bool KaltoEditorModel::MadeByTypingRun(const DocNode* node, const TypingRun& run)
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    if (!phrase || phrase->locked || !run.first || !run.last || !run.replaced)
        return false;
    bool inRun = false;
    for (DocNode* n = run.first; n && !inRun; n = n == run.last ? nullptr : n->Next())
        inRun = n == node;
    if (!inRun)
        return false;
    // What the run kept of the phrases it replaced, whole or split in its
    // blanks, is not its own.
    for (const DocNode* n = run.replaced; n; n = n->Next()) {
        const Phrase* old = n->AsPhrase();
        if (old && SameContent(*old, *phrase))
            return false;
    }
    return true;
}
