// The Custom Translation command and dialog without their windows: which
// text the dialog offers for the caret, the shortening of that text, and
// the check of the typed braille.
#ifndef KALTO_DIALOGS_KALTO_CUSTOM_TRANSLATION_RULES_H
#define KALTO_DIALOGS_KALTO_CUSTOM_TRANSLATION_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_pane_kind.h"
#include "foundation/kalto_string.h"

struct CustomTranslationStart {
    bool nextPhrase;  // the text is the next phrase's, not the caret phrase's
    int offset;       // characters into that phrase's text
    ByteString text;  // that text from the offset on: what the dialog shows
};

// Where the offered text begins. From the braille pane: the caret phrase's
// whole text. From the text pane: the text from the caret on; a caret at the
// end of its phrase offers the whole next phrase (nextText, null when the
// next node is no phrase) when that has text, otherwise the caret phrase's
// last character. False when the caret phrase has no text: nothing to offer.
bool ChooseCustomTranslationStart(PaneKind pane, const ByteString& caretText, int caretOffset,
                                  const ByteString* nextText, CustomTranslationStart& out);

// The text the dialog shows, shortened from its end one UTF-8 character per
// Reduce and whole again after its first character alone (3, 2, 1, 3, ...).
// Bytes that form no character count one each.
class CustomTranslationText {
public:
    // Shows the whole text.
    explicit CustomTranslationText(const ByteString& phraseText);
    void Reduce();
    int Length() const { return length_; }  // characters shown
    ByteString Shown() const;               // GetText: the characters shown

private:
    ByteString phrase_;
    int length_;
};

// Apply's check: a braille that braille input reduces to nothing fails:
// nothing typed says the field is empty; only characters that are no braille
// (Chinese typed with the input method on) say what the field takes. Blanks
// are braille.
RuleMessage ValidateCustomBraille(const ByteString& braille);

#endif
