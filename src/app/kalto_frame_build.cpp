// BuildFrameUi: the main window made whole in one pass, in the order the
// parts depend on each other: document, sounds, recent files, menus, panes,
// settings, status bar, the window's watch on the document, first document,
// focus, drop targets, keys, and the handlers last, so that nothing the panes
// post while the window is built is handled before every handler is in place.
#include "app/kalto_frame.h"

#include <wx/filehistory.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>

#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_frame_rules.h"
#include "app/kalto_menus.h"
#include "app/kalto_sound.h"
#include "editor/kalto_editor.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"

namespace {

constexpr int kMaxRecentFiles = 9;
constexpr int kMinPaneHeight = 60;
constexpr int kContextPhrases = 2;

// A panel of the splitter holding one pane in a box labelled with its name.
struct PaneBox {
    wxPanel* panel;
    wxStaticBoxSizer* sizer;
};

// How far a pane's box, and with it its caption, stands in from the sides
// of the window: GTK draws the caption at the box's left edge, which
// without it touched the window's.
constexpr int kPaneBoxInset = 5;

PaneBox NewPaneBox(wxWindow* splitter, const wxString& label)
{
    wxPanel* panel =
        new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, wxS("panel"));
    wxStaticBoxSizer* sizer = new wxStaticBoxSizer(wxVERTICAL, panel, label);
    wxBoxSizer* inset = new wxBoxSizer(wxVERTICAL);
    inset->Add(sizer, 1, wxEXPAND | wxLEFT | wxRIGHT, kPaneBoxInset);
    panel->SetSizer(inset);
    return {panel, sizer};
}

}  // namespace

void KaltoFrame::BuildFrameUi(const wxString& displayName, const wxString& fileToOpen)
{
    document_.reset(NewDocument(ExecutableDirectory));
    {
        // A missing sound file only means silence.
        wxLogNull quiet;
        sounds_ = NewPageTurnPlayer(ExecutableDirectory);
    }
    wxMenu* openRecent = BuildMenus(displayName);
    fileHistory_->UseMenu(openRecent);
    fileHistory_->AddFilesToMenu(openRecent);
    BuildPanes();
    ApplyPaneSettings();
    BuildStatusBar();
    document_->AddWatcher(this);

    Layout();
    splitter_->SplitHorizontally(braillePane_->GetParent(), textPane_->GetParent(), 0);
    splitter_->UpdateSize();
    if (AppIcon)
        SetIcon(*AppIcon);
    ByteString patterns;
    GetDocumentWildcard(patterns);
    documentWildcard_ = DocumentWildcard(patterns);

    OpenFirstDocument(fileToOpen);
    FocusActivePane();
    braillePane_->InstallDropTarget();
    textPane_->InstallDropTarget();
    SetAcceleratorTable(FrameAcceleratorTable());

    BindFileCommands();
    BindEditCommands();
    BindFormatCommands();
    BindTranslationCommands();
    BindPaneCommands();
    BindWindowEvents();
    BindBrailleModeHandlers();
    DisableUnconnectedCommands();
    UpdateWindowUI();
}

wxMenu* KaltoFrame::BuildMenus(const wxString& displayName)
{
    wxMenu* openRecent = new wxMenu;
    fileHistory_ = std::make_unique<wxFileHistory>(kMaxRecentFiles, wxID_FILE1);
    if (AppConfig)
        fileHistory_->Load(*AppConfig);
    MenuBarHooks hooks;
    hooks.openRecent = openRecent;
    hooks.appendExportItems = [this](wxMenu* menu) { AppendExportItems(menu); };
    hooks.appendBrailleModeItems = [this](wxMenu* menu) { AppendBrailleModeItems(menu); };
    hooks.displayName = displayName;
    SetMenuBar(BuildMenuBar(hooks));
    return openRecent;
}

void KaltoFrame::BuildPanes()
{
    splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE,
                                     wxS("splitter"));
    wxString brailleName = _("Braille Window");
    wxString textName = _("Text Window");
    PaneBox braille = NewPaneBox(splitter_, brailleName);
    PaneBox text = NewPaneBox(splitter_, textName);
    braillePane_ = NewEditor(document_.get(), PaneKind::Braille, braille.panel, wxID_ANY, brailleName);
    braille.sizer->Add(braillePane_, 1, wxEXPAND, 0);
    textPane_ = NewEditor(document_.get(), PaneKind::Text, text.panel, wxID_ANY, textName);
    text.sizer->Add(textPane_, 1, wxEXPAND, 0);
    splitter_->SetMinimumPaneSize(kMinPaneHeight);
    splitter_->SetSashGravity(0.5);
    splitter_->Bind(wxEVT_SIZE, &KaltoFrame::OnSplitterSize, this);
    splitter_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, &KaltoFrame::OnSashDragged, this);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter_, 1, wxEXPAND, 0);
    SetSizer(sizer);
    brailleBox_ = braille.sizer->GetStaticBox();
    textBox_ = text.sizer->GetStaticBox();
    boldLabelFont_ = brailleBox_->GetFont().Bold();
    normalLabelFont_ = textBox_->GetFont();
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

void KaltoFrame::OnSplitterSize(wxSizeEvent& event)
{
    event.Skip();
    // On its first showing GTK gives the window a few pixels before its real
    // size, which would leave the sash far from the middle once the panes
    // grow back equally; until the user drags it, it goes back to the middle.
    if (!sashDragged_)
        CallAfter(&KaltoFrame::CentreSash);
}

void KaltoFrame::OnSashDragged(wxSplitterEvent& event)
{
    sashDragged_ = true;
    event.Skip();
}

void KaltoFrame::CentreSash()
{
    int height = splitter_ ? splitter_->GetClientSize().GetHeight() : 0;
    if (!sashDragged_ && height >= 2 * kMinPaneHeight)
        splitter_->SetSashPosition(height / 2);
}

void KaltoFrame::ApplyPaneSettings()
{
    DisplayOptions options{ShowParagraphMarks, ShowPhraseModes, PageFlipSound};
    if (AppConfig) {
        braillePane_->SetPaneFont(MakePaneFont(ReadPaneFont(*AppConfig, PaneKind::Braille)));
        textPane_->SetPaneFont(MakePaneFont(ReadPaneFont(*AppConfig, PaneKind::Text)));
        ReadDisplayOptions(*AppConfig, options);
    } else {
        braillePane_->SetPaneFont(MakePaneFont(DefaultPaneFont(PaneKind::Braille)));
        textPane_->SetPaneFont(MakePaneFont(DefaultPaneFont(PaneKind::Text)));
    }
    ShowParagraphMarks = options.showParagraphMarks;
    ShowPhraseModes = options.showPhraseModes;
    PageFlipSound = options.pageFlipSound;
    for (KaltoEditor* pane : {braillePane_, textPane_}) {
        pane->Model().SetShowMarks(ShowParagraphMarks);
        pane->Model().SetShowModes(ShowPhraseModes);
        pane->Model().SetOverwrite(OverwriteMode);
        pane->Model().SetContextPhraseCount(kContextPhrases);
    }
}

void KaltoFrame::BuildStatusBar()
{
    wxStatusBar* bar = CreateStatusBar(KaltoStatusBar::FieldCount, wxSTB_DEFAULT_STYLE, 0, wxS("status_line"));
    static_cast<KaltoStatusBar*>(bar)->SetStandardWidths();
    UpdateOverwriteStatus();
    UpdateModeStatus();
    UpdateWidthStatus();
}

void KaltoFrame::OpenFirstDocument(const wxString& fileToOpen)
{
    // A file that cannot be read leaves a new document and is told as File >
    // Open tells it, once the window it belongs to is up.
    if (!fileToOpen.empty()) {
        if (!OpenDocument(fileToOpen))
            CallAfter([this] { ShowFileFailure(FileOutcome::UnableToOpen); });
        return;
    }
    ResetDocument();
}

void KaltoFrame::BindWindowEvents()
{
    Bind(wxEVT_TEXT, &KaltoFrame::OnEditorNotify, this);
    Bind(wxEVT_MOVE, &KaltoFrame::OnMove, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &KaltoFrame::OnMenuHighlight, this);
    Bind(wxEVT_CONTEXT_MENU, &KaltoFrame::OnContextMenu, this);
}

void KaltoFrame::DisableUnconnectedCommands()
{
    std::vector<int> ids;
    for (const MenuItemSpec& item : AllMenuCommands())
        ids.push_back(item.id);
    for (int id = wxID_FILE1; id < wxID_FILE1 + kMaxRecentFiles; ++id)
        ids.push_back(id);
    for (int id : ids) {
        if (!IsCommandConnected(id))
            Bind(wxEVT_UPDATE_UI, &KaltoFrame::OnUpdateUnconnected, this, id);
    }
}
