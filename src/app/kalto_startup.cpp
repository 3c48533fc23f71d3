/*
 * Settles what start-up needs before a window exists: the interface language, the program's
 * folder, the file named on the command line and the message catalogue. The language choice and
 * the folder search each have a form that takes its inputs as arguments and a thin one that reads
 * them from the running process. The language number chosen here is what the catalogue loader
 * expects, and the folder to search for catalogues is passed in by the caller. Parsing and
 * catalogue loading touch process-wide state, namely the message output and the C library's
 * messages locale.
 */
#include "app/kalto_startup.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <clocale>
#include <vector>

int MapInterfaceLanguage(int language)
{
    switch (language) {
    case wxLANGUAGE_CHINESE_HONGKONG:
    case wxLANGUAGE_CHINESE_MACAU:
    case wxLANGUAGE_CHINESE_SINGAPORE:
    case wxLANGUAGE_CHINESE_TAIWAN: return wxLANGUAGE_CHINESE_TRADITIONAL;
    default: return language;
    }
}

int ChooseInterfaceLanguage(int systemLanguage, const wxString* lang)
{
    int language = systemLanguage;
    if (lang) {
        // "zh_TW.UTF-8" names the language zh_TW; the toolkit's lookup knows
        // only the bare name.
        wxString name = lang->BeforeFirst('.').BeforeFirst('@');
        // A LANG that is empty or begins with '.' or '@' leaves an empty name; it skips the
        // lookup, and the system language stands just as for an unknown name.
        const wxLanguageInfo* info = name.empty() ? nullptr : wxLocale::FindLanguageInfo(name);
        if (info)
            language = info->Language;
    }
    // Mapping comes last so that it covers both sources: "zh_HK.UTF-8" is cut to "zh_HK", found as
    // Hong Kong Chinese and returned as Traditional Chinese.
    return MapInterfaceLanguage(language);
}

int ChooseInterfaceLanguage()
{
    wxString lang;
    bool set = wxGetEnv("LANG", &lang);
    return ChooseInterfaceLanguage(wxLocale::GetSystemLanguage(), set ? &lang : nullptr);
}

wxString ExecutableFolder(const wxString& executablePath, const wxString& argv0, const wxString& cwd)
{
    wxFileName name;
    wxFileName real(executablePath);
    if (!executablePath.empty() && real.IsAbsolute()) {
        name = real;
    } else {
        name = wxFileName(argv0);
        wxFileName folder = wxFileName::DirName(name.GetPath());
        folder.MakeAbsolute(cwd);
        // The emptiness test looks at argv0's own path, because the folder has already been made
        // absolute. With cwd "/opt", "bin/kalto" gives "/opt/bin/" if that folder exists, while a
        // bare "kalto" gives "/opt/".
        if (name.GetPath().empty() || !folder.DirExists())
            return wxFileName::DirName(cwd).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
        // Every normalisation but the case's: file names here tell cases apart.
        const int normalise = wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                              wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT;
        name.Normalize(normalise, cwd);
    }
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

wxString ExecutableFolder(const wxString& argv0)
{
    return ExecutableFolder(wxStandardPaths::Get().GetExecutablePath(), argv0, wxGetCwd());
}

wxString UnparsableArgument(const wxArrayString& args)
{
    for (size_t i = 1; i < args.size(); ++i) {
        const wxString& arg = args[i];
        if (arg == "--")
            break;
        if (arg.length() < 3 || !arg.StartsWith("--"))
            continue;
        // The parser reads an option name of letters, digits, '_', '?' and
        // '-' as the locale classifies them, and trips over an empty one; a
        // name must therefore start with one of them in ASCII, whatever the
        // locale.
        const wxUniChar c = arg[2];
        if (!c.IsAscii() || !(wxIsalnum(c) || c == '_' || c == '?' || c == '-'))
            return arg;
    }
    return wxString();
}

CommandLineRequest ParseCommandLine(const wxArrayString& args)
{
    // The two descriptions are the parser's own and stay untranslated.
    static const wxCmdLineEntryDesc kEntries[] = {
        {wxCMD_LINE_SWITCH, "h", "help", "Show this help message", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_PARAM, nullptr, nullptr, "File to open", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    // The argv array needs writable wchar_t pointers, so these buffers own a copy of each argument
    // and must outlive the SetCmdLine call that reads them.
    std::vector<wxWCharBuffer> buffers;
    buffers.reserve(args.size());
    std::vector<wchar_t*> argv;
    for (const wxString& arg : args) {
        buffers.push_back(arg.wc_str());
        argv.push_back(buffers.back().data());
    }
    argv.push_back(nullptr);
    wxCmdLineParser parser(kEntries);
    parser.SetCmdLine(static_cast<int>(args.size()), argv.data());
    CommandLineRequest request;
    const wxString unparsable = UnparsableArgument(args);
    if (!unparsable.empty()) {
        parser.Usage();
        wxMessageOutput::Get()->Printf(_("Unknown option '%s'.") + "\n", unparsable);
        // The request is still at its defaults, so a refused option looks to the caller like an
        // empty command line: no exit, and no file to open.
        return request;
    }
    // Parse gives -1 for help, 0 for success and a positive number for a syntax error; the last
    // falls through both branches and leaves the defaults.
    int result = parser.Parse(true);
    if (result == -1)
        request.exit = true;
    else if (result == 0 && parser.GetParamCount() > 0)
        request.file = parser.GetParam(0);
    return request;
}

bool HasProgramCatalogue(int language, const wxString& catalogueFolder, const wxString& domain)
{
    if (language == wxLANGUAGE_UNKNOWN || language == wxLANGUAGE_DEFAULT)
        return false;
    const wxString name = wxLocale::GetLanguageCanonicalName(language);
    // The full name is tried before its first part: "zh_TW" looks in zh_TW/LC_MESSAGES, then in
    // zh/LC_MESSAGES. A name without '_' is simply tried twice.
    for (const wxString& folder : {name, name.BeforeFirst('_')}) {
        if (folder.empty())
            continue;
        wxFileName file(catalogueFolder, domain + ".mo");
        file.AppendDir(folder);
        file.AppendDir("LC_MESSAGES");
        if (file.FileExists())
            return true;
    }
    return false;
}

InterfaceCatalogue::InterfaceCatalogue(int language, const wxString& catalogueFolder, const wxString& domain)
{
    wxLogNull quiet;
    if (!HasProgramCatalogue(language, catalogueFolder, domain)) {
        // GTK's own texts (file and print dialogs) follow the messages
        // locale, which the toolkit took from LANG.
        const char* messages = setlocale(LC_MESSAGES, nullptr);
        // Copied before the next setlocale call, which may overwrite the string returned. The "C"
        // fallback keeps it non-empty, which is how the destructor knows there is something to
        // restore.
        savedMessages_ = messages ? messages : "C";
        setlocale(LC_MESSAGES, "C");
        return;
    }
    locale_ = std::make_unique<wxLocale>();
    // Init sets the language that AddCatalog then looks up, and the folder must be registered
    // before AddCatalog searches for the file.
    locale_->Init(language, wxLOCALE_LOAD_DEFAULT);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        wxFileName::DirName(catalogueFolder).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
    locale_->AddCatalog(domain);
}

InterfaceCatalogue::~InterfaceCatalogue()
{
    if (!savedMessages_.empty())
        setlocale(LC_MESSAGES, savedMessages_.c_str());
}

std::unique_ptr<InterfaceCatalogue> LoadInterfaceCatalogue(int language, const wxString& catalogueFolder,
                                                           const wxString& domain)
{
    return std::make_unique<InterfaceCatalogue>(language, catalogueFolder, domain);
}
