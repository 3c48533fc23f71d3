/*
 * Drives ManualTranslation, which offers the source one leading part at a time, with a scripted
 * translator in place of the real one. Restart hands the translator the whole source; Retry hands
 * it one character less than the current part, or the whole source again once the part is down to
 * one. The tests read back the part, its length and the candidates, and compare the recorded calls
 * to see what was really asked. The remaining tests cover the mapping between modes and buttons
 * and the parsing of candidate lists.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/kalto_manual_translation_rules.h"

namespace {

// A translator that takes at most `take` bytes of what it is given, records
// each call and offers "<bytes>-a\t<bytes>-b" for what it took; it takes
// nothing in the mode `refuses`.
struct FakeTranslator {
    // Counted in bytes: six are two characters of kThree, but six letters of an ASCII source.
    int take = 6;
    TranslationMode refuses = TranslationMode::Unset;
    std::vector<std::string> calls;

    // The returned function holds a pointer to this object, so the translator must outlive the
    // ManualTranslation that uses it. It also means that changes to `take` and `refuses` still
    // apply after the function has been handed over.
    ManualTranslateFunction Function()
    {
        return [this](ByteString& out, const char* bytes, int length, TranslationMode mode) {
            // The byte count decides where the text ends, so a shortened source is recorded as
            // just the part that was passed, for example "abc/X" for three bytes in computer
            // braille mode.
            calls.push_back(std::string(bytes, static_cast<size_t>(length)) + "/" + ModeByte(mode));
            out.Clear();
            if (mode == refuses)
                return 0;
            // Never claims more bytes than it was given; a translator that does is tried
            // separately further down.
            int used = length < take ? length : take;
            std::string taken(bytes, static_cast<size_t>(used));
            out = (taken + "-a\t" + taken + "-b").c_str();
            return used;
        };
    }
};

const char kThree[] = "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97";  // three characters, nine bytes

TEST(ManualTranslationRules, RetryShortensThenStartsAgain)
{
    FakeTranslator translator;  // takes two characters
    ManualTranslation dialog(false, ByteString(kThree), translator.Function());
    dialog.Restart(TranslationMode::Cantonese);
    EXPECT_EQ(dialog.CurrentLength(), 2);
    EXPECT_STREQ(dialog.SourcePart().Data(), "\xe4\xb8\xad\xe6\x96\x87");
    EXPECT_TRUE(dialog.CanAccept());

    dialog.Retry(TranslationMode::Cantonese);
    EXPECT_STREQ(dialog.SourcePart().Data(), "\xe4\xb8\xad");
    EXPECT_STREQ(dialog.Candidates().Data(), "\xe4\xb8\xad-a\t\xe4\xb8\xad-b");

    // The part is already one character long and cannot shrink further, so this call goes back to
    // all nine bytes, of which the fake again takes six.
    dialog.Retry(TranslationMode::Cantonese);
    EXPECT_STREQ(dialog.SourcePart().Data(), "\xe4\xb8\xad\xe6\x96\x87");
    EXPECT_EQ(translator.calls.back(), std::string(kThree) + "/C");
}

TEST(ManualTranslationRules, ARestartTriesTheWholeSource)
{
    FakeTranslator translator;
    ManualTranslation dialog(true, ByteString("abcdefgh"), translator.Function());
    dialog.Restart(TranslationMode::UsGrade2);
    // The first pass took "abcdef", so the retry offers five letters and the fake takes them all.
    dialog.Retry(TranslationMode::UsGrade2);
    EXPECT_EQ(dialog.CurrentLength(), 5);
    // The shortened length must not carry over: the new mode sees all eight letters, and the part
    // is back at the fake's limit of six.
    dialog.Restart(TranslationMode::UebGrade1);
    EXPECT_EQ(translator.calls.back(), "abcdefgh/U");
    EXPECT_EQ(dialog.CurrentLength(), 6);
}

TEST(ManualTranslationRules, CantoneseAlwaysOffersTheFirstCharacter)
{
    FakeTranslator translator;
    translator.refuses = TranslationMode::Cantonese;
    ManualTranslation toBraille(false, ByteString(kThree), translator.Function());
    toBraille.Restart(TranslationMode::Cantonese);
    EXPECT_STREQ(toBraille.SourcePart().Data(), "\xe4\xb8\xad");
    EXPECT_STREQ(toBraille.Candidates().Data(), "???");

    ManualTranslation toText(true, ByteString("ab"), translator.Function());
    toText.Restart(TranslationMode::Cantonese);
    EXPECT_STREQ(toText.SourcePart().Data(), "a");
    EXPECT_STREQ(toText.Candidates().Data(), "a");
}

TEST(ManualTranslationRules, AModeThatTranslatesNothingLeavesNothingToAccept)
{
    FakeTranslator translator;
    translator.refuses = TranslationMode::ComputerBraille;
    ManualTranslation dialog(true, ByteString("abc"), translator.Function());
    dialog.Restart(TranslationMode::ComputerBraille);
    EXPECT_EQ(dialog.CurrentLength(), 0);
    EXPECT_EQ(dialog.SourcePart().Length(), 0);
    EXPECT_EQ(dialog.Candidates().Length(), 0);
    EXPECT_FALSE(dialog.CanAccept());
    // One call only: outside Cantonese mode a refusal is final and no shorter source is tried.
    EXPECT_EQ(translator.calls, (std::vector<std::string>{"abc/X"}));
    // Retry shows nothing either, and asks the translator once more.
    dialog.Retry(TranslationMode::ComputerBraille);
    EXPECT_FALSE(dialog.CanAccept());
    EXPECT_EQ(translator.calls.size(), 2u);

    // The refusal leaves nothing behind, so another mode works on the same object.
    dialog.Restart(TranslationMode::UsGrade2);
    EXPECT_TRUE(dialog.CanAccept());
}

TEST(ManualTranslationRules, AnEmptySourceGivesAnEmptyPart)
{
    FakeTranslator translator;
    ManualTranslation dialog(false, ByteString(), translator.Function());
    dialog.Restart(TranslationMode::Cantonese);
    EXPECT_EQ(dialog.SourcePart().Length(), 0);
    EXPECT_FALSE(dialog.CanAccept());
    // With nothing to translate, the translator must not be called at all, not even with a length
    // of 0.
    EXPECT_TRUE(translator.calls.empty());
}

TEST(ManualTranslationRules, AUsedCountInsideACharacterTakesItWhole)
{
    // Each character is three bytes and a partly used one is rounded up: 1 byte gives one
    // character, 4 give two and 8 give three. For 50 the fake itself stops at the nine bytes it
    // received.
    const struct {
        int take;
        int length;
    } cases[] = {{1, 1}, {3, 1}, {4, 2}, {8, 3}, {9, 3}, {50, 3}};
    for (const auto& c : cases) {
        FakeTranslator translator;
        translator.take = c.take;
        ManualTranslation dialog(false, ByteString(kThree), translator.Function());
        dialog.Restart(TranslationMode::UsGrade1);
        EXPECT_EQ(dialog.CurrentLength(), c.length) << c.take;
    }
    // A translator that claims more than it was given takes the chunk.
    ManualTranslation dialog(false, ByteString(kThree), [](ByteString& out, const char*, int, TranslationMode) {
        out = "x";
        return 100;
    });
    dialog.Restart(TranslationMode::UsGrade1);
    EXPECT_EQ(dialog.CurrentLength(), 3);
}

// Buttons are numbered 0 to 5. A mode without a button has index -1, and InitialModeButton then
// checks the button of the default mode passed as its second argument.
TEST(ManualTranslationRules, ModesWithoutAButtonCheckTheDefaultMode)
{
    EXPECT_EQ(InitialModeButton(TranslationMode::UsGrade1, TranslationMode::Cantonese), 0);
    EXPECT_EQ(InitialModeButton(TranslationMode::ComputerBraille, TranslationMode::Cantonese), 4);
    EXPECT_EQ(InitialModeButton(TranslationMode::Cantonese, TranslationMode::Cantonese), 5);
    for (TranslationMode mode : {TranslationMode::CantoneseDataM, TranslationMode::CantoneseDataLowerM,
                                 TranslationMode::CantoneseDataP, TranslationMode::Unset}) {
        // Going from mode to button and back does not return these modes: the fallback button
        // yields Cantonese.
        int button = InitialModeButton(mode, TranslationMode::Cantonese);
        EXPECT_EQ(button, 5) << ModeByte(mode);
        EXPECT_EQ(ModeOfButton(button, TranslationMode::Cantonese), TranslationMode::Cantonese) << ModeByte(mode);
    }
    // Both neighbours of the valid range, -1 and 6, give the default mode instead of reading
    // outside the buttons.
    EXPECT_EQ(ModeOfButton(-1, TranslationMode::Cantonese), TranslationMode::Cantonese);
    EXPECT_EQ(ModeOfButton(6, TranslationMode::Cantonese), TranslationMode::Cantonese);
    EXPECT_EQ(ModeOfButton(2, TranslationMode::Cantonese), TranslationMode::UebGrade1);
    EXPECT_EQ(ModeButtonIndex(TranslationMode::UebGrade2), 3);
    EXPECT_EQ(ModeButtonIndex(TranslationMode::CantoneseDataM), -1);
}

TEST(ManualTranslationRules, CandidateLists)
{
    struct Item {
        const char* word;
        const char* label;
    };
    // Tabs separate the items and empty ones are dropped. The first bar parts the word from its
    // hint, and text after a second bar is ignored, so "a|x|y" is labelled "a -- x". A bar with an
    // empty hint still leaves the " -- " in the label. When a word comes twice, the first item
    // with its hint wins.
    const struct {
        const char* list;
        std::vector<Item> items;
    } cases[] = {
        {"", {}},
        {"one", {{"one", "one"}}},
        {"one\ttwo", {{"one", "one"}, {"two", "two"}}},
        {"\tone\t\ttwo\t", {{"one", "one"}, {"two", "two"}}},
        {"word|hint", {{"word", "word -- hint"}}},
        {"word|first\tword|second\tword", {{"word", "word -- first"}}},
        {"a|x|y", {{"a", "a -- x"}}},
        {"a|\tb", {{"a", "a -- "}, {"b", "b"}}},
        {"\xe8\xa1\x8c|hang4\t\xe8\xa1\x8c|hong4", {{"\xe8\xa1\x8c", "\xe8\xa1\x8c -- hang4"}}},
    };
    for (const auto& c : cases) {
        std::vector<Candidate> items = ParseCandidates(ByteString(c.list));
        // The sizes must agree before the loop uses one index for both vectors.
        ASSERT_EQ(items.size(), c.items.size()) << c.list;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_STREQ(items[i].word.Data(), c.items[i].word) << c.list;
            EXPECT_STREQ(items[i].label.Data(), c.items[i].label) << c.list;
        }
    }
}

}  // namespace
