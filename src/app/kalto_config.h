// The program's settings: where the configuration file lives, the keys with
// their compiled-in defaults, and readers that never hand out a value the
// program cannot use. Readers never write a default back.
#ifndef KALTO_APP_KALTO_CONFIG_H
#define KALTO_APP_KALTO_CONFIG_H

#include <wx/confbase.h>
#include <wx/fileconf.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <memory>

#include "app/kalto_config_keys.h"
#include "dialogs/kalto_page_setup_rules.h"
#include "document/kalto_pane_kind.h"

// The name that locates the configuration file ("kalto" gives kalto.conf).
constexpr const char* kConfigAppName = "kalto";
constexpr const char* kConfigVendorName = "kalto";

// The user's configuration file in the XDG location:
// $XDG_CONFIG_HOME/kalto.conf, or ~/.config/kalto.conf when that is unset.
// Switches the toolkit's standard paths to the XDG layout as a side effect.
wxString UserConfigPath();

// The user's configuration store at UserConfigPath(), its folder created when
// missing so that the first flush can write. Damaged lines in the file are
// skipped without a message; the keys they held read as their defaults.
std::unique_ptr<wxFileConfig> NewUserConfig();

// A store kept in the given file (tests point the program at a temporary
// file this way, never at the user's).
std::unique_ptr<wxFileConfig> NewConfigAt(const wxString& path);

// The main window's outer size: 800 by 500 by default. A stored dimension
// below 1 or unreadable takes its default; one below kMinWindowSize grows to
// it; one beyond the limit (the display's size when known, else
// kMaxWindowExtent) shrinks to it.
constexpr int kDefaultWindowWidth = 800;
constexpr int kDefaultWindowHeight = 500;
constexpr int kMaxWindowExtent = 16384;
extern const wxSize kMinWindowSize;
wxSize ReadWindowSize(const wxConfigBase& config, const wxSize& limit = wxDefaultSize);
void WriteWindowSize(wxConfigBase& config, const wxSize& size);

// The font of one pane. A point size below 1 or unreadable takes the
// default, one above kMaxFontPoints is lowered to it; weights may be stored
// as the toolkit's numeric weights (100-1000) or its old codes 90 (normal),
// 91 (light) and 92 (bold); anything else, and an empty face name, takes
// the default.
constexpr int kMaxFontPoints = 256;
struct PaneFontSetting {
    wxString face;
    int pointSize;
    wxFontWeight weight;
    wxFontFamily family;
};
PaneFontSetting DefaultPaneFont(PaneKind kind);
// A point size a pane can use, by the rule above: one below 1 takes the
// kind's default, one above kMaxFontPoints is lowered to it. The stored size
// is read by it, and a size chosen while the program runs goes through it.
int UsablePointSize(long points, PaneKind kind);
PaneFontSetting ReadPaneFont(const wxConfigBase& config, PaneKind kind);
void WritePaneFont(wxConfigBase& config, PaneKind kind, const PaneFontSetting& font);
// The font the pane shows: the setting's face, size and weight in its family
// (a face the system lacks gives the family's substitute).
wxFont MakePaneFont(const PaneFontSetting& setting);

// The three stored display options. Each is changed only when its key holds
// a number, so the caller's initial values serve as the defaults.
struct DisplayOptions {
    bool showParagraphMarks = false;
    bool showPhraseModes = false;
    bool pageFlipSound = true;
};
void ReadDisplayOptions(const wxConfigBase& config, DisplayOptions& options);
void WriteDisplayOption(wxConfigBase& config, const char* key, bool value);

// The page geometry new documents take, as the page setup's "&Save As
// Defaults" hands it over, under the page keys. A missing key reads as its
// default; a stored set that fails the page setup's checks
// (ValidatePageSetup) gives the defaults as a whole, since the seven values
// only make sense together. Reading writes nothing back.
PageSetup ReadPageSetupDefaults(const wxConfigBase& config);
void WritePageSetupDefaults(wxConfigBase& config, const PageSetup& setup);

#endif
