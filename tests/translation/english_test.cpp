/*
 * Checks translation between English text and braille by giving the same input to the phrase
 * functions and straight to liblouis, then comparing the two. Louis makes the raw call, and
 * LouisBraille and LouisText turn its units into strings that serve as expected values. The phrase
 * functions either return a chain or insert phrases after an Anchor's node; the tests then read
 * braille, text and mode back from the phrases, singly or joined. Loaded tables are state shared
 * by the whole process: EnglishTablePath answers null once they are closed, so the tests of
 * loading have a fixture that closes them after each test.
 */
#include <liblouis/liblouis.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/kalto_text.h"
#include "translation/kalto_english.h"
#include "translation/kalto_translator.h"
#include "translator_fixture.h"
#include "two_form_braille.h"

namespace {

// What liblouis itself makes of the input with the table, forwards or back:
// one unit per byte of plain ASCII.
std::vector<widechar> Louis(bool backward, const char* table, const std::string& input)
{
    // liblouis works on widechar units, not bytes, so the input is widened first. That equals one
    // unit per character only for ASCII, which is why callers pass nothing else.
    std::vector<widechar> in(input.size());
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended into a huge
    // unit where char is signed.
    for (size_t i = 0; i < input.size(); ++i)
        in[i] = static_cast<unsigned char>(input[i]);
    // liblouis stops when the output is full, so the room is generous: 5 units of input get 5 * 16
    // + 16 = 96. The extra 16 leave a usable buffer even for empty input.
    std::vector<widechar> out(input.size() * 16 + 16);
    // Both lengths go in and come out: liblouis reads them as the input size and the output
    // capacity, and overwrites them with the units consumed and written.
    int inLength = static_cast<int>(in.size());
    int outLength = static_cast<int>(out.size());
    // The null arguments ask for no emphasis, spacing, position or cursor data, and mode 0 keeps
    // the table's ordinary characters as output. EXPECT is used because ASSERT can only stand in a
    // function returning void.
    EXPECT_TRUE(backward ? lou_backTranslate(table, in.data(), &inLength, out.data(), &outLength, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, 0)
                         : lou_translate(table, in.data(), &inLength, out.data(), &outLength, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, 0));
    // Cuts the buffer from its capacity down to the units actually written; otherwise trailing
    // zero units would end up in the expected strings.
    out.resize(static_cast<size_t>(outLength));
    return out;
}

std::string LouisBraille(const char* table, const std::string& text)
{
    std::vector<widechar> cells = Louis(false, table, text);
    // Narrows each unit to one char, which loses nothing as long as the table writes its cells as
    // braille ASCII.
    return std::string(cells.begin(), cells.end());
}

std::string LouisText(const char* table, const std::string& braille)
{
    ByteString text;
    // Text units are encoded as UTF-8 rather than narrowed, because a unit read back from braille
    // need not fit in one byte.
    for (widechar unit : Louis(true, table, braille))
        AppendUtf8(text, unit);
    return Str(text);
}

// The modes with a liblouis table of their own.
const TranslationMode kEnglishModes[] = {TranslationMode::UsGrade1, TranslationMode::UsGrade2,
                                         TranslationMode::UebGrade1, TranslationMode::UebGrade2,
                                         TranslationMode::ComputerBraille};

// Keep these sentences in plain ASCII: Louis makes one unit of each byte, so a multi-byte
// character would give a wrong expected value. They mix contractions, digits, capitals, quotation
// marks, hyphens and addresses, where cutting into phrases could most easily change the braille.
const char* const kSentences[] = {
    "The quick brown fox jumps over the lazy dog.",
    "Hello, world!",
    "She said, \"It's a lovely day, isn't it?\"",
    "There are 365 days in a year and 24 hours in a day.",
    "Children should know their rights and responsibilities.",
    "The meeting starts at 9:30 a.m. on Monday, 3 June 2024.",
    "Please read chapters 1-3 (pages 10 to 42) before class.",
    "Knowledge is power; ignorance is not bliss.",
    "What would you do if you could go anywhere in the world?",
    "Although it was raining, they went for a long walk.",
    "The committee's report was published yesterday afternoon.",
    "Mr. Chan paid $15.50 for two books and a newspaper.",
    "Braille lets blind people read and write with their fingers.",
    "Every sentence ends with a full stop, a question mark or an exclamation mark.",
    "Send an e-mail to info@example.com or visit www.example.org/help.",
    "Whether or not they agree, the work must be finished tonight.",
    "The ANSWER is NOT always obvious.",
    "Between you and me, the cake was better than the dinner.",
    "He ran faster and faster until he could see the station.",
    "Our school has 1,250 students and 80 teachers.",
    "Would you rather have tea, coffee or water?",
    "The first, second and third places received prizes.",
    "It was the best of times, it was the worst of times.",
    "They're going to the library because their books are due.",
    "The temperature fell to -5 degrees overnight.",
    "Open the file, change the settings, and save it again.",
    "Many people enjoy reading, especially in the evenings.",
    "Ask yourself: what matters most?",
    "Good morning, everyone; let's begin.",
    "Ten percent of 50 is 5, and half of 10 is 5 too.",
    "The children's playground was full of laughter.",
    "One day, in spite of everything, they found the right road.",
};

// The tests on this fixture use the tables without loading them, so they rely on TranslatorTest
// for that.
class English : public TranslatorTest {
protected:
    // The phrases that EnglishBrailleToPhrases makes of the whole braille.
    std::vector<PhraseView> BackTranslated(TranslationMode mode, const std::string& braille)
    {
        // Phrases are inserted after the anchor's node and read from First(). The return value is
        // the number of cells consumed, so a run that stops early fails here instead of yielding a
        // shorter list.
        Anchor anchor;
        int length = static_cast<int>(braille.size());
        EXPECT_EQ(EnglishBrailleToPhrases(mode, anchor.Node(), braille.data(), length), length);
        return Phrases(anchor.First());
    }
};

// The same text through the front end in every English mode gives, phrase by
// phrase, exactly the braille liblouis gives for the same table.
TEST_F(English, BrailleOfEveryModeIsWhatLiblouisGives)
{
    for (TranslationMode mode : kEnglishModes) {
        // The path doubles as the table argument for the direct liblouis call, so it must be known
        // to be non-null before LouisBraille uses it.
        const char* table = EnglishTablePath(mode);
        ASSERT_TRUE(table) << ModeByte(mode);
        for (const char* sentence : kSentences) {
            Chain chain(TextToPhrases(sentence, static_cast<int>(std::strlen(sentence)), mode));
            ASSERT_TRUE(chain) << sentence;
            ExpectDetached(chain.get());
            // liblouis gets the sentence whole while the front end cuts it into phrases. Equal
            // joined braille therefore shows that no cut changed a contraction, a capital sign or
            // a number sign.
            EXPECT_EQ(JoinedBraille(chain.get()), LouisBraille(table, sentence)) << ModeByte(mode) << ": " << sentence;
            EXPECT_EQ(JoinedText(chain.get()), sentence) << ModeByte(mode);
            for (const PhraseView& p : Phrases(chain.get()))
                EXPECT_EQ(p.mode, mode) << sentence;
        }
    }
}

// A run met again comes from the runs kept since: it must be cut exactly as
// the first time, in the mode it is met in.
TEST_F(English, ARunMetAgainIsCutAsTheFirstTime)
{
    for (TranslationMode mode : kEnglishModes) {
        for (const char* sentence : kSentences) {
            int length = static_cast<int>(std::strlen(sentence));
            Chain first(TextToPhrases(sentence, length, mode));
            Chain again(TextToPhrases(sentence, length, mode));
            // Compares the phrase lists, not the joined strings: joining would hide a run that
            // came back with the right cells but different cuts.
            EXPECT_EQ(Phrases(again.get()), Phrases(first.get())) << ModeByte(mode) << ": " << sentence;
        }
    }
}

// Braille of every mode back to phrases: the braille is kept whole, and the
// texts put together are what liblouis reads.
TEST_F(English, BackTranslationKeepsTheBrailleAndReadsAsLiblouis)
{
    for (TranslationMode mode : kEnglishModes) {
        const char* table = EnglishTablePath(mode);
        for (const char* sentence : kSentences) {
            // Starting from liblouis's own braille ensures that the input is something the table
            // can write.
            std::string braille = LouisBraille(table, sentence);
            Chain chain(BrailleToPhrases(braille.data(), static_cast<int>(braille.size()), mode, false, false));
            ASSERT_TRUE(chain) << braille;
            ExpectDetached(chain.get());
            EXPECT_EQ(JoinedBraille(chain.get()), braille) << ModeByte(mode);
            // The expected text is liblouis's reading of the braille, not the sentence itself,
            // because back-translation need not restore the original wording exactly.
            EXPECT_EQ(JoinedText(chain.get()), LouisText(table, braille)) << ModeByte(mode) << ": " << braille;
        }
    }
}

// Runs of marks that liblouis would take minutes over go in pieces, some cut
// inside a word; still every character and cell lands in a phrase.
TEST_F(English, LongRunsOfMarksKeepEveryCharacterAndCell)
{
    // The flag picks the direction: true feeds the run in as braille, false as text.
    struct Case {
        std::string unit;
        bool braille;
    } cases[] = {{"?", false}, {"\" ", false}, {"A ", false}, {"7", true}, {"34", true}, {"7 ", true}};
    for (const Case& c : cases) {
        std::string input;
        // Repeats the unit up to 3000 bytes, for instance 1500 times for "34". Units are appended
        // whole, so the input never ends inside one.
        while (input.size() < 3000)
            input += c.unit;
        int length = static_cast<int>(input.size());
        for (TranslationMode mode : kEnglishModes) {
            Chain chain(c.braille ? BrailleToPhrases(input.data(), length, mode, false, false)
                                  : TextToPhrases(input.data(), length, mode));
            ASSERT_TRUE(chain) << ModeByte(mode) << c.unit;
            // Only the side that was given is compared. Asking liblouis for the other side of the
            // whole run would bring back the very delay that cutting avoids.
            EXPECT_EQ(c.braille ? JoinedBraille(chain.get()) : JoinedText(chain.get()), input)
                << ModeByte(mode) << c.unit;
        }
    }
}

TEST_F(English, TheComputerBrailleTableWritesLowerCaseBrailleAscii)
{
    const char* table = EnglishTablePath(TranslationMode::ComputerBraille);
    ASSERT_TRUE(table);
    // Collects the 94 printable ASCII characters other than the blank. The loop's last value is
    // '~', 0x7E, so the increment to 0x7F still fits in a signed char.
    std::string printable;
    for (char c = '!'; c <= '~'; ++c)
        printable += c;
    std::string braille = LouisBraille(table, printable);
    // Capitals and these five marks lie 0x20 below their lower-case forms: '[' is 0x5B and '{' is
    // 0x7B. Finding one would mean that the table writes the upper-case form.
    EXPECT_EQ(braille.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ@[\\]^"), std::string::npos) << braille;
    // The round trip would also expose two printable characters written with the same cells, since
    // at most one of them could be read back.
    EXPECT_EQ(LouisText(table, braille), printable);
    // Grade 1 writes the same cells in the same forms.
    EXPECT_EQ(LouisBraille(table, "{x}"), "_{x_}");
}

// Braille ASCII writes five cells in two forms each. Braille in the
// upper-case forms reads, phrase by phrase, as the same braille in the forms
// the tables know reads in liblouis, and every phrase keeps its cells in the
// form they came in; so do the English runs inside Cantonese braille.
TEST_F(English, BrailleInEitherFormOfBrailleAsciiReadsAlike)
{
    // Copied into a vector so that the file lines can run through the same loop as the words.
    std::vector<std::string> known(std::begin(kTwoFormWords), std::end(kTwoFormWords));
    known.push_back(kTwoFormFileLines);
    for (TranslationMode mode : kEnglishModes) {
        const char* table = EnglishTablePath(mode);
        for (const std::string& braille : known) {
            SCOPED_TRACE(std::string(1, ModeByte(mode)) + ": " + braille);
            Chain lower(BrailleToPhrases(braille.data(), static_cast<int>(braille.size()), mode, false, false));
            const std::string upperForms = UpperCaseForms(braille);
            Chain upper(BrailleToPhrases(upperForms.data(), static_cast<int>(upperForms.size()), mode, false, false));
            ASSERT_TRUE(lower && upper);
            EXPECT_EQ(JoinedText(lower.get()), LouisText(table, braille));
            std::vector<PhraseView> expected = Phrases(lower.get());
            // Only the braille of the expected phrases is rewritten. The comparison then demands
            // the same cuts, texts and modes as for the lower-case forms, with the cells left as
            // they came in.
            for (PhraseView& p : expected)
                p.braille = UpperCaseForms(p.braille);
            EXPECT_EQ(Phrases(upper.get()), expected);
        }
    }
    // The letters and the cell of dots 4-5-6 are written in two forms too.
    const std::pair<std::string, std::string> alsoTwoForms[] = {{"BR[N ,L\\IS", "br{n ,l|is"}, {"\x7Fw", "_w"}};
    // In "\x7Fw" the hex escape ends before w because w is not a hex digit; a letter from a to f
    // there would become part of the escape. 0x7F and '_' (0x5F) are again 0x20 apart.
    for (TranslationMode mode : kEnglishModes) {
        for (const auto& forms : alsoTwoForms) {
            Chain other(BrailleToPhrases(forms.first.data(), static_cast<int>(forms.first.size()), mode, false, false));
            // The expected text is read from the second form, the one the tables know, while the
            // phrases must still hold the first.
            EXPECT_EQ(JoinedText(other.get()), LouisText(EnglishTablePath(mode), forms.second)) << ModeByte(mode);
            EXPECT_EQ(JoinedBraille(other.get()), forms.first);
        }
    }
    // A contracted English run in Cantonese mode: the comma marks the capital, ! stands for "the",
    // qk for "quick" and { for "ow", which gives "The quick brown fox".
    const std::string line = UpperCaseForms(",! qk br{n fox");
    Chain mixed(BrailleToPhrases(line.data(), static_cast<int>(line.size()), TranslationMode::Cantonese, false, false));
    EXPECT_EQ(JoinedBraille(mixed.get()), line);
    EXPECT_EQ(JoinedText(mixed.get()), "The quick brown fox");
}

// A phrase whose braille holds the upper-case forms maps its positions as
// the same phrase in the forms the tables write.
TEST_F(English, PositionsMapBrailleInEitherFormAlike)
{
    // The first list of pairs maps braille positions to text, the second text to braille. In
    // "br{n" the cell { at 2 covers "ow", so cell 3, the n, maps to character 4 of "brown", and
    // character 4 maps back to 3.
    const PositionCase cases[] = {
        {"br{n", "brown", TranslationMode::UsGrade2, {{2, 2}, {3, 4}}, {{2, 2}, {4, 3}}},
        {"br[n", "brown", TranslationMode::UsGrade2, {{2, 2}, {3, 4}}, {{2, 2}, {4, 3}}},
        {"t[]'s", "tower's", TranslationMode::UebGrade2, {{2, 3}, {3, 5}}, {{3, 2}, {5, 3}}},
        {"a^b", "a^b", TranslationMode::ComputerBraille, {{1, 1}, {2, 2}}, {{1, 1}, {2, 2}}},
    };
    for (const PositionCase& c : cases)
        ExpectPositions(c, EnglishBraillePosToTextPos, EnglishTextPosToBraillePos);
}

TEST_F(English, TwoWordsGiveTwoPhrasesEachWithItsBlank)
{
    Anchor anchor;
    const char text[] = "hello world";
    // 11 is the length without the terminating NUL. The blank goes with the word before it, so the
    // phrases cover 6 and 5 characters, and _w is the contraction for "world".
    EXPECT_EQ(EnglishTextToPhrases(TranslationMode::UsGrade2, anchor.Node(), text, 11), 11);
    std::vector<PhraseView> expected = {{"hello ", "hello ", TranslationMode::UsGrade2},
                                        {"_w", "world", TranslationMode::UsGrade2}};
    EXPECT_EQ(Phrases(anchor.First()), expected);
}

TEST_F(English, TheRunStopsAtTheFirstCharacterThatIsNotEnglish)
{
    Anchor anchor;
    const char text[] = "abc \xE4\xB8\xAD";  // abc 中
    // Of the 7 bytes the first 4, "abc" and its blank, are consumed; the 3 bytes of the Chinese
    // character are left to the caller.
    EXPECT_EQ(EnglishTextToPhrases(TranslationMode::UsGrade1, anchor.Node(), text, 7), 4);
    std::vector<PhraseView> expected = {{"abc ", "abc ", TranslationMode::UsGrade1}};
    EXPECT_EQ(Phrases(anchor.First()), expected);
    Anchor other;
    // Started right on the Chinese character, the function returns 0 and inserts nothing, so a
    // caller has to move past such a character by other means.
    EXPECT_EQ(EnglishTextToPhrases(TranslationMode::UsGrade1, other.Node(), text + 4, 3), 0);
    EXPECT_EQ(other.First(), nullptr);
}

// liblouis's U.S. tables never return from some text with an escape
// character in it; the escape gets a phrase of its own instead.
TEST_F(English, AnEscapeCharacterNeverReachesLiblouis)
{
    // The hex escape stops at s, which is not a hex digit, so the string is a comma, the escape
    // character and "s.txt".
    const std::string text = ",\x1Bs.txt";
    for (TranslationMode mode : {TranslationMode::UsGrade1, TranslationMode::UsGrade2, TranslationMode::Cantonese}) {
        Chain chain(TextToPhrases(text.data(), static_cast<int>(text.size()), mode));
        ASSERT_TRUE(chain);
        EXPECT_EQ(JoinedText(chain.get()), text);
        std::vector<PhraseView> phrases = Phrases(chain.get());
        ASSERT_EQ(phrases.size(), 3u);
        EXPECT_EQ(phrases[1], (PhraseView{"???", "\x1B", TranslationMode::Cantonese}));
        // Looking up a position is a second way to liblouis, so it is tried with a hand-made
        // phrase that has the escape in its text. Position 1 falls back to the start, 0.
        Phrase phrase;
        phrase.braille = "abc";
        phrase.text = "\x1Bs.txt";
        // A phrase in Cantonese mode would not exercise the English lookup, so grade 2 stands in
        // for it.
        phrase.mode = mode == TranslationMode::Cantonese ? TranslationMode::UsGrade2 : mode;
        EXPECT_EQ(TextToBraillePos(phrase, 1), 0);
    }
}

TEST_F(English, FullWidthLettersTranslateLikeAsciiAndKeepTheirText)
{
    Anchor anchor;
    const char text[] = "\xEF\xBD\x88\xEF\xBD\x85\xEF\xBD\x8C\xEF\xBD\x8C\xEF\xBD\x8F";  // ｈｅｌｌｏ
    // Five full-width letters of 3 bytes each make the 15 bytes consumed. The braille is that of
    // plain "hello", while the phrase keeps the original bytes as its text.
    EXPECT_EQ(EnglishTextToPhrases(TranslationMode::UsGrade2, anchor.Node(), text, 15), 15);
    std::vector<PhraseView> expected = {{"hello", text, TranslationMode::UsGrade2}};
    EXPECT_EQ(Phrases(anchor.First()), expected);
}

TEST_F(English, TwoBlanksInBrailleStayInThePhrases)
{
    std::vector<PhraseView> phrases = BackTranslated(TranslationMode::UsGrade1, "abc  def");
    // The size is asserted, not just expected, because indexing past the end of the vector below
    // would be undefined.
    ASSERT_EQ(phrases.size(), 2u);
    EXPECT_EQ(phrases[0].braille, "abc  ");
    EXPECT_EQ(phrases[0].text, "abc  ");  // padded to the braille's blanks
    EXPECT_EQ(phrases[1].braille, "def");
}

TEST_F(English, ANumberWordHasNoLeadingBlankInItsText)
{
    std::vector<PhraseView> phrases = BackTranslated(TranslationMode::UsGrade2, "x #ab ,x");
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[1].braille, "#ab ");
    // The number sign # turns a and b into 1 and 2. Comparing from the first character catches a
    // leading blank, which would give " 1" instead of "12".
    EXPECT_EQ(phrases[1].text.substr(0, 2), "12");
    EXPECT_EQ(phrases[2].braille, ",x");
    EXPECT_EQ(phrases[2].text[0], 'I');
}

TEST_F(English, ModesWithoutATableTranslateNothing)
{
    for (TranslationMode mode :
         {TranslationMode::Cantonese, TranslationMode::CantoneseDataM, TranslationMode::CantoneseDataLowerM,
          TranslationMode::CantoneseDataP, ModeOfByte('Z')}) {
        Anchor anchor;
        // Without a table both directions consume 0 and insert nothing, so the caller can tell
        // that the input is still untranslated.
        EXPECT_EQ(EnglishBrailleToPhrases(mode, anchor.Node(), "abc", 3), 0) << ModeByte(mode);
        EXPECT_EQ(EnglishTextToPhrases(mode, anchor.Node(), "abc", 3), 0) << ModeByte(mode);
        EXPECT_EQ(anchor.First(), nullptr);
    }
}

TEST_F(English, InsertPhraseAfterPadsTheShorterSideWithBlanks)
{
    Anchor anchor;
    // Each call returns the node it inserted, which serves as the place for the next one. Here
    // "abc" gains two blanks to match the five characters on the other side.
    DocNode* a = InsertPhraseAfter(anchor.Node(), "abc", "abc  ", TranslationMode::UsGrade1, false);
    DocNode* b = InsertPhraseAfter(a, "d  ", "d", TranslationMode::UsGrade1, true);
    // An empty side is a special case: it takes over the other side's content, ,x, instead of
    // being filled with blanks.
    DocNode* c = InsertPhraseAfter(b, ",x", "", TranslationMode::UsGrade1, true);
    std::vector<PhraseView> expected = {{"abc  ", "abc  ", TranslationMode::UsGrade1},
                                        {"d  ", "d  ", TranslationMode::UsGrade1},
                                        {",x", ",x", TranslationMode::UsGrade1}};
    EXPECT_EQ(Phrases(anchor.First()), expected);
    EXPECT_EQ(c->Next(), nullptr);
}

// Positions count characters on both sides, also for full-width text, whose
// every character is one unit for liblouis.
TEST_F(English, PositionsMapCharactersThroughContractions)
{
    // clang-format off
    const PositionCase cases[] = {
        {"! *n", "the children", TranslationMode::UsGrade2, {{2, 4}}, {{4, 2}}},
        {"! *n",
         "\xEF\xBD\x94\xEF\xBD\x88\xEF\xBD\x85\xE3\x80\x80\xEF\xBD\x83\xEF\xBD\x88\xEF\xBD\x89\xEF\xBD\x8C"
         "\xEF\xBD\x84\xEF\xBD\x92\xEF\xBD\x85\xEF\xBD\x8E",
         TranslationMode::UsGrade2, {{2, 4}}, {{4, 2}}},  // ｔｈｅ　ｃｈｉｌｄｒｅｎ
        {"hello", "\xEF\xBD\x88\xEF\xBD\x85\xEF\xBD\x8C\xEF\xBD\x8C\xEF\xBD\x8F", TranslationMode::UsGrade1, {{3, 3}},
         {{3, 3}}},  // ｈｅｌｌｏ
        {",hello", "Hello", TranslationMode::UebGrade1, {{3, 2}}, {{2, 3}}},
    };
    // clang-format on
    for (const PositionCase& c : cases)
        ExpectPositions(c, EnglishBraillePosToTextPos, EnglishTextPosToBraillePos);
}

TEST_F(English, PositionsLiblouisCannotPlaceFallBackToTheEnds)
{
    // "xyz" is not the braille of "abcd", so an inner position goes to 0 and the end of one side
    // to the end of the other, 3 to 4 and 4 to 3. In the second case position 9 lies beyond the
    // text and is held to the braille's end, 4.
    const PositionCase cases[] = {
        {"xyz", "abcd", TranslationMode::UsGrade1, {{1, 0}, {3, 4}}, {{2, 0}, {4, 3}}},
        {"abcd", "abcd", TranslationMode::CantoneseDataM, {{2, 0}}, {{9, 4}}},  // no table for the mode
    };
    for (const PositionCase& c : cases)
        ExpectPositions(c, EnglishBraillePosToTextPos, EnglishTextPosToBraillePos);
}

// Derives from the plain gtest class because its tests load tables from folders of their own.
class EnglishTableFolder : public ::testing::Test {
protected:
    // The loaded tables outlive a test, so they are closed here, which also runs when an ASSERT
    // leaves the test early.
    void TearDown() override { CloseEnglishTables(); }
};

TEST_F(EnglishTableFolder, AllFiveTablesInTheFolderStartTheEngine)
{
    TableFolder folder("dict");
    ASSERT_TRUE(InitEnglishTables(ByteString(folder.Path().c_str())));
    // The reported path is the folder's path joined directly to the file name, with no separator
    // added in between.
    for (const EnglishTable& table : EnglishTables)
        EXPECT_EQ(std::string(EnglishTablePath(table.mode)), folder.Path() + table.file);
    EXPECT_EQ(EnglishTablePath(TranslationMode::Cantonese), nullptr);
    CloseEnglishTables();
    EXPECT_EQ(EnglishTablePath(TranslationMode::UsGrade2), nullptr);
}

TEST_F(EnglishTableFolder, AFolderThatCannotServeFails)
{
    // One bad table is enough to refuse the whole folder. The comma matters because liblouis takes
    // a table argument as a comma-separated list and would split such a path in two.
    struct Case {
        const char* what;
        const char* folder;
        const char* removed;
        const char* broken;
    } cases[] = {
        {"a table is missing", "dict", "en-ueb-g2.ctb", nullptr},
        {"a table does not compile", "dict", nullptr, "en-us-g1.ctb"},
        {"the folder's name holds a comma", "di,ct", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        TableFolder folder(c.folder);
        if (c.removed)
            folder.Remove(c.removed);
        if (c.broken)
            folder.Write(c.broken, "this is not a liblouis table\n");
        EXPECT_FALSE(InitEnglishTables(ByteString(folder.Path().c_str()))) << c.what;
        for (const EnglishTable& table : EnglishTables)
            EXPECT_EQ(EnglishTablePath(table.mode), nullptr) << c.what;
        Anchor anchor;
        // In the first case the grade 2 table asked for here is present and only another one is
        // missing; it still must not translate.
        EXPECT_EQ(EnglishTextToPhrases(TranslationMode::UsGrade2, anchor.Node(), "abc", 3), 0) << c.what;
    }
}

// Tables loaded again, from another folder, translate afresh: nothing kept
// from the old tables answers.
TEST_F(EnglishTableFolder, TablesLoadedAgainTranslateAfresh)
{
    TableFolder contracted("dict");
    ASSERT_TRUE(InitEnglishTables(ByteString(contracted.Path().c_str())));
    Anchor before;
    ASSERT_EQ(EnglishTextToPhrases(TranslationMode::UsGrade2, before.Node(), "and", 3), 3);
    EXPECT_EQ(Phrases(before.First()), (std::vector<PhraseView>{{"&", "and", TranslationMode::UsGrade2}}));

    TableFolder uncontracted("dict");
    // Same file name, different content: grade 2 now merely includes grade 1, so "and" is spelled
    // out instead of becoming &.
    uncontracted.Write("en-us-g2.ctb", "include en-us-g1.ctb\n");
    // Loaded without closing first, so the second load itself must drop what was kept. Mode and
    // text are the same as before, and a kept run would answer & again.
    ASSERT_TRUE(InitEnglishTables(ByteString(uncontracted.Path().c_str())));
    Anchor after;
    ASSERT_EQ(EnglishTextToPhrases(TranslationMode::UsGrade2, after.Node(), "and", 3), 3);
    EXPECT_EQ(Phrases(after.First()), (std::vector<PhraseView>{{"and", "and", TranslationMode::UsGrade2}}));
}

}  // namespace
