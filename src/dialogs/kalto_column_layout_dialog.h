// Format > Field Layout: the side-by-side fields of the sections under the
// selection, listed by number, start and stop. Fields are inserted by
// splitting the selected one, deleted (a neighbour takes their cells) and
// edited in Field Properties; each change is placed within the usable width
// so that the fields stay in order, one cell at least each.
#ifndef KALTO_DIALOGS_KALTO_COLUMN_LAYOUT_DIALOG_H
#define KALTO_DIALOGS_KALTO_COLUMN_LAYOUT_DIALOG_H

#include <wx/dataview.h>

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_field_layout_rules.h"

// The fields' list, a row of number, start and stop for each field, which
// reports the row last selected to the dialog's fields. It is the toolkit's
// native list view: a screen reader reads its rows and column headers, which
// the toolkit's own drawn report list does not offer on GTK, each cell after
// its column's title ("Field 1, Start 3, Stop 14").
class KaltoLayoutList : public wxDataViewListCtrl {
public:
    KaltoLayoutList(wxWindow* parent, FieldLayoutModel& fields);

    // The rows anew from the fields, the selected one selected and shown.
    void ShowFields();
    // A cell's text as the list shows it; empty outside the rows and columns.
    wxString OnGetItemText(long item, long column) const;

private:
    void OnSelected(wxDataViewEvent& event);

    FieldLayoutModel& fields_;
};

class KaltoColumnLayoutDialog : public KaltoDialog {
public:
    // leftMargin: the first usable cell, counted from 0 at the page's left
    // edge; usableWidth: the page width less both side margins.
    KaltoColumnLayoutDialog(int leftMargin, int usableWidth);

    // Copies of the fields, in left-to-right order; item 0 is selected.
    void SetFields(const PtrArray<ColumnInfo>& columns);
    // After wxID_OK: columns becomes copies of the edited fields (only their
    // computed start and width were changed).
    void GetFields(PtrArray<ColumnInfo>& columns) const;

private:
    // The list after the fields changed: their count and the selected item,
    // repainted; the list takes the focus when focus is true.
    void ShowFields(bool focus);
    void OnInsert(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    // Enter in the list: the chosen field is edited; with no field, Enter
    // presses the default button, as it does elsewhere in the dialog.
    void OnListKey(wxKeyEvent& event);
    void EditChosenField();
    void OnOK(wxCommandEvent& event);

    FieldLayoutModel fields_;
    KaltoLayoutList* list_;
};

#endif
