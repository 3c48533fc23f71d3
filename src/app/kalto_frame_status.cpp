// The status fields and the page-turn sounds. The position fields are
// rewritten only when one of the seven position values changed: a caret
// report comes with every key. The panes follow each other through the
// document (KaltoEditorModel::NoteCaret); the main window only shows where
// the active one is.
#include "app/kalto_frame.h"

#include <wx/statbox.h>

#include "app/kalto_sound.h"
#include "editor/kalto_editor.h"
#include "framework_document/kalto_file.h"

void KaltoFrame::UpdatePositionStatus()
{
    KaltoEditor* active = GetActivePane();
    StatusPosition now;
    active->Model().GetStatusPosition(&now.ordinal, &now.section, &now.field, &now.row, &now.column);
    now.count = document_->Pages().Count();
    now.shownPage = now.count > 0 ? document_->Pages()[ShownPageIndex(now.ordinal, now.count)]->number : now.ordinal;
    StatusPositionCache::Outcome outcome = statusCache_.Report(now, PageFlipSound);
    if (!outcome.changed)
        return;
    if (sounds_)
        sounds_->Play(outcome.turn);
    SetStatusText(PositionFieldText(now), KaltoStatusBar::PositionField);
    SetStatusText(RowFieldText(now), KaltoStatusBar::RowField);
}

void KaltoFrame::UpdatePaneStatus()
{
    const PaneKind active = document_->ActivePane();
    SetStatusText(PaneFieldText(active), KaltoStatusBar::PaneField);
    brailleBox_->SetFont(active == PaneKind::Braille ? boldLabelFont_ : normalLabelFont_);
    textBox_->SetFont(active == PaneKind::Text ? boldLabelFont_ : normalLabelFont_);
    // The pane just activated took its caret before it was the active one,
    // so no caret report of its own has reached the position fields.
    UpdatePositionStatus();
    ThawPendingSwitch();
    RunUpdateUi();
}

void KaltoFrame::UpdateModeStatus()
{
    SetStatusText(GetBrailleModeName(), KaltoStatusBar::ModeField);
    RunUpdateUi();
}

void KaltoFrame::UpdateOverwriteStatus()
{
    SetStatusText(TypingFieldText(OverwriteMode), KaltoStatusBar::TypingField);
    RunUpdateUi();
}

void KaltoFrame::UpdateWidthStatus()
{
    SetStatusText(WidthFieldText(document_->IsFullWidth()), KaltoStatusBar::WidthField);
    RunUpdateUi();
}

void KaltoFrame::ShowModeMessage(const wxString& message)
{
    UpdateModeStatus();
    ShowInstantMessage(message);
}
