#include "dialogs/kalto_instant_message_dialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>

#include "dialogs/kalto_accessible.h"
#include "kalto_gui_test.h"

namespace {

class InstantMessageTest : public kalto_test::GuiTest {
protected:
    // Records whether the box was ever activated; the box's own handler
    // still runs after this one.
    void WatchActivation(wxDialog& box)
    {
        box.Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
            if (event.GetActive())
                activated_ = true;
            event.Skip();
        });
    }

    bool activated_ = false;
};

TEST_F(InstantMessageTest, ClosesByItselfWhenTheWindowManagerNeverActivatesIt)
{
    KaltoInstantMessageDialog box(nullptr, wxS("Overwrite Mode"));
    // As under focus-stealing prevention: the box is shown but never focused.
    gtk_window_set_accept_focus(GTK_WINDOW(box.GetHandle()), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(box.GetHandle()), FALSE);
    WatchActivation(box);
    wxStopWatch shown;
    EXPECT_EQ(box.ShowModal(), wxID_OK);
    EXPECT_FALSE(activated_);
    EXPECT_GE(shown.Time(), KaltoInstantMessageDialog::kShowMilliseconds);
}

// The message passes over its owner without taking the focus from it, so
// that a screen reader announces it once and does not read the owner again
// when it goes; it is modal all the same, and keys typed meanwhile do not
// reach the owner.
TEST_F(InstantMessageTest, LeavesTheFocusWithItsOwnerAndClosesByItself)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    wxFrame owner(nullptr, wxID_ANY, wxS("Owner"), wxPoint(100, 100), wxSize(600, 400));
    wxTextCtrl* field = new wxTextCtrl(&owner, wxID_ANY);
    owner.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&owner));
    field->SetFocus();
    ASSERT_TRUE(kalto_test::WaitFor([&] { return wxWindow::FindFocus() == field; }));
    KaltoInstantMessageDialog box(&owner, wxS("Insert Mode"));
    WatchActivation(box);
    bool ownerActive = false;
    kalto_test::WhenModalShown typing([&](GtkWindow* window) {
        ownerActive = gtk_window_is_active(GTK_WINDOW(owner.GetHandle()));
        EXPECT_FALSE(gtk_window_is_active(window));
        kalto_test::PressKey('x');
    });
    wxStopWatch shown;
    EXPECT_EQ(box.ShowModal(), wxID_OK);
    EXPECT_GE(shown.Time(), KaltoInstantMessageDialog::kShowMilliseconds);
    EXPECT_TRUE(typing.Ran());
    EXPECT_FALSE(activated_);
    EXPECT_TRUE(ownerActive);
    EXPECT_EQ(field->GetValue(), wxString());
}

TEST_F(InstantMessageTest, EscapeClosesIt)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    wxFrame owner(nullptr, wxID_ANY, wxS("Owner"), wxPoint(100, 100), wxSize(600, 400));
    owner.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&owner));
    KaltoInstantMessageDialog box(&owner, wxS("Grade 2 U.S. English"));
    wxString shot;
    kalto_test::WhenModalShown escape([&](GtkWindow* window) {
        shot = kalto_test::SaveScreenshot(window, wxS("instant_message"));
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(box.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(escape.Ran());
    EXPECT_FALSE(shot.empty());
}

TEST_F(InstantMessageTest, IsNamedByItsMessageAndCentredOverItsOwner)
{
    wxFrame owner(nullptr, wxID_ANY, wxS("Owner"), wxPoint(100, 120), wxSize(601, 401));
    const wxString message = wxString::FromUTF8("點字模式：粵語");
    KaltoInstantMessageDialog box(&owner, message);
    EXPECT_EQ(box.GetTitle(), message);
    EXPECT_EQ(box.GetName(), message);
    EXPECT_EQ(GetAccessibleName(&box), message);
    const wxRect frame = owner.GetRect();
    const wxSize size = box.GetSize();
    EXPECT_EQ(box.GetPosition(), wxPoint(frame.x + (frame.width - size.x) / 2, frame.y + (frame.height - size.y) / 2));

    KaltoInstantMessageDialog longer(nullptr, message + wxS(" with a much longer announcement after it"));
    EXPECT_GT(longer.GetSize().x, size.x);
}

}  // namespace
