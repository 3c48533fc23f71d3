#include "dialogs/kalto_column_dialog.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

KaltoColumnDialog::KaltoColumnDialog(wxWindow* parent) : KaltoDialog(parent, wxID_ANY, _("Field Properties"))
{
    SetAccessibleName(this, GetTitle());

    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);

    wxFlexGridSizer* fields = new wxFlexGridSizer(2, 5, 5);
    start_ = AddLabelledField(this, fields, _("&Start:"));
    stop_ = AddLabelledField(this, fields, _("S&top:"));

    wxGridBagSizer* grid = new wxGridBagSizer(10, 10);
    grid->Add(fields, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND);
    grid->Add(buttons, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_BOTTOM);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    SetDialogContent(this, grid);

    Bind(wxEVT_BUTTON, &KaltoColumnDialog::OnOK, this, wxID_OK);
}

void KaltoColumnDialog::SetTexts(const ByteString& start, const ByteString& stop)
{
    SetFieldText(start_, start);
    SetFieldText(stop_, stop);
}

FieldSpan KaltoColumnDialog::GetValues() const
{
    return ReadFieldProperties(FieldText(start_), FieldText(stop_));
}

void KaltoColumnDialog::OnOK(wxCommandEvent&)
{
    if (!ShowRuleFailure(ValidateFieldProperties(GetValues()), this))
        EndModal(wxID_OK);
}
