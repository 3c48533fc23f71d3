#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_header.h"
#include "document/kalto_page_geometry.h"
#include "document/kalto_render.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"
#include "io_fixture.h"

namespace {

const char kTwoPhrases[] = R"(
S
F
P : abc. | def
)";

// Replaces the document's last phrase by one phrase of braille (no blanks) as
// one step.
DocNode* TypeOverLastPhrase(KaltoFile& doc, const char* braille)
{
    DocNode* old = doc.Tail()->Prev();
    DocNode* chain = BuildChain(braille);
    chain->prev = old->prev;
    chain->next = old->next;
    const StepLabel step(nullptr, StepRun::First);
    return doc.RecordEdit(step, SelectionRange(old, 0, nullptr, 0), SelectionRange(chain, 1, nullptr, 0), nullptr)
               ? chain
               : nullptr;
}

std::string LastBraille(KaltoFile& doc)
{
    const Phrase* p = doc.Tail()->Prev()->AsPhrase();
    return p ? std::string(p->braille.Data()) : std::string("(none)");
}

// Saves doc into a folder that its user cannot write: the save must fail and
// leave the document's path, modified flag and undo history as they were.
bool SaveFailsInReadOnlyFolder(KaltoFile& doc, const std::string& folder, const std::string& path)
{
    return InReadOnlyFolder(folder, [&] {
        ByteString before = doc.Path();
        bool saved = doc.SaveFile(path.c_str());
        return !saved && doc.Path().Equals(before) && doc.IsModified() && doc.CanUndo();
    });
}

class FrameworkFile : public ::testing::Test {
protected:
    FrameworkFile() : doc(ByteString("/opt/kalto/")) {}
    TempFolder folder;
    KaltoFile doc;
};

TEST_F(FrameworkFile, UntitledDocumentsShareOneCounter)
{
    int next = UntitledCounter;
    EXPECT_TRUE(doc.Open(nullptr));
    EXPECT_EQ(std::string(doc.DisplayName().Data()), "doc" + std::to_string(next) + ".klt");
    EXPECT_EQ(doc.Path().Length(), 0);

    KaltoFile other(ByteString("/opt/kalto/"));
    EXPECT_TRUE(other.Open(""));
    EXPECT_EQ(std::string(other.DisplayName().Data()), "doc" + std::to_string(next + 1) + ".klt");
    doc.MakeUntitled();
    EXPECT_EQ(std::string(doc.DisplayName().Data()), "doc" + std::to_string(next + 2) + ".klt");
}

TEST_F(FrameworkFile, ANewDocumentShowsItsPageNumberOnTheRight)
{
    doc.Open(nullptr);
    const SectionInfo* section = doc.Head()->Next()->AsSection();
    ASSERT_TRUE(section && section->header);
    ByteString left, centre, right;
    GetHeaderTexts(section->header, left, centre, right);
    EXPECT_STREQ(left.Data(), "");
    EXPECT_STREQ(centre.Data(), "");
    EXPECT_STREQ(right.Data(), "$page");
    ByteString page;
    doc.RenderPage(page, 1);
    std::string firstLine(page.Data(), std::string(page.Data()).find('\n'));
    EXPECT_EQ(firstLine, std::string(39, ' ') + "1");
}

TEST_F(FrameworkFile, OpenResetsTheDocumentsState)
{
    doc.Open(nullptr);
    TypeOverLastPhrase(doc, "xyz");
    doc.Undo();
    TypeOverLastPhrase(doc, "uvw");
    doc.SetActivePane(PaneKind::Text);
    doc.SetFullWidth(true);
    doc.SetNewTextMode(TranslationMode::UsGrade2);
    ASSERT_TRUE(doc.CanUndo());

    EXPECT_TRUE(doc.Open(nullptr));
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.ActivePane(), PaneKind::Braille);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsFullWidth());
    EXPECT_EQ(doc.NewTextMode(), DefaultDocumentMode);
    EXPECT_EQ(doc.OpenRun().first, nullptr);
    EXPECT_EQ(doc.GetRestoredSelection()->caretNode, doc.Head());
    EXPECT_EQ(doc.GetRestoredSelection()->caretOffset, 0);
    EXPECT_EQ(doc.GetRestoredSelection()->anchorNode, nullptr);
}

TEST_F(FrameworkFile, SaveAndReopen)
{
    BuildDocument(doc, kTwoPhrases);
    std::string expected = WriteToString(doc);
    std::string path = folder.Path("doc.klt");
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    EXPECT_EQ(ReadFileBytes(path).substr(0, 2), "\x1f\x8b");
    EXPECT_STREQ(doc.Path().Data(), path.c_str());
    EXPECT_STREQ(doc.DisplayName().Data(), path.c_str());

    KaltoFile copy(ByteString("/opt/kalto/"));
    EXPECT_TRUE(copy.Open(path.c_str()));
    EXPECT_EQ(WriteToString(copy), expected);
    EXPECT_STREQ(copy.Path().Data(), path.c_str());
    EXPECT_STREQ(copy.DisplayName().Data(), path.c_str());
}

// A document stored plain or in the zlib format opens as well as a gzip one,
// and is stored as gzip after the next save.
TEST_F(FrameworkFile, PlainAndZlibFilesOpenAndAreStoredAsGzipAfterTheNextSave)
{
    BuildDocument(doc, kTwoPhrases);
    std::string xml = WriteToString(doc);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"plain", xml},
        {"zlib", Zlib(xml)},
    };
    for (const Case& c : cases) {
        std::string path = folder.Path("stored.klt");
        WriteFileBytes(path, c.bytes);
        KaltoFile copy(ByteString("/opt/kalto/"));
        ASSERT_TRUE(copy.Open(path.c_str())) << c.what;
        EXPECT_EQ(WriteToString(copy), xml) << c.what;
        ASSERT_TRUE(copy.SaveFile(path.c_str())) << c.what;
        EXPECT_EQ(ReadFileBytes(path).substr(0, 2), "\x1f\x8b") << c.what;
    }
}

// A file that is neither a document nor a compressed one, and a compressed
// document that is damaged, leave a new untitled document and false.
TEST_F(FrameworkFile, UnreadableFilesLeaveANewUntitledDocument)
{
    BuildDocument(doc, kTwoPhrases);
    std::string gz = Gzip(WriteToString(doc));
    gz[gz.size() / 2] ^= 0x55;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a document", "hello"},
        {"empty", ""},
        {"damaged gzip", gz},
        {"cut gzip", gz.substr(0, gz.size() / 2)},
    };
    KaltoFile fresh(ByteString("/opt/kalto/"));
    fresh.Open(nullptr);
    std::string newDocument = WriteToString(fresh);
    for (const Case& c : cases) {
        std::string path = folder.Path("bad.klt");
        WriteFileBytes(path, c.bytes);
        KaltoFile copy(ByteString("/opt/kalto/"));
        int next = UntitledCounter;
        EXPECT_FALSE(copy.Open(path.c_str())) << c.what;
        EXPECT_EQ(copy.Path().Length(), 0) << c.what;
        EXPECT_EQ(std::string(copy.DisplayName().Data()), "doc" + std::to_string(next) + ".klt") << c.what;
        EXPECT_EQ(WriteToString(copy), newDocument) << c.what;
    }
    KaltoFile missing(ByteString("/opt/kalto/"));
    EXPECT_FALSE(missing.Open(folder.Path("missing.klt").c_str()));
    EXPECT_EQ(missing.Path().Length(), 0);
    EXPECT_EQ(WriteToString(missing), newDocument);

    // A named pipe no one writes to, and a folder, are no documents either;
    // the pipe must not make the program wait for a writer.
    const std::string pipe = folder.Path("pipe.klt");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string named = folder.Path("folder.klt");
    ASSERT_EQ(mkdir(named.c_str(), 0700), 0);
    for (const std::string& path : {pipe, named}) {
        KaltoFile other(ByteString("/opt/kalto/"));
        alarm(20);  // a wait ends the test program
        EXPECT_FALSE(other.Open(path.c_str())) << path;
        alarm(0);
        EXPECT_EQ(other.Path().Length(), 0) << path;
        EXPECT_EQ(WriteToString(other), newDocument) << path;
    }
}

TEST_F(FrameworkFile, SaveForgetsUndoButKeepsAPendingRedo)
{
    doc.Open(nullptr);
    TypeOverLastPhrase(doc, "abc");
    TypeOverLastPhrase(doc, "abcd");
    doc.Undo();
    ASSERT_TRUE(doc.CanUndo());
    ASSERT_TRUE(doc.CanRedo());
    ASSERT_TRUE(doc.SaveFile(folder.Path("doc.klt").c_str()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(doc.CanRedo());
    doc.Redo();
    EXPECT_EQ(LastBraille(doc), "abcd");
    EXPECT_TRUE(doc.IsModified());
}

// A save that fails part way (a full disk, a folder that cannot be written)
// changes nothing: the old file, the path, the flag and the history stay.
TEST_F(FrameworkFile, AFailedSaveChangesNothing)
{
    std::string path = folder.Path("doc.klt");
    doc.Open(nullptr);
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    std::string saved = ReadFileBytes(path);
    BuildDocument(doc, kTwoPhrases);
    for (int i = 0; i < 200; ++i)
        TypeOverLastPhrase(doc, "thequickbrownfoxjumpsoverthelazydog");
    ASSERT_TRUE(doc.CanUndo());

    EXPECT_FALSE(UnderFileSizeLimit(64, [&] { return doc.SaveFile(path.c_str()); }));
    EXPECT_EQ(ReadFileBytes(path), saved);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.klt"});

    EXPECT_FALSE(doc.SaveFile("/dev/full"));
    EXPECT_FALSE(doc.SaveFile(folder.Path("missing/doc.klt").c_str()));
    EXPECT_TRUE(SaveFailsInReadOnlyFolder(doc, folder.Path(""), path));
    EXPECT_EQ(ReadFileBytes(path), saved);
    EXPECT_STREQ(doc.Path().Data(), path.c_str());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
}

TEST_F(FrameworkFile, PageSizeChangesMarkTheDocumentModified)
{
    doc.Open(nullptr);
    const int margins[4] = {0, 0, 0, 0};
    EXPECT_FALSE(doc.SetPageSize(40, 26, margins));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.SetPageSize(30, 26, margins));
    EXPECT_TRUE(doc.IsModified());
}

// No undo step records a new page size, so no step leads back to the file as
// it was saved: undoing or redoing edits from either side of the change
// leaves the document modified, and closing still asks.
TEST_F(FrameworkFile, EditsUndoneAfterAPageSizeChangeLeaveTheDocumentModified)
{
    const int margins[4] = {0, 0, 0, 0};
    doc.Open(nullptr);
    TypeOverLastPhrase(doc, "abc");
    TypeOverLastPhrase(doc, "abcd");
    doc.Undo();
    ASSERT_TRUE(doc.SaveFile(folder.Path("doc.klt").c_str()));
    TypeOverLastPhrase(doc, "xyz");
    ASSERT_TRUE(doc.SetPageSize(30, 26, margins));
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());

    // The indent step is not laid out, but it is saved with the document.
    ASSERT_TRUE(doc.SaveFile(folder.Path("doc.klt").c_str()));
    TypeOverLastPhrase(doc, "pq");
    PageGeometry setup = GeometryOf(doc);
    setup.indent = 4;
    EXPECT_FALSE(doc.ApplyPageSetup(setup));
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FrameworkFile, PageVariables)
{
    BuildDocument(doc, "S\nF\nP : a");
    PtrArray<PageInfo>& pages = RawContentFields(doc).pages;
    pages.Clear();
    for (int i = 0; i < 12; ++i)
        pages.Add(new PageInfo());
    struct Case {
        const char* text;
        int page;
        const char* expected;
    } cases[] = {
        {"$r_page", 4, ";iv"}, {"$r_count", 4, ";xii"},     {"$t_page", 4, "4"},
        {"$t_count", 4, "12"}, {"$page/$count", 4, "4/12"}, {"$r_page of $t_count$blank", 9, ";ix of 12 "},
    };
    for (const Case& c : cases) {
        ByteString text(c.text);
        doc.SubstituteVariables(text, c.page);
        EXPECT_STREQ(text.Data(), c.expected) << c.text;
    }
}

TEST(FormatRomanNumeral, Table)
{
    struct Case {
        int n;
        const char* expected;
    } cases[] = {
        {1, ";i"},          {2, ";ii"},           {4, ";iv"},  {5, ";v"},    {9, ";ix"},
        {14, ";xiv"},       {40, ";xl"},          {90, ";xc"}, {400, ";cd"}, {900, ";cm"},
        {1994, ";mcmxciv"}, {3999, ";mmmcmxcix"}, {0, ";i"},   {-5, ";i"},   {5000, ";mmmcmxcix"},
    };
    for (const Case& c : cases) {
        ByteString out("junk");
        FormatRomanNumeral(out, c.n);
        EXPECT_STREQ(out.Data(), c.expected) << c.n;
    }
}

// Records what each change told the watchers was.
struct KindsTold : DocumentWatcher {
    void OnDocumentChanged(const DocumentChange& change) override { told.push_back(change.what); }
    std::vector<unsigned> told;
};

// Undo, redo and a new page size are told to the document's watchers, once
// each, after the change; a page size that changes nothing is not.
TEST_F(FrameworkFile, UndoRedoAndThePageSizeAreToldToTheWatchers)
{
    KindsTold counter;
    doc.Open(nullptr);
    TypeOverLastPhrase(doc, "abc");
    doc.AddWatcher(&counter);
    const unsigned step = DOCUMENT_CONTENT | DOCUMENT_MODIFIED | DOCUMENT_HISTORY;
    doc.Undo();
    doc.Redo();
    EXPECT_EQ(counter.told, (std::vector<unsigned>{step, step}));
    const int margins[4] = {0, 0, 0, 0};
    EXPECT_FALSE(doc.SetPageSize(doc.PageWidth(), doc.PageHeight(), RawPageFields(doc).margins));
    EXPECT_TRUE(doc.SetPageSize(30, 20, margins));
    EXPECT_EQ(counter.told.size(), 3u);
    EXPECT_EQ(counter.told.back(), DOCUMENT_CONTENT | DOCUMENT_MODIFIED);
    doc.RemoveWatcher(&counter);
    doc.Undo();
    EXPECT_EQ(counter.told.size(), 3u);
}

// Page Setup's values and a new document on the configured page go through
// the document, which tells its watchers: the step alone changes no page,
// a refused geometry changes nothing, and the new document is laid out on
// its page from the start.
TEST_F(FrameworkFile, PageSetupAndABlankDocumentAreToldToTheWatchers)
{
    KindsTold counter;
    doc.Open(nullptr);
    doc.AddWatcher(&counter);
    PageGeometry setup = GeometryOf(doc);
    setup.indent = 5;
    EXPECT_FALSE(doc.ApplyPageSetup(setup));
    EXPECT_EQ(doc.IndentStep(), 5);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(counter.told, (std::vector<unsigned>{DOCUMENT_MODIFIED}));
    EXPECT_FALSE(doc.ApplyPageSetup(setup));
    EXPECT_EQ(counter.told.size(), 1u);

    PageGeometry refused = setup;
    refused.width = 30;
    refused.indent = 30;
    EXPECT_FALSE(doc.ApplyPageSetup(refused));
    EXPECT_EQ(GeometryOf(doc), setup);
    EXPECT_EQ(counter.told.size(), 1u);

    setup.width = 30;
    setup.margins[KltFile::MARGIN_LEFT] = 2;
    setup.indent = 3;
    EXPECT_TRUE(doc.ApplyPageSetup(setup));
    EXPECT_EQ(GeometryOf(doc), setup);
    EXPECT_EQ(counter.told.back(), DOCUMENT_CONTENT | DOCUMENT_MODIFIED);

    PageGeometry blank;
    blank.width = 20;
    blank.height = 10;
    blank.margins[KltFile::MARGIN_TOP] = 1;
    blank.indent = 4;
    counter.told.clear();
    const int before = doc.GetGeneration();
    doc.OpenBlank(blank);
    EXPECT_EQ(counter.told, (std::vector<unsigned>{DOCUMENT_NEW | DOCUMENT_MODIFIED}));
    EXPECT_EQ(GeometryOf(doc), blank);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Path().Length(), 0);
    // Laid out once, on the page given: its lines are 20 cells.
    EXPECT_EQ(doc.GetGeneration(), before + 2);
    ByteString page;
    doc.RenderPage(page, 1);
    EXPECT_EQ(std::string(page.Data()).find('\n'), 20u);
    doc.RemoveWatcher(&counter);
}

TEST_F(FrameworkFile, StepsWithoutALabelAreCalledEditing)
{
    ByteString label;
    doc.GetUndoLabel(label);
    EXPECT_STREQ(label.Data(), "editing");
    EXPECT_STREQ(DefaultUndoLabel.Data(), "editing");
}

}  // namespace
