// The Manual Translation dialog of the framework: it shows the leading part
// of a source that the translator takes in one step ("From"), the
// alternative translations of that part ("To"), lets the user shorten the
// part ("&Retry") and accept one alternative. The edition fills three hooks:
// the mode buttons, the translation step and the chosen mode. Framework code
// gets the dialog from the edition's factory, NewTranslateDialog.
#ifndef KALTO_DIALOGS_KALTO_TRANSLATE_DIALOG_H
#define KALTO_DIALOGS_KALTO_TRANSLATE_DIALOG_H

#include <memory>

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_manual_translation_rules.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_translation_mode.h"

class wxButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxListBox;
class wxTextCtrl;

// ShowModal answers wxID_OK after "&Accept" or a double click on an
// alternative, wxID_CANCEL after "Cancel", Escape or the close box. Accept
// and double clicks do nothing while the part is empty (a mode that
// translates nothing), so an empty phrase can never be accepted.
class KaltoTranslateDialog : public KaltoDialog {
public:
    // The window with its title; Create builds the rest.
    KaltoTranslateDialog();
    ~KaltoTranslateDialog() override;

    // brailleToText: the source is braille ASCII and the alternatives texts
    // (only then is there a full-width check box); otherwise the source is
    // UTF-8 text and the alternatives braille. The two boundary flags say that
    // the source starts or ends its paragraph. Shows the first step.
    void Create(bool brailleToText, const ByteString& source, bool precededByBoundary, bool followedByBoundary,
                TranslationMode initialMode, bool fullWidth);

    // The part shown under "From".
    void GetSourceText(ByteString& out) const;
    // The selected alternative's word without its hint; empty for none.
    void GetChosenText(ByteString& out) const;
    // The check box's state; false without a check box.
    bool IsFullWidth() const;
    // The mode the dialog translates in.
    virtual TranslationMode GetMode() const;
    // Fills the "To" list from a candidate list and selects the first item.
    void SetCandidates(const ByteString& list);

protected:
    // Adds the mode buttons to the grid and checks the initial mode's.
    virtual void AddModeButtons(wxFlexGridSizer* grid, TranslationMode initialMode);
    // One translation step over the source (the edition's); ends with
    // ShowTranslation.
    virtual void Translate();

    // The source, the current part and its candidates.
    ManualTranslation& Translation() { return *translation_; }
    // Puts the current part under "From" and its candidates in the list.
    void ShowTranslation();

private:
    void OnAccept(wxCommandEvent& event);
    void OnRetry(wxCommandEvent& event);
    void OnModeChanged(wxCommandEvent& event);
    // Tells a screen reader which part of the source the alternatives
    // translate.
    void TellSourcePart();

    wxListBox* toList_;
    wxCheckBox* fullWidthBox_;
    wxButton* acceptButton_;
    wxButton* retryButton_;
    wxTextCtrl* fromField_;
    std::unique_ptr<ManualTranslation> translation_;
    PtrArray<ByteString> words_;  // one per list item, in list order
};

// The edition's dialog, which the edition provides, built and showing its
// first step; the caller shows it once and deletes it. The arguments are
// KaltoTranslateDialog::Create's.
KaltoTranslateDialog* NewTranslateDialog(bool brailleToText, const ByteString& source, bool precededByBoundary,
                                         bool followedByBoundary, TranslationMode initialMode, bool fullWidth);

#endif
