// The size of a document's file as the document measures it, against what
// the writer writes and the reader reads back, up to each limit of the
// reader; and every change the document takes held to those limits (an
// edit, an undo or redo, the page size): a change that would cross one is
// refused with nothing changed, one that stays within saves and opens again
// to the same lines.
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "document/kalto_document_size.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_page_geometry.h"
#include "document/kalto_undo.h"
#include "io_fixture.h"

namespace {

std::string Paragraphs(const std::string& attributes, const std::string& braille, int n)
{
    return Repeat("<paragraph" + attributes + "><ph b='" + braille + "'/></paragraph>", n);
}

// A one-field document; the tall page keeps the page records few.
std::string FileOf(const std::string& paragraphs, const std::string& page = " width='40' height='10000'")
{
    return kDecl + "\n<klt version='1.0'" + page + ">\n<section><column>" + paragraphs + "</column></section></klt>";
}

// Every measure of two sizes.
void ExpectSameSize(const DocumentSize& a, const DocumentSize& b, const std::string& what)
{
    EXPECT_EQ(a.nodes, b.nodes) << what;
    EXPECT_EQ(a.lines, b.lines) << what;
    EXPECT_EQ(a.bytes, b.bytes) << what;
}

// Gives the phrase (of doc) as many cells, its text the same, as make the
// document's file fileBytes long, and lays the document out again.
void LengthenToFile(KltFile& doc, Phrase& phrase, long long fileBytes)
{
    phrase.braille = phrase.text = ByteString("x");
    const long long shell = static_cast<long long>(WriteToString(doc).size()) - 1;
    phrase.braille = ByteString(std::string(static_cast<size_t>(fileBytes - shell), 'x').c_str());
    phrase.text = phrase.braille;
    doc.Relayout();
}

// The document's file written and read back: true when it opens again, its
// file the same and laid out to the same line entries.
bool ReopensTheSame(KltFile& doc)
{
    const std::string file = WriteToString(doc);
    KltFile reopened;
    if (!ReadFromString(reopened, file))
        return false;
    EXPECT_EQ(WriteToString(reopened), file);
    EXPECT_EQ(reopened.LineEntryCount(), doc.LineEntryCount());
    EXPECT_EQ(reopened.LineCount(), doc.LineCount());
    return true;
}

TEST(FileSize, IsWhatTheWriterWritesAndTheReaderReadsBack)
{
    const char* const descriptions[] = {
        "S\nF\nP : a",
        // Headers and footers, fields, spacings and indents, texts of their
        // own, blanks and characters the writer escapes.
        ("S header=..|&x|#page footer=a~b|c|<>\nF\nP : abc.def.{'it'} | ghi.\nP indent=2,0,0 : jkl\n"
         "S before\nF width=10\nP : mno{\"m&o\"}\nF pad=2\nP space=1,3,1 : pqr. | stu"),
        // A paragraph of one empty phrase, which the writer leaves out and
        // the reader makes again.
        "S\nF\nP : a\nP : {}\nP : b",
    };
    for (const char* description : descriptions) {
        KltFile doc;
        BuildDocument(doc, description);
        // Tab stops, of which one of no kind the reader takes, which the
        // writer leaves out; a bookmark and a lock.
        for (DocNode* n = doc.Head(); n; n = n->Next()) {
            if (ParagraphInfo* paragraph = n->AsParagraph()) {
                paragraph->tabStops.Add(new TabStop(4, 'L'));
                paragraph->tabStops.Add(new TabStop(9, 'X'));
            }
        }
        PhraseNodes(doc.Head()).front()->AsPhrase()->bookmark = ByteString("m<'1'>");
        PhraseNodes(doc.Head()).back()->AsPhrase()->locked = 1;
        doc.Relayout();
        const DocumentSize size = doc.MeasureFileSize();
        const std::string file = WriteToString(doc);
        EXPECT_EQ(size.bytes, static_cast<long long>(file.size())) << description;
        EXPECT_EQ(size.lines, doc.LineEntryCount()) << description;
        KltFile reopened;
        ASSERT_TRUE(ReadFromString(reopened, file)) << description;
        ExpectSameSize(reopened.MeasureFileSize(), size, description);
        ExpectSameSize(doc.FileSize(), size, description);
        // Opening a file bounds its size from above without measuring it.
        bool exact = true;
        const DocumentSize bound = reopened.FileSize(&exact);
        EXPECT_FALSE(exact) << description;
        EXPECT_GE(bound.nodes, size.nodes) << description;
        EXPECT_GE(bound.bytes, size.bytes) << description;
        ExpectSameSize(reopened.ExactFileSize(), size, description);
    }
}

// A document near each limit, and edits that reach it exactly or go one
// past, through the undo history.
class NearALimit : public ::testing::Test {
protected:
    NearALimit() : history(doc), watcher(doc) {}

    // Records the chain described in place of document nodes first..last
    // (indexes along the list).
    bool Edit(int first, int last, const std::string& chain)
    {
        DocNode* caret = PlaceChain(DetachedChain(chain), NodeAt(doc.Head(), first), NodeAt(doc.Head(), last));
        const SelectionRange before(NodeAt(doc.Head(), first), 0, nullptr, 0);
        if (history.RecordEdit(StepLabel(nullptr, StepRun::Alone), before, SelectionRange(caret, 0, nullptr, 0), this))
            return true;
        FreeNodeList(caret);
        return false;
    }

    // The last paragraph of the document: its node's index and the index of
    // its first phrase.
    int LastParagraph()
    {
        int index = 0;
        int paragraph = 0;
        for (DocNode* n = doc.Head(); n; n = n->Next(), ++index)
            if (n->AsParagraph())
                paragraph = index;
        return paragraph;
    }

    KltFile doc;
    UndoHistory history;
    LastChangeSpan watcher;
};

TEST_F(NearALimit, AnEditThatWouldCrossALimitIsRefusedWithNothingChanged)
{
    // 199 paragraphs of 10,000 lines each and a last one of one line, whose
    // paragraph node is replaced by one with spacings.
    const std::string lines = FileOf(Paragraphs(" spacings='9999,0,0'", "a", 199) + Paragraphs("", "b", 1));
    // Six nodes short of the limit: the stops of all paragraphs but the last
    // at the most a paragraph holds; the last one's phrase made several.
    const std::string nodes = FileOf(Paragraphs(" tabstops='" + Repeat("1L,", kMaxTabStops - 1) + "1L'", "a",
                                                (kMaxDocumentNodes - 4) / (kMaxTabStops + 2)) +
                                     Paragraphs(" tabstops='" + Repeat("1L,", 9589) + "1L'", "b", 1));
    struct Case {
        const char* what;
        std::string file;
        bool lastPhrase;  // the chain replaces the last phrase, else the last paragraph node
        std::string atLimit;
        std::string past;
        DocumentLimit limit;
        long long DocumentSize::*measure;
        long long most;
    } const cases[] = {
        {"lines", lines, false, "P space=4999,0,5000", "P space=5000,0,5000", DocumentLimit::Lines,
         &DocumentSize::lines, kMaxDocumentLines},
        {"nodes", nodes, true, ": b | c | d | e | f | g | h", ": b | c | d | e | f | g | h | i", DocumentLimit::Nodes,
         &DocumentSize::nodes, kMaxDocumentNodes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history.ClearHistory();
        ASSERT_TRUE(ReadFromString(doc, c.file));
        const int at = LastParagraph() + (c.lastPhrase ? 1 : 0);
        const std::string file = WriteToString(doc);
        const int generation = doc.GetGeneration();
        const DocumentSize size = doc.ExactFileSize();
        watcher.what = 0;

        DocNode* tried = PlaceChain(DetachedChain(c.past), NodeAt(doc.Head(), at), NodeAt(doc.Head(), at));
        EXPECT_EQ(history.EditLimit(tried), c.limit);
        FreeNodeList(tried);
        EXPECT_EQ(watcher.what, 0u);
        EXPECT_FALSE(Edit(at, at, c.past));
        EXPECT_EQ(WriteToString(doc), file);
        EXPECT_EQ(doc.GetGeneration(), generation);
        ExpectSameSize(doc.ExactFileSize(), size, c.what);
        EXPECT_EQ(history.UndoStepCount(), 0);
        EXPECT_FALSE(history.IsModified());
        EXPECT_EQ(watcher.what, unsigned{DOCUMENT_REFUSED});
        EXPECT_EQ(watcher.source, this);
        EXPECT_EQ(doc.LastRefusal(), c.limit);

        ASSERT_TRUE(Edit(at, at, c.atLimit));
        EXPECT_EQ(history.UndoStepCount(), 1);
        EXPECT_EQ(doc.ExactFileSize().*c.measure, c.most);
        ExpectSameSize(doc.ExactFileSize(), doc.MeasureFileSize(), c.what);
        EXPECT_TRUE(ReopensTheSame(doc));
        history.Undo();
        EXPECT_EQ(WriteToString(doc), file);
    }
}

TEST_F(NearALimit, AnEditThatWouldMakeTheFileTooLongIsRefused)
{
    // One long phrase, the file ten bytes short of the limit, and a short one
    // in a paragraph of its own that an edit lengthens; an '&' takes five
    // bytes in the file.
    BuildDocument(doc, "S\nF\nP : x\nP : y");
    const int margins[4] = {0, 0, 0, 0};
    ASSERT_TRUE(doc.SetPageSize(10000, 10000, margins));
    LengthenToFile(doc, *PhraseNodes(doc.Head()).front()->AsPhrase(), kMaxDocumentBytes - 10);
    ASSERT_EQ(doc.MeasureFileSize().bytes, kMaxDocumentBytes - 10);
    const int generation = doc.GetGeneration();

    EXPECT_FALSE(Edit(6, 6, ": y&&a"));
    EXPECT_EQ(doc.LastRefusal(), DocumentLimit::Bytes);
    EXPECT_EQ(doc.GetGeneration(), generation);
    EXPECT_EQ(Str(NodeAt(doc.Head(), 6)->AsPhrase()->braille), "y");
    EXPECT_EQ(history.UndoStepCount(), 0);

    // The document measures its file as the reader counts it: at the limit
    // it opens again, one byte more is refused.
    ASSERT_TRUE(Edit(6, 6, ": y&&"));
    EXPECT_EQ(doc.ExactFileSize().bytes, kMaxDocumentBytes);
    EXPECT_TRUE(ReopensTheSame(doc));
    Phrase& longest = *PhraseNodes(doc.Head()).front()->AsPhrase();
    longest.braille.AppendChar('x');
    longest.text = longest.braille;
    doc.Relayout();
    EXPECT_EQ(doc.MeasureFileSize().bytes, kMaxDocumentBytes + 1);
    KltFile reopened;
    EXPECT_FALSE(ReadFromString(reopened, WriteToString(doc)));
    // A file past the limit, as one made elsewhere may be, takes an edit that
    // shortens it.
    EXPECT_TRUE(Edit(6, 6, ": y"));
}

// Undo and redo bring back a document that fitted its page when it was
// made; on a page where it no longer fits they are refused, and so is a page
// on which the document no longer fits.
TEST_F(NearALimit, UndoRedoAndThePageAreHeldToTheLimits)
{
    // 1,990,000 lines, and a last paragraph whose two words take one line on
    // 40 cells and two on 5, with 9,999 spacing lines between them.
    ASSERT_TRUE(ReadFromString(
        doc, FileOf(Paragraphs(" spacings='9999,0,0'", "a", 199) + Paragraphs(" spacings='0,9999,0'", "ccc ccc", 1))));
    const int words = LastParagraph() + 1;
    const int margins[4] = {0, 0, 0, 0};
    const std::string wide = WriteToString(doc);

    PageGeometry narrowPage = GeometryOf(doc);
    narrowPage.width = 5;
    EXPECT_EQ(doc.PageLimit(narrowPage), DocumentLimit::Lines);
    EXPECT_EQ(WriteToString(doc), wide);
    EXPECT_FALSE(doc.SetPageSize(5, 10000, margins));
    EXPECT_EQ(doc.LastRefusal(), DocumentLimit::Lines);
    EXPECT_EQ(doc.PageWidth(), 40);
    EXPECT_EQ(WriteToString(doc), wide);

    // One word: it fits the narrow page, on which undoing it would not.
    ASSERT_TRUE(Edit(words, words, ": c"));
    ASSERT_TRUE(doc.SetPageSize(5, 10000, margins));
    // An undo refused changes nothing: not the document, its generation or
    // the steps of either stack.
    auto expectUndoRefused = [&] {
        const std::string file = WriteToString(doc);
        const int generation = doc.GetGeneration();
        const int steps = history.UndoStepCount();
        watcher.what = 0;
        history.Undo();
        EXPECT_EQ(watcher.what, unsigned{DOCUMENT_REFUSED});
        EXPECT_EQ(WriteToString(doc), file);
        EXPECT_EQ(doc.GetGeneration(), generation);
        EXPECT_EQ(history.UndoStepCount(), steps);
        EXPECT_EQ(history.RedoStepCount(), 0);
    };
    expectUndoRefused();

    // Back on the wide page the undo is taken; the narrow page is refused
    // then, and on it the redo comes back.
    ASSERT_TRUE(doc.SetPageSize(40, 10000, margins));
    history.Undo();
    EXPECT_EQ(history.RedoStepCount(), 1);
    EXPECT_FALSE(doc.SetPageSize(5, 10000, margins));
    history.Redo();
    EXPECT_EQ(history.UndoStepCount(), 1);
    EXPECT_TRUE(doc.SetPageSize(5, 10000, margins));
    EXPECT_TRUE(ReopensTheSame(doc));

    // A group is undone whole or not at all: its newer step alone would be
    // taken, its older one not.
    ASSERT_TRUE(Edit(3, 3, "P space=9998,0,0"));
    history.JoinUndoGroup(history.TopStep()->groupId - 1);
    ASSERT_EQ(history.UndoGroupCount(), 1);
    expectUndoRefused();
    ExpectSameSize(doc.ExactFileSize(), doc.MeasureFileSize(), "grouped");
}

}  // namespace
