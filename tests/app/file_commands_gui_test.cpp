// The File menu's commands on the real main window under Xvfb: the file
// dialogs answered in the toolkit's own chooser, message boxes answered as
// they come, files checked byte for byte, and printing received by a
// private print server.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/zstream.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../translation/two_form_braille.h"
#include "app/kalto_app_globals.h"
#include "app/kalto_menus.h"
#include "dialog_test_support.h"
#include "dialogs/kalto_page_dialog.h"
#include "dialogs/kalto_preview_dialog.h"
#include "dialogs/kalto_print_dialog.h"
#include "document/kalto_clipboard.h"
#include "document/kalto_io.h"
#include "document/kalto_print.h"
#include "editor/kalto_editor.h"
#include "foundation/kalto_globals.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"
#include "io_fixture.h"
#include "kalto_test_catalogue.h"
#include "print_dialog_test_support.h"
#include "print_server.h"
#include "recording_log.h"
#include "translation/kalto_input_filter.h"
#include "translation/kalto_translator.h"

namespace {

using kalto_test::MessageBoxAnswers;
using kalto_test::WaitFor;
using kalto_test::WhenModalShown;

const wxString kModifiedQuestion = wxS("This file has been modified.  Save changes?");

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Chooses path in the file dialog on screen as a user does: the filter
// (when one is given) and the file in the toolkit's chooser, then its
// accept button.
void ChooseFile(GtkWindow* window, const std::string& path, int filter = -1,
                const std::function<void()>& beforeAccept = nullptr)
{
    ASSERT_TRUE(GTK_IS_FILE_CHOOSER(window)) << "the dialog on screen is not a file dialog";
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(window);
    if (filter >= 0) {
        GSList* filters = gtk_file_chooser_list_filters(chooser);
        if (void* chosen = g_slist_nth_data(filters, static_cast<guint>(filter)))
            gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(chosen));
        g_slist_free(filters);
    }
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
        const size_t slash = path.rfind('/');
        gtk_file_chooser_set_current_folder(chooser, path.substr(0, slash).c_str());
        gtk_file_chooser_set_current_name(chooser, path.substr(slash + 1).c_str());
    } else {
        gtk_file_chooser_set_filename(chooser, path.c_str());
    }
    EXPECT_TRUE(WaitFor([&] {
        gchar* chosen = gtk_file_chooser_get_filename(chooser);
        const bool same = chosen && path == chosen;
        g_free(chosen);
        return same;
    })) << path;
    if (beforeAccept)
        beforeAccept();
    gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_ACCEPT);
}

// Answers every modal dialog of class T without showing it, counting them;
// the others are shown.
template <class T>
class AnswerDialogs : public wxModalDialogHook {
public:
    explicit AnswerDialogs(int endCode) : endCode_(endCode) { Register(); }
    ~AnswerDialogs() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!dynamic_cast<T*>(dialog))
            return wxID_NONE;
        ++count;
        return endCode_;
    }
    void Exit(wxDialog*) override {}

private:
    int endCode_;
};

// While alive, the process acts as an ordinary user: root reads and writes
// any file whatever its mode.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (geteuid() == 0) {
            const gid_t nobody = 65534;
            switched_ = setegid(nobody) == 0 && seteuid(nobody) == 0;
        }
    }
    ~AsOrdinaryUser()
    {
        if (switched_) {
            EXPECT_EQ(seteuid(0), 0);
            EXPECT_EQ(setegid(0), 0);
        }
    }

private:
    bool switched_ = false;
};

// While alive, folder is read-only to the process, which acts as an
// ordinary user.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder) : folder_(folder)
    {
        chmod(folder_.c_str(), 0555);
        user_ = std::make_unique<AsOrdinaryUser>();
    }
    ~ReadOnlyFolder()
    {
        user_.reset();
        chmod(folder_.c_str(), 0700);
    }

private:
    std::string folder_;
    std::unique_ptr<AsOrdinaryUser> user_;
};

// The names in folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    wxDir dir(wxString::FromUTF8(folder));
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(Utf8(name));
    std::sort(names.begin(), names.end());
    return names;
}

std::string Gunzip(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZlibInputStream unzip(in, wxZLIB_GZIP);
    std::string out;
    char buffer[4096];
    while (unzip.Read(buffer, sizeof buffer).LastRead() > 0)
        out.append(buffer, unzip.LastRead());
    return out;
}

// What the embosser receives: every page's lines ended by CR LF but the
// last, and a form feed after each page; pages first to last when given.
std::string EmbossedPages(KltFile& doc, int first = 1, int last = INT_MAX)
{
    std::string bytes;
    for (int page = first; page <= doc.Pages().Count() && page <= last; ++page) {
        ByteString text;
        doc.RenderPage(text, page);
        text.ReplaceAll("\n", "\r\n");
        bytes += Str(text) + "\f";
    }
    return bytes;
}

// A document of three pages of 26 lines.
std::string ThreePages()
{
    std::string description = "S\nF\n";
    for (int i = 0; i < 70; ++i)
        description += "P : line {line}\n";
    return description;
}

class FileCommandsTest : public MainWindowTest {
protected:
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        wxPrintFactory::SetPrintFactory(NewPrintFactory(NewPrintDialog));
    }
    static void TearDownTestSuite()
    {
        wxPrintFactory::SetPrintFactory(nullptr);
        MainWindowTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The file dialogs make the folder of the chosen file the current
        // one, and the test's folder goes when the test ends.
        workingFolder_ = wxGetCwd();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        wxSetWorkingDirectory(workingFolder_);
    }

    // Shows the window and waits for the braille pane's focus. Its size is
    // not checked: once a file dialog has been up, the toolkit's guess of
    // the window manager's frame for new windows can be a few pixels off.
    bool ShowWindow()
    {
        frame_->Show();
        return kalto_test::WaitUntilDrawn(frame_) && WaitForFocus(frame_->GetBraillePane());
    }

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    // Runs the menu command, choosing path (with filter) in the file dialog
    // it shows.
    void RunChoosing(int id, const std::string& path, int filter = -1,
                     const std::function<void()>& beforeAccept = nullptr)
    {
        WhenModalShown choose([&](GtkWindow* window) { ChooseFile(window, path, filter, beforeAccept); });
        frame_->ProcessCommand(id);
        EXPECT_TRUE(choose.Ran()) << "no file dialog for command " << id;
    }

    std::string Title() const { return Utf8(frame_->GetTitle()); }
    KaltoFile& Doc() const { return *frame_->GetDocument(); }

    // The entries of the Open Recent submenu and of the stored list.
    size_t RecentMenuItems() const
    {
        wxMenuBar* bar = frame_->GetMenuBar();
        wxMenu* file = bar->GetMenu(0);
        for (wxMenuItem* item : file->GetMenuItems()) {
            if (item->IsSubMenu() && item->GetItemLabelText() == wxS("Open Recent"))
                return item->GetSubMenu()->GetMenuItemCount();
        }
        ADD_FAILURE() << "no Open Recent submenu";
        return 0;
    }
    std::string StoredRecent(int n) const { return Utf8(AppConfig->Read(wxString::Format("/file%d", n))); }

    std::string PaneText(KaltoEditor* pane) const
    {
        ByteString text;
        pane->Model().GetPlainText(text);
        return Str(text);
    }

    wxString workingFolder_;
};

// ---- Opening ----

TEST_F(FileCommandsTest, OpenTakesDocumentsTemplatesAndTextByTheirExtension)
{
    const std::string story = SaveDocument("S\nF\nP : ab{ab}\n", "STORY.KLT");
    const std::string form = SaveDocument("S\nF\nP : cd{cd}\n", "form.btt");
    const std::string notes = PathOf("notes.txt");
    WriteFileBytes(notes, "\xE4\xB8\xAD\xE6\x96\x87");  // 中文
    Build();
    ASSERT_TRUE(ShowWindow());
    MessageBoxAnswers boxes({wxID_CANCEL});

    // The extension is compared in lower case.
    RunChoosing(wxID_OPEN, story);
    EXPECT_EQ(Title(), "STORY.KLT - Kalto");
    EXPECT_EQ(Str(Doc().Path()), story);
    EXPECT_EQ(PaneText(frame_->GetBraillePane()), "ab");
    EXPECT_EQ(StoredRecent(1), story);

    // A template opens untitled and goes into the recent files.
    RunChoosing(wxID_OPEN, form);
    EXPECT_TRUE(frame_->GetTitle().Matches("doc*.klt - Kalto")) << Title();
    EXPECT_EQ(Str(Doc().Path()), "");
    EXPECT_EQ(PaneText(frame_->GetBraillePane()), "cd");
    EXPECT_EQ(StoredRecent(1), form);
    EXPECT_EQ(StoredRecent(2), story);
    EXPECT_EQ(RecentMenuItems(), 2u);

    // Text opens translated and locked, modified, with nothing to undo, and
    // stays out of the recent files.
    RunChoosing(wxID_OPEN, notes);
    EXPECT_EQ(Title(), "notes.klt * - Kalto");
    EXPECT_EQ(Str(Doc().Path()), "");
    EXPECT_FALSE(Doc().CanUndo());
    EXPECT_TRUE(WaitForFocus(frame_->GetTextPane()));
    EXPECT_EQ(PaneText(frame_->GetTextPane()), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_NE(PaneText(frame_->GetBraillePane()), "");
    for (DocNode* phrase : PhraseNodes(Doc().Head())) {
        if (phrase->AsPhrase()->text.Length() > 0) {
            EXPECT_TRUE(phrase->AsPhrase()->locked) << Str(phrase->AsPhrase()->text);
        }
    }
    EXPECT_EQ(StoredRecent(1), form);
    EXPECT_TRUE(boxes.seen.empty());

    // New asks first; Cancel keeps the text.
    frame_->ProcessCommand(wxID_NEW);
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{kModifiedQuestion});
    EXPECT_EQ(Title(), "notes.klt * - Kalto");
}

TEST_F(FileCommandsTest, AFileThatCannotBeReadLeavesANewDocumentAndOneMessage)
{
    const std::string story = SaveDocument("S\nF\nP : ab{ab}\n", "story.klt");
    const std::string broken = PathOf("broken.klt");
    WriteFileBytes(broken, "not a document");
    const std::string big = PathOf("big.txt");
    FILE* file = std::fopen(big.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(ftruncate(fileno(file), 65LL * 1024 * 1024), 0);  // past the size plain files may have
    std::fclose(file);
    Build(story);
    ASSERT_TRUE(ShowWindow());
    for (const std::string& path : {broken, big}) {
        SCOPED_TRACE(path);
        MessageBoxAnswers boxes;
        RunChoosing(wxID_OPEN, path);
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxS("Unable to open file.")});
        EXPECT_TRUE(frame_->GetTitle().Matches("doc*.klt - Kalto")) << Title();
        EXPECT_EQ(PaneText(frame_->GetBraillePane()), "");
        EXPECT_EQ(StoredRecent(1), story);
    }
}

// A file named on the command line that cannot be read is told as File >
// Open tells it, once and over the shown window, which then holds a new
// document.
TEST_F(FileCommandsTest, AFileNamedAtStartUpThatCannotBeReadIsToldOnce)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    const std::string broken = PathOf("broken.klt");
    WriteFileBytes(broken, "not a document");
    const struct {
        std::string path;
        bool chinese;
        const char* screenshot;
    } cases[] = {
        {broken, false, "startup_unreadable_file"},
        {broken, true, "startup_unreadable_file_zh_TW"},
        {PathOf("missing.klt"), false, nullptr},
        {PathOf("missing.txt"), false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::unique_ptr<kalto_test::StagedChineseCatalogue> chinese;
        if (c.chinese)
            chinese = std::make_unique<kalto_test::StagedChineseCatalogue>();
        // The box comes up on screen.
        MessageBoxAnswers boxes({wxID_NONE});
        bool windowShown = false;
        WhenModalShown answer([&](GtkWindow* window) {
            windowShown = frame_->IsShown();
            if (c.screenshot) {
                EXPECT_FALSE(kalto_test::SaveScreenshot(window, c.screenshot).empty());
            }
            kalto_test::PressKey(WXK_RETURN);
        });
        Build(c.path);
        ASSERT_TRUE(ShowWindow());
        EXPECT_TRUE(WaitFor([&] { return answer.Ran(); }));
        // Whatever the window had queued has run once this has.
        bool settled = false;
        frame_->CallAfter([&] { settled = true; });
        EXPECT_TRUE(WaitFor([&] { return settled; }));
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxGetTranslation("Unable to open file.")});
        for (const auto& box : boxes.seen)
            EXPECT_EQ(box.parent, frame_);
        EXPECT_TRUE(windowShown);
        EXPECT_TRUE(frame_->GetTitle().Matches("doc*.klt - *")) << Title();
        EXPECT_EQ(PaneText(frame_->GetBraillePane()), "");
        EXPECT_TRUE(WaitForFocus(frame_->GetBraillePane()));
        Close();
    }
}

TEST_F(FileCommandsTest, ADeletedRecentFileLeavesTheMenuAfterTheFailedAttempt)
{
    const std::string first = SaveDocument("S\nF\nP : ab{ab}\n", "first.klt");
    const std::string second = SaveDocument("S\nF\nP : cd{cd}\n", "second.klt");
    Build(first);
    ASSERT_TRUE(ShowWindow());
    RunChoosing(wxID_OPEN, second);
    ASSERT_EQ(RecentMenuItems(), 2u);

    // Entry 2 is the first file, opened again from the menu.
    frame_->ProcessCommand(wxID_FILE2);
    EXPECT_EQ(Str(Doc().Path()), first);
    EXPECT_EQ(StoredRecent(1), first);

    ASSERT_EQ(std::remove(second.c_str()), 0);
    MessageBoxAnswers boxes;
    frame_->ProcessCommand(wxID_FILE2);
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxS("Unable to open file.")});
    EXPECT_EQ(RecentMenuItems(), 1u);
    EXPECT_TRUE(frame_->GetTitle().Matches("doc*.klt - Kalto")) << Title();
    // The stored list keeps it until the next open or save writes the list.
    EXPECT_EQ(StoredRecent(2), second);
    frame_->ProcessCommand(wxID_FILE1);
    EXPECT_EQ(Str(Doc().Path()), first);
    EXPECT_EQ(StoredRecent(2), "");
}

TEST_F(FileCommandsTest, AFileNamedWithoutItsFolderIsSavedWhereItWasFound)
{
    const std::string story = SaveDocument("S\nF\nP : ab{ab}\n", "story.klt");
    const std::string texts = PathOf("texts");
    ASSERT_EQ(mkdir(texts.c_str(), 0700), 0);
    const std::string notes = texts + "/notes.txt";
    WriteFileBytes(notes, "cd");
    // Started in the document's folder with its bare name, as a user types
    // it on the command line.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(folder_)));
    Build("story.klt");
    ASSERT_TRUE(ShowWindow());
    EXPECT_EQ(Str(Doc().Path()), story);
    EXPECT_EQ(StoredRecent(1), story);

    // The import dialog makes the text's folder the current one; saving
    // still writes the document that was opened.
    const std::string before = ReadFileBytes(story);
    RunChoosing(CommandId::Import, notes);
    ASSERT_EQ(Title(), "story.klt * - Kalto");
    frame_->ProcessCommand(wxID_SAVE);
    EXPECT_EQ(Title(), "story.klt - Kalto");
    EXPECT_NE(ReadFileBytes(story), before);
    EXPECT_EQ(FolderEntries(texts), std::vector<std::string>{"notes.txt"});
}

// ---- Saving ----

TEST_F(FileCommandsTest, SaveAsWithoutAnExtensionWritesACompressedDocumentOrTemplate)
{
    const std::string story = SaveDocument("S\nF\nP : ab{ab}\n", "story.klt");
    Build(story);
    ASSERT_TRUE(ShowWindow());
    RunChoosing(wxID_SAVEAS, PathOf("x"), 0);
    const std::string saved = ReadFileBytes(PathOf("x.klt"));
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved.substr(0, 2), "\x1F\x8B");
    ByteString xml;
    StringOutput out(xml);
    ASSERT_TRUE(Doc().WriteXml(out));
    EXPECT_EQ(Gunzip(saved), Str(xml));
    EXPECT_EQ(Title(), "x.klt - Kalto");
    EXPECT_EQ(StoredRecent(1), PathOf("x.klt"));

    // Filter 1 makes a template; a document's own extension stays as typed,
    // whichever filter is chosen.
    RunChoosing(wxID_SAVEAS, PathOf("report"), 1);
    EXPECT_EQ(ReadFileBytes(PathOf("report.btt")).substr(0, 2), "\x1F\x8B");
    RunChoosing(wxID_SAVEAS, PathOf("report.KLT"), 1);
    EXPECT_EQ(ReadFileBytes(PathOf("report.KLT")).substr(0, 2), "\x1F\x8B");
    EXPECT_EQ(Title(), "report.KLT - Kalto");

    // Replacing asks first; Cancel keeps the document where it was.
    MessageBoxAnswers boxes({wxID_CANCEL});
    const std::string before = ReadFileBytes(PathOf("x.klt"));
    RunChoosing(wxID_SAVEAS, PathOf("x"), 0);
    EXPECT_EQ(boxes.Messages(),
              std::vector<wxString>{wxS("The file \"x.klt\" already exists.\nDo you want to replace it?")});
    EXPECT_EQ(Str(Doc().Path()), PathOf("report.KLT"));
    EXPECT_EQ(Title(), "report.KLT - Kalto");
    EXPECT_EQ(ReadFileBytes(PathOf("x.klt")), before);
}

// Every name the Save File dialog takes: what is written is a document
// under a document's name, opens as the same document, and a braille or
// text file under the name typed stays as it was.
TEST_F(FileCommandsTest, WhatSaveAsWritesUnderAnyNameOpensAsTheSameDocument)
{
    const std::string story =
        SaveDocument("S header=.|$page|x~y\nF\nP : ab{ab}\nP align=1 indent=2,0,0 : cd.ef{cd ef}\n", "story.klt");
    Build(story);
    ASSERT_TRUE(ShowWindow());
    auto nodes = [&] {
        ByteString out;
        SerializeNodes(out, Doc().Head());
        return Str(out);
    };
    auto file = [&] {
        ByteString out;
        StringOutput sink(out);
        EXPECT_TRUE(Doc().WriteXml(sink));
        return Str(out);
    };
    const std::string savedNodes = nodes();
    const std::string savedFile = file();
    struct Case {
        const char* typed;
        int filter;
        const char* written;
        const char* usersFile;  // what was under the typed name before, if anything
    };
    const Case cases[] = {
        {"a", 0, "a.klt", nullptr},
        {"b.klt", 0, "b.klt", nullptr},
        {"C.KLT", 1, "C.KLT", nullptr},
        {"d", 1, "d.btt", nullptr},
        {"e.btt", 0, "e.btt", nullptr},
        {"f.brl", 0, "f.brl.klt", "ab cd\r\nef"},
        {"g.bfm", 0, "g.bfm.klt", "ab\fcd\f\x1A"},
        {"h.txt", 0, "h.txt.klt", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"i.BRL", 1, "i.BRL.btt", "xy"},
        {"j.doc", 0, "j.doc.klt", "the user's own"},
        {"k.brl", 0, "k.brl.klt", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.usersFile)
            WriteFileBytes(PathOf(c.typed), c.usersFile);
        MessageBoxAnswers boxes;
        RunChoosing(wxID_SAVEAS, PathOf(c.typed), c.filter);
        EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().message;
        EXPECT_EQ(Title(), std::string(c.written) + " - Kalto");
        EXPECT_EQ(ReadFileBytes(PathOf(c.written)).substr(0, 2), "\x1F\x8B");
        if (c.usersFile) {
            EXPECT_EQ(ReadFileBytes(PathOf(c.typed)), c.usersFile);
        } else if (std::string(c.typed) != c.written) {
            EXPECT_FALSE(wxFileExists(wxString::FromUTF8(PathOf(c.typed))));
        }

        RunChoosing(wxID_OPEN, PathOf(c.written));
        EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().message;
        EXPECT_EQ(nodes(), savedNodes);
        EXPECT_EQ(file(), savedFile);
        EXPECT_EQ(StoredRecent(1), PathOf(c.written));
    }
}

// A document written under a braille or text name, as earlier versions
// saved one, opens as a document from every way in: Open, Open Recent and
// the command line.
TEST_F(FileCommandsTest, ADocumentUnderABrailleOrTextNameOpensAsADocument)
{
    const std::string description = "S\nF\nP : ab{ab}\nP : cd{cd}\n";
    const std::string plain = PathOf("plain.txt");
    {
        KaltoFile doc(ExecutableDirectory);
        BuildDocument(doc, description);
        ASSERT_TRUE(doc.Save(plain.c_str()));  // plain XML, not compressed
    }
    const std::string braille = SaveDocument(description, "saved.brl");
    const std::string text = SaveDocument(description, "saved.txt");
    auto expectDocument = [&](const std::string& path) {
        EXPECT_EQ(Str(Doc().Path()), path);
        EXPECT_EQ(Title(), path.substr(path.rfind('/') + 1) + " - Kalto");
        EXPECT_EQ(PaneText(frame_->GetBraillePane()), "ab\r\ncd");
        EXPECT_FALSE(Doc().IsModified());
    };
    Build(text);
    ASSERT_TRUE(ShowWindow());
    expectDocument(text);
    MessageBoxAnswers boxes;
    for (const std::string& path : {braille, plain}) {
        SCOPED_TRACE(path);
        RunChoosing(wxID_OPEN, path);
        expectDocument(path);
    }
    // Entry 3 is the first file opened.
    frame_->ProcessCommand(wxID_FILE3);
    expectDocument(text);
    EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().message;
}

TEST_F(FileCommandsTest, AFailedSaveOrExportKeepsTheOldFileAndSaysSoOnce)
{
    const std::string story = SaveDocument("S\nF\nP : ab{ab}\n", "story.klt");
    const std::string exported = PathOf("story.bfm");
    WriteFileBytes(exported, "the earlier export\r\n");
    Build(story);
    ASSERT_TRUE(ShowWindow());
    frame_->GetActivePane()->Model().InsertTextAtCaret(nullptr, "xy");
    ASSERT_TRUE(WaitFor([&] { return Title() == "story.klt * - Kalto"; })) << Title();
    const std::string oldStory = ReadFileBytes(story);
    const std::string oldExport = ReadFileBytes(exported);
    const std::vector<std::string> entries = FolderEntries(folder_);

    {
        // A disk that fills after 3 bytes.
        MessageBoxAnswers boxes;
        EXPECT_TRUE(UnderFileSizeLimit(3, [&] {
            frame_->ProcessCommand(wxID_SAVE);
            return true;
        }));
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxS("Unable to save file.")});
    }
    {
        // A disk already full: not one byte goes in.
        MessageBoxAnswers boxes;
        RecordingLog log;
        EXPECT_TRUE(UnderFileSizeLimit(0, [&] {
            frame_->ProcessCommand(wxID_SAVE);
            return true;
        }));
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxS("Unable to save file.")});
        EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    }
    {
        MessageBoxAnswers boxes;
        ReadOnlyFolder readOnly(folder_);
        frame_->ProcessCommand(wxID_SAVE);
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxS("Unable to save file.")});
    }
    EXPECT_EQ(ReadFileBytes(story), oldStory);
    EXPECT_EQ(Title(), "story.klt * - Kalto");
    EXPECT_TRUE(Doc().CanUndo());

    const wxString replace = wxS("A file named \"story.bfm\" already exists.\nDo you want to replace it?");
    {
        MessageBoxAnswers boxes;
        UnderFileSizeLimit(3, [&] {
            RunChoosing(CommandId::ExportFormattedBraille, exported);
            return true;
        });
        EXPECT_EQ(boxes.Messages(), (std::vector<wxString>{replace, wxS("Unable to export file.")}));
    }
    {
        MessageBoxAnswers boxes;
        ReadOnlyFolder readOnly(folder_);
        RunChoosing(CommandId::ExportFormattedBraille, exported);
        EXPECT_EQ(boxes.Messages(), (std::vector<wxString>{replace, wxS("Unable to export file.")}));
    }
    EXPECT_EQ(ReadFileBytes(exported), oldExport);
    EXPECT_EQ(FolderEntries(folder_), entries);
}

TEST_F(FileCommandsTest, ClosingAModifiedDocumentAsksFirst)
{
    Build();
    ASSERT_TRUE(ShowWindow());
    frame_->GetActivePane()->Model().InsertTextAtCaret(nullptr, "xy");
    {
        MessageBoxAnswers boxes({wxID_CANCEL});
        EXPECT_FALSE(frame_->Close(false));
        EXPECT_EQ(boxes.Messages(), std::vector<wxString>{kModifiedQuestion});
        EXPECT_FALSE(frame_->IsBeingDeleted());
    }
    bool destroyed = false;
    frame_->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        destroyed = destroyed || event.GetEventObject() == frame_;
        event.Skip();
    });
    MessageBoxAnswers boxes({wxID_NO});
    frame_->ProcessCommand(wxID_EXIT);
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{kModifiedQuestion});
    ASSERT_TRUE(WaitFor([&] { return destroyed && wxTopLevelWindows.empty(); }));
    frame_ = nullptr;
}

// ---- Import and export ----

TEST_F(FileCommandsTest, ImportLocksOnlyWhatItImportedAndUndoesInOneStep)
{
    const std::string story = SaveDocument("S\nF\nP : ab{ab}\n", "story.klt");
    const std::string notes = PathOf("notes.txt");
    WriteFileBytes(notes, "\xE4\xB8\xAD\xE6\x96\x87");  // 中文
    const std::string headed = SaveDocument("S header=L|C|R\nF\nP : cd{cd}\n", "headed.klt");
    Build(story);
    ASSERT_TRUE(ShowWindow());
    frame_->GetActivePane()->Model().MoveToDocumentEnd();

    RunChoosing(CommandId::Import, notes);
    EXPECT_EQ(Title(), "story.klt * - Kalto");
    // Imported at the end of a paragraph, the text is a paragraph of its own.
    EXPECT_EQ(PaneText(frame_->GetTextPane()), "ab\r\n\xE4\xB8\xAD\xE6\x96\x87");
    std::vector<DocNode*> phrases = PhraseNodes(Doc().Head());
    ASSERT_GE(phrases.size(), 2u);
    EXPECT_EQ(Str(phrases[0]->AsPhrase()->text), "ab");
    EXPECT_FALSE(phrases[0]->AsPhrase()->locked);
    for (size_t i = 1; i < phrases.size(); ++i)
        EXPECT_TRUE(phrases[i]->AsPhrase()->locked) << i;
    ByteString label;
    Doc().GetUndoLabel(label);
    EXPECT_EQ(Str(label), "import file");

    // A document's sections come without their headers and footers.
    Doc().Undo();
    ASSERT_EQ(PhraseNodes(Doc().Head()).size(), 1u);
    frame_->GetActivePane()->Model().MoveToDocumentEnd();
    RunChoosing(CommandId::Import, headed);
    int sections = 0;
    for (DocNode* node = Doc().Head(); node; node = node->Next()) {
        if (SectionInfo* section = node->AsSection()) {
            ++sections;
            if (sections > 1) {
                EXPECT_EQ(section->header, nullptr);
                EXPECT_EQ(section->footer, nullptr);
            }
        }
    }
    EXPECT_TRUE(PaneText(frame_->GetBraillePane()).find("cd") != std::string::npos);
    Doc().Undo();
    EXPECT_EQ(PaneText(frame_->GetBraillePane()), "ab");
    EXPECT_EQ(Str(Doc().Path()), story);
}

// ---- English braille in either form of braille ASCII ----

// The two lines of prose of a braille file another program wrote.
std::vector<std::string> TwoFormProse()
{
    const std::string prose = kTwoFormFileLines;
    const size_t feed = prose.find('\n');
    return {prose.substr(0, feed), prose.substr(feed + 1)};
}

// Lines as a plain file holds them and a pane gives them back: each ended by
// CR LF.
std::string CrLfLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += line + "\r\n";
    return joined;
}

// The text the translator gives the braille in one piece.
std::string TextOfBraille(const std::string& braille, TranslationMode mode)
{
    DocNode* chain = BrailleToPhrases(braille.data(), static_cast<int>(braille.size()), mode, false, false);
    std::string text;
    for (const DocNode* node = chain; node; node = node->Next())
        text += Str(node->AsPhrase()->text);
    FreeNodeList(chain);
    return text;
}

// The file another braille translator wrote, in the lower-case forms of
// braille ASCII, opens and imports into a Cantonese document as the English
// it is, as the same file in the upper-case forms does; the braille is kept
// as opening and importing keep it.
TEST_F(FileCommandsTest, EnglishBrailleInEitherFormOfBrailleAsciiOpensAsItReads)
{
    const std::string lower = PathOf("lower.brl");
    const std::string upper = PathOf("upper.brl");
    WriteFileBytes(lower, CrLfLines(TwoFormProse()));
    WriteFileBytes(upper, UpperCaseForms(ReadFileBytes(lower)));
    Build();
    ASSERT_TRUE(ShowWindow());
    MessageBoxAnswers boxes(std::deque<int>(4, wxID_NO));
    for (const std::string& path : {lower, upper}) {
        SCOPED_TRACE(path);
        ByteString stored(ReadFileBytes(path).c_str());
        NormaliseCantoneseBraille(stored);
        for (int command : {static_cast<int>(wxID_OPEN), CommandId::Import}) {
            frame_->ProcessCommand(wxID_NEW);
            ASSERT_EQ(Doc().NewTextMode(), TranslationMode::Cantonese);
            RunChoosing(command, path);
            EXPECT_EQ(PaneText(frame_->GetTextPane()),
                      CrLfLines({std::begin(kTwoFormFileText), std::end(kTwoFormFileText)}));
            EXPECT_EQ(PaneText(frame_->GetBraillePane()), Str(stored));
        }
    }
}

// Opening (in the mode new documents take) and importing (in the
// document's mode) read every two-form word, written in either form, in an
// English mode as the translator reads the forms the tables know.
class EnglishModeFileTest : public FileCommandsTest, public ::testing::WithParamInterface<TranslationMode> {};

TEST_P(EnglishModeFileTest, EnglishBrailleInEitherFormOfBrailleAsciiOpensAndImportsAsItReads)
{
    const TranslationMode mode = GetParam();
    std::vector<std::string> lines(std::begin(kTwoFormWords), std::end(kTwoFormWords));
    for (const std::string& line : TwoFormProse())
        lines.push_back(line);
    std::vector<std::string> texts;
    for (const std::string& line : lines)
        texts.push_back(TextOfBraille(line, mode));
    const std::string lower = PathOf("lower.brl");
    const std::string upper = PathOf("upper.brl");
    WriteFileBytes(lower, CrLfLines(lines));
    WriteFileBytes(upper, UpperCaseForms(CrLfLines(lines)));
    Build();
    ASSERT_TRUE(ShowWindow());
    struct KeptDefaultMode {
        TranslationMode mode = DefaultDocumentMode;
        ~KeptDefaultMode() { DefaultDocumentMode = mode; }
    } defaultMode;
    MessageBoxAnswers boxes(std::deque<int>(4, wxID_NO));
    for (const std::string& path : {lower, upper}) {
        SCOPED_TRACE(path);
        DefaultDocumentMode = mode;
        RunChoosing(wxID_OPEN, path);
        EXPECT_EQ(Doc().NewTextMode(), mode);
        EXPECT_EQ(PaneText(frame_->GetTextPane()), CrLfLines(texts));
        EXPECT_EQ(PaneText(frame_->GetBraillePane()), ReadFileBytes(path));

        DefaultDocumentMode = defaultMode.mode;
        frame_->ProcessCommand(wxID_NEW);
        Doc().SetNewTextMode(mode);
        RunChoosing(CommandId::Import, path);
        EXPECT_EQ(PaneText(frame_->GetTextPane()), CrLfLines(texts));
        EXPECT_EQ(PaneText(frame_->GetBraillePane()), ReadFileBytes(path));
    }
}

INSTANTIATE_TEST_SUITE_P(EnglishModes, EnglishModeFileTest,
                         ::testing::Values(TranslationMode::UsGrade1, TranslationMode::UsGrade2,
                                           TranslationMode::UebGrade1, TranslationMode::UebGrade2,
                                           TranslationMode::ComputerBraille),
                         [](const ::testing::TestParamInfo<TranslationMode>& info) {
                             return std::string("Mode") + ModeByte(info.param);
                         });

TEST_F(FileCommandsTest, AnUnreadableDocumentIsNotImportedAndSaysSoOnce)
{
    const std::string story = SaveDocument("S\nF\nP : ab{ab}\n", "story.klt");
    const std::string locked = SaveDocument("S\nF\nP : cd{cd}\n", "locked.klt");
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    // Anyone may pass through the folder (the dialog makes it the current
    // one); the file is for no one.
    ASSERT_EQ(chmod(folder_.c_str(), 0711), 0);
    Build(story);
    ASSERT_TRUE(ShowWindow());
    MessageBoxAnswers boxes;
    RecordingLog log;
    // The file is chosen as root, who sees it, and imported as a user.
    std::unique_ptr<AsOrdinaryUser> user;
    RunChoosing(CommandId::Import, locked, -1, [&] { user = std::make_unique<AsOrdinaryUser>(); });
    user.reset();
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxS("Unable to import file.")});
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    EXPECT_EQ(PaneText(frame_->GetBraillePane()), "ab");
    EXPECT_EQ(Title(), "story.klt - Kalto");
}

TEST_F(FileCommandsTest, ExportWritesTheChosenKindAndAsksBeforeReplacing)
{
    Build(std::string(KALTO_SOURCE_DIR) + "/tests/app/data/two_pages.klt");
    ASSERT_TRUE(ShowWindow());
    RunChoosing(CommandId::ExportFormattedBraille, PathOf("pages"));
    EXPECT_EQ(ReadFileBytes(PathOf("pages.bfm")), "ab\fcd\f\x1A");
    // A name with an extension keeps it, whichever filter is chosen.
    RunChoosing(CommandId::ExportBraille, PathOf("pages.dat"), 1);
    EXPECT_EQ(ReadFileBytes(PathOf("pages.dat")), "ab\r\ncd");
    {
        MessageBoxAnswers boxes({wxID_CANCEL});
        RunChoosing(CommandId::ExportUtf8Text, PathOf("pages.bfm"));
        EXPECT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(ReadFileBytes(PathOf("pages.bfm")), "ab\fcd\f\x1A");
    }
    EXPECT_EQ(Title(), "two_pages.klt - Kalto");
    EXPECT_FALSE(Doc().CanUndo());
}

// A Big-5 or GBK export writes what its encoding holds and then says, once,
// how many characters it left out, so the file is not taken for the whole
// text.
TEST_F(FileCommandsTest, ATextExportSaysHowManyCharactersItsEncodingLeftOut)
{
    const std::string mixed = "abc\xED\x95\x9C\xF0\x9F\x98\x80"
                              "def";  // abc, a Hangul syllable, an emoji, def
    Build(SaveDocument("S\nF\nP : abc{" + mixed + "}\nP : wo{我们}\n", "mixed.klt"));
    ASSERT_TRUE(ShowWindow());
    struct Case {
        int id;
        const char* name;
        const char* message;  // none when null
        std::string bytes;
    };
    const Case cases[] = {
        {CommandId::ExportBig5Text, "big5.txt",
         "The file was written without 3 characters, which the Big-5 encoding cannot hold.",
         "abcdef\r\n\xA7\xDA"},  // 我; 们 is no Big-5 character
        {CommandId::ExportGbkText, "gbk.txt",
         "The file was written without 2 characters, which the GBK encoding cannot hold.",
         "abcdef\r\n\xCE\xD2\xC3\xC7"},
        {CommandId::ExportUtf8Text, "utf8.txt", nullptr, "\xEF\xBB\xBF" + mixed + "\r\n我们"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxAnswers boxes;
        RunChoosing(c.id, PathOf(c.name));
        EXPECT_EQ(ReadFileBytes(PathOf(c.name)), c.bytes);
        if (!c.message) {
            EXPECT_TRUE(boxes.seen.empty()) << boxes.seen.front().message;
            continue;
        }
        ASSERT_EQ(boxes.Messages(), std::vector<wxString>{wxString::FromUTF8(c.message)});
        EXPECT_EQ(boxes.seen[0].style & wxICON_WARNING, wxICON_WARNING);
    }
    EXPECT_EQ(Title(), "mixed.klt - Kalto");
    EXPECT_FALSE(Doc().CanUndo());

    // The box as it comes up, in English and in Chinese.
    for (const bool chinese : {false, true}) {
        std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue;
        if (chinese)
            catalogue = std::make_unique<kalto_test::StagedChineseCatalogue>();
        const std::string name = chinese ? "export_unheld_warning_zh_TW" : "export_unheld_warning";
        std::unique_ptr<WhenModalShown> warning;
        wxString shot;
        RunChoosing(CommandId::ExportBig5Text, PathOf(name + ".txt"), -1, [&] {
            warning = std::make_unique<WhenModalShown>([&](GtkWindow* window) {
                shot = kalto_test::SaveScreenshot(window, wxString::FromUTF8(name));
                gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
            });
        });
        ASSERT_TRUE(warning && warning->Ran()) << name;
        EXPECT_FALSE(shot.empty()) << name;
    }
}

// ---- Page setup, preview and printing ----

TEST_F(FileCommandsTest, PageSetupSavesSevenDefaultsAndStaysOpenThenAppliesItsValues)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(ShowWindow());
    frame_->GetActivePane()->Model().InsertTextAtCaret(nullptr, "abc def ghi");
    Doc().MarkSaved();
    frame_->GetActivePane()->Model().MoveToDocumentEnd();
    DocNode* caret = nullptr;
    int offset = 0;
    frame_->GetActivePane()->Model().GetCaretPosition(&caret, &offset);

    bool stayedOpen = false;
    std::string stored;
    WhenModalShown setup([&](GtkWindow*) {
        KaltoPageDialog* dialog = ShownDialog<KaltoPageDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(kalto_test::TypeInto(kalto_test::Child<wxTextCtrl>(dialog, "Width:"), "30"));
        ASSERT_TRUE(kalto_test::TypeInto(kalto_test::Child<wxTextCtrl>(dialog, "Left:"), "2"));
        EXPECT_EQ(kalto_test::PressButton(dialog, wxID_SAVEAS), wxString());
        stayedOpen = dialog->IsShown() && dialog->IsModal();
        stored = config_.Contents();
        kalto_test::PressButton(dialog, wxID_OK);
    });
    frame_->ProcessCommand(wxID_PAGE_SETUP);
    ASSERT_TRUE(setup.Ran());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(stored, "[page]\nwidth=30\nheight=26\nindent=2\n[page/margin]\ntop=0\nright=0\nbottom=0\nleft=2\n");
    EXPECT_EQ(Doc().PageWidth(), 30);
    EXPECT_EQ(Doc().PageMargin(3), 2);
    EXPECT_TRUE(frame_->GetTitle().Matches("doc*.klt * - Kalto")) << Title();
    DocNode* after = nullptr;
    int afterOffset = 0;
    frame_->GetActivePane()->Model().GetCaretPosition(&after, &afterOffset);
    EXPECT_EQ(after, caret);
    EXPECT_EQ(afterOffset, offset);
}

TEST_F(FileCommandsTest, AChangeOfTheIndentStepAloneMarksTheDocumentModified)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    frame_->GetActivePane()->Model().InsertTextAtCaret(nullptr, "xy");
    const int generation = Doc().GetGeneration();
    WhenModalShown setup([&](GtkWindow*) {
        KaltoPageDialog* dialog = ShownDialog<KaltoPageDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(kalto_test::TypeInto(kalto_test::Child<wxTextCtrl>(dialog, "Indent:"), "4"));
        kalto_test::PressButton(dialog, wxID_OK);
    });
    frame_->ProcessCommand(wxID_PAGE_SETUP);
    ASSERT_TRUE(setup.Ran());
    EXPECT_EQ(Doc().IndentStep(), 4);
    EXPECT_EQ(Doc().GetGeneration(), generation);
    EXPECT_EQ(Title(), "three.klt * - Kalto");
    // Taking back the typing does not take back the new indent step.
    frame_->ProcessCommand(wxID_UNDO);
    EXPECT_FALSE(Doc().CanUndo());
    EXPECT_EQ(Title(), "three.klt * - Kalto");
}

// A print server with an office printer, the default, and an embosser, as
// most transcribers have them.
class PrintCommandsTest : public FileCommandsTest {
protected:
    void SetUp() override
    {
        FileCommandsTest::SetUp();
        std::string why;
        if (!server_.Start(why))
            GTEST_SKIP() << why;
        // The server's default is the user's: no choice of the user's own.
        unsetenv("PRINTER");
        unsetenv("LPDEST");
    }
    void TearDown() override
    {
        unsetenv("PRINTER");
        server_.Stop();
        FileCommandsTest::TearDown();
    }

    // Prints through the print dialog, where keys are pressed as a user
    // presses them once the dialog is up; line becomes what the dialog said
    // of where the braille goes when it opened.
    void PrintByKeys(const std::vector<std::pair<int, int>>& keys, wxString* line = nullptr)
    {
        WhenModalShown user([&](GtkWindow*) {
            KaltoPrintDialog* dialog = ShownDialog<KaltoPrintDialog>();
            ASSERT_NE(dialog, nullptr);
            if (line)
                *line = DestinationLine(dialog);
            for (const auto& key : keys) {
                kalto_test::PressKey(key.first, key.second);
                kalto_test::WaitForIdleCallbacks();
            }
        });
        frame_->ProcessCommand(wxID_PRINT);
        EXPECT_TRUE(user.Ran());
    }

    static const char* Office() { return "office"; }
    static const char* Embosser() { return "embosser"; }
    TestPrintServer server_{{Office(), Embosser()}};
};

TEST_F(PrintCommandsTest, PrintSendsEveryPageRawAfterThePrintDialog)
{
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    ASSERT_EQ(Doc().Pages().Count(), 3);
    AnswerDialogs<KaltoPrintDialog> printDialog(wxID_OK);
    frame_->ProcessCommand(wxID_PRINT);
    EXPECT_EQ(printDialog.count, 1);
    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured));
    EXPECT_EQ(captured, EmbossedPages(Doc()));
}

// The embosser chosen in the dialog by keys gets the pages and the office
// printer nothing; the next print of the run offers the embosser first.
TEST_F(PrintCommandsTest, TheEmbosserChosenByKeysGetsThePagesAndComesFirstNextTime)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    wxString line;
    // Alt+N reaches the printer list, Up the embosser before the office
    // printer, Alt+O is OK.
    PrintByKeys({{'n', wxMOD_ALT}, {WXK_UP, wxMOD_NONE}, {'o', wxMOD_ALT}}, &line);
    EXPECT_EQ(line, wxS("The braille goes to the printer \"office\"."));
    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured, Embosser()));
    EXPECT_EQ(captured, EmbossedPages(Doc()));
    EXPECT_TRUE(server_.NothingCaptured(Office()));

    bool chosenFirst = false;
    WhenModalShown again([&](GtkWindow* window) {
        KaltoPrintDialog* dialog = ShownDialog<KaltoPrintDialog>();
        ASSERT_NE(dialog, nullptr);
        kalto_test::SaveScreenshot(window, "print_dialog_embosser_again");
        wxChoice* printer = kalto_test::Child<wxChoice>(dialog, "Printer:");
        chosenFirst = printer && printer->GetStringSelection() == Embosser();
        EXPECT_EQ(DestinationLine(dialog), wxS("The braille goes to the printer \"embosser\"."));
        kalto_test::PressKey(WXK_ESCAPE);
    });
    frame_->ProcessCommand(wxID_PRINT);
    EXPECT_TRUE(again.Ran());
    EXPECT_TRUE(chosenFirst);
}

// Return at once prints to the default printer, which the dialog named.
TEST_F(PrintCommandsTest, ReturnPrintsToTheDefaultPrinterTheDialogNamed)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    wxString line;
    PrintByKeys({{WXK_RETURN, wxMOD_NONE}}, &line);
    EXPECT_EQ(line, wxS("The braille goes to the printer \"office\"."));
    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured, Office()));
    EXPECT_EQ(captured, EmbossedPages(Doc()));
    EXPECT_TRUE(server_.NothingCaptured(Embosser()));
}

// Print to File by keys alone, the name typed and Return pressed in the
// chooser: the file holds the bytes the embosser receives.
TEST_F(PrintCommandsTest, PrintToFileByKeysWritesWhatTheEmbosserReceives)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    PrintByKeys({{WXK_RETURN, wxMOD_NONE}});
    std::string embossed;
    ASSERT_TRUE(server_.WaitForCapture(embossed, Office()));

    // The chooser starts in the current folder.
    wxSetWorkingDirectory(wxString::FromUTF8(folder_));
    bool named = false;
    std::unique_ptr<WhenModalShown> chooser;
    WhenModalShown user([&](GtkWindow* window) {
        kalto_test::PressKey('f', wxMOD_ALT);
        kalto_test::WaitForIdleCallbacks();
        chooser.reset(new WhenModalShown(
            [&](GtkWindow* files) {
                gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(files));
                named = name && std::string(name) == "three.bfm";
                g_free(name);
                kalto_test::PressKey('a', wxMOD_CONTROL);
                kalto_test::Type("embossed");
                kalto_test::PressKey(WXK_RETURN);
            },
            10000));
        kalto_test::PressKey('o', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return chooser->Ran() && kalto_test::FindShownModal() != window; }, 15000));
    });
    frame_->ProcessCommand(wxID_PRINT);
    ASSERT_TRUE(user.Ran());
    EXPECT_TRUE(named) << "the chooser does not offer the document's name";
    EXPECT_EQ(ReadFileBytes(PathOf("embossed.bfm")), embossed);
}

// A print that cannot reach its printer says so once, naming it, and sends
// nothing.
TEST_F(PrintCommandsTest, APrinterThatCannotBeOpenedIsReportedOnce)
{
    setenv("PRINTER", "no-such-queue", 1);
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    MessageBoxAnswers boxes;
    AnswerDialogs<KaltoPrintDialog> printDialog(wxID_OK);
    frame_->ProcessCommand(wxID_PRINT);
    EXPECT_EQ(printDialog.count, 1);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].message.StartsWith(wxS("Unable to open the default printer."))) << boxes.seen[0].message;
    EXPECT_EQ(boxes.seen[0].style & wxICON_ERROR, wxICON_ERROR);
    EXPECT_TRUE(server_.NothingCaptured());
}

// The print dialog offers the document's pages, all of them unless the user
// chooses a range; a range with no page of the document prints nothing:
// OK says so and the dialog stays.
TEST_F(PrintCommandsTest, ThePrintDialogPrintsTheRangeTheUserChose)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    struct Case {
        const char* from;
        const char* to;
        int first, last;  // the pages sent; none when first is 0
    };
    // None types the value a field already holds (from 1, to 3), whose
    // keys could arrive after the dialog has closed.
    const Case cases[] = {
        {"2", "2", 2, 2},
        {"2", "12", 2, 3},
        {"3", "2", 0, 0},
        {"4", "8", 0, 0},
    };
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    ASSERT_EQ(Doc().Pages().Count(), 3);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.from) + " to " + test.to);
        MessageBoxAnswers boxes;
        bool offered = false;
        WhenModalShown print([&](GtkWindow* window) {
            KaltoPrintDialog* dialog = ShownDialog<KaltoPrintDialog>();
            ASSERT_NE(dialog, nullptr);
            if (&test == cases)
                kalto_test::SaveScreenshot(window, "print_dialog_pages");
            wxRadioButton* all = kalto_test::Child<wxRadioButton>(dialog, "All");
            wxRadioButton* pages = kalto_test::Child<wxRadioButton>(dialog, "Pages");
            wxTextCtrl* from = kalto_test::Child<wxTextCtrl>(dialog, "From:");
            wxTextCtrl* to = kalto_test::Child<wxTextCtrl>(dialog, "To:");
            offered = all && pages && from && to;
            if (!offered) {
                kalto_test::PressButton(dialog, wxID_CANCEL);
                return;
            }
            EXPECT_TRUE(all->GetValue());
            EXPECT_EQ(from->GetValue(), "1");
            EXPECT_EQ(to->GetValue(), "3");
            pages->SetValue(true);
            ASSERT_TRUE(kalto_test::TypeInto(from, test.from));
            ASSERT_TRUE(kalto_test::TypeInto(to, test.to));
            const wxString refused = kalto_test::PressButton(dialog, wxID_OK);
            if (test.first != 0)
                return;
            EXPECT_EQ(refused, wxS("The document has no pages in that range."));
            EXPECT_TRUE(dialog->IsModal());
            kalto_test::PressButton(dialog, wxID_CANCEL);
        });
        frame_->ProcessCommand(wxID_PRINT);
        ASSERT_TRUE(print.Ran());
        ASSERT_TRUE(offered) << "the print dialog offers no page range";
        if (test.first == 0) {
            EXPECT_TRUE(boxes.seen.empty()) << "the print said more after the dialog";
            EXPECT_TRUE(server_.NothingCaptured());
            continue;
        }
        EXPECT_TRUE(boxes.seen.empty());
        std::string captured;
        ASSERT_TRUE(server_.WaitForCapture(captured));
        EXPECT_EQ(captured, EmbossedPages(Doc(), test.first, test.last));
        std::remove(server_.CapturePath().c_str());
    }
    EXPECT_EQ(Title(), "three.klt - Kalto");
}

// What OK can tell before the print is refused over the print dialog, before
// a file is asked for: a range without a page of the document, no copies, too
// many copies. The dialog stays with every entry as it was and the focus in
// the field to correct; corrected, it prints.
TEST_F(PrintCommandsTest, ARefusedPrintKeepsItsDialogAndAsksForNoFile)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build(SaveDocument("S\nF\nP : line {line}\n", "one.klt"));
    ASSERT_TRUE(ShowWindow());
    ASSERT_EQ(Doc().Pages().Count(), 1);
    wxSetWorkingDirectory(wxString::FromUTF8(folder_));
    const struct {
        const char* from;
        const char* to;
        const char* copies;
        const char* message;
        const char* field;  // that has the focus afterwards
    } refusals[] = {
        {"5", "5", "1", "The document has no pages in that range.", "From:"},
        {"1", "0", "1", "The document has no pages in that range.", "To:"},
        {"1", "1", "0", "Copies must be between 1 and 9999.", "Copies:"},
        {"1", "1", "10000", "Copies must be between 1 and 9999.", "Copies:"},
    };
    bool printed = false;
    WhenModalShown user([&](GtkWindow* window) {
        KaltoPrintDialog* dialog = ShownDialog<KaltoPrintDialog>();
        ASSERT_NE(dialog, nullptr);
        wxTextCtrl* from = kalto_test::Child<wxTextCtrl>(dialog, "From:");
        wxTextCtrl* to = kalto_test::Child<wxTextCtrl>(dialog, "To:");
        wxTextCtrl* copies = kalto_test::Child<wxTextCtrl>(dialog, "Copies:");
        wxRadioButton* pages = kalto_test::Child<wxRadioButton>(dialog, "Pages");
        wxCheckBox* toFile = kalto_test::Child<wxCheckBox>(dialog, "Print to File");
        ASSERT_TRUE(from && to && copies && pages && toFile);
        kalto_test::PressKey('p', wxMOD_ALT);
        kalto_test::PressKey('f', wxMOD_ALT);
        ASSERT_TRUE(WaitFor([&] { return pages->GetValue() && toFile->GetValue(); }));
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(refusal.from) + " to " + refusal.to + ", copies " + refusal.copies);
            ASSERT_TRUE(kalto_test::TypeInto(from, refusal.from));
            ASSERT_TRUE(kalto_test::TypeInto(to, refusal.to));
            ASSERT_TRUE(kalto_test::TypeInto(copies, refusal.copies));
            std::string said;
            bool overTheDialog = false;
            WhenModalShown box(
                [&](GtkWindow* shown) {
                    if (!GTK_IS_MESSAGE_DIALOG(shown)) {
                        ADD_FAILURE() << "not the message first";
                        kalto_test::PressKey(WXK_ESCAPE);
                        return;
                    }
                    gchar* text = nullptr;
                    g_object_get(shown, "text", &text, nullptr);
                    said = text ? text : "";
                    g_free(text);
                    overTheDialog = gtk_window_get_transient_for(shown) == window;
                    if (&refusal == refusals)
                        kalto_test::SaveScreenshot(window, "print_dialog_refused_range");
                    kalto_test::PressKey(WXK_RETURN);
                },
                10000);
            kalto_test::PressKey('o', wxMOD_ALT);
            ASSERT_TRUE(WaitFor([&] { return box.Ran() && kalto_test::FindShownModal() == window; }, 15000))
                << "no message, or the print dialog did not stay";
            EXPECT_EQ(said, refusal.message);
            EXPECT_TRUE(overTheDialog) << "the message is not over the print dialog";
            EXPECT_TRUE(dialog->IsModal());
            EXPECT_TRUE(pages->GetValue());
            EXPECT_TRUE(toFile->GetValue());
            EXPECT_EQ(from->GetValue(), refusal.from);
            EXPECT_EQ(to->GetValue(), refusal.to);
            EXPECT_EQ(copies->GetValue(), refusal.copies);
            wxWindow* field = kalto_test::Child<wxTextCtrl>(dialog, refusal.field);
            EXPECT_TRUE(WaitFor([&] { return HasKeyboardFocus(field); })) << refusal.field << " has not the focus";
        }
        ASSERT_TRUE(kalto_test::TypeInto(copies, "1"));
        WhenModalShown chooser(
            [&](GtkWindow* files) {
                ASSERT_TRUE(GTK_IS_FILE_CHOOSER(files));
                kalto_test::PressKey('a', wxMOD_CONTROL);
                kalto_test::Type("page");
                kalto_test::PressKey(WXK_RETURN);
            },
            10000);
        kalto_test::PressKey('o', wxMOD_ALT);
        printed = WaitFor([&] { return chooser.Ran() && kalto_test::FindShownModal() != window; }, 15000);
    });
    frame_->ProcessCommand(wxID_PRINT);
    ASSERT_TRUE(user.Ran());
    EXPECT_TRUE(printed) << "the corrected print asked for no file";
    EXPECT_EQ(ReadFileBytes(PathOf("page.bfm")), EmbossedPages(Doc()));
}

TEST_F(PrintCommandsTest, PreviewShowsThePagesAndItsPrintGoesThePrintCommandsWay)
{
    Build(SaveDocument(ThreePages(), "three.klt"));
    ASSERT_TRUE(ShowWindow());
    AnswerDialogs<KaltoPrintDialog> printDialog(wxID_OK);
    WhenModalShown preview([&](GtkWindow*) {
        KaltoPreviewDialog* dialog = ShownDialog<KaltoPreviewDialog>();
        ASSERT_NE(dialog, nullptr);
        wxTextCtrl* field = kalto_test::Child<wxTextCtrl>(dialog, "Page:");
        ASSERT_NE(field, nullptr);
        auto enabled = [&](int id) { return dialog->FindWindow(id)->IsEnabled(); };
        using Ids = KaltoPreviewDialog;
        EXPECT_EQ(field->GetValue(), "1");
        EXPECT_FALSE(enabled(Ids::ID_FIRST));
        EXPECT_FALSE(enabled(Ids::ID_PREVIOUS));
        EXPECT_TRUE(enabled(Ids::ID_NEXT));
        EXPECT_TRUE(enabled(Ids::ID_LAST));
        kalto_test::PressButton(dialog, Ids::ID_LAST);
        EXPECT_EQ(field->GetValue(), "3");
        EXPECT_TRUE(enabled(Ids::ID_FIRST));
        EXPECT_FALSE(enabled(Ids::ID_NEXT));
        EXPECT_FALSE(enabled(Ids::ID_LAST));
        kalto_test::PressButton(dialog, Ids::ID_NEXT);
        EXPECT_EQ(field->GetValue(), "3");
        kalto_test::PressButton(dialog, Ids::ID_FIRST);
        EXPECT_EQ(field->GetValue(), "1");
        EXPECT_EQ(printDialog.count, 0);
        kalto_test::SaveScreenshot(dialog, "file_commands_preview");
        kalto_test::PressButton(dialog, wxID_PRINT);
    });
    frame_->ProcessCommand(wxID_PREVIEW);
    ASSERT_TRUE(preview.Ran());
    EXPECT_EQ(printDialog.count, 1);
    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured));
    EXPECT_EQ(captured, EmbossedPages(Doc()));
}

}  // namespace
