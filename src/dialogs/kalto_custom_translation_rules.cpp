#include "dialogs/kalto_custom_translation_rules.h"

#include <algorithm>

#include <wx/translation.h>

#include "translation/kalto_input_filter.h"

bool ChooseCustomTranslationStart(PaneKind pane, const ByteString& caretText, int caretOffset,
                                  const ByteString* nextText, CustomTranslationStart& out)
{
    if (caretText.Length() == 0)
        return false;
    int count = caretText.CharCount();
    out.nextPhrase = false;
    out.offset = pane == PaneKind::Braille ? 0 : std::max(0, std::min(caretOffset, count));
    if (out.offset == count) {
        // An empty next phrase would offer nothing and make an empty phrase.
        if (nextText && nextText->Length() > 0) {
            out.nextPhrase = true;
            out.offset = 0;
            out.text = *nextText;
            return true;
        }
        out.offset = count - 1;
    }
    out.text = caretText.CharMid(out.offset, -1);
    return true;
}

CustomTranslationText::CustomTranslationText(const ByteString& phraseText) : phrase_(phraseText), length_(0)
{
    Reduce();
}

void CustomTranslationText::Reduce()
{
    --length_;
    if (length_ <= 0)
        length_ = phrase_.CharCount();
}

ByteString CustomTranslationText::Shown() const
{
    return phrase_.CharMid(0, length_);
}

RuleMessage ValidateCustomBraille(const ByteString& braille)
{
    // The phrase gets the braille as braille input keeps it; what it drops
    // (Chinese typed with the input method on) would leave the text bare.
    if (braille.Length() == 0)
        return RuleMessage(wxTRANSLATE("Braille translation cannot be empty."));
    if (NormaliseBraille(braille.Data(), braille.Length()).Length() == 0)
        return RuleMessage(
            wxTRANSLATE("The Braille field takes braille cells, typed as ASCII braille: letters, digits and signs."));
    return RuleMessage();
}
