#include "app/cbe_frame.h"

#include <wx/translation.h>

#include "app/kalto_app_globals.h"
#include "app/kalto_frame_rules.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_accessible.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_input_filter.h"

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
        BindCommand(spec.id, &CbeFrame::OnBrailleMode, &CbeFrame::OnUpdateBrailleMode);
}

wxString CbeFrame::GetBrailleModeName()
{
    const BrailleModeSpec* spec = FindBrailleMode(document_->NewTextMode());
    return spec ? wxGetTranslation(spec->statusName) : wxString();
}

void CbeFrame::OnBrailleMode(wxCommandEvent& event)
{
    const BrailleModeSpec* spec = ModeOfItem(event.GetId());
    // The mode only affects text entered from now on: nothing is
    // re-translated, recorded for undo or marked modified.
    if (!spec || spec->mode == document_->NewTextMode())
        return;
    document_->SetNewTextMode(spec->mode);
    ShowModeMessage(wxGetTranslation(spec->announcement));
}

void CbeFrame::OnUpdateBrailleMode(wxUpdateUIEvent& event)
{
    if (const BrailleModeSpec* spec = ModeOfItem(event.GetId()))
        event.Check(spec->mode == document_->NewTextMode());
}

ByteString CbeFrame::NormalisedPlainText(const wxString& extension, const ByteString& text) const
{
    ByteString copy(text);
    if (document_->NewTextMode() == TranslationMode::Cantonese && (extension == wxS("brl") || extension == wxS("bfm")))
        NormaliseCantoneseBraille(copy);
    return copy;
}

void CbeFrame::LoadPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                             void* progressData)
{
    KaltoFrame::LoadPlainText(extension, NormalisedPlainText(extension, text), progress, progressData);
}

void CbeFrame::InsertPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                               void* progressData)
{
    KaltoFrame::InsertPlainText(extension, NormalisedPlainText(extension, text), progress, progressData);
}

KaltoFrame* NewFrame(const wxString& fileToOpen, const wxSize& size)
{
    // Every field a screen reader meets from the window on, the toolkit's
    // file dialogs' too, reads a Chinese value whole.
    ReportWholeTextRuns();
    CbeFrame* frame = new CbeFrame(size);
    frame->BuildFrameUi(CurrentDisplayName(), fileToOpen);
    return frame;
}
