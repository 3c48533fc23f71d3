/*
 * Runs the translator through its public calls: text to phrases, braille to phrases, position
 * mapping, merging, starting and closing. The Translator tests use the fixture dictionaries, the
 * TranslatorStart tests the built-in ones. The rule behind many of them is that the texts of a
 * chain, put together, give back the input text, and the same holds for braille. Chains are held
 * by Chain, which frees them at the end of each scope. The default phrase mode and the liblouis
 * piece limits are global, so a test that changes them sets them back.
 */
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/kalto_globals.h"
#include "translation/kalto_dictionary.h"
#include "translation/kalto_english.h"
#include "translation/kalto_punctuation.h"
#include "translation/kalto_translator.h"
#include "translator_fixture.h"

namespace {

// Besides words it holds full-width punctuation, quotation marks, line breaks and two ideographic
// spaces in a row.
const char kChineseProse[] = "今天大家在香港學中文。我們的學生說：「中文好難，但是好有趣！」\n"
                             "一、二、三……老師在中心等我們；大家都好開心（真的）。\n"
                             "《香港年鑑》記錄了一年的大事，好人好事多不勝數？\n"
                             "\xE3\x80\x80\xE3\x80\x80文化中心今天有三場音樂會，門票一早賣光。";

// Quotation marks, numbers with a comma or a point, capitals and a line break lie between the
// words, so a lost or doubled byte at such a change shows up.
const char kEnglishProse[] = "It was a bright cold day in April, and the clocks were striking thirteen. "
                             "Braille is read by touch: six dots in two columns make one cell.\n"
                             "Grade 2 braille uses contractions such as \"the\", \"and\" and \"for\"; "
                             "numbers like 1,024 and 3.14 take a number sign (#). E-mail: someone@example.com";

// Full-width Latin letters and spaces, three bytes each, stand next to their ASCII forms.
const char kMixedProse[] = "我們今天在香港學 English and 中文，一共 12 個學生。\n"
                           "Mr. Chan 說：「Braille is fun!」好人 3 個、學生 20 個。"
                           "ｆｕｌｌ　ｗｉｄｔｈ 和 half width 都可以（OK）。";

// Gives three texts, or four when the fortunes file can be read, so the tests that only loop over
// them also run without it.
std::vector<std::string> RealTexts()
{
    std::vector<std::string> texts = {kChineseProse, kEnglishProse, kMixedProse};
    // A stretch of real Chinese prose with English, numbers and terminal
    // escapes, when the fortunes package is installed.
    std::ifstream fortunes("/usr/share/games/fortunes/chinese", std::ios::binary);
    if (fortunes) {
        std::string block(24000, '\0');
        fortunes.read(&block[0], static_cast<std::streamsize>(block.size()));
        block.resize(static_cast<size_t>(fortunes.gcount()));
        while (!block.empty() && (static_cast<unsigned char>(block.back()) & 0xC0) == 0x80)
            block.pop_back();  // cut at a character boundary
        // The loop has removed the continuation bytes, and the byte now at the end is the lead
        // byte of that last character or a plain ASCII one. A block ending in E4 B8 loses B8 in
        // the loop and E4 here. A complete last character goes the same way, which does no harm to
        // a sample.
        if (!block.empty())
            block.pop_back();
        texts.push_back(block);
    }
    return texts;
}

// The fortunes that hold a stretch of English (ASCII but for the escape)
// longer than minimum: real text that liblouis is handed in many pieces.
std::vector<std::string> FortunesWithLongEnglish(size_t minimum)
{
    // If the file can't be opened, all stays empty and the result is an empty list.
    std::ifstream file("/usr/share/games/fortunes/chinese", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> texts;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find("\n%\n", start);
        end = end == std::string::npos ? all.size() : end;
        size_t stretch = 0;
        // Counts the ASCII bytes in a row and starts again at zero after any other byte or an
        // escape. The loop stops as soon as the count passes minimum, at 201 for a minimum of 200;
        // running on would let a later Chinese character reset it before the test below.
        for (size_t i = start; i < end && stretch <= minimum; ++i)
            stretch = all[i] > 0 && all[i] != '\x1B' ? stretch + 1 : 0;
        if (stretch > minimum)
            texts.push_back(all.substr(start, end - start));
        // Steps over the three bytes of the separator. After the last fortune, end is the size of
        // the file, so start passes it and the loop ends.
        start = end + 3;
    }
    return texts;
}

// Each real text through TextToPhrases in every one of modes: the texts of
// the chain put together are the text, and its braille, translated back in
// every one of backModes, is kept whole.
void ExpectNothingLost(const std::vector<TranslationMode>& modes, const std::vector<TranslationMode>& backModes)
{
    // The back translation starts from the braille of the chain, not from the text, so it asks
    // only that these cells survive. Lost text ends the whole check at once, while changed braille
    // is reported and the loops go on.
    for (const std::string& text : RealTexts()) {
        for (TranslationMode mode : modes) {
            Chain chain(TextToPhrases(text.data(), static_cast<int>(text.size()), mode));
            ASSERT_TRUE(chain);
            ExpectDetached(chain.get());
            ASSERT_EQ(JoinedText(chain.get()), text) << ModeByte(mode);
            std::string braille = JoinedBraille(chain.get());
            for (TranslationMode back : backModes) {
                Chain phrases(BrailleToPhrases(braille.data(), static_cast<int>(braille.size()), back, false, true));
                ASSERT_TRUE(phrases) << ModeByte(mode) << ModeByte(back);
                ExpectDetached(phrases.get());
                EXPECT_EQ(JoinedBraille(phrases.get()), braille) << ModeByte(mode) << ModeByte(back);
            }
        }
    }
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class Translator : public TranslatorTest {};

TEST_F(Translator, NothingGivesOneEmptyPhraseInTheDefaultMode)
{
    for (TranslationMode defaultMode : {TranslationMode::Cantonese, TranslationMode::UsGrade2}) {
        // Two different defaults are tried against every known mode, which shows that the empty
        // phrase takes its mode from this global and not from the mode asked for.
        DefaultPhraseMode = defaultMode;
        for (TranslationMode mode : kKnownModes) {
            Chain text(TextToPhrases("", 0, mode));
            Chain braille(BrailleToPhrases("", 0, mode, false, true));
            for (const Chain* chain : {&text, &braille}) {
                ASSERT_TRUE(*chain) << ModeByte(mode);
                std::vector<PhraseView> expected = {{"", "", defaultMode}};
                EXPECT_EQ(Phrases(chain->get()), expected);
                EXPECT_EQ((*chain)->next, nullptr);
                EXPECT_FALSE((*chain)->AsPhrase()->locked);
            }
        }
    }
    // The global outlives the test, so later tests in the same process would see the last value of
    // the loop.
    DefaultPhraseMode = TranslationMode::Cantonese;
}

TEST_F(Translator, ChineseIsCantoneseInEveryMode)
{
    for (TranslationMode mode : kKnownModes) {
        // The length is in bytes: two characters of three bytes each.
        Chain chain(TextToPhrases("中文", 6, mode));
        ASSERT_TRUE(chain);
        EXPECT_EQ(Phrases(chain.get()), (std::vector<PhraseView>{{"c8m$'", "中文", TranslationMode::Cantonese}}))
            << ModeByte(mode);
    }
}

TEST_F(Translator, EnglishInsideCantoneseTakesGradeTwo)
{
    // Ten bytes: six for 中文, one blank and three letters. Cantonese names no English mode, so the
    // blank and abc fall to grade 2; ComputerBraille below is an English mode and is kept for
    // them.
    Chain chain(TextToPhrases("中文 abc", 10, TranslationMode::Cantonese));
    std::vector<PhraseView> expected = {{"c8m$'", "中文", TranslationMode::Cantonese},
                                        {" ", " ", TranslationMode::UsGrade2},
                                        {"abc", "abc", TranslationMode::UsGrade2}};
    EXPECT_EQ(Phrases(chain.get()), expected);
    chain.reset(TextToPhrases("中文 abc", 10, TranslationMode::ComputerBraille));
    expected = {{"c8m$'", "中文", TranslationMode::Cantonese},
                {" ", " ", TranslationMode::ComputerBraille},
                {"abc", "abc", TranslationMode::ComputerBraille}};
    EXPECT_EQ(Phrases(chain.get()), expected);
}

TEST_F(Translator, BrailleOfDataOnlyModesGivesNoPhrase)
{
    // These modes give a null chain, unlike empty input, which gives one empty phrase. A caller
    // has to check for null before it reads the result.
    for (TranslationMode mode :
         {TranslationMode::CantoneseDataM, TranslationMode::CantoneseDataLowerM, TranslationMode::CantoneseDataP}) {
        EXPECT_EQ(BrailleToPhrases("c8m$'", 5, mode, false, true), nullptr) << ModeByte(mode);
        // Filled beforehand so that the comparison below proves the call clears it.
        ByteString out("x");
        EXPECT_EQ(BrailleToText(out, "c8m$'", 5, mode, false, true), 0);
        EXPECT_EQ(Str(out), "");
    }
}

TEST_F(Translator, TextToBrailleGivesTheFirstPhraseOrEveryReading)
{
    // With an empty braille dictionary 中 and 文 can't join into one word, so 中 remains a first
    // phrase with two readings.
    UseDictionaries({{"中", "c8"}, {"文", "m$'"}}, {}, {{"中", "c8@"}});
    ByteString out;
    EXPECT_EQ(TextToBraille(out, "中", 3, TranslationMode::Cantonese), 3);
    EXPECT_EQ(Str(out), "c8@\tc8");
    EXPECT_EQ(TextToBraille(out, "中文", 6, TranslationMode::Cantonese), 3);
    EXPECT_EQ(Str(out), "c8@\tc8");  // the match covers the first phrase exactly
    // The Chinese reading comes out under an English mode too, and only the three bytes of 文 are
    // counted as used.
    EXPECT_EQ(TextToBraille(out, "文中", 6, TranslationMode::UsGrade2), 3);
    EXPECT_EQ(Str(out), "m$'");
    // The edition's page numbers.
    EXPECT_EQ(TextToBraille(out, "12", 2, TranslationMode::UsGrade2), 2);
    EXPECT_EQ(Str(out), "#ab");
    EXPECT_EQ(TextToBraille(out, "", 0, TranslationMode::UsGrade2), 0);
    EXPECT_EQ(Str(out), "");
}

TEST_F(Translator, BrailleToTextGivesCandidatesOrTheFirstPhrase)
{
    ByteString out;
    // Four of the seven cells are used for 中心; m$' is left for the next call.
    EXPECT_EQ(BrailleToText(out, "c8s_m$'", 7, TranslationMode::Cantonese, false, true), 4);
    EXPECT_EQ(Str(out), "中心");
    // Here the match covers all the cells given, and every candidate is returned: tabs separate
    // the candidates and bars the words within one.
    EXPECT_EQ(BrailleToText(out, "c8", 2, TranslationMode::Cantonese, false, true), 2);
    EXPECT_EQ(Str(out), "中|中國\t宗|宗族");
    // The seven cells used are the capital sign, the five letters and the blank, which make only
    // six characters of text. The second word is left over.
    EXPECT_EQ(BrailleToText(out, ",hello ,_w", 10, TranslationMode::UsGrade2, false, false), 7);
    EXPECT_EQ(Str(out), "Hello ");
    EXPECT_EQ(BrailleToText(out, "", 0, TranslationMode::Cantonese, false, false), 0);
    EXPECT_EQ(Str(out), "");
}

// Position 0 maps to 0 and the end of one side to the end of the other, in
// every mode, whatever the phrase holds.
TEST_F(Translator, PositionsAtTheEndsMapToTheEnds)
{
    // The escaped text is two full-width letters, six bytes but two characters, so a map that
    // counted bytes would miss the end.
    const char* const texts[] = {"中心", "好人 ", "hello world ", "\xEF\xBD\x88\xEF\xBD\x89", "12", "貓"};
    for (TranslationMode mode : kKnownModes) {
        for (const char* text : texts) {
            Chain chain(TextToPhrases(text, static_cast<int>(std::strlen(text)), mode));
            for (const DocNode* node = chain.get(); node; node = node->Next()) {
                const Phrase& phrase = *node->AsPhrase();
                // Positions count characters on both sides, so the ends are taken from CharCount
                // and not from the length in bytes.
                int cells = phrase.braille.CharCount();
                int characters = phrase.text.CharCount();
                EXPECT_EQ(BrailleToTextPos(phrase, 0), 0) << ModeByte(mode) << text;
                EXPECT_EQ(TextToBraillePos(phrase, 0), 0) << ModeByte(mode) << text;
                EXPECT_EQ(BrailleToTextPos(phrase, cells), characters) << ModeByte(mode) << text;
                EXPECT_EQ(TextToBraillePos(phrase, characters), cells) << ModeByte(mode) << text;
                // Between the ends only the range is checked, since the exact place depends on the
                // mode and the contractions.
                for (int pos = 0; pos <= cells; ++pos) {
                    int t = BrailleToTextPos(phrase, pos);
                    EXPECT_TRUE(t >= 0 && t <= characters) << ModeByte(mode) << text << pos;
                }
                for (int pos = 0; pos <= characters; ++pos) {
                    int b = TextToBraillePos(phrase, pos);
                    EXPECT_TRUE(b >= 0 && b <= cells) << ModeByte(mode) << text << pos;
                }
            }
        }
    }
}

// Braille read from a damaged file may hold bytes that are no cells; every
// position still maps inside the phrase.
TEST_F(Translator, PositionsStayInsideAPhraseOfDamagedBraille)
{
    // EA, C0 and E0 start longer UTF-8 sequences but lack the bytes that should follow, while C7
    // 94 is a complete two-byte character. Byte and character counts of such a phrase differ,
    // which is where a position could run past the end.
    const std::string braille = "\xEA\xEA\xEA\xC0\xE0\xC7\x94tr x";
    for (TranslationMode mode : {TranslationMode::UsGrade2, TranslationMode::Cantonese}) {
        Chain chain(BrailleToPhrases(braille.data(), static_cast<int>(braille.size()), mode, false, true));
        for (const DocNode* node = chain.get(); node; node = node->Next()) {
            const Phrase& phrase = *node->AsPhrase();
            for (int pos = 0; pos <= phrase.text.CharCount(); ++pos)
                EXPECT_LE(TextToBraillePos(phrase, pos), phrase.braille.CharCount()) << ModeByte(mode) << pos;
            for (int pos = 0; pos <= phrase.braille.CharCount(); ++pos)
                EXPECT_LE(BrailleToTextPos(phrase, pos), phrase.text.CharCount()) << ModeByte(mode) << pos;
        }
    }
}

// All braille positions of a phrase at once map as each does alone: in every
// mode, with slashes, trailing blanks, a text the braille no longer matches,
// and braille of bytes that are no cells.
TEST_F(Translator, EveryBraillePositionMapsAtOnceAsItDoesAlone)
{
    // Holds copies of the phrases, because each chain is freed at the end of its loop round.
    std::vector<Phrase> phrases;
    const char* const texts[] = {"yes/no/maybe/either/or", "first/last  ", "中心/香港/中心", "好人 ", "1/2 ", "/x/"};
    for (TranslationMode mode : kKnownModes) {
        for (const char* text : texts) {
            Chain chain(TextToPhrases(text, static_cast<int>(std::strlen(text)), mode));
            for (const DocNode* node = chain.get(); node; node = node->Next())
                phrases.push_back(*node->AsPhrase());
        }
    }
    const std::string damaged = "\xEA\xEA\xEA\xC0\xE0\xC7\x94tr/x  ";
    for (TranslationMode mode : {TranslationMode::UsGrade2, TranslationMode::Cantonese}) {
        Chain chain(BrailleToPhrases(damaged.data(), static_cast<int>(damaged.size()), mode, false, true));
        for (const DocNode* node = chain.get(); node; node = node->Next())
            phrases.push_back(*node->AsPhrase());
        // A phrase whose text was edited after translation: both sides have a slash, but the parts
        // around it do not belong together.
        Phrase changed;
        changed.mode = mode;
        changed.braille = "yes_/no ";
        changed.text = "maybe/not";
        phrases.push_back(changed);
    }
    for (const Phrase& phrase : phrases) {
        std::vector<int> positions = BrailleToTextPositions(phrase);
        // One entry for each byte of braille and one for the end, so the eight cells of yes_/no
        // and its blank give nine positions.
        ASSERT_EQ(positions.size(), static_cast<size_t>(phrase.braille.Length()) + 1);
        for (int pos = 0; pos <= phrase.braille.Length(); ++pos)
            EXPECT_EQ(positions[static_cast<size_t>(pos)], BrailleToTextPos(phrase, pos))
                << ModeByte(phrase.mode) << " " << Str(phrase.braille) << " " << Str(phrase.text) << " at " << pos;
    }
}

TEST_F(Translator, PositionsInsideTrailingBlanksMapFromTheEnd)
{
    Chain chain(TextToPhrases("hello   ", 8, TranslationMode::UsGrade2));
    const Phrase& phrase = *chain->AsPhrase();
    // Both sides are eight long with three blanks at the end. Position 6 is two from the end and
    // maps to 8 - 2 = 6; position 7 is one from the end and maps to 7.
    ASSERT_EQ(Str(phrase.braille), "hello   ");
    EXPECT_EQ(BrailleToTextPos(phrase, 6), 6);
    EXPECT_EQ(TextToBraillePos(phrase, 7), 7);
}

TEST_F(Translator, MergePhraseRunJoinsACantoneseRun)
{
    Chain chain(TextToPhrases("中文 abc", 10, TranslationMode::Cantonese));
    DocNode* paragraph = DocNode::InitParagraph(new ParagraphInfo);
    // The paragraph goes directly behind 中文, so the chain is now 中文, paragraph, blank, abc. The
    // merge must pass over it and still take in the blank and abc. The chain owns the paragraph
    // from here on and frees it.
    DocNode::InsertAfter(chain.get(), paragraph, paragraph);
    Chain merged(MergePhraseRun(chain.get()));
    ASSERT_TRUE(merged);
    // The grade 2 cells of the blank and abc are taken as they are, and the whole phrase gets the
    // Cantonese mode.
    EXPECT_EQ(Phrases(merged.get()), (std::vector<PhraseView>{{"c8m$' abc", "中文 abc", TranslationMode::Cantonese}}));
    EXPECT_FALSE(merged->AsPhrase()->locked);
    EXPECT_EQ(merged->prev, nullptr);
    EXPECT_EQ(merged->next, nullptr);
    // Two steps lead past 中文 and the paragraph. JoinedText accepts only phrases, so it can't start
    // any earlier.
    EXPECT_EQ(JoinedText(chain->Next()->Next()), " abc");  // the run is left as it was

    // A run that begins with English is not merged, even with Chinese behind it. Nor is one that
    // begins at a paragraph or at null; each gives null.
    Chain english(TextToPhrases("abc 中文", 10, TranslationMode::UsGrade2));
    EXPECT_EQ(MergePhraseRun(english.get()), nullptr);
    EXPECT_EQ(MergePhraseRun(paragraph), nullptr);
    EXPECT_EQ(MergePhraseRun(nullptr), nullptr);
}

// The texts of a translated chain put together are the input; its braille,
// translated back, is kept whole, in every mode.
TEST_F(Translator, NoTextOrBrailleIsLostOverRealText)
{
    // Text is translated in all offered modes, and each resulting braille is read back both as
    // Cantonese and as grade 2, so cells are also read in a mode they were not written in.
    ExpectNothingLost({std::begin(kOfferedModes), std::end(kOfferedModes)},
                      {TranslationMode::Cantonese, TranslationMode::UsGrade2});
}

// Reports the first phrase in which two long chains differ.
void ExpectSamePhrases(const DocNode* got, const DocNode* expected, TranslationMode mode)
{
    // Comparing the vectors directly would print both chains in full; here only the first
    // difference is shown, with the phrase before it. Where one chain has ended, an empty phrase
    // is printed in its place.
    std::vector<PhraseView> a = Phrases(got);
    std::vector<PhraseView> b = Phrases(expected);
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i < a.size() || i < b.size()) {
        ADD_FAILURE() << ModeByte(mode) << ": phrase " << i << " of " << a.size() << " / " << b.size()
                      << " differs: " << testing::PrintToString(i < a.size() ? a[i] : PhraseView()) << " instead of "
                      << testing::PrintToString(i < b.size() ? b[i] : PhraseView()) << " after "
                      << (i > 0 ? testing::PrintToString(b[i - 1]) : std::string());
    }
}

// Long English goes to liblouis in pieces. Over real text the pieces give
// exactly the phrases that liblouis over the whole input gives, from text to
// braille and from that braille back, in every mode.
TEST_F(Translator, PiecesForLiblouisChangeNothingInRealText)
{
    std::vector<std::string> texts = RealTexts();
    for (const std::string& text : FortunesWithLongEnglish(200))
        texts.push_back(text);
    // RealTexts gives four texts at most, so at least 17 must come from the fortunes. Without the
    // package the test fails here instead of passing on too little text.
    ASSERT_GT(texts.size(), 20u) << "fortunes-zh is not installed";
    const LouisPieceLimits wholeInput = {INT_MAX, INT_MAX};
    // Setting the limits returns the former ones, which are the pieces to be tested. Each round of
    // the loop ends with them in force, so they are also what later tests find.
    const LouisPieceLimits pieces = SetLouisPieceLimits(wholeInput);
    for (TranslationMode mode : kOfferedModes) {
        for (const std::string& text : texts) {
            int length = static_cast<int>(text.size());
            SetLouisPieceLimits(wholeInput);
            Chain expected(TextToPhrases(text.data(), length, mode));
            std::string braille = JoinedBraille(expected.get());
            int cells = static_cast<int>(braille.size());
            // Both back translations start from the same braille, the one made from the whole
            // input. A difference on the way to braille therefore can't show up a second time on
            // the way back.
            Chain expectedBack(BrailleToPhrases(braille.data(), cells, mode, false, true));
            SetLouisPieceLimits(pieces);
            Chain chain(TextToPhrases(text.data(), length, mode));
            Chain back(BrailleToPhrases(braille.data(), cells, mode, false, true));
            ExpectSamePhrases(chain.get(), expected.get(), mode);
            ExpectSamePhrases(back.get(), expectedBack.get(), mode);
        }
    }
}

TEST_F(Translator, EveryByteOfRandomInputLandsInAPhrase)
{
    // With a fixed seed the engine gives the same numbers on every run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    const std::string cells = " abcdefghijklmnopqrstuvwxyz0123456789!\"#$%&'()*+,-./:;<=>?@[\\]^_\n";
    for (int round = 0; round < 200; ++round) {
        std::string braille;
        int length = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            braille += cells[random() % cells.size()];
        for (bool pad : {false, true}) {
            // The flag before the last alternates from round to round, and pad takes both values
            // on the same input. None of them may add, drop or change a cell in the phrases.
            Chain chain(BrailleToPhrases(braille.data(), length, TranslationMode::Cantonese, round % 2 == 0, pad));
            ASSERT_TRUE(chain);
            EXPECT_EQ(JoinedBraille(chain.get()), braille);
        }
        std::string text;
        // Any byte may come, including zero and broken UTF-8, so the text goes in with its length
        // and never as a C string.
        for (int i = 0; i < length; ++i)
            text += static_cast<char>(random() % 256);
        for (TranslationMode mode :
             {TranslationMode::Cantonese, TranslationMode::UsGrade2, TranslationMode::ComputerBraille}) {
            Chain chain(TextToPhrases(text.data(), length, mode));
            ASSERT_TRUE(chain);
            EXPECT_EQ(JoinedText(chain.get()), text);
        }
    }
}

// The translator as start-up starts it, over the built-in dictionaries.
class TranslatorStart : public ::testing::Test {
protected:
    // Runs after a failed start and after a test that has already closed the translator, so
    // CloseTranslator must bear both. The table folder is a local of the test body and is already
    // deleted by then.
    void TearDown() override { CloseTranslator(); }
};

TEST_F(TranslatorStart, StartsOverTheTablesAndTheBuiltInDictionaries)
{
    TableFolder folder;
    ASSERT_TRUE(InitTranslator(ByteString(folder.Path().c_str()), ByteString(folder.Base().c_str())));
    EXPECT_TRUE(DefaultBrailleDictionary);
    EXPECT_TRUE(DefaultTextDictionary);
    EXPECT_TRUE(PunctuationList);
    EXPECT_TRUE(EnglishTablePath(TranslationMode::ComputerBraille));
    Chain chain(TextToPhrases("中心", 6, TranslationMode::Cantonese));
    ASSERT_TRUE(chain);
    EXPECT_EQ(JoinedText(chain.get()), "中心");
    EXPECT_EQ(chain->AsPhrase()->mode, TranslationMode::Cantonese);
    EXPECT_NE(JoinedBraille(chain.get()), "???");

    // Closing must set the shared pointers to null as well as free what they point to, since the
    // checks below, like a later start, look at the pointers.
    CloseTranslator();
    EXPECT_EQ(DefaultBrailleDictionary, nullptr);
    EXPECT_EQ(DefaultTextDictionary, nullptr);
    EXPECT_EQ(PunctuationList, nullptr);
    EXPECT_EQ(EnglishTablePath(TranslationMode::ComputerBraille), nullptr);
}

TEST_F(TranslatorStart, AMissingTableFailsBeforeAnyDictionaryOpens)
{
    TableFolder folder;
    // One table out of five is enough to make the start fail. The checks below ask that nothing is
    // left behind by the failed start, the punctuation list included.
    folder.Remove("en-us-compbrl.ctb");
    EXPECT_FALSE(InitTranslator(ByteString(folder.Path().c_str()), ByteString(folder.Base().c_str())));
    EXPECT_EQ(DefaultBrailleDictionary, nullptr);
    EXPECT_EQ(DefaultTextDictionary, nullptr);
    EXPECT_EQ(UserBrailleDictionary, nullptr);
    EXPECT_EQ(UserTextDictionary, nullptr);
    EXPECT_EQ(PunctuationList, nullptr);
}

// Over the real dictionaries, as over the fixture: no text or braille is
// lost, in every mode.
TEST_F(TranslatorStart, NoTextOrBrailleIsLostWithTheBuiltInDictionaries)
{
    TableFolder folder;
    ASSERT_TRUE(InitTranslator(ByteString(folder.Path().c_str()), ByteString(folder.Base().c_str())));
    // Fewer modes than over the fixture: two for the text and only Cantonese for the way back,
    // which is where the built-in Chinese dictionaries come in.
    ExpectNothingLost({TranslationMode::UsGrade2, TranslationMode::Cantonese}, {TranslationMode::Cantonese});
}

}  // namespace
