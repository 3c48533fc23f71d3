// Lists that break the node list's invariants, as clipboard data from outside
// can: layout, the cursor, pagination and rendering must neither crash nor
// keep stale lines; what is intact still shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_line_cursor.h"
#include "document/kalto_render.h"

namespace {

std::string Joined(const std::vector<std::string>& rows)
{
    std::string all;
    for (const std::string& r : rows)
        all += r + "|";
    return all;
}

// Every way of reaching the document: rows both ways, a seek to every node
// and offset with the cells around it, and every page.
void Exercise(KltFile& doc)
{
    EXPECT_EQ(RowsWalkedBack(doc), AllRows(doc));
    ByteString row;
    for (DocNode* n = doc.Head(); n; n = n->Next()) {
        const Phrase* p = n->AsPhrase();
        int length = p ? p->braille.Length() : 0;
        for (int offset = 0; offset <= length + 1; ++offset) {
            LineCursor seek;
            int field = -1;
            int cell = -1;
            seek.Seek(n, offset, &field, &cell);
            for (int i = -1; i <= seek.fragments.Count(); ++i)
                for (int c = cell - 2; c <= cell + 2; ++c) {
                    int at = 0;
                    seek.CellToPosition(i, c, &at);
                    seek.ClampCell(i, c);
                }
            seek.RenderLine(row, doc.PageWidth());
        }
    }
    PageRenderer renderer(doc);
    for (int n = 1; n <= doc.Pages().Count(); ++n)
        renderer.RenderPage(row, n);
}

TEST(DamagedList, LayoutSkipsOrEmptiesWhatIsBroken)
{
    struct Case {
        const char* name;
        const char* document;
        const char* rows;  // the text of every row, trailing blanks cut
    } const cases[] = {
        {"a paragraph with no phrase", "S\nF\nP :\nP : abc\nP :", "abc|"},
        {"a field without payload", "S\nF-\nP : lost\nF width=5\nP : kept", "kept|"},
        {"a field with no paragraph", "S\nF width=5\nF\nP : abc", ".....abc|"},
        {"sections without fields", "S\nS\nF\nP : abc\nS\nS\nF\nP : def\nS", "abc|def|"},
        {"a phrase without payload", "S\nF\nP : abc | ! | def\nP : !", "abcdef|"},
        {"a paragraph without payload", "S\nF\nP- : abc", "abc|"},
        {"a section without payload", "S\nF\nP : a\nS-\nF\nP : b", "a|b|"},
        {"no phrase at all", "S\nF\nP :", "|"},
        {"no section at all", "F\nP : abc", "|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KltFile doc;
        BuildDocument(doc, c.document);
        std::vector<std::string> rows = AllRows(doc);
        for (std::string& r : rows)
            r.erase(r.find_last_not_of('.') + 1);
        EXPECT_EQ(Joined(rows), c.rows);
        EXPECT_GE(doc.Pages().Count(), 1);
        Exercise(doc);
    }
}

TEST(DamagedList, LinesOfPartsThatLostTheirRecordAreDropped)
{
    KltFile doc;
    BuildDocument(doc, "S\nF\nP : lost | more\nF\nP : kept");
    std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
    ASSERT_GT(phrases[0]->AsPhrase()->lineBreaks.Count(), 0);

    // The field loses its record: its phrases keep no lines from before.
    DocNode* column = phrases[0]->Prev()->Prev();
    delete column->AsColumn();
    column->payload = nullptr;
    doc.Relayout();
    EXPECT_EQ(phrases[0]->AsPhrase()->lineBreaks.Count(), 0);
    EXPECT_EQ(phrases[1]->AsPhrase()->lineBreaks.Count(), 0);
    Exercise(doc);

    // A paragraph node removed: its phrases follow the field directly.
    BuildDocument(doc, "S\nF\nP : a | b\nP : c");
    DocNode* paragraph = doc.Head()->Next()->Next()->Next();
    ASSERT_EQ(paragraph->type, NODE_PARAGRAPH);
    paragraph->Dispose();
    delete paragraph;
    doc.Relayout();
    EXPECT_EQ(Joined(AllRows(doc)), "c" + std::string(39, '.') + "|");
    Exercise(doc);
}

}  // namespace
