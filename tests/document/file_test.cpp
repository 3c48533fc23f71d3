/*
 * Checks the state of a new document, what New resets or keeps, and how a change of page size is
 * accepted, refused or carried over to the fields. Most tests go through SetPageSize and then read
 * the page and the live field records. RawPageFields writes page values directly where a test
 * needs a state that SetPageSize would refuse. The last test runs the geometry functions alone
 * over a grid of ordinary and extreme values.
 */
#include "document/kalto_klt_file.h"
#include "document/kalto_page_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "io_fixture.h"

#include "foundation/kalto_globals.h"

namespace {

// Walks until there is no next node, so both markers are in the result.
std::vector<int> Kinds(const KltFile& doc)
{
    std::vector<int> kinds;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        kinds.push_back(n->type);
    return kinds;
}

// Gives pointers to the document's own records, not copies. They have to be fetched again after
// BuildDocument, which frees the old list.
std::vector<ColumnInfo*> Columns(const KltFile& doc)
{
    std::vector<ColumnInfo*> columns;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        if (ColumnInfo* c = n->AsColumn())
            columns.push_back(c);
    return columns;
}

TEST(KltFile, NewDocumentHasOneOfEachLevelOnTheDefaultPage)
{
    KltFile doc;
    EXPECT_EQ(Kinds(doc),
              (std::vector<int>{NODE_START, NODE_SECTION, NODE_COLUMN, NODE_PARAGRAPH, NODE_PHRASE, NODE_END}));
    // Checks a backward link as well; the kinds above were read by forward links only.
    EXPECT_EQ(doc.Head()->Next()->Prev(), doc.Head());
    EXPECT_EQ(doc.Tail()->Prev()->AsPhrase()->braille.Length(), 0);
    EXPECT_EQ(doc.Tail()->Prev()->AsPhrase()->mode, DefaultPhraseMode);
    EXPECT_EQ(doc.GetGeneration(), 2);
    EXPECT_EQ(doc.LineCount(), 1);
    EXPECT_EQ(doc.Pages().Count(), 1);
    EXPECT_EQ(doc.PageWidth(), 40);
    EXPECT_EQ(doc.PageHeight(), 26);
    EXPECT_EQ(doc.IndentStep(), 2);
    for (int m : RawPageFields(doc).margins)
        EXPECT_EQ(m, 0);
}

TEST(KltFile, NewKeepsTheIndentStepAndTheProgressCallbacks)
{
    KltFile doc;
    int read = 0;
    int written = 0;
    // The counter arrives through the callback's pointer argument, so the lambda captures nothing
    // and one function serves both reading and writing.
    auto count = [](void* calls, int) { ++*static_cast<int*>(calls); };
    RawPageFields(doc).indent = 4;
    doc.SetReadProgress(count, &read);
    doc.SetWriteProgress(count, &written);
    // Width and margin are moved off their defaults first, otherwise the checks after New could
    // not tell a reset from a value left alone.
    RawPageFields(doc).width = 60;
    RawPageFields(doc).margins[0] = 3;
    doc.New();
    EXPECT_EQ(doc.IndentStep(), 4);
    EXPECT_EQ(doc.PageWidth(), 40);
    EXPECT_EQ(RawPageFields(doc).margins[0], 0);
    const std::string file = WriteToString(doc);
    EXPECT_GT(written, 0);
    ASSERT_TRUE(ReadFromString(doc, file));
    EXPECT_GT(read, 0);
    doc.SetReadProgress(nullptr, nullptr);
    // The first read left the counter above zero, so it is cleared to show that a removed callback
    // is no longer called.
    read = 0;
    ASSERT_TRUE(ReadFromString(doc, file));
    EXPECT_EQ(read, 0);
}

TEST(KltFile, SetPageSizeWithTheCurrentValuesChangesNothing)
{
    KltFile doc;
    int generation = doc.GetGeneration();
    const int same[4] = {0, 0, 0, 0};
    EXPECT_FALSE(doc.SetPageSize(40, 26, same));
    EXPECT_EQ(doc.GetGeneration(), generation);
}

TEST(KltFile, SetPageSizeRescalesFieldsToTheNewWidth)
{
    struct Case {
        int padding, width;        // before, on a 40-cell page
        int newPadding, newWidth;  // after halving to 20 cells
    };
    // Going from 40 to 20 cells halves each value and drops the fraction: padding 3 becomes 1,
    // width 10 becomes 5. Width 1 would become 0, which has a meaning of its own, so it is kept at
    // 1.
    const Case cases[] = {
        {3, 10, 1, 5},
        {0, 1, 0, 1},  // never narrower than one cell
        {2, 0, 1, 0},  // 0 keeps meaning "the rest of the room"
    };
    for (const Case& c : cases) {
        KltFile doc;
        BuildDocument(doc, "S\nF pad=" + std::to_string(c.padding) + " width=" + std::to_string(c.width) + "\nP : a");
        const int none[4] = {0, 0, 0, 0};
        EXPECT_TRUE(doc.SetPageSize(20, 26, none));
        EXPECT_EQ(Columns(doc)[0]->padding, c.newPadding);
        EXPECT_EQ(Columns(doc)[0]->width, c.newWidth);
        EXPECT_EQ(doc.PageWidth(), 20);
    }
}

TEST(KltFile, SetPageSizeWithOnlyANewMarginKeepsFieldsAndLaysOut)
{
    KltFile doc;
    BuildDocument(doc, "S\nF pad=3 width=10\nP : a\nF\nP : b");
    const int top[4] = {2, 0, 0, 0};
    EXPECT_TRUE(doc.SetPageSize(40, 26, top));
    std::vector<ColumnInfo*> columns = Columns(doc);
    EXPECT_EQ(columns[0]->padding, 3);
    EXPECT_EQ(columns[0]->width, 10);
    EXPECT_EQ(columns[1]->width, 0);
    EXPECT_EQ(RawPageFields(doc).margins[0], 2);
    // The second field starts after the first one's padding and width: 3 + 10 = 13. The new top
    // margin does not move it sideways.
    EXPECT_EQ(columns[1]->x, 13);
}

TEST(KltFile, SetPageSizeRefusesUnusableValuesAndCannotOverflow)
{
    KltFile doc;
    const int none[4] = {0, 0, 0, 0};
    const int negative[4] = {0, -1, 0, 0};
    EXPECT_FALSE(doc.SetPageSize(0, 26, none));
    EXPECT_FALSE(doc.SetPageSize(-40, 26, none));
    EXPECT_FALSE(doc.SetPageSize(40, 0, none));
    // The width differs from the current one here, so the check below also shows that a refused
    // call does not take over its valid part.
    EXPECT_FALSE(doc.SetPageSize(30, 26, negative));
    EXPECT_EQ(doc.PageWidth(), 40);

    // Beyond the limits nothing changes.
    const int wide[4] = {0, kMaxPageMargin + 1, 0, 0};
    EXPECT_FALSE(doc.SetPageSize(kMaxPageWidth + 1, 26, none));
    EXPECT_FALSE(doc.SetPageSize(40, kMaxPageHeight + 1, none));
    EXPECT_FALSE(doc.SetPageSize(kMaxPageWidth, 26, wide));
    EXPECT_FALSE(doc.SetPageSize(INT_MAX, 26, none));
    EXPECT_EQ(doc.PageWidth(), 40);

    // Nor does a geometry Page Setup refuses: margins that leave no text, a
    // width not above the indent step.
    const int sides[4] = {0, 20, 0, 20};
    const int topAndBottom[4] = {13, 0, 13, 0};
    EXPECT_FALSE(doc.SetPageSize(40, 26, sides));
    EXPECT_FALSE(doc.SetPageSize(40, 26, topAndBottom));
    EXPECT_FALSE(doc.SetPageSize(2, 26, none));  // the indent step is 2
    EXPECT_EQ(doc.PageWidth(), 40);
    EXPECT_EQ(RawPageFields(doc).margins[KltFile::MARGIN_RIGHT], 0);

    // Damaged field values far beyond their limits: the product does not fit
    // 32 bits, and the rescaled values keep to the limits.
    BuildDocument(doc, "S\nF pad=2000000000 width=2000000000\nP : a\nF pad=-5 width=-7\nP : b");
    EXPECT_TRUE(doc.SetPageSize(kMaxPageWidth, 26, none));
    EXPECT_EQ(Columns(doc)[0]->padding, kMaxFieldPadding);
    EXPECT_EQ(Columns(doc)[0]->width, kMaxFieldWidth);
    // Negative values are raised to the lower limits: padding to 0, but width to 1, since 0 would
    // turn the field into one that takes the rest of the room.
    EXPECT_EQ(Columns(doc)[1]->padding, 0);
    EXPECT_EQ(Columns(doc)[1]->width, 1);

    // A damaged old width gives no ratio: the fields stay as they are.
    RawPageFields(doc).width = 0;
    // The width of 0 would be the divisor of the ratio. The first field still has the limit it was
    // given by the rescaling above.
    EXPECT_TRUE(doc.SetPageSize(40, 26, none));
    EXPECT_EQ(Columns(doc)[0]->width, kMaxFieldWidth);
}

// Whatever geometry comes in, the nearest accepted one passes every check,
// and one that passes already is kept as it is.
TEST(PageGeometry, TheNearestAcceptedGeometryPassesAndAnAcceptedOneStays)
{
    // Holds both ends of the int range and values on either side of the limits, so a sum or
    // difference that overflows would be met here.
    const int sizes[] = {INT_MIN, -1, 0, 1, 2, 3, 26, 40, kMaxPageWidth, kMaxPageWidth + 1, INT_MAX};
    const int margins[] = {INT_MIN, -1, 0, 1, 13, 20, kMaxPageMargin, INT_MAX};
    for (int size : sizes)
        for (int a : margins)
            for (int b : margins)
                for (int indent : {INT_MIN, 0, 1, 2, 39, 40, INT_MAX}) {
                    // With this order of margins, each pair of opposite sides adds up to a + b.
                    // Two margins of 13 therefore leave no room on a page of 26, nor two of 20 on
                    // one of 40.
                    const PageGeometry given{size, size, {a, b, b, a}, indent};
                    const PageGeometry nearest = NearestAcceptedGeometry(given);
                    // Stops at the first failure, as the loops run through 11 * 8 * 8 * 7 = 4928
                    // combinations; the values printed identify the one that failed.
                    ASSERT_EQ(CheckPageGeometry(nearest), PageGeometryFault::None)
                        << size << " " << a << " " << b << " " << indent;
                    if (CheckPageGeometry(given) == PageGeometryFault::None) {
                        EXPECT_TRUE(nearest == given) << size << " " << a << " " << b << " " << indent;
                    }
                }
}

}  // namespace
