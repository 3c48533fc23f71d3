// The Edit menu's commands: undo and redo, the clipboard, selection, find
// and replace, go to.
#include "app/kalto_frame.h"

#include <wx/menu.h>

#include "app/kalto_menus.h"
#include "app/kalto_pane_search.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_find_dialog.h"
#include "dialogs/kalto_find_rules.h"
#include "dialogs/kalto_goto_dialog.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_names.h"
#include "framework_document/kalto_file.h"

namespace {

// The search in a pane window: each step repaints once, and the question at
// the document's end is the find dialog's.
class EditorSearch : public PaneSearch {
public:
    explicit EditorSearch(KaltoEditor& pane) : PaneSearch(pane.Model()), pane_(pane) {}

    bool AskContinue(const char* question) override { return KaltoFindDialog::AskContinue(question); }
    void Freeze() override { pane_.Freeze(); }
    void Thaw() override { pane_.Thaw(); }

private:
    KaltoEditor& pane_;
};

}  // namespace

void KaltoFrame::BindEditCommands()
{
    BindCommand(wxID_UNDO, &KaltoFrame::OnUndo, &KaltoFrame::OnUpdateUndo);
    BindCommand(wxID_REDO, &KaltoFrame::OnRedo, &KaltoFrame::OnUpdateRedo);
    BindCommand(wxID_FIND, &KaltoFrame::OnFind);
    BindCommand(wxID_REPLACE, &KaltoFrame::OnFind);
    BindCommand(CommandId::FindNext, &KaltoFrame::OnFindNext, &KaltoFrame::OnUpdateFindNext);
    BindCommand(wxID_REPLACE_ALL, &KaltoFrame::OnReplaceAll);
    BindCommand(CommandId::Goto, &KaltoFrame::OnGoto);
}

// ---- Undo and redo ----

void KaltoFrame::OnUndo(wxCommandEvent&)
{
    const PaneKind before = document_->ActivePane();
    document_->Undo();
    // The step brought back the pane it was made in. Its focus report also
    // says so, but GTK sends none while the window is not active.
    if (document_->ActivePane() != before)
        UpdatePaneStatus();
}

void KaltoFrame::OnRedo(wxCommandEvent&)
{
    const PaneKind before = document_->ActivePane();
    document_->Redo();
    if (document_->ActivePane() != before)
        UpdatePaneStatus();
}

// ---- Find and replace ----

void KaltoFrame::OnFind(wxCommandEvent& event)
{
    KaltoFindDialog dialog(document_.get(), event.GetId());
    EditorSearch search(*GetActivePane());
    dialog.SetEditor(&search);
    dialog.ShowModal();
}

void KaltoFrame::OnFindNext(wxCommandEvent&)
{
    KaltoFindDialog dialog(document_.get(), wxID_FIND);
    EditorSearch search(*GetActivePane());
    dialog.FindNext(&search);
}

void KaltoFrame::OnReplaceAll(wxCommandEvent&)
{
    KaltoFindDialog dialog(document_.get(), wxID_REPLACE_ALL);
    EditorSearch search(*GetActivePane());
    StoredSearch& stored = GetStoredSearch();
    int command = stored.command;
    stored.command = wxID_REPLACE_ALL;
    dialog.FindNext(&search);
    // Whatever the run or the dialog stored, F3 repeats what it did before.
    stored.command = command;
}

void KaltoFrame::OnUpdateFindNext(wxUpdateUIEvent& event)
{
    event.SetText(FindNextItemLabel(GetStoredSearch()));
}

// ---- Go to ----

void KaltoFrame::OnGoto(wxCommandEvent&)
{
    KaltoGotoDialog dialog(document_.get());
    if (dialog.ShowModal() != wxID_OK)
        return;
    int page = 0;
    int row = 0;
    int column = 0;
    dialog.GetValues(&page, &row, &column);
    KaltoEditorModel& pane = GetActivePane()->Model();
    // The pane's move keeps the anchor; going to a place drops it, unless
    // there is no place to go to.
    DocNode* anchor = nullptr;
    int anchorOffset = 0;
    pane.GetAnchorPosition(&anchor, &anchorOffset);
    pane.ClearSelection();
    if (pane.GotoPosition(page, row, column))
        return;
    pane.SetAnchorPosition(anchor, anchorOffset);
    KaltoMessageBox(_("The requested page has no editable content."), wxOK | wxICON_ERROR, this);
}
