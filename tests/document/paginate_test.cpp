/*
 * Builds small documents from section text and checks where their pages start, how many lines each
 * can hold, which header and footer each carries, and how paginating again moves the generation.
 * Lines writes the text, BuildDocument loads it and lays it out, and Pages copies the resulting
 * page table into plain values that can be compared and printed. The header list tests need no
 * document: they turn three texts into nodes, count or read them back, and free the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_header.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_line_cursor.h"

namespace {

// A section of n one-cell lines in a field one cell wide.
std::string Lines(int n, const std::string& section = "S")
{
    // The section text goes straight before the field, so attributes such as number=5 travel in
    // that argument, and results can be joined with + to make a document of several sections.
    return section + OneCellField(n);
}

struct Page {
    int number, firstLine, capacity;
    bool operator==(const Page& o) const
    {
        return number == o.number && firstLine == o.firstLine && capacity == o.capacity;
    }
};

// The test library prints both sides of a failed comparison through this; without it a wrong page
// table would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const Page& p)
{
    return out << "{" << p.number << ", " << p.firstLine << ", " << p.capacity << "}";
}

std::vector<Page> Pages(const KltFile& doc)
{
    std::vector<Page> pages;
    for (int i = 0; i < doc.Pages().Count(); ++i)
        pages.push_back({doc.Pages()[i]->number, doc.Pages()[i]->firstLine, doc.Pages()[i]->capacity});
    return pages;
}

TEST(Paginate, PageCapacityLeavesRoomForHeaderFooterAndMargins)
{
    struct Case {
        int height, top, bottom;
        const char* section;
        // Height less both margins and the lines of header and footer: 26 - 1 - 1 - 1 = 23 in the
        // second case. In the third, 3 - 2 - 2 gives -1, and the page still gets 1.
        int capacity;
    } const cases[] = {
        {26, 0, 0, "S", 26},
        {26, 1, 1, "S header=a||", 23},
        {3, 0, 0, "S header=a~b|| footer=||c~d", 1},  // never below one line
        {26, 0, 0, "S header=.|.|", 25},              // a blank cell is a line
        {26, 0, 0, "S header=|| footer=||", 26},      // empty parts take no room
    };
    for (const Case& c : cases) {
        KltFile doc;
        // Height and margins have to be in place before BuildDocument, which lays out the pages
        // from them.
        RawPageFields(doc).height = c.height;
        RawPageFields(doc).margins[KltFile::MARGIN_TOP] = c.top;
        RawPageFields(doc).margins[KltFile::MARGIN_BOTTOM] = c.bottom;
        BuildDocument(doc, Lines(60, c.section));
        ASSERT_GT(doc.Pages().Count(), 0);
        EXPECT_EQ(doc.Pages()[0]->capacity, c.capacity) << c.section;
        EXPECT_EQ(doc.LineCount(), 60);
        // Without breaks each page is filled before the next begins, so 60 lines at a capacity of
        // 23 start pages at 0, 23 and 46.
        for (int i = 1; i < doc.Pages().Count(); ++i)
            EXPECT_EQ(doc.Pages()[i]->firstLine - doc.Pages()[i - 1]->firstLine, c.capacity);
    }
}

TEST(Paginate, PageBreaksAndNumbering)
{
    struct Case {
        const char* name;
        std::string document;
        std::vector<Page> pages;
    } const cases[] = {
        {"a section that breaks before and restarts at 5",
         Lines(3) + Lines(30, "S before number=5") + Lines(26),
         {{1, 0, 26}, {5, 3, 26}, {6, 29, 26}, {7, 55, 26}}},
        {"a restart in the middle of a page waits for the next page",
         Lines(60) + Lines(30, "S number=10"),
         {{1, 0, 26}, {2, 26, 26}, {3, 52, 26}, {10, 78, 26}}},
        {"a break after a section", Lines(3, "S after") + Lines(3), {{1, 0, 26}, {2, 3, 26}}},
        {"breaks before the first section change nothing", Lines(3, "S before") + Lines(3), {{1, 0, 26}}},
    };
    for (const Case& c : cases) {
        KltFile doc;
        BuildDocument(doc, c.document);
        EXPECT_EQ(Pages(doc), c.pages) << c.name;
    }
}

TEST(Paginate, HeadersAndFootersAreInheritedUntilASectionBringsItsOwn)
{
    KltFile doc;
    BuildDocument(doc, Lines(30) + Lines(30, "S header=||$page") + Lines(60, "S footer=f||"));
    std::vector<DocNode*> sections;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        if (n->AsSection())
            sections.push_back(n);
    // Pages are compared with these nodes by pointer, so an inherited header has to be the
    // section's own list and not an equal copy.
    DocNode* header = sections[1]->AsSection()->header;
    DocNode* footer = sections[2]->AsSection()->footer;
    struct Expected {
        DocNode* header;
        DocNode* footer;
        int capacity;
    };
    // Section 1 starts mid-way through page 2 (line 30), so its header takes
    // effect on page 3; section 2 starts on page 3 (line 60), keeps the header
    // and adds its footer from page 4.
    std::vector<Expected> expected = {
        {nullptr, nullptr, 26}, {nullptr, nullptr, 26}, {header, nullptr, 25},
        {header, footer, 24},   {header, footer, 24},
    };
    // The 120 lines start pages at 0, 26, 52, 77 and 101, as capacity falls from 26 to 25 and then
    // 24. A wrong count stops the test here, before the loop can index past the page table.
    ASSERT_EQ(doc.Pages().Count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(doc.Pages()[static_cast<int>(i)]->header, expected[i].header) << "page " << i + 1;
        EXPECT_EQ(doc.Pages()[static_cast<int>(i)]->footer, expected[i].footer) << "page " << i + 1;
        EXPECT_EQ(doc.Pages()[static_cast<int>(i)]->capacity, expected[i].capacity) << "page " << i + 1;
    }
    // Ordinals count from 0, so the third section has 2.
    EXPECT_EQ(sections[2]->AsSection()->ordinal, 2);
}

TEST(Paginate, RaisesTheGenerationAndRewindsTheDocumentsCursor)
{
    KltFile doc;
    EXPECT_EQ(doc.GetGeneration(), 2);
    BuildDocument(doc, Lines(30) + Lines(3));
    LineCursor* cursor = doc.GetLineCursor();
    EXPECT_EQ(cursor->line, 0);
    EXPECT_FALSE(LineCursor(*cursor).PrevLine());
    int generation = doc.GetGeneration();
    doc.Paginate();
    EXPECT_EQ(doc.GetGeneration(), generation + 1);
    EXPECT_EQ(doc.LineCount(), 33);
    // New adds two to the generation, from generation + 1 to generation + 3, and leaves one line
    // on one page, so even a new document has a page to show.
    doc.New();
    EXPECT_EQ(doc.GetGeneration(), generation + 3);
    EXPECT_EQ(doc.LineCount(), 1);
    EXPECT_EQ(doc.Pages().Count(), 1);
}

TEST(HeaderList, CountsTheLinesAPartTakes)
{
    struct Case {
        const char *left, *centre, *right;
        // The tallest of the three parts decides: two lines on the left beside one on the right
        // take 2, not 3.
        int lines;
    } const cases[] = {
        {"", "", "$page", 1},
        {"", "", "", 0},
        {"a\nb", "", "x", 2},
        {"", "\n", "", 2},  // two empty lines are two lines
    };
    for (const Case& c : cases) {
        DocNode* list = MakeHeaderList(c.left, c.centre, c.right);
        EXPECT_EQ(CountHeaderLines(list), c.lines) << c.left << "|" << c.centre << "|" << c.right;
        FreeNodeList(list);
    }
    EXPECT_EQ(CountHeaderLines(nullptr), 0);
}

TEST(HeaderList, TextsComeBackAsTheyWereMade)
{
    struct Case {
        const char *left, *centre, *right;
        // Null comes back as an empty text, and an empty line at the end survives, unlike one at
        // the start.
        const char *leftBack, *centreBack, *rightBack;
    } const cases[] = {
        {"a\nb", "", "x", "a\nb", "", "x"},
        {"\nb", "c\n", nullptr, "b", "c\n", ""},  // empty lines before the text are dropped
    };
    for (const Case& c : cases) {
        DocNode* list = MakeHeaderList(c.left, c.centre, c.right);
        ByteString left, centre, right;
        GetHeaderTexts(list, left, centre, right);
        EXPECT_STREQ(left.Data(), c.leftBack);
        EXPECT_STREQ(centre.Data(), c.centreBack);
        EXPECT_STREQ(right.Data(), c.rightBack);
        // Each line is one paragraph with one phrase holding its cells.
        int columns = 0;
        for (DocNode* n = list; n; n = n->Next()) {
            columns += n->type == NODE_COLUMN;
            if (n->type == NODE_PARAGRAPH) {
                EXPECT_NE(n->Next()->AsPhrase(), nullptr);
            }
        }
        // Empty and null parts still get their column, so a list has three whatever the texts are.
        EXPECT_EQ(columns, 3);
        FreeNodeList(list);
    }
    // The strings start filled to show that a null list clears them; the sum is 0 only when all
    // three are empty.
    ByteString left("x"), centre("y"), right("z");
    GetHeaderTexts(nullptr, left, centre, right);
    EXPECT_EQ(left.Length() + centre.Length() + right.Length(), 0);
}

}  // namespace
