/*
 * The About dialog is built with and without icons, in English and in Chinese, and its child
 * controls are then read back. Its three static texts are taken in the order the window lists
 * them: name, version and credits. What a screen reader would announce is checked against the
 * visible text, and one test runs the dialog modally and closes it from the keyboard. The pictures
 * saved along the way need a dialog that is really on the screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/artprov.h>
#include <wx/icon.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "dialog_test_support.h"
#include "dialogs/kalto_about.h"
#include "dialogs/kalto_accessible.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::Children;

// The order of the result is the order in which the child windows are found, and the tests rely on
// it when they use indexes 1 and 2.
std::vector<wxString> Lines(wxWindow* dialog)
{
    std::vector<wxString> lines;
    for (wxStaticText* text : Children<wxStaticText>(dialog))
        lines.push_back(text->GetLabel());
    return lines;
}

// Three icons standing in for start-up's.
class StartUpIcons {
public:
    StartUpIcons()
        : app_(wxArtProvider::GetIcon(wxART_INFORMATION, wxART_MESSAGE_BOX)),
          orvane_(wxArtProvider::GetIcon(wxART_QUESTION, wxART_MESSAGE_BOX)),
          tesmar_(wxArtProvider::GetIcon(wxART_WARNING, wxART_MESSAGE_BOX))
    {
    }
    // The addresses point into this object, so the tests declare it before the dialog and it is
    // destroyed after it.
    AboutImages Images() const { return {&app_, &orvane_, &tesmar_}; }

private:
    wxIcon app_, orvane_, tesmar_;
};

class AboutDialogTest : public kalto_test::GuiTest {};

TEST_F(AboutDialogTest, ShowsTheIconsTheNameTheVersionAndOneCreditPerLine)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    StartUpIcons icons;
    std::unique_ptr<KaltoDialog> dialog(NewAboutDialog(icons.Images()));
    EXPECT_EQ(GetAccessibleName(dialog.get()), wxS("About Kalto"));
    EXPECT_EQ(Children<wxStaticBitmap>(dialog.get()).size(), 3u);
    const std::vector<wxString> lines = Lines(dialog.get());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], wxS("Version 2.3.0"));
    // The last argument switches off the escape character, which is a backslash by default, so the
    // text is split at every line break. The eleven lines name the twelve works looked for below,
    // so one line may credit more than one.
    const wxArrayString credits = wxSplit(lines[2], '\n', 0);
    EXPECT_EQ(credits.size(), 11u);
    for (const char* used : {"wxWidgets", "GTK", "liblouis", "iksemel", "zlib", "iconv", "libcups", "libcanberra",
                             "rime-cantonese", "CC BY 4.0", "OpenCC", "chardet"})
        EXPECT_NE(lines[2].Find(used), wxNOT_FOUND) << used;
    // Each line is heard as it reads, the version line with the program's
    // name: a screen reader reads a dialog's loose lines from three words up.
    const std::vector<wxStaticText*> texts = Children<wxStaticText>(dialog.get());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(GetAccessibleName(texts[0]), lines[0]);
    // The visible line is only "Version 2.3.0", two words, so its accessible name has the
    // program's name put in front.
    EXPECT_EQ(GetAccessibleName(texts[1]), lines[0] + wxS(" Version 2.3.0"));
    EXPECT_EQ(GetAccessibleName(texts[2]), lines[2]);

    // ShowModal does not return until the dialog closes, so the steps to take while it is open
    // have to be set up beforehand.
    kalto_test::WhenModalShown enter([&](GtkWindow* window) {
        // The OK button must have the focus for Return to press it and end the dialog with
        // wxID_OK.
        EXPECT_EQ(wxWindow::FindFocus(), dialog->FindWindow(wxID_OK));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, wxS("about")).empty());
        kalto_test::PressKey(WXK_RETURN);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // Without this check, a dialog that closed by itself would skip the expectations inside the
    // callback unnoticed.
    EXPECT_TRUE(enter.Ran());
}

TEST_F(AboutDialogTest, WithoutIconsTheTextsStand)
{
    // A default AboutImages carries no icons, so the dialog must leave out the bitmaps and still
    // show its three texts.
    std::unique_ptr<KaltoDialog> dialog(NewAboutDialog(AboutImages()));
    EXPECT_TRUE(Children<wxStaticBitmap>(dialog.get()).empty());
    EXPECT_EQ(Lines(dialog.get()).size(), 3u);
}

TEST_F(AboutDialogTest, TheChineseCatalogueTranslatesTheVersionAndEachCredit)
{
    // The catalogue is loaded before the dialog is built, so that the labels are translated as
    // they are made.
    kalto_test::StagedChineseCatalogue catalogue;
    ASSERT_TRUE(catalogue.Loaded()) << "the compiled catalogue is missing";
    StartUpIcons icons;
    std::unique_ptr<KaltoDialog> dialog(NewAboutDialog(icons.Images()));
    EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("\xe9\x97\x9c\xe6\x96\xbc Kalto"));
    const std::vector<wxString> lines = Lines(dialog.get());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], wxString::FromUTF8("\xe7\x89\x88\xe6\x9c\xac 2.3.0"));
    const wxArrayString credits = wxSplit(lines[2], '\n', 0);
    ASSERT_EQ(credits.size(), 11u);
    EXPECT_EQ(credits[0], wxString::FromUTF8("wxWidgets \xe4\xbe\x9d wxWindows Library Licence v3.1 "
                                             "\xe6\x8e\x88\xe6\xac\x8a\xe4\xbd\xbf\xe7\x94\xa8\xe3\x80\x82"));
    // The English wording left in a line would mean that this credit has no translation, even if
    // the number of lines is right.
    for (const wxString& credit : credits)
        EXPECT_EQ(credit.Find(wxS(" used under ")), wxNOT_FOUND) << credit;
    dialog->Show();
    // The dialog is shown without a modal loop here, so the test has to wait for it to be drawn
    // before the picture is taken.
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(dialog.get()));
    EXPECT_FALSE(kalto_test::SaveScreenshot(dialog.get(), wxS("about_zh_TW")).empty());
}

}  // namespace
