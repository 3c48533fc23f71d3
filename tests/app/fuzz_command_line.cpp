// Fuzz target: start-up's rules over any command line and any LANG. The
// input is split at NUL bytes: LANG first, then the arguments after the
// program name. Neither may trip a toolkit assertion. The language is one
// the toolkit knows (or the system's), and no regional Chinese one but
// Traditional Chinese; the command line either asks for help, names one of
// its arguments as the file to open, or opens nothing, and an argument the
// parser cannot take is named in the message printed with the usage.
#include <cstdint>
#include <vector>

#include <wx/init.h>
#include <wx/intl.h>
#include <wx/msgout.h>

#include "../fuzz/fuzz_support.h"
#include "app/kalto_startup.h"

namespace {

// Keeps what the parser prints instead of writing it to the terminal.
class KeptOutput : public wxMessageOutput {
public:
    void Output(const wxString& text) override { text_ += text; }
    wxString text_;
};

// Bytes as the toolkit would have them: UTF-8, or each byte as a character
// when they are not UTF-8.
wxString ArgumentOf(const std::vector<char>& bytes)
{
    wxString s = wxString::FromUTF8(bytes.data(), bytes.size());
    return s.empty() ? wxString::From8BitData(bytes.data(), bytes.size()) : s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer toolkit;
    wxSetAssertHandler(AbortOnAssert);
    std::vector<std::vector<char>> parts(1);
    for (size_t i = 0; i < size && parts.size() <= 9; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }

    const wxString lang = ArgumentOf(parts[0]);
    for (int system : {wxLANGUAGE_ENGLISH_US, wxLANGUAGE_CHINESE_HONGKONG, wxLANGUAGE_UNKNOWN}) {
        const int language = ChooseInterfaceLanguage(system, &lang);
        // The toolkit's Traditional Chinese is its Taiwan entry.
        Require(language != wxLANGUAGE_CHINESE_HONGKONG && language != wxLANGUAGE_CHINESE_MACAU &&
                language != wxLANGUAGE_CHINESE_SINGAPORE);
        Require(language == MapInterfaceLanguage(system) || wxLocale::GetLanguageInfo(language));
    }

    wxArrayString args;
    args.Add("kalto");
    for (size_t i = 1; i < parts.size(); ++i)
        args.Add(ArgumentOf(parts[i]));
    KeptOutput output;
    wxMessageOutput* previous = wxMessageOutput::Set(&output);
    const CommandLineRequest request = ParseCommandLine(args);
    wxMessageOutput::Set(previous);
    const wxString unparsable = UnparsableArgument(args);
    if (!unparsable.empty())
        Require(!request.exit && request.file.empty() &&
                output.text_.Contains(wxString::Format("Unknown option '%s'.", unparsable)));
    if (request.exit)
        Require(output.text_.Contains("Usage"));
    Require(request.file.empty() || args.Index(request.file) != wxNOT_FOUND);
    return 0;
}
