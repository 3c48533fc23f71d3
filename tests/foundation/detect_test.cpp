#include "foundation/kalto_charset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "charset_samples.h"
#include "chinese_prose.h"
#include "foundation/kalto_freq_order.h"
#include "foundation/kalto_freq_tables.h"

namespace {

using kalto_test::Encode;

std::string Detect(const std::string& bytes)
{
    return detect_encoding(bytes.data(), static_cast<int>(bytes.size()));
}

const char kTraditional[] = "香港的天氣很潮濕，夏天經常下大雨。我們今天下午去圖書館借書，然後在公園裡散步。"
                            "這本書講述了一個關於家庭和友誼的故事，內容非常感人。";
const char kSimplified[] = "今天的天气很好，我们一起去公园散步。这本书讲述了一个关于家庭和友谊的故事，"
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
    // clang-format off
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
    // clang-format on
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
    const std::string rare = "\xC9\xBE";        // U+027E: frequent in neither set
    const std::string big5Only = "\xC4\xB1";    // U+0131: frequent as Big-5 only
    const std::string both = "\xB3\xA1";        // not UTF-8: frequent in both sets
    const std::string gbOnly = "\xC3\xB4";      // U+00F4: frequent as GB2312 only
    const std::string aAcute = "\xC3\xA1";      // pinyin a with acute, frequent in neither
    const std::string oAcute = "\xC3\xB3";      // pinyin o with acute, frequent as GB2312
    const std::string eGrave = "\xC3\xA8";      // pinyin e with grave, frequent in neither
    const std::string mAcute = "\xE1\xB8\xBF";  // pinyin m with acute, three bytes
    // U+02E8: after a byte-order mark Big-5 reads BF CB, and A8 with the next
    // lead byte, as two frequent characters.
    const std::string shifted = "\xCB\xA8";
    const Sample cases[] = {
        // e = t = g = 1: a later candidate needs a strictly greater score.
        {"tie keeps UTF-8", rare, "UTF-8"},
        // t = 1 / 0.75 beats g = 1 / 0.9 (and e = 0).
        {"typical ratios", both, "BIG5HKSCS"},
        // '@' (0x40) is no letter: t = 4/3 stays.
        {"non-letters do not weigh", big5Only + std::string(15, '@'), "BIG5HKSCS"},
        // 15 letters: t = 4/3 x 2 / 3 < e = 1 (a lone frequent character counts as 2).
        {"letters weigh", big5Only + std::string(15, 'A'), "UTF-8"},
        {"0x7F weighs as a letter", big5Only + std::string(15, '\x7F'), "UTF-8"},
        // Two tone letters of two: e = 2 beats g = 1 / 0.9.
        {"pinyin", oAcute + eGrave, "UTF-8"},
        {"three-byte tone letter", oAcute + mAcute, "UTF-8"},
        // e = 1 x 2 / 1 = 2, g = (1 / 0.9) x 2 / 1: the one frequent character counts as 2.
        {"all frequent counts one more", "AAAAA" + oAcute, "GBK"},
        // One tone letter among three non-ASCII characters: 1 div 2 = 0, so e = 1,
        // times 5 for the mark, beats t = 8/3.
        {"tone share is a whole quotient", mark + shifted + aAcute, "UTF-8"},
        {"mark multiplies by 5", mark + "AAAAA", "UTF-8"},
        // After the mark and one ASCII byte, 9 frequent GBK characters of 11:
        // g = 9 / (2 x 0.9) = 5 ties with the mark; 10 give 5.56.
        {"mark holds up to 5", mark + "A" + Repeat(gbOnly, 9), "UTF-8"},
        {"mark yields above 5", mark + "A" + Repeat(gbOnly, 10), "GBK"},
        // A trail byte of 0x80 rules out Big-5 only.
        {"GBK trail Big-5 refuses", "\x81\x80", "GBK"},
        // A4 40 is frequent through the order of trails below 0xA1 and outside
        // GB2312's range: t = 1 / 0.75 beats g = 1 / 0.9.
        {"Big-5 low trail order", "\xA4\x40" + gbOnly, "BIG5HKSCS"},
        // A lead byte at the very end is ignored by both.
        {"lone final lead", both + "\xB3", "BIG5HKSCS"},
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

// The first whole lines of text up to length bytes, all of it when shorter.
std::string HeadLines(const std::string& text, size_t length)
{
    if (length >= text.size())
        return text;
    const size_t end = text.rfind('\n', length - 1);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string FirstLines(const std::string& text, size_t lines)
{
    size_t end = 0;
    for (size_t i = 0; i < lines && end < text.size(); ++i) {
        const size_t next = text.find('\n', end);
        end = next == std::string::npos ? text.size() : next + 1;
    }
    return text.substr(0, end);
}

// Long prose must be told apart as surely as short: Big-5 and GBK hold the
// same characters at overlapping byte values, and only the characters' usual
// frequencies tell the two apart over a long text.
TEST(DetectEncoding, ChineseProseOfAnyLength)
{
    const std::string simplified = ReadFortunes();
    ASSERT_FALSE(simplified.empty()) << kFortunesPath << " is missing: install fortunes-zh";
    const std::string traditional = ToTraditional(simplified);
    ASSERT_FALSE(traditional.empty()) << "OpenCC gave no traditional text";
    for (size_t length : {1000, 4000, 16000, 64000, 128000, 200000, 776000, 0}) {
        const std::string head = HeadLines(simplified, length ? length : simplified.size());
        const size_t lines = static_cast<size_t>(std::count(head.begin(), head.end(), '\n'));
        const std::string traditionalHead = FirstLines(traditional, lines);
        SCOPED_TRACE(testing::Message() << head.size() << " bytes of UTF-8, " << lines << " lines");
        const Sample cases[] = {
            {"UTF-8", head, "UTF-8"},
            {"UTF-8 traditional", traditionalHead, "UTF-8"},
            {"UTF-16LE", "\xFF\xFE" + InCharset(head, "UTF-16LE"), "UTF-16LE"},
            {"UTF-16BE", "\xFE\xFF" + InCharset(head, "UTF-16BE"), "UTF-16BE"},
            {"Big-5", InCharset(traditionalHead, "BIG5-HKSCS"), "BIG5HKSCS"},
            {"GBK", InCharset(head, "GBK"), "GBK"},
        };
        for (const Sample& c : cases)
            EXPECT_EQ(Detect(c.bytes), c.expected) << c.name << ", " << c.bytes.size() << " bytes";
    }
}

// Orders as the two sets lay out their characters: Big-5 157 to a row from
// A4 40, trails below A1 first; GB2312 94 to a row from B0 A1.
int Big5OrderOf(const std::string& c)
{
    const int lead = static_cast<unsigned char>(c[0]);
    const int trail = static_cast<unsigned char>(c[1]);
    return 157 * (lead - 0xA4) + (trail >= 0xA1 ? trail - 0xA1 + 63 : trail - 0x40);
}

int Gb2312OrderOf(const std::string& c)
{
    return 94 * (static_cast<unsigned char>(c[0]) - 0xB0) + (static_cast<unsigned char>(c[1]) - 0xA1);
}

// The tables rank characters by frequency of use: the commonest characters of
// each set, and only 512 in all, count as frequent; rare ones and orders
// outside the tables do not.
TEST(DetectEncoding, FrequentCharactersAreTheCommonOnes)
{
    int big5Frequent = 0;
    int gbFrequent = 0;
    for (int order = -2; order <= 0x10001; ++order) {
        big5Frequent += IsFrequentBig5Order(order);
        gbFrequent += IsFrequentGb2312Order(order);
    }
    EXPECT_EQ(big5Frequent, 512);
    EXPECT_EQ(gbFrequent, 512);
    EXPECT_FALSE(IsFrequentBig5Order(static_cast<int>(std::size(kalto_freq::kBig5))));
    EXPECT_FALSE(IsFrequentGb2312Order(static_cast<int>(std::size(kalto_freq::kGb2312))));

    const std::string traditional = "的一是不了人我在有他這個們中來上大為和國";
    const std::string simplified = "的一是不了人我在有他这个们中来上大为和国";
    const std::string big5 = Encode(traditional, "BIG5-HKSCS");
    const std::string gb = Encode(simplified, "GB2312");
    for (size_t i = 0; i + 1 < big5.size(); i += 2)
        EXPECT_TRUE(IsFrequentBig5Order(Big5OrderOf(big5.substr(i, 2)))) << i / 2;
    for (size_t i = 0; i + 1 < gb.size(); i += 2)
        EXPECT_TRUE(IsFrequentGb2312Order(Gb2312OrderOf(gb.substr(i, 2)))) << i / 2;
    for (const char* rare : {"鬣", "亍", "鼾"}) {
        EXPECT_FALSE(IsFrequentBig5Order(Big5OrderOf(Encode(rare, "BIG5-HKSCS")))) << rare;
        EXPECT_FALSE(IsFrequentGb2312Order(Gb2312OrderOf(Encode(rare, "GB2312")))) << rare;
    }
}

}  // namespace
