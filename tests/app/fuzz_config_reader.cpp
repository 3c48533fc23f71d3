// Any bytes as the configuration file: opening it shows nothing and trips no
// toolkit assertion, and the readers answer only values the program can use.
#include <wx/init.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/kalto_config.h"
#include "dialogs/kalto_page_setup_rules.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    std::abort();
}

// One scratch file for the whole run, removed at exit.
struct ScratchFile {
    ScratchFile()
    {
        char pattern[] = "/tmp/kalto-fuzz-config-XXXXXX";
        int fd = mkstemp(pattern);
        Require(fd >= 0);
        close(fd);
        path = pattern;
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    static wxInitializer toolkit;
    static ScratchFile scratch;
    wxSetAssertHandler(AbortOnAssert);

    FILE* file = std::fopen(scratch.path.c_str(), "wb");
    Require(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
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
