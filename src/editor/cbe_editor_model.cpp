#include "editor/cbe_editor_model.h"

#include <algorithm>
#include <string_view>

#include "editor/kalto_editor_chain.h"
#include "editor/kalto_editor_edit.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_input_filter.h"

namespace {

const TranslationMode kCantonese = TranslationMode::Cantonese;

// A blank: ' ', or U+3000 with its three bytes all there.
bool IsBlankAt(const ByteString& s, int at)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(s.Data());
    if (at < 0 || at >= s.Length())
        return false;
    if (bytes[at] == ' ')
        return true;
    return at + 2 < s.Length() && bytes[at] == 0xE3 && bytes[at + 1] == 0x80 && bytes[at + 2] == 0x80;
}

bool IsContinuation(const ByteString& s, int at)
{
    return (static_cast<unsigned char>(s.Data()[at]) & 0xC0) == 0x80;
}

// The character before byte end is a blank.
bool BlankEndsAt(const ByteString& s, int end)
{
    return IsBlankAt(s, end - 1) || (end >= 3 && IsBlankAt(s, end - 3));
}

bool IsCantonesePhrase(const DocNode* node)
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    return phrase && phrase->mode == kCantonese;
}

// A new phrase that the back-translation could not read in the document's
// mode (it fell back on another) may have taken an old phrase's unchanged
// cells along at its start (forward) or its end. They go back to a phrase of
// their own with the old content; the rest of the new phrase is read again
// beside it. Afterwards node holds the phrase next to the edit's inside of
// the two (forward: the old content; backward: the first of the rest), and
// the function answers the node to go on from on the new side, or null when
// the old cells were not there.
DocNode* SplitOffUnchanged(DocNode* node, const Phrase& old, bool forward, KaltoFile* document)
{
    Phrase& fresh = *node->AsPhrase();
    const ByteString& cells = fresh.braille;
    int n = old.braille.Length();
    int length = cells.Length();
    if (fresh.mode == document->NewTextMode() || n == 0 || length <= n)
        return nullptr;
    std::string_view all(cells.Data(), static_cast<size_t>(length));
    std::string_view kept(old.braille.Data(), static_cast<size_t>(n));
    if (forward ? all.substr(0, kept.size()) != kept : all.substr(all.size() - kept.size()) != kept)
        return nullptr;
    ByteString rest(forward ? cells.Data() + n : cells.Data(), length - n);
    bool blankBefore = forward ? old.braille.Data()[n - 1] == ' ' : false;
    bool blankAfter = forward ? false : old.braille.Data()[0] == ' ';
    DocNode* reread = TranslatePaneText(rest, PaneKind::Braille, document, blankBefore, blankAfter);
    if (forward) {
        fresh = old;
        DocNode::InsertAfter(node, reread, ChainTail(reread));
        return reread;
    }
    // Backward: the node takes the rest's first phrase; the rest's others and
    // the old content follow it.
    DocNode* restLast = ChainTail(reread);
    bool single = restLast == reread;
    LinkChains(restLast, DocNode::InitPhrase(new Phrase(old)));
    DocNode* others = reread->Next();
    fresh = *reread->AsPhrase();
    others->prev = nullptr;
    reread->next = nullptr;
    DocNode::InsertAfter(node, others, ChainTail(others));
    FreeNode(reread);
    return single ? node : restLast;
}

// Gives the new phrases of one end of an edit the content of the old ones
// while their braille agrees, walking away from the edit's start (forward)
// or end, over no more than the limit cells of old phrases the edit left
// alone: past them the old cells are what the edit changed, and a new
// phrase with the same braille is new material, not the old phrase. Old
// cells a fallback reading swallowed are given back.
void KeepWalk(DocNode* oldNode, DocNode* newNode, const DocNode* rangeEnd, size_t limit, bool forward,
              KaltoFile* document)
{
    size_t walked = 0;
    while (oldNode && newNode) {
        const Phrase* old = oldNode->AsPhrase();
        Phrase* fresh = newNode->AsPhrase();
        if (!old || !fresh || fresh->locked)
            return;
        walked += static_cast<size_t>(old->braille.Length());
        if (walked > limit)
            return;
        DocNode* next = nullptr;
        if (old->braille.Equals(fresh->braille)) {
            // Whatever its braille reads as now: the old phrase stays.
            *fresh = *old;
            next = forward ? newNode->Next() : newNode->Prev();
        } else {
            next = SplitOffUnchanged(newNode, *old, forward, document);
            if (!next)
                return;
        }
        if (oldNode == rangeEnd)
            return;
        oldNode = forward ? oldNode->Next() : oldNode->Prev();
        newNode = next;
    }
}

// The first byte a word move forward stops at from byte b of a phrase's
// string: the start of the next word, or the string's end.
int WordEndAfter(const ByteString& s, int b)
{
    bool inWord = !IsBlankAt(s, b);
    for (int i = b + 1; i < s.Length(); ++i) {
        if (IsContinuation(s, i))
            continue;
        bool blank = IsBlankAt(s, i);
        if (inWord) {
            if (blank)
                inWord = false;
            continue;
        }
        if (!blank)
            return i;
    }
    return s.Length();
}

// The byte a word move back stops at from byte b: just after the blank
// before the word, or 0. A U+3000 blank leaves only its first byte behind
// the target, which counts as one character.
int WordStartBefore(const ByteString& s, int b)
{
    bool inWord = !BlankEndsAt(s, b);
    for (int i = b - 1; i >= 1; --i) {
        if (IsContinuation(s, i))
            continue;
        bool blank = IsBlankAt(s, i);
        if (inWord) {
            if (blank)
                return i + 1;
            continue;
        }
        if (!blank)
            inWord = true;
    }
    return 0;
}

int CharsBefore(const ByteString& s, int bytes, PaneKind kind)
{
    return PaneLength(ByteString(s.Data(), bytes), kind);
}

}  // namespace

bool IsUnlockedPhraseOfMode(const Phrase* phrase, PaneKind, TranslationMode mode)
{
    return phrase && !phrase->locked && phrase->mode == mode;
}

CbeEditorModel::CbeEditorModel(KaltoFile* document, PaneKind paneKind, KaltoEditorView* view)
    : KaltoEditorModel(document, paneKind, view)
{
}

void CbeEditorModel::KeepUnchangedPhrases(DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                                          const UnchangedEnds& unchanged)
{
    KaltoFile* document = Document();
    if (!IsBraillePane() || document->NewTextMode() != kCantonese || !newFirst || !oldFirst || !oldLast)
        return;
    // A walk that splits a fallback reading changes no cell; where the new
    // phrases are cut otherwise than the old ones (a blank read into a
    // phrase of its own, a word joined or parted) the walk stops, and the
    // edit core keeps what stands where it stood beyond.
    KeepWalk(oldFirst, newFirst, oldLast, static_cast<size_t>(std::max(unchanged.before, 0)), true, document);
    KeepWalk(oldLast, ChainTail(newFirst), oldFirst, static_cast<size_t>(std::max(unchanged.after, 0)), false,
             document);
}

ByteString CbeEditorModel::FilterInput(const ByteString& text, DocNode* node, int offset)
{
    if (IsBraillePane())
        return NormaliseBraille(text.Data(), text.Length());
    bool cantonese = Document()->NewTextMode() == kCantonese;
    int neighbour = CONTEXT_BLANK;
    if (cantonese && node) {
        // The phrase that ends at the insertion point.
        const DocNode* before = offset <= 0 ? node->Prev() : node;
        const Phrase* phrase = before ? before->AsPhrase() : nullptr;
        if (phrase && CountTrailingSpaces(phrase->braille) == 0)
            neighbour = phrase->mode == kCantonese ? CONTEXT_WIDE : CONTEXT_LATIN;
    }
    return NormaliseText(text.Data(), text.Length(), cantonese, neighbour);
}

bool CbeEditorModel::WordRight()
{
    return WordMove(true);
}

bool CbeEditorModel::WordLeft()
{
    return WordMove(false);
}

bool CbeEditorModel::WordMove(bool right)
{
    const PaneKind kind = Kind();
    PaneStringGetter getter = PaneString();
    DocNode* node = nullptr;
    int offset = 0;
    GetCaretPosition(&node, &offset);
    if (!node)
        return false;
    // At the phrase's edge the move goes on in the phrase beside it, or
    // stops at the edge of the next paragraph, field or section.
    if (right ? offset >= PaneLength(getter(node), kind) : offset <= 0) {
        DocNode* neighbour = right ? node->Next() : node->Prev();
        DocNode* phrase = right ? node->FindNext(NODE_PHRASE, NODE_END) : node->FindPrev(NODE_PHRASE, NODE_START);
        if (!phrase)
            return false;
        int edge = right ? 0 : PaneLength(getter(phrase), kind);
        if (!(neighbour && neighbour->AsPhrase())) {
            SetCaretPosition(phrase, edge);
            return true;
        }
        node = phrase;
        offset = edge;
    }
    const ByteString& s = getter(node);
    int b = PaneBytes(s, offset, kind);
    int target = 0;
    if (IsCantonesePhrase(node))
        target = right ? s.Length() : 0;
    else
        target = right ? WordEndAfter(s, b) : WordStartBefore(s, b);
    SetCaretPosition(node, CharsBefore(s, target, kind));
    return true;
}
