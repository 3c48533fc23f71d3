/*
 * Builds the Section Properties window and carries values between its controls and model_, which
 * holds the header and footer lists being edited. SetValues loads the model and then the controls,
 * while OnOK and GetValues read the controls back through ReadControls. Both Edit buttons lead to
 * EditList, which runs the header and footer dialog on the model's texts and hands a changed
 * answer back to the model. A control set from code needs RefreshPreview or UpdatePageNumberField
 * called after it, because the handlers run only for the user's clicks. Arrays indexed by footer
 * hold the header at 0 and the footer at 1.
 */
#include "dialogs/kalto_section_dialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_field_text.h"
#include "dialogs/kalto_header_footer_dialog.h"
#include "document/kalto_klt_file.h"

namespace {

// Both Edit buttons send wxEVT_BUTTON, so the Bind calls in the constructor tell them apart by
// these ids.
const wxWindowID kEditHeaderId = 1;
const wxWindowID kEditFooterId = 2;

// In the order of the page-break codes 0 to 3, then Unspecified at 4, so that an index here is
// also a pageBreakButton value. wxTRANSLATE only marks the texts for the catalogue; the
// constructor looks them up with wxGetTranslation.
const char* const kPageBreakLabels[5] = {
    wxTRANSLATE("&None"), wxTRANSLATE("&Before"),      wxTRANSLATE("&After"),
    wxTRANSLATE("Bot&h"), wxTRANSLATE("&Unspecified"),
};

// The labels of the header group and of the footer group, each with its own
// mnemonics.
struct ListLabels {
    const char* fromPrevious;
    const char* custom;
    const char* edit;
    const char* unspecified;
};
// Both groups stand in one window together with the page-break buttons, so no mnemonic may repeat:
// the header takes P, S, E and I, the footer R, M, T and F, and N, B, A, H, U and W are used above
// them.
const ListLabels kListLabels[2] = {
    {wxTRANSLATE("From &Previous"), wxTRANSLATE("Cu&stom"), wxTRANSLATE("&Edit..."), wxTRANSLATE("Unspec&ified")},
    {wxTRANSLATE("From P&revious"), wxTRANSLATE("Custo&m"), wxTRANSLATE("Edi&t..."), wxTRANSLATE("Unspeci&fied")},
};

int CheckState(wxCheckBoxState state)
{
    switch (state) {
    case wxCHK_CHECKED: return SECTION_CHECK_ON;
    case wxCHK_UNDETERMINED: return SECTION_CHECK_UNDETERMINED;
    default: return SECTION_CHECK_OFF;
    }
}

// The inverse of CheckState. A value outside the enumeration shows as unchecked.
wxCheckBoxState BoxState(int checkState)
{
    switch (checkState) {
    case SECTION_CHECK_ON: return wxCHK_CHECKED;
    case SECTION_CHECK_UNDETERMINED: return wxCHK_UNDETERMINED;
    default: return wxCHK_UNCHECKED;
    }
}

}  // namespace

KaltoSectionDialog::KaltoSectionDialog(KltFile& document, const wxFont& font)
    : KaltoDialog(nullptr, wxID_ANY, _("Section Properties")), document_(document), headerFooter_(nullptr)
{
    SetAccessibleName(this, GetTitle());

    wxStaticBoxSizer* pageBreakBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Page Break"));
    wxStaticBoxSizer* listBoxes[2] = {
        new wxStaticBoxSizer(wxVERTICAL, this, _("Header")),
        new wxStaticBoxSizer(wxVERTICAL, this, _("Footer")),
    };

    wxStdDialogButtonSizer* buttons = NewOkCancelButtons(this);

    const wxString newPageLabel = _("Ne&w Page Number");
    // The third state stands for sections that differ. The user flag lets a click come back to it,
    // so the numbering can still be left unspecified after the box was tried.
    newPageNumber_ = NewNamedCheckBox(this, newPageLabel, wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    // The field takes the check box's label as its name, since no label of its own stands in the
    // row.
    pageNumber_ = NewNamedTextCtrl(this, newPageLabel, wxID_ANY, 0);
    wxBoxSizer* pageNumberRow = new wxBoxSizer(wxHORIZONTAL);
    pageNumberRow->Add(newPageNumber_, 0, wxALIGN_CENTER_VERTICAL);
    pageNumberRow->Add(pageNumber_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);

    wxGridBagSizer* pageBreakGrid = new wxGridBagSizer(5, 5);
    pageBreakGrid->SetEmptyCellSize(wxSize(10, 10));
    for (int i = 0; i < 5; ++i) {
        // wxRB_GROUP on the first button opens a group that runs to the next button with that
        // flag, so page breaks, header and footer each keep a selection of their own.
        pageBreak_[i] = NewNamedRadioButton(this, wxGetTranslation(kPageBreakLabels[i]), i == 0 ? wxRB_GROUP : 0);
        // The buttons go to columns 0, 2, 4, 6 and 8. The odd columns stay empty and take the
        // empty cell size set above, which spaces the buttons.
        pageBreakGrid->Add(pageBreak_[i], wxGBPosition(0, 2 * i));
    }
    pageBreakBox->Add(pageBreakGrid, 1, wxEXPAND | wxALL, 5);

    const wxWindowID editIds[2] = {kEditHeaderId, kEditFooterId};
    for (int footer = 0; footer < 2; ++footer) {
        const ListLabels& labels = kListLabels[footer];
        wxRadioButton** group = listButtons_[footer];
        group[LIST_BUTTON_FROM_PREVIOUS] = NewNamedRadioButton(this, wxGetTranslation(labels.fromPrevious), wxRB_GROUP);
        group[LIST_BUTTON_CUSTOM] = NewNamedRadioButton(this, wxGetTranslation(labels.custom), 0);
        wxButton* edit = new wxButton(this, editIds[footer], wxGetTranslation(labels.edit));
        group[LIST_BUTTON_UNSPECIFIED] = NewNamedRadioButton(this, wxGetTranslation(labels.unspecified), 0);
        previews_[footer] = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                           wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
        // The group's title says which of the two previews the focus is in.
        SetSpokenName(previews_[footer], listBoxes[footer]->GetStaticBox()->GetLabel());

        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(group[LIST_BUTTON_FROM_PREVIOUS], 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 10);
        row->Add(group[LIST_BUTTON_CUSTOM], 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
        row->Add(edit, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 10);
        row->Add(group[LIST_BUTTON_UNSPECIFIED], 0, wxALIGN_CENTER_VERTICAL);
        listBoxes[footer]->Add(row, 0, wxALL, 5);
        listBoxes[footer]->Add(previews_[footer], 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    }

    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    main->Add(pageNumberRow, 0, wxBOTTOM, 10);
    main->Add(pageBreakBox, 0, wxEXPAND | wxBOTTOM, 10);
    main->Add(listBoxes[0], 1, wxEXPAND | wxBOTTOM, 10);
    main->Add(listBoxes[1], 1, wxEXPAND);
    SetDialogContent(this, ContentOverButtons(main, buttons, true), 150, 120);
    // The braille font may be much larger than the dialog's; the previews
    // scroll rather than grow the dialog.
    for (wxTextCtrl* preview : previews_)
        preview->SetFont(font);
    // Has to follow both SetFont, because it measures characters in the preview's font, and
    // SetDialogContent, because it takes the preview's present width as the upper limit.
    FitPreviewsToLine();

    Bind(wxEVT_BUTTON, &KaltoSectionDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &KaltoSectionDialog::OnEditHeader, this, kEditHeaderId);
    Bind(wxEVT_BUTTON, &KaltoSectionDialog::OnEditFooter, this, kEditFooterId);
    // Bound without an id, so one handler serves all three groups; a click on a page-break button
    // refreshes the previews too.
    Bind(wxEVT_RADIOBUTTON, &KaltoSectionDialog::OnRadio, this);
    Bind(wxEVT_CHECKBOX, &KaltoSectionDialog::OnCheckBox, this);

    headerFooter_ = new KaltoHeaderFooterDialog(this);
}

KaltoSectionDialog::~KaltoSectionDialog()
{
    // Destroyed here rather than left to the base class. A wx window takes itself off its parent's
    // list of children as it goes, so it is not destroyed a second time.
    delete headerFooter_;
}

void KaltoSectionDialog::SetValues(const SectionInfo& values, const SectionInfo& mask)
{
    // The model is loaded before anything is shown, because RefreshPreview renders the model's
    // working lists and not the lists in values.
    const SectionControls controls = model_.Load(values, mask);
    newPageNumber_->Set3StateValue(BoxState(controls.checkState));
    SetFieldText(pageNumber_, controls.pageNumberText);
    CheckButton(pageBreak_, 5, controls.pageBreakButton);
    CheckButton(listButtons_[0], 3, controls.headerButton);
    CheckButton(listButtons_[1], 3, controls.footerButton);
    // Buttons checked from code raise no events.
    RefreshPreview();
    UpdatePageNumberField();
}

void KaltoSectionDialog::GetValues(SectionInfo& values, SectionInfo& mask) const
{
    model_.Store(ReadControls(), values, mask);
}

// A snapshot of the window in the form the rules take. The button numbers are positions in the
// arrays, so the arrays must keep the order of the page-break codes and of SectionListButton.
SectionControls KaltoSectionDialog::ReadControls() const
{
    SectionControls controls;
    controls.checkState = CheckState(newPageNumber_->Get3StateValue());
    controls.pageNumberText = FieldText(pageNumber_);
    controls.pageBreakButton = CheckedButton(pageBreak_, 5);
    controls.headerButton = CheckedButton(listButtons_[0], 3);
    controls.footerButton = CheckedButton(listButtons_[1], 3);
    return controls;
}

void KaltoSectionDialog::OnOK(wxCommandEvent&)
{
    const SectionControls controls = ReadControls();
    // The chain stops at the first refusal, so one OK shows at most one of the two rule messages,
    // and AnswerRefused is asked only when both rules pass. Returning without EndModal leaves the
    // dialog open with everything as entered.
    if (ShowRuleFailure(ValidateSectionControls(controls), this) ||
        ShowRuleFailure(model_.ValidateLists(document_, controls, kept_), this) || AnswerRefused())
        return;
    EndModal(wxID_OK);
}

void KaltoSectionDialog::OnEditHeader(wxCommandEvent&)
{
    EditList(false);
}

void KaltoSectionDialog::OnEditFooter(wxCommandEvent&)
{
    EditList(true);
}

// Works whichever button is selected. Cancel leaves the model and the buttons alone; a changed
// answer replaces the working list and selects Custom.
void KaltoSectionDialog::EditList(bool footer)
{
    headerFooter_->SetHeading(footer ? _("Section Footer") : _("Section Header"));
    ByteString texts[3];
    model_.GetTexts(footer, texts[HEADER_LEFT], texts[HEADER_CENTRE], texts[HEADER_RIGHT]);
    // Every part is filled on every call, empty ones too, because the same dialog serves header
    // and footer and may still hold the texts of its last use.
    for (int part = 0; part < 3; ++part)
        SetFieldText(headerFooter_->Part(part), texts[part]);
    // The texts come by reference because ValidateTexts may rewrite them to the form that is kept.
    // The buttons are read when the check runs, and footer is captured by value so that the stored
    // check does not refer to a parameter of a call that has ended.
    headerFooter_->SetCheck([this, footer](ByteString(&typed)[3], HeaderTextPlace& place) {
        return model_.ValidateTexts(document_, footer, typed, ReadControls(), kept_, place);
    });
    headerFooter_->OkButton()->SetFocus();
    if (headerFooter_->ShowModal() != wxID_OK)
        return;
    for (int part = 0; part < 3; ++part)
        texts[part] = FieldText(headerFooter_->Part(part));
    // OK without a change changes nothing, not even the choice of buttons.
    if (!model_.SetTexts(footer, texts[HEADER_LEFT].Data(), texts[HEADER_CENTRE].Data(), texts[HEADER_RIGHT].Data()))
        return;
    listButtons_[footer][LIST_BUTTON_CUSTOM]->SetValue(true);
    // Selecting Custom from code does not run OnRadio, so the refresh is made here. It also
    // enables the preview, which must happen before SetFocus, as a disabled control cannot take
    // the focus.
    RefreshPreview();
    previews_[footer]->SetFocus();
}

void KaltoSectionDialog::OnRadio(wxCommandEvent&)
{
    RefreshPreview();
}

// Brings both previews in line with the buttons and the working lists. With Custom for the header
// and From Previous for the footer, the first shows the working header and the second is emptied
// and disabled.
void KaltoSectionDialog::RefreshPreview()
{
    Freeze();
    for (int footer = 0; footer < 2; ++footer) {
        const int button = CheckedButton(listButtons_[footer], 3);
        previews_[footer]->Enable(PreviewEnabled(button));
        ByteString rendered;
        model_.RenderPreview(document_, footer != 0, button, rendered);
        SetFieldText(previews_[footer], rendered);
    }
    Thaw();
}

void KaltoSectionDialog::FitPreviewsToLine()
{
    // A preview wider than the line left the line's right-hand part, the
    // page number, standing in the middle of the box.
    for (wxTextCtrl* preview : previews_) {
        int widest = 0;
        // The font need not be of fixed width, so the widest printable ASCII character counts for
        // every cell. At 12 pixels and 40 cells to the line, the text needs 480 pixels.
        for (wxChar c = 0x20; c < 0x7F; ++c)
            widest = std::max(widest, preview->GetTextExtent(wxString(c)).GetWidth());
        // Adds what the control itself needs around the text, such as its borders.
        const int line = preview->GetSizeFromTextSize(widest * document_.PageWidth()).GetWidth();
        // A long line never widens the dialog: if 500 pixels are needed and the preview has 420,
        // it keeps 420 and scrolls, since it does not wrap.
        const int width = std::min(line, preview->GetSize().GetWidth());
        // With wxEXPAND the vertical sizer would stretch the preview across the box again and
        // override the width set below. The proportion of 1 still lets it grow in height.
        if (wxSizerItem* item = preview->GetContainingSizer()->GetItem(preview))
            item->SetFlag(item->GetFlag() & ~wxEXPAND);
        preview->SetMinSize(wxSize(width, preview->GetMinSize().GetHeight()));
    }
    Layout();
}

void KaltoSectionDialog::OnCheckBox(wxCommandEvent&)
{
    UpdatePageNumberField();
}

void KaltoSectionDialog::UpdatePageNumberField()
{
    // Only the enabled state changes. The text stays in a disabled field, so checking the box
    // again brings the number back, and Store reads it only while the box is checked.
    pageNumber_->Enable(PageNumberFieldEnabled(CheckState(newPageNumber_->Get3StateValue())));
}
