// Format > Paragraph Properties: the alignment, the three indents and the
// three spacings of the selected paragraphs. Items in which they differ are
// shown unspecified (the Unspecified button, an empty field) and, left so,
// stay as each paragraph has them.
#ifndef KALTO_DIALOGS_KALTO_PARAGRAPH_DIALOG_H
#define KALTO_DIALOGS_KALTO_PARAGRAPH_DIALOG_H

#include <utility>
#include <vector>

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_paragraph_rules.h"

class wxRadioButton;
class wxTextCtrl;

class KaltoParagraphDialog : public KaltoDialog {
public:
    KaltoParagraphDialog();

    // Fills the controls; a non-zero flag in differs shows that item
    // unspecified. Call once, before ShowModal.
    void SetValues(const ParagraphInfo& values, const ParagraphInfo& differs);
    // After wxID_OK: the values, and a flag set for each item left
    // unspecified. Tab stops are not touched.
    void GetValues(ParagraphInfo& values, ParagraphInfo& differs) const;
    // The paragraphs the answer goes to (ParagraphRooms), so that OK refuses
    // indents that would leave one of them no cell for text.
    void SetParagraphRooms(std::vector<ParagraphRoom> rooms) { rooms_ = std::move(rooms); }

private:
    ParagraphFields ReadFields() const;
    void OnOK(wxCommandEvent& event);

    wxRadioButton* align_[4];  // Left, Center, Right, Unspecified
    wxTextCtrl* indents_[3];   // first line, left (following lines), right
    wxTextCtrl* spacings_[3];  // above, inside, below
    std::vector<ParagraphRoom> rooms_;
};

#endif
