// The dialog in which the three parts (left, centre, right) of a section's
// custom header or footer are typed, with a legend of the page variables the
// parts may hold. The section properties dialog owns one and uses it for
// both its header and its footer.
#ifndef KALTO_DIALOGS_KALTO_HEADER_FOOTER_DIALOG_H
#define KALTO_DIALOGS_KALTO_HEADER_FOOTER_DIALOG_H

#include <functional>

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_section_rules.h"

class wxButton;
class wxTextCtrl;

enum HeaderPart { HEADER_LEFT = 0, HEADER_CENTRE = 1, HEADER_RIGHT = 2 };

class KaltoHeaderFooterDialog : public KaltoDialog {
public:
    // Untitled until the owner names it for the header or the footer.
    explicit KaltoHeaderFooterDialog(wxWindow* parent);

    // Title and accessible name at once ("Section Header", "Section Footer").
    void SetHeading(const wxString& title);
    // The field of one part; its lines are separated by "\n".
    wxTextCtrl* Part(int part) const { return parts_[part]; }
    wxButton* OkButton() const { return ok_; }

    // What OK asks of the three texts (UTF-8) before it closes the dialog: a
    // message keeps it open, with the focus in the part at place and the
    // character there selected. A check may rewrite the texts, to show the
    // form in which they would be kept; the fields then show them and the
    // message is an information, not an error.
    using TextsCheck = std::function<RuleMessage(ByteString (&texts)[3], HeaderTextPlace& place)>;
    void SetCheck(TextsCheck check) { check_ = std::move(check); }

private:
    void OnOK(wxCommandEvent& event);
    // Runs the check; false after showing its message.
    bool PassesCheck();

    wxTextCtrl* parts_[3];
    wxButton* ok_;
    TextsCheck check_;
};

#endif
