// Translation commands on the selection: automatic re-translation, a
// translation of the user's own, locking, and merging Cantonese phrases.
#include <algorithm>
#include <climits>
#include <cstring>

#include "document/kalto_clipboard.h"
#include "editor/kalto_editor_chain.h"
#include "editor/kalto_editor_edit.h"
#include "editor/kalto_editor_model.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_input_filter.h"
#include "translation/kalto_translator.h"

namespace {

// A phrase lies on one line: the line and page breaks that the input
// filters keep in a translation the user gave (pasted from several lines)
// become blanks.
ByteString OnOneLine(ByteString given)
{
    given.ReplaceAll("\n", " ");
    given.ReplaceAll("\f", " ");
    return given;
}

}  // namespace

void KaltoEditorModel::AutoTranslateSelection()
{
    if (IsSelectionEmpty())
        return;
    const PaneKind kind = paneKind;
    PaneStringGetter getter = PaneString();
    PaneStringGetter marked = PaneStringWithMarksOf(kind);
    auto [s, so, e, eo] = GetSelectedRange();
    DocNode* copy = s && e ? CloneNodeRange(s, so, e, eo, kind) : nullptr;
    if (!copy)
        return;
    bool precededByBlank = BlankBefore(getter, s, so);
    bool followedByBlank = BlankAfter(getter, e, eo);

    // Runs of phrases are translated as one string each; structure stays.
    ByteString searchText;
    ByteString run;
    bool pending = false;
    ChainAppender chain;
    auto flush = [&]() {
        if (!pending)
            return;
        chain.Add(TranslatePaneText(run, paneKind, document, precededByBlank, followedByBlank));
        precededByBlank = true;
        run.Clear();
        pending = false;
    };
    for (DocNode* n = copy; n; n = n->Next()) {
        searchText.Insert(searchText.Length(), marked(n));
        if (n->AsPhrase()) {
            run.Insert(run.Length(), getter(n));
            pending = true;
            continue;
        }
        flush();
        chain.Add(n->Clone());
    }
    flush();
    FreeNodeList(copy);
    DocNode* translated = chain.Take();
    if (!translated)
        return;
    int count = contextPhraseCount;
    contextPhraseCount = 0;
    ReplaceSelection(&UndoNames[UNDO_AUTO_TRANSLATION], translated, 0);
    contextPhraseCount = count;
    FindPrevious(searchText.Data());
}

void KaltoEditorModel::SetSelectionTranslation(const StepLabel& label, const ByteString& paneString,
                                               const ByteString& other, TranslationMode mode)
{
    if (IsSelectionEmpty())
        return;
    const PaneKind kind = paneKind;
    PaneStringGetter getter = PaneString();
    auto [s, so, e, eo] = GetSelectedRange();
    if (!s || !e || !s->AsPhrase())
        return;
    // The phrases the new one stands for: paneString's bytes taken from the
    // selection's start, which must be exactly those bytes.
    DocNode* end = s;
    int endOffset = so;
    int remaining = paneString.Length();
    int consumed = 0;
    int byteAt = PaneBytes(getter(s), so, kind);
    for (;;) {
        const ByteString& string = getter(end);
        int available = string.Length() - byteAt;
        int take = std::min(available, remaining);
        if (std::memcmp(string.Data() + byteAt, paneString.Data() + consumed, static_cast<size_t>(take)) != 0)
            return;
        remaining -= take;
        consumed += take;
        if (remaining == 0) {
            endOffset = PaneLength(ByteString(string.Data(), byteAt + take), kind);
            break;
        }
        if (end == e)
            return;
        DocNode* next = end->Next();
        if (!next || !next->AsPhrase())
            return;
        end = next;
        byteAt = 0;
    }

    EditContext context(s, so, end, endOffset);
    GatherEditContext(getter, paneKind, document->NewTextMode(), 0, context);
    DocNode* phrase = NewEmptyPhrase();
    Phrase& fresh = *phrase->AsPhrase();
    if (kind == PaneKind::Braille) {
        fresh.braille = paneString;
        fresh.text = OnOneLine(NormaliseText(other.Data(), other.Length(), false, CONTEXT_BLANK));
    } else {
        fresh.braille = OnOneLine(NormaliseBraille(other.Data(), other.Length()));
        fresh.text = paneString;
    }
    fresh.locked = 1;
    fresh.mode = mode;
    // An empty side gives no phrase of its own, unless a kept copy of a
    // split phrase needs one at the seam: empty phrases would pile up
    // around every custom translation.
    ChainAppender pieces;
    if (context.leftText.Length() > 0 || context.leftCopy)
        pieces.Add(TranslatePaneText(context.leftText, paneKind, document, false, false));
    pieces.Add(phrase);
    if (context.rightText.Length() > 0 || context.rightCopy)
        pieces.Add(TranslatePaneText(context.rightText, paneKind, document, false, false));
    DocNode* chain = pieces.Take();

    // The rest of a longer selection stays selected behind the caret.
    DocNode* anchorNode = nullptr;
    int anchorOffset = 0;
    ByteString selected;
    GetSelectedText(selected);
    if (selected.Length() > paneString.Length()) {
        if (e == context.end) {
            if (selected.Length() <= paneString.Length() + context.rightText.Length())
                LocateTextEnd(kind, selected, phrase, &anchorNode, &anchorOffset);
        } else {
            // The selection reaches past the replaced phrases: its end stays.
            anchorNode = e;
            anchorOffset = eo;
        }
    }

    ByteString caretText;
    if (context.leftCopy)
        ExtractPlainText(caretText, context.leftCopy, kind);
    caretText.Insert(caretText.Length(), context.leftText);
    caretText.Insert(caretText.Length(), paneString);
    AttachSplitCopies(getter, chain, context.TakeLeftCopy(), context.TakeRightCopy());
    DocNode* first = context.start;
    DocNode* lastNode = context.end;
    TrimRangeToPhrases(getter, first, context.startOffset, lastNode, context.endOffset);
    // It may continue the typing before it, but typing after it starts anew.
    CommitEdit(StepLabel(label.name, StepRun::Last), chain, first, lastNode, caretText, anchorNode, anchorOffset,
               PaneRange{s, so, end, endOffset});
}

void KaltoEditorModel::LockTranslation()
{
    const PaneKind kind = paneKind;
    PaneStringGetter getter = PaneString();
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    ByteString caretText;
    if (!IsSelectionEmpty()) {
        int so = 0;
        int eo = 0;
        GetSelectionRange(&first, &so, &last, &eo);
        if (first)
            caretText = PaneMid(getter(first), 0, so, kind);
    } else {
        first = document->Head() ? document->Head()->FindNext(NODE_PHRASE, NODE_END) : nullptr;
        last = document->Tail() ? document->Tail()->FindPrev(NODE_PHRASE, NODE_START) : nullptr;
        DocNode* caretNode = nullptr;
        int caretOffset = 0;
        GetCaretPosition(&caretNode, &caretOffset);
        if (first && caretNode) {
            DocNode* upToCaret = CloneNodeRange(first, 0, caretNode, caretOffset, kind);
            ExtractPlainText(caretText, upToCaret, kind);
            FreeNodeList(upToCaret);
        }
    }
    if (!first || !last)
        return;
    ChainAppender chain;
    for (DocNode* n = first; n && n->type != NODE_END; n = n == last ? nullptr : n->Next()) {
        if (Phrase* phrase = chain.Add(n->Clone())->AsPhrase())
            phrase->locked = 1;
    }
    // Locking changes no string: the copies go in as they are, without the
    // seam work of an edit, which would move word spaces in the braille.
    DocNode* locked = chain.Take();
    if (!locked || !first->Prev() || !last->Next()) {
        FreeNodeList(locked);
        return;
    }
    locked->prev = first->Prev();
    ChainTail(locked)->next = last->Next();
    DocNode* caretNode = nullptr;
    int caretOffset = 0;
    LocateTextEnd(kind, caretText, locked, &caretNode, &caretOffset);
    PushChain(&UndoNames[UNDO_LOCK_TRANSLATION], locked, caretNode, caretOffset);
}

bool KaltoEditorModel::MergePhrases()
{
    const PaneKind kind = paneKind;
    auto [s, so, e, eo] = GetSelectedRange();
    if (!s || !e)
        return false;
    DocNode* copy = CloneNodeRange(s, 0, e, INT_MAX, PaneKind::Text);
    DocNode* merged = MergePhraseRun(copy);
    FreeNodeList(copy);
    if (!merged)
        return false;
    merged->AsPhrase()->locked = 1;
    SetAnchorPosition(e, PaneLength(PaneString()(e), kind));
    SetCaretPosition(s, 0);
    ReplaceSelection(StepLabel(&UndoNames[UNDO_MERGE_PHRASES], StepRun::Alone), merged, 0);
    return true;
}
