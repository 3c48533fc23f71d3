// The Cantonese edition's Manual Translation dialog: six mode buttons
// (kOfferedModes) and the translation step through the translator, which in
// Cantonese always offers something for the first character.
#ifndef KALTO_DIALOGS_CBE_TRANSLATE_DIALOG_H
#define KALTO_DIALOGS_CBE_TRANSLATE_DIALOG_H

#include "dialogs/kalto_translate_dialog.h"

class wxRadioButton;

class CbeTranslateDialog : public KaltoTranslateDialog {
public:
    CbeTranslateDialog();

    // The checked button's mode; DefaultPhraseMode when none is checked.
    TranslationMode GetMode() const override;

protected:
    // Checks the initial mode's button, or for a mode that has none ('M',
    // 'm', 'P') the default phrase mode's: a radio group always keeps one
    // button checked, so GetMode must find the one it keeps.
    void AddModeButtons(wxFlexGridSizer* grid, TranslationMode initialMode) override;
    void Translate() override;

private:
    static const int kModeCount = kOfferedModeCount;
    wxRadioButton* modeButtons_[kModeCount];  // in the order of kOfferedModes
};

#endif
