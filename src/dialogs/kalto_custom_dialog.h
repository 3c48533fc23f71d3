// The Custom Translation dialog: shows the text from the caret, lets the
// user shorten it from its end ("&Reduce") to the part that needs a
// translation of its own, and takes the braille typed for that part.
#ifndef KALTO_DIALOGS_KALTO_CUSTOM_DIALOG_H
#define KALTO_DIALOGS_KALTO_CUSTOM_DIALOG_H

#include "dialogs/kalto_custom_translation_rules.h"
#include "dialogs/kalto_dialog.h"

class wxTextCtrl;

// ShowModal answers wxID_REPLACE after "&Apply" (never wxID_OK) and
// wxID_CANCEL after "Cancel", Escape or the close box.
class KaltoCustomDialog : public KaltoDialog {
public:
    // phraseText: UTF-8, copied; shown whole.
    explicit KaltoCustomDialog(const ByteString& phraseText);

    // The characters shown: the part the braille stands for.
    void GetText(ByteString& out) const;
    // The braille field as typed, in UTF-8.
    void GetBraille(ByteString& out) const;
    // Apply's check; tells the user and answers false for an empty braille.
    bool Validate() override;

private:
    void OnReduce(wxCommandEvent& event);
    void OnApply(wxCommandEvent& event);
    void ShowText();

    CustomTranslationText text_;
    wxTextCtrl* textField_;
    wxTextCtrl* brailleField_;
};

#endif
