/*
 * Lets the user cut a phrase down and type the braille for what remains. text_ holds the phrase
 * with its current cut; Reduce shortens it, and ShowText carries the result to the read-only field
 * and to the dialog's spoken description. Apply ends the dialog once Validate passes, and the
 * caller then reads GetText and GetBraille.
 */
#include "dialogs/kalto_custom_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

KaltoCustomDialog::KaltoCustomDialog(const ByteString& phraseText)
    : KaltoDialog(nullptr, wxID_ANY, _("Custom Translation")), text_(phraseText)
{
    SetAccessibleName(this, GetTitle());

    wxFlexGridSizer* fields = new wxFlexGridSizer(2, 5, 5);
    fields->AddGrowableCol(1, 1);
    textField_ = AddLabelledReadOnlyText(this, fields, _("&Text:"));
    brailleField_ = AddLabelledField(this, fields, _("&Braille:"));

    wxButton* reduce = new wxButton(this, wxID_RETRY, _("&Reduce"));
    wxButton* apply = new wxButton(this, wxID_OK, _("&Apply"));
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(reduce);
    buttons->AddSpacer(5);
    buttons->Add(apply);
    buttons->AddSpacer(5);
    buttons->Add(cancel);
    SetDialogContent(this, ContentOverButtons(fields, buttons));

    // Return presses Apply, so it goes through the same check as a click.
    apply->SetDefault();
    brailleField_->SetFocus();
    ShowText();
    Bind(wxEVT_BUTTON, &KaltoCustomDialog::OnApply, this, wxID_OK);
    Bind(wxEVT_BUTTON, &KaltoCustomDialog::OnReduce, this, wxID_RETRY);
}

void KaltoCustomDialog::GetText(ByteString& out) const
{
    out = text_.Shown();
}

void KaltoCustomDialog::GetBraille(ByteString& out) const
{
    out = FieldText(brailleField_);
}

bool KaltoCustomDialog::Validate()
{
    ByteString braille;
    GetBraille(braille);
    // ShowRuleFailure answers true when a rule is broken, hence the negation.
    return !ShowRuleFailure(ValidateCustomBraille(braille), this);
}

void KaltoCustomDialog::OnReduce(wxCommandEvent&)
{
    text_.Reduce();
    // Without this the field and the spoken description would still give the longer text, while
    // GetText already answers the shortened one.
    ShowText();
}

void KaltoCustomDialog::OnApply(wxCommandEvent&)
{
    if (Validate()) {
        EndModal(wxID_REPLACE);
        return;
    }
    // Back to the braille the message was about, for the user to mend.
    brailleField_->SetFocus();
}

void KaltoCustomDialog::ShowText()
{
    SetFieldText(textField_, text_.Shown());
    // The dialog opens on the empty braille field: a screen reader says
    // with the dialog which text the braille is for.
    SetSpokenDescription(this, wxString::Format(_("Text: %s"), textField_->GetValue()));
}
