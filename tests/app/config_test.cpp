/*
 * Checks what the settings readers give for absent, odd and extreme stored values, where the
 * fallback rule differs by kind of setting. Window extents and font sizes that are too large are
 * clamped, a page setup with one bad value is dropped whole, and a display option keeps what the
 * caller had. Most tests open a store over a small file, some then write raw strings through it,
 * and compare what a reader returns. Two others follow settings through a flush to disk and locate
 * the user's file from the environment.
 */
#include "app/kalto_config.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstdlib>

#include "app_fixture.h"
#include "dialogs/kalto_page_setup_rules.h"

namespace {

// GoogleTest builds a new fixture for each test, so tests share no folder; within one test each
// StoreWith call rewrites the same kalto.conf.
class ConfigTest : public testing::Test {
protected:
    // A store over a file holding text.
    std::unique_ptr<wxFileConfig> StoreWith(const char* text)
    {
        wxString path = folder_.File("kalto.conf");
        // Mode "w" empties the file, so a loop's earlier case leaves nothing for the next one.
        wxFFile file(path, "w");
        file.Write(wxString::FromUTF8(text));
        // Closed before the store opens the path, since buffered text may not have reached the
        // file until then.
        file.Close();
        return NewConfigAt(path);
    }

    // Outlives the stores, which are locals of the test bodies, so the folder is still there while
    // a store is being destroyed.
    TempFolder folder_;
};

TEST_F(ConfigTest, AnEmptyStoreGivesTheCompiledInDefaults)
{
    auto config = StoreWith("");
    EXPECT_EQ(ReadWindowSize(*config), wxSize(800, 500));
    PaneFontSetting braille = ReadPaneFont(*config, PaneKind::Braille);
    EXPECT_EQ(braille.face, "Courier New");
    EXPECT_EQ(braille.pointSize, 12);
    EXPECT_EQ(braille.weight, wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(braille.family, wxFONTFAMILY_TELETYPE);
    PaneFontSetting text = ReadPaneFont(*config, PaneKind::Text);
    EXPECT_EQ(text.face, "Arial");
    EXPECT_EQ(text.pointSize, 11);
    EXPECT_EQ(text.weight, wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(text.family, wxFONTFAMILY_SWISS);
    DisplayOptions options;
    ReadDisplayOptions(*config, options);
    EXPECT_FALSE(options.showParagraphMarks);
    EXPECT_FALSE(options.showPhraseModes);
    EXPECT_TRUE(options.pageFlipSound);
    // The argument makes the count include subgroups; without it keys such as /window/width would
    // go unnoticed. wxConfig can be set to record defaults as they are read, which this would
    // catch.
    EXPECT_EQ(ReadPageSetupDefaults(*config), PageSetup());
    // Reading wrote nothing back.
    EXPECT_EQ(config->GetNumberOfEntries(true), 0u);
}

// Whole numbers from 1 up are clamped between 320 x 240 and the screen: 50 x 10 gives 320 x 240,
// and 5000 wide gives 1280. Zero, negative, fractional, overflowing or non-numeric text counts as
// no value and gives 800 x 500.
TEST_F(ConfigTest, StoredWindowSizesAreRangeChecked)
{
    const wxSize screen(1280, 1024);
    const struct {
        const char* width;
        const char* height;
        wxSize expected;
    } cases[] = {
        {"1024", "700", wxSize(1024, 700)},
        {"0", "-5", wxSize(800, 500)},
        {"wide", "", wxSize(800, 500)},
        {"99999999999999999999", "12.5", wxSize(800, 500)},
        {"50", "10", wxSize(320, 240)},
        {"1", "1", wxSize(320, 240)},
        {"5000", "2147483647", wxSize(1280, 1024)},
        {" 900 ", "600", wxSize(900, 600)},
    };
    for (const auto& c : cases) {
        auto config = StoreWith("");
        // Written through the store, not as file text, so the blanks of " 900 " reach the reader;
        // wxFileConfig skips blanks after the '=' when it parses a file.
        config->Write(ConfigKey::WindowWidth, c.width);
        config->Write(ConfigKey::WindowHeight, c.height);
        EXPECT_EQ(ReadWindowSize(*config, screen), c.expected) << c.width << " x " << c.height;
    }
}

// Holds only while kMaxWindowExtent is no more than 20000, the smaller of the two stored extents.
TEST_F(ConfigTest, WithoutAKnownScreenTheLimitIsTheLargestExtent)
{
    auto config = StoreWith("[window]\nwidth=100000\nheight=20000\n");
    EXPECT_EQ(ReadWindowSize(*config), wxSize(kMaxWindowExtent, kMaxWindowExtent));
}

// Weights are accepted on two scales: 90, 91 and 92 read as normal, light and bold, and 400 and
// 700 as normal and bold; 5 and 2000 fall back to normal. A size below 1 gives the default 12, but
// one that is too large gives kMaxFontPoints. A face of blanks counts as none.
TEST_F(ConfigTest, PaneFontsTakeDefaultsForUnusableValues)
{
    const struct {
        const char* size;
        const char* weight;
        const char* face;
        int expectedSize;
        wxFontWeight expectedWeight;
        const char* expectedFace;
    } cases[] = {
        {"14", "92", "Noto Sans Mono", 14, wxFONTWEIGHT_BOLD, "Noto Sans Mono"},
        {"9", "91", "DejaVu Sans", 9, wxFONTWEIGHT_LIGHT, "DejaVu Sans"},
        {"10", "90", "Courier New", 10, wxFONTWEIGHT_NORMAL, "Courier New"},
        {"10", "700", "x", 10, wxFONTWEIGHT_BOLD, "x"},
        {"0", "5", "", 12, wxFONTWEIGHT_NORMAL, "Courier New"},
        {"-3", "2000", "   ", 12, wxFONTWEIGHT_NORMAL, "Courier New"},
        {"big", "bold", "Courier New", 12, wxFONTWEIGHT_NORMAL, "Courier New"},
        {"100000", "400", "Courier New", kMaxFontPoints, wxFONTWEIGHT_NORMAL, "Courier New"},
    };
    for (const auto& c : cases) {
        auto config = StoreWith("");
        config->Write(ConfigKey::BrailleFontSize, c.size);
        config->Write(ConfigKey::BrailleFontWeight, c.weight);
        config->Write(ConfigKey::BrailleFontName, c.face);
        PaneFontSetting font = ReadPaneFont(*config, PaneKind::Braille);
        EXPECT_EQ(font.pointSize, c.expectedSize) << c.size;
        EXPECT_EQ(font.weight, c.expectedWeight) << c.weight;
        EXPECT_EQ(font.face, c.expectedFace) << "'" << c.face << "'";
        // The other pane is untouched by the braille keys.
        EXPECT_EQ(ReadPaneFont(*config, PaneKind::Text).pointSize, 11);
    }
}

// The stored mark and page values are the opposite of the defaults, so both assertions fail if the
// reader skips those keys.
TEST_F(ConfigTest, DisplayOptionsChangeOnlyWhenStored)
{
    auto config = StoreWith("[show]\nmark=1\nmode=maybe\n[alarm]\npage=0\n");
    DisplayOptions options;
    options.showPhraseModes = true;  // an unreadable key keeps what the caller had
    ReadDisplayOptions(*config, options);
    EXPECT_TRUE(options.showParagraphMarks);
    EXPECT_TRUE(options.showPhraseModes);
    EXPECT_FALSE(options.pageFlipSound);
}

// A missing key takes its own default, so width=30 alone is kept, but one unusable value discards
// the stored keys beside it. Margins must leave room: width 20 less 10 and 10 leaves 0 cells and
// is refused. An indent must be smaller than the width, so 10 of 10 fails. Too large a width is
// refused, not clamped as a window's is.
TEST_F(ConfigTest, PageDefaultsAreUsedOnlyWhenAPageCouldUseThem)
{
    const struct {
        const char* text;
        PageSetup expected;
    } cases[] = {
        {"[page]\nwidth=32\nheight=25\nindent=4\n[page/margin]\ntop=1\nright=2\nbottom=1\nleft=3\n",
         {32, 25, {1, 2, 1, 3}, 4}},
        {"[page]\nwidth=30\n", {30, 26, {0, 0, 0, 0}, 2}},
        {"[page]\nwidth=0\n", PageSetup()},
        {"[page]\nheight=-1\n", PageSetup()},
        {"[page]\nwidth=20\n[page/margin]\nleft=10\nright=10\n", PageSetup()},
        {"[page]\nheight=10\n[page/margin]\ntop=5\nbottom=5\n", PageSetup()},
        {"[page]\nindent=0\n", PageSetup()},
        {"[page]\nwidth=10\nindent=10\n", PageSetup()},
        {"[page]\nwidth=10001\n", PageSetup()},
        {"[page]\nwidth=99999999999999999999\n", PageSetup()},
        {"[page/margin]\nleft=-1\n", PageSetup()},
        {"[page]\nwidth=forty\n", PageSetup()},
    };
    for (const auto& c : cases) {
        auto config = StoreWith(c.text);
        EXPECT_EQ(ReadPageSetupDefaults(*config), c.expected) << c.text;
    }
}

TEST_F(ConfigTest, WrittenSettingsReadBackAfterAFlush)
{
    // Neither sub nor folder exists yet, so the code under test has to make them before the flush
    // can succeed.
    wxString path = folder_.File("sub/folder/kalto.conf");
    {
        auto config = NewConfigAt(path);
        WriteWindowSize(*config, wxSize(1000, 640));
        WritePaneFont(*config, PaneKind::Text, {"DejaVu Sans", 15, wxFONTWEIGHT_BOLD, wxFONTFAMILY_SWISS});
        WriteDisplayOption(*config, ConfigKey::PageFlipSound, false);
        WritePageSetupDefaults(*config, PageSetup{36, 24, {1, 1, 1, 1}, 3});
        ASSERT_TRUE(config->Flush());
    }
    ASSERT_TRUE(wxFileName::FileExists(path));
    // The first store is gone by now, so these values can come only from the file.
    auto config = NewConfigAt(path);
    EXPECT_EQ(ReadWindowSize(*config), wxSize(1000, 640));
    PaneFontSetting text = ReadPaneFont(*config, PaneKind::Text);
    EXPECT_EQ(text.face, "DejaVu Sans");
    EXPECT_EQ(text.pointSize, 15);
    EXPECT_EQ(text.weight, wxFONTWEIGHT_BOLD);
    DisplayOptions options;
    ReadDisplayOptions(*config, options);
    EXPECT_FALSE(options.pageFlipSound);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    EXPECT_EQ(ReadPageSetupDefaults(*config), (PageSetup{36, 24, {1, 1, 1, 1}, 3}));
    long width = 0;
    // Reads the literal key, so renaming it in reader and writer together, which would orphan
    // settings users have already stored, still fails here.
    EXPECT_TRUE(config->Read("/window/width", &width));
    EXPECT_EQ(width, 1000);
}

TEST_F(ConfigTest, ADamagedFileIsReadSilentlyWithDefaults)
{
    RecordingLog log;
    auto config = StoreWith("[window\nwidth\n=\n\x01\x02\xff\xfe garbage\n[[]]\nheight=abc\n[font/text]\nsize=\n");
    EXPECT_EQ(ReadWindowSize(*config), wxSize(800, 500));
    EXPECT_EQ(ReadPaneFont(*config, PaneKind::Text).pointSize, 11);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ConfigTest, TheUserStoreLivesInTheXdgConfigFolder)
{
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", folder_.File("xdg").utf8_str(), 1), 0);
    EXPECT_EQ(UserConfigPath(), folder_.File("xdg/kalto.conf"));

    // While XDG_CONFIG_HOME is set it takes precedence, so it has to go before the fallback to
    // .config under HOME can be seen.
    unsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(setenv("HOME", folder_.Path().utf8_str(), 1), 0);
    EXPECT_EQ(UserConfigPath(), folder_.File(".config/kalto.conf"));

    // The folder is made when missing, so the first flush can write.
    auto config = NewUserConfig();
    // wxFileConfig's Flush succeeds without writing when nothing has changed, so an entry is
    // needed for the file to appear.
    config->Write(ConfigKey::ShowMarks, true);
    ASSERT_TRUE(config->Flush());
    EXPECT_TRUE(wxFileName::FileExists(folder_.File(".config/kalto.conf")));
}

}  // namespace
