// Field Properties, opened from Field Layout's Edit: the start and stop
// cells of one field, 1-based and inclusive as the user sees them.
#ifndef KALTO_DIALOGS_KALTO_COLUMN_DIALOG_H
#define KALTO_DIALOGS_KALTO_COLUMN_DIALOG_H

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_field_layout_rules.h"

class wxTextCtrl;

class KaltoColumnDialog : public KaltoDialog {
public:
    // parent: the field layout dialog.
    explicit KaltoColumnDialog(wxWindow* parent);

    // The texts the Start and Stop fields show (UTF-8).
    void SetTexts(const ByteString& start, const ByteString& stop);
    // After wxID_OK: the field's start (Start - 1) and width (Stop - Start + 1).
    FieldSpan GetValues() const;

private:
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* start_;
    wxTextCtrl* stop_;
};

#endif
