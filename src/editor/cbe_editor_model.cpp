#include "editor/cbe_editor_model.h"

#include "foundation/kalto_text.h"
#include "translation/kalto_input_filter.h"

namespace {

const char kCantonese = 'C';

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

// Gives the new phrases of one end of an edit the content of the old ones
// while their braille agrees, walking away from the edit's start (forward)
// or end. Phrases outside the replaced range stay in the document, so their
// copies take only the text and the mode, not their lock or bookmark.
void KeepWalk(DocNode* oldNode, DocNode* newNode, const DocNode* rangeEnd, bool forward)
{
    bool inside = true;
    while (oldNode && newNode) {
        const Phrase* old = oldNode->AsPhrase();
        Phrase* fresh = newNode->AsPhrase();
        if (!old || !fresh || fresh->locked || !old->braille.Equals(fresh->braille))
            return;
        if (old->mode == fresh->mode) {
            if (inside) {
                *fresh = *old;
            } else {
                fresh->text = old->text;
                fresh->mode = old->mode;
            }
        }
        if (oldNode == rangeEnd)
            inside = false;
        oldNode = forward ? oldNode->Next() : oldNode->Prev();
        newNode = forward ? newNode->Next() : newNode->Prev();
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

int CharsBefore(const ByteString& s, int bytes, bool braille)
{
    return PaneLength(ByteString(s.Data(), bytes), braille);
}

}  // namespace

bool IsUnlockedPhraseOfMode(const Phrase* phrase, int, char mode)
{
    return phrase && !phrase->locked && phrase->mode == mode;
}

CbeEditorModel::CbeEditorModel(KaltoFile* document, int paneKind, KaltoEditorView* view)
    : KaltoEditorModel(document, paneKind, view)
{
}

void CbeEditorModel::KeepUnchangedPhrases(DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast)
{
    if (!paneKind || document->mode != kCantonese || !newFirst)
        return;
    DocNode* newLast = newFirst;
    while (DocNode* next = newLast->Next())
        newLast = next;
    if (oldFirst)
        KeepWalk(oldFirst, newFirst, oldLast, true);
    if (oldLast)
        KeepWalk(oldLast, newLast, oldFirst, false);
}

ByteString CbeEditorModel::FilterInput(const ByteString& text, DocNode* node, int offset)
{
    if (paneKind)
        return NormaliseBraille(text.Data(), text.Length());
    bool cantonese = document->mode == kCantonese;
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
    bool braille = paneKind != 0;
    PaneStringGetter getter = PaneString();
    DocNode* node = nullptr;
    int offset = 0;
    GetCaretPosition(&node, &offset);
    if (!node)
        return false;
    // At the phrase's edge the move goes on in the phrase beside it, or
    // stops at the edge of the next paragraph, field or section.
    if (right ? offset >= PaneLength(getter(node), braille) : offset <= 0) {
        DocNode* neighbour = right ? node->Next() : node->Prev();
        DocNode* phrase = right ? node->FindNext(NODE_PHRASE, NODE_END) : node->FindPrev(NODE_PHRASE, NODE_START);
        if (!phrase)
            return false;
        int edge = right ? 0 : PaneLength(getter(phrase), braille);
        if (!(neighbour && neighbour->AsPhrase())) {
            SetCaretPosition(phrase, edge);
            return true;
        }
        node = phrase;
        offset = edge;
    }
    const ByteString& s = getter(node);
    int b = PaneBytes(s, offset, braille);
    int target = 0;
    if (IsCantonesePhrase(node))
        target = right ? s.Length() : 0;
    else
        target = right ? WordEndAfter(s, b) : WordStartBefore(s, b);
    SetCaretPosition(node, CharsBefore(s, target, braille));
    return true;
}
