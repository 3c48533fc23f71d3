/*
 * Shows one field's start and stop as editable texts and hands them back as a span. The caller
 * fills both with SetTexts before ShowModal and reads GetValues after wxID_OK, an answer OnOK
 * gives only for a span that passes validation.
 */
#include "dialogs/kalto_column_dialog.h"

#include <wx/button.h>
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

    SetDialogContent(this, ContentOverButtons(fields, buttons));

    Bind(wxEVT_BUTTON, &KaltoColumnDialog::OnOK, this, wxID_OK);
}

void KaltoColumnDialog::SetTexts(const ByteString& start, const ByteString& stop)
{
    SetFieldText(start_, start);
    SetFieldText(stop_, stop);
}

FieldSpan KaltoColumnDialog::GetValues() const
{
    // Start 3 with Stop 14 gives start 2 and width 12.
    return ReadFieldProperties(FieldText(start_), FieldText(stop_));
}

void KaltoColumnDialog::OnOK(wxCommandEvent&)
{
    // A broken rule keeps the dialog open with the texts as typed.
    if (!ShowRuleFailure(ValidateFieldProperties(GetValues()), this))
        EndModal(wxID_OK);
}
