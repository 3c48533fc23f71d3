/*
 * Checks three rules behind the custom translation dialog without opening a window.
 * CustomTranslationText shortens the offered text press by press, ValidateCustomBraille decides
 * whether typed braille can be taken, and ChooseCustomTranslationStart picks the text to offer
 * from the caret position. Texts are UTF-8 bytes, but lengths and offsets are counted in
 * characters, so several cases use three-byte Chinese characters to tell the two apart.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/kalto_custom_translation_rules.h"

namespace {

// Returns presses + 1 texts, because the unreduced text goes in before the first press: "abc" with
// 3 presses gives four entries, the last being the full text again.
std::vector<std::string> Reductions(const char* text, int presses)
{
    CustomTranslationText shown{ByteString(text)};
    std::vector<std::string> seen{shown.Shown().Data()};
    for (int i = 0; i < presses; ++i) {
        shown.Reduce();
        seen.push_back(shown.Shown().Data());
    }
    return seen;
}

using Texts = std::vector<std::string>;

TEST(CustomTranslationRules, ReduceShortensByWholeCharactersAndWrapsRound)
{
    EXPECT_EQ(Reductions("abc", 3), (Texts{"abc", "ab", "a", "abc"}));
    // A single character has nothing shorter to go to, since the text never shrinks to nothing, so
    // each press wraps straight back to it.
    EXPECT_EQ(Reductions("x", 2), (Texts{"x", "x", "x"}));
    // Chinese characters go whole: three bytes each.
    EXPECT_EQ(Reductions("\xe4\xb8\xad\xe6\x96\x87", 2),
              (Texts{"\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad", "\xe4\xb8\xad\xe6\x96\x87"}));
    // Bytes that form no character count one each.
    EXPECT_EQ(Reductions("a\xff\xe4", 3), (Texts{"a\xff\xe4", "a\xff", "a", "a\xff\xe4"}));
    // Empty text is the one case where empty is shown, and a press must leave it so.
    EXPECT_EQ(Reductions("", 1), (Texts{"", ""}));
}

TEST(CustomTranslationRules, OnlyABrailleThatKeepsNoCellIsRefused)
{
    // Refused: nothing typed, or only what braille input drops (Chinese
    // typed with the input method still on, control characters), which
    // would leave the phrase's text without braille. Something typed is not
    // "empty": the message says what the field takes.
    const char* const takesCells =
        "The Braille field takes braille cells, typed as ASCII braille: letters, digits and signs.";
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {
        {"", "Braille translation cannot be empty."},
        {"\xe4\xb8\xad", takesCells},
        {"\xe4\xb8\xad\xe6\x96\x87", takesCells},
        {"\x01\x02", takesCells},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        RuleMessage message = ValidateCustomBraille(ByteString(c.typed));
        ASSERT_TRUE(message);
        EXPECT_STREQ(message.text, c.message);
    }
    // Blanks are braille, and so is what braille input keeps of a mixture.
    for (const char* typed : {" ", "AB", "\xe4\xb8\xad)"}) {
        SCOPED_TRACE(typed);
        // A false message means accepted. In the third text the Chinese character is dropped but
        // ')' remains, and one kept cell is enough.
        EXPECT_FALSE(ValidateCustomBraille(ByteString(typed)));
    }
}

TEST(CustomTranslationRules, TheOfferedTextFollowsTheCaret)
{
    const ByteString next("\xe6\x96\x87\xe5\xad\x97");  // two characters
    const ByteString empty;
    const struct {
        const char* name;
        PaneKind pane;
        const char* caretText;
        // Counted in characters from the start of caretText, not in bytes.
        int offset;
        // Null when no phrase follows, as at the end of a paragraph; an empty phrase has the same
        // outcome.
        const ByteString* nextText;
        bool nextPhrase;
        int chosenOffset;
        const char* text;
    } cases[] = {
        {"inside the phrase", PaneKind::Text, "abcd", 1, &next, false, 1, "bcd"},
        {"at its start", PaneKind::Text, "abcd", 0, &next, false, 0, "abcd"},
        {"at its end offers the next phrase", PaneKind::Text, "abcd", 4, &next, true, 0, "\xe6\x96\x87\xe5\xad\x97"},
        {"at the end of a paragraph offers the last character", PaneKind::Text, "abcd", 4, nullptr, false, 3, "d"},
        {"an empty next phrase is not offered", PaneKind::Text, "abcd", 4, &empty, false, 3, "d"},
        {"from braille the whole phrase", PaneKind::Braille, "abcd", 3, &next, false, 0, "abcd"},
        {"characters, not bytes", PaneKind::Text, "\xe4\xb8\xad\xe6\x96\x87", 1, &next, false, 1, "\xe6\x96\x87"},
        {"an offset past the end counts as the end", PaneKind::Text, "ab", 9, nullptr, false, 1, "b"},
        {"a negative offset counts as the start", PaneKind::Text, "ab", -4, nullptr, false, 0, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CustomTranslationStart start;
        // At offset 4 of "abcd" nothing is left to offer. With a next phrase the start moves there
        // at offset 0; without one it steps back to offset 3 and offers "d".
        ASSERT_TRUE(ChooseCustomTranslationStart(c.pane, ByteString(c.caretText), c.offset, c.nextText, start));
        EXPECT_EQ(start.nextPhrase, c.nextPhrase);
        EXPECT_EQ(start.offset, c.chosenOffset);
        EXPECT_STREQ(start.text.Data(), c.text);
    }
    CustomTranslationStart start;
    // With no text at the caret there is no start to choose, even though a next phrase is at hand.
    EXPECT_FALSE(ChooseCustomTranslationStart(PaneKind::Text, ByteString(), 0, &next, start));
}

}  // namespace
