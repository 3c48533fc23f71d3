/*
 * Turns Chinese text, alone and mixed with English, into phrase chains and compares the braille,
 * text and mode of each phrase with what is expected. Most tests go through Mixed, which also
 * checks that no byte of the input is lost. The others call a single step directly: the dictionary
 * match, the word join or the Cantonese run. The installed dictionaries are state shared by these
 * steps, so a test that needs its own entries calls UseDictionaries before it translates.
 */
#include <cstring>
#include <string>
#include <vector>

#include "translation/kalto_cantonese.h"
#include "translation/kalto_dictionary.h"
#include "translation/kalto_phrase_chain.h"
#include "translator_fixture.h"

namespace {

// The modes of most phrases in the tables below.
constexpr TranslationMode kCantonese = TranslationMode::Cantonese;
// Blanks between Chinese words take this mode too, not only English words.
constexpr TranslationMode kGrade2 = TranslationMode::UsGrade2;

class CantoneseText : public TranslatorTest {
protected:
    // The views hold copies of the strings, so they stay valid when the anchor frees the chain on
    // return. The count compared is in bytes, not characters.
    std::vector<PhraseView> Mixed(const std::string& text, TranslationMode englishMode = kGrade2)
    {
        Anchor anchor;
        int n = MixedTextToPhrases(englishMode, anchor.Node(), text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(n, static_cast<int>(text.size()));
        ExpectChainBehind(anchor);
        EXPECT_EQ(JoinedText(anchor.First()), text);
        return Phrases(anchor.First());
    }
    // Starts at the anchor itself, so the first phrase must point back to it. A failed ASSERT
    // leaves only this function, and Mixed still goes on to read the chain forwards.
    static void ExpectChainBehind(const Anchor& anchor)
    {
        for (const DocNode* node = anchor.Node(); node->next; node = node->next)
            ASSERT_EQ(node->next->prev, node);
    }
};

TEST_F(CantoneseText, WordsMarksBlanksAndUnknownCharacters)
{
    struct Case {
        const char* text;
        std::vector<PhraseView> phrases;
    } cases[] = {
        {"\xE3\x80\x82", {{"= ", "\xE3\x80\x82", kCantonese}}},  // 。
        {" 中心", {{" ", " ", kGrade2}, {"c8s_", "中心", kCantonese}}},
        {"我們的學生", {{"go,m!'", "我們", kCantonese}, {"tr ", "的", kCantonese}, {"h]'sg", "學生", kCantonese}}},
        {"好人", {{"hva j$'", "好人", kCantonese}}},
        {"中\xE3\x80\x80文", {{"c8", "中", kCantonese}, {" ", "\xE3\x80\x80", kGrade2}, {"m$'", "文", kCantonese}}},
        {"貓", {{"???", "貓", kCantonese}}},
        {"中abc", {{"c8", "中", kCantonese}, {"abc", "abc", kGrade2}}},
        {"「中」", {{" 8", "「", kCantonese}, {"c8", "中", kCantonese}, {"0 ", "」", kCantonese}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mixed(c.text), c.phrases) << c.text;
}

TEST_F(CantoneseText, EnglishStretchesTakeTheGivenEnglishMode)
{
    // The blank before abc must follow the given mode as well as the word, which is why both are
    // compared.
    std::vector<PhraseView> phrases = Mixed("中文 abc", TranslationMode::UebGrade1);
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[1], (PhraseView{" ", " ", TranslationMode::UebGrade1}));
    EXPECT_EQ(phrases[2], (PhraseView{"abc", "abc", TranslationMode::UebGrade1}));
}

TEST_F(CantoneseText, TheUserDictionaryComesFirstOnEqualMatches)
{
    // 中 stands in both dictionaries with different readings and 中心 only in the default one, so a
    // tie and a longer match can be told apart. On the tie both readings come out, the user's
    // first, with a tab between them.
    UseDictionaries({{"中", "c8"}, {"中心", "c8s_"}}, {}, {{"中", "c8@"}});
    ByteString out;
    EXPECT_EQ(MatchTextDictionaries(out, "中", 3), 3);
    EXPECT_EQ(Str(out), "c8@\tc8");
    // The longer word wins whoever holds it.
    EXPECT_EQ(MatchTextDictionaries(out, "中心", 6), 6);
    EXPECT_EQ(Str(out), "c8s_");
    // No entry begins with 心, so nothing is matched and the reading left in out by the call before
    // is cleared.
    EXPECT_EQ(MatchTextDictionaries(out, "心", 3), 0);
    EXPECT_EQ(Str(out), "");
    EXPECT_EQ(Mixed("中"), (std::vector<PhraseView>{{"c8@", "中", kCantonese}}));
    // A phrase takes the first reading alone, without what follows a bar.
    UseDictionaries({{"中", "c8|x\tc9"}}, {}, {});
    EXPECT_EQ(Mixed("中"), (std::vector<PhraseView>{{"c8", "中", kCantonese}}));
    // Three readings are on offer here, c9 and c8@ from the user and c8 from the default; only the
    // very first becomes the phrase.
    UseDictionaries({{"中", "c8"}}, {}, {{"中", "c9\tc8@"}});
    EXPECT_EQ(Mixed("中"), (std::vector<PhraseView>{{"c9", "中", kCantonese}}));
}

TEST_F(CantoneseText, PunctuationComesBeforeTheDictionaries)
{
    // The entry xx would show up in the result if the dictionaries were asked before the
    // punctuation list.
    UseDictionaries({{"\xE3\x80\x82", "xx"}}, {});
    ByteString out;
    EXPECT_EQ(MatchTextDictionaries(out, "\xE3\x80\x82 a", 5), 3);
    EXPECT_EQ(Str(out), "= ");
}

TEST_F(CantoneseText, PhrasesJoinIntoAWordOfTheBrailleDictionary)
{
    // The braille dictionary is keyed by cells: c8 and s_ together spell the key c8s_, whose word
    // before the bar is 中心. c8 and m$' spell no key, so 中文 stays as two phrases.
    UseDictionaries({{"中", "c8"}, {"心", "s_"}, {"文", "m$'"}}, {{"c8s_", "中心|中心點"}});
    std::vector<PhraseView> joined = {{"c8s_", "中心", kCantonese}};
    EXPECT_EQ(Mixed("中心"), joined);
    // The join happens before the English run that follows, which then goes
    // behind the joined phrase.
    std::vector<PhraseView> withEnglish = {{"c8s_", "中心", kCantonese}, {"dog", "dog", kGrade2}};
    EXPECT_EQ(Mixed("中心dog"), withEnglish);
    std::vector<PhraseView> apart = {{"c8", "中", kCantonese}, {"m$'", "文", kCantonese}};
    EXPECT_EQ(Mixed("中文"), apart);
}

TEST_F(CantoneseText, AJoinMayCoverABlank)
{
    // The key spells hva, a blank and j$'. The joined phrase is Cantonese as a whole, though a
    // blank alone takes the English mode.
    UseDictionaries({{"好", "hva"}, {"人", "j$'"}}, {{"hva j$'", "好 人"}});
    std::vector<PhraseView> expected = {{"hva j$'", "好 人", kCantonese}};
    EXPECT_EQ(Mixed("好 人"), expected);
}

// A word of the braille dictionary joins the phrases under its braille only
// when their texts make it up exactly: a shorter or longer word would lose or
// repeat text.
TEST_F(CantoneseText, AWordOfAnotherLengthDoesNotJoin)
{
    // The words fail in turn by being too short, too long, right only behind the bar, and in the
    // wrong order.
    const char* const words[] = {"中", "中心心", "中|中心", "心中"};
    for (const char* word : words) {
        UseDictionaries({{"中", "c8"}, {"心", "s_"}}, {{"c8s_", word}});
        std::vector<PhraseView> apart = {{"c8", "中", kCantonese}, {"s_", "心", kCantonese}};
        EXPECT_EQ(Mixed("中心"), apart) << word;
    }
    // The first candidate that fits is taken, after others that do not.
    UseDictionaries({{"中", "c8"}, {"心", "s_"}}, {{"c8s_", "中|x\t中心|y"}});
    EXPECT_EQ(Mixed("中心"), (std::vector<PhraseView>{{"c8s_", "中心", kCantonese}}));
}

TEST_F(CantoneseText, AWordStaysWhenNoKeyCoversWholePhrases)
{
    // 中心 and 文 cut the text; the braille dictionary knows only a key that
    // ends inside 中心's braille.
    UseDictionaries({{"中心", "c8s_"}, {"文", "m$'"}}, {{"c8s", "x"}, {"s_m$'", "心文"}});
    // The whole braille is c8s_m$'. The key c8s leaves the last cell of 中心 over, and s_m$' begins
    // two cells into it, so neither lies on phrase bounds.
    std::vector<PhraseView> expected = {{"c8s_", "中心", kCantonese}, {"m$'", "文", kCantonese}};
    EXPECT_EQ(Mixed("中心文"), expected);
}

TEST_F(CantoneseText, ApplyWordDictionaryJoinsRunsInPlace)
{
    // The five phrases spell abcdefg: abcd covers the first three, ef covers one phrase alone, and
    // g has no key and must stay.
    UseDictionaries({}, {{"abcd", "甲乙丙"}, {"ef", "丁"}});
    Anchor anchor;
    DocNode* chain = MakeChain({{"ab", "甲", kCantonese},
                                {"c", "乙", kCantonese},
                                {"d", "丙", kCantonese},
                                {"ef", "丁", kCantonese},
                                {"g", "戊", kCantonese}});
    DocNode::InsertAfter(anchor.Node(), chain, ChainTail(chain));
    // A joined word is a new phrase: nothing of the first phrase it covers stays.
    chain->AsPhrase()->locked = 1;
    chain->AsPhrase()->bookmark = ByteString("mark");
    std::string text = JoinedText(chain);
    std::string braille = JoinedBraille(chain);
    // The result is read through the anchor from here on, because the join replaces the node that
    // chain points to.
    ApplyWordDictionary(anchor.First(), text.data(), braille.data(), static_cast<int>(braille.size()),
                        DefaultBrailleDictionary, kCantonese);
    std::vector<PhraseView> expected = {
        {"abcd", "甲乙丙", kCantonese}, {"ef", "丁", kCantonese}, {"g", "戊", kCantonese}};
    EXPECT_EQ(Phrases(anchor.First()), expected);
    EXPECT_EQ(anchor.First()->AsPhrase()->locked, 0);
    EXPECT_EQ(anchor.First()->AsPhrase()->bookmark.Length(), 0);
}

TEST_F(CantoneseText, CantoneseTextStopsWhereNoWordStarts)
{
    Anchor anchor;
    const std::string text = "中文abc";
    // Six bytes are the two Chinese characters; the count tells the caller where abc begins.
    EXPECT_EQ(CantoneseTextToPhrases(kGrade2, anchor.Node(), text.data(), static_cast<int>(text.size())), 6);
    EXPECT_EQ(JoinedText(anchor.First()), "中文");
}

}  // namespace
