#include "dialogs/kalto_paragraph_rules.h"

#include <wx/translation.h>

#include "document/kalto_limits.h"
#include "dialogs/kalto_number_field.h"

namespace {

ByteString ItemText(int value, int differs)
{
    return differs ? ByteString() : FieldNumberText(value);
}

void ReadItem(const ByteString& text, int& value, int& differs)
{
    OptionalNumber number = ReadOptionalNumber(text);
    value = number.value;
    differs = number.unspecified ? 1 : 0;
}

// Whether any specified item of the three fails the test.
template <typename Test>
bool AnySpecified(const int (&values)[3], const int (&differs)[3], Test fails)
{
    for (int i = 0; i < 3; ++i) {
        if (!differs[i] && fails(values[i]))
            return true;
    }
    return false;
}

}  // namespace

ParagraphFields ParagraphFieldTexts(const ParagraphInfo& values, const ParagraphInfo& differs)
{
    ParagraphFields fields;
    if (differs.align)
        fields.alignButton = ALIGN_BUTTON_UNSPECIFIED;
    else if (values.align >= ALIGN_LEFT && values.align <= ALIGN_RIGHT)
        fields.alignButton = values.align;
    else
        fields.alignButton = ALIGN_BUTTON_NONE;
    for (int i = 0; i < 3; ++i) {
        fields.indents[i] = ItemText(values.indents[i], differs.indents[i]);
        fields.spacings[i] = ItemText(values.spacings[i], differs.spacings[i]);
    }
    return fields;
}

void ReadParagraphFields(const ParagraphFields& fields, ParagraphInfo& values, ParagraphInfo& differs)
{
    if (fields.alignButton >= ALIGN_BUTTON_LEFT && fields.alignButton <= ALIGN_BUTTON_UNSPECIFIED) {
        values.align = fields.alignButton % 3;
        differs.align = fields.alignButton / 3;
    }
    for (int i = 0; i < 3; ++i) {
        ReadItem(fields.indents[i], values.indents[i], differs.indents[i]);
        ReadItem(fields.spacings[i], values.spacings[i], differs.spacings[i]);
    }
}

RuleMessage ValidateParagraph(const ParagraphInfo& values, const ParagraphInfo& differs)
{
    auto negative = [](int value) { return value < 0; };
    if (AnySpecified(values.indents, differs.indents, negative))
        return RuleMessage(wxTRANSLATE("Indents cannot be negative."));
    if (AnySpecified(values.spacings, differs.spacings, negative))
        return RuleMessage(wxTRANSLATE("Spacings cannot be negative."));
    if (AnySpecified(values.indents, differs.indents, [](int value) { return value > kMaxParagraphIndent; }))
        return RuleMessage(wxTRANSLATE("Indents cannot be greater than %d."), kMaxParagraphIndent);
    if (AnySpecified(values.spacings, differs.spacings, [](int value) { return value > kMaxParagraphSpacing; }))
        return RuleMessage(wxTRANSLATE("Spacings cannot be greater than %d."), kMaxParagraphSpacing);
    return RuleMessage();
}
