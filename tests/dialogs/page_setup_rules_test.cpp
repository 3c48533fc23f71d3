/*
 * Tests the rules behind the page setup dialog without any window. ReadPageSetupFields turns the
 * texts into numbers without judging them, ValidatePageSetup reports the first rule broken, and
 * PageSetupFieldTexts goes the other way. The order of the checks is part of the contract, since
 * only one message is returned and several cases break more than one rule.
 */
#include <climits>

#include <gtest/gtest.h>

#include "dialogs/kalto_page_setup_rules.h"
#include "document/kalto_limits.h"

namespace {

// Margins in the order top, right, bottom, left.
struct PageCase {
    PageSetup setup;
    const char* message;  // null: accepted
};

TEST(PageSetupRules, SevenChecksInTheirOrderThenTheLimits)
{
    const int big = kMaxPageWidth + 1;
    // Margins must leave at least one cell: 19 + 20 = 39 fits a width of 40, while 20 + 20 does
    // not; likewise 12 + 13 fits a height of 26 and 13 + 13 does not. The indent is compared with
    // the full page width, not the space between the margins, so 39 passes with margins of 10 and
    // 10.
    const PageCase cases[] = {
        {{40, 26, {0, 0, 0, 0}, 2}, nullptr},
        {{40, 26, {0, 19, 0, 20}, 2}, nullptr},
        {{40, 26, {0, 20, 0, 20}, 2}, "Horizontal margins must leave sufficient width for text."},
        {{40, 26, {13, 0, 13, 0}, 2}, "Vertical margins must leave sufficient height for text."},
        {{40, 26, {12, 0, 13, 0}, 2}, nullptr},
        {{0, 0, {-1, 0, 0, 0}, 2}, "Page width cannot be zero or negative."},
        {{-5, 26, {0, 0, 0, 0}, 2}, "Page width cannot be zero or negative."},
        {{40, 0, {-1, 0, 0, 0}, 0}, "Page height cannot be zero or negative."},
        {{40, 26, {0, -1, 0, 0}, 0}, "Margins cannot be negative."},
        {{40, 26, {0, 0, 0, -1}, 2}, "Margins cannot be negative."},
        {{40, 26, {0, 0, 0, 0}, 0}, "Indent size cannot be zero or negative."},
        {{40, 26, {0, 0, 0, 0}, 40}, "Indent size must be less than page width."},
        {{40, 26, {0, 10, 0, 10}, 39}, nullptr},
        // Margins near the largest int must not add up to a small number.
        {{40, 26, {0, INT_MAX, 0, INT_MAX}, 2}, "Horizontal margins must leave sufficient width for text."},
        {{40, 26, {INT_MAX, 0, INT_MAX, 0}, 2}, "Vertical margins must leave sufficient height for text."},
        {{kMaxPageWidth, kMaxPageHeight, {0, 0, 0, 0}, 2}, nullptr},
        {{big, 26, {0, 0, 0, 0}, 2}, "Page width cannot be greater than %d."},
        {{INT_MAX, INT_MAX, {0, 0, 0, 0}, 2}, "Page width cannot be greater than %d."},
        {{40, kMaxPageHeight + 1, {0, 0, 0, 0}, 2}, "Page height cannot be greater than %d."},
        // The seven come first: a bad indent on a huge page names the indent.
        {{big, 26, {0, 0, 0, 0}, 0}, "Indent size cannot be zero or negative."},
    };
    for (const PageCase& c : cases) {
        const PageSetup& s = c.setup;
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height << " margins " << s.margins[0] << ','
                                        << s.margins[1] << ',' << s.margins[2] << ',' << s.margins[3] << " indent "
                                        << s.indent);
        RuleMessage message = ValidatePageSetup(s);
        if (!c.message) {
            EXPECT_FALSE(message) << message.text;
            continue;
        }
        // An accepted case that should fail ends the test before its text is compared.
        ASSERT_TRUE(message);
        EXPECT_STREQ(message.text, c.message);
    }
}

TEST(PageSetupRules, LimitMessagesNameTheLimit)
{
    // The text itself holds only %d, so the limit has to travel in args; the argument is the
    // largest allowed value, not the rejected one.
    RuleMessage width = ValidatePageSetup(PageSetup{INT_MAX, 26, {0, 0, 0, 0}, 2});
    ASSERT_EQ(width.argCount, 1);
    EXPECT_EQ(width.args[0], kMaxPageWidth);
    RuleMessage height = ValidatePageSetup(PageSetup{40, INT_MAX, {0, 0, 0, 0}, 2});
    ASSERT_EQ(height.argCount, 1);
    EXPECT_EQ(height.args[0], kMaxPageHeight);
}

// Reading neither clamps nor rejects: -3 stays negative for the margin check to refuse, and a
// number too large for int becomes INT_MAX, which the sum of margins must then withstand.
TEST(PageSetupRules, FieldsReadAsNumbers)
{
    PageSetupFields fields;
    fields.width = "12 cells";
    fields.height = " 7";
    fields.margins[0] = "";
    fields.margins[1] = "x1";
    fields.margins[2] = "-3";
    fields.margins[3] = "99999999999";
    fields.indent = "";
    PageSetup setup = ReadPageSetupFields(fields);
    EXPECT_EQ(setup.width, 12);
    EXPECT_EQ(setup.height, 7);
    EXPECT_EQ(setup.margins[0], 0);
    EXPECT_EQ(setup.margins[1], 0);
    EXPECT_EQ(setup.margins[2], -3);
    EXPECT_EQ(setup.margins[3], INT_MAX);
    EXPECT_EQ(setup.indent, 0);

    // All fields empty read as zeros, which break several rules; the width is reported because it
    // is checked first.
    PageSetupFields empty;
    RuleMessage message = ValidatePageSetup(ReadPageSetupFields(empty));
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, "Page width cannot be zero or negative.");
}

TEST(PageSetupRules, ValuesShowAsTheyReadBack)
{
    const PageSetup setup{40, 26, {1, 2, 3, 4}, 2};
    PageSetupFields fields = PageSetupFieldTexts(setup);
    EXPECT_STREQ(fields.width.Data(), "40");
    EXPECT_STREQ(fields.margins[3].Data(), "4");
    // Reading the texts back must restore the numbers, with each margin in its own place; the four
    // differ so that a swap would show.
    PageSetup back = ReadPageSetupFields(fields);
    EXPECT_EQ(back.height, 26);
    EXPECT_EQ(back.margins[0], 1);
    EXPECT_EQ(back.margins[1], 2);
    EXPECT_EQ(back.margins[2], 3);
    EXPECT_EQ(back.indent, 2);
}

}  // namespace
