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

bool PageSetup::operator==(const PageSetup& o) const
{
    return width == o.width && height == o.height && margins[0] == o.margins[0] && margins[1] == o.margins[1] &&
           margins[2] == o.margins[2] && margins[3] == o.margins[3] && indent == o.indent;
}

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
    const int* m = setup.margins;
    // Sums in 64 bits: two margins near the largest int must not wrap round
    // into a small number that passes.
    long long sides = static_cast<long long>(m[KltFile::MARGIN_LEFT]) + m[KltFile::MARGIN_RIGHT];
    long long topBottom = static_cast<long long>(m[KltFile::MARGIN_TOP]) + m[KltFile::MARGIN_BOTTOM];
    if (setup.width <= 0)
        return RuleMessage(wxTRANSLATE("Page width cannot be zero or negative."));
    if (setup.height <= 0)
        return RuleMessage(wxTRANSLATE("Page height cannot be zero or negative."));
    if (m[0] < 0 || m[1] < 0 || m[2] < 0 || m[3] < 0)
        return RuleMessage(wxTRANSLATE("Margins cannot be negative."));
    if (sides >= setup.width)
        return RuleMessage(wxTRANSLATE("Horizontal margins must leave sufficient width for text."));
    if (topBottom >= setup.height)
        return RuleMessage(wxTRANSLATE("Vertical margins must leave sufficient height for text."));
    if (setup.indent <= 0)
        return RuleMessage(wxTRANSLATE("Indent size cannot be zero or negative."));
    if (setup.indent >= setup.width)
        return RuleMessage(wxTRANSLATE("Indent size must be less than page width."));
    if (setup.width > kMaxPageWidth)
        return RuleMessage(wxTRANSLATE("Page width cannot be greater than %d."), kMaxPageWidth);
    if (setup.height > kMaxPageHeight)
        return RuleMessage(wxTRANSLATE("Page height cannot be greater than %d."), kMaxPageHeight);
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
