/*
 * Carries one stored search from the fields to a pane and back. The constructor fills the fields
 * from GetStoredSearch(). A press of Find, Replace or Replace All writes them back through
 * StoreSearch and then runs the search. The pane has to be set first, by SetEditor or FindNext,
 * because RunSearch does nothing without one.
 */
#include "dialogs/kalto_find_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"
#include "dialogs/kalto_find_rules.h"
#include "dialogs/kalto_rule_message.h"
#include "framework_document/kalto_file.h"

namespace {

// The order has to match the labels array in the constructor, which is read with the same index.
// The list also decides which buttons are bound to OnButton.
const int kButtonIds[] = {wxID_FIND, wxID_REPLACE, wxID_REPLACE_ALL};

wxString FindTitle(const KaltoFile* document)
{
    const PaneKind pane = document ? document->ActivePane() : PaneKind::Text;
    return _("Find & Replace ") + (pane == PaneKind::Braille ? _("Braille") : _("Text"));
}

}  // namespace

KaltoFindDialog::KaltoFindDialog(const KaltoFile* document, int command)
    : KaltoDialog(nullptr, wxID_ANY, wxString()), pane_(nullptr)
{
    SetTitle(FindTitle(document));
    // The accessible name is read back from the title, so the title has to be set first.
    SetAccessibleName(this, GetTitle());

    wxFlexGridSizer* fields = new wxFlexGridSizer(2, 5, 5);
    fields->AddGrowableCol(1);
    target_ = AddLabelledField(this, fields, _("&Target:"));
    replacement_ = AddLabelledField(this, fields, _("&As:"));
    // The spacer fills the label column, so that the check box lands in the second column, under
    // the text fields.
    fields->Add(5, 5);
    backwards_ = NewNamedCheckBox(this, _("Search &Backwards"), wxCHK_2STATE);
    fields->Add(backwards_, 1, wxEXPAND);

    // The legend explains the fields; it names no button, so both lines are
    // read with the dialog.
    wxFlexGridSizer* legend = new wxFlexGridSizer(1, 5, 5);
    legend->Add(NewLegendText(this, _("<p> = paragraph mark")), 0, wxEXPAND);
    legend->Add(NewLegendText(this, _("<< = less than sign")), 0, wxEXPAND);

    wxFlexGridSizer* buttons = new wxFlexGridSizer(1, 5, 5);
    const wxString labels[] = {_("&Find"), _("&Replace"), _("Replace A&ll")};
    // Find is the default unless the command is Replace or Replace All.
    wxButton* defaultButton = nullptr;
    for (int i = 0; i < 3; ++i) {
        wxButton* button = new wxButton(this, kButtonIds[i], labels[i]);
        buttons->Add(button, 0, wxEXPAND);
        // Find is taken at i == 0 and a later match replaces it: with wxID_REPLACE_ALL the default
        // moves to the third button at i == 2. A command that matches no button leaves Find, so
        // defaultButton is not null after the loop.
        if (i == 0 || kButtonIds[i] == command)
            defaultButton = button;
    }
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxEXPAND);

    wxGridBagSizer* grid = new wxGridBagSizer(10, 10);
    grid->Add(fields, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND);
    grid->Add(buttons, wxGBPosition(0, 1), wxGBSpan(2, 1), wxALIGN_RIGHT);
    grid->Add(legend, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_BOTTOM);
    grid->AddGrowableCol(0);

    // Half as wide again as the contents need; the fields take the room.
    SetDialogContent(this, grid, 150);

    // The stored texts still hold their escapes, so the user sees "<p>" again just as it was
    // typed.
    const StoredSearch& search = GetStoredSearch();
    SetFieldText(target_, search.target);
    SetFieldText(replacement_, search.replacement);
    backwards_->SetValue(search.backwards);
    target_->SetFocus();
    defaultButton->SetDefault();

    for (int id : kButtonIds)
        Bind(wxEVT_BUTTON, &KaltoFindDialog::OnButton, this, id);
}

void KaltoFindDialog::SetEditor(SearchPane* pane)
{
    pane_ = pane;
}

void KaltoFindDialog::FindNext(SearchPane* pane)
{
    // The pane is set before the branch, because a search started from the dialog's buttons runs
    // in it too.
    pane_ = pane;
    if (GetStoredSearch().target.Length() > 0)
        RunSearch();
    else
        ShowModal();
}

void KaltoFindDialog::RunSearch()
{
    if (!pane_)
        return;
    // The leading :: is needed, since the member of the same name hides the free function. That
    // function takes the stored search by reference and changes a Replace All in it to Replace.
    ShowRuleMessage(::RunSearch(*pane_, GetStoredSearch()).message, wxICON_INFORMATION, nullptr);
}

bool KaltoFindDialog::AskContinue(const char* question)
{
    return KaltoMessageBox(TranslateRuleMessage(RuleMessage(question)), wxYES_NO | wxICON_QUESTION) == wxYES;
}

void KaltoFindDialog::OnButton(wxCommandEvent& event)
{
    RuleMessage refused = StoreSearch(GetStoredSearch(), FieldText(target_), FieldText(replacement_), event.GetId(),
                                      backwards_->GetValue());
    // An empty target has left the stored search as it was, and the dialog stays open for another
    // try.
    if (ShowRuleFailure(refused, nullptr))
        return;
    RunSearch();
    // The search has finished by now, its questions and message included. EndModal is valid only
    // for a modal dialog, hence the test; the caller of ShowModal gets the id of the button
    // pressed.
    if (IsModal())
        EndModal(event.GetId());
}
