/*
 * Looks up, runs and enables the pane commands through one table, kEntries. RunPaneCommand and
 * IsPaneCommandEnabled both reach their entry through PaneCommandOf, which uses the enum value as
 * the index, so the table must follow the order of PaneCommand. Running a command does not test
 * its rule; a caller that wants the rule kept asks IsPaneCommandEnabled first. AlignmentToApply
 * and CanMergePhraseRun decide from plain values and nodes, while Align and CanMergeSelection feed
 * them from the model's selection.
 */
#include "editor/kalto_pane_commands.h"

#include <iterator>

#include "editor/kalto_editor_model.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_translation_mode.h"

namespace {

bool HasSelection(KaltoEditorModel& pane)
{
    return !pane.IsSelectionEmpty();
}

bool CanMergeSelection(KaltoEditorModel& pane)
{
    if (pane.IsSelectionEmpty())
        return false;
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    int startOffset = 0;
    int endOffset = 0;
    // The offsets have to be fetched with the nodes but play no part, as the rule looks at whole
    // nodes.
    pane.GetSelectionRange(&first, &startOffset, &last, &endOffset);
    return CanMergePhraseRun(first, last);
}

// Gives the selected paragraphs the alignment, keeping their indents and
// spacings; records nothing when they all have it already.
void Align(KaltoEditorModel& pane, int alignment)
{
    ParagraphInfo gathered;
    ParagraphInfo differs;
    pane.GetParagraphProperties(gathered, differs);
    ParagraphInfo values;
    ParagraphInfo keep;
    if (AlignmentToApply(gathered, differs, alignment, values, keep))
        pane.ApplyParagraphProperties(values, keep);
}

// In the order of PaneCommand.
const PaneCommandEntry kEntries[] = {
    {PaneCommand::Cut, [](KaltoEditorModel& pane) { pane.CutSelection(); }, HasSelection},
    {PaneCommand::Copy, [](KaltoEditorModel& pane) { pane.CopySelection(); }, HasSelection},
    {PaneCommand::Paste, [](KaltoEditorModel& pane) { pane.PasteFromClipboard(); }, nullptr},
    // No text in place of the selection: it is deleted.
    {PaneCommand::Clear, [](KaltoEditorModel& pane) { pane.InsertTextAtCaret(&UndoNames[UNDO_CLEAR], nullptr); },
     HasSelection},
    {PaneCommand::SelectAll, [](KaltoEditorModel& pane) { pane.SelectAll(); }, nullptr},
    {PaneCommand::MarkManualSelection, [](KaltoEditorModel& pane) { pane.MarkManualSelection(); }, nullptr},
    {PaneCommand::RealizeManualSelection, [](KaltoEditorModel& pane) { pane.RealizeManualSelection(); }, nullptr},
    // The menu's break forces no new page; Ctrl+Enter in a pane does.
    {PaneCommand::InsertSection, [](KaltoEditorModel& pane) { pane.InsertSection(false); }, nullptr},
    {PaneCommand::DeleteSection, [](KaltoEditorModel& pane) { pane.DeleteSection(); }, nullptr},
    {PaneCommand::InsertField, [](KaltoEditorModel& pane) { pane.InsertField(); }, nullptr},
    {PaneCommand::MergeField, [](KaltoEditorModel& pane) { pane.MergeField(); }, nullptr},
    {PaneCommand::AlignLeft, [](KaltoEditorModel& pane) { Align(pane, ALIGN_LEFT); }, nullptr},
    {PaneCommand::AlignCentre, [](KaltoEditorModel& pane) { Align(pane, ALIGN_CENTRE); }, nullptr},
    {PaneCommand::AlignRight, [](KaltoEditorModel& pane) { Align(pane, ALIGN_RIGHT); }, nullptr},
    {PaneCommand::IndentMore, [](KaltoEditorModel& pane) { pane.IndentParagraphMore(); }, nullptr},
    {PaneCommand::IndentLess, [](KaltoEditorModel& pane) { pane.IndentParagraphLess(); }, nullptr},
    {PaneCommand::FirstLineIndentMore, [](KaltoEditorModel& pane) { pane.IndentFirstLineMore(); }, nullptr},
    {PaneCommand::FirstLineIndentLess, [](KaltoEditorModel& pane) { pane.IndentFirstLineLess(); }, nullptr},
    {PaneCommand::RemoveFormat, [](KaltoEditorModel& pane) { pane.RemoveFormat(); }, nullptr},
    {PaneCommand::AutoTranslate, [](KaltoEditorModel& pane) { pane.AutoTranslateSelection(); }, HasSelection},
    {PaneCommand::MergePhrases, [](KaltoEditorModel& pane) { pane.MergePhrases(); }, CanMergeSelection},
};
// This checks the number of entries, not their order: two swapped entries would still compile and
// run each other's operation.
static_assert(std::size(kEntries) == static_cast<size_t>(kPaneCommandCount), "one entry for every pane command");

}  // namespace

const PaneCommandEntry& PaneCommandOf(PaneCommand command)
{
    return kEntries[static_cast<int>(command)];
}

void RunPaneCommand(KaltoEditorModel& pane, PaneCommand command)
{
    PaneCommandOf(command).run(pane);
}

bool IsPaneCommandEnabled(KaltoEditorModel& pane, PaneCommand command)
{
    const PaneCommandEntry& entry = PaneCommandOf(command);
    // Commands without a rule, such as Paste, count as enabled whatever the state of the pane.
    return !entry.enabled || entry.enabled(pane);
}

bool AlignmentToApply(const ParagraphInfo& gathered, const ParagraphInfo& differs, int alignment, ParagraphInfo& values,
                      ParagraphInfo& keep)
{
    // When the paragraphs differ, gathered.align does not speak for all of them, so the command
    // applies even if it equals the wanted value. On false, values and keep are left untouched.
    if (!differs.align && gathered.align == alignment)
        return false;
    values = ParagraphInfo();
    values.align = alignment;
    keep = ParagraphInfo();
    // A 1 tells the model to leave that indent or spacing alone, so the zeroed or default ones in
    // values are not applied.
    for (int i = 0; i < 3; ++i) {
        keep.indents[i] = 1;
        keep.spacings[i] = 1;
    }
    return true;
}

bool CanMergePhraseRun(const DocNode* first, const DocNode* last)
{
    const Phrase* head = first ? first->AsPhrase() : nullptr;
    // Equal ends mean a single node, which has nothing to merge with. Only the head's mode is
    // tested against the group, since the loop requires every later node to have that same mode.
    if (!head || !last || last == first || !IsCantoneseGroup(head->mode))
        return false;
    // Three phrases of mode 'M' pass once the third is reached; an 'm' or a node that is no phrase
    // among them fails. If last does not follow first in this chain, the walk runs out and the
    // answer is false.
    for (const DocNode* node = first->Next(); node; node = node->Next()) {
        const Phrase* phrase = node->AsPhrase();
        if (!phrase || phrase->mode != head->mode)
            return false;
        if (node == last)
            return true;
    }
    return false;
}
