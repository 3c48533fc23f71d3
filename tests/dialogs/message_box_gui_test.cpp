/*
 * Follows KaltoMessageBox from the requested style to the answer it returns. The first test
 * replaces the modal loop with a hook that records the box and supplies an end code, so each
 * mapping can be tried without a real window. The second opens the real box and answers it with a
 * key press. The caption is set apart from the calls through SetMessageBoxCaption, so the fixture
 * sets it before each test and clears it afterwards.
 */
#include "dialogs/kalto_dialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "kalto_gui_test.h"

namespace {

using kalto_test::ExpectMessageBox;
using kalto_test::MessageBoxSeen;

class MessageBoxTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        SetMessageBoxCaption(displayName_);
    }
    void TearDown() override
    {
        // The caption outlives the fixture, so it is emptied here to keep it from reaching later
        // tests.
        SetMessageBoxCaption(wxString());
        GuiTest::TearDown();
    }

    wxString displayName_ = wxS("Kalto");
};

TEST_F(MessageBoxTest, TheBoxShowsTheAdjustedStyleUnderTheDisplayNameAndMapsItsAnswer)
{
    // A Yes/No question is shown with OK and Cancel, yet the caller still gets wxYES or wxNO. The
    // same wxID_CANCEL therefore means wxNO there, but wxCANCEL for a box that asked for OK and
    // Cancel itself.
    const struct {
        const char* what;
        long style;
        int endCode;
        long shownStyle;
        int answer;
    } cases[] = {
        {"error", wxOK | wxICON_ERROR, wxID_OK, wxOK | wxICON_ERROR, wxOK},
        {"notice: the toolkit adds the OK button", wxICON_INFORMATION, wxID_OK, wxOK | wxICON_INFORMATION, wxOK},
        {"question, OK", wxYES_NO, wxID_OK, wxOK | wxCANCEL | wxICON_QUESTION, wxYES},
        {"question, Cancel", wxYES_NO | wxICON_QUESTION, wxID_CANCEL, wxOK | wxCANCEL | wxICON_QUESTION, wxNO},
        {"replace file, Cancel", wxOK | wxCANCEL | wxICON_QUESTION, wxID_CANCEL, wxOK | wxCANCEL | wxICON_QUESTION,
         wxCANCEL},
        {"save changes, No", wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, wxID_NO,
         wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, wxNO},
        {"save changes, Cancel", wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, wxID_CANCEL,
         wxYES_NO | wxCANCEL | wxICON_EXCLAMATION, wxCANCEL},
    };
    for (const auto& c : cases) {
        const wxString message = wxString::FromUTF8(c.what);
        MessageBoxSeen seen;
        int answer = 0;
        wxTEST_DIALOG(answer = KaltoMessageBox(message, c.style), ExpectMessageBox(c.endCode, &seen));
        EXPECT_TRUE(seen.shown) << c.what;
        EXPECT_EQ(seen.message, message) << c.what;
        EXPECT_EQ(seen.caption, displayName_) << c.what;
        // The table leaves wxCENTRE out, so that placement flag is masked before the comparison.
        EXPECT_EQ(seen.style & ~wxCENTRE, c.shownStyle) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
    }
}

TEST_F(MessageBoxTest, TheRealBoxIsAnsweredFromTheKeyboard)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // Escape on a box with only an OK button answers wxCANCEL, not wxOK.
    const struct {
        const char* what;
        long style;
        int key;
        int answer;
        const char* screenshot;
    } cases[] = {
        {"Search from the beginning?", wxYES_NO, WXK_RETURN, wxYES, "message_box_question"},
        {"Search from the beginning?", wxYES_NO, WXK_ESCAPE, wxNO, nullptr},
        {"Unable to open file.", wxOK | wxICON_ERROR, WXK_RETURN, wxOK, "message_box_error"},
        {"Unable to open file.", wxOK | wxICON_ERROR, WXK_ESCAPE, wxCANCEL, nullptr},
    };
    for (const auto& c : cases) {
        wxString title;
        wxString shot;
        // Must be set up before KaltoMessageBox, which does not return until the box is closed.
        // The title and screenshot are taken before the key press because that press ends the box.
        kalto_test::WhenModalShown press([&](GtkWindow* window) {
            title = wxString::FromUTF8(gtk_window_get_title(window));
            if (c.screenshot)
                shot = kalto_test::SaveScreenshot(window, c.screenshot);
            kalto_test::PressKey(c.key);
        });
        EXPECT_EQ(KaltoMessageBox(wxString::FromUTF8(c.what), c.style), c.answer) << c.what;
        EXPECT_TRUE(press.Ran()) << c.what;
        EXPECT_EQ(title, displayName_) << c.what;
        if (c.screenshot) {
            EXPECT_FALSE(shot.empty()) << c.what;
        }
    }
}

TEST_F(MessageBoxTest, WithoutADisplayNameTheCaptionIsEmpty)
{
    // Undoes the caption from SetUp to reach the state before any name is set.
    SetMessageBoxCaption(wxString());
    MessageBoxSeen seen;
    int answer = 0;
    wxTEST_DIALOG(answer = KaltoMessageBox(wxS("early"), wxOK), ExpectMessageBox(wxID_OK, &seen));
    EXPECT_EQ(answer, wxOK);
    EXPECT_TRUE(seen.caption.empty());
}

}  // namespace
