// The menu commands that are one operation of the active pane: one table
// from command id to the pane's command, which runs and enables it, bound in
// one pass. Commands
// that ask the user first (the property dialogs, Lock Translation, Find) keep
// handlers of their own in their group's file.
#include "app/kalto_frame.h"

#include "app/kalto_menus.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_pane_commands.h"

namespace {

struct PaneCommandRow {
    int id;
    PaneCommand command;
};

// In menu order: Edit, Format, Options.
const PaneCommandRow kPaneCommands[] = {
    {wxID_CUT, PaneCommand::Cut},
    {wxID_COPY, PaneCommand::Copy},
    {wxID_PASTE, PaneCommand::Paste},
    {wxID_CLEAR, PaneCommand::Clear},
    {wxID_SELECTALL, PaneCommand::SelectAll},
    {CommandId::MarkManualSelection, PaneCommand::MarkManualSelection},
    {CommandId::RealizeManualSelection, PaneCommand::RealizeManualSelection},
    {CommandId::InsertSection, PaneCommand::InsertSection},
    {CommandId::DeleteSection, PaneCommand::DeleteSection},
    {CommandId::InsertField, PaneCommand::InsertField},
    {CommandId::MergeField, PaneCommand::MergeField},
    {wxID_JUSTIFY_LEFT, PaneCommand::AlignLeft},
    {wxID_JUSTIFY_CENTER, PaneCommand::AlignCentre},
    {wxID_JUSTIFY_RIGHT, PaneCommand::AlignRight},
    {wxID_INDENT, PaneCommand::IndentMore},
    {wxID_UNINDENT, PaneCommand::IndentLess},
    {CommandId::FirstLineIndentMore, PaneCommand::FirstLineIndentMore},
    {CommandId::FirstLineIndentLess, PaneCommand::FirstLineIndentLess},
    {CommandId::RemoveFormat, PaneCommand::RemoveFormat},
    {CommandId::AutoTranslate, PaneCommand::AutoTranslate},
    {CommandId::MergePhrases, PaneCommand::MergePhrases},
};

const PaneCommandRow* RowOf(int id)
{
    for (const PaneCommandRow& row : kPaneCommands) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

}  // namespace

void KaltoFrame::BindPaneCommands()
{
    for (const PaneCommandRow& row : kPaneCommands) {
        const bool hasRule = PaneCommandOf(row.command).enabled != nullptr;
        BindCommand(row.id, &KaltoFrame::OnPaneCommand, hasRule ? &KaltoFrame::OnUpdatePaneCommand : nullptr);
    }
}

void KaltoFrame::OnPaneCommand(wxCommandEvent& event)
{
    if (const PaneCommandRow* row = RowOf(event.GetId()))
        RunPaneCommand(GetActivePane()->Model(), row->command);
}

void KaltoFrame::OnUpdatePaneCommand(wxUpdateUIEvent& event)
{
    if (const PaneCommandRow* row = RowOf(event.GetId()))
        event.Enable(IsPaneCommandEnabled(GetActivePane()->Model(), row->command));
}
