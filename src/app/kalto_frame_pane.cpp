// The menu commands that are one operation of the active pane: one table
// from command id to the pane model's operation, bound in one pass. Commands
// that ask the user first (the property dialogs, Lock Translation, Find) keep
// handlers of their own in their group's file.
#include "app/kalto_frame.h"

#include "app/kalto_frame_format_rules.h"
#include "app/kalto_menus.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_names.h"

namespace {

// Gives the selected paragraphs the alignment (ALIGN_LEFT, ALIGN_CENTRE or
// ALIGN_RIGHT), keeping their indents and spacings; records nothing when
// they all have it already.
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

struct PaneCommand {
    int id;
    void (*run)(KaltoEditorModel& pane);
};

// In menu order: Edit, Format, Options.
const PaneCommand kPaneCommands[] = {
    {wxID_CUT, [](KaltoEditorModel& pane) { pane.CutSelection(); }},
    {wxID_COPY, [](KaltoEditorModel& pane) { pane.CopySelection(); }},
    {wxID_PASTE, [](KaltoEditorModel& pane) { pane.PasteFromClipboard(); }},
    // No text in place of the selection: it is deleted.
    {wxID_CLEAR, [](KaltoEditorModel& pane) { pane.InsertTextAtCaret(&UndoNames[UNDO_CLEAR], nullptr); }},
    {wxID_SELECTALL, [](KaltoEditorModel& pane) { pane.SelectAll(); }},
    {CommandId::MarkManualSelection, [](KaltoEditorModel& pane) { pane.MarkManualSelection(); }},
    {CommandId::RealizeManualSelection, [](KaltoEditorModel& pane) { pane.RealizeManualSelection(); }},
    // The menu's break forces no new page; Ctrl+Enter in a pane does.
    {CommandId::InsertSection, [](KaltoEditorModel& pane) { pane.InsertSection(false); }},
    {CommandId::DeleteSection, [](KaltoEditorModel& pane) { pane.DeleteSection(); }},
    {CommandId::InsertField, [](KaltoEditorModel& pane) { pane.InsertField(); }},
    {CommandId::MergeField, [](KaltoEditorModel& pane) { pane.MergeField(); }},
    {wxID_JUSTIFY_LEFT, [](KaltoEditorModel& pane) { Align(pane, ALIGN_LEFT); }},
    {wxID_JUSTIFY_CENTER, [](KaltoEditorModel& pane) { Align(pane, ALIGN_CENTRE); }},
    {wxID_JUSTIFY_RIGHT, [](KaltoEditorModel& pane) { Align(pane, ALIGN_RIGHT); }},
    {wxID_INDENT, [](KaltoEditorModel& pane) { pane.IndentParagraphMore(); }},
    {wxID_UNINDENT, [](KaltoEditorModel& pane) { pane.IndentParagraphLess(); }},
    {CommandId::FirstLineIndentMore, [](KaltoEditorModel& pane) { pane.IndentFirstLineMore(); }},
    {CommandId::FirstLineIndentLess, [](KaltoEditorModel& pane) { pane.IndentFirstLineLess(); }},
    {CommandId::RemoveFormat, [](KaltoEditorModel& pane) { pane.RemoveFormat(); }},
    {CommandId::AutoTranslate, [](KaltoEditorModel& pane) { pane.AutoTranslateSelection(); }},
    {CommandId::MergePhrases, [](KaltoEditorModel& pane) { pane.MergePhrases(); }},
};

}  // namespace

void KaltoFrame::BindPaneCommands()
{
    for (const PaneCommand& command : kPaneCommands)
        BindCommand(command.id, &KaltoFrame::OnPaneCommand);
}

void KaltoFrame::OnPaneCommand(wxCommandEvent& event)
{
    for (const PaneCommand& command : kPaneCommands) {
        if (command.id == event.GetId()) {
            command.run(GetActivePane()->Model());
            return;
        }
    }
}
