/*
 * Turns stored settings into values the program can use, and writes them back. Readers fetch a
 * number, hold it to a range or reject it, and fall back on a compiled-in default; window size,
 * pane fonts and page geometry share the small helpers at the top. Each reader takes the store as
 * const, so a repaired value stays in memory until a writer is called. The store itself is built
 * with logging and assertions silenced, because its constructor parses the file.
 */
#include "app/kalto_config.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <climits>

const wxSize kMinWindowSize(320, 240);

namespace {

// The stored number, or nothing when the key is missing or not a number.
bool ReadNumber(const wxConfigBase& config, const char* key, long& value)
{
    return config.Read(key, &value);
}

// A size below 1 takes the fallback; any other is held to low .. high.
int UsableDimension(long value, int fallback, int low, int high)
{
    if (value < 1)
        return fallback;
    // The clamp works on the long before narrowing, so a huge stored number cannot wrap.
    // std::clamp needs low <= high, which max() ensures: with low 240 on a display 200 high, the
    // result is 240.
    return static_cast<int>(std::clamp<long>(value, low, std::max(low, high)));
}

int ReadDimension(const wxConfigBase& config, const char* key, int fallback, int low, int high)
{
    long value = 0;
    return ReadNumber(config, key, value) ? UsableDimension(value, fallback, low, high) : fallback;
}

struct FontKeys {
    const char* name;
    const char* size;
    const char* weight;
};

FontKeys KeysOf(PaneKind kind)
{
    if (kind == PaneKind::Braille)
        return {ConfigKey::BrailleFontName, ConfigKey::BrailleFontSize, ConfigKey::BrailleFontWeight};
    return {ConfigKey::TextFontName, ConfigKey::TextFontSize, ConfigKey::TextFontWeight};
}

// The old codes 90, 91 and 92 become the numeric weights they stood for.
bool UsableWeight(long stored, wxFontWeight& weight)
{
    // The range test precedes the cast to int. On false, weight stays untouched, and ReadPaneFont
    // relies on that to keep its default.
    if (stored < 0 || stored > wxFONTWEIGHT_MAX)
        return false;
    // The old code 90 becomes 400, 91 becomes 300 and 92 becomes 700; a number such as 50 is no
    // old code, stays below the thinnest weight and is refused.
    int numeric = wxFont::ConvertFromLegacyWeightIfNecessary(static_cast<int>(stored));
    if (numeric < wxFONTWEIGHT_THIN)
        return false;
    weight = static_cast<wxFontWeight>(numeric);
    return true;
}

}  // namespace

wxString UserConfigPath()
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    // The layout has to be set before the two calls below, since both the folder and the file
    // name's form (kalto.conf) depend on it.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return wxFileName(paths.GetUserConfigDir(), paths.MakeConfigFileName(kConfigAppName)).GetFullPath();
}

namespace {

// Damaged lines make the toolkit's parser log and even assert, and an
// assertion opens a dialog in a GUI program; the damage only costs the
// keys on those lines, so the parse runs with both switched off.
class QuietParse {
public:
    QuietParse() : previous_(wxSetAssertHandler(nullptr)) {}
    ~QuietParse() { wxSetAssertHandler(previous_); }
    QuietParse(const QuietParse&) = delete;
    QuietParse& operator=(const QuietParse&) = delete;

private:
    // Declared before previous_, so logging stops before the assertion handler is swapped and
    // resumes only after the destructor has put the handler back.
    wxLogNull noLog_;
    wxAssertHandler_t previous_;
};

}  // namespace

std::unique_ptr<wxFileConfig> NewConfigAt(const wxString& path)
{
    // Has to live until the return expression is done, because the wxFileConfig constructor is
    // what parses the file.
    QuietParse quiet;
    wxFileName file(path);
    if (!file.DirExists())
        wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL);
    // The empty global name together with the local-file flag keeps any system-wide configuration
    // out: settings come from this path alone.
    return std::make_unique<wxFileConfig>(kConfigAppName, kConfigVendorName, file.GetFullPath(), wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}

std::unique_ptr<wxFileConfig> NewUserConfig()
{
    return NewConfigAt(UserConfigPath());
}

wxSize ReadWindowSize(const wxConfigBase& config, const wxSize& limit)
{
    // The default limit, wxDefaultSize, is -1 by -1, so an unknown display falls back to
    // kMaxWindowExtent. Each dimension is decided separately.
    int maxWidth = limit.GetWidth() > 0 ? limit.GetWidth() : kMaxWindowExtent;
    int maxHeight = limit.GetHeight() > 0 ? limit.GetHeight() : kMaxWindowExtent;
    int height =
        ReadDimension(config, ConfigKey::WindowHeight, kDefaultWindowHeight, kMinWindowSize.GetHeight(), maxHeight);
    int width = ReadDimension(config, ConfigKey::WindowWidth, kDefaultWindowWidth, kMinWindowSize.GetWidth(), maxWidth);
    return wxSize(width, height);
}

void WriteWindowSize(wxConfigBase& config, const wxSize& size)
{
    config.Write(ConfigKey::WindowWidth, static_cast<long>(size.GetWidth()));
    config.Write(ConfigKey::WindowHeight, static_cast<long>(size.GetHeight()));
}

PaneFontSetting DefaultPaneFont(PaneKind kind)
{
    if (kind == PaneKind::Braille)
        return {"Courier New", 12, wxFONTWEIGHT_NORMAL, wxFONTFAMILY_TELETYPE};
    return {"Arial", 11, wxFONTWEIGHT_NORMAL, wxFONTFAMILY_SWISS};
}

int UsablePointSize(long points, PaneKind kind)
{
    // For the text pane, 0 gives 11 and 300 gives 256.
    return UsableDimension(points, DefaultPaneFont(kind).pointSize, 1, kMaxFontPoints);
}

PaneFontSetting ReadPaneFont(const wxConfigBase& config, PaneKind kind)
{
    PaneFontSetting font = DefaultPaneFont(kind);
    FontKeys keys = KeysOf(kind);
    wxString face;
    // Both Trim calls change face itself, so a name stored with blanks around it is used without
    // them, and one of blanks alone counts as empty.
    if (config.Read(keys.name, &face) && !face.Trim().Trim(false).empty())
        font.face = face;
    long weight = 0;
    // The result can be ignored: a refused weight leaves the default in font.weight.
    if (ReadNumber(config, keys.weight, weight))
        UsableWeight(weight, font.weight);
    long size = 0;
    if (ReadNumber(config, keys.size, size))
        font.pointSize = UsablePointSize(size, kind);
    return font;
}

void WritePaneFont(wxConfigBase& config, PaneKind kind, const PaneFontSetting& font)
{
    FontKeys keys = KeysOf(kind);
    config.Write(keys.name, font.face);
    // The family is not stored; on reading it comes from the pane kind's default.
    config.Write(keys.size, static_cast<long>(font.pointSize));
    config.Write(keys.weight, static_cast<long>(font.weight));
}

wxFont MakePaneFont(const PaneFontSetting& setting)
{
    return wxFont(wxFontInfo(setting.pointSize).Family(setting.family).Weight(setting.weight).FaceName(setting.face));
}

void ReadDisplayOptions(const wxConfigBase& config, DisplayOptions& options)
{
    // Each flag is a reference into the caller's options, so assigning to an entry changes the
    // option directly, and a skipped entry keeps the caller's value.
    struct {
        const char* key;
        bool& flag;
    } flags[] = {
        {ConfigKey::ShowMarks, options.showParagraphMarks},
        {ConfigKey::ShowModes, options.showPhraseModes},
        {ConfigKey::PageFlipSound, options.pageFlipSound},
    };
    for (auto& entry : flags) {
        long value = 0;
        if (ReadNumber(config, entry.key, value))
            entry.flag = value != 0;
    }
}

void WriteDisplayOption(wxConfigBase& config, const char* key, bool value)
{
    // The toolkit stores a bool as 0 or 1, which ReadDisplayOptions can read back as a number.
    config.Write(key, value);
}

namespace {

// The configuration key of each value, in the order they travel.
struct PageKeys {
    // ForEachPageSetupValue walks this struct beside a PageSetup and hands over each number with
    // its key. Reading and writing share the pairing, so a value returns to the field it came
    // from.
    const char* width = ConfigKey::PageWidth;
    const char* height = ConfigKey::PageHeight;
    const char* margins[4] = {ConfigKey::PageMarginTop, ConfigKey::PageMarginRight, ConfigKey::PageMarginBottom,
                              ConfigKey::PageMarginLeft};
    const char* indent = ConfigKey::PageIndent;
};

}  // namespace

PageSetup ReadPageSetupDefaults(const wxConfigBase& config)
{
    const PageKeys keys;
    PageSetup setup;
    bool readable = true;
    ForEachPageSetupValue(setup, keys, [&](int& value, const char* key) {
        long stored = 0;
        if (!config.Read(key, &stored))
            return;
        // Without this test a 64-bit long such as 4294967300 would be narrowed to 4 and might pass
        // validation. One such value discards the whole set.
        if (stored < INT_MIN || stored > INT_MAX)
            readable = false;
        else
            value = static_cast<int>(stored);
    });
    // ValidatePageSetup answers false for a usable setup. It sees stored values mixed with
    // defaults for missing keys, so a lone stored width is still judged against the rest of the
    // geometry.
    return readable && !ValidatePageSetup(setup) ? setup : PageSetup();
}

void WritePageSetupDefaults(wxConfigBase& config, const PageSetup& setup)
{
    const PageKeys keys;
    ForEachPageSetupValue(setup, keys,
                          [&](int value, const char* key) { config.Write(key, static_cast<long>(value)); });
}
