// The File menu's commands and closing the window.
#include "app/kalto_frame.h"

#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "dialogs/kalto_app_globals.h"
#include "dialogs/kalto_page_setup_rules.h"
#include "document/kalto_framework_file.h"
#include "editor/kalto_editor.h"

void KaltoFrame::BindFileCommands()
{
    BindCommand(wxID_EXIT, &KaltoFrame::OnExit);
    Bind(wxEVT_CLOSE_WINDOW, &KaltoFrame::OnClose, this);
}

void KaltoFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

void KaltoFrame::OnClose(wxCloseEvent& event)
{
    // Going on closes and destroys the window.
    event.Skip();
}

bool KaltoFrame::OpenDocument(const wxString& path)
{
    // A file that cannot be read is told by the caller, not by the toolkit.
    wxLogNull quiet;
    wxString extension = wxFileName(path).GetExt().Lower();
    bool read = document_->Open(path.utf8_str());
    if (read) {
        fileHistory_->AddFileToHistory(path);
        if (AppConfig)
            fileHistory_->Save(*AppConfig);
        // A template's content starts a new, untitled document.
        if (extension == "btt")
            document_->MakeUntitledName();
    }
    FocusActivePane();
    GetActivePane()->ResetForNewDocument();
    RefreshViews();
    return read;
}

void KaltoFrame::ResetDocument()
{
    statusCache_.ForgetPage();
    document_->Open(nullptr);
    PageSetup setup = AppConfig ? ReadPageSetupDefaults(*AppConfig) : PageSetup();
    document_->width = setup.width;
    document_->height = setup.height;
    for (int i = 0; i < 4; ++i)
        document_->margins[i] = setup.margins[i];
    document_->indent = setup.indent;
    // The new document was laid out on the default page; its first page
    // must be the configured one.
    document_->Relayout();
    GetActivePane()->ResetForNewDocument();
}
