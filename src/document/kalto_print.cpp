#include "document/kalto_print.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/printdlg.h>

#include <memory>

#include "document/kalto_klt_file.h"
#include "document/kalto_print_page.h"
#include "document/kalto_print_queue.h"
#include "document/kalto_render.h"

namespace {

bool PrintsToFile(const wxPrintData& data)
{
    return data.GetPrintMode() == wxPRINT_MODE_FILE && !data.GetFilename().empty();
}

}  // namespace

// ---------------------------------------------------------------------------
// KaltoPrintFactory

KaltoPrintFactory::KaltoPrintFactory(DialogMaker makeDialog) : makeDialog_(std::move(makeDialog)) {}

KaltoPrintFactory::~KaltoPrintFactory() {}

wxPrintDialogBase* KaltoPrintFactory::CreatePrintDialog(wxWindow* parent, wxPrintDialogData* data)
{
    return makeDialog_ ? makeDialog_(parent, data) : nullptr;
}

wxPrintDialogBase* KaltoPrintFactory::CreatePrintDialog(wxWindow* parent, wxPrintData* data)
{
    // The dialog copies what it is given.
    wxPrintDialogData dialogData(data ? *data : wxPrintData());
    return CreatePrintDialog(parent, &dialogData);
}

bool KaltoPrintFactory::HasPrintSetupDialog()
{
    return false;
}

wxDialog* KaltoPrintFactory::CreatePrintSetupDialog(wxWindow*, wxPrintData*)
{
    return nullptr;
}

wxPrinterBase* KaltoPrintFactory::CreatePrinter(wxPrintDialogData* data)
{
    return new KaltoPrinter(data);
}

wxDCImpl* KaltoPrintFactory::CreatePrinterDCImpl(wxPrinterDC* owner, const wxPrintData& data)
{
    return new KaltoPrinterDCImpl(owner, data);
}

wxPrintFactory* NewPrintFactory(KaltoPrintFactory::DialogMaker makeDialog)
{
    return new KaltoPrintFactory(std::move(makeDialog));
}

// ---------------------------------------------------------------------------
// KaltoPrinterDCImpl

KaltoPrinterDCImpl::KaltoPrinterDCImpl(wxPrinterDC* owner, const wxPrintData& data)
    // The constructor without print data looks up no paper size: nothing is
    // drawn, so the page geometry of PostScript output never matters.
    : wxPostScriptDCImpl(owner), printer(nullptr)
{
    m_printData = data;
    if (PrintsToFile(data)) {
        target_ = data.GetFilename();
        printer = OpenPrintFile(target_.utf8_str());
        return;
    }
    target_ = data.GetPrinterName();
    printer = OpenPrintQueue(target_.utf8_str(), openError_);
}

KaltoPrinterDCImpl::~KaltoPrinterDCImpl()
{
    // An unfinished job is cancelled by its sink.
    delete printer;
}

KaltoPrinterDCImpl* KaltoPrinterDCImpl::Of(wxDC* dc)
{
    return dc ? dynamic_cast<KaltoPrinterDCImpl*>(dc->GetImpl()) : nullptr;
}

void KaltoPrinterDCImpl::Refuse(const wxString& why)
{
    if (error_.empty())
        error_ = why;
}

void KaltoPrinterDCImpl::Fail(const wxString& what)
{
    if (!error_.empty())
        return;
    error_ = what;
    const ByteString& detail = printer ? printer->Error() : openError_.reason;
    if (detail.Length() == 0)
        return;
    const wxString reason = wxString::FromUTF8(detail.Data(), static_cast<size_t>(detail.Length()));
    error_ << wxS("\n");
    if (!printer && openError_.unreachable)
        error_ << wxString::Format(_("The print service cannot be reached: %s."), reason);
    else
        error_ << reason;
}

wxString KaltoPrinterDCImpl::TargetName() const
{
    return target_.empty() ? _("the default printer") : wxS("\"") + target_ + wxS("\"");
}

bool KaltoPrinterDCImpl::StartDoc(const wxString& message)
{
    // A job refused before it began stays refused.
    if (HasFailed())
        return false;
    if (!printer) {
        Fail(wxString::Format(_("Unable to open %s."), TargetName()));
        return false;
    }
    if (!printer->StartJob(message.utf8_str())) {
        wxLogDebug(wxS("In file %s at line %d: '%s' failed with error 0x%08lx (%s)."), "kalto_print", __LINE__,
                   "StartJob", static_cast<unsigned long>(printer->ErrorCode()),
                   wxString::FromUTF8(printer->Error().Data()));
        Fail(wxString::Format(_("Unable to start printing on %s."), TargetName()));
        return false;
    }
    jobOpen_ = true;
    return true;
}

void KaltoPrinterDCImpl::EndDoc()
{
    if (!printer || !jobOpen_)
        return;
    jobOpen_ = false;
    if (!printer->FinishJob())
        Fail(wxString::Format(_("Unable to finish the print job on %s."), TargetName()));
}

void KaltoPrinterDCImpl::StartPage() {}

void KaltoPrinterDCImpl::EndPage() {}

bool KaltoPrinterDCImpl::WritePage(const ByteString& page, int pageNumber)
{
    if (!printer || !jobOpen_)
        return false;
    if (SendPrinterPage(*printer, page))
        return true;
    Fail(wxString::Format(_("Unable to send page %d to %s."), pageNumber, TargetName()));
    return false;
}

// ---------------------------------------------------------------------------
// KaltoPrinter

KaltoPrinter::KaltoPrinter(wxPrintDialogData* data) : wxPostScriptPrinter(data) {}

KaltoPrinter::~KaltoPrinter() {}

wxDC* KaltoPrinter::PrintDialog(wxWindow* parent)
{
    // Only the print data the dialog filled in is kept: its own device
    // context would be a PostScript one.
    std::unique_ptr<wxPrintDialogBase> dialog(
        wxPrintFactory::GetFactory()->CreatePrintDialog(parent, &m_printDialogData));
    if (!dialog) {
        sm_lastError = wxPRINTER_ERROR;
        return nullptr;
    }
    if (dialog->ShowModal() != wxID_OK) {
        sm_lastError = wxPRINTER_CANCELLED;
        return nullptr;
    }
    m_printDialogData = dialog->GetPrintDialogData();
    sm_lastError = wxPRINTER_NO_ERROR;
    return new wxPrinterDC(m_printDialogData.GetPrintData());
}

bool KaltoPrinter::Setup(wxWindow*)
{
    return false;
}

bool KaltoPrinter::Print(wxWindow* parent, wxPrintout* printout, bool prompt)
{
    sm_abortIt = false;
    sm_abortWindow = nullptr;
    if (!printout) {
        sm_lastError = wxPRINTER_ERROR;
        return false;
    }
    // The printout's pages are known before the dialog, so that the dialog
    // can offer them as a range.
    printout->OnPreparePrinting();
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    printout->GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
    if (maxPage == 0) {
        sm_lastError = wxPRINTER_ERROR;
        return false;
    }
    wxPrintDialogData& data = GetPrintDialogData();
    data.SetMinPage(minPage);
    data.SetMaxPage(maxPage);
    // The generic dialog shows its page range only for a from page; every
    // page stays chosen until the user picks a range.
    if (prompt && data.GetFromPage() == 0) {
        data.SetFromPage(fromPage);
        data.SetToPage(toPage);
        data.SetAllPages(true);
    }

    std::unique_ptr<wxDC> dc(prompt ? PrintDialog(parent) : new wxPrinterDC(data.GetPrintData()));
    if (!dc)
        return false;  // the dialog was cancelled or failed and said which
    KaltoPrinterDCImpl* raw = KaltoPrinterDCImpl::Of(dc.get());
    if (!dc->IsOk() || !raw) {
        sm_lastError = wxPRINTER_ERROR;
        return false;
    }

    printout->SetDC(dc.get());
    // A range counts only when the user chose one in the dialog.
    int first = minPage, last = maxPage;
    if (!data.GetAllPages() && !data.GetSelection() && data.GetFromPage() >= 1) {
        first = wxMax(minPage, data.GetFromPage());
        last = wxMin(maxPage, data.GetToPage());
    }

    printout->OnBeginPrinting();
    sm_lastError = wxPRINTER_NO_ERROR;
    int copies = wxMax(1, data.GetNoCopies());
    if (copies > kMaxPrintCopies) {
        raw->Refuse(wxString::Format(_("Unable to print more than %d copies."), kMaxPrintCopies));
        copies = 1;  // whose start fails with that message, opening no job
    }
    for (int copy = 1; copy <= copies && sm_lastError == wxPRINTER_NO_ERROR; ++copy) {
        if (!printout->OnBeginDocument(first, last)) {
            sm_lastError = wxPRINTER_ERROR;
            break;
        }
        for (int page = first; page <= last && printout->HasPage(page); ++page) {
            dc->StartPage();
            bool goOn = printout->OnPrintPage(page);
            dc->EndPage();
            if (!goOn) {
                // A printout may stop on its own; a page the queue did not
                // take is a failure, not a cancel.
                sm_lastError = raw->HasFailed() ? wxPRINTER_ERROR : wxPRINTER_CANCELLED;
                break;
            }
        }
        printout->OnEndDocument();
        if (raw->HasFailed())
            sm_lastError = wxPRINTER_ERROR;
    }
    printout->OnEndPrinting();
    printout->SetDC(nullptr);
    return sm_lastError == wxPRINTER_NO_ERROR;
}

// ---------------------------------------------------------------------------
// KaltoPrintout

KaltoPrintout::KaltoPrintout(KltFile* document, const wxString& title) : wxPrintout(title), document(document) {}

KaltoPrintout::~KaltoPrintout() {}

bool KaltoPrintout::HasPage(int page)
{
    return document && page >= 1 && page <= document->Pages().Count();
}

void KaltoPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    // Never an empty range: a document without pages still reaches
    // OnBeginDocument, which says why nothing is printed.
    const int count = document ? document->Pages().Count() : 0;
    *minPage = 1;
    *maxPage = count > 1 ? count : 1;
    *pageFrom = 1;
    *pageTo = *maxPage;
}

bool KaltoPrintout::OnBeginDocument(int startPage, int endPage)
{
    error_.clear();
    // A range the user typed beyond the document, or backwards, must not
    // pass as a print: no job is opened for it.
    if (startPage > endPage || !HasPage(startPage)) {
        error_ = _("The document has no pages in that range.");
        return false;
    }
    if (wxPrintout::OnBeginDocument(startPage, endPage))
        return true;
    TakeError();
    if (error_.empty())
        error_ = _("Unable to start printing.");
    return false;
}

void KaltoPrintout::OnEndDocument()
{
    wxPrintout::OnEndDocument();
    TakeError();
}

bool KaltoPrintout::OnPrintPage(int page)
{
    KaltoPrinterDCImpl* raw = KaltoPrinterDCImpl::Of(GetDC());
    if (!document || document->Pages().Count() < 1 || !raw) {
        error_ = _("Unable to print: the printer does not take raw text.");
        return false;
    }
    int count = document->Pages().Count();
    if (page < 1)
        page = 1;
    if (page > count)
        page = count;
    // One renderer for the whole job walks the document once when the pages
    // come in order.
    if (!renderer_)
        renderer_.reset(new PageRenderer(*document));
    ByteString text;
    renderer_->RenderPage(text, page);
    if (raw->WritePage(text, page))
        return true;
    TakeError();
    return false;
}

void KaltoPrintout::TakeError()
{
    KaltoPrinterDCImpl* raw = KaltoPrinterDCImpl::Of(GetDC());
    if (raw && raw->HasFailed() && error_.empty())
        error_ = raw->GetError();
}
