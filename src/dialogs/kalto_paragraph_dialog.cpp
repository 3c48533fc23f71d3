/*
 * Builds the paragraph properties window and carries its state to and from ParagraphFields.
 * SetValues lets the rules turn the two records into a button index and six texts, and GetValues
 * has them turned back, with ReadFields as the one place that reads the controls. OK makes that
 * same read, validates it against rooms_ and closes the dialog only if nothing objects. The rooms
 * must therefore be set before OK is pressed; while they are empty, only the limits on each number
 * are checked.
 */
#include "dialogs/kalto_paragraph_dialog.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

namespace {

// The index of a label is the button number that ReadParagraphFields decodes, so changing the
// order here would change what each button means.
const char* const kAlignLabels[4] = {
    wxTRANSLATE("&Left"),
    wxTRANSLATE("C&enter"),
    wxTRANSLATE("&Right"),
    wxTRANSLATE("&Unspecified"),
};
const char* const kIndentLabels[3] = {wxTRANSLATE("&First:"), wxTRANSLATE("Lef&t:"), wxTRANSLATE("Ri&ght:")};
const char* const kSpacingLabels[3] = {wxTRANSLATE("Abo&ve:"), wxTRANSLATE("&Inside:"), wxTRANSLATE("&Below:")};

// Three labelled number fields, one row each, into a two-column grid of
// their group.
void AddFieldRows(wxWindow* parent, const char* const labels[3], wxTextCtrl* fields[3], wxStaticBoxSizer* group)
{
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 5, 5);
    for (int i = 0; i < 3; ++i)
        fields[i] = AddLabelledField(parent, grid, wxGetTranslation(labels[i]));
    group->Add(grid, 1, wxEXPAND | wxALL, 5);
}

}  // namespace

KaltoParagraphDialog::KaltoParagraphDialog() : KaltoDialog(nullptr, wxID_ANY, _("Paragraph Properties"))
{
    SetAccessibleName(this, GetTitle());

    wxStaticBoxSizer* alignment = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Alignment"));
    wxStaticBoxSizer* indents = new wxStaticBoxSizer(wxVERTICAL, this, _("Indents"));
    wxStaticBoxSizer* spacings = new wxStaticBoxSizer(wxVERTICAL, this, _("Spacings"));

    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);

    wxFlexGridSizer* alignGrid = new wxFlexGridSizer(7, 5, 5);
    for (int i = 0; i < 4; ++i) {
        // The gaps take grid cells of their own: four buttons and three spacers fill the seven
        // columns in one row.
        if (i > 0)
            alignGrid->Add(10, 10);
        // Only the first button carries wxRB_GROUP; the three after it join its group, so checking
        // one clears the others.
        align_[i] = NewNamedRadioButton(this, wxGetTranslation(kAlignLabels[i]), i == 0 ? wxRB_GROUP : 0);
        alignGrid->Add(align_[i]);
    }
    alignment->Add(alignGrid, 1, wxEXPAND | wxALL, 5);
    AddFieldRows(this, kIndentLabels, indents_, indents);
    AddFieldRows(this, kSpacingLabels, spacings_, spacings);

    wxGridBagSizer* grid = new wxGridBagSizer(10, 10);
    grid->Add(alignment, wxGBPosition(0, 0), wxGBSpan(1, 2), wxEXPAND);
    grid->Add(indents, wxGBPosition(1, 0), wxDefaultSpan, wxEXPAND);
    grid->Add(spacings, wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND);
    grid->AddGrowableCol(0);
    SetDialogContent(this, ContentOverButtons(grid, buttons));

    Bind(wxEVT_BUTTON, &KaltoParagraphDialog::OnOK, this, wxID_OK);
}

void KaltoParagraphDialog::SetValues(const ParagraphInfo& values, const ParagraphInfo& differs)
{
    const ParagraphFields fields = ParagraphFieldTexts(values, differs);
    CheckButton(align_, 4, fields.alignButton);
    for (int i = 0; i < 3; ++i) {
        SetFieldText(indents_[i], fields.indents[i]);
        SetFieldText(spacings_[i], fields.spacings[i]);
    }
}

void KaltoParagraphDialog::GetValues(ParagraphInfo& values, ParagraphInfo& differs) const
{
    // With no button checked, the alignment and its flag keep what the caller had in them, so a
    // caller that needs them defined sets them beforehand.
    ReadParagraphFields(ReadFields(), values, differs);
}

ParagraphFields KaltoParagraphDialog::ReadFields() const
{
    ParagraphFields fields;
    fields.alignButton = CheckedButton(align_, 4);
    for (int i = 0; i < 3; ++i) {
        fields.indents[i] = FieldText(indents_[i]);
        fields.spacings[i] = FieldText(spacings_[i]);
    }
    return fields;
}

void KaltoParagraphDialog::OnOK(wxCommandEvent&)
{
    // An alignment left unset does not matter to the check below, since ValidateParagraph looks
    // only at indents and spacings.
    ParagraphInfo values;
    ParagraphInfo differs;
    GetValues(values, differs);
    // A broken rule is reported first; AnswerRefused is asked only when the rules pass, and either
    // one keeps the dialog open.
    if (!ShowRuleFailure(ValidateParagraph(values, differs, rooms_), this) && !AnswerRefused())
        EndModal(wxID_OK);
}
