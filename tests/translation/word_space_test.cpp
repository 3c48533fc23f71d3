/*
 * Checks where Cantonese braille needs a blank between two neighbouring phrases, and where a
 * phrase may be cut at the end of a line. The blank tests put phrases into a chain of nodes, or
 * pass plain text, and compare a yes or no. The wrap tests send a chain through Run, which fits
 * its first node and collects the flag and the three numbers that come back; the phrases behind it
 * matter because the rule looks ahead. The last test reaches the same rule through a document's
 * own layout. Positions and room count braille cells, one char each, so a change to a row's
 * braille means recounting its numbers.
 */
#include <string>
#include <vector>

#include "document/kalto_klt_file.h"
#include "translation/kalto_translator.h"
#include "translation/kalto_word_space.h"
#include "translator_fixture.h"

namespace {

// The modes of most phrases in the tables below.
constexpr TranslationMode kCantonese = TranslationMode::Cantonese;
constexpr TranslationMode kGrade2 = TranslationMode::UsGrade2;

// TEST_F needs a class with the suite's name; this one adds nothing to the shared fixture.
class WordSpace : public TranslatorTest {};

// NeedsWordSpace for every pair that involves a 'C' phrase hands over to the
// Cantonese rules; the table covers both.
TEST_F(WordSpace, BlanksBetweenNeighbouringPhrases)
{
    // A PhraseView lists braille, text and mode, in that order. The mode can decide alone: "#ab"
    // after 中 needs no blank in grade 2 but needs one in computer braille. Being one word is not
    // enough either: 我們 joins, while 好人 takes a blank because its reading is "hva j$'".
    struct Case {
        PhraseView first;
        PhraseView second;
        bool blank;
        const char* why;
    } cases[] = {
        {{"c8", "中", kCantonese}, {"s_", "心", kCantonese}, false, "one word, read together"},
        {{"go,", "我", kCantonese}, {"m!'", "們", kCantonese}, false, "one word"},
        {{"hva", "好", kCantonese},
         {"j$'", "人", kCantonese},
         true,
         "the word's reading has a blank after its first syllable"},
        {{"tr ", "的", kCantonese},
         {"h]'", "學", kCantonese},
         true,
         "no word; the first character's reading ends in a blank"},
        {{"h]'", "學", kCantonese}, {"c8", "中", kCantonese}, false, "no word; the reading has no blank"},
        {{"-", "，", kCantonese}, {"c8", "中", kCantonese}, false, "after a comma"},
        {{"c8", "中", kCantonese}, {"#ab", "12", kGrade2}, false, "a number follows"},
        {{"c8", "中", kCantonese},
         {"#ab", "12", TranslationMode::ComputerBraille},
         true,
         "in computer braille # is no number sign"},
        {{"c8", "中", kCantonese}, {",hello", "Hello", kGrade2}, true, "an English word follows"},
        {{"-", "，", kCantonese}, {",hello", "Hello", kGrade2}, false, "after a comma"},
        {{" 7", "（", kCantonese}, {"abc", "abc", TranslationMode::UsGrade1}, false, "after an opening parenthesis"},
        {{"#ab", "12", kGrade2}, {"= ", "。", kCantonese}, false, "a number before a full stop"},
        {{"#ab", "12", TranslationMode::UebGrade1},
         {"^", "、", kCantonese},
         false,
         "a number before an enumeration comma"},
        {{"abc", "abc", kGrade2}, {"c8", "中", kCantonese}, true, "an English word before Chinese"},
        {{"7", ")", kGrade2}, {"c8", "中", kCantonese}, true, "）中 reads with a blank after the parenthesis"},
        {{"7", "\xEF\xBC\x89", kGrade2}, {"-", "，", kCantonese}, false, "）， reads as one run of marks"},
        {{"abc", "abc", kGrade2}, {"def", "def", kGrade2}, false, "English carries its own blanks"},
        {{"abc", "abc", TranslationMode::UsGrade1},
         {"def", "def", TranslationMode::ComputerBraille},
         false,
         "two English modes"},
        {{"c8", "中", kCantonese},
         {"c8", "中", TranslationMode::CantoneseDataM},
         true,
         "two modes of the Cantonese group"},
        {{"c8", "中", TranslationMode::CantoneseDataP},
         {"c8", "中", TranslationMode::CantoneseDataLowerM},
         true,
         "two modes of the Cantonese group"},
        {{"c8", "中", TranslationMode::CantoneseDataM},
         {"s_", "心", TranslationMode::CantoneseDataM},
         false,
         "the same mode outside the rules"},
    };
    for (const Case& c : cases) {
        // Both phrases go into one chain, so the second is the first node's Next().
        Chain chain(MakeChain({c.first, c.second}));
        EXPECT_EQ(NeedsWordSpace(chain.get(), chain->Next()), c.blank) << c.why;
    }
}

// A paragraph node on either side, or no second node, gives false, so a phrase at the end of its
// paragraph asks for no blank.
TEST_F(WordSpace, OnlyPhraseNodesCanNeedABlank)
{
    // The first call below passes the nodes against their order in the list, so it tests the kind
    // of node in each argument and not the links.
    Chain chain(MakeChain({{"c8", "中", kCantonese}}));
    DocNode* paragraph = DocNode::InitParagraph(new ParagraphInfo);
    DocNode::InsertAfter(chain.get(), paragraph, paragraph);
    EXPECT_FALSE(NeedsWordSpace(paragraph, chain.get()));
    EXPECT_FALSE(NeedsWordSpace(chain.get(), paragraph));
    EXPECT_FALSE(NeedsWordSpace(chain.get(), nullptr));
}

// The blank may come from inside a word's reading, as in "hva j$'" for 好人, or from the end of a
// single character's, as in "tr " for 的. Empty text has no syllable and gives false.
TEST_F(WordSpace, FirstSyllableEndsWordReadsTheWholeReading)
{
    EXPECT_FALSE(FirstSyllableEndsWord("中心"));
    EXPECT_TRUE(FirstSyllableEndsWord("好人"));
    EXPECT_TRUE(FirstSyllableEndsWord("的"));
    EXPECT_FALSE(FirstSyllableEndsWord("貓"));
    EXPECT_FALSE(FirstSyllableEndsWord(""));
    EXPECT_TRUE(FirstSyllableEndsWord("\xE3\x80\x82"));  // 。 reads "=" and a blank
}

class Wrap : public TranslatorTest {
protected:
    // Fits the first phrase of the chain from pos with room; the results.
    struct Fit {
        // True when the phrase was placed to its end; false when a part, or all of it, is left for
        // the next line.
        bool done;
        // Offset in the phrase's braille of the first cell not yet placed.
        int pos;
        int room;
        // Blanks that end the placed cells. They are counted in pos as well: "go,  " gives pos 5
        // and trailing 2.
        int trailing;
    };
    // pos and room are copies that the call below changes, so the caller's table row keeps its
    // starting values.
    Fit Run(const std::vector<PhraseView>& phrases, int pos, int room)
    {
        Chain chain(MakeChain(phrases));
        // Starts at a value no row expects, so the rows that expect 0 also prove that the function
        // sets it, even when there is no room.
        int trailing = -1;
        bool done = WrapCantonesePhrase(document, chain.get(), pos, room, trailing);
        return {done, pos, room, trailing};
    }
    // Serves only as the document argument; the chains are not inserted into it.
    KltFile document;
};

TEST_F(Wrap, CantonesePhrasesBreakBetweenSyllablesAndMarks)
{
    // Only the first phrase is fitted; a second is there for the look-ahead. In every row endPos -
    // pos equals room - endRoom. With "c8s_" before a closing quote "0 ", room 4 would hold both
    // syllables but not the quote's cell, so the cut falls after "c8" at 2 with 2 left. Room 5
    // holds 2 + 2 + 1, and the phrase is done at 4 with 1 left for the quote. The quote's own
    // blank needs no room.
    struct Case {
        const char* what;
        std::vector<PhraseView> phrases;
        int pos, room;
        bool done;
        int endPos, endRoom, trailing;
        // clang-format off
    } cases[] = {
        {"no room", {{"hva j$'", "好人", kCantonese}}, 0, 0, false, 0, 0, 0},
        {"a whole phrase", {{"hva j$'", "好人", kCantonese}}, 0, 10, true, 7, 3, 0},
        {"a syllable and its blank, not the next syllable", {{"hva j$'", "好人", kCantonese}}, 0, 5, false, 4, 1, 1},
        {"the rest from inside", {{"hva j$'", "好人", kCantonese}}, 4, 3, true, 7, 0, 0},
        {"two closing blanks that fit", {{"go,  ", "我", kCantonese}, {"c8", "中", kCantonese}}, 0, 10, true, 5, 5, 2},
        {"a syllable no wider than the room, cut no further", {{"c8s_", "中心", kCantonese}}, 0, 3, false, 2, 1, 0},
        {"the closing quote of the next phrase must fit too",
         {{"c8s_", "中心", kCantonese}, {"0 ", "」", kCantonese}}, 0, 4, false, 2, 2, 0},
        {"room for the closing quote", {{"c8s_", "中心", kCantonese}, {"0 ", "」", kCantonese}}, 0, 5, true, 4, 1, 0},
        {"two marks begin the next phrase", {{"c8", "中", kCantonese}, {"0=", "」。", kCantonese}}, 0, 3, false, 0, 3, 0},
        {"a following English phrase asks nothing", {{"c8", "中", kCantonese}, {"0", "x", kGrade2}}, 0, 2, true, 2, 0, 0},
        {"an opening mark keeps the next syllable beside it",
         {{"c8 8", "中「", kCantonese}, {"s_", "心", kCantonese}}, 0, 5, false, 3, 2, 1},
        {"room for the opening mark and the syllable", {{"c8 8", "中「", kCantonese}, {"s_", "心", kCantonese}}, 0, 6, true, 4, 2, 0},
        {"a punctuation mark is one unit", {{"-'c8", "－中", kCantonese}}, 0, 2, false, 2, 0, 0},
        {"a phrase with nothing after it", {{"c8s_", "中心", kCantonese}}, 0, 4, true, 4, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        Fit fit = Run(c.phrases, c.pos, c.room);
        EXPECT_EQ(fit.done, c.done) << c.what;
        EXPECT_EQ(fit.pos, c.endPos) << c.what;
        EXPECT_EQ(fit.room, c.endRoom) << c.what;
        EXPECT_EQ(fit.trailing, c.trailing) << c.what;
    }
}

// The number is never split from the mark: when the mark does not fit, pos and room come back
// unchanged and the whole number waits for the next line.
TEST_F(Wrap, ANumberMovesDownWithItsFullStop)
{
    // "12" fills the line exactly and 。 or 、 follows: nothing of it is placed.
    for (const PhraseView& mark :
         {PhraseView{"= ", "\xE3\x80\x82", kCantonese}, PhraseView{"^", "\xE3\x80\x81", kCantonese}}) {
        Fit fit = Run({{"#ab", "12", kGrade2}, mark}, 0, 3);
        EXPECT_FALSE(fit.done) << mark.text;
        EXPECT_EQ(fit.pos, 0) << mark.text;
        EXPECT_EQ(fit.room, 3) << mark.text;
    }
    // With room to spare, or before another phrase, it stays.
    Fit fit = Run({{"#ab", "12", kGrade2}, {"= ", "\xE3\x80\x82", kCantonese}}, 0, 4);
    // "#ab" takes 3 of the 4 cells and leaves 1 for "="; the blank after the full stop is not
    // counted.
    EXPECT_TRUE(fit.done);
    EXPECT_EQ(fit.room, 1);
    fit = Run({{"#ab", "12", kGrade2}, {"c8", "中", kCantonese}}, 0, 3);
    EXPECT_TRUE(fit.done);
    EXPECT_EQ(fit.pos, 3);
    EXPECT_EQ(fit.room, 0);
}

// The cut falls at a blank and not between syllables: "abc " takes 4 of 5 cells, and "def" does
// not fit in the 1 left.
TEST_F(Wrap, EnglishPhrasesTakeTheBaseRule)
{
    Fit fit = Run({{"abc def", "abc def", kGrade2}, {"c8", "中", kCantonese}}, 0, 5);
    EXPECT_FALSE(fit.done);
    EXPECT_EQ(fit.pos, 4);
    EXPECT_EQ(fit.room, 1);
    EXPECT_EQ(fit.trailing, 1);
}

// In a laid-out paragraph the rule is the document's fitting slot, as the
// edition's document installs it.
class CantoneseDocument : public KltFile {
public:
    bool FitPhrase(DocNode* node, int& pos, int& room, int& trailing, bool force) override
    {
        // The Cantonese rule takes no force argument and may place nothing at all, so a forced
        // call goes to the base class.
        if (force)
            return KltFile::FitPhrase(node, pos, room, trailing, true);
        return WrapCantonesePhrase(*this, node, pos, room, trailing);
    }
};

// The four syllables take 3 + 3 + 2 + 2 = 10 cells and would fill the line exactly. The quote
// needs an eleventh, so the last syllable moves down with it and the break falls at 8.
TEST_F(Wrap, LayoutBreaksALineBeforeTheSyllableThatAClosingQuoteFollows)
{
    CantoneseDocument doc;
    doc.New();
    DocNode* paragraph = doc.Head()->FindNext(NODE_PARAGRAPH, NODE_END);
    ASSERT_TRUE(paragraph);
    DocNode* phrase = paragraph->Next();
    // The phrase is written to directly below, so the test stops here if the new document's
    // paragraph does not begin with one.
    ASSERT_TRUE(phrase && phrase->AsPhrase());
    phrase->AsPhrase()->braille = "go,m!'c8s_";  // 我們中心 on a line of 10 cells
    phrase->AsPhrase()->text = "我們中心";
    DocNode* quote = MakeChain({{"0 ", "」", kCantonese}});
    DocNode::InsertAfter(phrase, quote, quote);
    doc.LayoutParagraph(paragraph, 10);
    // An ASSERT, because the next line reads the entry at index 1.
    ASSERT_EQ(phrase->AsPhrase()->lineBreaks.Count(), 2);
    EXPECT_EQ(phrase->AsPhrase()->lineBreaks[1]->offset, 8);  // 心 moves down with 」
}

}  // namespace
