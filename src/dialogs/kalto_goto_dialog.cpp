#include "dialogs/kalto_goto_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

KaltoGotoDialog::KaltoGotoDialog(const KltFile* document)
    : KaltoDialog(nullptr, wxID_ANY, _("Goto")), limits_(GotoLimitsOf(document))
{
    SetAccessibleName(this, GetTitle());

    wxStdDialogButtonSizer* buttons = new wxStdDialogButtonSizer;
    wxButton* ok = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->Realize();

    wxFlexGridSizer* fields = new wxFlexGridSizer(2, 5, 5);
    wxTextCtrl** targets[] = {&page_, &row_, &column_};
    const wxString labels[] = {_("&Page:"), _("&Row:"), _("Co&lumn:")};
    for (int i = 0; i < 3; ++i) {
        fields->Add(NewNamedStaticText(this, labels[i], wxS(" ")), 0, wxALIGN_CENTER_VERTICAL);
        *targets[i] = NewNamedTextCtrl(this, labels[i], wxID_ANY, 0);
        fields->Add(*targets[i], 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }

    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxEXPAND | wxBOTTOM, 10);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(column, 1, wxALL | wxEXPAND, 10);
    SetSizerAndFit(top);

    ok->SetDefault();
    page_->SetFocus();
    Bind(wxEVT_BUTTON, &KaltoGotoDialog::OnOK, this, wxID_OK);
}

GotoFields KaltoGotoDialog::Fields() const
{
    return GotoFields{FieldText(page_), FieldText(row_), FieldText(column_)};
}

void KaltoGotoDialog::GetValues(int* page, int* row, int* column) const
{
    const GotoTarget target = ReadGotoFields(Fields());
    if (page)
        *page = target.page;
    if (row)
        *row = target.row;
    if (column)
        *column = target.column;
}

bool KaltoGotoDialog::Validate()
{
    return !ShowRuleFailure(ValidateGoto(Fields(), limits_), this);
}

void KaltoGotoDialog::OnOK(wxCommandEvent&)
{
    if (Validate())
        EndModal(wxID_OK);
}
