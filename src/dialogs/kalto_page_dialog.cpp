/*
 * Builds the page setup window and moves seven numbers between its text controls and a PageSetup.
 * The Field values index fields_, and TextSlots lines up the same indices with the members of
 * PageSetupFields, so both directions are plain loops. SetValues goes from numbers to texts to
 * controls; Values goes the other way, and validation, GetValues and the defaults callback all
 * start from it. OK closes the dialog only once the check has passed, while saving defaults runs
 * the same check and leaves it open.
 */
#include "dialogs/kalto_page_dialog.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"

namespace {

// The fields in the order the values travel.
enum Field { WIDTH, HEIGHT, TOP, RIGHT, BOTTOM, LEFT, INDENT, FIELD_COUNT };

// A labelled field of one of the two boxes.
struct FieldRow {
    Field field;
    const char* label;
};

// The texts in the order of the fields.
void TextSlots(PageSetupFields& texts, ByteString* slots[FIELD_COUNT])
{
    // The slots point into texts itself, so they are good only while that object lives, and
    // writing through them fills it.
    slots[WIDTH] = &texts.width;
    slots[HEIGHT] = &texts.height;
    // Relies on TOP, RIGHT, BOTTOM and LEFT being consecutive and in the order of margins: i = 3
    // gives slot 5, LEFT, for margins[3].
    for (int i = 0; i < 4; ++i)
        slots[TOP + i] = &texts.margins[i];
    slots[INDENT] = &texts.indent;
}

}  // namespace

KaltoPageDialog::KaltoPageDialog(SavePageDefaults saveDefaults)
    : KaltoDialog(nullptr, wxID_ANY, _("Page Setup")), saveDefaults_(std::move(saveDefaults))
{
    SetAccessibleName(this, GetTitle());

    // The keyboard meets the buttons before the fields: they are made first.
    wxStaticBoxSizer* sizes = new wxStaticBoxSizer(wxVERTICAL, this, _("Sizes"));
    wxStaticBoxSizer* margins = new wxStaticBoxSizer(wxVERTICAL, this, _("Margins"));
    wxButton* save = new wxButton(this, wxID_SAVEAS, _("&Save As Defaults"));
    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);

    // The margins are shown left, right, top, bottom.
    const FieldRow sizeRows[] = {
        {WIDTH, wxTRANSLATE("&Width:")}, {HEIGHT, wxTRANSLATE("&Height:")}, {INDENT, wxTRANSLATE("&Indent:")}};
    const FieldRow marginRows[] = {{LEFT, wxTRANSLATE("&Left:")},
                                   {RIGHT, wxTRANSLATE("&Right:")},
                                   {TOP, wxTRANSLATE("&Top:")},
                                   {BOTTOM, wxTRANSLATE("&Bottom:")}};
    // Each control is stored under its Field, not under its place on screen, so the rows can be
    // shown in another order without touching SetValues or Values.
    auto addRows = [this](wxStaticBoxSizer* box, const FieldRow* rows, int count) {
        wxFlexGridSizer* grid = new wxFlexGridSizer(2, 5, 5);
        box->Add(grid, 1, wxEXPAND | wxALL, 5);
        for (int i = 0; i < count; ++i)
            fields_[rows[i].field] = AddLabelledField(this, grid, wxGetTranslation(rows[i].label));
    };
    addRows(sizes, sizeRows, 3);
    addRows(margins, marginRows, 4);

    wxGridBagSizer* grid = new wxGridBagSizer(10, 10);
    grid->Add(sizes, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND);
    grid->Add(margins, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND);
    grid->Add(save, wxGBPosition(1, 0), wxGBSpan(1, 2), wxALIGN_RIGHT);
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(1, 1);
    SetDialogContent(this, ContentOverButtons(grid, buttons));

    Bind(wxEVT_BUTTON, &KaltoPageDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &KaltoPageDialog::OnSaveAsDefaults, this, wxID_SAVEAS);
}

void KaltoPageDialog::SetValues(const int size[2], const int margins[4], int indent)
{
    PageSetup setup;
    setup.width = size[0];
    setup.height = size[1];
    std::copy(margins, margins + 4, setup.margins);
    setup.indent = indent;
    PageSetupFields texts = PageSetupFieldTexts(setup);
    ByteString* slots[FIELD_COUNT];
    TextSlots(texts, slots);
    for (int i = 0; i < FIELD_COUNT; ++i)
        SetFieldText(fields_[i], *slots[i]);
}

PageSetup KaltoPageDialog::Values() const
{
    PageSetupFields texts;
    // The loop below writes the control texts through these pointers, so texts must be complete
    // before ReadPageSetupFields sees it.
    ByteString* slots[FIELD_COUNT];
    TextSlots(texts, slots);
    for (int i = 0; i < FIELD_COUNT; ++i)
        *slots[i] = FieldText(fields_[i]);
    return ReadPageSetupFields(texts);
}

void KaltoPageDialog::GetValues(int size[2], int margins[4], int& indent) const
{
    const PageSetup setup = Values();
    size[0] = setup.width;
    size[1] = setup.height;
    std::copy(setup.margins, setup.margins + 4, margins);
    indent = setup.indent;
}

bool KaltoPageDialog::ValidatePageSetup()
{
    // The leading :: picks the free function of the rules; without it the name would find this
    // member, which takes no argument.
    return !ShowRuleFailure(::ValidatePageSetup(Values()), this);
}

void KaltoPageDialog::OnOK(wxCommandEvent&)
{
    // The rule check comes first, so AnswerRefused is asked only about values that have passed.
    if (ValidatePageSetup() && !AnswerRefused())
        EndModal(wxID_OK);
}

void KaltoPageDialog::OnSaveAsDefaults(wxCommandEvent&)
{
    // The check stands before the callback test so that a failure is shown even with no callback;
    // calling an empty std::function would throw.
    if (ValidatePageSetup() && saveDefaults_)
        saveDefaults_(Values());
}
