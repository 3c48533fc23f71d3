/*
 * The steps a program start goes through are tested one by one: choosing the interface language,
 * finding the program's folder, parsing the command line and loading the message catalogue. Most
 * tests pass their input as arguments, while a few set LANG or ask for the running program's own
 * path. The language chosen in the first step is the one handed to the catalogue loader. Log
 * messages, parser output and toolkit assertions are captured by objects that live only as long as
 * a test or loop pass needs them.
 */
#include "app/kalto_startup.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <cstdlib>

#include "app_fixture.h"
#include "kalto_gui_test.h"

namespace {

TEST(InterfaceLanguage, RegionalChineseBecomesTraditionalOthersStay)
{
    // Four regional variants are folded into Traditional Chinese, Singapore among them. Plain
    // Chinese and Simplified Chinese are left alone, and so is an unknown language, which must not
    // turn into a real one here.
    const struct {
        int given;
        int expected;
    } cases[] = {
        {wxLANGUAGE_CHINESE_HONGKONG, wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_CHINESE_MACAU, wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_CHINESE_SINGAPORE, wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_CHINESE_TAIWAN, wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_CHINESE, wxLANGUAGE_CHINESE},
        {wxLANGUAGE_CHINESE_SIMPLIFIED, wxLANGUAGE_CHINESE_SIMPLIFIED},
        {wxLANGUAGE_ENGLISH_US, wxLANGUAGE_ENGLISH_US},
        {wxLANGUAGE_UNKNOWN, wxLANGUAGE_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapInterfaceLanguage(c.given), c.expected) << c.given;
}

TEST(InterfaceLanguage, KnownLangWinsOverTheSystemAndIsMappedToo)
{
    // A LANG the toolkit knows replaces the system language, and the result is then mapped: with
    // an English system "zh_HK" ends as Traditional Chinese. The encoding after the dot and the
    // modifier after the at sign play no part, so "de_DE@euro" is German as used in Germany, while
    // a bare "de" stays the general German.
    const struct {
        int system;
        const char* lang;  // null: LANG unset
        int expected;
    } cases[] = {
        {wxLANGUAGE_CHINESE_HONGKONG, nullptr, wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_ENGLISH_US, nullptr, wxLANGUAGE_ENGLISH_US},
        {wxLANGUAGE_ENGLISH_US, "zh_TW.UTF-8", wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_ENGLISH_US, "zh_HK", wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_ENGLISH_US, "zh_SG.UTF-8", wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_ENGLISH_US, "zh_CN.UTF-8", wxLANGUAGE_CHINESE_SIMPLIFIED},
        {wxLANGUAGE_CHINESE_TAIWAN, "fr_FR.UTF-8", wxLANGUAGE_FRENCH_FRANCE},
        {wxLANGUAGE_ENGLISH_US, "de_DE@euro", wxLANGUAGE_GERMAN_GERMANY},
        {wxLANGUAGE_ENGLISH_US, "de", wxLANGUAGE_GERMAN},
        // Unknown or empty LANG: the system language, mapped.
        {wxLANGUAGE_CHINESE_MACAU, "xx_YY.UTF-8", wxLANGUAGE_CHINESE_TRADITIONAL},
        {wxLANGUAGE_ENGLISH_UK, "", wxLANGUAGE_ENGLISH_UK},
        {wxLANGUAGE_ENGLISH_UK, ".UTF-8", wxLANGUAGE_ENGLISH_UK},
    };
    for (const auto& c : cases) {
        wxString lang = c.lang ? c.lang : "";
        // A null pointer means that LANG is unset and a pointer to an empty string that it is set
        // but empty. Both end at the system language, yet they are different inputs and each has
        // rows of its own.
        EXPECT_EQ(ChooseInterfaceLanguage(c.system, c.lang ? &lang : nullptr), c.expected)
            << (c.lang ? c.lang : "(unset)");
    }
}

TEST(InterfaceLanguage, TheProcessLangIsRead)
{
    ASSERT_EQ(setenv("LANG", "zh_HK.UTF-8", 1), 0);
    // LC_ALL and LC_MESSAGES rank above LANG in the usual locale rules, so both are removed to
    // leave LANG as the one setting that can decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(ChooseInterfaceLanguage(), wxLANGUAGE_CHINESE_TRADITIONAL);
}

// The temporary folder plays the working folder and holds a real "bin", because a folder taken
// from argv0 counts only if it exists. It is passed in as an argument, so the process never
// changes directory.
class ExecutableFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wxFileName::Mkdir(cwd_.File("bin"))); }
    wxString Cwd() const { return cwd_.Path(); }

    TempFolder cwd_;
};

TEST_F(ExecutableFolderTest, TheProcessPathWinsOverArgv0)
{
    // Here argv0 would also lead to an existing folder, so the result shows which of the two takes
    // precedence. The path from the process is used without its folder having to exist under the
    // test's own working folder.
    EXPECT_EQ(ExecutableFolder("/opt/kalto/bin/kalto", "bin/kalto", Cwd()), "/opt/kalto/bin/");
}

TEST_F(ExecutableFolderTest, Argv0DecidesOnlyWithoutAnAbsoluteProcessPath)
{
    // The process path counts only when it is absolute: "kalto" in the third row is passed over
    // and "bin/kalto" is resolved against the working folder. Expected values end in a slash, so a
    // file name can be appended directly.
    const struct {
        wxString processPath;
        wxString argv0;
        wxString expected;
    } cases[] = {
        // A relative name whose folder exists: made absolute and normalised.
        {"", "bin/kalto", Cwd() + "/bin/"},
        {"", "./bin/../bin/kalto", Cwd() + "/bin/"},
        {"kalto", "bin/kalto", Cwd() + "/bin/"},
        // An absolute name whose folder exists.
        {"", Cwd() + "/bin/kalto", Cwd() + "/bin/"},
        // A bare name, or a folder that does not exist: the working folder.
        {"", "kalto", Cwd() + "/"},
        {"", "missing/kalto", Cwd() + "/"},
        {"", "", Cwd() + "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecutableFolder(c.processPath, c.argv0, Cwd()), c.expected) << c.argv0;
}

TEST(ExecutableFolder, TheRunningProgramIsFoundWhateverArgv0Says)
{
    // The separator is kept at the end to match the form that ExecutableFolder returns.
    wxString expected = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_SEPARATOR);
    ASSERT_TRUE(wxFileName(expected).IsAbsolute());
    // With one argument the function finds the process path by itself, so neither a bare name nor
    // a folder that does not exist can mislead it.
    EXPECT_EQ(ExecutableFolder("kalto"), expected);
    EXPECT_EQ(ExecutableFolder("/nowhere/kalto"), expected);
}

// Collects what the command-line parser prints.
class CapturedOutput : public wxMessageOutput {
public:
    // Construction makes this object the toolkit's current message output and keeps the one it
    // replaced, which the destructor puts back. Nested captures must therefore end in reverse
    // order of their creation, as local variables do.
    CapturedOutput() : previous_(wxMessageOutput::Set(this)) {}
    ~CapturedOutput() override { wxMessageOutput::Set(previous_); }
    // Text is appended because usage and error may arrive in separate calls, and the tests search
    // the whole of it, including the order of its parts.
    void Output(const wxString& text) override { text_ += text; }
    const wxString& Text() const { return text_; }

private:
    wxMessageOutput* previous_;
    wxString text_;
};

// An argument that cannot be an option is named in a message of its own,
// after the usage.
TEST(CommandLine, AnArgumentTheParserCannotTakeIsNamed)
{
    for (const char* bad : {"--=", "--\xC3\xA9"}) {
        wxArrayString args;
        args.Add("kalto");
        args.Add(wxString::FromUTF8(bad));
        CapturedOutput output;
        // Assertions are counted because these arguments must be turned away before the toolkit's
        // parser sees them and asserts.
        kalto_test::AssertCatcher asserts;
        ParseCommandLine(args);
        EXPECT_TRUE(output.Text().Contains(wxString::Format("Unknown option '%s'.", args[1]))) << output.Text();
        // The smaller position is the earlier text, so the usage has to come before the message
        // about the option.
        EXPECT_LT(output.Text().Find("Usage:"), output.Text().Find("Unknown option")) << output.Text();
        EXPECT_EQ(asserts.Count(), 0) << asserts.LastMessage();
    }
}

TEST(CommandLine, Outcomes)
{
    // Only a request for help asks the program to exit, and it wins even when a file is named
    // beside it. A syntax error prints the usage but leaves exit false and the file empty: two
    // file names open neither of them, and "-x" causes "a.klt" to be dropped as well.
    const struct {
        std::vector<const char*> args;
        bool exit;
        const char* file;
        bool printsUsage;
    } cases[] = {
        {{"kalto"}, false, "", false},
        {{"kalto", "story.klt"}, false, "story.klt", false},
        {{"kalto", "/home/user/文件/故事.klt"}, false, "/home/user/文件/故事.klt", false},
        {{"kalto", "-h"}, true, "", true},
        {{"kalto", "--help"}, true, "", true},
        {{"kalto", "story.klt", "--help"}, true, "", true},
        // Syntax errors are reported with the usage; a new document follows.
        {{"kalto", "a.klt", "b.klt"}, false, "", true},
        {{"kalto", "--bogus"}, false, "", true},
        {{"kalto", "-x", "a.klt"}, false, "", true},
        // Two dashes and a character no option name starts with: refused
        // before the toolkit's parser, which cannot take them.
        {{"kalto", "--="}, false, "", true},
        {{"kalto", "--=x"}, false, "", true},
        {{"kalto", "story.klt", "--+"}, false, "", true},
        {{"kalto", "--\xC3\xA9t\xC3\xA9.klt"}, false, "", true},
        // After a bare "--" every argument is a file name.
        {{"kalto", "--", "--=.klt"}, false, "--=.klt", false},
    };
    for (const auto& c : cases) {
        wxArrayString args;
        // Arguments are decoded as UTF-8 explicitly, so the Chinese path does not depend on the
        // locale the tests run in.
        for (const char* a : c.args)
            args.Add(wxString::FromUTF8(a));
        CapturedOutput output;
        kalto_test::AssertCatcher asserts;
        CommandLineRequest request = ParseCommandLine(args);
        wxString line = wxJoin(args, ' ');
        EXPECT_EQ(request.exit, c.exit) << line;
        EXPECT_EQ(request.file, wxString::FromUTF8(c.file)) << line;
        // "File to open" is the description of the file argument in the usage text, so its
        // presence shows whether the usage was printed.
        EXPECT_EQ(output.Text().Contains("File to open"), c.printsUsage) << line << "\n" << output.Text();
        EXPECT_EQ(asserts.Count(), 0) << line << "\n" << asserts.LastMessage();
        if (c.exit) {
            EXPECT_TRUE(output.Text().Contains("Show this help message")) << output.Text();
        }
    }
}

TEST(Catalogue, TraditionalChineseComesFromTheStagedCatalogue)
{
    // The log target is in place before anything is loaded, so a complaint from loading or from
    // unloading is recorded.
    RecordingLog log;
    {
        // The returned object keeps the translations in force, so it has to be held in a variable
        // for as long as texts are looked up.
        auto locale = LoadInterfaceCatalogue(wxLANGUAGE_CHINESE_TRADITIONAL, StagedCatalogueFolder(), "kalto");
        ASSERT_TRUE(locale);
        EXPECT_EQ(wxGetTranslation("Page Flip Sound &Effect"), wxString::FromUTF8("翻頁音效(&E)"));
        EXPECT_EQ(wxGetTranslation("Cantonese Braille"), wxString::FromUTF8("粵語點字"));
        // A braille cell is 點字方格 whole, not cut short to 點字方.
        EXPECT_TRUE(wxGetTranslation("The Braille field takes braille cells, typed as ASCII braille: letters, "
                                     "digits and signs.")
                        .Contains(wxString::FromUTF8("只接受點字方格，")));
        // The toolkit's own catalogue comes along for its stock texts.
        EXPECT_EQ(wxGetTranslation("&File"), wxString::FromUTF8("檔案(&F)"));
        // Unknown strings stay as they are.
        EXPECT_EQ(wxGetTranslation("no such text"), "no such text");
    }
    // Once the object is gone the lookup gives the English text again, which shows that its
    // destructor takes the catalogue out.
    EXPECT_EQ(wxGetTranslation("Cantonese Braille"), "Cantonese Braille");
    EXPECT_TRUE(log.Messages().empty());
}

TEST(Catalogue, LangZhTwUtf8GivesTraditionalChinese)
{
    ASSERT_EQ(setenv("LANG", "zh_TW.UTF-8", 1), 0);
    // This joins the two halves: the language is picked from the environment and passed straight
    // to the loader, with no constant in between.
    auto locale = LoadInterfaceCatalogue(ChooseInterfaceLanguage(), StagedCatalogueFolder(), "kalto");
    EXPECT_EQ(wxGetTranslation("Me&rge Phrases"), wxString::FromUTF8("合併詞組(&R)"));
}

TEST(Catalogue, OnlyALanguageOfOurOwnBringsTheToolkitsCatalogue)
{
    RecordingLog log;
    // "&File" is a stock text of the toolkit, so its translation tells whether the toolkit's own
    // catalogue was loaded. Loading that one for German alone would give a window with German
    // stock items among English ones.
    const struct {
        int language;
        const char* file;  // "&File" as the interface shows it
    } cases[] = {
        {wxLANGUAGE_CHINESE_TRADITIONAL, "檔案(&F)"},
        {MapInterfaceLanguage(wxLANGUAGE_CHINESE_HONGKONG), "檔案(&F)"},
        // The toolkit has catalogues for these; the program has none, so the
        // interface stays wholly in English.
        {wxLANGUAGE_GERMAN_GERMANY, "&File"},
        {wxLANGUAGE_CHINESE_SIMPLIFIED, "&File"},
        {wxLANGUAGE_JAPANESE, "&File"},
        {wxLANGUAGE_ENGLISH_US, "&File"},
    };
    for (const auto& c : cases) {
        // Each pass destroys its catalogue before the next is loaded, so the Chinese rows cannot
        // leak into the German row that follows them.
        auto catalogue = LoadInterfaceCatalogue(c.language, StagedCatalogueFolder(), "kalto");
        // An object comes back even for a language without a catalogue, and Translated tells the
        // two situations apart.
        ASSERT_TRUE(catalogue);
        EXPECT_EQ(catalogue->Translated(), HasProgramCatalogue(c.language, StagedCatalogueFolder(), "kalto"))
            << c.language;
        EXPECT_EQ(wxGetTranslation("&File"), wxString::FromUTF8(c.file)) << c.language;
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST(Catalogue, MissingCatalogueOrLanguageIsSilent)
{
    RecordingLog log;
    TempFolder empty;
    {
        // Both the folder and the domain are wrong here, though the language is one that has a
        // catalogue elsewhere.
        auto locale = LoadInterfaceCatalogue(wxLANGUAGE_CHINESE_TRADITIONAL, empty.Path(), "no-such-domain");
        EXPECT_EQ(wxGetTranslation("Cantonese Braille"), "Cantonese Braille");
    }
    {
        auto locale = LoadInterfaceCatalogue(wxLANGUAGE_UNKNOWN, StagedCatalogueFolder(), "kalto");
        EXPECT_EQ(wxGetTranslation("Cantonese Braille"), "Cantonese Braille");
    }
    {
        // A language without a catalogue of ours.
        auto locale = LoadInterfaceCatalogue(wxLANGUAGE_SWAHILI, StagedCatalogueFolder(), "kalto");
        EXPECT_EQ(wxGetTranslation("Cantonese Braille"), "Cantonese Braille");
    }
    // In the program a logged message would become a message box at start-up, so falling back to
    // English has to happen quietly.
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
