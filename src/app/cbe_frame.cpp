#include "app/cbe_frame.h"

#include <wx/translation.h>

#include "app/kalto_frame_rules.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_app_globals.h"
#include "document/kalto_framework_file.h"

namespace {

// The Braille Mode item of a command id; null for any other id.
const BrailleModeSpec* ModeOfItem(int id)
{
    for (const BrailleModeSpec& spec : BrailleModeSpecs()) {
        if (spec.id == id)
            return &spec;
    }
    return nullptr;
}

}  // namespace

void CbeFrame::AppendBrailleModeItems(wxMenu* menu)
{
    AppendBrailleModeMenuItems(menu);
}

void CbeFrame::BindBrailleModeHandlers()
{
    for (const BrailleModeSpec& spec : BrailleModeSpecs())
        BindCommand(spec.id, &CbeFrame::OnBrailleMode);
    for (const BrailleModeSpec& spec : BrailleModeSpecs())
        BindUpdate(spec.id, &CbeFrame::OnUpdateBrailleMode);
}

wxString CbeFrame::GetBrailleModeName()
{
    const BrailleModeSpec* spec = FindBrailleMode(document_->mode);
    return spec ? wxGetTranslation(spec->statusName) : wxString();
}

void CbeFrame::OnBrailleMode(wxCommandEvent& event)
{
    const BrailleModeSpec* spec = ModeOfItem(event.GetId());
    // The mode only affects text entered from now on: nothing is
    // re-translated, recorded for undo or marked modified.
    if (!spec || spec->mode == document_->mode)
        return;
    document_->mode = spec->mode;
    ShowModeMessage(wxGetTranslation(spec->announcement));
}

void CbeFrame::OnUpdateBrailleMode(wxUpdateUIEvent& event)
{
    if (const BrailleModeSpec* spec = ModeOfItem(event.GetId()))
        event.Check(spec->mode == document_->mode);
}

KaltoFrame* NewFrame(const wxString& fileToOpen, const wxSize& size)
{
    CbeFrame* frame = new CbeFrame(size);
    frame->BuildFrameUi(CurrentDisplayName(), fileToOpen);
    return frame;
}
