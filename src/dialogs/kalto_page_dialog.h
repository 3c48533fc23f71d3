// The Page Setup dialog: the page's width and height, the indent step and
// the four margins, checked before OK accepts them. "Save As Defaults"
// stores the same checked values as the geometry new documents take; the
// dialog then stays open and the document is left alone.
#ifndef KALTO_DIALOGS_KALTO_PAGE_DIALOG_H
#define KALTO_DIALOGS_KALTO_PAGE_DIALOG_H

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_page_setup_rules.h"

class wxCommandEvent;
class wxTextCtrl;

class KaltoPageDialog : public KaltoDialog {
public:
    KaltoPageDialog();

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

    // width, height, top, right, bottom, left, indent
    wxTextCtrl* fields_[7];
};

#endif
