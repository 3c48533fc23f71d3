// The print dialog of the printing commands: the printer queue the braille
// goes to, chosen by its name, the pages, the copies, and Print to File,
// which asks for a braille file. Embossing sends raw braille, so nothing of
// paper, colour or a printer language is offered.
#ifndef KALTO_DIALOGS_KALTO_PRINT_DIALOG_H
#define KALTO_DIALOGS_KALTO_PRINT_DIALOG_H

#include <wx/cmndata.h>
#include <wx/printdlg.h>

#include "dialogs/kalto_print_rules.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class KaltoPrintDialog : public wxPrintDialogBase {
public:
    // Works on a copy of data: its printer name is the queue chosen first
    // while queues still holds it (the last print's), its file name the name
    // Print to File offers. queues is what the print system offers.
    KaltoPrintDialog(wxWindow* parent, const wxPrintDialogData* data, const PrintQueueList& queues);

    // After wxID_OK: the chosen queue as the printer name (kept for the next
    // print), the print mode (printer or file) with the file's path, the
    // range and the copies.
    wxPrintDialogData& GetPrintDialogData() override { return data_; }
    wxPrintData& GetPrintData() override { return data_.GetPrintData(); }
    // A raw device context on the chosen queue or file, made by the installed
    // print factory; the caller owns it.
    wxDC* GetPrintDC() override;

private:
    // The printer list with its label, and the page range in its group.
    wxSizer* BuildPrinterRow();
    wxSizer* BuildRange();
    int ChosenQueue() const;
    PrintRangeFields RangeFields() const;
    void UpdateDestination();
    // Asks for the file Print to File writes; false when the user gave none
    // or would not replace an existing file.
    bool ChoosePrintFile(wxString& path);
    // Puts the focus in the field a refused OK names.
    void FocusField(PrintField field);
    void Store(int queue, const wxString& file, const PrintRange& range);
    void OnOK(wxCommandEvent& event);

    wxPrintDialogData data_;
    PrintQueueList queues_;
    PrintRange opened_;
    wxChoice* printer_;
    wxRadioButton* allPages_;
    wxRadioButton* somePages_;
    wxTextCtrl* from_;
    wxTextCtrl* to_;
    wxTextCtrl* copies_;
    wxCheckBox* toFile_;
    wxStaticText* destination_;
    int lineWidth_ = 0;
};

// The dialog for the print factory (KaltoPrintFactory's dialog maker), over
// the queues the print system offers when it is called.
wxPrintDialogBase* NewPrintDialog(wxWindow* parent, wxPrintDialogData* data);

#endif
