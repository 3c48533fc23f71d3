/*
 * Pins down how ByteString stores and edits bytes. Short text sits in an inline buffer and longer
 * text in a block, and the tests read Capacity to see which is in use, how a block grows, and when
 * it is kept or released. On top of that storage they check moves, edits with positions outside
 * the text, formatting, and splitting into UTF-8 characters. Line reading is tested through
 * temporary files filled with exact bytes.
 */
#include "foundation/kalto_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// Goes by the length and not the terminator, so bytes after a NUL take part in the comparison.
std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

// The temporary file is opened in binary mode, so CR and LF bytes stay as given. The rewind is
// required between writing and reading. The caller closes the stream, which also deletes the file.
FILE* StreamOf(const std::string& bytes)
{
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

TEST(ByteString, NewStringIsEmptyInline)
{
    ByteString s;
    EXPECT_EQ(s.Length(), 0);
    // Capacity includes the closing NUL, so the inline buffer holds at most seven bytes of text.
    EXPECT_EQ(s.Capacity(), 8);
    EXPECT_STREQ(s.Data(), "");
}

TEST(ByteString, AssignmentIsExactGrowthDoublesAndEmptyAssignmentReleases)
{
    ByteString s;
    s.AssignCString("1234567");
    EXPECT_EQ(s.Capacity(), 8);
    s.AssignCString("12345678");
    // Assignment takes just what it needs: eight bytes and the NUL.
    EXPECT_EQ(s.Capacity(), 9);
    s.AppendChar('9');
    // Nine bytes and the NUL need 10, so the block of 9 is doubled.
    EXPECT_EQ(s.Capacity(), 18);
    EXPECT_EQ(Str(s), "123456789");
    // These 30 bytes and the 9 already there need 40 with the NUL, more than the 36 that doubling
    // 18 would give.
    s.InsertCString(0, "a text past the doubled block ");
    EXPECT_EQ(s.Capacity(), 40);  // more than twice: what the text needs

    // A negative count reaches to the end of the text.
    s.Erase(0, -1);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Capacity(), 40);  // erasing keeps the block

    s.AssignCString("12345678");
    s.Assign(ByteString());
    EXPECT_EQ(s.Capacity(), 8);
}

// A string built a piece at a time takes a larger block only now and then,
// so building it costs time in proportion to its length, wherever the
// allocator has to copy a block to grow it.
TEST(ByteString, BuildingALongTextGrowsTheBlockGeometrically)
{
    const int kLength = 100000;
    const struct {
        const char* how;
        void (*add)(ByteString&);
    } ways[] = {
        {"AppendChar", [](ByteString& s) { s.AppendChar('a'); }},
        {"InsertBytes at the end", [](ByteString& s) { s.InsertBytes(s.Length(), "bc", 2); }},
        {"Insert of a string at the end", [](ByteString& s) { s.Insert(s.Length(), ByteString("defghijkl")); }},
        {"Resize one longer", [](ByteString& s) { s.Resize(s.Length() + 1)[s.Length() - 1] = 'e'; }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ByteString s;
        // Counts changes of capacity. Thirteen doublings of 8 give 65,536, too little, and the
        // fourteenth gives 131,072; a new block for each added piece would run far past the limit.
        int growths = 0;
        while (s.Length() < kLength) {
            int before = s.Capacity();
            way.add(s);
            growths += s.Capacity() != before;
            // Strictly greater, because the closing NUL needs a byte beyond the text.
            ASSERT_GT(s.Capacity(), s.Length());
            ASSERT_EQ(s.Data()[s.Length()], '\0');
        }
        // Doubling from the inline buffer reaches 100,000 bytes in 14 steps.
        EXPECT_LE(growths, 20);
    }
}

TEST(ByteString, ShorterTextsReuseTheBlockEmptyOnesReleaseIt)
{
    ByteString s("a text of twenty one");
    ASSERT_EQ(s.Capacity(), 21);
    s.AssignCString("short");
    EXPECT_EQ(s.Capacity(), 21);
    EXPECT_EQ(Str(s), "short");
    s.AssignFill('-', 12);
    EXPECT_EQ(s.Capacity(), 21);
    EXPECT_EQ(Str(s), "------------");

    // Every way of assigning an empty value goes back to the inline buffer.
    ByteString empties[5];
    for (ByteString& e : empties)
        e.AssignCString("long enough for a block");
    empties[0].AssignBytes("x", 0);
    empties[1].AssignCString("");
    empties[2].AssignFill('x', 0);
    empties[3].Clear();
    // A null source counts as empty even with a positive length.
    empties[4].AssignBytes(nullptr, 4);
    for (const ByteString& e : empties) {
        EXPECT_EQ(e.Length(), 0);
        EXPECT_EQ(e.Capacity(), 8);
        EXPECT_STREQ(e.Data(), "");
    }
}

TEST(ByteString, ResizeGrowsAsInsertionAndKeepsTheBlock)
{
    ByteString empty;
    empty.Resize(100);
    EXPECT_EQ(empty.Capacity(), 101);  // an empty string takes what it asks for
    ByteString s("abc");
    // The text is still inline, so the capacity of 8 doubles to 16, which covers the 11 bytes
    // needed. The caller fills the bytes between the old end and the new one.
    char* d = s.Resize(10);
    EXPECT_EQ(s.Length(), 10);
    EXPECT_EQ(s.Capacity(), 16);
    EXPECT_EQ(std::string(d, 3), "abc");  // the old bytes stay
    EXPECT_EQ(d[10], 0);
    std::memcpy(d + 3, "defghij", 7);
    EXPECT_EQ(Str(s), "abcdefghij");
    s.Resize(2);
    EXPECT_EQ(Str(s), "ab");
    EXPECT_EQ(s.Capacity(), 16);
    // A negative length is taken as zero. Unlike assigning an empty value, this keeps the block.
    s.Resize(-4);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Capacity(), 16);
    EXPECT_STREQ(s.Data(), "");
}

// A length that cannot be held fails loudly instead of silently losing the
// text, and leaves a valid string behind.
TEST(ByteString, ImpossibleLengthThrowsBadAlloc)
{
    ByteString s("kept text");
    // One more byte for the NUL would no longer fit in an int.
    EXPECT_THROW(s.Resize(INT_MAX), std::bad_alloc);
    EXPECT_EQ(Str(s), "kept text");
    // The sum of the two lengths overflows an int. The source is far shorter than the length
    // claims, so the refusal must come before any byte is copied.
    EXPECT_THROW(s.InsertBytes(4, "x", INT_MAX - 4), std::bad_alloc);
    EXPECT_EQ(Str(s), "kept text");
}

// Storage that was zero-filled rather than constructed reads as the empty
// string, and the operations that must leave it alone do.
TEST(ByteString, ZeroFilledStorageReadsAsEmpty)
{
    ByteString s;
    std::memset(static_cast<void*>(&s), 0, sizeof s);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_STREQ(s.Data(), "");
    // Compared both ways round, since either side may be the one without storage.
    EXPECT_TRUE(s.Equals(ByteString()));
    EXPECT_TRUE(ByteString().Equals(s));
    EXPECT_TRUE(s.EqualsCString(""));
    EXPECT_TRUE(s.IsBlank());
    EXPECT_EQ(s.At(0), 0);
    EXPECT_EQ(s.CharCount(), 0);
    s.Keep(0, 1);
    s.CutEnds(0, 0);
    s.Erase(0, 1);
    EXPECT_EQ(s.Length(), 0);
    s.AppendChar('a');  // writing gives it storage of its own
    EXPECT_EQ(Str(s), "a");
    EXPECT_EQ(s.Capacity(), 8);
}

TEST(ByteString, ConstructorsCopyAndFill)
{
    EXPECT_EQ(Str(ByteString("abc", 2)), "ab");
    // A null source or a negative length gives an empty string, not an error.
    EXPECT_EQ(ByteString(nullptr, 5).Length(), 0);
    EXPECT_EQ(ByteString("abc", -1).Length(), 0);
    EXPECT_EQ(Str(ByteString('x', 3)), "xxx");
    EXPECT_EQ(ByteString('x', 0).Length(), 0);
    ByteString longer("a long text of many bytes");
    ByteString copy(longer);
    EXPECT_EQ(copy.Capacity(), longer.Length() + 1);
    EXPECT_TRUE(copy.Equals(longer));
    ByteString moved(std::move(copy));
    EXPECT_EQ(Str(moved), "a long text of many bytes");
    EXPECT_EQ(copy.Length(), 0);
}

// Moving takes the text, short (inline) or long (a block), and leaves the
// source empty and usable, by construction and by assignment alike.
TEST(ByteString, MovesLeaveTheSourceEmpty)
{
    // The third text is the longest that fits inline and the last needs a block, so both ways of
    // moving are covered.
    for (const char* text : {"", "abc", "1234567", "a long text of many bytes"}) {
        SCOPED_TRACE(text);
        ByteString source(text);
        ByteString built(std::move(source));
        EXPECT_EQ(Str(built), text);
        EXPECT_EQ(source.Length(), 0);
        EXPECT_STREQ(source.Data(), "");
        source.AppendChar('z');
        EXPECT_EQ(Str(source), "z");

        // Starts with a block of its own, which the move assignment has to replace.
        ByteString target("an earlier text held in a block");
        target = std::move(built);
        EXPECT_EQ(Str(target), text);
        EXPECT_EQ(built.Length(), 0);
        // Assigns into a string that was itself just moved from.
        built = std::move(target);
        EXPECT_EQ(Str(built), text);
        EXPECT_EQ(target.Length(), 0);
    }
}

TEST(ByteString, EmbeddedNulCounts)
{
    // The length is given because counting up to the terminator would stop after the first letter.
    ByteString s("a\0b", 3);
    EXPECT_EQ(s.Length(), 3);
    s.InsertChar(3, '\0');
    EXPECT_EQ(s.Length(), 4);
    EXPECT_EQ(s.At(1), 0);
    EXPECT_EQ(s.At(2), 'b');
}

struct EditCase {
    const char* name;
    const char* text;
    char op;  // 'E' Erase, 'K' Keep, 'C' CutEnds, 'I' Insert "XY"
    // Position and count for Erase and Keep. For CutEnds they are the bytes to remove from the
    // front and from the back; Insert uses only the position.
    int a, b;
    const char* expected;
};

class ByteStringEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ByteStringEdit, GivesExpectedText)
{
    const EditCase& c = GetParam();
    ByteString s(c.text);
    switch (c.op) {
    case 'E': s.Erase(c.a, c.b); break;
    case 'K': s.Keep(c.a, c.b); break;
    case 'C': s.CutEnds(c.a, c.b); break;
    case 'I': s.InsertCString(c.a, "XY"); break;
    }
    EXPECT_EQ(Str(s), c.expected);
}

// Negative positions of Erase and Keep count from the end: Keep(-3, 2) on abcdef starts at d and
// gives de. Positions beyond either end are clamped. CutEnds does nothing when asked for more than
// there is: 2 + 1 from two bytes leaves ab, while 1 + 1 empties it. The names become test names,
// so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ByteStringEdit,
    ::testing::Values(
        EditCase{"EraseFromEnd", "abcdef", 'E', -2, -1, "abcd"},
        EditCase{"ErasePastEnd", "abcdef", 'E', 10, 1, "abcdef"},
        EditCase{"EraseNothing", "abcdef", 'E', 2, 0, "abcdef"}, EditCase{"EraseMiddle", "abcdef", 'E', 1, 2, "adef"},
        EditCase{"EraseLongCount", "abcdef", 'E', 4, 100, "abcd"},
        EditCase{"EraseNegativeBeyondStart", "abcdef", 'E', -100, 2, "cdef"},
        EditCase{"KeepFromEnd", "abcdef", 'K', -3, 2, "de"}, EditCase{"KeepZero", "abcdef", 'K', 1, 0, ""},
        EditCase{"KeepAtEnd", "abcdef", 'K', 6, 1, ""}, EditCase{"KeepToEnd", "abcdef", 'K', 2, -1, "cdef"},
        EditCase{"CutAll", "ab", 'C', 1, 1, ""}, EditCase{"CutTooMuch", "ab", 'C', 2, 1, "ab"},
        EditCase{"CutEnds", "abcdef", 'C', 1, 2, "bcd"}, EditCase{"InsertBeforeStart", "abc", 'I', -5, 0, "XYabc"},
        EditCase{"InsertPastEnd", "abc", 'I', 100, 0, "abcXY"}, EditCase{"InsertMiddle", "abc", 'I', 1, 0, "aXYbc"},
        EditCase{"InsertIntoEmpty", "", 'I', 3, 0, "XY"}),
    [](const ::testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

TEST(ByteString, KeepOfEmptyRangeReleasesBlock)
{
    ByteString s("a text longer than eight");
    // Keeping nothing gives the block back, whereas erasing everything holds on to it.
    s.Keep(1, 0);
    EXPECT_EQ(s.Capacity(), 8);
}

TEST(ByteString, AtOutOfRangeIsZero)
{
    ByteString s("ab\xE4");
    EXPECT_EQ(s.At(-1), 0);
    // A zero can also be a real NUL byte inside the text, so only a comparison with Length tells
    // the two apart.
    EXPECT_EQ(s.At(s.Length()), 0);
    EXPECT_EQ(s.At(2), 0xE4);  // zero-extended
}

TEST(ByteString, InsertFromItself)
{
    ByteString s("abcdefghij");
    // The source lies inside the string being changed. Fifteen bytes do not fit the block of 11,
    // so the source must stay readable while the text moves to a larger one.
    s.InsertBytes(0, s.Data() + 5, 5);
    EXPECT_EQ(Str(s), "fghijabcdefghij");
    s.AssignBytes(s.Data() + 5, 3);
    EXPECT_EQ(Str(s), "abc");
}

TEST(ByteString, ReplaceAll)
{
    ByteString s("a\nb\n");
    s.ReplaceAll("\n", "\r\n");
    EXPECT_EQ(Str(s), "a\r\nb\r\n");
    ByteString t("aaa");
    // Inserted text is not searched again; otherwise replacing a with aa would not end.
    t.ReplaceAll("a", "aa");
    EXPECT_EQ(Str(t), "aaaaaa");
    // A null replacement deletes each match: the six letters hold three pairs.
    t.ReplaceAll("aa", nullptr);
    EXPECT_EQ(Str(t), "");
    ByteString u("xyz");
    // An empty or null pattern matches nothing and leaves the text alone.
    u.ReplaceAll("", "q");
    u.ReplaceAll(nullptr, "q");
    EXPECT_EQ(Str(u), "xyz");
}

TEST(ByteString, FormatGivesTheText)
{
    ByteString s;
    s.Format("%d", 123456789);
    EXPECT_EQ(Str(s), "123456789");
    EXPECT_EQ(s.Length(), 9);
    std::string big(1000, 'z');
    // The result has 1,002 bytes, far more than the string held before.
    s.Format("<%s>", big.c_str());
    EXPECT_EQ(Str(s), "<" + big + ">");
    // A null format gives an empty string and releases the block.
    s.VFormat(nullptr, nullptr);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(s.Capacity(), 8);
}

TEST(ByteString, FormatMayReadItsOwnText)
{
    ByteString s(std::string(300, 'q').c_str());
    // Both arguments point into the string's own text, so the result must be complete before that
    // text is overwritten or released.
    s.Format("%s-%s", s.Data(), s.Data());
    EXPECT_EQ(Str(s), std::string(300, 'q') + "-" + std::string(300, 'q'));
}

TEST(ByteString, BlankAndEquals)
{
    EXPECT_TRUE(ByteString().IsBlank());
    EXPECT_TRUE(ByteString("   ").IsBlank());
    EXPECT_FALSE(ByteString(" a ").IsBlank());
    EXPECT_TRUE(ByteString("abc").EqualsCString("abc"));
    EXPECT_FALSE(ByteString("abc").EqualsCString("abcd"));
    // A null pointer equals the empty string.
    EXPECT_TRUE(ByteString().EqualsCString(nullptr));
    // Lengths must match too, so text that merely agrees up to its first NUL is not equal.
    EXPECT_FALSE(ByteString("a\0b", 3).EqualsCString("a"));
    EXPECT_TRUE(ByteString("a\0b", 3).Equals(ByteString("a\0b", 3)));
}

struct CharCase {
    const char* bytes;
    int count;
};

// The lead byte alone sets the step: E4 takes three bytes whatever follows. If the text ends
// before the step does, the lead counts as one character by itself, so F8 with three bytes after
// it gives 4.
TEST(ByteString, CharCount)
{
    const CharCase cases[] = {
        {"\xE4\xB8\xAD"
         "a",
         2},
        {"\xE4\xB8", 2},
        {"\x80\x80", 2},
        {"", 0},
        {"\xF0\x9F\x98\x80", 1},
        {"\xFC\x80", 2},
        {"\xF8\x80\x80\x80\x80", 1},
        {"\xF8\x80\x80\x80", 4},
        {"\xE4"
         "ab",
         1},  // a lead byte swallows what follows, valid or not
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(ByteString(c.bytes).CharCount(), c.count) << c.bytes;
}

// The first character alone, split as CharCount splits: here count is its bytes.
TEST(ByteString, CharBytes)
{
    // F8 spans five bytes, but FC stands alone even with five bytes behind it.
    const CharCase cases[] = {
        {"a\xE4", 1},
        {"\xE4\xB8\xAD"
         "a",
         3},
        {"\xE4\xB8", 1},
        {"\x80\x80", 1},
        {"\xF0\x9F\x98\x80", 4},
        {"\xF8\x80\x80\x80\x80", 5},
        {"\xFC\x80\x80\x80\x80\x80", 1},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(CharBytes(c.bytes, static_cast<int>(std::strlen(c.bytes))), c.count) << c.bytes;
}

// Positions and counts are in characters, so the sample has three. A negative start counts from
// the end and stops at the first character; a negative count takes the rest.
TEST(ByteString, CharMid)
{
    ByteString s("ab\xE4\xB8\xAD");
    EXPECT_EQ(Str(s.CharMid(-1, 1)), "\xE4\xB8\xAD");
    EXPECT_EQ(Str(s.CharMid(1, -1)), "b\xE4\xB8\xAD");
    EXPECT_EQ(Str(s.CharMid(3, 1)), "");
    EXPECT_EQ(Str(s.CharMid(0, 0)), "");
    EXPECT_EQ(Str(s.CharMid(-10, 2)), "ab");
}

TEST(ByteString, ReadLine)
{
    FILE* f = StreamOf("x\r\n\ny");
    ByteString s;
    ASSERT_TRUE(s.ReadLine(f));
    EXPECT_EQ(Str(s), "x");
    ASSERT_TRUE(s.ReadLine(f));
    EXPECT_EQ(Str(s), "");
    ASSERT_TRUE(s.ReadLine(f));
    EXPECT_EQ(Str(s), "y");
    // At the end of the stream the last line stays in the string, so only the return value tells
    // the end; an empty line returns true.
    EXPECT_FALSE(s.ReadLine(f));
    EXPECT_EQ(Str(s), "y");
    std::fclose(f);
    EXPECT_FALSE(s.ReadLine(nullptr));
}

// A NUL byte is part of its line: the bytes after it stay, and the line
// does not merge with the next one; also where a NUL falls at the end of a
// read step.
TEST(ByteString, ReadLineKeepsNulBytes)
{
    using namespace std::string_literals;
    std::string nearStepEnd(200, 'k');
    // Places NUL bytes on and beside multiples of 64.
    for (size_t at : {63u, 64u, 65u, 128u, 129u, 199u})
        nearStepEnd[at] = '\0';
    // Only one CR directly before the newline is removed, so the line written as NUL CR CR LF
    // keeps its first CR.
    const std::string lines[] = {"ab\0cd"s, "ef"s, "\0"s, nearStepEnd, "\0\0x"s, "\0\r"s, "tail\0"s};
    FILE* f = StreamOf("ab\0cd\nef\n\0\n"s + nearStepEnd + "\n\0\0x\n\0\r\r\ntail\0"s);
    ByteString s;
    for (const std::string& line : lines) {
        ASSERT_TRUE(s.ReadLine(f));
        EXPECT_EQ(Str(s), line);
        EXPECT_EQ(s.Data()[s.Length()], '\0');
    }
    EXPECT_FALSE(s.ReadLine(f));
    std::fclose(f);
}

// A CR within a line is ordinary text, and a line of 1,000 bytes must come back in one call.
TEST(ByteString, ReadLineLongAndLoneCr)
{
    std::string longLine(1000, 'k');
    FILE* f = StreamOf(longLine + "\na\rb\n");
    ByteString s;
    ASSERT_TRUE(s.ReadLine(f));
    EXPECT_EQ(Str(s), longLine);
    ASSERT_TRUE(s.ReadLine(f));
    EXPECT_EQ(Str(s), "a\rb");
    std::fclose(f);
}

}  // namespace
