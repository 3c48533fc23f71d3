#include "dialogs/kalto_page_setup_rules.h"

#include <climits>

#include <wx/confbase.h>
#include <wx/translation.h>

#include "dialogs/kalto_config_keys.h"
#include "dialogs/kalto_number_field.h"
#include "document/kalto_limits.h"

namespace {

// Pairs each value with its field, in the order they travel.
template <typename Setup, typename Fields, typename Each>
void ForEachField(Setup& setup, Fields& fields, Each each)
{
    each(setup.width, fields.width);
    each(setup.height, fields.height);
    for (int i = 0; i < 4; ++i)
        each(setup.margins[i], fields.margins[i]);
    each(setup.indent, fields.indent);
}

// The configuration key of each value, in the order they travel.
struct PageKeys {
    const char* width = ConfigKey::PageWidth;
    const char* height = ConfigKey::PageHeight;
    const char* margins[4] = {ConfigKey::PageMarginTop, ConfigKey::PageMarginRight, ConfigKey::PageMarginBottom,
                              ConfigKey::PageMarginLeft};
    const char* indent = ConfigKey::PageIndent;
};

}  // namespace

PageSetup ReadPageSetupFields(const PageSetupFields& fields)
{
    PageSetup setup;
    ForEachField(setup, fields, [](int& value, const ByteString& text) { value = ReadFieldNumber(text); });
    return setup;
}

PageSetupFields PageSetupFieldTexts(const PageSetup& setup)
{
    PageSetupFields fields;
    ForEachField(setup, fields, [](int value, ByteString& text) { text = FieldNumberText(value); });
    return fields;
}

RuleMessage ValidatePageSetup(const PageSetup& setup)
{
    switch (CheckPageGeometry(setup)) {
    case PageGeometryFault::None:
        break;
    case PageGeometryFault::WidthNotPositive:
        return RuleMessage(wxTRANSLATE("Page width cannot be zero or negative."));
    case PageGeometryFault::HeightNotPositive:
        return RuleMessage(wxTRANSLATE("Page height cannot be zero or negative."));
    case PageGeometryFault::NegativeMargin:
        return RuleMessage(wxTRANSLATE("Margins cannot be negative."));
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

PageSetup ReadPageSetupDefaults(const wxConfigBase& config)
{
    const PageKeys keys;
    PageSetup setup;
    bool readable = true;
    ForEachField(setup, keys, [&](int& value, const char* key) {
        long stored = 0;
        if (!config.Read(key, &stored))
            return;
        if (stored < INT_MIN || stored > INT_MAX)
            readable = false;
        else
            value = static_cast<int>(stored);
    });
    return readable && !ValidatePageSetup(setup) ? setup : PageSetup();
}

void WritePageSetupDefaults(wxConfigBase& config, const PageSetup& setup)
{
    const PageKeys keys;
    ForEachField(setup, keys, [&](int value, const char* key) { config.Write(key, static_cast<long>(value)); });
}
