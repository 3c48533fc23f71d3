#include "translation/kalto_syllable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

namespace {

std::string Encode(const std::string& input)
{
    std::string out(input.size() * 2 + 1, '\xFF');
    syllable_encode_text(&out[0], input.c_str(), InitialCells, FinalCells, ToneCells);
    return std::string(out.c_str());
}

bool IsDroppedInitial(int initial, int final)
{
    const int afterW[] = {6, 12, 26, 43};
    const int afterJ[] = {3, 7, 15, 20, 23, 27, 37, 40, 44};
    if (initial == 15)
        return std::find(std::begin(afterW), std::end(afterW), final) != std::end(afterW);
    if (initial == 19)
        return std::find(std::begin(afterJ), std::end(afterJ), final) != std::end(afterJ);
    return false;
}

TEST(Syllable, SplitCellsCases)
{
    struct Case {
        const char* braille;
        int cells;
        char initial, final, tone;
    } cases[] = {
        {"pa", 1, 0, 'p', 0},       // "p" read again as final aap on the empty tone 7
        {"kb,", 3, 'k', 'b', ','},  // g, aa, tone 5
        {"kb", 2, 'k', 'b', 0},     // the empty tone 1
        {"g'", 2, 'g', 0, '\''},    // syllabic ng on tone 4
        {"g@", 2, 0, 'g', '@'},     // final ang on tone 3
        {"wu@", 2, 0, 'u', '@'},    // w dropped before u
        {"ji4", 1, 0, 'i', 0},      // j dropped before i; "4" is no tone
        {"KB,", 3, 'k', 'b', ','},  // capital letters read as their lower case
        {"m'", 2, 'm', 0, '\''},    // an initial alone on a tone
        {" ", 0, 0, 0, 0},
        {"=", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},
        {"\x80"
         "b",
         0, 0, 0, 0},              // a high byte starts no syllable
        {"\xAC\x84", 0, 0, 0, 0},  // not even one that looks like a code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.braille);
        char i = 'x', f = 'x', t = 'x';
        EXPECT_EQ(syllable_split_cells(c.braille, &i, &f, &t), c.cells);
        EXPECT_EQ(i, c.initial);
        EXPECT_EQ(f, c.final);
        EXPECT_EQ(t, c.tone);
    }
    EXPECT_EQ(syllable_split_cells(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(syllable_split_cells("kb,", nullptr, nullptr, nullptr), 3);
}

TEST(Syllable, EncodeCopiesWhatStartsNoSyllable)
{
    EXPECT_EQ(Encode("= kb,"), std::string("= \xA4\x8D"));
    EXPECT_EQ(Encode("\xE4\xB8\xAD"), "\xE4\xB8\xAD");
    EXPECT_EQ(Encode(""), "");
}

TEST(Syllable, NormaliseBrailleCases)
{
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"k~", "k^"},     // final aan after g
        {"~~", "^^"},     // final aan twice
        {"{", "["},       // final oek
        {"`", "`"},       // "@" starts no syllable
        {"k`", "k`"},     // nor is it a tone after "k"
        {"kb`", "kb@"},   // but it is after a final
        {"|", "\\"},      // final ui
        {"}\x7f", "]_"},  // initial kw, final am
        {"= ~", "= ^"},  {"\x80~", "\x80^"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::string s = c.input;
        syllable_normalise_braille(&s[0]);
        EXPECT_EQ(s, c.expected);
    }
    syllable_normalise_braille(nullptr);
}

// Every syllable the tables can spell is parsed back from its cells into the
// same components, and every valid triple survives packing and reading.
TEST(Syllable, EveryValidSyllableRoundTrips)
{
    int checked = 0;
    for (int initial = 0; initial <= SYLLABLE_INITIAL_COUNT; ++initial) {
        for (int final = 1; final <= SYLLABLE_FINAL_COUNT; ++final) {
            int low = final > SYLLABLE_LAST_OPEN_FINAL ? 7 : 1;
            int high = final > SYLLABLE_LAST_OPEN_FINAL ? 9 : 6;
            for (int tone = low; tone <= high; ++tone) {
                bool syllabicNg = initial == 0 && final == SYLLABLE_FINAL_ANG && tone >= 4;
                EXPECT_EQ(syllable_drops_initial(initial, final), IsDroppedInitial(initial, final));
                Syllable expected = {IsDroppedInitial(initial, final) ? 0 : initial, final, tone};
                if (syllabicNg)
                    expected = {SYLLABLE_INITIAL_NG, 0, tone};
                std::string cells = std::string(InitialCells[initial]) + FinalCells[final] + ToneCells[tone];
                SCOPED_TRACE(cells);
                std::string code = Encode(cells);
                ASSERT_EQ(code.size(), 2u);
                Syllable s = {-1, -1, -1};
                ASSERT_TRUE(syllable_read_code(code.data(), s));
                EXPECT_EQ(s.initial, expected.initial);
                EXPECT_EQ(s.final, expected.final);
                EXPECT_EQ(s.tone, expected.tone);
                int count = (expected.initial != 0) + (expected.final != 0) + (ToneCells[tone][0] != 0);
                EXPECT_EQ(syllable_split_cells(cells.c_str(), nullptr, nullptr, nullptr), count);

                char packed[2];
                Syllable direct = {initial, final, tone};
                ASSERT_TRUE(syllable_make_code(direct, packed));
                ASSERT_TRUE(syllable_read_code(packed, s));
                EXPECT_EQ(s.initial, syllabicNg ? SYLLABLE_INITIAL_NG : initial);
                EXPECT_EQ(s.final, syllabicNg ? 0 : final);
                EXPECT_EQ(s.tone, tone);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// An initial alone on a tone 1 to 6 packs and reads back; from cells only the
// initials whose cell is no final can stand alone (the others are read as
// that final with no initial).
TEST(Syllable, InitialsWithoutFinalRoundTrip)
{
    for (int initial = 1; initial <= SYLLABLE_INITIAL_COUNT; ++initial) {
        bool cellIsFinal = false;
        for (int final = 1; final <= SYLLABLE_FINAL_COUNT; ++final)
            cellIsFinal = cellIsFinal || std::strcmp(InitialCells[initial], FinalCells[final]) == 0;
        for (int tone = 1; tone <= 6; ++tone) {
            std::string cells = std::string(InitialCells[initial]) + ToneCells[tone];
            SCOPED_TRACE(cells);
            char packed[2];
            Syllable s = {-1, -1, -1};
            ASSERT_TRUE(syllable_make_code(Syllable{initial, 0, tone}, packed));
            ASSERT_TRUE(syllable_read_code(packed, s));
            EXPECT_EQ(s.initial, initial);
            EXPECT_EQ(s.final, 0);
            EXPECT_EQ(s.tone, tone);
            if (cellIsFinal)
                continue;
            std::string code = Encode(cells);
            ASSERT_EQ(code.size(), 2u);
            EXPECT_EQ(code, std::string(packed, 2));
        }
        char packed[2];
        EXPECT_FALSE(syllable_make_code(Syllable{initial, 0, 7}, packed));  // no final takes no checked tone
    }
}

// Every pair of bytes: what reads as a code names cells inside the tables, and
// only the pairs the encoder can write read as codes at all.
TEST(Syllable, EveryByteReadsInsideTheTables)
{
    int codes = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            char bytes[3] = {static_cast<char>(first), static_cast<char>(second), 0};
            Syllable s = {-1, -1, -1};
            if (!syllable_read_code(bytes, s))
                continue;
            ++codes;
            ASSERT_GE(s.initial, 0);
            ASSERT_LE(s.initial, SYLLABLE_INITIAL_COUNT);
            ASSERT_GE(s.final, 0);
            ASSERT_LE(s.final, SYLLABLE_FINAL_COUNT);
            ASSERT_GE(s.tone, 1);
            ASSERT_LE(s.tone, SYLLABLE_TONE_COUNT);
            char packed[2];
            ASSERT_TRUE(syllable_make_code(s, packed)) << std::hex << first << " " << second;
        }
    }
    // 20 initials x 52 finals less the empty pair, on the tones each final takes.
    EXPECT_EQ(codes, 20 * 35 * 6 - 6 + 20 * 17 * 3);
}

TEST(Syllable, CodesOutsideTheTablesAreRejected)
{
    struct Case {
        unsigned char first, second;
        bool valid;
    } cases[] = {
        {0xA4, 0x8D, true},                        // g, aa, tone 5
        {0xAC, 0x84, true},                        // syllabic ng, tone 4
        {0xFC, 0x89, false},                       // initial 31
        {0x83, 0xF9, false},                       // final 63
        {0x84, 0x88, false},                       // tone 0
        {0x84, 0x8F, false},                       // tone 7 on an open final
        {0x86, 0x3C, false},                       // second byte is no code byte
        {0x82, 0x1C, false}, {0x80, 0x81, false},  // neither initial nor final
        {0x86, 0x9C, false},                       // checked final 35 on tone 10
        {0x4B, 0x8D, false},                       // first byte below 0x80
    };
    for (const Case& c : cases) {
        char bytes[3] = {static_cast<char>(c.first), static_cast<char>(c.second), 0};
        Syllable s;
        EXPECT_EQ(syllable_read_code(bytes, s), c.valid) << std::hex << int(c.first) << " " << int(c.second);
    }
    Syllable bad[] = {{20, 1, 1}, {0, 52, 1}, {0, 1, 7}, {0, 35, 6}, {0, 0, 1}, {-1, 1, 1}};
    for (const Syllable& s : bad) {
        char code[2];
        EXPECT_FALSE(syllable_make_code(s, code));
    }
}

// Random bytes, high bytes included: the codec reads only inside its tables
// (the address sanitizer watches them) and every syllable it reports is
// made of cells from them.
TEST(Syllable, RandomBytesStayInsideTables)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 20000; ++round) {
        std::string input(1 + rng() % 8, ' ');
        for (char& c : input)
            c = static_cast<char>(1 + rng() % 255);
        Encode(input);
        char i, f, t;
        int count = syllable_split_cells(input.c_str(), &i, &f, &t);
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 3);
        if (static_cast<unsigned char>(input[0]) >= 0x80) {
            ASSERT_EQ(count, 0);
        }
        std::string folded = input;
        syllable_normalise_braille(&folded[0]);
        ASSERT_EQ(folded.size(), input.size());
    }
}

}  // namespace
