// The print dialog of the printing commands: the toolkit's generic dialog,
// made usable from the keyboard and by a screen reader.
#ifndef KALTO_DIALOGS_KALTO_PRINT_DIALOG_H
#define KALTO_DIALOGS_KALTO_PRINT_DIALOG_H

#include <wx/generic/prntdlgg.h>

// The generic dialog with a mnemonic on each choice and field label, each
// field named after its label, and reported as a dialog.
class KaltoPrintDialog : public wxGenericPrintDialog {
public:
    KaltoPrintDialog(wxWindow* parent, wxPrintDialogData* data);
};

// The dialog for the print factory (KaltoPrintFactory's dialog maker).
wxPrintDialogBase* NewPrintDialog(wxWindow* parent, wxPrintDialogData* data);

#endif
