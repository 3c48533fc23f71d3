/*
 * Supplies the mode buttons of the translation dialog and reads the chosen mode back from them.
 * AddModeButtons fills modeButtons_, GetMode searches it for the checked button, and Translate
 * passes that mode on before showing the result.
 */
#include "dialogs/cbe_translate_dialog.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "dialogs/kalto_controls.h"
#include "foundation/kalto_globals.h"

// The empty initializer sets every pointer to null, which lets GetMode run before the buttons
// exist and return DefaultPhraseMode.
CbeTranslateDialog::CbeTranslateDialog() : modeButtons_() {}

TranslationMode CbeTranslateDialog::GetMode() const
{
    for (int i = 0; i < kModeCount; ++i) {
        if (modeButtons_[i] && modeButtons_[i]->GetValue())
            return ModeOfButton(i, DefaultPhraseMode);
    }
    return DefaultPhraseMode;
}

void CbeTranslateDialog::AddModeButtons(wxFlexGridSizer* grid, TranslationMode initialMode)
{
    // Two rows of five cells: the U.S. grades, a gap, the UEB grades; then
    // Computer, two gaps, and Cantonese under the first UEB grade.
    const wxString labels[kModeCount] = {
        _("Grade &1 U.S. English"), _("Grade &2 U.S. English"), _("Grade 1 UEB (&U)"),
        _("Grade 2 UEB (&V)"),      _("Computer (&3)"),         _("Cantonese (&4)"),
    };
    // Only the first button starts a group; the others join it, so checking one clears the rest.
    for (int i = 0; i < kModeCount; ++i)
        modeButtons_[i] = NewNamedRadioButton(this, labels[i], i == 0 ? wxRB_GROUP : 0);
    grid->Add(modeButtons_[0]);
    grid->Add(modeButtons_[1]);
    grid->AddSpacer(10);
    grid->Add(modeButtons_[2]);
    grid->Add(modeButtons_[3]);
    grid->Add(modeButtons_[4]);
    grid->AddSpacer(10);
    grid->AddSpacer(10);
    grid->Add(modeButtons_[5]);

    // The index is checked against the array's bounds before use; outside them no button is set
    // here.
    const int checked = InitialModeButton(initialMode, DefaultPhraseMode);
    if (checked >= 0 && checked < kModeCount)
        modeButtons_[checked]->SetValue(true);
}

void CbeTranslateDialog::Translate()
{
    Translation().Retry(GetMode());
    ShowTranslation();
}

KaltoTranslateDialog* NewTranslateDialog(bool brailleToText, const ByteString& source, bool precededByBoundary,
                                         bool followedByBoundary, TranslationMode initialMode, bool fullWidth)
{
    // Create runs on the fully constructed object, so virtual calls reach this class's overrides.
    CbeTranslateDialog* dialog = new CbeTranslateDialog;
    dialog->Create(brailleToText, source, precededByBoundary, followedByBoundary, initialMode, fullWidth);
    return dialog;
}
