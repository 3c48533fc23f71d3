// The File menu's document commands: New, Open, Open Recent, Save, Save As,
// Import, Export and Exit, and the save question when the window closes.
// Page Setup, Print Preview and Print are in kalto_frame_print.cpp.
#include "app/kalto_frame.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <memory>

#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_export.h"
#include "app/kalto_file_rules.h"
#include "app/kalto_menus.h"
#include "app/kalto_plain_file.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_progress_dialog.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"

namespace {

const int kProgressStyle = wxPD_APP_MODAL | wxPD_AUTO_HIDE;

wxString FromUtf8(const ByteString& text)
{
    return wxString::FromUTF8(text.Data(), static_cast<size_t>(text.Length()));
}

ByteString ToUtf8(const wxString& text)
{
    return ByteString(text.utf8_str().data());
}

ExportKind ExportKindOfCommand(int id)
{
    switch (id) {
    case CommandId::ExportBraille: return ExportKind::Braille;
    case CommandId::ExportFormattedBraille: return ExportKind::FormattedBraille;
    case CommandId::ExportUtf8Text: return ExportKind::Utf8Text;
    case CommandId::ExportBig5Text: return ExportKind::Big5Text;
    default: return ExportKind::GbkText;
    }
}

// The nodes between the document's markers as one chain of their own,
// leaving the document empty; null when it holds nothing. The sections
// lose their headers and footers, so that they take those of the section
// they are inserted after.
DocNode* DetachContent(KltFile& doc)
{
    DocNode* first = doc.Head() ? doc.Head()->Next() : nullptr;
    DocNode* last = doc.Tail() ? doc.Tail()->Prev() : nullptr;
    if (!first || !last || first == doc.Tail())
        return nullptr;
    doc.Head()->next = doc.Tail();
    doc.Tail()->prev = doc.Head();
    first->prev = nullptr;
    last->next = nullptr;
    for (DocNode* node = first; node; node = node->Next()) {
        SectionInfo* section = node->AsSection();
        if (!section)
            continue;
        for (DocNode** list : {&section->header, &section->footer}) {
            if (*list)
                FreeNodeList(*list);
            *list = nullptr;
        }
    }
    return first;
}

// The formatted braille export names every page it renders.
void ReportExportPage(void* data, int page)
{
    static_cast<KaltoProgressDialog*>(data)->Update(page, wxString::Format(_("Formatted braille page %d"), page));
}

int CountNodesAfterStart(const KltFile& doc)
{
    int count = 0;
    for (DocNode* node = doc.Head() ? doc.Head()->Next() : nullptr; node; node = node->Next())
        ++count;
    return count;
}

}  // namespace

void KaltoFrame::BindFileCommands()
{
    BindCommand(wxID_NEW, &KaltoFrame::OnNew);
    BindCommand(wxID_OPEN, &KaltoFrame::OnOpen);
    BindCommand(wxID_SAVE, &KaltoFrame::OnSave);
    BindCommand(wxID_SAVEAS, &KaltoFrame::OnSaveAs);
    BindCommand(CommandId::Import, &KaltoFrame::OnImport);
    BindCommandRange(CommandId::ExportBraille, CommandId::ExportGbkText, &KaltoFrame::OnExport);
    BindCommand(wxID_PAGE_SETUP, &KaltoFrame::OnPageSetup);
    BindCommand(wxID_PREVIEW, &KaltoFrame::OnPrintPreview);
    BindCommand(wxID_PRINT, &KaltoFrame::OnPrint);
    BindCommand(wxID_EXIT, &KaltoFrame::OnExit);
    BindCommandRange(wxID_FILE1, wxID_FILE9, &KaltoFrame::OnOpenRecent);
    Bind(wxEVT_CLOSE_WINDOW, &KaltoFrame::OnClose, this);
}

// ---- New, Open, Open Recent ----

void KaltoFrame::OnNew(wxCommandEvent&)
{
    if (!QuerySaveChanges())
        return;
    ResetDocument();
}

void KaltoFrame::OnOpen(wxCommandEvent&)
{
    if (!QuerySaveChanges())
        return;
    wxFileDialog dialog(this, _("Open File"), wxString(), wxString(), documentWildcard_,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (ShowModalKeepingSelection(dialog) != wxID_OK)
        return;
    statusCache_.ForgetPage();
    if (!OpenDocument(dialog.GetPath()))
        ShowFileFailure(FileOutcome::UnableToOpen);
}

void KaltoFrame::OnOpenRecent(wxCommandEvent& event)
{
    const size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index >= fileHistory_->GetCount())
        return;
    const wxString path = fileHistory_->GetHistoryFile(index);
    if (path.empty() || !QuerySaveChanges())
        return;
    statusCache_.ForgetPage();
    if (OpenDocument(path))
        return;
    // Looked up by its path: a save asked for above may have put another
    // entry in front of it.
    RemoveRecentFile(path);
    ShowFileFailure(FileOutcome::UnableToOpen);
}

bool KaltoFrame::OpenDocument(const wxString& givenPath)
{
    // The document and the recent files hold the file by its whole path: a
    // name given relative to the start-up folder would name another file
    // once a file dialog has changed the current folder, and Save would
    // write there.
    const wxString path = WholeFilePath(givenPath, wxGetCwd());
    // A file that cannot be read is told by the caller, not by the toolkit.
    wxLogNull quiet;
    const wxString extension = LowerExtension(path);
    // A document is known by its content: one saved under a braille or text
    // name is not read as braille or text.
    const FileKind kind = FileKindOfFile(path);
    bool read = false;
    // At start-up the window is not shown yet: a progress dialog over
    // nothing would only be in the way.
    std::unique_ptr<KaltoProgressDialog> progress;
    if (IsShown())
        progress = std::make_unique<KaltoProgressDialog>(_("Opening..."), path, ProgressRangeOfLength(FileLength(path)),
                                                         this, kProgressStyle);
    const ProgressCallback report = progress ? &KaltoProgressDialog::OnProgress : nullptr;
    if (IsDocumentFile(kind)) {
        document_->SetReadProgress(report, progress.get());
        read = document_->Open(path.utf8_str());
        document_->SetReadProgress(nullptr, nullptr);
        if (read) {
            AddRecentFile(path);
            // A template's content starts a new, untitled document; the
            // template itself stays among the recent files.
            if (kind == FileKind::Template) {
                document_->MakeUntitled();
            }
        }
    } else {
        ResetDocument();
        ByteString text;
        read = LoadTextFile(path, text) == FileOutcome::Done;
        if (read) {
            LoadPlainText(extension, text, report, progress.get());
            // The text is the document's content, not an edit of it; it
            // stays modified, so closing asks first.
            document_->ClearUndo();
            document_->SetDisplayName(PlainFileDisplayName(path));
        }
    }
    progress.reset();
    FocusActivePane();
    document_->NotifyWatchers(DocumentChange{DOCUMENT_NEW | DOCUMENT_MODIFIED, nullptr});
    return read;
}

void KaltoFrame::ResetDocument()
{
    statusCache_.ForgetPage();
    document_->OpenBlank(AppConfig ? ReadPageSetupDefaults(*AppConfig) : PageSetup());
}

// ---- Plain text into the panes ----

void KaltoFrame::LoadPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                               void* progressData)
{
    PutPlainText(nullptr, extension, text, progress, progressData);
}

void KaltoFrame::InsertPlainText(const wxString& extension, const ByteString& text, ProgressCallback progress,
                                 void* progressData)
{
    PutPlainText(&UndoNames[UNDO_IMPORT_FILE], extension, text, progress, progressData);
}

void KaltoFrame::PutPlainText(const ByteString* label, const wxString& extension, const ByteString& text,
                              ProgressCallback progress, void* progressData)
{
    const PaneKind pane = PaneForPlainFile(extension);
    if (pane == PaneKind::Braille)
        ActivateBraillePane();
    else
        ActivateTextPane();
    // Print text arrives locked, so later edits never re-translate it; the
    // insertion locks its own phrases and none of the user's. It stands
    // alone, never continuing the typing before it nor continued.
    GetActivePane()->Model().InsertParagraphsAtCaret(StepLabel(label, StepRun::Alone), text.Data(),
                                                     pane == PaneKind::Text, progress, progressData);
}

// ---- Save, Save As ----

void KaltoFrame::OnSave(wxCommandEvent&)
{
    SaveDocument();
}

void KaltoFrame::OnSaveAs(wxCommandEvent&)
{
    SaveDocument(SaveTo::AskedFile);
    UpdateTitle();
}

bool KaltoFrame::AskSavePath(wxString& path)
{
    wxFileDialog dialog(this, _("Save File"), wxString(), SaveDefaultName(document_->DisplayName()), SaveWildcard(),
                        wxFD_SAVE);
    if (ShowModalKeepingSelection(dialog) != wxID_OK)
        return false;
    path = SavePath(dialog.GetPath(), dialog.GetFilterIndex());
    return !wxFileName::Exists(path) ||
           KaltoMessageBox(SaveReplaceQuestion(path), wxOK | wxCANCEL | wxICON_QUESTION, this) == wxOK;
}

bool KaltoFrame::SaveDocument(SaveTo target)
{
    wxString path = target == SaveTo::OwnFile ? FromUtf8(document_->Path()) : wxString();
    if (path.empty() && !AskSavePath(path))
        return false;
    bool saved = false;
    {
        // A file that cannot be written is told once, below, not by the
        // toolkit as well.
        wxLogNull quiet;
        KaltoProgressDialog progress(_("Saving..."), path, ProgressRangeOfLength(CountNodesAfterStart(*document_)),
                                     this, kProgressStyle);
        document_->SetWriteProgress(&KaltoProgressDialog::OnProgress, &progress);
        saved = document_->SaveFile(ToUtf8(path).Data());
        document_->SetWriteProgress(nullptr, nullptr);
        progress.Hide();
    }
    FocusActivePane();
    if (saved)
        AddRecentFile(path);
    else
        ShowFileFailure(FileOutcome::UnableToSave);
    UpdateTitle();
    return saved;
}

bool KaltoFrame::QuerySaveChanges()
{
    if (!document_->IsModified())
        return true;
    const int answer = KaltoMessageBox(_("This file has been modified.  Save changes?"),
                                       wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, this);
    if (answer == wxCANCEL)
        return false;
    return answer != wxYES || SaveDocument();
}

// ---- Import ----

void KaltoFrame::OnImport(wxCommandEvent&)
{
    // No save question: the import adds to the current document.
    wxFileDialog dialog(this, _("Import File"), wxString(), wxString(), documentWildcard_,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (ShowModalKeepingSelection(dialog) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    const wxString extension = LowerExtension(path);
    bool imported = false;
    {
        // A file that cannot be read is told once, below, not by the toolkit
        // as well.
        wxLogNull quiet;
        KaltoProgressDialog progress(_("Importing..."), path, ProgressRangeOfLength(FileLength(path)), this,
                                     kProgressStyle);
        imported = IsDocumentFile(FileKindOfFile(path)) ? ImportDocumentFile(path, progress)
                                                        : ImportPlainFile(path, extension, progress);
        progress.Hide();
    }
    FocusActivePane();
    // The panes catch up with the import as the document tells them; the
    // title says at once that the document changed.
    UpdateTitle();
    if (!imported)
        ShowFileFailure(FileOutcome::UnableToImport);
}

bool KaltoFrame::ImportDocumentFile(const wxString& path, KaltoProgressDialog& progress)
{
    KaltoFile source(ExecutableDirectory);
    source.SetReadProgress(&KaltoProgressDialog::OnProgress, &progress);
    const bool read = source.Open(path.utf8_str());
    source.SetReadProgress(nullptr, nullptr);
    if (!read)
        return false;
    // A file with nothing in it imports as nothing.
    DocNode* chain = DetachContent(source);
    if (!chain)
        return true;
    GetActivePane()->Model().ReplaceSelection(StepLabel(&UndoNames[UNDO_IMPORT_FILE], StepRun::Alone), chain, 0);
    return true;
}

bool KaltoFrame::ImportPlainFile(const wxString& path, const wxString& extension, KaltoProgressDialog& progress)
{
    ByteString text;
    if (LoadTextFile(path, text) != FileOutcome::Done)
        return false;
    InsertPlainText(extension, text, &KaltoProgressDialog::OnProgress, &progress);
    return true;
}

// ---- Export ----

void KaltoFrame::OnExport(wxCommandEvent& event)
{
    const ExportKind kind = ExportKindOfCommand(event.GetId());
    wxFileDialog dialog(this, ExportDialogTitle(kind), wxString(),
                        ExportDefaultName(document_->Path(), document_->DisplayName(), kind), ExportWildcard(kind),
                        wxFD_SAVE | wxFD_CHANGE_DIR);
    if (ShowModalKeepingSelection(dialog) != wxID_OK)
        return;
    const wxString path = WithDefaultExtension(dialog.GetPath(), ExportExtension(kind));
    if (wxFileName::Exists(path) &&
        KaltoMessageBox(ExportReplaceQuestion(path), wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
        return;
    // The content is made whole before the file is touched, and replaces it
    // only once every byte is written.
    ByteString content;
    int unheld = 0;
    const FileOutcome outcome =
        ExportContent(event.GetId(), content, &unheld) ? WriteExportFile(path, content) : FileOutcome::UnableToExport;
    FocusActivePane();
    ShowFileFailure(outcome);
    // A file that lacks characters is not taken for the whole text.
    if (outcome == FileOutcome::Done && unheld > 0)
        KaltoMessageBox(ExportUnheldMessage(kind, unheld), wxOK | wxICON_WARNING, this);
}

bool KaltoFrame::ExportContent(int id, ByteString& out, int* unheld)
{
    const ExportKind kind = ExportKindOfCommand(id);
    if (kind != ExportKind::FormattedBraille)
        return BuildExportContent(*document_, kind, out, nullptr, nullptr, unheld);
    const int pages = document_->Pages().Count();
    bool built = false;
    {
        KaltoProgressDialog progress(_("Exporting..."),
                                     wxString::Format(_("Formatted braille page %d"), ExportProgressStartPage(pages)),
                                     ProgressRangeOfLength(pages), this, kProgressStyle);
        built = BuildExportContent(*document_, kind, out, &ReportExportPage, &progress, unheld);
        progress.Hide();
    }
    FocusActivePane();
    return built;
}

// ---- Recent files and messages ----

void KaltoFrame::AddRecentFile(const wxString& path)
{
    fileHistory_->AddFileToHistory(path);
    if (AppConfig)
        fileHistory_->Save(*AppConfig);
}

void KaltoFrame::RemoveRecentFile(const wxString& path)
{
    for (size_t i = 0; i < fileHistory_->GetCount(); ++i) {
        if (fileHistory_->GetHistoryFile(i) == path) {
            fileHistory_->RemoveFileFromHistory(i);
            return;
        }
    }
}

void KaltoFrame::ShowFileFailure(FileOutcome outcome)
{
    if (outcome != FileOutcome::Done)
        KaltoMessageBox(FileOutcomeMessage(outcome), wxOK | wxICON_ERROR, this);
}

// ---- Exit and closing ----

void KaltoFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

void KaltoFrame::OnClose(wxCloseEvent& event)
{
    // A close the system forces asks nothing.
    if (!event.CanVeto() || QuerySaveChanges()) {
        event.Skip();
        return;
    }
    event.Veto();
}
