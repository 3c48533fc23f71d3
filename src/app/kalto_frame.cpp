#include "app/kalto_frame.h"

#include <wx/filehistory.h>
#include <wx/splitter.h>

#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_frame_rules.h"
#include "app/kalto_sound.h"
#include "dialogs/kalto_instant_message_dialog.h"
#include "editor/kalto_editor.h"
#include "framework_document/kalto_file.h"

bool ShowParagraphMarks = false;
bool ShowPhraseModes = false;
bool PageFlipSound = true;
bool OverwriteMode = false;

KaltoFrame::KaltoFrame(const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, CurrentDisplayName(), wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, wxS("frame"))
{
}

KaltoFrame::~KaltoFrame()
{
    if (announcement_)
        announcement_->Destroy();
    if (AppConfig) {
        // A minimised window on GTK keeps its normal size.
        WriteWindowSize(*AppConfig, GetSize());
    }
    if (wxStatusBar* bar = GetStatusBar()) {
        SetStatusBar(nullptr);
        bar->Destroy();
    }
    // The window stops watching the document before it goes, and the panes,
    // which point to the document, go first.
    if (document_)
        document_->RemoveWatcher(this);
    if (splitter_)
        splitter_->Destroy();
    splitter_ = nullptr;
    braillePane_ = textPane_ = nullptr;
    brailleBox_ = textBox_ = nullptr;
    if (sounds_)
        sounds_->Stop();
    sounds_.reset();
    fileHistory_.reset();
    document_.reset();
}

KaltoEditor* KaltoFrame::GetActivePane() const
{
    return !document_ || document_->ActivePane() == PaneKind::Braille ? braillePane_ : textPane_;
}

KaltoEditor* KaltoFrame::GetInactivePane() const
{
    return !document_ || document_->ActivePane() == PaneKind::Braille ? textPane_ : braillePane_;
}

void KaltoFrame::FocusActivePane()
{
    // The frame passes its focus on to its first pane, which then claims to
    // be the active one: the pane is taken first.
    KaltoEditor* pane = GetActivePane();
    SetFocus();
    if (pane)
        pane->SetFocus();
}

void KaltoFrame::SetPageTurnPlayer(std::unique_ptr<PageTurnPlayer> player)
{
    sounds_ = std::move(player);
}

void KaltoFrame::AppendBrailleModeItems(wxMenu*) {}

void KaltoFrame::AppendExportItems(wxMenu*) {}

void KaltoFrame::BindBrailleModeHandlers() {}

wxString KaltoFrame::GetBrailleModeName()
{
    return wxString();
}

void KaltoFrame::GetDocumentWildcard(ByteString& patterns)
{
    patterns = ByteString("*.klt;*.btt;*.brl;*.bfm;*.txt");
}

wxStatusBar* KaltoFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name)
{
    KaltoStatusBar* bar = new KaltoStatusBar(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

void KaltoFrame::NoteConnected(int id)
{
    wxASSERT_MSG(!IsCommandConnected(id), "a menu command takes one handler");
    connected_.insert(id);
}
