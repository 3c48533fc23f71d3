// KaltoFrame: the main window. It owns the one document and shows it in two
// panes, braille above text, each in a labelled box inside a splitter, with
// the menu bar, the six-field status bar and the page-turn sounds. Every
// command reaches the panes through GetActivePane and GetInactivePane; the
// active pane is the document's active-pane flag, which a pane sets when it
// takes the focus.
//
// Where things live:
//   kalto_frame.cpp         construction of the object, the destructor, the
//                           pane accessors and the command registry below
//   kalto_frame_build.cpp   BuildFrameUi: the interface built in one pass
//   kalto_frame_core.cpp    pane notifications, pane switching, the title
//                           and mode field as the document changes, the
//                           context menu, update-UI handlers
//   kalto_frame_status.cpp  the status fields and page-turn sounds
//   cbe_frame.cpp           the edition's window (Braille Mode) and NewFrame
//
// Menu commands come in groups, one source file and one Bind...Commands()
// each, which BuildFrameUi calls in menu order:
//   kalto_frame_file.cpp         BindFileCommands         File menu, closing
//   kalto_frame_edit.cpp         BindEditCommands         Edit menu
//   kalto_frame_format.cpp       BindFormatCommands       Format menu
//   kalto_frame_translation.cpp  BindTranslationCommands  Options and Help
//   kalto_frame_pane.cpp         BindPaneCommands         the commands that are
//                                                         one operation of the
//                                                         active pane's model
// A command that is one operation of the active pane is a row of the table
// in kalto_frame_pane.cpp, run and enabled by the pane's command
// (editor/kalto_pane_commands.h). For any other, declare its handler in the
// group's block below and call BindCommand(id, &KaltoFrame::OnSomething) in
// the group's Bind method, with its update handler when it has one; each id
// takes exactly one handler. Every menu id without a handler is disabled by
// one update-UI rule, so no menu item or key is ever silent.
#ifndef KALTO_APP_KALTO_FRAME_H
#define KALTO_APP_KALTO_FRAME_H

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <set>

#include "app/kalto_file_outcome.h"
#include "app/kalto_status_bar.h"
#include "document/kalto_document_watch.h"
#include "document/kalto_progress.h"
#include "foundation/kalto_string.h"

class KaltoEditor;
class KaltoFile;
class KaltoInstantMessageDialog;
class KaltoProgressDialog;
class PageTurnPlayer;
class wxDialog;
class wxFileHistory;
class wxMenu;
class wxSplitterEvent;
class wxSplitterWindow;
class wxStaticBox;

// Options of the main window for the whole run. The three stored ones are
// read from the configuration when the window is built; the initial values
// are their defaults. Overwrite is never stored.
extern bool ShowParagraphMarks;  // "/show/mark"
extern bool ShowPhraseModes;     // "/show/mode"
extern bool PageFlipSound;       // "/alarm/page"
extern bool OverwriteMode;

class KaltoFrame : public wxFrame, private DocumentWatcher {
public:
    // A hidden frame titled with the display name at the given outer size;
    // BuildFrameUi builds the rest.
    explicit KaltoFrame(const wxSize& size);
    ~KaltoFrame() override;

    // Builds the document, menus, panes, status bar and bindings, and opens
    // fileToOpen (a new document when empty). Called once, before the frame
    // is shown.
    void BuildFrameUi(const wxString& displayName, const wxString& fileToOpen);

    // The braille pane when there is no document or the braille pane is
    // active, else the text pane; the inactive pane is the other.
    KaltoEditor* GetActivePane() const;
    KaltoEditor* GetInactivePane() const;
    KaltoEditor* GetBraillePane() const { return braillePane_; }
    KaltoEditor* GetTextPane() const { return textPane_; }
    KaltoFile* GetDocument() const { return document_.get(); }
    // The focus to the frame, then to the active pane.
    void FocusActivePane();

    // ---- Core (kalto_frame_core.cpp) ----
    // Moves the focus to the other pane, its caret on the same phrase in the
    // other script. The window stays frozen until the new pane reports the
    // focus, or until the events queued meanwhile have run.
    void SwitchPane(wxCommandEvent& event);
    void ActivateTextPane();
    void ActivateBraillePane();
    // Sets the title (and the window's name) only when it changes.
    void UpdateTitle();
    // Shows a file dialog modally, the active pane's caret and anchor kept.
    int ShowModalKeepingSelection(wxDialog& dialog);
    // True while a pane switch waits to thaw the window.
    bool IsThawPending() const { return pendingThaw_; }

    // ---- Status bar (kalto_frame_status.cpp) ----
    void UpdatePositionStatus();
    void UpdatePaneStatus();
    void UpdateModeStatus();
    void UpdateOverwriteStatus();
    void UpdateWidthStatus();
    // Flashes a mode announcement after refreshing the mode field.
    void ShowModeMessage(const wxString& message);
    // The player of the page-turn sounds (tests put a recording one in).
    void SetPageTurnPlayer(std::unique_ptr<PageTurnPlayer> player);

    // ---- Commands ----
    // Whether a handler is connected to the menu command id.
    bool IsCommandConnected(int id) const { return connected_.count(id) > 0; }

    // ---- Help commands (kalto_frame_translation.cpp) ----
    // Opens an address in the default browser; User Tutorial calls it
    // (tests put a recording one in).
    using BrowserLauncher = std::function<bool(const wxString& url)>;
    void SetBrowserLauncher(BrowserLauncher launcher) { openBrowser_ = std::move(launcher); }

    // ---- File commands (kalto_frame_file.cpp) ----
    // Replaces the document by the file at path and brings the panes to its
    // start: a document file as read, a template as an untitled copy, any
    // other file as plain text in a fresh document named after it (path
    // empty, modified, nothing to undo). Shows no message; false when the
    // file could not be read, leaving a new untitled document.
    bool OpenDocument(const wxString& path);
    // A fresh document on the page geometry saved as the default (the
    // built-in one when the saved set is missing or unusable).
    void ResetDocument();
    // Where SaveDocument writes: the document's own file (asking for one
    // when it has none), or one asked for whatever it has (Save As).
    enum class SaveTo { OwnFile, AskedFile };
    // Saves, asking for a file (and about replacing one) as target says; a
    // failure shows "Unable to save file." and leaves any earlier file and
    // the document's own as they were. True when the file was written.
    bool SaveDocument(SaveTo target = SaveTo::OwnFile);
    // Asks whether to save a modified document; true when the caller may go
    // on replacing or dropping it.
    bool QuerySaveChanges();

protected:
    // ---- Edition hooks ----
    // Fills the Braille Mode submenu; adds to the Export submenu; connects
    // the Braille Mode handlers (the last binding step); the status name of
    // the document's translation mode; the openable patterns, ";"-separated.
    virtual void AppendBrailleModeItems(wxMenu* menu);
    virtual void AppendExportItems(wxMenu* menu);
    virtual void BindBrailleModeHandlers();
    virtual wxString GetBrailleModeName();
    virtual void GetDocumentWildcard(ByteString& patterns);

    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;

    // Connects a menu command to its handler, a method of this frame's class
    // or of a base, and to the update handler that enables, checks or
    // labels its item, when it has one; each id once.
    template <typename Class>
    void BindCommand(int id, void (Class::*handler)(wxCommandEvent&), void (Class::*update)(wxUpdateUIEvent&) = nullptr)
    {
        NoteConnected(id);
        Bind(wxEVT_MENU, handler, static_cast<Class*>(this), id);
        if (update)
            Bind(wxEVT_UPDATE_UI, update, static_cast<Class*>(this), id);
    }
    // The same for a run of ids (the recent files) sharing one handler.
    template <typename Class>
    void BindCommandRange(int first, int last, void (Class::*handler)(wxCommandEvent&))
    {
        for (int id = first; id <= last; ++id)
            NoteConnected(id);
        Bind(wxEVT_MENU, handler, static_cast<Class*>(this), first, last);
    }

    // ---- File commands (kalto_frame_file.cpp, kalto_frame_print.cpp) ----
    void BindFileCommands();
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOpenRecent(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    // The five Export items, told apart by their ids.
    void OnExport(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    // Puts the UTF-8 text of a plain file into the active pane's document:
    // braille text ("brl", "bfm") into the braille pane, anything else into
    // the text pane, translated and locked. LoadPlainText fills the fresh
    // document of an open, InsertPlainText inserts at the caret as one
    // "import file" step. Only the inserted phrases are locked.
    virtual void LoadPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                               void* progressData);
    virtual void InsertPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                                 void* progressData);
    // out becomes the bytes of the export of command id (one of the five
    // Export items); false when they cannot be made. unheld (when given)
    // becomes the number of characters the export's character set could not
    // hold and left out.
    virtual bool ExportContent(int id, ByteString& out, int* unheld = nullptr);

    // ---- Edit commands (kalto_frame_edit.cpp) ----
    void BindEditCommands();
    // Undo and Redo work on the document's one history, which tells both
    // panes; a step made in the other pane brings that pane back.
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    // Find... and Replace... show the find dialog; Find Next (F3) repeats the
    // stored search; Replace All (F4) replaces every match as one step and
    // leaves the stored command as it was.
    void OnFind(wxCommandEvent& event);
    void OnFindNext(wxCommandEvent& event);
    void OnReplaceAll(wxCommandEvent& event);
    void OnUpdateFindNext(wxUpdateUIEvent& event);
    void OnGoto(wxCommandEvent& event);

    // ---- Format commands (kalto_frame_format.cpp) ----
    void BindFormatCommands();
    void OnSectionProperties(wxCommandEvent& event);
    void OnFieldLayout(wxCommandEvent& event);
    void OnParagraphProperties(wxCommandEvent& event);

    // ---- Translation, option and help commands (kalto_frame_translation.cpp) ----
    void BindTranslationCommands();
    void OnOverwrite(wxCommandEvent& event);
    void OnFullWidth(wxCommandEvent& event);
    void OnCustomTranslation(wxCommandEvent& event);
    void OnManualTranslate(wxCommandEvent& event);
    void OnLockTranslation(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnParagraphMarks(wxCommandEvent& event);
    void OnHighlightPhraseModes(wxCommandEvent& event);
    void OnPageFlipSound(wxCommandEvent& event);
    void OnUserTutorial(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // Flashes a short announcement over the window for about a second; the
    // focus and every key typed meanwhile stay with the window.
    void ShowInstantMessage(const wxString& message);
    // The announcement's box, made with the first one; the window takes it
    // along when it goes.
    wxWeakRef<KaltoInstantMessageDialog> announcement_;
    // The default browser through the toolkit unless a test put another in.
    BrowserLauncher openBrowser_;

    // ---- Pane commands (kalto_frame_pane.cpp) ----
    void BindPaneCommands();
    // Runs the table's command on the active pane's model, and enables it by
    // the command's rule.
    void OnPaneCommand(wxCommandEvent& event);
    void OnUpdatePaneCommand(wxUpdateUIEvent& event);

    // ---- Update handlers of the commands (kalto_frame_core.cpp) ----
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    // Manual Translate: enabled with a selection.
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnUpdateSwitchPane(wxUpdateUIEvent& event);
    void OnUpdateOverwrite(wxUpdateUIEvent& event);
    void OnUpdateFullWidth(wxUpdateUIEvent& event);
    void OnUpdateCustomTranslation(wxUpdateUIEvent& event);
    void OnUpdateParagraphMarks(wxUpdateUIEvent& event);
    void OnUpdateHighlightPhraseModes(wxUpdateUIEvent& event);
    void OnUpdatePageFlipSound(wxUpdateUIEvent& event);

    // The statuses of the position fields; New and Open forget the page.
    StatusPositionCache statusCache_;
    bool pendingThaw_ = false;
    wxSplitterWindow* splitter_ = nullptr;
    KaltoEditor* braillePane_ = nullptr;
    KaltoEditor* textPane_ = nullptr;
    wxStaticBox* brailleBox_ = nullptr;
    wxStaticBox* textBox_ = nullptr;
    wxFont boldLabelFont_;
    wxFont normalLabelFont_;
    std::unique_ptr<PageTurnPlayer> sounds_;
    wxString documentWildcard_;
    std::unique_ptr<wxFileHistory> fileHistory_;
    std::unique_ptr<KaltoFile> document_;

private:
    // ---- Construction steps (kalto_frame_build.cpp) ----
    wxMenu* BuildMenus(const wxString& displayName);
    void BuildPanes();
    void OnSplitterSize(wxSizeEvent& event);
    void OnSashDragged(wxSplitterEvent& event);
    void CentreSash();
    void ApplyPaneSettings();
    void BuildStatusBar();
    void OpenFirstDocument(const wxString& fileToOpen);
    void BindWindowEvents();
    // The last step: every menu id still without a handler is disabled.
    void DisableUnconnectedCommands();

    // ---- Core handlers (kalto_frame_core.cpp) ----
    void OnEditorNotify(wxCommandEvent& event);
    // The title and the mode field follow the document; the panes follow it
    // by themselves.
    void OnDocumentChanged(const DocumentChange& change) override;
    void OnPaneFocus(int id);
    // Tells the user what the pane's last paste left out.
    void ReportPasteLoss(int id);
    // Tells the user why the document refused the last change (a limit of
    // its file), once the command that asked for it is over.
    void ReportRefusal();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnUpdateUnconnected(wxUpdateUIEvent& event);
    // Ends the freeze of a pane switch, when one is pending.
    void ThawPendingSwitch();
    // The update-UI pass that ends each status update.
    void RunUpdateUi();

    void NoteConnected(int id);

    // ---- File commands (kalto_frame_file.cpp) ----
    // Asks for the path of an untitled document's save; false when the
    // user gave none or would not replace the file.
    bool AskSavePath(wxString& path);
    bool ImportDocumentFile(const wxString& path, KaltoProgressDialog& progress);
    bool ImportPlainFile(const wxString& path, const wxString& extension, KaltoProgressDialog& progress);
    void PutPlainText(const ByteString* label, const wxString& extension, const ByteString& text,
                      ProgressCallback progress, void* progressData);
    // Adds path to the front of the recent files and stores the list.
    void AddRecentFile(const wxString& path);
    void RemoveRecentFile(const wxString& path);
    // The one message a failed file command ends with.
    void ShowFileFailure(FileOutcome outcome);

    // The printer queue the last print of this run went to, which the next
    // print dialog chooses first; empty before the first.
    wxString printQueue_;
    std::set<int> connected_;
    bool documentRefreshPending_ = false;
    bool refusalPending_ = false;
    bool sashDragged_ = false;
};

// The edition's main window, which the edition provides, built and holding
// fileToOpen (a new document when empty), still hidden.
KaltoFrame* NewFrame(const wxString& fileToOpen, const wxSize& size);

#endif
