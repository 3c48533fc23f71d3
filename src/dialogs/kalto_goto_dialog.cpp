/*
 * Gathers the three fields as text and leaves reading and checking to the goto rules. Nothing read
 * is cached: Validate and GetValues each read the fields afresh, while the limits stay those taken
 * at construction.
 */
#include "dialogs/kalto_goto_dialog.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

KaltoGotoDialog::KaltoGotoDialog(const KltFile* document)
    : KaltoDialog(nullptr, wxID_ANY, _("Goto")), limits_(GotoLimitsOf(document))
{
    SetAccessibleName(this, GetTitle());

    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);
    wxFlexGridSizer* fields = new wxFlexGridSizer(2, 5, 5);
    page_ = AddLabelledField(this, fields, _("&Page:"));
    row_ = AddLabelledField(this, fields, _("&Row:"));
    column_ = AddLabelledField(this, fields, _("Co&lumn:"));
    SetDialogContent(this, ContentOverButtons(fields, buttons));

    page_->SetFocus();
    // OnOK does not skip the event, so OK closes the dialog only through its EndModal, after the
    // checks.
    Bind(wxEVT_BUTTON, &KaltoGotoDialog::OnOK, this, wxID_OK);
}

GotoFields KaltoGotoDialog::Fields() const
{
    return GotoFields{FieldText(page_), FieldText(row_), FieldText(column_)};
}

void KaltoGotoDialog::GetValues(int* page, int* row, int* column) const
{
    // No range is checked here; the values are within the limits only once Validate has passed for
    // the same texts.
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
    // ShowRuleFailure returns true when there was a failure to show, hence the negation.
    return !ShowRuleFailure(ValidateGoto(Fields(), limits_), this);
}

void KaltoGotoDialog::OnOK(wxCommandEvent&)
{
    if (Validate())
        EndModal(wxID_OK);
}
