#include "document/kalto_line_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_klt_file.h"

namespace {

// Three sections; the second has two fields of unequal length, the first a
// paragraph with spacings and one with a line that is exactly full.
const char kDocument[] = "S\n"
                         "F width=10\n"
                         "P space=1,0,1 : abc.def.ghi{A} | jkl{B}\n"
                         "P align=1 : abcdefghij{C} | klm{D}\n"
                         "S before\n"
                         "F width=12\n"
                         "P : one.two.three.four{E} | five{F}\n"
                         "P indent=2,0,0 : abcdefgh{G} | ...xyz{H}\n"
                         "F pad=1\n"
                         "P : short{I}\n"
                         "S\n"
                         "F width=10\n"
                         "P align=2 : well-known.x{J} | y{K} | | z{L}\n";

// A position with offset 0 is the same place as the end of the phrase before
// it in the paragraph.
std::pair<DocNode*, int> Normalise(DocNode* node, int offset, PaneKind view)
{
    while (offset == 0 && node->Prev() && node->Prev()->AsPhrase()) {
        node = node->Prev();
        offset = ViewLength(*node->AsPhrase(), view);
    }
    return {node, offset};
}

std::string Shown(DocNode* phrase, PaneKind view)
{
    const ByteString& s = phrase->AsPhrase()->GetString(view);
    return Dots(s) + (view == PaneKind::Braille ? "" : " (" + Dots(phrase->AsPhrase()->braille) + ")");
}

// Every (phrase, offset) of the document in the view, placed with Seek, comes
// back from CellToPosition at the field and cell that Seek gave.
void ExpectEveryPositionRoundTrips(KltFile& doc, PaneKind view = PaneKind::Braille)
{
    for (DocNode* p : PhraseNodes(doc.Head())) {
        for (int offset = 0; offset <= ViewLength(*p->AsPhrase(), view); ++offset) {
            LineCursor cursor;
            cursor.SetView(view);
            int field = -1;
            int cell = -1;
            cursor.Seek(p, offset, &field, &cell);
            int back = -1;
            DocNode* node = cursor.CellToPosition(field, cell, &back);
            ASSERT_NE(node, nullptr) << Shown(p, view) << " at " << offset;
            EXPECT_EQ(Normalise(node, back, view), Normalise(p, offset, view))
                << Shown(p, view) << " at " << offset << " gave " << Shown(node, view) << " at " << back;
        }
    }
}

// Every character of every phrase, in the view, stands on exactly one row.
void ExpectEveryCharacterShownOnce(KltFile& doc, PaneKind view)
{
    std::map<const Phrase*, int> shown;
    LineCursor cursor(*doc.GetLineCursor());
    cursor.SetView(view);
    do {
        cursor.BuildLine();
        for (int i = 0; i < cursor.fragments.Count(); ++i)
            for (const Phrase* p : cursor.fragments[i]->cellPhrases)
                ++shown[p];
    } while (cursor.NextLine());
    for (DocNode* n : PhraseNodes(doc.Head())) {
        const Phrase* p = n->AsPhrase();
        EXPECT_EQ(shown[p], ViewLength(*p, view)) << Shown(n, view);
    }
}

TEST(LineCursor, SeekThenCellToPositionRoundTrips)
{
    KltFile doc;
    BuildDocument(doc, kDocument);
    ExpectEveryPositionRoundTrips(doc);
}

// An empty phrase that ends a paragraph with spacing after it holds only the
// spacing line; its position is the end of the paragraph's last text line,
// also in a field with fewer rows than its neighbour.
TEST(LineCursor, SeekingAnEmptyPhraseAfterTheLastTextLineStaysOnThatLine)
{
    struct Case {
        const char* document;
        int field, cell;
        const char* row;
    } const cases[] = {
        {"S\nF width=10\nP space=0,0,1 : abc.def.ghi | \nP : xyz", 0, 3, "ghi"},
        {"S\nF width=10\nP : a.b.c.d.e.f.g.h\nF\nP space=0,0,1 : x | ", 1, 11, "a.b.c.d.e.x"},
    };
    for (const Case& c : cases) {
        KltFile doc;
        BuildDocument(doc, c.document);
        std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
        DocNode* empty = nullptr;
        for (DocNode* p : phrases)
            if (p->AsPhrase()->braille.Length() == 0)
                empty = p;
        ASSERT_NE(empty, nullptr);
        LineCursor cursor;
        int field = -1;
        int cell = -1;
        cursor.Seek(empty, 0, &field, &cell);
        EXPECT_EQ(field, c.field) << c.document;
        EXPECT_EQ(cell, c.cell) << c.document;
        ByteString row;
        cursor.RenderLine(row, doc.PageWidth());
        std::string shown = Dots(row);
        EXPECT_EQ(shown.substr(0, shown.find_last_not_of('.') + 1), c.row) << c.document;
        int offset = -1;
        DocNode* back = cursor.CellToPosition(field, cell, &offset);
        ASSERT_NE(back, nullptr) << c.document;
        EXPECT_EQ(Normalise(back, offset, PaneKind::Braille), Normalise(empty, 0, PaneKind::Braille)) << c.document;
    }
}

// Random documents of several sections, some with two fields: every position
// round-trips through Seek and CellToPosition, in both views (the texts
// longer, shorter or as long as the braille) and shows on one row, and the
// rows walked back equal the rows walked forward.
TEST(LineCursor, RandomDocumentsRoundTripAndWalkBack)
{
    std::mt19937 random(777);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 200; ++round) {
        std::string description;
        for (int sections = 1 + pick(3); sections > 0; --sections) {
            description += "S\n";
            int fields = 1 + pick(2);
            for (int f = 0; f < fields; ++f) {
                description += "F pad=" + std::to_string(pick(2)) +
                               " width=" + std::to_string(fields == 1 ? 0 : 1 + pick(15)) + "\n";
                for (int paragraphs = 1 + pick(3); paragraphs > 0; --paragraphs)
                    description += RandomParagraph(random) + "\n";
            }
        }
        KltFile doc;
        RawPageFields(doc).width = 4 + pick(20);
        BuildDocument(doc, description);
        SCOPED_TRACE(description + "page width " + std::to_string(doc.PageWidth()));

        std::vector<std::string> rows = AllRows(doc);
        EXPECT_EQ(static_cast<int>(rows.size()), doc.LineCount());
        ASSERT_EQ(RowsWalkedBack(doc), rows);

        ExpectEveryPositionRoundTrips(doc);
        ExpectEveryCharacterShownOnce(doc, PaneKind::Braille);
        GiveRandomTexts(doc, random);
        ExpectEveryPositionRoundTrips(doc, PaneKind::Text);
        ExpectEveryCharacterShownOnce(doc, PaneKind::Text);
    }
}

TEST(LineCursor, SeekPlacesPositionsOnTheirLines)
{
    KltFile doc;
    BuildDocument(doc, kDocument);
    std::vector<DocNode*> p = PhraseNodes(doc.Head());
    struct Case {
        int phrase, offset;
        int field, cell, row;  // row within the section
    } const cases[] = {
        {0, 0, 0, 0, 1},                     // after the spacing line before the paragraph
        {0, 8, 0, 8, 1},                     // the start of the next line ends this one
        {0, 9, 0, 1, 2},  {2, 0, 0, 0, 4},   // centred line: free 0
        {3, 0, 0, 3, 5},                     // klm starts no line: it follows abcdefghij
        {3, 3, 0, 6, 5},  {8, 2, 1, 15, 0},  // second field: x 13
        {6, 0, 0, 2, 3},                     // a line's first offset: its first cell, after indent 2
        {7, 3, 0, 13, 3},                    // the blanks hang on the full line
        {7, 4, 0, 1, 4},
    };
    for (const Case& c : cases) {
        LineCursor cursor;
        int field = -1;
        int cell = -1;
        cursor.Seek(p[static_cast<size_t>(c.phrase)], c.offset, &field, &cell);
        LineCursor first(cursor);
        int row = 0;
        while (first.PrevLine() && first.GetSectionNode() == cursor.GetSectionNode())
            ++row;
        EXPECT_EQ(field, c.field) << c.phrase << " at " << c.offset;
        EXPECT_EQ(cell, c.cell) << c.phrase << " at " << c.offset;
        EXPECT_EQ(row, c.row) << c.phrase << " at " << c.offset;
    }
}

// Rows walked forward and then back render the same, in both views, across
// section boundaries and past the end of the shorter field.
TEST(LineCursor, WalkingForwardAndBackRendersTheSameRows)
{
    KltFile doc;
    BuildDocument(doc, kDocument);
    for (PaneKind view : {PaneKind::Braille, PaneKind::Text}) {
        LineCursor cursor(*doc.GetLineCursor());
        cursor.SetView(view);
        std::vector<std::string> forward;
        ByteString row;
        do {
            EXPECT_EQ(cursor.line, static_cast<int>(forward.size()));
            cursor.RenderLine(row, doc.PageWidth());
            forward.push_back(row.Data());
        } while (cursor.NextLine());
        EXPECT_EQ(cursor.line, static_cast<int>(forward.size()) - 1);
        EXPECT_FALSE(cursor.NextLine());
        EXPECT_EQ(cursor.line, static_cast<int>(forward.size()) - 1);

        for (int i = static_cast<int>(forward.size()) - 1; i >= 0; --i) {
            cursor.RenderLine(row, doc.PageWidth());
            EXPECT_EQ(row.Data(), forward[static_cast<size_t>(i)]) << "row " << i;
            EXPECT_EQ(cursor.PrevLine(), i > 0);
        }
        EXPECT_EQ(cursor.line, 0);
    }
    std::vector<std::string> rows = AllRows(doc);
    // clang-format off
    const std::vector<std::string> expected = {
        "", "abc.def.", "ghijkl", "", "abcdefghij", "...klm",  // spacings, a centred full line
        "one.two......short", "three.four", "five", "..abcdefgh", "xyz",  // cut at the first field's edge
        "well-known", ".......xyz",  // right-aligned
    };
    // clang-format on
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i] + std::string(40 - expected[i].size(), '.')) << "row " << i;
}

TEST(LineCursor, TextViewShowsTheTextAtTheBrailleOffsets)
{
    KltFile doc;
    // The braille is cut over two lines; the text is shorter than the first.
    BuildDocument(doc, "S\nF width=10\nP : abcdefghijklmno{\xE4\xB8\xAD\xE6\x96\x87}");
    LineCursor cursor(*doc.GetLineCursor());
    cursor.SetView(PaneKind::Text);
    cursor.BuildLine();
    EXPECT_STREQ(cursor.fragments[0]->text.Data(), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(cursor.fragments[0]->cellCount, 2);
    ASSERT_TRUE(cursor.NextLine());
    cursor.BuildLine();
    EXPECT_EQ(cursor.fragments[0]->cellCount, 0);
    ByteString row;
    cursor.RenderLine(row, 4);
    EXPECT_STREQ(row.Data(), "\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80");
}

// Spacing lines do not cut a line's text: the last text line of a paragraph
// with spacing after it shows all of its phrases' text, however much longer
// than their braille, and each position of that text seeks onto that line.
TEST(LineCursor, TextViewShowsAllOfALineBeforeSpacingLines)
{
    struct Case {
        const char* document;
        std::vector<std::string> rows;  // the fragment text of each row
    } const cases[] = {
        {"S\nF width=10\nP space=0,0,1 : !.cat{the cat}\nP : x{x}", {"the cat", "", "x"}},
        {"S\nF width=10\nP space=0,0,2 : ab{ab} | cd{cdxyz}\nP : x{x}", {"abcdxyz", "", "", "x"}},
        {"S\nF width=4\nP space=0,1,1 : abcdefgh{ABCDEFGHIJKL}", {"ABCD", "", "EFGHIJKL", ""}},
        {"S\nF width=10\nP space=0,0,1 : abc.def{x}", {"x", ""}},
    };
    for (const Case& c : cases) {
        KltFile doc;
        BuildDocument(doc, c.document);
        LineCursor cursor(*doc.GetLineCursor());
        cursor.SetView(PaneKind::Text);
        std::vector<std::string> rows;
        std::vector<bool> ends;
        do {
            cursor.BuildLine();
            rows.push_back(cursor.fragments[0]->text.Data());
            ends.push_back(cursor.fragments[0]->endsParagraph != 0);
        } while (cursor.NextLine());
        EXPECT_EQ(rows, c.rows) << c.document;
        // The paragraph's last text line ends it.
        size_t last = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i] != "x")
                last = i;
        EXPECT_TRUE(ends[last]) << c.document;
        ExpectEveryPositionRoundTrips(doc, PaneKind::Text);
    }
}

TEST(LineCursor, AShorterFieldIsPastTheEndOnTheExtraRows)
{
    KltFile doc;
    BuildDocument(doc, kDocument);
    LineCursor cursor;
    cursor.Seek(PhraseNodes(doc.Head())[8], 0);  // "short", the second field's only line
    ASSERT_EQ(cursor.fragments.Count(), 2);
    ASSERT_TRUE(cursor.NextLine());
    const LineFragment& second = *cursor.fragments[1];
    EXPECT_TRUE(second.IsBlankLine());
    EXPECT_EQ(cursor.ClampCell(1, 15), -1);
    int offset = -1;
    EXPECT_EQ(cursor.CellToPosition(1, 15, &offset), nullptr);
    EXPECT_FALSE(cursor.GetLineExtent(1, nullptr, nullptr, nullptr));
    ByteString row;
    cursor.RenderLine(row, 40);
    EXPECT_EQ(Dots(row), "three.four.." + std::string(28, '.'));

    ASSERT_TRUE(cursor.NextLine());
    ASSERT_TRUE(cursor.PrevLine());
    ASSERT_TRUE(cursor.PrevLine());
    EXPECT_FALSE(cursor.fragments[1]->IsBlankLine());
    cursor.RenderLine(row, 40);
    EXPECT_EQ(Dots(row), "one.two......short" + std::string(22, '.'));
    EXPECT_EQ(cursor.ClampCell(1, 40), 18);
    EXPECT_EQ(cursor.ClampCell(1, 0), 13);
    int first = 0;
    int end = 0;
    bool ends = false;
    EXPECT_TRUE(cursor.GetLineExtent(1, &first, &end, &ends));
    EXPECT_EQ(first, 13);
    EXPECT_EQ(end, 18);
    EXPECT_TRUE(ends);
}

TEST(LineCursor, EndsOfTheDocumentAndEmptyCursors)
{
    KltFile doc;
    BuildDocument(doc, kDocument);
    LineCursor cursor(*doc.GetLineCursor());
    EXPECT_FALSE(cursor.PrevLine());
    EXPECT_EQ(cursor.line, 0);

    cursor.Seek(nullptr, 0);
    EXPECT_EQ(cursor.fragments.Count(), 0);
    EXPECT_EQ(cursor.GetSectionNode(), nullptr);
    EXPECT_FALSE(cursor.NextLine());
    EXPECT_FALSE(cursor.PrevLine());
    ByteString row("x");
    EXPECT_EQ(cursor.RenderLine(row, 40).Length(), 0);
    EXPECT_EQ(cursor.FieldAtCell(5), 0);

    // A node that leads to no phrase leaves the cursor empty too, not on the
    // row it stood on before.
    cursor.Seek(doc.Head(), 0);
    ASSERT_GT(cursor.fragments.Count(), 0);
    DocNode* list = BuildList("S\nF\nP :");
    cursor.Seek(list, 0);
    EXPECT_EQ(cursor.fragments.Count(), 0);
    EXPECT_EQ(cursor.GetSectionNode(), nullptr);
    FreeNodeList(list);

    // The end marker seeks the end of the last phrase: the document's last row.
    int cell = -1;
    cursor.Seek(doc.Tail(), 1, nullptr, &cell);
    EXPECT_EQ(cell, 10);
    EXPECT_FALSE(cursor.NextLine());
}

TEST(LineCursor, QueriesOnFieldsAndCells)
{
    KltFile doc;
    BuildDocument(doc, kDocument);
    LineCursor cursor;
    cursor.Seek(PhraseNodes(doc.Head())[4], 0);  // first row of the two-field section
    EXPECT_EQ(cursor.FieldAtCell(-5), 0);
    EXPECT_EQ(cursor.FieldAtCell(12), 0);  // just past the first field's edge
    EXPECT_EQ(cursor.FieldAtCell(13), 1);
    EXPECT_EQ(cursor.FieldAtCell(400), 1);
    // The field whose cells hold a cell; the gap between two fields and
    // cells outside the row as FieldAtCell gives them.
    EXPECT_EQ(cursor.FieldHoldingCell(11), 0);
    EXPECT_EQ(cursor.FieldHoldingCell(12), 0);
    EXPECT_EQ(cursor.FieldHoldingCell(13), 1);
    EXPECT_EQ(cursor.FieldHoldingCell(-5), 0);
    EXPECT_EQ(cursor.FieldHoldingCell(400), 1);
    // Where one field ends and the next starts, the cell is the next one's.
    KltFile fields;
    BuildDocument(fields, "S\nF width=6\nP : abc\nF\nP : d\n");
    LineCursor side(*fields.GetLineCursor());
    EXPECT_EQ(side.FieldAtCell(6), 0);
    EXPECT_EQ(side.FieldHoldingCell(5), 0);
    EXPECT_EQ(side.FieldHoldingCell(6), 1);
    EXPECT_NE(cursor.GetSection(), nullptr);

    cursor.BuildLine();
    EXPECT_TRUE(cursor.built);
    cursor.SetView(PaneKind::Braille);
    EXPECT_TRUE(cursor.built);
    cursor.SetView(PaneKind::Text);
    EXPECT_FALSE(cursor.built);
    cursor.BuildLine();
    cursor.AdvanceFragments(1);
    EXPECT_FALSE(cursor.built);

    // A cursor moved on by hand steps back within its section.
    cursor.SetView(PaneKind::Braille);
    DocNode* section = cursor.GetSectionNode();
    cursor.ResetToSection();
    cursor.AdvanceFragments(2);
    ASSERT_TRUE(cursor.PrevLine());
    EXPECT_EQ(cursor.GetSectionNode(), section);
    ByteString shown;
    cursor.RenderLine(shown, 40);
    EXPECT_EQ(Dots(shown), "three.four" + std::string(30, '.'));

    // A field's text runs on to the row's width only in the last field.
    BuildDocument(doc, "S\nF width=50\nP : " + std::string(20, 'a') + std::string(25, 'b'));
    ByteString row;
    LineCursor(*doc.GetLineCursor()).RenderLine(row, 40);
    EXPECT_EQ(std::string(row.Data()), std::string(20, 'a') + std::string(20, 'b'));
}

TEST(LineCursor, LineCursorAtPlacesABrailleCursor)
{
    KltFile doc;
    BuildDocument(doc, kDocument);
    LineCursor cursor = LineCursor::LineCursorAt(PhraseNodes(doc.Head())[6]);
    EXPECT_EQ(cursor.View(), PaneKind::Braille);
    ByteString row;
    cursor.RenderLine(row, 40);
    EXPECT_EQ(Dots(row), "..abcdefgh" + std::string(30, '.'));
}

}  // namespace
