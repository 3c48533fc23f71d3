// Format > Section Properties: the page breaks, the restart of page
// numbering, and the header and footer (inherited from the previous section
// or the section's own) of the sections the selection touches. Properties in
// which those sections differ are shown, and may be left, unspecified.
#ifndef KALTO_DIALOGS_KALTO_SECTION_DIALOG_H
#define KALTO_DIALOGS_KALTO_SECTION_DIALOG_H

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_section_rules.h"

class KaltoHeaderFooterDialog;
class KltFile;
class wxCheckBox;
class wxFont;
class wxRadioButton;
class wxTextCtrl;

class KaltoSectionDialog : public KaltoDialog {
public:
    // The document renders the previews of page 1 in font (the braille
    // pane's). The document must outlive the dialog.
    KaltoSectionDialog(KltFile& document, const wxFont& font);
    ~KaltoSectionDialog() override;

    // Loads the controls from a values record and a mask record (which stay
    // the caller's): a property set in the mask shows as unspecified.
    // Call once, before ShowModal.
    void SetValues(const SectionInfo& values, const SectionInfo& mask);
    // After wxID_OK: both records from the controls, freeing what they held;
    // the caller owns the lists and markers it receives.
    void GetValues(SectionInfo& values, SectionInfo& mask) const;
    // The tallest lists the sections keep whatever the answer
    // (MeasureSectionLists), so that OK and the header and footer dialog's
    // OK refuse a header and footer that leave a page no line of text.
    void SetKeptLists(const SectionListLines& kept) { kept_ = kept; }

private:
    SectionControls ReadControls() const;
    void OnOK(wxCommandEvent& event);
    void OnEditHeader(wxCommandEvent& event);
    void OnEditFooter(wxCommandEvent& event);
    void EditList(bool footer);
    void OnRadio(wxCommandEvent& event);
    void RefreshPreview();
    // Narrows each preview to the width of the page's line in its font,
    // within the width the dialog gave it.
    void FitPreviewsToLine();
    void OnCheckBox(wxCommandEvent& event);
    void UpdatePageNumberField();

    KltFile& document_;
    SectionDialogModel model_;
    wxRadioButton* pageBreak_[5];  // indexed as SectionControls::pageBreakButton
    wxCheckBox* newPageNumber_;
    wxTextCtrl* pageNumber_;
    wxRadioButton* listButtons_[2][3];  // [footer][SectionListButton]
    wxTextCtrl* previews_[2];           // [footer]
    KaltoHeaderFooterDialog* headerFooter_;
    SectionListLines kept_;
};

#endif
