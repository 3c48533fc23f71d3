// The main window's core: what it does with the panes' notifications, how
// the focus and the caret move between the panes, how the title and the
// mode field follow the document, the context menu, and the update-UI
// handlers that enable, check and relabel menu items.
#include "app/kalto_frame.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <memory>

#include "app/kalto_app_globals.h"
#include "app/kalto_frame_rules.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_document_limit_rules.h"
#include "dialogs/kalto_field_text.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_names.h"
#include "framework_document/kalto_file.h"

namespace {

wxString FromUtf8(const ByteString& text)
{
    return wxString::FromUTF8(text.Data(), text.Length());
}

}  // namespace

// ---- Pane switching ----

void KaltoFrame::SwitchPane(wxCommandEvent&)
{
    // One freeze, one thaw: a second switch before the first is finished
    // rides on the freeze already made.
    bool freezing = !pendingThaw_;
    if (freezing) {
        Freeze();
        pendingThaw_ = true;
    }
    document_->EndTypingRun();
    GetInactivePane()->TakeOver();
    // GTK gives the focus only to an active window, so the new pane's focus
    // report may never come. Its report is queued before this check when it
    // does, and thaws the window in one repaint with the new look; otherwise
    // the check thaws it.
    if (freezing)
        CallAfter(&KaltoFrame::ThawPendingSwitch);
}

void KaltoFrame::ThawPendingSwitch()
{
    if (!pendingThaw_)
        return;
    pendingThaw_ = false;
    Thaw();
}

void KaltoFrame::ActivateTextPane()
{
    if (document_->ActivePane() == PaneKind::Text)
        return;
    wxCommandEvent none;
    SwitchPane(none);
    document_->SetActivePane(PaneKind::Text);
}

void KaltoFrame::ActivateBraillePane()
{
    if (document_->ActivePane() == PaneKind::Braille)
        return;
    wxCommandEvent none;
    SwitchPane(none);
    document_->SetActivePane(PaneKind::Braille);
}

// ---- Notifications ----

void KaltoFrame::OnEditorNotify(wxCommandEvent& event)
{
    if (!braillePane_ || (event.GetId() != braillePane_->GetId() && event.GetId() != textPane_->GetId()))
        return;
    switch (event.GetInt()) {
    case PaneFocused: UpdatePaneStatus(); break;
    case CaretMoved: UpdatePositionStatus(); break;
    case DropReceived: OnPaneFocus(event.GetId()); break;
    case PasteShortened: ReportPasteLoss(event.GetId()); break;
    default: break;
    }
}

void KaltoFrame::ReportPasteLoss(int id)
{
    const KaltoEditor* pane = id == braillePane_->GetId() ? braillePane_ : textPane_;
    const PasteLoss& loss = pane->Model().LastPasteLoss();
    const wxString message = PasteLossMessage(loss.dropped, loss.nothingTaken);
    if (message.empty())
        return;
    MessageBoxOpensUnfocused unfocused;
    KaltoMessageBox(message, wxOK | wxICON_WARNING, this);
}

void KaltoFrame::ReportRefusal()
{
    // A command refused many times over (each key of a paste, each match of
    // Replace All) says so once.
    if (refusalPending_)
        return;
    refusalPending_ = true;
    CallAfter([this] {
        refusalPending_ = false;
        ShowRuleFailure(DocumentLimitMessage(document_->LastRefusal()), this);
    });
}

void KaltoFrame::OnPaneFocus(int id)
{
    if (!IsActive())
        Raise();
    const PaneKind pane = id == braillePane_->GetId() ? PaneKind::Braille : PaneKind::Text;
    KaltoEditor* target = pane == PaneKind::Braille ? braillePane_ : textPane_;
    if (GetActivePane() != target) {
        wxCommandEvent none;
        SwitchPane(none);
        document_->SetActivePane(pane);
    }
    target->Model().CompleteDrop();
}

// ---- Views and title ----

void KaltoFrame::OnDocumentChanged(const DocumentChange& change)
{
    // The panes follow each other's caret among themselves.
    if (change.what == DOCUMENT_CARET)
        return;
    if (change.what & DOCUMENT_REFUSED)
        ReportRefusal();
    if (!(change.what & ~DOCUMENT_REFUSED))
        return;
    // A change a pane made is shown once the pane's command is over, one
    // refresh for a run of them; any other at once.
    if (!change.source) {
        UpdateModeStatus();
        UpdateTitle();
        return;
    }
    if (documentRefreshPending_)
        return;
    documentRefreshPending_ = true;
    CallAfter([this] {
        documentRefreshPending_ = false;
        UpdateModeStatus();
        UpdateTitle();
    });
}

void KaltoFrame::UpdateTitle()
{
    wxString title =
        WindowTitle(document_->Path(), document_->DisplayName(), document_->IsModified(), CurrentDisplayName());
    if (title == GetTitle())
        return;
    SetTitle(title);
    SetName(title);
}

int KaltoFrame::ShowModalKeepingSelection(wxDialog& dialog)
{
    KaltoEditorModel& pane = GetActivePane()->Model();
    DocNode* caret = nullptr;
    int caretOffset = 0;
    DocNode* anchor = nullptr;
    int anchorOffset = 0;
    pane.GetCaretPosition(&caret, &caretOffset);
    pane.GetAnchorPosition(&anchor, &anchorOffset);
    ModalFocusReturn focus(this, &dialog);
    int result = dialog.ShowModal();
    pane.SetCaretPosition(caret, caretOffset);
    pane.SetAnchorPosition(anchor, anchorOffset);
    return result;
}

// ---- Window events ----

void KaltoFrame::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint position = event.GetPosition();
    if (position == wxDefaultPosition)
        position = wxGetMousePosition();
    position = ScreenToClient(position);
    std::unique_ptr<wxMenu> menu(BuildContextMenu());
    KaltoEditorModel& pane = GetActivePane()->Model();
    pane.SetCaretMarkVisible(true);
    PopupMenu(menu.get(), position);
    pane.SetCaretMarkVisible(false);
}

void KaltoFrame::OnMove(wxMoveEvent& event)
{
    if (KaltoEditor* pane = GetActivePane())
        pane->MoveImeWindow();
    event.Skip();
}

void KaltoFrame::OnMenuHighlight(wxMenuEvent&)
{
    // Menu help would overwrite the status fields a screen reader relies on.
}

// ---- Update-UI handlers ----

void KaltoFrame::OnUpdateUnconnected(wxUpdateUIEvent& event)
{
    event.Enable(false);
}

namespace {

// Undo and Redo: enabled while there is a step, labelled with its name.
void SetStepItem(wxUpdateUIEvent& event, bool can, const ByteString& step,
                 wxString (*label)(bool can, const wxString& step))
{
    event.SetText(label(can, FromUtf8(step)));
    event.Enable(can);
}

}  // namespace

void KaltoFrame::OnUpdateUndo(wxUpdateUIEvent& event)
{
    ByteString step;
    if (document_->CanUndo())
        document_->GetUndoLabel(step);
    SetStepItem(event, document_->CanUndo(), step, UndoItemLabel);
}

void KaltoFrame::OnUpdateRedo(wxUpdateUIEvent& event)
{
    ByteString step;
    if (document_->CanRedo())
        document_->GetRedoLabel(step);
    SetStepItem(event, document_->CanRedo(), step, RedoItemLabel);
}

void KaltoFrame::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(!GetActivePane()->Model().IsSelectionEmpty());
}

void KaltoFrame::OnUpdateSwitchPane(wxUpdateUIEvent& event)
{
    event.SetText(SwitchPaneItemLabel(document_->ActivePane()));
}

void KaltoFrame::OnUpdateOverwrite(wxUpdateUIEvent& event)
{
    event.Check(OverwriteMode);
}

void KaltoFrame::OnUpdateFullWidth(wxUpdateUIEvent& event)
{
    event.Check(document_->IsFullWidth());
}

void KaltoFrame::OnUpdateCustomTranslation(wxUpdateUIEvent& event)
{
    DocNode* node = nullptr;
    int offset = 0;
    GetActivePane()->Model().GetCaretPosition(&node, &offset);
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    event.Enable(phrase && phrase->text.Length() > 0);
}

void KaltoFrame::OnUpdateParagraphMarks(wxUpdateUIEvent& event)
{
    event.Check(ShowParagraphMarks);
}

void KaltoFrame::OnUpdateHighlightPhraseModes(wxUpdateUIEvent& event)
{
    event.Check(ShowPhraseModes);
}

void KaltoFrame::OnUpdatePageFlipSound(wxUpdateUIEvent& event)
{
    event.Check(PageFlipSound);
}

void KaltoFrame::RunUpdateUi()
{
    UpdateWindowUI(wxUPDATE_UI_NONE);
}
