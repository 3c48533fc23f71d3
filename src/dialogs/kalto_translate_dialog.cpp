/*
 * Builds the Manual Translation window around translation_, which supplies the source part, the
 * candidates and whether they can be accepted. The constructor puts in an empty translation so
 * that GetSourceText has one to ask, and Create replaces it and makes the controls.
 * ShowTranslation copies the translation's state into the controls. Each row of the list points to
 * its word in words_, and GetChosenText reads the answer through that pointer. A change of mode
 * calls Rewind before Translate, while Retry calls Translate alone.
 */
#include "dialogs/kalto_translate_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"
#include "foundation/kalto_globals.h"

// The control pointers stay null until Create, and GetChosenText and IsFullWidth test for that.
KaltoTranslateDialog::KaltoTranslateDialog()
    : KaltoDialog(nullptr, wxID_ANY, _("Manual Translation")), toList_(nullptr), fullWidthBox_(nullptr),
      acceptButton_(nullptr), retryButton_(nullptr), fromField_(nullptr),
      translation_(new ManualTranslation(false, ByteString(), ManualTranslateFunction()))
{
}

KaltoTranslateDialog::~KaltoTranslateDialog() = default;

void KaltoTranslateDialog::Create(bool brailleToText, const ByteString& source, bool precededByBoundary,
                                  bool followedByBoundary, TranslationMode initialMode, bool fullWidth)
{
    SetAccessibleName(this, GetTitle());
    translation_.reset(new ManualTranslation(brailleToText, source,
                                             TranslatorStep(brailleToText, precededByBoundary, followedByBoundary)));

    acceptButton_ = new wxButton(this, wxID_OK, _("&Accept"));
    retryButton_ = new wxButton(this, wxID_RETRY, _("&Retry"));
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    const wxString fromLabel = _("From");
    const wxString toLabel = _("To");
    // Read-only but in the keyboard's reach, so that the part can be heard
    // again at any time.
    fromField_ = NewNamedTextCtrl(this, fromLabel, wxID_ANY, wxTE_READONLY);

    wxStaticBoxSizer* fromBox = new wxStaticBoxSizer(wxVERTICAL, this, fromLabel);
    wxStaticBoxSizer* modeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Braille Type"));
    wxStaticBoxSizer* toBox = new wxStaticBoxSizer(wxVERTICAL, this, toLabel);
    fromBox->Add(fromField_, 1, wxEXPAND | wxALL, 5);
    wxFlexGridSizer* modes = new wxFlexGridSizer(5, 5, 5);
    modeBox->Add(modes, 1, wxEXPAND | wxALL, 5);
    AddModeButtons(modes, initialMode);

    toList_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0);
    SetAccessibleName(toList_, StripMnemonics(toLabel));
    // Only braille to text offers this box. In the other direction the pointer stays null and
    // IsFullWidth answers false.
    if (brailleToText) {
        fullWidthBox_ = NewNamedCheckBox(this, _("Full-Width Alphanumeric (&0)"), wxCHK_2STATE);
        fullWidthBox_->SetValue(fullWidth);
        toBox->Add(fullWidthBox_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    }
    toBox->Add(toList_, 1, wxEXPAND | wxALL, 5);

    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(acceptButton_);
    // AddButton places buttons by their standard id and has no place for wxID_RETRY, so Retry is
    // put in the negative slot by hand.
    buttons->SetNegativeButton(retryButton_);
    buttons->AddButton(cancel);
    // Has to come after all the buttons are set, since it lays them out in the platform's order.
    buttons->Realize();

    wxBoxSizer* boxes = new wxBoxSizer(wxVERTICAL);
    boxes->Add(fromBox, 0, wxEXPAND | wxBOTTOM, 10);
    boxes->Add(modeBox, 0, wxEXPAND | wxBOTTOM, 10);
    boxes->Add(toBox, 1, wxEXPAND);
    SetDialogContent(this, ContentOverButtons(boxes, buttons, true), 100, 150);
    Centre(wxBOTH);

    acceptButton_->SetDefault();
    toList_->SetFocus();
    translation_->Rewind();
    Translate();

    Bind(wxEVT_BUTTON, &KaltoTranslateDialog::OnAccept, this, wxID_OK);
    Bind(wxEVT_BUTTON, &KaltoTranslateDialog::OnRetry, this, wxID_RETRY);
    // Bound without ids, so the one handler takes every radio button and, with the next line, the
    // full-width box as well.
    Bind(wxEVT_RADIOBUTTON, &KaltoTranslateDialog::OnModeChanged, this);
    Bind(wxEVT_CHECKBOX, &KaltoTranslateDialog::OnModeChanged, this);
    Bind(wxEVT_LISTBOX_DCLICK, &KaltoTranslateDialog::OnAccept, this);
}

void KaltoTranslateDialog::GetSourceText(ByteString& out) const
{
    out = translation_->SourcePart();
}

void KaltoTranslateDialog::GetChosenText(ByteString& out) const
{
    const int selected = toList_ ? toList_->GetSelection() : wxNOT_FOUND;
    // The answer is the word behind the row and not the row's label, which is a separate field of
    // the candidate and may differ. With nothing selected, or before Create, out becomes empty.
    const ByteString* word =
        selected == wxNOT_FOUND ? nullptr : static_cast<const ByteString*>(toList_->GetClientData(selected));
    out = word ? *word : ByteString();
}

bool KaltoTranslateDialog::IsFullWidth() const
{
    return fullWidthBox_ && fullWidthBox_->GetValue();
}

TranslationMode KaltoTranslateDialog::GetMode() const
{
    return DefaultPhraseMode;
}

void KaltoTranslateDialog::SetCandidates(const ByteString& list)
{
    // The rows go first because their client data points to the words dropped on the next line.
    toList_->Clear();
    words_.Clear();
    for (const Candidate& candidate : ParseCandidates(list)) {
        // Each word is an object of its own, so its address stays good while words_ grows. The
        // list box takes the pointer as untyped client data, which it does not delete, so words_
        // has to keep track of it.
        ByteString* word = new ByteString(candidate.word);
        words_.Add(word);
        toList_->Append(ToDialogText(candidate.label), word);
    }
    // The first candidate is selected at once, so Accept has an answer without a move in the list.
    // An empty list has no row 0 to select.
    if (!toList_->IsEmpty())
        toList_->SetSelection(0);
}

void KaltoTranslateDialog::AddModeButtons(wxFlexGridSizer*, TranslationMode) {}

void KaltoTranslateDialog::Translate() {}

void KaltoTranslateDialog::ShowTranslation()
{
    SetFieldText(fromField_, translation_->SourcePart());
    SetCandidates(translation_->Candidates());
    acceptButton_->Enable(translation_->CanAccept());
    // Comes last because it reads the part back from fromField_ and works on the rows that
    // SetCandidates has just made.
    TellSourcePart();
}

// The part is heard after each alternative and after Retry, wherever the
// focus is when the part changes: in the list the cursor comes back to the
// first alternative, which is read with the new part; on Retry the
// button's own description changes.
void KaltoTranslateDialog::TellSourcePart()
{
    const wxString part = wxString::Format(_("From: %s"), fromField_->GetValue());
    DescribeTableRow(toList_, -1, part);
    SetAccessibleDescription(retryButton_, part);
    MoveListCursorToSelection(toList_);
}

void KaltoTranslateDialog::OnAccept(wxCommandEvent&)
{
    // Tested here too, because a double click in the list arrives without passing through the
    // Accept button and its disabled state.
    if (translation_->CanAccept())
        EndModal(wxID_OK);
}

void KaltoTranslateDialog::OnRetry(wxCommandEvent&)
{
    Translate();
}

void KaltoTranslateDialog::OnModeChanged(wxCommandEvent&)
{
    // The same two calls as at the end of Create, in the same order, so a new mode begins the way
    // the dialog did. OnRetry leaves Rewind out and keeps the state the translation has reached.
    translation_->Rewind();
    Translate();
}
