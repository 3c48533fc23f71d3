/*
 * Checks rendered pages cell by cell against lines written out by hand. Each test builds a
 * document from a short description, renders a page and compares its lines, with blank cells
 * written as dots. The tests cover margins, the placing of header and footer parts, page
 * variables, and control bytes inside cells. The last one holds the bulk renderer to the output of
 * RenderPage, which the earlier tests have pinned down. Unless margins are set, a page here is 26
 * lines of 40 cells.
 */
#include "document/kalto_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_klt_file.h"

namespace {

// Renders page n and splits it into lines, with blanks turned to dots so that a failed comparison
// shows where each cell stands.
std::vector<std::string> PageLines(KltFile& doc, int n)
{
    ByteString page;
    doc.RenderPage(page, n);
    std::vector<std::string> lines = TextLines(page);
    for (std::string& line : lines)
        line = Dots(line);
    return lines;
}

std::string Blank(int n)
{
    return std::string(static_cast<size_t>(n), '.');
}

TEST(RenderPage, APlainPageIsHeightLinesOfWidthCells)
{
    KltFile doc;
    BuildDocument(doc, "S\nF\nP : abc.def");
    std::vector<std::string> lines = PageLines(doc, 1);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "abc.def" + Blank(33));
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], Blank(40)) << i;
    ByteString page;
    doc.RenderPage(page, 1);
    // Newlines separate the lines but do not end the page, so the last byte belongs to a cell.
    EXPECT_NE(page.At(page.Length() - 1), '\n');
}

TEST(RenderPage, MarginsFrameTheHeaderBodyAndFooter)
{
    KltFile doc;
    // The margins are set before BuildDocument, so that the layout it makes already counts them.
    RawPageFields(doc).margins[KltFile::MARGIN_TOP] = 2;
    RawPageFields(doc).margins[KltFile::MARGIN_RIGHT] = 2;
    RawPageFields(doc).margins[KltFile::MARGIN_BOTTOM] = 1;
    RawPageFields(doc).margins[KltFile::MARGIN_LEFT] = 3;
    BuildDocument(doc, "S header=l|c|r footer=f||\nF\nP : abc");
    std::vector<std::string> lines = PageLines(doc, 1);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], Blank(40));
    EXPECT_EQ(lines[1], Blank(40));
    EXPECT_EQ(lines[2], "...l" + Blank(16) + "c" + Blank(16) + "r..");  // a 35-cell field
    EXPECT_EQ(lines[3], "...abc" + Blank(34));
    EXPECT_EQ(lines[23], Blank(40));  // fill
    EXPECT_EQ(lines[24], "...f" + Blank(36));
    EXPECT_EQ(lines[25], Blank(40));
    EXPECT_EQ(doc.Pages()[0]->capacity, 21);
}

TEST(RenderPage, HeaderPartsAreComposedLeftCentreRight)
{
    const std::string fortyFive = "0123456789012345678901234567890123456789abcde";
    const std::string forty(40, 'a');
    struct Case {
        const char* name;
        std::string header;
        std::string line;
    } const cases[] = {
        {"three parts", "abc|$page|xyz", "abc" + Blank(16) + "12" + Blank(16) + "xyz"},
        {"a long centre loses the smaller half at its front", "|" + fortyFive + "|", fortyFive.substr(2, 40)},
        {"a long right part fills the line", "||" + fortyFive, fortyFive.substr(0, 40)},
        {"the right part wins over the centre", "|" + forty + "|xyz", forty.substr(0, 37) + "xyz"},
        {"blanks from variables count as centred text", forty + "|$blank$blank|", forty.substr(0, 19) + Blank(21)},
        {"the page count", "$count|$blank|", "1" + Blank(39)},
    };
    for (const Case& c : cases) {
        KltFile doc;
        BuildDocument(doc, "S number=12 header=" + c.header + "\nF\nP : x");
        EXPECT_EQ(PageLines(doc, 1)[0], c.line) << c.name;
    }
}

TEST(RenderPage, PageVariablesFollowTheNumbering)
{
    KltFile doc;
    BuildDocument(doc, "S number=100 header=$count|$blank|$page" + OneCellField(160));
    ASSERT_EQ(doc.Pages().Count(), 7);
    // Numbering starts at 100, so the seventh page shows 106, while $count gives the number of
    // pages and not the last page number.
    EXPECT_EQ(PageLines(doc, 7)[0], "7" + Blank(36) + "106");
    EXPECT_EQ(PageLines(doc, 1)[0], "7" + Blank(36) + "100");

    // Out-of-range page numbers are clamped.
    EXPECT_EQ(PageLines(doc, 0), PageLines(doc, 1));
    EXPECT_EQ(PageLines(doc, 99), PageLines(doc, 7));
}

// A document that writes numbers its own way and adds a variable of its own.
class NumberingDocument : public KltFile {
public:
    void FormatNumber(ByteString& number) override { number.InsertChar(0, '#'); }
    void SubstituteVariables(ByteString& text, int page) override
    {
        // Put in directly, without FormatNumber, so this value gets no "#". The base class then
        // handles the other variables.
        text.ReplaceAll("$twice", ByteString().Format("%d", 2 * page).Data());
        KltFile::SubstituteVariables(text, page);
    }
};

TEST(RenderPage, DerivedDocumentsFormatTheNumbers)
{
    NumberingDocument doc;
    BuildDocument(doc, "S number=3 header=$page|$twice|$count\nF\nP : x");
    // Page 3 shows "#3" and the count "#1", both through the override, while $twice is a plain 6.
    // The single centred cell stands at cell 19, after 2 + 17 others.
    EXPECT_EQ(PageLines(doc, 1)[0], "#3" + Blank(17) + "6" + Blank(18) + "#1");
}

TEST(RenderHeaderFooter, GivesOneLinePerLineOfTheLongestPart)
{
    KltFile doc;
    BuildDocument(doc, "S header=a~b|c|d~e~f\nF\nP : x");
    ByteString out;
    doc.RenderHeaderFooter(out, doc.Head()->Next()->AsSection()->header, 4);
    // A "~" starts a new line within a part. The right part has three lines, so three come out,
    // and parts that have run out leave blanks. Unlike a rendered page, the last line ends with a
    // newline too.
    EXPECT_EQ(Dots(out), "a" + Blank(18) + "c" + Blank(19) + "d\n" + "b" + Blank(38) + "e\n" + Blank(39) + "f\n");
    // Passes the filled buffer again to show that a null header empties it, not just adds nothing.
    doc.RenderHeaderFooter(out, nullptr, 4);
    EXPECT_EQ(out.Length(), 0);
}

// A part whose text starts with an empty line takes that line on the page
// as pagination counted it, so the page keeps its height.
TEST(RenderPage, AHeaderTakesTheLinesPaginationReserved)
{
    KltFile doc;
    BuildDocument(doc, "S header=~b||$page footer=~~f||\nF\nP : abc");
    // The empty first lines count: two for the header and three for the footer leave 26 - 5 = 21
    // for the body.
    ASSERT_EQ(doc.Pages()[0]->capacity, 21);
    std::vector<std::string> lines = PageLines(doc, 1);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "b" + Blank(38) + "1");
    EXPECT_EQ(lines[1], Blank(40));
    EXPECT_EQ(lines[2], "abc" + Blank(37));
    EXPECT_EQ(lines[23], "f" + Blank(39));
    EXPECT_EQ(lines[25], Blank(40));
}

// Line feeds and form feeds that came in with pasted or loaded braille show
// as blank cells: the page keeps its lines and holds no form feed.
TEST(RenderPage, ControlBytesInCellsShowAsBlanks)
{
    KltFile doc;
    BuildDocument(doc, "S header=h||r\nF\nP : ab | cd");
    std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
    // The bytes go straight into the nodes, behind the layout's back, so Relayout has to run
    // before rendering.
    phrases[0]->AsPhrase()->braille.AssignCString("a\nb");
    phrases[1]->AsPhrase()->braille.AssignCString("c\fd\t");
    DocNode* header = doc.Head()->Next()->AsSection()->header;
    PhraseNodes(header)[0]->AsPhrase()->braille.AssignCString("h\fi\nj");
    doc.Relayout();
    std::vector<std::string> lines = PageLines(doc, 1);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "h.i" + Blank(36) + "r");
    EXPECT_EQ(lines[1], "a.bc.d." + Blank(33));
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 40u);
}

// The bulk renderer gives exactly what RenderPage gives, in order and out of
// it, and starts over when the document was paginated again.
TEST(PageRenderer, MatchesRenderPagePageByPage)
{
    KltFile doc;
    RawPageFields(doc).margins[KltFile::MARGIN_TOP] = 1;
    RawPageFields(doc).margins[KltFile::MARGIN_LEFT] = 2;
    // Mixes what a renderer has to carry from page to page: two sections with different header,
    // footer and numbering, fields of unequal width, indents and centred text.
    BuildDocument(doc, "S header=|$page|\nF width=12\nP space=0,1,0 : one.two.three.four.five.six.seven | eight" +
                           OneCellField(40) +
                           "S before number=20 footer=||$count\nF width=8\nP : alpha.beta.gamma.delta\nF\n"
                           "P align=1 : centred.text.in.the.second.field" +
                           OneCellField(70));
    int count = doc.Pages().Count();
    // With more than five pages, the numbers 3, 1, count and 2 used below are all different pages.
    ASSERT_GT(count, 5);
    std::vector<std::string> single;
    for (int n = 1; n <= count; ++n) {
        ByteString page;
        doc.RenderPage(page, n);
        single.push_back(page.Data());
    }
    PageRenderer renderer(doc);
    ByteString page;
    for (int n = 1; n <= count; ++n) {
        renderer.RenderPage(page, n);
        EXPECT_EQ(page.Data(), single[static_cast<size_t>(n - 1)]) << "page " << n;
    }
    // Goes back, jumps to the end, returns and asks for one page twice, so that any place the
    // renderer keeps from the previous call is put to the test.
    for (int n : {3, 1, count, 2, 2}) {
        renderer.RenderPage(page, n);
        EXPECT_EQ(page.Data(), single[static_cast<size_t>(n - 1)]) << "page " << n;
    }
    // The same renderer is used on after the change. Without the top margin page 2 differs, so
    // lines kept from the old pagination would show.
    RawPageFields(doc).margins[KltFile::MARGIN_TOP] = 0;
    doc.Relayout();
    ByteString fresh;
    doc.RenderPage(fresh, 2);
    renderer.RenderPage(page, 2);
    EXPECT_EQ(page, fresh);
}

}  // namespace
