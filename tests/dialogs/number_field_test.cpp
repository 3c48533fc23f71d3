/*
 * Checks the number reading shared by dialog fields: leading blanks, one sign, then digits up to
 * the first other character. Values beyond int stop at INT_MAX or INT_MIN, and text without a
 * leading number gives 0. ReadOptionalNumber also tells an empty field from one that reads as 0.
 */
#include <climits>

#include <gtest/gtest.h>

#include "dialogs/kalto_number_field.h"

namespace {

struct NumberCase {
    const char* text;
    int value;
};

TEST(NumberField, ReadsAsAtoiButSaturates)
{
    const NumberCase cases[] = {
        {"3x", 3},
        {"x3", 0},
        {"", 0},
        {"   7", 7},
        {"\t\n-12abc", -12},
        {"+5", 5},
        {"- 5", 0},
        {"--5", 0},
        {"0042", 42},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999999", INT_MIN},
        {"\xe4\xb8\x80"
         "5",
         0},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(ReadFieldNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ReadFieldNumber(static_cast<const char*>(nullptr)), 0);
}

TEST(NumberField, OnlyAnEmptyTextIsUnspecified)
{
    OptionalNumber empty = ReadOptionalNumber(ByteString());
    EXPECT_TRUE(empty.unspecified);
    EXPECT_EQ(empty.value, 0);

    // A space is not empty, so it counts as a given 0.
    OptionalNumber blank = ReadOptionalNumber(ByteString(" "));
    EXPECT_FALSE(blank.unspecified);
    EXPECT_EQ(blank.value, 0);

    OptionalNumber number = ReadOptionalNumber(ByteString("12 cells"));
    EXPECT_FALSE(number.unspecified);
    EXPECT_EQ(number.value, 12);
}

}  // namespace
