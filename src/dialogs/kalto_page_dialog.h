// The Page Setup dialog: the page's width and height, the indent step and
// the four margins, checked before OK accepts them. "Save As Defaults"
// hands the same checked values to the caller, which keeps them as the
// geometry new documents take; the dialog then stays open and the document
// is left alone.
#ifndef KALTO_DIALOGS_KALTO_PAGE_DIALOG_H
#define KALTO_DIALOGS_KALTO_PAGE_DIALOG_H

#include <functional>

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_page_setup_rules.h"

class wxCommandEvent;
class wxTextCtrl;

// Called with the checked values each time "Save As Defaults" is pressed,
// while the dialog is still open.
using SavePageDefaults = std::function<void(const PageSetup& defaults)>;

class KaltoPageDialog : public KaltoDialog {
public:
    // Without saveDefaults the button still checks the values and keeps
    // nothing.
    explicit KaltoPageDialog(SavePageDefaults saveDefaults = SavePageDefaults());

    // size: width (cells) then height (lines); margins in the document's
    // order: top, right, bottom, left; indent: the indent step in cells.
    void SetValues(const int size[2], const int margins[4], int indent);
    // Reads the fields back (read as atoi reads, held inside int); meant for
    // after wxID_OK.
    void GetValues(int size[2], int margins[4], int& indent) const;
    // Shows the first failing check over the dialog; true when all pass.
    bool ValidatePageSetup();

private:
    PageSetup Values() const;
    void OnOK(wxCommandEvent& event);
    void OnSaveAsDefaults(wxCommandEvent& event);

    SavePageDefaults saveDefaults_;
    // width, height, top, right, bottom, left, indent
    wxTextCtrl* fields_[7];
};

#endif
