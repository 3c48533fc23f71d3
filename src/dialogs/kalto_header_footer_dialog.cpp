/*
 * Lays out three multiline fields over a legend and holds OK back until the owner's check accepts
 * their texts. The same index, 0 to 2, selects label, alignment, grid column and field. On OK the
 * texts go to the check, and anything it rewrites comes back into the fields along with its
 * message.
 */
#include "dialogs/kalto_header_footer_dialog.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

namespace {

// The parts hold braille, and their labels say so.
const char* const kPartLabels[3] = {
    wxTRANSLATE("&Left (braille)"),
    wxTRANSLATE("C&enter (braille)"),
    wxTRANSLATE("&Right (braille)"),
};

const long kPartAlignment[3] = {wxTE_LEFT, wxTE_CENTRE, wxTE_RIGHT};

const char* const kLegend[] = {
    wxTRANSLATE("$page = page number in braille"),
    wxTRANSLATE("$count = page count in braille"),
    wxTRANSLATE("$r_page = page number in Roman numeral"),
    wxTRANSLATE("$r_count = page count in Roman numeral"),
    wxTRANSLATE("$t_page = page number in text"),
    wxTRANSLATE("$t_count = page count in text"),
    wxTRANSLATE("$blank = empty space"),
};

}  // namespace

KaltoHeaderFooterDialog::KaltoHeaderFooterDialog(wxWindow* parent) : KaltoDialog(parent, wxID_ANY, wxString())
{
    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);
    ok_ = buttons->GetAffirmativeButton();

    wxGridBagSizer* inner = new wxGridBagSizer(5, 5);
    for (int part = 0; part < 3; ++part) {
        const wxString label = wxGetTranslation(kPartLabels[part]);
        // The label stands in row 0 above its field in row 1, and the same translated text gives
        // the field its accessible name.
        inner->Add(NewNamedStaticText(this, label, wxString()), wxGBPosition(0, part), wxDefaultSpan, wxEXPAND);
        parts_[part] = NewNamedTextCtrl(this, label, wxID_ANY, wxTE_MULTILINE | wxTE_DONTWRAP | kPartAlignment[part]);
        inner->Add(parts_[part], wxGBPosition(1, part), wxDefaultSpan, wxEXPAND);
        inner->AddGrowableCol(part, 1);
    }
    // The legend starts below the labels and fields, one line to a row, each across all three
    // columns.
    int row = 2;
    for (const char* line : kLegend)
        inner->Add(NewNamedStaticText(this, wxGetTranslation(line), wxString()), wxGBPosition(row++, 0), wxGBSpan(1, 3),
                   wxEXPAND);
    // Only the row of fields takes up extra height; the legend lines keep theirs.
    inner->AddGrowableRow(1);

    SetDialogContent(this, ContentOverButtons(inner, buttons, true), 200, 125);

    Bind(wxEVT_BUTTON, &KaltoHeaderFooterDialog::OnOK, this, wxID_OK);
}

void KaltoHeaderFooterDialog::SetHeading(const wxString& title)
{
    SetTitle(title);
    SetAccessibleName(this, title);
}

void KaltoHeaderFooterDialog::OnOK(wxCommandEvent&)
{
    // Without a check set, OK closes the dialog at once.
    if (check_ && !PassesCheck())
        return;
    EndModal(wxID_OK);
}

bool KaltoHeaderFooterDialog::PassesCheck()
{
    ByteString texts[3];
    for (int part = 0; part < 3; ++part)
        texts[part] = FieldText(parts_[part]);
    // The check receives texts by reference and may change them, so copies are kept to tell which
    // parts it rewrote.
    const ByteString typed[3] = {texts[0], texts[1], texts[2]};
    HeaderTextPlace place;
    const RuleMessage message = check_(texts, place);
    // Only a message brings rewritten texts into the fields; without one they are dropped and the
    // fields stay as typed.
    if (!message)
        return true;
    bool rewritten = false;
    for (int part = 0; part < 3; ++part) {
        // Unchanged parts are skipped, so their fields are not set again needlessly.
        if (texts[part] == typed[part])
            continue;
        SetFieldText(parts_[part], texts[part]);
        rewritten = true;
    }
    if (rewritten)
        ShowRuleMessage(message, wxOK | wxICON_INFORMATION, this);
    else
        ShowRuleFailure(message, this);
    // This comes after the fields are updated, so the offset counts in the text now shown. Part 2
    // with offset 4 selects the character from 4 to 5 in the right field. A negative offset moves
    // only the focus, and a part outside 0 to 2 leaves the focus where it was.
    if (place.part >= 0 && place.part < 3) {
        parts_[place.part]->SetFocus();
        if (place.offset >= 0)
            parts_[place.part]->SetSelection(place.offset, place.offset + 1);
    }
    // A rewrite also counts as not passed: the user sees the new form first and has to press OK
    // again.
    return false;
}
