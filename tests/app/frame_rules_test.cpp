/*
 * Calls the functions that build the window title, the file dialog's wildcard, the paste message
 * and the tutorial's path directly, and compares their results with fixed texts. Titles, paste
 * messages and tutorial pages are checked from tables, the wildcard call by call. Where Chinese is
 * checked too, the English comparisons come first, because the staged catalogue is an object that
 * stays until the test's end.
 */
#include "app/kalto_frame_rules.h"

#include <gtest/gtest.h>

#include <wx/file.h>

#include <string>

#include "app_fixture.h"
#include "kalto_test_catalogue.h"

namespace {

TEST(WindowTitle, NameModifiedMarkAndProgram)
{
    // A path is cut to its last part, so "/home/ann/story.klt" gives "story.klt". With an empty
    // path the title uses the display name, and in the last row the path is enough by itself.
    const struct {
        const char* path;
        const char* displayName;
        bool modified;
        const char* expected;
    } cases[] = {
        {"/home/ann/story.klt", "/home/ann/story.klt", false, "story.klt - Kalto"},
        {"/home/ann/story.klt", "/home/ann/story.klt", true, "story.klt * - Kalto"},
        {"", "doc1.klt", false, "doc1.klt - Kalto"},
        {"", "notes.klt", true, "notes.klt * - Kalto"},
        {"/home/ann/\xe6\x95\x85\xe4\xba\x8b.klt", "", false, "\xe6\x95\x85\xe4\xba\x8b.klt - Kalto"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowTitle(ByteString(c.path), ByteString(c.displayName), c.modified, "Kalto"),
                  wxString::FromUTF8(c.expected))
            << c.path;
    }
}

TEST(DocumentWildcard, PatternsJoinedForTheEyeAndKeptForTheFilter)
{
    // Bars separate each label from its filter. Only the label gets a space after its semicolons,
    // because the toolkit splits the filter part at the semicolons: "*.klt;*.btt" is shown as
    // "(*.klt; *.btt)" and filters as "*.klt;*.btt".
    EXPECT_EQ(DocumentWildcard(ByteString("*.klt;*.btt;*.brl;*.bfm;*.txt")),
              "Kalto Files (*.klt; *.btt; *.brl; *.bfm; *.txt)|*.klt;*.btt;*.brl;*.bfm;*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(DocumentWildcard(ByteString("*.klt")), "Kalto Files (*.klt)|*.klt|All Files (*.*)|*.*");
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    EXPECT_EQ(DocumentWildcard(ByteString("*.klt;*.btt")),
              wxString::FromUTF8("Kalto \xe6\xaa\x94\xe6\xa1\x88 (*.klt; *.btt)|*.klt;*.btt|"
                                 "\xe6\x89\x80\xe6\x9c\x89\xe6\xaa\x94\xe6\xa1\x88 (*.*)|*.*"));
}

TEST(PasteLossMessage, HowManyCharactersWereLeftOutOrThatNothingWasPasted)
{
    // No loss gives an empty message. The flag outranks the count: {4, true} says that nothing was
    // pasted and leaves the 4 out.
    const struct {
        int dropped;
        bool nothingTaken;
        const char* english;
        const char* chinese;
    } cases[] = {
        {0, false, "", ""},
        {1, false, "The text was pasted without 1 character, which the Braille Window cannot hold.",
         "文字已貼上，但少了 1 個字元：點字視窗無法容納這些字元。"},
        {12, false, "The text was pasted without 12 characters, which the Braille Window cannot hold.",
         "文字已貼上，但少了 12 個字元：點字視窗無法容納這些字元。"},
        {4, true, "Nothing was pasted: the Braille Window holds braille only, and the text has none.",
         "沒有貼上任何內容：點字視窗只能容納點字，而這段文字沒有點字。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteLossMessage(c.dropped, c.nothingTaken), wxString::FromUTF8(c.english)) << c.dropped;
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    for (const auto& c : cases)
        EXPECT_EQ(PasteLossMessage(c.dropped, c.nothingTaken), wxString::FromUTF8(c.chinese)) << c.dropped;
}

TEST(TutorialPage, TheCatalogueNamesThePageItsLanguageHasWhenItIsThere)
{
    TempFolder folder;
    const wxString program = folder.Path() + "/";
    // Empty files are enough, since the cases look only at which path comes back.
    for (const char* page : {"tutorial.html", "tutorial.zh_TW.html"})
        ASSERT_TRUE(wxFile().Create(program + page));
    // The "." row joins to the folder itself, which exists, so finding something under the name is
    // not enough to make it a page.
    const struct {
        const char* named;  // what the catalogue names
        const char* opened;
    } cases[] = {
        {"tutorial.html", "tutorial.html"},
        {"tutorial.zh_TW.html", "tutorial.zh_TW.html"},
        // A language whose page is not staged, or a name that is no page
        // beside the program, gives the English page.
        {"tutorial.de.html", "tutorial.html"},
        {"", "tutorial.html"},
        {"../tutorial.zh_TW.html", "tutorial.html"},
        {"/etc/passwd", "tutorial.html"},
        {".", "tutorial.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TutorialPagePath(program, c.named), program + c.opened) << c.named;
}

}  // namespace
