// Embossing through the toolkit's printing framework. The installed factory
// hands out a printer whose device context opens a print queue (or a file)
// for raw jobs, and the printout writes each rendered page to it as text;
// nothing is ever drawn.
#ifndef KALTO_DOCUMENT_KALTO_PRINT_H
#define KALTO_DOCUMENT_KALTO_PRINT_H

#include <wx/dcprint.h>
#include <wx/generic/dcpsg.h>
#include <wx/generic/printps.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include <functional>
#include <memory>

#include "document/kalto_print_queue.h"
#include "foundation/kalto_string.h"

class KltFile;
class PageRenderer;

// Built on the generic printing classes, so that the print data and the
// print loop are the toolkit's own; everything that would produce
// PostScript, or ask for its settings, is replaced or left out.
class KaltoPrintFactory : public wxNativePrintFactory {
public:
    // Makes the print dialog the printers show. The dialog works on a copy
    // of the data it is given.
    using DialogMaker = std::function<wxPrintDialogBase*(wxWindow* parent, wxPrintDialogData* data)>;

    // Without a maker there is no print dialog: a print that asks for one
    // fails without printing.
    explicit KaltoPrintFactory(DialogMaker makeDialog = nullptr);
    ~KaltoPrintFactory() override;
    wxPrinterBase* CreatePrinter(wxPrintDialogData* data) override;
    wxDCImpl* CreatePrinterDCImpl(wxPrinterDC* owner, const wxPrintData& data) override;
    wxPrintDialogBase* CreatePrintDialog(wxWindow* parent, wxPrintDialogData* data) override;
    wxPrintDialogBase* CreatePrintDialog(wxWindow* parent, wxPrintData* data) override;
    // A raw job has no paper, colour or printer command to set up.
    bool HasPrintSetupDialog() override;
    wxDialog* CreatePrintSetupDialog(wxWindow* parent, wxPrintData* data) override;

private:
    DialogMaker makeDialog_;
};

// Runs the print job itself, without a display when no dialog is asked for.
// A failed start, page or end of job makes Print answer false with
// GetLastError() == wxPRINTER_ERROR, never wxPRINTER_CANCELLED, and the
// KaltoPrintout then holds a message for the user.
class KaltoPrinter : public wxPostScriptPrinter {
public:
    explicit KaltoPrinter(wxPrintDialogData* data = nullptr);
    ~KaltoPrinter() override;

    bool Print(wxWindow* parent, wxPrintout* printout, bool prompt = true) override;
    // The installed factory's print dialog; the device context it returns
    // is a raw one on the queue (or file) the user chose. Null, with
    // wxPRINTER_CANCELLED, when the user cancelled, and with wxPRINTER_ERROR
    // when the factory has no dialog.
    wxDC* PrintDialog(wxWindow* parent) override;
    // There is nothing to set up: false, and nothing is shown.
    bool Setup(wxWindow* parent) override;
};

// A printer device context that takes raw bytes. The print data's printer
// name picks the queue (empty: the default queue); print-to-file mode with a
// file name picks that file instead.
class KaltoPrinterDCImpl : public wxPostScriptDCImpl {
public:
    KaltoPrinterDCImpl(wxPrinterDC* owner, const wxPrintData& data);
    ~KaltoPrinterDCImpl() override;

    // The raw implementation behind dc, or null when it has none.
    static KaltoPrinterDCImpl* Of(wxDC* dc);

    bool StartDoc(const wxString& message) override;
    void EndDoc() override;
    // Pages are separated by the form feeds in the page bytes.
    void StartPage() override;
    void EndPage() override;

    // Sends one rendered page (lines separated by LF) of the open job; false
    // when not every byte was taken.
    bool WritePage(const ByteString& page, int pageNumber);

    // Marks the job as failed before it starts, with why, so that StartDoc
    // opens nothing.
    void Refuse(const wxString& why);

    bool HasFailed() const { return !error_.empty(); }
    // What failed first, ready to show to the user; empty when nothing did.
    const wxString& GetError() const { return error_; }

private:
    // The queue or file as a message names it.
    wxString TargetName() const;
    // Keeps the first failure, with the print system's own words for it.
    void Fail(const wxString& what);

    RawPrintSink* printer;  // owned; null when the queue could not be opened
    wxString target_;       // the queue or file named by the print data
    PrintSystemError openError_;
    bool jobOpen_ = false;
    wxString error_;
};

// Sends the pages of a document, each as its rendered text followed by a
// form feed. The document is not owned and must outlive the printout.
class KaltoPrintout : public wxPrintout {
public:
    KaltoPrintout(KltFile* document, const wxString& title);
    ~KaltoPrintout() override;

    // True for the pages of the document's last pagination.
    bool HasPage(int page) override;
    // Pages 1 to the page count (at least 1), all of them chosen.
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    // Renders the page (clamped into the document's pages) and sends it;
    // false, with GetError() set, when the printer did not take all of it.
    bool OnPrintPage(int page) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    void OnEndDocument() override;

    // Why the last Print failed, ready to show to the user; empty when it
    // did not fail.
    const wxString& GetError() const { return error_; }

private:
    // Keeps the failure that the raw device context recorded, if any.
    void TakeError();

    KltFile* document;
    std::unique_ptr<PageRenderer> renderer_;
    wxString error_;
};

// The factory that start-up installs with wxPrintFactory::SetPrintFactory,
// with the program's print dialog.
wxPrintFactory* NewPrintFactory(KaltoPrintFactory::DialogMaker makeDialog = nullptr);

#endif
