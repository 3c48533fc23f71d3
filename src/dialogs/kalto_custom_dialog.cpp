#include "dialogs/kalto_custom_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

KaltoCustomDialog::KaltoCustomDialog(const ByteString& phraseText)
    : KaltoDialog(nullptr, wxID_ANY, _("Custom Translation")), text_(phraseText)
{
    SetAccessibleName(this, GetTitle());

    const wxString textLabel = _("&Text:");
    const wxString brailleLabel = _("&Braille:");
    wxFlexGridSizer* fields = new wxFlexGridSizer(2, 5, 5);
    fields->AddGrowableCol(1, 1);
    fields->Add(NewNamedStaticText(this, textLabel, wxS(" ")), 0, wxALIGN_CENTER_VERTICAL);
    textField_ = new KaltoTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                   wxDefaultValidator, wxS("text"));
    SetAccessibleName(textField_, StripMnemonics(textLabel));
    fields->Add(textField_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    fields->Add(NewNamedStaticText(this, brailleLabel, wxS(" ")), 0, wxALIGN_CENTER_VERTICAL);
    brailleField_ = NewNamedTextCtrl(this, brailleLabel, wxID_ANY, 0);
    fields->Add(brailleField_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);

    wxButton* reduce = new wxButton(this, wxID_RETRY, _("&Reduce"));
    wxButton* apply = new wxButton(this, wxID_OK, _("&Apply"));
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(reduce);
    buttons->AddSpacer(5);
    buttons->Add(apply);
    buttons->AddSpacer(5);
    buttons->Add(cancel);

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxEXPAND | wxBOTTOM, 10);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(column, 1, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);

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
    out = FromDialogText(brailleField_->GetValue());
}

bool KaltoCustomDialog::Validate()
{
    ByteString braille;
    GetBraille(braille);
    const RuleMessage failure = ValidateCustomBraille(braille);
    if (!failure)
        return true;
    KaltoMessageBox(TranslateRuleMessage(failure), wxOK | wxICON_ERROR, this);
    return false;
}

void KaltoCustomDialog::OnReduce(wxCommandEvent&)
{
    text_.Reduce();
    ShowText();
}

void KaltoCustomDialog::OnApply(wxCommandEvent&)
{
    if (Validate())
        EndModal(wxID_REPLACE);
}

void KaltoCustomDialog::ShowText()
{
    textField_->ChangeValue(ToDialogText(text_.Shown()));
}
