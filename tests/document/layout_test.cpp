#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_line_cursor.h"
#include "document/kalto_render.h"

namespace {

// The line entries of every phrase of a one-paragraph document whose field is
// w cells wide, phrase by phrase separated by " | ".
std::string Entries(KltFile& doc, const std::string& paragraph, int w = 10)
{
    BuildDocument(doc, "S\nF width=" + std::to_string(w) + "\n" + paragraph);
    std::string out;
    for (DocNode* p : PhraseNodes(doc.Head())) {
        if (!out.empty())
            out += " | ";
        out += BreakList(p);
    }
    return out;
}

// The cells of the first field's rows joined, each row checked to keep
// every non-blank cell inside the field's width.
std::string FieldRowsWithin(KltFile& doc, int width)
{
    std::string joined;
    LineCursor cursor(*doc.GetLineCursor());
    do {
        cursor.BuildLine();
        const LineFragment& f = *cursor.fragments[0];
        std::string text(f.text.Data(), static_cast<size_t>(f.text.Length()));
        joined += text;
        size_t used = text.find_last_not_of(' ');
        if (used != std::string::npos) {
            EXPECT_LE(f.GetIndent() + static_cast<int>(used) + 1, width) << Dots(text);
        }
    } while (cursor.NextLine());
    return joined;
}

TEST(Layout, BreaksLinesAsTheTableSays)
{
    struct Case {
        const char* paragraph;
        int width;
        const char* entries;
    } const cases[] = {
        // A blank closes the line it ends; the next line starts after it.
        {"P : abc.def.ghi", 10, "0/0 8/0"},
        // A word longer than the line is cut at the room.
        {"P : abcdefghijklmno", 10, "0/0 10/0"},
        // An exactly full line: the next line starts at the end of the first phrase.
        {"P : abcdefghij | klm", 10, "0/0 10/0 | "},
        // Blanks that open the next phrase hang on the full line.
        {"P : abcdefgh | ...xyz", 10, "0/0 | 3/0"},
        // The break after '-' is not needed when the phrase fits whole.
        {"P : well-known | x", 10, "0/0 10/0 | "},
        {"P : abc-def", 6, "0/0 4/0"},
        // After a comma '-' is no break point, so the line is cut.
        {"P : abc,-def", 6, "0/0 6/0"},
        {"P : abc/def", 6, "0/0 4/0"},
        {"P : /abcdefgh", 6, "0/0 6/0"},
        {"P align=1 : abc", 10, "0/3"},
        {"P align=2 : abc", 10, "0/7"},
        {"P align=1 : abc.def.ghij", 10, "0/1 8/3"},
        {"P align=7 : abc", 10, "0/0"},
        {"P space=1,1,1 : abc.def.ghi", 10, "0/0b 0/0 8/0b 8/0 11/0b"},
        {"P indent=2,0,0 : abc.def.ghi", 10, "0/2 8/0"},
        {"P indent=0,3,2 : abcd.efgh.ijkl", 10, "0/0 5/3 10/3"},
        {"P : | abc", 10, "0/0 | "},
        {"P : abc | def", 10, "0/0 | "},
    };
    for (const Case& c : cases) {
        KltFile doc;
        EXPECT_EQ(Entries(doc, c.paragraph, c.width), c.entries) << c.paragraph;
    }
}

// The field records of the document, in order.
std::vector<ColumnInfo*> Columns(KltFile& doc)
{
    std::vector<ColumnInfo*> columns;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        if (ColumnInfo* c = n->AsColumn())
            columns.push_back(c);
    return columns;
}

TEST(Layout, PlacesFieldsSideBySide)
{
    KltFile doc;
    BuildDocument(doc, "S\nF pad=2 width=10\nP : a\nF\nP : b");
    std::vector<ColumnInfo*> columns = Columns(doc);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->x, 2);
    EXPECT_EQ(columns[0]->actualWidth, 10);
    EXPECT_EQ(columns[1]->x, 12);
    EXPECT_EQ(columns[1]->actualWidth, 28);

    // Margins narrow the room; a field wider than the room is kept as asked.
    RawPageFields(doc).margins[KltFile::MARGIN_LEFT] = 3;
    RawPageFields(doc).margins[KltFile::MARGIN_RIGHT] = 5;
    BuildDocument(doc, "S\nF width=50\nP : a\nF\nP : b");
    columns = Columns(doc);
    EXPECT_EQ(columns[0]->x, 3);
    EXPECT_EQ(columns[0]->actualWidth, 50);
    EXPECT_EQ(columns[1]->x, 53);
    EXPECT_EQ(columns[1]->actualWidth, 1);
}

// A document whose slash rule answers from a fixed verdict and records what
// it was asked.
class SlashDocument : public KltFile {
public:
    bool allow = true;
    std::vector<int> asked;
    bool CanBreakAfterSlash(const Phrase*, int offset) override
    {
        asked.push_back(offset);
        return allow;
    }
};

TEST(Layout, AsksTheDocumentBeforeBreakingAfterASlash)
{
    SlashDocument doc;
    EXPECT_EQ(Entries(doc, "P : abc/def", 6), "0/0 4/0");
    EXPECT_EQ(doc.asked, std::vector<int>{3});
    doc.allow = false;
    EXPECT_EQ(Entries(doc, "P : abc/def", 6), "0/0 6/0");
}

// A fitting rule that never takes anything must not stall layout.
class NothingFitsDocument : public KltFile {
public:
    bool FitPhrase(DocNode*, int&, int&, int& trailing, bool) override
    {
        trailing = 0;
        return false;
    }
};

TEST(Layout, FinishesEvenWhenTheFittingRuleTakesNothing)
{
    NothingFitsDocument doc;
    EXPECT_EQ(Entries(doc, "P : abc", 10), "0/0 1/0 2/0");
}

TEST(Layout, ClampsHugeIndentsSpacingsAndWidths)
{
    KltFile doc;
    BuildDocument(doc, "S\nF pad=2000000000 width=2000000000\n"
                       "P indent=2000000000,2000000000,2000000000 space=2000000000,2000000000,2000000000 : "
                       "ab\nF\nP : x");
    DocNode* phrase = PhraseNodes(doc.Head())[0];
    int entries = phrase->AsPhrase()->lineBreaks.Count();
    EXPECT_GT(entries, kMaxLayoutValue);
    EXPECT_LT(entries, 4 * (kMaxLayoutValue + 1));
    for (int i = 0; i < entries; ++i) {
        EXPECT_LE(phrase->AsPhrase()->lineBreaks[i]->indent, kMaxLayoutValue);
        EXPECT_GE(phrase->AsPhrase()->lineBreaks[i]->offset, 0);
    }

    // Every rendered page keeps to the page size.
    PageRenderer renderer(doc);
    ByteString page;
    for (int n = 1; n <= doc.Pages().Count(); ++n) {
        renderer.RenderPage(page, n);
        std::vector<std::string> lines = TextLines(page);
        for (const std::string& line : lines)
            EXPECT_EQ(static_cast<int>(line.size()), doc.PageWidth());
        EXPECT_EQ(static_cast<int>(lines.size()), doc.PageHeight());
    }
}

// Indents that leave no cell for text give way: each row keeps inside its
// field and the rows give back the paragraph's braille whole, as preview and
// export show it.
TEST(Layout, IndentsThatFillTheFieldLeaveTextACell)
{
    const std::string cells = "abcdefghij";
    for (int width : {1, 2, 5, 12, 40}) {
        for (const char* indents :
             {"0,0,0", "10000,0,0", "0,10000,0", "0,0,10000", "10000,10000,10000", "3,4,3", "4,0,1", "0,4,1"}) {
            KltFile doc;
            BuildDocument(doc, "S\nF width=" + std::to_string(width) + "\nP indent=" + indents + " : " + Dots(cells) +
                                   " | " + Dots(cells));
            SCOPED_TRACE(std::string("indents ") + indents + " width " + std::to_string(width));
            EXPECT_EQ(FieldRowsWithin(doc, width), cells + cells);

            std::string rendered;
            ByteString page;
            for (int n = 1; n <= doc.Pages().Count(); ++n) {
                doc.RenderPage(page, n);
                rendered.append(page.Data(), static_cast<size_t>(page.Length()));
            }
            int inked = 0;
            for (char c : rendered)
                inked += c >= 'a' && c <= 'j';
            EXPECT_EQ(inked, 2 * static_cast<int>(cells.size()));
        }
    }
}

// Random paragraphs: layout ends, entries stay inside their phrases in order,
// the rows of a field give back its braille exactly, no non-blank cell runs
// past the field, and page lines keep to the page width.
TEST(Layout, RandomParagraphsKeepTheirInvariants)
{
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        int width = 1 + static_cast<int>(random() % 16);
        std::string all;
        std::string paragraph = RandomParagraph(random, &all);
        KltFile doc;
        BuildDocument(doc, "S\nF width=" + std::to_string(width) + "\n" + paragraph);
        SCOPED_TRACE(paragraph + " width " + std::to_string(width));

        for (DocNode* p : PhraseNodes(doc.Head())) {
            const Phrase& phrase = *p->AsPhrase();
            int previous = 0;
            for (int i = 0; i < phrase.lineBreaks.Count(); ++i) {
                int offset = phrase.lineBreaks[i]->offset;
                EXPECT_GE(offset, previous);
                EXPECT_LE(offset, phrase.braille.Length());
                previous = offset;
            }
        }

        EXPECT_EQ(FieldRowsWithin(doc, width), all);

        ByteString page;
        for (int n = 1; n <= doc.Pages().Count(); ++n) {
            doc.RenderPage(page, n);
            for (const std::string& line : TextLines(page))
                EXPECT_LE(static_cast<int>(line.size()), doc.PageWidth());
        }
    }
}

}  // namespace
