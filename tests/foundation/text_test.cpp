/*
 * Checks the text helpers of kalto_text.h by feeding them byte strings and comparing the results
 * byte for byte. Small wrappers turn ByteString results into std::string or capture the output
 * streams, and tables of cases carry the UTF-8 and width tests. Most helpers change their argument
 * in place, so a test builds a ByteString, calls the helper and reads the same object back. The
 * debug trace is state of the whole process, and its test needs to find it still off.
 */
#include "foundation/kalto_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Copies by length rather than up to a NUL, so a stray NUL byte in a result would show up as a
// difference.
std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

std::vector<std::string> Split(const char* text, const char* sep)
{
    PtrArray<ByteString> parts;
    // The list starts with an entry in it: SplitString has to empty the list first, or "stale"
    // would come out as the first part and the count would be one short.
    parts.Add(new ByteString("stale"));
    int n = SplitString(parts, text, sep);
    std::vector<std::string> out;
    for (int i = 0; i < parts.Count(); ++i)
        out.push_back(Str(*parts.At(i)));
    EXPECT_EQ(n, static_cast<int>(out.size()));
    return out;
}

TEST(TextUtil, SplitString)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(Split(",", ","), (V{"", ""}));
    // An empty separator or an empty text gives no parts at all, whereas a text that is just the
    // separator gives two empty ones.
    EXPECT_EQ(Split("abc", ""), V{});
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split(nullptr, ","), V{});
    EXPECT_EQ(Split("abc", ","), V{"abc"});
    EXPECT_EQ(Split("a\tb|c\t", "\t"), (V{"a", "b|c", ""}));
    // The separator is matched as a whole string, and one at the very end still opens a last,
    // empty part.
    EXPECT_EQ(Split("a<>b<>", "<>"), (V{"a", "b", ""}));
    EXPECT_EQ(Split("abc", nullptr), V{});
    EXPECT_EQ(Split(",a", ","), (V{"", "a"}));
}

TEST(TextUtil, JoinStrings)
{
    PtrArray<ByteString> parts;
    // The old content must go even when there is nothing to join.
    ByteString out("old");
    JoinStrings(out, parts, ",");
    EXPECT_EQ(Str(out), "");
    parts.Add(new ByteString("one"));
    JoinStrings(out, parts, ",");
    EXPECT_EQ(Str(out), "one");
    // An empty part keeps its place, so two separators stand side by side in the result.
    parts.Add(new ByteString(""));
    parts.Add(new ByteString("three"));
    JoinStrings(out, parts, ", ");
    EXPECT_EQ(Str(out), "one, , three");
}

TEST(TextUtil, Blanks)
{
    ByteString s("\t a  ");
    TrimSpaces(s);
    EXPECT_EQ(Str(s), "\t a");
    // Trimming also gives storage back: after ten blanks go, the capacity is 8, less than the text
    // had needed.
    ByteString blanks("          ");
    TrimSpaces(blanks);
    EXPECT_EQ(blanks.Length(), 0);
    EXPECT_EQ(blanks.Capacity(), 8);

    EXPECT_EQ(CountLeadingSpaces(ByteString("  ab ")), 2);
    EXPECT_EQ(CountTrailingSpaces(ByteString("  ab ")), 1);
    EXPECT_EQ(CountLeadingSpaces(ByteString()), 0);
    EXPECT_EQ(CountTrailingSpaces(ByteString("   ")), 3);

    // The target is padded up to the other string's count of trailing blanks, not by that count:
    // one blank against three gains two. A target that already has more is left as it is.
    ByteString target("x ");
    PadTrailingSpaces(target, ByteString("yy   "));
    EXPECT_EQ(Str(target), "x   ");
    PadTrailingSpaces(target, ByteString("z"));
    EXPECT_EQ(Str(target), "x   ");
}

TEST(TextUtil, MatchPrefixAndFirstCandidate)
{
    // The result is the length of the prefix, or 0 when it does not match. Here the prefix of
    // three bytes is longer than the two the text is said to have, though the third byte is there
    // in memory.
    EXPECT_EQ(MatchPrefix("abc", 2, "abc"), 0);
    EXPECT_EQ(MatchPrefix("abc", 2, "ab"), 2);
    EXPECT_EQ(MatchPrefix("abc", 3, "b"), 0);
    EXPECT_EQ(MatchPrefix(nullptr, 3, "a"), 0);
    EXPECT_EQ(MatchPrefix("abc", 0, "a"), 0);

    ByteString list("\xE4\xB8\xAD|\xE4\xB8\xAD\xE5\x9C\x8B\t\xE5\xBF\xA0");
    KeepFirstCandidate(list);
    EXPECT_EQ(Str(list), "\xE4\xB8\xAD");
    ByteString plain("word");
    KeepFirstCandidate(plain);
    EXPECT_EQ(Str(plain), "word");
}

// A code of 0 stands for a failed decoding as well as for empty input.
struct DecodeCase {
    std::string bytes;
    unsigned int code;
};

TEST(TextUtil, DecodeUtf8)
{
    // E4 B8 AD gives 4, 38 and 2D hex as its payload bits, which join to 4E2D. In the last case 38
    // and 2D have the same low six bits as B8 and AD, hence the same code. The five- and six-byte
    // cases sit on either side of the least value that needs that length, such as 200000 against
    // 1FFFFF.
    const DecodeCase cases[] = {
        {"", 0},
        {"A", 0x41},
        {"\xC0\x80", 0},  // overlong NUL
        {"\xE4\xB8\xAD", 0x4E2D},
        {"\xE4\xB8", 0},  // truncated
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"\xE0\x80\x80", 0},  // overlong
        {"\x80", 0},
        {"\xFF", 0},
        {"\xC3\xA9xyz", 0xE9},
        {"\xF0\x8F\xBF\xBF", 0},  // overlong: fits in three bytes
        {"\xF8\x88\x80\x80\x80", 0x200000},
        {"\xF8\x87\xBF\xBF\xBF", 0},  // overlong five-byte form
        {"\xFC\x84\x80\x80\x80\x80", 0x4000000},
        {"\xFD\xBF\xBF\xBF\xBF\xBF", 0x7FFFFFFF},
        {"\xFC\x83\xBF\xBF\xBF\xBF", 0},  // overlong six-byte form
        {"\xE4\x38\x2D", 0x4E2D},         // continuation markers are not checked
    };
    for (const DecodeCase& c : cases) {
        ByteString s(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(DecodeUtf8(s), c.code) << c.bytes;
    }
}

struct StripCase {
    std::string in, out;
};

// Checks lead bytes and continuation bytes, not the value they encode. In "a E4 B8 b" three bytes
// remain from the lead, so the broken pair goes and b stays; in "a E4 b" just two remain, so b
// goes too.
TEST(TextUtil, StripInvalidUtf8)
{
    // clang-format off
    const StripCase cases[] = {
        {"a\xE4\xB8" "b", "ab"},
        {"a\xE4", "a"},
        {"\x80" "a", "a"},
        {"\xFE\xFF" "ok", "ok"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"x\xC3\xA9y", "x\xC3\xA9y"},
        // A sequence too long for what remains drops everything from its lead.
        {"a\xE4" "b", "a"},
        {"\xFC\x80\x80\x80\x80\x80" "z", "\xFC\x80\x80\x80\x80\x80" "z"},
        {"\xF8\x80\x80" "a\x80\x80\x80", "a"},
        {"\xC0\x80", "\xC0\x80"},  // overlong forms stay
        {"\x80\xBF\xFE", ""},
    };
    // clang-format on
    for (const StripCase& c : cases) {
        ByteString s(c.in.data(), static_cast<int>(c.in.size()));
        StripInvalidUtf8(s);
        EXPECT_EQ(Str(s), c.out) << c.in;
    }
    EXPECT_EQ(StripInvalidUtf8Buffer(nullptr, 5), 0);
    char bytes[] = "ab";
    // A negative length counts as empty here, while the width functions below take -1 to mean the
    // whole string.
    EXPECT_EQ(StripInvalidUtf8Buffer(bytes, 0), 0);
    EXPECT_EQ(StripInvalidUtf8Buffer(bytes, -1), 0);
}

// Stricter than StripInvalidUtf8: the value counts too. ED B5 BB would be DD7B, a surrogate, and
// F4 90 80 80 would be 110000, one past the last code point.
TEST(TextUtil, StripIllFormedUtf8KeepsOnlyWellFormedCharacters)
{
    // clang-format off
    const StripCase cases[] = {
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80" "ok", "\xE4\xB8\xAD\xF0\x9F\x98\x80" "ok"},
        {"a\xE4\xB8" "b", "ab"},
        {"a\xC0\x80" "b", "ab"},                   // overlong
        {"\xED\xB5\xBB;\xB8", ";"},               // surrogate, stray continuation
        {"\xF4\x90\x80\x80" "z", "z"},            // above U+10FFFF
        {"\xFC\x80\x80\x80\x80\x80" "z", "z"},  // the old six-byte form
        {"\xA4\xA4\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"", ""},
    };
    // clang-format on
    for (const StripCase& c : cases) {
        ByteString s(c.in.data(), static_cast<int>(c.in.size()));
        StripIllFormedUtf8(s);
        EXPECT_EQ(Str(s), c.out) << c.in;
    }
}

TEST(TextUtil, UnifyLineEnds)
{
    // A lone CR and a CR LF pair each become one LF, so these three bytes make two line ends, not
    // three.
    ByteString s("\r\r\n");
    UnifyLineEnds(s);
    EXPECT_EQ(Str(s), "\n\n");
    ByteString t("a\r\nb\rc\r");
    UnifyLineEnds(t);
    EXPECT_EQ(Str(t), "a\nb\nc\n");
}

TEST(TextUtil, ValidateUtf8)
{
    const char* valid[] = {"", "plain", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80"};
    for (const char* v : valid) {
        ByteString s(v);
        ValidateUtf8(s);
        EXPECT_TRUE(s.EqualsCString(v)) << v;
    }
    // One bad sequence empties the whole string: "ab" before a truncated character is lost as
    // well, where the strip functions would keep it.
    const char* invalid[] = {"\xA4\xA4\xA4\xE5", "\xC0\x80", "\xED\xA0\x80", "ab\xE4\xB8", "\xF5\x80\x80\x80"};
    for (const char* v : invalid) {
        ByteString s(v);
        ValidateUtf8(s);
        EXPECT_EQ(s.Length(), 0) << v;
    }
}

TEST(TextUtil, Utf8ToBstrUsesSurrogatePairs)
{
    // 1F600 less 10000 is F600; its upper ten bits, 3D, give D83D and its lower ten, 200, give
    // DE00. The literal is split because b would otherwise be read as another hex digit of the
    // escape before it.
    std::u16string w = Utf8ToBstr(ByteString("a\xE4\xB8\xAD\xF0\x9F\x98\x80"
                                             "b"));
    EXPECT_EQ(w, (std::u16string{u'a', 0x4E2D, 0xD83D, 0xDE00, u'b'}));
    // A character that decodes to nothing ends the result.
    EXPECT_EQ(Utf8ToBstr(ByteString("ab\xC0\x80"
                                    "cd")),
              u"ab");
}

TEST(TextUtil, FileNamesAreUtf8)
{
    const ByteString path("/tmp/\xE9\xBB\x9E\xE5\xAD\x97/user_dic.txt");
    EXPECT_TRUE(Utf8ToFileName(path).Equals(path));
}

struct Output {
    std::string out, err;
};

// Runs the callable with both streams captured. The test framework allows one capture of a stream
// at a time, so calls must not be nested.
template <typename Fn>
Output Captured(Fn write)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    write();
    std::fflush(stdout);
    Output o;
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// The trace is off until start-up switches it on: plain output then goes to
// standard output, the trace to standard error.
TEST(TextUtil, DebugTrace)
{
    // Nothing in this test switches the trace off again, so it stays on for whatever runs later in
    // the process.
    ASSERT_FALSE(IsDebugTraceEnabled());
    Output plain = Captured([] { DebugPrint("%s=%d\n", "count", 7); });
    EXPECT_EQ(plain.out, "count=7\n");
    EXPECT_EQ(plain.err, "");

    EnableDebugTrace();
    EXPECT_TRUE(IsDebugTraceEnabled());
    Output traced = Captured([] { DebugPrint("%s \xE9\xBB\x9E %d\n", "trace", 8); });
    EXPECT_EQ(traced.out, "");
    EXPECT_EQ(traced.err, "trace \xE9\xBB\x9E 8\n");
}

struct WidthCase {
    std::string narrow, wide;
};

TEST(TextUtil, FullWidthFolding)
{
    // Printable ASCII moves up by FEE0 hex, so A, 41, becomes FF21; the space is the exception and
    // becomes 3000. Tab and Chinese characters pass through both ways.
    const WidthCase both[] = {
        {"A", "\xEF\xBC\xA1"}, {"~", "\xEF\xBD\x9E"}, {" ", "\xE3\x80\x80"}, {"!", "\xEF\xBC\x81"},
        {"_", "\xEF\xBC\xBF"}, {"`", "\xEF\xBD\x80"}, {"\t", "\t"},          {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},
    };
    for (const WidthCase& c : both) {
        EXPECT_EQ(Str(ToFullWidth(c.narrow.data(), static_cast<int>(c.narrow.size()))), c.wide);
        EXPECT_EQ(Str(FromFullWidth(c.wide.data(), static_cast<int>(c.wide.size()))), c.narrow);
        // One character at a time, the same folding.
        int ascii = c.wide == c.narrow ? -1 : static_cast<unsigned char>(c.narrow[0]);
        EXPECT_EQ(FullWidthToAscii(c.wide.data(), static_cast<int>(c.wide.size())), ascii) << c.wide;
    }
    // Two bytes of a three-byte character are not enough to fold.
    EXPECT_EQ(FullWidthToAscii("\xEF\xBC\xA1", 2), -1);
    EXPECT_EQ(FullWidthToAscii(nullptr, 3), -1);
    // Forms tested in one direction, since several wide characters fold to the same bar. An
    // incomplete character at the end is kept as it stands.
    const WidthCase fromOnly[] = {
        {"|", "\xEF\xBD\x9C"}, {"|", "\xEF\xB8\xB1"},      {"|", "\xEF\xB8\xB3"},
        {" ", "\xEF\xBC\x80"}, {"x\xEF\xBC", "x\xEF\xBC"},
    };
    for (const WidthCase& c : fromOnly)
        EXPECT_EQ(Str(FromFullWidth(c.wide.data(), -1)), c.narrow) << c.wide;
    EXPECT_EQ(Str(ToFullWidth("a b", -1)), "\xEF\xBD\x81\xE3\x80\x80\xEF\xBD\x82");
    // Bytes just outside the printable range, and FF, are copied unchanged.
    EXPECT_EQ(Str(ToFullWidth("\x7F\x1F\xFF", 3)), "\x7F\x1F\xFF");
    EXPECT_EQ(ToFullWidth(nullptr, 3).Length(), 0);
    EXPECT_EQ(ToFullWidth("abc", 0).Length(), 0);
    EXPECT_EQ(FromFullWidth("abc", 0).Length(), 0);
}

}  // namespace
