// Any bytes as the configuration file: opening it shows nothing and trips no
// toolkit assertion, and the readers answer only values the program can use.
#include <wx/init.h>

#include "../fuzz/fuzz_support.h"
#include "app/kalto_config.h"
#include "dialogs/kalto_page_setup_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    static wxInitializer toolkit;
    static ScratchFile scratch;
    wxSetAssertHandler(AbortOnAssert);

    scratch.Write(data, size);
    std::unique_ptr<wxFileConfig> config = NewConfigAt(scratch.path);

    wxSize window = ReadWindowSize(*config, wxSize(1920, 1080));
    Require(window.GetWidth() >= kMinWindowSize.GetWidth() && window.GetWidth() <= 1920);
    Require(window.GetHeight() >= kMinWindowSize.GetHeight() && window.GetHeight() <= 1080);
    for (PaneKind kind : {PaneKind::Braille, PaneKind::Text}) {
        PaneFontSetting font = ReadPaneFont(*config, kind);
        Require(font.pointSize >= 1 && font.pointSize <= kMaxFontPoints);
        Require(font.weight >= wxFONTWEIGHT_THIN && font.weight <= wxFONTWEIGHT_MAX);
        Require(!font.face.empty());
    }
    DisplayOptions options;
    ReadDisplayOptions(*config, options);
    Require(!ValidatePageSetup(ReadPageSetupDefaults(*config)));
    return 0;
}
