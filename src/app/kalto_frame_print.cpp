// The File menu's page commands: Page Setup, Print Preview and Print, which
// embosses the rendered pages raw through the print factory installed at
// start-up.
#include "app/kalto_frame.h"

#include <wx/print.h>

#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_file_rules.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_document_limit_rules.h"
#include "dialogs/kalto_page_dialog.h"
#include "dialogs/kalto_preview_dialog.h"
#include "document/kalto_page_geometry.h"
#include "document/kalto_print.h"
#include "editor/kalto_editor.h"
#include "framework_document/kalto_file.h"

void KaltoFrame::OnPageSetup(wxCommandEvent&)
{
    // Flushed at once: the defaults must survive a crash or a cancelled
    // dialog.
    KaltoPageDialog dialog([](const PageSetup& defaults) {
        if (!AppConfig)
            return;
        WritePageSetupDefaults(*AppConfig, defaults);
        AppConfig->Flush();
    });
    PageGeometry page = GeometryOf(*document_);
    int size[2] = {page.width, page.height};
    dialog.SetValues(size, page.margins, page.indent);
    auto answer = [&] {
        dialog.GetValues(size, page.margins, page.indent);
        page.width = size[0];
        page.height = size[1];
        return page;
    };
    dialog.SetAnswerCheck([&] { return DocumentLimitMessage(document_->PageLimit(answer())); });
    if (dialog.ShowModal() != wxID_OK)
        return;
    KaltoEditorModel& pane = GetActivePane()->Model();
    DocNode* caret = nullptr;
    int caretOffset = 0;
    pane.GetCaretPosition(&caret, &caretOffset);
    page = answer();
    // The panes catch up with the new page as the document tells them;
    // the caret then goes back to its place.
    if (document_->ApplyPageSetup(page))
        pane.SetCaretPosition(caret, caretOffset);
}

void KaltoFrame::OnPrint(wxCommandEvent&)
{
    wxPrintDialogData data;
    // The queue of the last print comes first again, and Print to File
    // offers the name a formatted braille export would take.
    data.GetPrintData().SetPrinterName(printQueue_);
    data.GetPrintData().SetFilename(
        ExportDefaultName(document_->Path(), document_->DisplayName(), ExportKind::FormattedBraille));
    wxPrinter printer(&data);
    KaltoPrintout printout(document_.get(), _("Printout"));
    const bool printed = printer.Print(this, &printout, true);
    // A cancelled dialog leaves the data as it was.
    printQueue_ = printer.GetPrintDialogData().GetPrintData().GetPrinterName();
    if (printed || wxPrinter::GetLastError() != wxPRINTER_ERROR)
        return;
    // Nothing else tells the user that the embosser received nothing, or
    // only part of the document.
    if (!printout.GetError().empty())
        KaltoMessageBox(printout.GetError(), wxOK | wxICON_ERROR, this);
}

void KaltoFrame::OnPrintPreview(wxCommandEvent& event)
{
    int answer = wxID_CANCEL;
    {
        KaltoPreviewDialog dialog(document_.get(), braillePane_->GetFont());
        answer = dialog.ShowModal();
    }
    if (answer == wxID_PRINT)
        OnPrint(event);
}
