// Format commands: section, field-layout and paragraph properties, indents,
// section breaks, fields split and merged, and the reset after a new
// document. Each builds a detached chain and records it as one undo step.
#include <algorithm>
#include <vector>

#include "document/kalto_limits.h"
#include "document/kalto_xml.h"
#include "editor/kalto_editor_chain.h"
#include "editor/kalto_editor_edit.h"
#include "editor/kalto_editor_model.h"

namespace {

// A field that holds nothing but one paragraph with one empty phrase.
bool IsEmptyField(const DocNode* column)
{
    // Nodes stand in the order column, paragraph, phrase, so the two steps from the column reach
    // the field's first phrase, if it has one.
    const DocNode* paragraph = column ? column->Next() : nullptr;
    const DocNode* phrase = paragraph && paragraph->AsParagraph() ? paragraph->Next() : nullptr;
    if (!IsContentless(phrase))
        return false;
    // The field must end right after that phrase, at the end of the list or at a node outside any
    // field. A second phrase or paragraph makes the field count as filled, even if it shows
    // nothing.
    const DocNode* after = phrase->Next();
    return !after || !InsideField(after);
}

// Fits a chain between the document nodes before first and after last.
void FitBetween(DocNode* chain, DocNode* first, DocNode* last)
{
    // Sets the outer links of the chain alone. The document nodes on both sides still point at the
    // old run, so nothing in the document changes until the edit is recorded.
    chain->prev = first->Prev();
    ChainTail(chain)->next = last->Next();
}

bool InRange(long long value, long long low, long long high)
{
    return value >= low && value <= high;
}

}  // namespace

// Takes over the chain, which must already be fitted between its document neighbours: it is either
// recorded or freed here, so a caller must not touch it afterwards. A null chain is refused.
bool KaltoEditorModel::PushChain(const ByteString* label, DocNode* chain, DocNode* caretNode, int caretOffset,
                                 DocNode* anchorNode, int anchorOffset, DocumentLimit* trial)
{
    if (!chain)
        return false;
    // RecordEdit gets no chain, just the positions to select, so the caret has to be a phrase of
    // the new chain. A caret that is missing, no phrase or still in the replaced run goes to
    // offset 0 of the first phrase instead.
    if (!caretNode || !caretNode->AsPhrase() || !ChainHolds(chain, caretNode)) {
        caretNode = chain->AsPhrase() ? chain : chain->FindNext(NODE_PHRASE, NODE_END);
        caretOffset = 0;
    }
    // An anchor outside the chain is dropped rather than moved, which leaves the caret without a
    // selection.
    if (anchorNode && !ChainHolds(chain, anchorNode))
        anchorNode = nullptr;
    // A trial asks which limit the edit would hit and records nothing. It returns false whatever
    // the answer, so the caller has to read the result from trial.
    if (trial) {
        *trial = caretNode ? document->EditLimit(caretNode) : DocumentLimit::None;
        FreeNodeList(chain);
        return false;
    }
    // Until RecordEdit succeeds the chain still belongs to this method, hence the free on failure.
    // A chain with no phrase for the caret is refused here as well.
    if (!caretNode || !document->RecordEdit(StepLabel(label, StepRun::Alone), CurrentSelection(),
                                            SelectionRange(caretNode, caretOffset, anchorNode, anchorOffset), this)) {
        FreeNodeList(chain);
        return false;
    }
    // The pane is brought up to date before returning, so a caller such as MoveToNextField can
    // move the caret over the new rows at once.
    SyncWithDocument();
    return true;
}

// The common end of InsertSection and InsertField. It tidies the chain and the replaced range
// first and fits the chain last, because the fit reads the neighbours of the final start and end.
// The caret lands at the start of the phrase after paragraphCopy, which is where the text right of
// the split begins.
bool KaltoEditorModel::FitAndPush(const ByteString* label, DocNode* chain, DocNode* start, int startOffset,
                                  DocNode* end, int endOffset, DocNode* paragraphCopy)
{
    PaneStringGetter getter = PaneString();
    // A side of the split with nothing on it leaves no phrase beside the
    // copies of what stood there.
    DropEmptyPhrasesBesideOthers(chain);
    TrimRangeToPhrases(getter, start, startOffset, end, endOffset);
    MergeEmptyEdgePhrases(getter, chain, start, end, nullptr);
    KeepRangeNonEmpty(getter, chain, start, end, nullptr);
    FitBetween(chain, start, end);
    return PushChain(label, chain, paragraphCopy->Next(), 0);
}

// Widens the selection's start back to the node of the given type that governs it, but leaves the
// end at the selection's last node. That is enough for property changes, since the settings sit on
// the head node: with the second phrase of a paragraph selected, the run is the paragraph node and
// its first two phrases.
bool KaltoEditorModel::SelectedRun(int type, DocNode** first, DocNode** last)
{
    auto [s, so, e, eo] = GetSelectedRange();
    *first = AtOrBefore(s, type);
    *last = e;
    return *first && *last;
}

// Clones the nodes from first to last, lets change alter the clones and records them in place of
// the originals. The document's own nodes are not edited, so a change that answers false costs no
// more than freeing the copy. Last must be first itself or follow it.
template <typename Change>
bool KaltoEditorModel::ReplaceRun(const ByteString* label, DocNode* first, DocNode* last, bool keepCaretInRun,
                                  Change change, DocumentLimit* trial)
{
    if (!first || !last)
        return false;
    auto [caretNode, caretOffset, anchorNode, anchorOffset] = CurrentSelection();
    // A caret at offset 0 of the phrase right behind the run is not among the copied nodes, and
    // PushChain would throw it back to the first phrase. The end of the run's last phrase is the
    // same seam, so the caret is counted there.
    if (keepCaretInRun && caretNode && caretOffset == 0 && caretNode->Prev() == last && last->AsPhrase()) {
        caretNode = last;
        caretOffset = PaneLength(PaneString()(last), paneKind);
    }
    ChainAppender appender;
    DocNode* caretCopy = nullptr;
    DocNode* anchorCopy = nullptr;
    // Caret and anchor are compared with the original nodes while copying, so that their offsets
    // can be carried over to the matching copies.
    for (DocNode* n = first; n; n = n == last ? nullptr : n->Next()) {
        DocNode* copy = appender.Add(n->Clone());
        if (n == caretNode)
            caretCopy = copy;
        if (n == anchorNode)
            anchorCopy = copy;
    }
    DocNode* chain = appender.Take();
    // The change runs while the chain is still detached. The callers' loops follow Next until it
    // gives null, so fitting the chain first would let them walk on into the document's own nodes.
    if (!chain || !change(chain)) {
        FreeNodeList(chain);
        return false;
    }
    FitBetween(chain, first, last);
    return PushChain(label, chain, caretCopy, caretOffset, anchorCopy, anchorOffset, trial);
}

// A non-zero member of keep means that the property stays as it is in each section; its
// counterpart in values is then neither checked nor used. Range checks come before any copying, so
// one bad value refuses the whole change, and a trial then still reads None.
bool KaltoEditorModel::ApplySectionProperties(const SectionInfo& values, const SectionInfo& keep, DocumentLimit* trial)
{
    if (trial)
        *trial = DocumentLimit::None;
    if (!keep.pageNumber && !InRange(values.pageNumber, 0, kMaxPageNumber))
        return false;
    if (!keep.pageBreak && !InRange(values.pageBreak, 0, PAGE_BREAK_BEFORE | PAGE_BREAK_AFTER))
        return false;
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    if (!SelectedRun(NODE_SECTION, &first, &last))
        return false;
    return ReplaceRun(
        &UndoNames[UNDO_CHANGE_SECTION], first, last, true,
        [&](DocNode* chain) {
            bool firstSection = true;
            for (DocNode* n = chain; n; n = n->Next()) {
                SectionInfo* section = n->AsSection();
                if (!section)
                    continue;
                if (!keep.pageNumber)
                    section->pageNumber = values.pageNumber;
                if (!keep.pageBreak)
                    section->pageBreak = values.pageBreak;
                // The first section carries the lists; the others inherit them.
                if (!keep.header) {
                    // The section copy owns its list, so the old one is freed before the pointer
                    // is replaced. The values stay with the caller, hence the clone, and a null
                    // header there clears the header of the whole run.
                    FreeNodeList(section->header);
                    section->header = firstSection && values.header ? CloneNodeList(values.header) : nullptr;
                }
                if (!keep.footer) {
                    FreeNodeList(section->footer);
                    section->footer = firstSection && values.footer ? CloneNodeList(values.footer) : nullptr;
                }
                // Cleared at the first section of the run, whether or not lists were set there, so
                // later sections end up with null lists.
                firstSection = false;
            }
            return true;
        },
        trial);
}

bool KaltoEditorModel::ApplyParagraphProperties(const ParagraphInfo& values, const ParagraphInfo& keep,
                                                DocumentLimit* trial)
{
    if (trial)
        *trial = DocumentLimit::None;
    if (!keep.align && !InRange(values.align, ALIGN_LEFT, ALIGN_RIGHT))
        return false;
    // Indents and spacings come in threes and are kept or replaced one by one. They are checked
    // together up front, so no paragraph is left with half of the new settings.
    for (int i = 0; i < 3; ++i) {
        if ((!keep.indents[i] && !InRange(values.indents[i], 0, kMaxParagraphIndent)) ||
            (!keep.spacings[i] && !InRange(values.spacings[i], 0, kMaxParagraphSpacing)))
            return false;
    }
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    if (!SelectedRun(NODE_PARAGRAPH, &first, &last))
        return false;
    return ReplaceRun(
        &UndoNames[UNDO_CHANGE_PARAGRAPH], first, last, true,
        [&](DocNode* chain) {
            for (DocNode* n = chain; n; n = n->Next()) {
                ParagraphInfo* paragraph = n->AsParagraph();
                if (!paragraph)
                    continue;
                if (!keep.align)
                    paragraph->align = values.align;
                for (int i = 0; i < 3; ++i) {
                    if (!keep.indents[i])
                        paragraph->indents[i] = values.indents[i];
                    if (!keep.spacings[i])
                        paragraph->spacings[i] = values.spacings[i];
                }
            }
            return true;
        },
        trial);
}

// A fresh ParagraphInfo plays both parts: as values it holds the settings to go back to, and as
// keep a member that is zero lets the matching setting be replaced. A non-zero default added to
// that type would make this command skip the property.
bool KaltoEditorModel::RemoveFormat()
{
    ParagraphInfo values;
    ParagraphInfo keep;
    return ApplyParagraphProperties(values, keep);
}

// Shifts the indents relative to what each paragraph has, and judges each paragraph by itself.
// First-line and other-line indents move together or not at all: with indents 2 and 0 and both
// shifts -2, the other lines would reach -2, so the paragraph keeps both.
bool KaltoEditorModel::ChangeIndent(int dFirst, int dOther)
{
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    if (!SelectedRun(NODE_PARAGRAPH, &first, &last))
        return false;
    // The run starts at a paragraph, behind the column node that governs it, so the field in force
    // at the start has to be looked up in the document. Column nodes met inside the run then take
    // over.
    DocNode* column = first->FindPrev(NODE_COLUMN, NODE_START);
    return ReplaceRun(&UndoNames[UNDO_CHANGE_PARAGRAPH], first, last, true, [&](DocNode* chain) {
        bool changed = false;
        const ColumnInfo* inForce = column ? column->AsColumn() : nullptr;
        for (DocNode* n = chain; n; n = n->Next()) {
            if (const ColumnInfo* info = n->AsColumn())
                inForce = info;
            ParagraphInfo* paragraph = n->AsParagraph();
            if (!paragraph)
                continue;
            // Summed in long long so that a large shift cannot overflow before the checks below
            // see it.
            long long firstLine = static_cast<long long>(paragraph->indents[0]) + dFirst;
            long long otherLines = static_cast<long long>(paragraph->indents[1]) + dOther;
            const int fieldWidth = inForce ? inForce->actualWidth : 0;
            if (firstLine < 0 || otherLines < 0 ||
                !IndentsLeaveACell(firstLine, otherLines, paragraph->indents[2], fieldWidth))
                continue;
            if (firstLine == paragraph->indents[0] && otherLines == paragraph->indents[1])
                continue;
            paragraph->indents[0] = static_cast<int>(firstLine);
            paragraph->indents[1] = static_cast<int>(otherLines);
            changed = true;
        }
        // With no paragraph changed, ReplaceRun frees the copy and leaves no empty undo step.
        return changed;
    });
}

// Gives the sections touched by the selection the fields of layout, whose entries hold absolute
// positions. Fields are matched by index; missing ones are added empty, and surplus ones are
// removed or joined to the field before.
bool KaltoEditorModel::ApplyFieldLayout(const PtrArray<ColumnInfo>& layout, DocumentLimit* trial)
{
    if (trial)
        *trial = DocumentLimit::None;
    int count = layout.Count();
    if (count == 0)
        return false;
    // The records become field settings; a layout that layout itself would
    // have to repair is refused. Fields may run past the right margin: a
    // page narrowed after its fields were set leaves them there, and the
    // user keeps them when editing the others; the last one then takes the
    // rest of the line.
    long long running = document->PageMargin(KltFile::MARGIN_LEFT);
    long long right = static_cast<long long>(PageWidth()) - document->PageMargin(KltFile::MARGIN_RIGHT);
    std::vector<ColumnInfo> fields(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ColumnInfo& entry = *layout[i];
        bool isLast = i + 1 == count;
        long long end = static_cast<long long>(entry.x) + entry.actualWidth;
        // Refuses negative or too wide fields, overlaps and too large gaps. A width of 0 is
        // accepted for the last field alone, and just when it starts left of the right margin.
        if (entry.actualWidth < 0 || entry.actualWidth > kMaxFieldWidth || (entry.actualWidth == 0 && !isLast) ||
            entry.x < running || entry.x - running > kMaxFieldPadding || (entry.actualWidth == 0 && entry.x >= right))
            return false;
        // Padding is the gap from the end of the field before, or from the left margin. With the
        // margin at 5 and fields at 5 (width 10) and 17 (width 20), the paddings are 0 and 2, and
        // running ends at 37.
        fields[static_cast<size_t>(i)].padding = static_cast<int>(std::max(entry.x - running, 0LL));
        fields[static_cast<size_t>(i)].width = entry.actualWidth;
        running = end;
    }
    // Width 0 means that the field takes the rest of the line. In the example above a right edge
    // of 37 makes the last width 0, while one of 40 leaves it at 20.
    if (running >= right || layout[count - 1]->actualWidth == 0)
        fields[static_cast<size_t>(count - 1)].width = 0;

    auto [s, so, e, eo] = GetSelectedRange();
    DocNode* first = AtOrBefore(s, NODE_SECTION);
    DocNode* endSection = AtOrBefore(e, NODE_SECTION);
    if (!first || !endSection)
        return false;
    // Whole sections are replaced, so the run goes on past the selection to the node before the
    // next section, or before the document's tail node.
    DocNode* next = endSection->FindNext(NODE_SECTION, NODE_END);
    DocNode* last = (next ? next : document->Tail())->Prev();
    auto [caretNode, caretOffset, anchorNode, anchorOffset] = CurrentSelection();

    ChainAppender appender;
    DocNode* tail = nullptr;
    DocNode* caretCopy = nullptr;
    DocNode* anchorCopy = nullptr;
    auto add = [&](DocNode* node) { tail = appender.Add(node); };
    int index = 0;
    // Completes the section being copied, going on from the current index. Each added field gets a
    // paragraph and an empty phrase, so the caret has a place to stand in it.
    auto addMissing = [&]() {
        for (; index < count; ++index) {
            ColumnInfo* column = new ColumnInfo;
            column->padding = fields[static_cast<size_t>(index)].padding;
            column->width = fields[static_cast<size_t>(index)].width;
            add(DocNode::InitColumn(column));
            add(NewParagraph());
            add(NewEmptyPhrase());
        }
    };
    // A place on a field that goes moves to the end of what precedes it.
    auto moveOff = [&](DocNode* gone, DocNode*& copy, int& offset, DocNode* original) {
        if (original == gone && tail) {
            copy = tail;
            offset = PaneLength(PaneString()(tail), paneKind);
        }
    };
    bool started = false;
    for (DocNode* n = first; n;) {
        bool atLast = n == last;
        if (n->AsSection()) {
            // The fields still missing belong to the section before this node, so they go in ahead
            // of it. At the first section there is nothing to complete, and without the started
            // flag a full set of fields would land before it.
            if (started)
                addMissing();
            started = true;
            index = 0;
            add(n->Clone());
        } else if (n->AsColumn()) {
            if (index < count) {
                DocNode* copy = n->Clone();
                copy->AsColumn()->padding = fields[static_cast<size_t>(index)].padding;
                copy->AsColumn()->width = fields[static_cast<size_t>(index)].width;
                add(copy);
                ++index;
            } else if (IsEmptyField(n)) {
                // A surplus field with nothing in it goes whole.
                DocNode* phrase = n->Next()->Next();
                moveOff(phrase, caretCopy, caretOffset, caretNode);
                moveOff(phrase, anchorCopy, anchorOffset, anchorNode);
                // Skipping the field jumps over two nodes, and the run's last node may be one of
                // them. If that went unnoticed, the loop would run on beyond the run.
                atLast = atLast || n->Next() == last || phrase == last;
                n = phrase;
            }
        } else {
            add(n->Clone());
            if (n == caretNode)
                caretCopy = tail;
            if (n == anchorNode)
                anchorCopy = tail;
        }
        n = atLast ? nullptr : n->Next();
    }
    addMissing();
    DocNode* chain = appender.Take();
    if (!chain)
        return false;
    FitBetween(chain, first, last);
    return PushChain(&UndoNames[UNDO_CHANGE_LAYOUT], chain, caretCopy, caretOffset, anchorCopy, anchorOffset, trial);
}

// Translates the text on one side of a split, then offers the old phrases it was read from to
// KeepUnchanged, because splitting moves the text without altering it. An empty side has no old
// phrases to match and is returned as translated.
DocNode* KaltoEditorModel::TranslateSide(const EditContext& context, DocNode* at, int offset, bool left)
{
    const ByteString& text = left ? context.leftText : context.rightText;
    DocNode* side = TranslatePaneText(text, paneKind, document, false, false);
    if (text.Length() == 0)
        return side;
    // The phrases the side was read from: those before the split point (the
    // one it cuts, too), or those from it on.
    DocNode* oldFirst = left ? context.start : at;
    // At offset 0 the phrase at the split point belongs wholly to the right side, so the left one
    // ends at the phrase before it. At any larger offset the phrase is cut and counts for both
    // sides.
    DocNode* oldLast = left ? (offset > 0 ? at : at->Prev()) : context.end;
    // The side's cells are the old ones up to the split point (from it on).
    UnchangedEnds unchanged;
    (left ? unchanged.before : unchanged.after) = PaneLength(text, paneKind);
    if (oldFirst && oldLast)
        KeepUnchanged(side, oldFirst, oldLast, unchanged, true);
    return side;
}

// Splits the caret's section in two with the same fields. With three fields and the caret in the
// second, the old section is closed with an empty third field, and the new one opens with an empty
// first field. The rest of the second field and the old third field follow the chain in the
// document and so fall to the new section.
bool KaltoEditorModel::InsertSection(bool pageBreakBefore)
{
    PaneStringGetter getter = PaneString();
    DocNode* at = nullptr;
    int offset = 0;
    GetCaretPosition(&at, &offset);
    ToPhraseStart(&at, &offset);
    DocNode* section = AtOrBefore(at, NODE_SECTION);
    DocNode* column = AtOrBefore(at, NODE_COLUMN);
    DocNode* paragraph = AtOrBefore(at, NODE_PARAGRAPH);
    if (!at || !section || !section->AsSection() || !column || !paragraph)
        return false;
    std::vector<DocNode*> columns = SectionFields(section);
    size_t field = std::find(columns.begin(), columns.end(), column) - columns.begin();
    if (field == columns.size())
        return false;
    EditContext context(at, offset, at, offset);
    GatherEditContext(getter, paneKind, document->NewTextMode(), contextPhraseCount, context);

    ChainAppender appender;
    appender.Add(TranslateSide(context, at, offset, true));
    auto add = [&](DocNode* node) { appender.Add(node); };
    // An empty field takes a copy of the first paragraph of the field it stands for, so its
    // paragraph settings carry on.
    auto firstParagraphOf = [](DocNode* c) {
        DocNode* next = c->Next();
        return next && next->AsParagraph() ? next->Clone() : NewParagraph();
    };
    // The old section closes with empty fields right of the caret's field.
    for (size_t i = field + 1; i < columns.size(); ++i) {
        add(columns[i]->Clone());
        add(firstParagraphOf(columns[i]));
        add(NewEmptyPhrase());
    }
    DocNode* sectionCopy = section->Clone();
    // The copy must not repeat the page number setting of the section it came from. Its page break
    // setting is kept unless pageBreakBefore replaces it.
    sectionCopy->AsSection()->pageNumber = 0;
    if (pageBreakBefore)
        sectionCopy->AsSection()->pageBreak = PAGE_BREAK_BEFORE;
    add(sectionCopy);
    // The new one opens with empty fields left of it; the caret's field goes
    // on in the paragraph the caret stood in.
    DocNode* paragraphCopy = nullptr;
    for (size_t i = 0; i <= field; ++i) {
        add(columns[i]->Clone());
        if (i < field) {
            add(firstParagraphOf(columns[i]));
            add(NewEmptyPhrase());
        } else {
            paragraphCopy = paragraph->Clone();
            add(paragraphCopy);
        }
    }
    add(TranslateSide(context, at, offset, false));
    DocNode* chain = appender.Take();
    // The attaching may change the chain's first node, so it has to come before the chain is
    // fitted.
    AttachSplitCopies(getter, chain, context.TakeLeftCopy(), context.TakeRightCopy());
    return FitAndPush(&UndoNames[UNDO_INSERT_SECTION], chain, context.start, context.startOffset, context.end,
                      context.endOffset, paragraphCopy);
}

// Tries three places in turn: the next field of the row, the first phrase of the next section if
// that has several fields, and at last a new section.
bool KaltoEditorModel::MoveToNextField()
{
    LineCursor* cursor = GetLineCursor(sel.caretRow);
    int fields = cursor->fragments.Count();
    if (sel.caretField + 1 < fields)
        return MoveToField(sel.caretField + 1);
    DocNode* section = AtOrBefore(cursor->GetSectionNode(), NODE_SECTION);
    DocNode* next = section ? section->FindNext(NODE_SECTION, NODE_END) : nullptr;
    if (next && CountSectionFields(next) > 1) {
        if (DocNode* phrase = next->FindNext(NODE_PHRASE, NODE_END)) {
            DoSetCaretPosition(phrase, 0);
            return true;
        }
    }
    // A new row of the same fields follows the last one; a single field
    // never grows a section from a move.
    if (fields < 2)
        return false;
    // From the last field InsertSection has no fields to close on the right, so the new section
    // just opens with empty ones to the left, and the first of these gets the caret.
    MoveToFieldEnd(fields - 1);
    InsertSection(false);
    return MoveToField(0);
}

// Joins the caret's section to the one before, field by field: the paragraphs of each field go
// behind those of the field with the same index. If the section has three fields and the previous
// one two, the third field's paragraphs follow the second's. The first section has nothing to join
// and is refused.
bool KaltoEditorModel::DeleteSection()
{
    DocNode* caretNode = nullptr;
    int caretOffset = 0;
    GetCaretPosition(&caretNode, &caretOffset);
    DocNode* section = AtOrBefore(caretNode ? caretNode : GetLineCursor(sel.caretRow)->GetSectionNode(), NODE_SECTION);
    DocNode* previous = section ? section->FindPrev(NODE_SECTION, NODE_START) : nullptr;
    if (!previous)
        return false;
    std::vector<DocNode*> before = SectionFields(previous);
    std::vector<DocNode*> after = SectionFields(section);
    if (before.empty())
        return false;
    ChainAppender builder;
    DocNode* tracked = caretNode;
    bool trackedDone = false;
    // Copies a field's content without its column node, so that it continues the field already in
    // the chain. Empty fields are left out, as they would add a blank paragraph.
    auto contribute = [&](DocNode* column) {
        DocNode* content = column->Next();
        if (!IsEmptyField(column) && content && InsideField(content))
            CopyParagraphRun(builder.Marker(), content, tracked, trackedDone);
    };
    for (size_t i = 0; i < before.size(); ++i) {
        CopyParagraphRun(builder.Marker(), before[i], tracked, trackedDone);
        if (i < after.size())
            contribute(after[i]);
    }
    for (size_t i = before.size(); i < after.size(); ++i)
        contribute(after[i]);
    DocNode* chain = builder.Take();
    if (!chain)
        return false;
    DocNode* next = section->FindNext(NODE_SECTION, NODE_END);
    DocNode* last = (next ? next : document->Tail())->Prev();
    // The run starts at the first field of the previous section, so that section's own node stays
    // in the document. The deleted section's node lies inside the run and was not copied, which is
    // what removes it.
    FitBetween(chain, before.front(), last);
    DocNode* caret = trackedDone ? tracked : nullptr;
    // The caret's phrase has no copy if it stood in an empty field that was left out. The caret
    // then goes to the end of the last phrase.
    if (!caret) {
        caret = ChainTail(chain)->AsPhrase() ? ChainTail(chain) : ChainTail(chain)->FindPrev(NODE_PHRASE, NODE_START);
        caretOffset = caret ? PaneLength(PaneString()(caret), paneKind) : 0;
    }
    return PushChain(&UndoNames[UNDO_DELETE_SECTION], chain, caret, caretOffset);
}

// Acts just when both the caret's row and the previous section have a single field, so the joined
// text stays one plain flow.
bool KaltoEditorModel::DeleteSectionAtCaret()
{
    if (GetLineCursor(sel.caretRow)->fragments.Count() != 1)
        return false;
    DocNode* section = GetSectionStartAtCaret();
    DocNode* previous = section ? section->FindPrev(NODE_SECTION, NODE_START) : nullptr;
    if (!previous || CountSectionFields(previous) != 1)
        return false;
    return DeleteSection();
}

bool KaltoEditorModel::InsertField()
{
    PaneStringGetter getter = PaneString();
    LineCursor* cursor = GetLineCursor(sel.caretRow);
    if (cursor->fragments.Count() == 0)
        return false;
    int index = sel.caretField >= 0 && sel.caretField < cursor->fragments.Count() ? sel.caretField : 0;
    DocNode* column = cursor->fragments[index]->column;
    const ColumnInfo* field = column ? column->AsColumn() : nullptr;
    // The split needs one cell for each half and one for the gap. A width of 3 gives 1, 1 and 1.
    if (!field || field->actualWidth <= 2)
        return false;
    DocNode* at = nullptr;
    int offset = 0;
    GetCaretPosition(&at, &offset);
    ToPhraseStart(&at, &offset);
    DocNode* paragraph = AtOrBefore(at, NODE_PARAGRAPH);
    if (!at || !paragraph || AtOrBefore(at, NODE_COLUMN) != column)
        return false;
    EditContext context(at, offset, at, offset);
    GatherEditContext(getter, paneKind, document->NewTextMode(), contextPhraseCount, context);

    ChainAppender chain;
    DocNode* n = column;
    DocNode* columnCopy = nullptr;
    // The replaced range starts at the column, so what stands between it and the widened edit must
    // be copied unchanged or it would be lost.
    for (; n && n != context.start && (n == column || InsideField(n)); n = n->Next()) {
        DocNode* copy = chain.Add(n->Clone());
        if (n == column)
            columnCopy = copy;
    }
    if (n != context.start)
        return false;
    // A locked phrase the field splits at its end gives no text to read
    // again and stays whole on the left.
    if (context.startOffset > 0 && context.startOffset >= PaneLength(getter(n), paneKind))
        chain.Add(n->Clone());
    // The halves and the gap add up to the old width: 10 becomes 4 on the left, 1 of padding and 5
    // on the right.
    columnCopy->AsColumn()->width = field->actualWidth - field->actualWidth / 2 - 1;
    chain.Add(context.TakeLeftCopy());
    chain.Add(TranslateSide(context, at, offset, true));
    ColumnInfo* split = new ColumnInfo;
    split->padding = 1;
    // A field that took the rest of the line hands that on to its right half, while the left half
    // gets a fixed width.
    split->width = field->width != 0 ? field->actualWidth / 2 : 0;
    chain.Add(DocNode::InitColumn(split));
    DocNode* paragraphCopy = paragraph->Clone();
    chain.Add(paragraphCopy);
    chain.Add(TranslateSide(context, at, offset, false));
    chain.Add(context.TakeRightCopy());
    return FitAndPush(&UndoNames[UNDO_INSERT_FIELD], chain.Take(), column, 0, context.end, context.endOffset,
                      paragraphCopy);
}

// Joins the caret's field to the one on its left; from the first field it takes in the one on its
// right instead. Removing the right field's column node is enough, since its paragraphs then
// follow the left field's.
bool KaltoEditorModel::MergeField()
{
    LineCursor* cursor = GetLineCursor(sel.caretRow);
    if (cursor->fragments.Count() < 2)
        return false;
    DocNode* caretNode = nullptr;
    int caretOffset = 0;
    GetCaretPosition(&caretNode, &caretOffset);
    std::vector<DocNode*> columns = SectionFields(AtOrBefore(cursor->GetSectionNode(), NODE_SECTION));
    if (columns.size() < 2 || !caretNode)
        return false;
    int field = std::clamp(sel.caretField, 0, static_cast<int>(columns.size()) - 1);
    int leftIndex = field > 0 ? field - 1 : 0;
    DocNode* left = columns[static_cast<size_t>(leftIndex)];
    DocNode* right = columns[static_cast<size_t>(leftIndex) + 1];
    if (!left->AsColumn() || !right->AsColumn())
        return false;
    ChainAppender builder;
    DocNode* tracked = caretNode;
    bool trackedDone = false;
    CopyParagraphRun(builder.Marker(), left, tracked, trackedDone);
    DocNode* runEnd = right;
    // With the caret in the right field, copying goes on up to the caret's phrase, because
    // PushChain needs that phrase in the chain. What follows it stays in the document untouched.
    // With the caret in the left field the run ends at the right column node.
    if (field != leftIndex) {
        for (DocNode* n = right->Next(); n && InsideField(n) && !trackedDone; n = n->Next()) {
            DocNode* copy = n->Clone();
            builder.Add(copy);
            if (n == caretNode) {
                tracked = copy;
                trackedDone = true;
            }
            runEnd = n;
        }
    }
    DocNode* chain = builder.Take();
    if (!chain || !trackedDone) {
        FreeNodeList(chain);
        return false;
    }
    const ColumnInfo& l = *left->AsColumn();
    const ColumnInfo& r = *right->AsColumn();
    // The gap becomes part of the merged field, so widths 4 and 5 with padding 1 give 10 again. A
    // right field that took the rest of the line makes the merged one do so too.
    chain->AsColumn()->width = r.width == 0 ? 0 : l.width + r.padding + r.width;
    FitBetween(chain, left, runEnd);
    return PushChain(&UndoNames[UNDO_MERGE_FIELD], chain, tracked, caretOffset);
}

void KaltoEditorModel::ResetForNewDocument()
{
    // A generation that differs from the document's makes the sync below see a change, even if the
    // new document happens to have the number last synced. Drag and selection are cleared before
    // it, and the caret is placed after it, once the pane matches the new document.
    int stale = document->GetGeneration() - 1;
    cache.Expire(document->GetGeneration());
    syncedGeneration = stale;
    drag.Reset();
    ClearSelection();
    SyncWithDocument();
    MoveToDocumentStart();
}
