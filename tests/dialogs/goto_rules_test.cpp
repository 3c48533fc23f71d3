/*
 * Checks how the texts of a go-to request are judged and read. ValidateGoto returns a RuleMessage
 * that tests false when the texts are accepted; otherwise it carries a format text and the two
 * bounds for its %d places. ReadGotoFields turns the same texts into numbers, and GotoLimitsOf
 * supplies the bounds from a document, or from null when there is none.
 */
#include <gtest/gtest.h>

#include "dialogs/kalto_goto_rules.h"
#include "document/kalto_klt_file.h"

namespace {

struct GotoCase {
    const char* page;
    const char* row;
    const char* column;
    const char* message;  // null: accepted
    int low;
    int high;
};

const char kPage[] = "Page number must be between %d and %d.";
const char kRow[] = "Row offset must be between %d and %d.";
const char kColumn[] = "Column offset must be between %d and %d.";

TEST(GotoRules, ChecksPageThenRowThenColumn)
{
    const GotoLimits limits{3, 26, 40};
    // An empty row or column is accepted, but a lone space counts as given, reads as 0 and fails.
    // The page has no such default, so an empty page is refused. "3x" passes as 3, and
    // "99999999999" must not wrap round into the valid range.
    const GotoCase cases[] = {
        {"3", "", "", nullptr, 0, 0},    {"1", "26", "40", nullptr, 0, 0}, {"4", "", "", kPage, 1, 3},
        {"0", "", "", kPage, 1, 3},      {"-1", "", "", kPage, 1, 3},      {"", "1", "1", kPage, 1, 3},
        {"x3", "", "", kPage, 1, 3},     {"3x", "", "", nullptr, 0, 0},    {"99999999999", "", "", kPage, 1, 3},
        {"1", "0", "", kRow, 1, 26},     {"1", "27", "", kRow, 1, 26},     {"1", " ", "", kRow, 1, 26},
        {"1", "", "41", kColumn, 1, 40}, {"1", "", " ", kColumn, 1, 40},   {"1", "27", "41", kRow, 1, 26},
        {"4", "27", "41", kPage, 1, 3},
    };
    for (const GotoCase& c : cases) {
        GotoFields fields{c.page, c.row, c.column};
        RuleMessage message = ValidateGoto(fields, limits);
        SCOPED_TRACE(testing::Message() << "page \"" << c.page << "\" row \"" << c.row << "\" column \"" << c.column
                                        << '"');
        if (!c.message) {
            EXPECT_FALSE(message) << message.text;
            continue;
        }
        // Stops here on a wrongly accepted case, since the checks below read the message.
        ASSERT_TRUE(message);
        EXPECT_STREQ(message.text, c.message);
        EXPECT_EQ(message.argCount, 2);
        EXPECT_EQ(message.args[0], c.low);
        EXPECT_EQ(message.args[1], c.high);
    }
}

TEST(GotoRules, BlankRowAndColumnMeanTheFirst)
{
    GotoTarget target = ReadGotoFields(GotoFields{"3", "", ""});
    EXPECT_EQ(target.page, 3);
    EXPECT_EQ(target.row, 1);
    EXPECT_EQ(target.column, 1);

    target = ReadGotoFields(GotoFields{"2x", " 5", "7 cells"});
    EXPECT_EQ(target.page, 2);
    EXPECT_EQ(target.row, 5);
    EXPECT_EQ(target.column, 7);
}

TEST(GotoRules, NoPagesMeansNoPageIsValid)
{
    // Null limits give a page count of 0, so even page 1 lies above the upper bound.
    RuleMessage message = ValidateGoto(GotoFields{"1", "", ""}, GotoLimitsOf(nullptr));
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, kPage);
    EXPECT_EQ(message.args[1], 0);
}

TEST(GotoRules, LimitsComeFromTheDocument)
{
    KltFile document;
    document.New();
    GotoLimits limits = GotoLimitsOf(&document);
    EXPECT_EQ(limits.pageCount, document.Pages().Count());
    EXPECT_GE(limits.pageCount, 1);
    EXPECT_EQ(limits.pageHeight, int{KltFile::kDefaultHeight});
    EXPECT_EQ(limits.pageWidth, int{KltFile::kDefaultWidth});
}

}  // namespace
