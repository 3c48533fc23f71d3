// Encoding detection. Big-5 and GBK are scored by character distribution:
// the share of two-byte characters that are among the most frequent ones of
// Chinese text read in that set, against the amount of plain ASCII letters.
#include "foundation/kalto_charset.h"

#include <cstdint>

#include "foundation/kalto_freq_order.h"
#include "foundation/kalto_freq_tables.h"
#include "foundation/kalto_text.h"

namespace {

const int kSampleLimit = 128000;
const double kBig5TypicalRatio = 0.75;
const double kGbkTypicalRatio = 0.9;
const double kWideStartScore = 0.5;
const double kUtf8MarkFactor = 5;
const int kAsciiDivisor = 5;

const char kUtf8[] = "UTF-8";
const char kUtf16Le[] = "UTF-16LE";
const char kUtf16Be[] = "UTF-16BE";
const char kUtf32Le[] = "UTF-32LE";
const char kUtf32Be[] = "UTF-32BE";
const char kBig5[] = "BIG5HKSCS";
const char kGbk[] = "GBK";

// The tables give each character, by its order, its rank by frequency of use.
// The 512 best-ranked characters make up most of any Chinese text, while text
// of the other set read in this one hits them only by chance. Asking whether
// an order appears among the ranks instead tells nothing of frequency: the
// ranks fill nearly every value up to the table size, so most characters of
// the other set would pass, Big-5's denser table more often than GB2312's.
const int kFrequentRanks = 512;

template <size_t N>
bool HasFrequentRank(const unsigned short (&ranks)[N], int order)
{
    return order >= 0 && static_cast<size_t>(order) < N && ranks[order] < kFrequentRanks;
}

}  // namespace

bool IsFrequentBig5Order(int order)
{
    return HasFrequentRank(kalto_freq::kBig5, order);
}

bool IsFrequentGb2312Order(int order)
{
    return HasFrequentRank(kalto_freq::kGb2312, order);
}

namespace {

// The two-byte UTF-8 forms of the Hanyu Pinyin tone letters and tone marks.
const uint16_t kPinyinLetters[] = {
    0xCC84, 0xCC81, 0xCC8C, 0xCC80,          // combining macron, acute, caron, grave
    0xC481, 0xC3A1, 0xC78E, 0xC3A0,          // a
    0xC493, 0xC3A9, 0xC49B, 0xC3A8,          // e
    0xC58D, 0xC3B3, 0xC792, 0xC3B2,          // o
    0xC4AB, 0xC3AD, 0xC790, 0xC3AC,          // i
    0xC5AB, 0xC3BA, 0xC794, 0xC3B9,          // u
    0xC3BC, 0xC796, 0xC798, 0xC79A, 0xC79C,  // u with diaeresis
    0xC584, 0xC588, 0xC7B9,                  // n
};

bool IsPinyinLetter(unsigned lead, unsigned trail)
{
    const unsigned code = lead << 8 | trail;
    for (uint16_t letter : kPinyinLetters) {
        if (letter == code)
            return true;
    }
    return false;
}

bool IsAsciiLetterRange(unsigned b)
{
    return b >= 0x41 && b < 0x80;
}

// Scores weigh the multi-byte characters against a fifth of the ASCII letters.
double ScaleByAscii(double score, int chars, int asciiLetters)
{
    const int weight = asciiLetters / kAsciiDivisor;
    return weight > 0 ? score * chars / weight : score;
}

struct Sample {
    const unsigned char* bytes;
    int size;    // the whole buffer
    int length;  // the examined part
};

// Structural UTF-8 check; overlong forms pass, a sequence cut off by the end
// of the sample passes. Samples holding a NUL byte never come here.
bool IsValidUtf8(const Sample& s)
{
    int pos = 0;
    while (pos < s.length) {
        const unsigned char b = s.bytes[pos];
        const int n = Utf8LeadLength(b);
        if (n == 0)
            return false;
        const int end = pos + n;
        for (++pos; pos < end && pos < s.length; ++pos) {
            if ((s.bytes[pos] & 0xC0) != 0x80)
                return false;
        }
    }
    return true;
}

// Plain UTF-8 scores 1; text whose non-ASCII characters are mostly pinyin tone
// letters scores higher, scaled against its ASCII letters; a byte-order mark
// multiplies the score.
double Utf8Score(const Sample& s)
{
    int tones = 0;
    int nonAscii = 0;
    int ascii = 0;
    int pos = 0;
    while (pos < s.length) {
        const unsigned b = s.bytes[pos];
        if (b < 0x80) {
            ascii += IsAsciiLetterRange(b);
            ++pos;
        } else if (b >= 0xC0 && b <= 0xDF) {
            if (pos + 1 >= s.length)
                break;
            ++nonAscii;
            tones += IsPinyinLetter(b, s.bytes[pos + 1]);
            pos += 2;
        } else if (b == 0xE1) {
            if (s.length - pos < 3)
                break;
            ++nonAscii;
            tones += s.bytes[pos + 1] == 0xB8 && s.bytes[pos + 2] == 0xBF;
            pos += 3;
        } else {
            nonAscii += b >= 0xC0;
            ++pos;
        }
    }
    double score = 1;
    if (tones > 0) {
        const int chars = nonAscii == tones ? tones + 1 : nonAscii;
        // Whole multiples only: below half tone letters the ratio is 0.
        const double ratio = ScaleByAscii(tones / (chars - tones), chars, ascii);
        if (ratio != 0)
            score = ratio;
    }
    if (s.size > 2 && s.bytes[0] == 0xEF && s.bytes[1] == 0xBB && s.bytes[2] == 0xBF)
        score *= kUtf8MarkFactor;
    return score;
}

bool HasNul(const Sample& s)
{
    for (int i = 0; i < s.length; ++i) {
        if (s.bytes[i] == 0)
            return true;
    }
    return false;
}

// UTF-32 in the byte order given by the offsets of a unit's bytes, from the
// most significant (b0) to the least (b3): a zero lowest byte fails, and so
// does a zero byte with a non-zero byte above it; a unit with zero top bytes
// confirms.
double Utf32Score(const Sample& s, int b0, int b1, int b2, int b3)
{
    double score = kWideStartScore;
    for (int pos = 0; pos + 4 <= s.length; pos += 4) {
        const unsigned char* u = s.bytes + pos;
        if (u[b3] == 0)
            return 0;
        if (u[b2] == 0) {
            if (u[b1] != 0 || u[b0] != 0)
                return 0;
            score = 1;
        } else if (u[b1] == 0) {
            if (u[b0] != 0)
                return 0;
            score = 1;
        }
    }
    return score;
}

// UTF-16 with the high byte at offset hi: a zero low byte fails, a non-zero
// high byte confirms.
double Utf16Score(const Sample& s, int hi, int lo)
{
    double score = kWideStartScore;
    for (int pos = 0; pos + 2 <= s.length; pos += 2) {
        if (s.bytes[pos + lo] == 0)
            return 0;
        if (s.bytes[pos + hi] != 0)
            score = 1;
    }
    return score;
}

struct Candidate {
    const char* name;
    double score;

    void Offer(const char* otherName, double otherScore)
    {
        if (otherScore > score) {
            name = otherName;
            score = otherScore;
        }
    }
};

// A NUL byte rules UTF-8 out: it stays only as the answer when no wide form fits.
const char* DetectWide(const Sample& s)
{
    Candidate best{kUtf8, 0};
    if (s.size > 3) {
        best.Offer(kUtf32Be, Utf32Score(s, 0, 1, 2, 3));
        best.Offer(kUtf32Le, Utf32Score(s, 3, 2, 1, 0));
    }
    if (s.size > 1) {
        best.Offer(kUtf16Be, Utf16Score(s, 0, 1));
        best.Offer(kUtf16Le, Utf16Score(s, 1, 0));
    }
    return best.name;
}

// How one double-byte set tells its characters apart.
struct DoubleByteSet {
    bool (*badTrail)(unsigned trail);
    // Frequency order of a two-byte character, or -1 outside the table's range.
    int (*order)(unsigned lead, unsigned trail);
    bool (*frequent)(int order);
    double typicalRatio;
};

bool Big5BadTrail(unsigned trail)
{
    return trail < 0x40 || (trail >= 0x7F && trail <= 0xA0) || trail == 0xFF;
}

int Big5Order(unsigned lead, unsigned trail)
{
    if (lead < 0xA4)
        return -1;
    const int column = trail >= 0xA1 ? static_cast<int>(trail) - 0xA1 + 63 : static_cast<int>(trail) - 0x40;
    return 157 * static_cast<int>(lead - 0xA4) + column;
}

bool GbkBadTrail(unsigned trail)
{
    return trail < 0x40 || trail == 0xFF;
}

int Gb2312Order(unsigned lead, unsigned trail)
{
    if (lead < 0xB0 || trail < 0xA1)
        return -1;
    return 94 * static_cast<int>(lead - 0xB0) + static_cast<int>(trail - 0xA1);
}

const DoubleByteSet kBig5Set = {Big5BadTrail, Big5Order, IsFrequentBig5Order, kBig5TypicalRatio};
const DoubleByteSet kGbkSet = {GbkBadTrail, Gb2312Order, IsFrequentGb2312Order, kGbkTypicalRatio};

// Distribution score: frequent characters against the others, scaled against
// the ASCII letters. A byte the set never uses as a lead, or an impossible
// trail byte, rules the set out.
double DoubleByteScore(const Sample& s, const DoubleByteSet& set)
{
    int chars = 0;
    int frequent = 0;
    int ascii = 0;
    int pos = 0;
    while (pos < s.length) {
        const unsigned b = s.bytes[pos];
        if (b < 0x80) {
            ascii += IsAsciiLetterRange(b);
            ++pos;
            continue;
        }
        if (b == 0x80 || b == 0xFF)
            return 0;
        if (pos + 1 >= s.length)
            break;
        const unsigned trail = s.bytes[pos + 1];
        if (set.badTrail(trail))
            return 0;
        ++chars;
        frequent += set.frequent(set.order(b, trail));
        pos += 2;
    }
    if (chars == 0)
        return 0;
    double score;
    if (frequent == chars) {
        score = frequent / set.typicalRatio;
        chars = frequent + 1;
    } else if (frequent > 0) {
        score = frequent / ((chars - frequent) * set.typicalRatio);
    } else {
        score = 1.0 / chars;
    }
    return ScaleByAscii(score, chars, ascii);
}

const char* ByteOrderMark(const unsigned char* b, int size)
{
    if (size > 3 && b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF)
        return kUtf32Be;
    if (size > 3 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00)
        return kUtf32Le;
    if (size >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return kUtf16Be;
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return kUtf16Le;
    return nullptr;
}

}  // namespace

const char* detect_encoding(const char* buffer, int size)
{
    if (!buffer || size <= 0)
        return kUtf8;
    const Sample s{reinterpret_cast<const unsigned char*>(buffer), size, size < kSampleLimit ? size : kSampleLimit};
    if (const char* marked = ByteOrderMark(s.bytes, size))
        return marked;
    if (HasNul(s))
        return DetectWide(s);
    Candidate best{kUtf8, IsValidUtf8(s) ? Utf8Score(s) : 0};
    best.Offer(kBig5, DoubleByteScore(s, kBig5Set));
    best.Offer(kGbk, DoubleByteScore(s, kGbkSet));
    return best.name;
}
