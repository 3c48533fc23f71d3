// The Go To dialog: a braille page number and, optionally, a row on that
// page and a column on that row, checked against the document's pagination
// as it was when the dialog was built.
#ifndef KALTO_DIALOGS_KALTO_GOTO_DIALOG_H
#define KALTO_DIALOGS_KALTO_GOTO_DIALOG_H

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_goto_rules.h"

class KltFile;
class wxCommandEvent;
class wxTextCtrl;

class KaltoGotoDialog : public KaltoDialog {
public:
    // Copies the page count, height and width of document (all 0 without
    // one); later changes to the document do not reach the dialog.
    explicit KaltoGotoDialog(const KltFile* document);

    // After wxID_OK: the page, and the row and column (1 when left blank).
    // Each pointer may be null.
    void GetValues(int* page, int* row, int* column) const;
    // Shows the first failing check over the dialog; true when all pass.
    bool Validate() override;

private:
    GotoFields Fields() const;
    void OnOK(wxCommandEvent& event);

    GotoLimits limits_;
    wxTextCtrl* page_;
    wxTextCtrl* row_;
    wxTextCtrl* column_;
};

#endif
