/*
 * Converts the seven page values to field texts and back, and words the outcome of the geometry
 * check. ForEachPageSetupValue fixes which text belongs to which value for both directions, so
 * each lambda only decides which side is written. The checks themselves are in CheckPageGeometry,
 * and this code gives each fault its message.
 */
#include "dialogs/kalto_page_setup_rules.h"

#include <wx/translation.h>

#include "dialogs/kalto_number_field.h"
#include "document/kalto_limits.h"

PageSetup ReadPageSetupFields(const PageSetupFields& fields)
{
    PageSetup setup;
    // An empty text is no special case here: it reads as 0 and is left for ValidatePageSetup to
    // judge.
    ForEachPageSetupValue(setup, fields, [](int& value, const ByteString& text) { value = ReadFieldNumber(text); });
    return setup;
}

PageSetupFields PageSetupFieldTexts(const PageSetup& setup)
{
    PageSetupFields fields;
    ForEachPageSetupValue(setup, fields, [](int value, ByteString& text) { text = FieldNumberText(value); });
    return fields;
}

RuleMessage ValidatePageSetup(const PageSetup& setup)
{
    // With no default label, a compiler that warns about unhandled enumerators can point here when
    // a fault is added; None falls out to the empty message.
    switch (CheckPageGeometry(setup)) {
    case PageGeometryFault::None: break;
    case PageGeometryFault::WidthNotPositive: return RuleMessage(wxTRANSLATE("Page width cannot be zero or negative."));
    case PageGeometryFault::HeightNotPositive:
        return RuleMessage(wxTRANSLATE("Page height cannot be zero or negative."));
    case PageGeometryFault::NegativeMargin: return RuleMessage(wxTRANSLATE("Margins cannot be negative."));
    case PageGeometryFault::NoWidthForText:
        return RuleMessage(wxTRANSLATE("Horizontal margins must leave sufficient width for text."));
    case PageGeometryFault::NoHeightForText:
        return RuleMessage(wxTRANSLATE("Vertical margins must leave sufficient height for text."));
    case PageGeometryFault::IndentNotPositive:
        return RuleMessage(wxTRANSLATE("Indent size cannot be zero or negative."));
    case PageGeometryFault::IndentNotBelowWidth:
        return RuleMessage(wxTRANSLATE("Indent size must be less than page width."));
    case PageGeometryFault::WidthTooLarge:
        return RuleMessage(wxTRANSLATE("Page width cannot be greater than %d."), kMaxPageWidth);
    case PageGeometryFault::HeightTooLarge:
        return RuleMessage(wxTRANSLATE("Page height cannot be greater than %d."), kMaxPageHeight);
    }
    return RuleMessage();
}
