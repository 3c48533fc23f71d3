// The rules of start-up that need no window: which language the interface
// speaks, where the program's folder is, what the command line asks for, and
// loading the message catalogue.
#ifndef KALTO_APP_KALTO_STARTUP_H
#define KALTO_APP_KALTO_STARTUP_H

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/string.h>

#include <memory>
#include <string>

// Regional Chinese (Hong Kong, Macau, Singapore, Taiwan) becomes Traditional
// Chinese; every other language is kept.
int MapInterfaceLanguage(int language);

// The interface language: LANG when set and known to the toolkit (its
// encoding and modifier, as in "zh_TW.UTF-8" or "de_DE@euro", are not part of
// the language name), else the system language; then mapped as above.
// lang is null when LANG is not set.
int ChooseInterfaceLanguage(int systemLanguage, const wxString* lang);
// The same, with the toolkit's system language and the process's LANG.
int ChooseInterfaceLanguage();

// The folder of the program, ending in a path separator. executablePath is
// the toolkit's answer (wxStandardPaths::GetExecutablePath, read from the
// process itself); only when it is empty or relative does argv[0] decide:
// its folder part, taken relative to cwd, when that folder exists, else cwd
// itself.
wxString ExecutableFolder(const wxString& executablePath, const wxString& argv0, const wxString& cwd);
// The same for the running process.
wxString ExecutableFolder(const wxString& argv0);

// What the command line asks for. Parsing prints the usage on help, and the
// error with the usage on a syntax error, through the toolkit's message
// output (standard error).
struct CommandLineRequest {
    bool exit = false;  // help was asked: start-up ends without a window
    wxString file;      // the one file to open; empty for a new document
};
// args holds the program name first, as the toolkit's argv does. An
// argument the toolkit's parser cannot take (UnparsableArgument) is refused
// before the parser sees it, with the usage and a message naming it, as a
// syntax error is.
CommandLineRequest ParseCommandLine(const wxArrayString& args);

// The first argument after the program name that is two dashes followed by a
// character no option name starts with ("--=", "--+", "--é"), which the
// toolkit's parser cannot read; empty when there is none. Arguments after a
// bare "--" are file names and are not looked at.
wxString UnparsableArgument(const wxArrayString& args);

// Whether catalogueFolder holds the program's catalogue for the language:
// <lang>/LC_MESSAGES/<domain>.mo, <lang> being the language's name ("zh_TW")
// or its first part ("zh").
bool HasProgramCatalogue(int language, const wxString& catalogueFolder, const wxString& domain);

// The interface's language while the object lives. The interface speaks one
// language: for a language the program has a catalogue for, the program's
// catalogue with the toolkit's own (stock labels, GTK's dialogs); for any
// other, no catalogue at all and English from GTK too, so that no menu mixes
// the toolkit's translations with the program's English. The C library's
// locale stays the user's (the toolkit sets it from LANG) except for its
// messages in that case; the destructor restores them.
class InterfaceCatalogue {
public:
    InterfaceCatalogue(int language, const wxString& catalogueFolder, const wxString& domain);
    ~InterfaceCatalogue();
    InterfaceCatalogue(const InterfaceCatalogue&) = delete;
    InterfaceCatalogue& operator=(const InterfaceCatalogue&) = delete;

    // False when the interface stays in English.
    bool Translated() const { return locale_ != nullptr; }

private:
    std::unique_ptr<wxLocale> locale_;
    std::string savedMessages_;  // LC_MESSAGES before English was forced
};

// The interface language for start-up; a missing language, locale or
// catalogue is silent: the interface is then in English.
std::unique_ptr<InterfaceCatalogue> LoadInterfaceCatalogue(int language, const wxString& catalogueFolder,
                                                           const wxString& domain);

#endif
