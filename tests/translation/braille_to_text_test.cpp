#include <string>
#include <vector>

#include "translation/kalto_cantonese.h"
#include "translation/kalto_english.h"
#include "translation/kalto_syllable.h"
#include "translator_fixture.h"

namespace {

// The modes of most phrases in the tables below.
constexpr TranslationMode kCantonese = TranslationMode::Cantonese;
constexpr TranslationMode kGrade2 = TranslationMode::UsGrade2;

class CantoneseBraille : public TranslatorTest {
protected:
    std::vector<PhraseView> Mixed(const std::string& braille, bool previousBlank = false, bool pad = true)
    {
        Anchor anchor;
        int n = MixedBrailleToPhrases(kGrade2, anchor.Node(), braille.data(), static_cast<int>(braille.size()),
                                      previousBlank, pad);
        EXPECT_EQ(n, static_cast<int>(braille.size()));
        EXPECT_EQ(JoinedBraille(anchor.First()), braille);
        return Phrases(anchor.First());
    }
};

// Every reading of the fixture is made of whole syllables, so the engines
// that count syllables see the words the tests mean.
TEST_F(CantoneseBraille, FixtureReadingsAreWholeSyllables)
{
    for (const auto& entry : FixtureTextEntries()) {
        std::string reading = entry.second.substr(0, entry.second.find('\t'));
        for (size_t i = 0; i < reading.size();) {
            if (reading[i] == ' ') {
                ++i;
                continue;
            }
            int cells = syllable_split_cells(reading.c_str() + i, nullptr, nullptr, nullptr);
            ASSERT_GT(cells, 0) << entry.first << " " << reading << " at " << i;
            i += static_cast<size_t>(cells);
        }
    }
}

TEST_F(CantoneseBraille, SegmentsAreLongestWordsWithOneWordOfLookAhead)
{
    struct Case {
        const char* braille;
        std::vector<PhraseView> phrases;
    } cases[] = {
        {"c8s_", {{"c8s_", "中心", kCantonese}}},
        {"hva j$'", {{"hva j$'", "好人", kCantonese}}},  // a key with a blank in it
        {"go,m!'", {{"go,m!'", "我們", kCantonese}}},
        {"c8m$'s_", {{"c8m$'", "中文", kCantonese}, {"s_", "心", kCantonese}}},
        {"k_)4h3k;a", {{"k_)4", "今天", kCantonese}, {"h3k;a", "香港", kCantonese}}},
        {"c8@", {{"c8@", "眾", kCantonese}}},
        {"c8= ",
         {{"c8", "中", kCantonese}, {"=", "。", kCantonese}, {" ", " ", kGrade2}}},  // the pad stands for the blank
        {"tr", {{"tr", "的", kCantonese}}},  // the key "tr " matches the padded end
        {"  ", {{"  ", "  ", kGrade2}}},
        {"\xE3\x80\x80", {{"\xE3\x80\x80", " ", kGrade2}}},
        {"go, \xE3\x80\x80m!'",
         {{"go,", "我", kCantonese}, {" \xE3\x80\x80", "  ", kGrade2}, {"m!'", "們", kCantonese}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mixed(c.braille), c.phrases) << c.braille;
}

TEST_F(CantoneseBraille, AShorterFirstWordWinsWhenTheNextWordCoversMore)
{
    UseDictionaries({}, {{"abc", "甲"}, {"ab", "乙"}, {"cde", "丙"}});
    ByteString candidates;
    EXPECT_EQ(SegmentBraille(&candidates, "abcde", 5, false, false), 2);
    EXPECT_EQ(Str(candidates), "乙");
    std::vector<PhraseView> expected = {{"ab", "乙", kCantonese}, {"cde", "丙", kCantonese}};
    EXPECT_EQ(Mixed("abcde", false, false), expected);
    // With the key de the greedy cut covers as much and stays.
    UseDictionaries({}, {{"abc", "甲"}, {"ab", "乙"}, {"cde", "丙"}, {"de", "丁"}});
    EXPECT_EQ(SegmentBraille(&candidates, "abcde", 5, false, false), 3);
}

TEST_F(CantoneseBraille, WithoutPadAKeyEndingInABlankDoesNotMatchAtTheEnd)
{
    ByteString candidates;
    EXPECT_EQ(SegmentBraille(&candidates, "tr", 2, false, true), 2);
    EXPECT_EQ(Str(candidates), "的");
    EXPECT_EQ(SegmentBraille(&candidates, "tr", 2, false, false), 0);
    EXPECT_EQ(Str(candidates), "");
}

TEST_F(CantoneseBraille, CandidatesOfEqualMatchesAreJoinedUserFirst)
{
    UseDictionaries({}, {{"c8", "中|中國"}, {"7", "柒"}, {"=", "等"}}, {}, {{"c8", "忠|忠心"}, {"7 a", "七"}});
    ByteString out;
    // Both braille dictionaries hold the key: the user's candidates lead.
    EXPECT_EQ(MatchBrailleDictionaries(&out, "c8", 2, false, false), 2);
    EXPECT_EQ(Str(out), "忠|忠心\t中|中國");
    // A mark and a word of the same length: the mark's candidates first.
    EXPECT_EQ(MatchBrailleDictionaries(&out, "7 ", 2, true, false), 1);
    EXPECT_EQ(Str(out), "\xEF\xBC\x88|開圓括號\t\xEF\xBC\x89|關圓括號\t7\t柒");
    // A longer word replaces the mark's candidates.
    EXPECT_EQ(MatchBrailleDictionaries(&out, "7 a", 3, true, false), 3);
    EXPECT_EQ(Str(out), "七");
    // A run of marks longer than the word is read alone.
    EXPECT_EQ(MatchBrailleDictionaries(&out, "= 8ab", 5, false, false), 3);
    EXPECT_EQ(Str(out), "\xE3\x80\x82\xE3\x80\x8C");  // 。「
}

TEST_F(CantoneseBraille, ALineFeedIsAPhraseOfItsOwnWithoutText)
{
    std::vector<PhraseView> expected = {{"go,", "我", kCantonese}, {"\n", "", kGrade2}, {"m!'", "們", kCantonese}};
    EXPECT_EQ(Mixed("go,\nm!'"), expected);
}

TEST_F(CantoneseBraille, EnglishBetweenCantoneseWordsBecomesEnglishPhrases)
{
    std::vector<PhraseView> phrases = Mixed("go, ,hello ,_w m!'");
    ASSERT_EQ(phrases.size(), 5u);
    EXPECT_EQ(phrases[0], (PhraseView{"go,", "我", kCantonese}));
    EXPECT_EQ(phrases[1], (PhraseView{" ", " ", kGrade2}));
    EXPECT_EQ(phrases[2], (PhraseView{",hello ", "Hello ", kGrade2}));
    EXPECT_EQ(phrases[3], (PhraseView{",_w ", "World ", kGrade2}));
    EXPECT_EQ(phrases[4], (PhraseView{"m!'", "們", kCantonese}));
}

TEST_F(CantoneseBraille, TheEnglishWordToStandingAloneIsNeverCantonese)
{
    // "to" alone reads 多 when nothing English stands before it.
    EXPECT_EQ(Mixed("to"), (std::vector<PhraseView>{{"to", "多", kCantonese}}));
    // After a blank inside English it stays English, while the word after it
    // reads as Cantonese.
    std::vector<PhraseView> phrases = Mixed(",x to c8");
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[0].braille, ",x ");
    EXPECT_EQ(phrases[1].braille, "to ");
    EXPECT_EQ(phrases[1].mode, kGrade2);
    EXPECT_EQ(phrases[2], (PhraseView{"c8", "中", kCantonese}));
    // At the end of padded braille the pad's blank ends the word.
    phrases = Mixed(",x to");
    ASSERT_EQ(phrases.size(), 2u);
    EXPECT_EQ(phrases[1].braille, "to");
    EXPECT_EQ(phrases[1].mode, kGrade2);
}

TEST_F(CantoneseBraille, UnreadableBytesEachBecomeAPhrase)
{
    UseDictionaries({}, {});
    CloseEnglishTables();
    std::vector<PhraseView> expected = {{"x", "", kGrade2}, {"y", "", kGrade2}};
    EXPECT_EQ(Mixed("xy"), expected);
}

TEST_F(CantoneseBraille, PositionsCountSyllablesAndMarks)
{
    const PositionCase cases[] = {
        {"hva j$'",
         "好人",
         kCantonese,
         {{0, 0}, {1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}},
         {{0, 0}, {1, 4}, {2, 7}, {5, 7}}},
        // A mark is one unit; the blank before an opening mark belongs to no character.
        {"go, 8m!'", "我「們", kCantonese, {{3, 0}, {4, 1}, {5, 2}}, {{2, 5}}},
        {" 8", "「", kCantonese, {{1, 0}}, {{0, 1}}},
    };
    for (const PositionCase& c : cases)
        ExpectPositions(c, CantoneseBraillePosToTextPos, CantoneseTextPosToBraillePos);
}

}  // namespace
