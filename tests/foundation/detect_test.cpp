#include "foundation/kalto_charset.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "charset_samples.h"
#include "foundation/kalto_freq_order.h"
#include "foundation/kalto_freq_tables.h"

namespace {

using kalto_test::Encode;

std::string Detect(const std::string& bytes)
{
    return detect_encoding(bytes.data(), static_cast<int>(bytes.size()));
}

const char kTraditional[] =
    "香港的天氣很潮濕，夏天經常下大雨。我們今天下午去圖書館借書，然後在公園裡散步。"
    "這本書講述了一個關於家庭和友誼的故事，內容非常感人。";
const char kSimplified[] =
    "今天的天气很好，我们一起去公园散步。这本书讲述了一个关于家庭和友谊的故事，"
    "内容非常感人。学生们在图书馆里认真学习。";
// Chinese with ASCII letters, spaces and punctuation, as UTF-16 and UTF-32 files
// hold them; no character has a zero low byte.
const char kMixed[] = "Chapter 3: 我們在學校學習點字 (braille) 和中文。 Hello 世界!";

std::string WithMark(const char* mark, const std::string& body)
{
    return std::string(mark) + body;
}

struct Sample {
    const char* name;
    std::string bytes;
    const char* expected;
};

TEST(DetectEncoding, TellsRealSamplesApart)
{
    const std::string mixed = kMixed;
    const Sample cases[] = {
        {"Big-5", Encode(kTraditional, "BIG5-HKSCS"), "BIG5HKSCS"},
        {"GBK", Encode(kSimplified, "GBK"), "GBK"},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + std::string(kTraditional), "UTF-8"},
        {"UTF-8", kSimplified, "UTF-8"},
        {"UTF-16LE", Encode(mixed, "UTF-16LE"), "UTF-16LE"},
        {"UTF-16BE", Encode(mixed, "UTF-16BE"), "UTF-16BE"},
        {"UTF-16LE with mark", WithMark("\xFF\xFE", Encode(kTraditional, "UTF-16LE")), "UTF-16LE"},
        {"UTF-16BE with mark", WithMark("\xFE\xFF", Encode(kTraditional, "UTF-16BE")), "UTF-16BE"},
        {"UTF-32LE", Encode(mixed, "UTF-32LE"), "UTF-32LE"},
        {"UTF-32BE", Encode(mixed, "UTF-32BE"), "UTF-32BE"},
        {"UTF-32LE with mark", Encode("\xEF\xBB\xBF" + mixed, "UTF-32LE"), "UTF-32LE"},
        {"UTF-32BE with mark", Encode("\xEF\xBB\xBF" + mixed, "UTF-32BE"), "UTF-32BE"},
    };
    for (const Sample& c : cases)
        EXPECT_EQ(Detect(c.bytes), c.expected) << c.name;
}

TEST(DetectEncoding, DetectedNameConvertsTheSampleBack)
{
    const char* charsets[] = {"BIG5-HKSCS", "GBK", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"};
    for (const char* charset : charsets) {
        SCOPED_TRACE(charset);
        const char* utf8 = charset[0] == 'G' ? kSimplified : charset[0] == 'B' ? kTraditional : kMixed;
        ByteString text;
        text.AssignCString(utf8);
        ASSERT_TRUE(ConvertFromUtf8(text, charset));
        const char* detected = detect_encoding(text.Data(), text.Length());
        ASSERT_TRUE(ConvertToUtf8(text, detected));
        EXPECT_EQ(kalto_test::Str(text), utf8);
    }
}

TEST(DetectEncoding, ByteLevelCases)
{
    const Sample cases[] = {
        {"empty", "", "UTF-8"},
        {"UTF-16LE mark only", "\xFF\xFE", "UTF-16LE"},
        {"UTF-16BE mark only", "\xFE\xFF", "UTF-16BE"},
        {"UTF-32LE mark only", std::string("\xFF\xFE\0\0", 4), "UTF-32LE"},
        {"UTF-32BE mark only", std::string("\0\0\xFE\xFF", 4), "UTF-32BE"},
        {"three bytes cannot hold a UTF-32 mark", std::string("\xFF\xFE\0", 3), "UTF-16LE"},
        {"ASCII", "Plain ASCII text, nothing more.", "UTF-8"},
        {"UTF-16LE ASCII without mark", std::string("A\0B\0C\0", 6), "UTF-16LE"},
        {"UTF-16BE ASCII without mark", std::string("\0A\0B\0C", 6), "UTF-16BE"},
        // 00 4E is U+4E00 in UTF-16LE: its zero low byte fails that test.
        {"UTF-16LE with U+4E00", std::string("A\0\0\x4E" "B\0", 6), "UTF-8"},
        {"UTF-16LE with U+4E01", std::string("A\0\x01\x4E" "B\0", 6), "UTF-16LE"},
        {"pinyin", "N\xC7\x90 h\xC7\x8Eo, w\xC7\x92 sh\xC3\xAC xu\xC3\xA9sh\xC4\x93ng.", "UTF-8"},
    };
    for (const Sample& c : cases)
        EXPECT_EQ(Detect(c.bytes), c.expected) << c.name;
    EXPECT_STREQ(detect_encoding(nullptr, 10), "UTF-8");
    EXPECT_STREQ(detect_encoding("abc", -1), "UTF-8");
}

std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Short texts whose answer turns on one scoring rule. Scores: e UTF-8, t Big-5,
// g GBK; "frequent" means the character's order is in that set's table.
TEST(DetectEncoding, ScoringRules)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string rare = "\xC9\xBE";        // U+027E: frequent in neither table
    const std::string big5Only = "\xC8\xAF";    // U+022F: frequent as Big-5 only
    const std::string both = "\xC4\xA1";        // U+0121: frequent in both
    const std::string gbOnly = "\xC3\xA2";      // U+00E2: frequent as GB2312 only
    const std::string aAcute = "\xC3\xA1";      // pinyin a with acute, frequent as GB2312
    const std::string eGrave = "\xC3\xA8";      // pinyin e with grave, frequent in neither
    const std::string mAcute = "\xE1\xB8\xBF";  // pinyin m with acute, three bytes
    const Sample cases[] = {
        // e = t = g = 1: a later candidate needs a strictly greater score.
        {"tie keeps UTF-8", rare, "UTF-8"},
        // t = 1 / 0.75 beats g = 1 / 0.9.
        {"typical ratios", both, "BIG5HKSCS"},
        // '@' (0x40) is no letter: t = 4/3 stays.
        {"non-letters do not weigh", big5Only + std::string(15, '@'), "BIG5HKSCS"},
        // 15 letters: t = 4/3 x 2 / 3 < e = 1 (a lone frequent character counts as 2).
        {"letters weigh", big5Only + std::string(15, 'A'), "UTF-8"},
        {"0x7F weighs as a letter", big5Only + std::string(15, '\x7F'), "UTF-8"},
        // Two tone letters of two: e = 2 beats g = 1 / 0.9.
        {"pinyin", aAcute + eGrave, "UTF-8"},
        {"three-byte tone letter", aAcute + mAcute, "UTF-8"},
        // e = 1 x 2 / 1 = 2, g = (1 / 0.9) x 2 / 1: the one frequent character counts as 2.
        {"all frequent counts one more", "AAAAA" + aAcute, "GBK"},
        // One tone letter among three non-ASCII characters: 1 div 2 = 0, so e = 1,
        // times 5 for the mark, beats t = 8/3.
        {"tone share is a whole quotient", mark + big5Only + aAcute, "UTF-8"},
        {"mark multiplies by 5", mark + "AAAAA", "UTF-8"},
        // After the mark and one ASCII byte, 9 frequent GBK characters of 11:
        // g = 9 / (2 x 0.9) = 5 ties with the mark; 10 give 5.56.
        {"mark holds up to 5", mark + "A" + Repeat(gbOnly, 9), "UTF-8"},
        {"mark yields above 5", mark + "A" + Repeat(gbOnly, 10), "GBK"},
        // A trail byte of 0x80 rules out Big-5 only.
        {"GBK trail Big-5 refuses", "\x81\x80", "GBK"},
        // AE 44 is frequent through the order of trails below 0xA1; B1 DC is
        // frequent as GB2312 only: t = 1 / 0.75 beats g = 1 / 0.9.
        {"Big-5 low trail order", "\xAE\x44\xB1\xDC", "BIG5HKSCS"},
        // A lead byte at the very end is ignored by both.
        {"lone final lead", both + "\xC4", "BIG5HKSCS"},
        // 0xFF rules out all three; the first candidate stays.
        {"0xFF anywhere", both + "\xFF", "UTF-8"},
    };
    for (const Sample& c : cases)
        EXPECT_EQ(Detect(c.bytes), c.expected) << c.name;
}

// Only the first 128,000 bytes decide; a byte-order mark is read anyway.
TEST(DetectEncoding, SampleLimit)
{
    const int kLimit = 128000;
    std::string ascii(kLimit + 10, 'a');
    std::string nulInside = ascii;
    nulInside[kLimit - 1] = '\0';
    std::string nulOutside = ascii;
    nulOutside[kLimit] = '\0';
    EXPECT_EQ(Detect(nulInside), "UTF-16LE");  // letter pairs pass the UTF-16LE test
    EXPECT_EQ(Detect(nulOutside), "UTF-8");

    std::string big5 = Encode(kTraditional, "BIG5-HKSCS");
    while (big5.size() < static_cast<size_t>(kLimit) + 100)
        big5 += big5;
    ASSERT_EQ(Detect(big5), "BIG5HKSCS");
    // 0x80 in lead position rules out Big-5 (and GBK) inside the sample only.
    for (size_t at : {size_t{0}, size_t{kLimit - 2}}) {
        std::string marked = big5;
        marked[at] = '\x80';
        marked[at + 1] = 'x';
        EXPECT_EQ(Detect(marked), "UTF-8") << at;
    }
    std::string late = big5.substr(0, kLimit) + "\x80x" + big5.substr(kLimit);
    EXPECT_EQ(Detect(late), "BIG5HKSCS");
}

std::vector<bool> Members(const unsigned short* table, size_t count)
{
    std::vector<bool> members(0x10000);
    for (size_t i = 0; i < count; ++i)
        members[table[i]] = true;
    return members;
}

// The frequency lookups answer exactly as a search through the tables.
TEST(DetectEncoding, FrequencyLookupMatchesTables)
{
    const std::vector<bool> big5 = Members(kalto_freq::kBig5, std::size(kalto_freq::kBig5));
    const std::vector<bool> gb = Members(kalto_freq::kGb2312, std::size(kalto_freq::kGb2312));
    for (int order = -2; order <= 0x10001; ++order) {
        const bool inRange = order >= 0 && order < 0x10000;
        ASSERT_EQ(IsFrequentBig5Order(order), inRange && big5[order]) << order;
        ASSERT_EQ(IsFrequentGb2312Order(order), inRange && gb[order]) << order;
    }
}

}  // namespace
