/*
 * Exercises conversion between UTF-8 and other character sets in both directions. Two helpers turn
 * the in-place converters into string-to-string calls, and the tests compare their results with
 * literals or with the bytes that Encode gets straight from iconv. A table of Big-5 codes that are
 * rewritten on import drives several tests: code by code, as running text, and next to bytes that
 * could throw the walk out of step. The remaining tests cover characters released only at the
 * final flush, long text, skipped or dropped characters, and names with no converter.
 */
#include "foundation/kalto_charset.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "charset_samples.h"

namespace {

using kalto_test::Encode;
using kalto_test::Str;

ByteString Bytes(const std::string& s)
{
    // The size is passed explicitly, so samples with NUL bytes, such as UTF-16 text, arrive whole.
    return ByteString(s.data(), static_cast<int>(s.size()));
}

// A failed conversion is recorded but does not stop the test, so the caller's comparison still
// runs and shows what the text became.
std::string ToUtf8(const std::string& bytes, const char* from)
{
    ByteString text = Bytes(bytes);
    EXPECT_TRUE(ConvertToUtf8(text, from)) << from;
    return Str(text);
}

// Calls the converter without the optional count of dropped characters, so a loss shows only in
// the returned bytes.
std::string FromUtf8(const std::string& utf8, const char* to)
{
    ByteString text = Bytes(utf8);
    EXPECT_TRUE(ConvertFromUtf8(text, to)) << to;
    return Str(text);
}

const char kTraditional[] = "今日天氣好好，我哋去公園散步啦。佢話嘅嘢唔啱，不過冇所謂。";
const char kSimplified[] = "今天天气很好，我们一起去公园散步吧。这本书的内容非常丰富。";
// Chinese, ASCII and a character beyond U+FFFF, which UTF-16 holds as a surrogate pair.
const char kMixed[] = "Braille 點字 text: 你好, world \xF0\x9F\x98\x80 end";

// The text must be fully representable in the charset, because the tests expect exactly the same
// text back.
struct RoundTrip {
    const char* charset;
    const char* utf8;
};

TEST(Charset, RoundTripsThroughEachCharset)
{
    // kMixed goes only to the Unicode charsets: its emoji has no place in GBK or Big-5 and would
    // be dropped.
    const RoundTrip cases[] = {
        {"BIG5-HKSCS", kTraditional}, {"BIG5HKSCS", kTraditional}, {"GBK", kSimplified}, {"UTF-16LE", kMixed},
        {"UTF-16BE", kMixed},         {"UTF-32LE", kMixed},        {"UTF-32BE", kMixed},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.charset);
        const std::string encoded = FromUtf8(c.utf8, c.charset);
        // The same bytes as the C library's converter gives directly.
        EXPECT_EQ(encoded, Encode(c.utf8, c.charset));
        // Catches a converter that reports success but leaves the text as it was.
        EXPECT_NE(encoded, c.utf8);
        EXPECT_EQ(ToUtf8(encoded, c.charset), c.utf8);
    }
}

TEST(Charset, EmptyTextConvertsToEmptyText)
{
    for (const char* charset : {"BIG5-HKSCS", "GBK", "UTF-16LE", "UTF-32BE", "UTF-8"}) {
        SCOPED_TRACE(charset);
        EXPECT_EQ(ToUtf8("", charset), "");
        EXPECT_EQ(FromUtf8("", charset), "");
    }
}

// Every rewritten Big-5 (HKSCS) code, the code it becomes, and that code's character.
struct Big5Rewrite {
    // Both codes are written as one number with the lead byte on top: 0x8E69 stands for the bytes
    // 8E 69.
    unsigned from;
    unsigned to;
    const char* character;
};

const Big5Rewrite kRewrites[] = {
    {0x8E69, 0xBAE6, "箸"}, {0x8EAB, 0xBAFC, "緒"}, {0x8EB4, 0xBFA6, "縝"}, {0x8F57, 0xB5D7, "菁"},
    {0x8F69, 0xE3C8, "蒨"}, {0x8FCB, 0xBFCC, "覦"}, {0x8FCC, 0xB840, "睹"}, {0x8FFE, 0xB05F, "起"},
    {0x906D, 0xA0D4, "覩"}, {0x907A, 0xF9D7, "銹"}, {0x90DC, 0xC052, "靜"}, {0x90F1, 0xC554, "響"},
    {0x91BF, 0xF1E3, "鼖"}, {0x92C8, 0xA05F, "鍮"}, {0x9B78, 0xC5F7, "矗"}, {0x9C62, 0xC0E7, "營"},
    {0x9DC4, 0xA9E4, "拐"}, {0x9EAC, 0x8FED, "貛"}, {0xA1FE, 0xA241, "／"}, {0xFA5F, 0xADC5, "倩"},
    {0xFA66, 0xB0B0, "偽"}, {0xFAD5, 0xADEB, "卿"}, {0xFB48, 0x9DEF, "嘅"}, {0xFBF3, 0xC9DB, "幵"},
    {0xFBF9, 0x9DFB, "廐"}, {0xFC4F, 0xD8F4, "彘"}, {0xFC6C, 0xA0DC, "悤"}, {0xFCB9, 0xBCB5, "撐"},
    {0xFCE2, 0xB4B8, "晴"}, {0xFDB8, 0xB4FC, "渝"}, {0xFDF1, 0xB54E, "煮"}, {0xFE52, 0x9975, "猪"},
    {0xFE6F, 0xB7EC, "瑜"},
};

std::string Code(unsigned code)
{
    // The braces give a string of these two characters; parentheses would be read as a repeat
    // count and a character.
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST(Charset, Big5RewritesGiveTheCharacterOfTheTargetCode)
{
    // The loop would pass just as well over a shortened table, so the number of rows is fixed
    // here.
    ASSERT_EQ(std::size(kRewrites), 33u);
    for (const Big5Rewrite& r : kRewrites) {
        SCOPED_TRACE(r.character);
        // The target code is that character in the converter's own table.
        EXPECT_EQ(ToUtf8(Code(r.to), "BIG5-HKSCS"), r.character);
        // The rewrite must not depend on the case or the second hyphen of the name. The letters on
        // both sides show that the neighbours of the code survive.
        for (const char* name : {"BIG5-HKSCS", "big5-hkscs", "BIG5HKSCS", "Big5HkScS"})
            EXPECT_EQ(ToUtf8("a" + Code(r.from) + "b", name), std::string("a") + r.character + "b") << name;
        // Export does not undo the rewrite: 8E 69 is read as 箸, and 箸 is written as BA E6.
        EXPECT_EQ(FromUtf8(r.character, "BIG5-HKSCS"), Code(r.to));
    }
}

// The space after each code makes one-byte and two-byte steps alternate, so a slip at one code can
// show in those after it.
TEST(Charset, Big5RewritesWholeText)
{
    std::string big5;
    std::string utf8;
    for (const Big5Rewrite& r : kRewrites) {
        big5 += Code(r.from) + " ";
        utf8 += std::string(r.character) + " ";
    }
    EXPECT_EQ(ToUtf8(big5, "BIG5-HKSCS"), utf8);
}

TEST(Charset, Big5RewriteOnlyOtherCharsets)
{
    // The same bytes from GBK are not rewritten.
    EXPECT_EQ(ToUtf8(Code(0xFA66), "GBK"), "鷉");
}

struct Big5Walk {
    const char* name;
    std::string bytes;
    std::string utf8;
};

// A plain search for the byte pair 8E 69 would also match across two codes. In 81 8E 69 the pair
// 81 8E is consumed first, so only the final i remains.
TEST(Charset, Big5RewriteWalkStaysOnCharacterBoundaries)
{
    const Big5Walk cases[] = {
        // 0x80 and 0xFF stand alone, so the next code is still rewritten.
        {"0x80 alone", "\x80" + Code(0x8E69), "\xC2\x80箸"},
        {"0xFF alone", "\xFF" + Code(0x8E69), "箸"},
        // 81 8E is one (invalid) code; the 69 after it is a plain 'i', never
        // the tail of 8E 69.
        {"code ends inside", "\x81" + Code(0x8E69), "i"},
        // A lead with an ASCII byte still steps by two.
        {"lead and ASCII",
         "\x8E"
         "A" +
             Code(0x8E69),
         "垾箸"},
        // A lone lead at the end is left and dropped as an incomplete character.
        {"lone lead at end", "ab\x8E", "ab"},
        {"standard code", Code(0xA440) + Code(0x8E69), "一箸"},
    };
    for (const Big5Walk& c : cases)
        EXPECT_EQ(ToUtf8(c.bytes, "BIG5-HKSCS"), c.utf8) << c.name;
}

// The converter holds back Ê and ê while it waits for a combining macron or
// caron; only the final flush writes them when they end the text.
struct HeldBack {
    const char* utf8;
    unsigned big5;
};

TEST(Charset, FinalCombiningCandidatesAreNotLost)
{
    const HeldBack cases[] = {
        {"\xC3\x8A", 0x8866},          // Ê
        {"\xC3\xAA", 0x88A7},          // ê
        {"\xC3\x8A\xCC\x84", 0x8862},  // Ê with macron
        {"\xC3\x8A\xCC\x8C", 0x8864},  // Ê with caron
        {"\xC3\xAA\xCC\x84", 0x88A3},  // ê with macron
        {"\xC3\xAA\xCC\x8C", 0x88A5},  // ê with caron
    };
    for (const HeldBack& c : cases) {
        // Each candidate is tried alone, after an ordinary letter, and twice in a row, where the
        // first one must be released by the second and not only by the flush.
        for (const std::string& text : {std::string(c.utf8), "x" + std::string(c.utf8), std::string(c.utf8) + c.utf8}) {
            SCOPED_TRACE(text);
            const std::string big5 = FromUtf8(text, "BIG5-HKSCS");
            ASSERT_GE(big5.size(), 2u);
            // Only the last two bytes are compared, since the text may have an x or an earlier
            // code in front.
            EXPECT_EQ(big5.substr(big5.size() - 2), Code(c.big5));
            EXPECT_EQ(ToUtf8(big5, "BIG5-HKSCS"), text);
        }
    }
}

TEST(Charset, LargeTextIsNotTruncated)
{
    // Output both outgrows and undercuts its input here: 300,000 letters become 1,200,000 bytes of
    // UTF-32, while 100,000 Chinese characters shrink from 300,000 bytes of UTF-8 to 200,000 of
    // GBK.
    std::string ascii(300000, 'a');
    std::string chinese;
    for (int i = 0; i < 100000; ++i)
        chinese += i % 2 ? "中" : "文";
    // The cases hold only pointers, so neither string may change while they are in use.
    const RoundTrip cases[] = {
        {"UTF-32LE", ascii.c_str()},   {"UTF-32BE", chinese.c_str()}, {"UTF-16LE", ascii.c_str()},
        {"UTF-16BE", chinese.c_str()}, {"GBK", chinese.c_str()},      {"BIG5-HKSCS", chinese.c_str()},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.charset);
        const std::string encoded = FromUtf8(c.utf8, c.charset);
        EXPECT_EQ(encoded, Encode(c.utf8, c.charset));
        EXPECT_EQ(ToUtf8(encoded, c.charset), c.utf8);
    }
}

struct Skipped {
    const char* name;
    const char* charset;
    std::string bytes;
    std::string utf8;
};

// Only the faulty bytes go. In GBK, 81 20 loses the 81 but keeps the space, as 20 cannot be a
// trail byte. In UTF-32BE, 00 11 00 00 is 0x110000, one past the last code point, and is skipped
// whole.
TEST(Charset, InvalidInputIsSkippedAndTheRestKept)
{
    const std::string tail(50000, 'z');
    // clang-format off
    const Skipped cases[] = {
        {"Big-5 0xFF", "BIG5-HKSCS", Code(0xA440) + "\xFF" + Code(0xA440) + tail, "一一" + tail},
        {"GBK bad trail", "GBK", "\xD6\xD0\x81\x20" + tail, "中 " + tail},
        {"UTF-16 lone surrogate", "UTF-16LE", std::string("a\0\x00\xD8" "b\0", 6), "ab"},
        {"UTF-16 odd end", "UTF-16LE", std::string("a\0b", 3), "a"},
        {"UTF-32 above U+10FFFF", "UTF-32BE", std::string("\0\0\0a\0\x11\0\0\0\0\0b", 12), "ab"},
        {"invalid UTF-8", "UTF-8", "a\xFF\xC3" "b" + tail, "ab" + tail},
        {"UTF-8 beyond U+10FFFF", "UTF-8", "a\xF4\x90\x80\x80" "b\xFA\x9D\x9D\x9D\x9D" "c\xFD\xBF\xBF\xBF\xBF\xBF" "d\xF4\x8F\xBF\xBF",
         "abcd\xF4\x8F\xBF\xBF"},
    };
    // clang-format on
    for (const Skipped& c : cases)
        EXPECT_EQ(ToUtf8(c.bytes, c.charset), c.utf8) << c.name;
}

// The count is in characters, not bytes: an emoji of four bytes counts once. Malformed input
// counts too, so a stray FF and a cut E4 B8 in one text give 2.
TEST(Charset, UnrepresentableCharactersAreDroppedOnExportAndCounted)
{
    const std::string tail(50000, 'z');
    struct Case {
        const char* name;
        const char* charset;
        std::string utf8;
        std::string bytes;
        int dropped;
    };
    // clang-format off
    const Case cases[] = {
        {"emoji to GBK", "GBK", "我\xF0\x9F\x98\x80們" + tail, Encode("我們", "GBK") + tail, 1},
        {"Hangul to Big-5", "BIG5-HKSCS", "a\xEA\xB0\x80" "b", "ab", 1},
        {"Hangul and an emoji to Big-5", "BIG5-HKSCS", "abc한😀def", "abcdef", 2},
        {"a simplified character to Big-5", "BIG5-HKSCS", "我们", Encode("我", "BIG5-HKSCS"), 1},
        {"every character held", "GBK", "我们" + tail, Encode("我们", "GBK") + tail, 0},
        {"invalid UTF-8 to GBK", "GBK", "\xFF" "中\xE4\xB8" "a" + tail, Encode("中a", "GBK") + tail, 2},
        {"a cut character at the end", "GBK", "中\xE4\xB8", Encode("中", "GBK"), 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteString text = Bytes(c.utf8);
        // No case expects -1, so a converter that leaves the count unset fails even where 0 is
        // expected.
        int dropped = -1;
        EXPECT_TRUE(ConvertFromUtf8(text, c.charset, &dropped));
        EXPECT_EQ(Str(text), c.bytes);
        EXPECT_EQ(dropped, c.dropped);
        EXPECT_EQ(FromUtf8(c.utf8, c.charset), c.bytes);
    }
}

TEST(Charset, UnknownCharsetLeavesTextUnchanged)
{
    // The second name starts with a known one, so matching by prefix would wrongly accept it.
    for (const char* name : {"NO-SUCH-CHARSET", "BIG5-HKSCS-X"}) {
        SCOPED_TRACE(name);
        // Opens with a code that Big-5 import rewrites, so a rewrite made before the name is
        // refused would show.
        ByteString text("\x8E\x69 text");
        EXPECT_FALSE(ConvertToUtf8(text, name));
        EXPECT_EQ(Str(text), "\x8E\x69 text");
        EXPECT_FALSE(ConvertFromUtf8(text, name));
        EXPECT_EQ(Str(text), "\x8E\x69 text");
    }
    ByteString text("kept");
    EXPECT_FALSE(ConvertToUtf8(text, nullptr));
    EXPECT_FALSE(ConvertFromUtf8(text, nullptr));
    EXPECT_EQ(Str(text), "kept");
}

}  // namespace
