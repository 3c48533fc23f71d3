/*
 * Picks where a custom translation starts and drives the dialog loop that works through a
 * selection one run of phrases at a time. RunManualTranslation reads the selection afresh from the
 * session on each pass, lets FindManualRun cut out the first run, asks about it and applies the
 * answer. Between passes it carries over just the mode and the width, so progress rests on the
 * selection that Apply leaves behind.
 */
#include "app/kalto_frame_translation_rules.h"

#include "dialogs/kalto_custom_translation_rules.h"
#include "document/kalto_clipboard.h"
#include "document/kalto_node.h"

namespace {

const Phrase* PhraseOf(const DocNode* node)
{
    return node ? node->AsPhrase() : nullptr;
}

}  // namespace

bool ChooseCustomTranslationTarget(PaneKind kind, DocNode* caretNode, int caretOffset, CustomTranslationTarget& out)
{
    const Phrase* phrase = PhraseOf(caretNode);
    if (!phrase)
        return false;
    DocNode* next = caretNode->Next();
    const Phrase* nextPhrase = PhraseOf(next);
    CustomTranslationStart start;
    // A null text tells the rule that no phrase follows the caret's; on false, out keeps what it
    // held.
    if (!ChooseCustomTranslationStart(kind, phrase->text, caretOffset, nextPhrase ? &nextPhrase->text : nullptr, start))
        return false;
    out.node = start.nextPhrase ? next : caretNode;
    out.offset = start.offset;
    out.text = start.text;
    return true;
}

bool FindManualRun(DocNode* start, int startOffset, DocNode* end, int endOffset, PaneKind kind, ManualRun& out)
{
    if (!start || !end)
        return false;
    // The first selected phrase with a character left after the offset.
    DocNode* node = start;
    int offset = startOffset;
    for (;;) {
        const Phrase* phrase = PhraseOf(node);
        // With length 5 and offset 5 the test fails and the search moves on, counting from 0 in
        // the next node.
        if (phrase && PaneLength(phrase->GetString(kind), kind) > offset)
            break;
        if (node == end || !node->Next())
            return false;
        node = node->Next();
        offset = 0;
    }
    out.start = node;
    out.startOffset = offset;

    // Its phrases up to the selection's end or the next structure node.
    DocNode* last = node;
    // Just phrases are stepped onto, so an end that is a structure node is never reached and
    // reachesSelectionEnd stays false.
    while (last != end) {
        DocNode* next = last->Next();
        if (!PhraseOf(next))
            break;
        last = next;
    }
    out.reachesSelectionEnd = last == end;
    out.end = last;
    out.endOffset = out.reachesSelectionEnd ? endOffset : kPhraseEnd;

    DocNode* copy = CloneNodeRange(out.start, out.startOffset, out.end, out.endOffset, kind);
    // The nodes and offsets in out are already set here, so false does not mean that out is
    // untouched.
    if (!copy)
        return false;
    ExtractPlainText(out.source, copy, kind);
    FreeNodeList(copy);

    out.precededByBoundary = out.startOffset == 0 && !PhraseOf(out.start->Prev());
    // A run that stops before the selection's end stops at a paragraph, field
    // or section: a word boundary, as the end of a paragraph is.
    if (!out.reachesSelectionEnd) {
        out.followedByBoundary = true;
    } else {
        const Phrase* endPhrase = PhraseOf(end);
        // With no phrase after it, a last phrase of length 6 ends at a boundary for endOffset 6
        // but not for 4.
        out.followedByBoundary =
            !PhraseOf(end->Next()) && endPhrase && endOffset >= PaneLength(endPhrase->GetString(kind), kind);
    }
    return true;
}

void RunManualTranslation(ManualTranslationSession& session, PaneKind kind)
{
    bool first = true;
    TranslationMode mode = TranslationMode::Unset;
    bool fullWidth = false;
    for (;;) {
        DocNode* start = nullptr;
        int startOffset = 0;
        DocNode* end = nullptr;
        int endOffset = 0;
        session.GetSelectionRange(&start, &startOffset, &end, &endOffset);
        ManualRun run;
        if (!FindManualRun(start, startOffset, end, endOffset, kind, run))
            return;
        // Equal offsets, such as 2 and 2 in a phrase of 5, can still pass FindManualRun because 5
        // > 2; the empty source ends the loop.
        if (run.source.Length() == 0 && run.reachesSelectionEnd)
            return;
        // Apply works on the selection's leading text, so the selection has to begin exactly where
        // the run does.
        session.Select(run.start, run.startOffset, end, endOffset);
        if (first) {
            mode = run.start->AsPhrase()->mode;
            fullWidth = false;
            first = false;
        }
        ManualDialogRequest request{kind == PaneKind::Braille, run.source, run.precededByBoundary,
                                    run.followedByBoundary,    mode,       fullWidth};
        ManualDialogAnswer answer;
        if (!session.Ask(request, answer))
            return;
        mode = answer.mode;
        fullWidth = answer.fullWidth;
        // An empty part would become an empty phrase and the same dialog
        // would come back for ever.
        if (answer.source.Length() == 0)
            return;
        if (answer.chosen.Length() == 0)
            answer.chosen = ByteString(" ");
        if (!session.Apply(answer.source, answer.chosen, mode))
            return;
    }
}
