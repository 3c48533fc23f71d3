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

TEST_F(InstantMessageTest, GoesByItselfWhenTheWindowManagerNeverActivatesIt)
{
    KaltoInstantMessageDialog box(nullptr, wxS("Overwrite Mode"));
    // As under focus-stealing prevention: the box is shown but never focused.
    gtk_window_set_accept_focus(GTK_WINDOW(box.GetHandle()), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(box.GetHandle()), FALSE);
    WatchActivation(box);
    wxStopWatch shown;
    box.Announce(wxS("Overwrite Mode"));
    EXPECT_TRUE(box.IsShown());
    EXPECT_FALSE(box.IsModal());
    ASSERT_TRUE(kalto_test::WaitFor([&] { return !box.IsShown(); }, 10000));
    EXPECT_FALSE(activated_);
    EXPECT_GE(shown.Time(), KaltoInstantMessageDialog::kShowMilliseconds);
}

// The message passes over its owner without taking the focus from it, so
// that a screen reader announces it once and does not read the owner again
// when it goes; every key typed while it is up reaches the owner.
TEST_F(InstantMessageTest, LeavesTheFocusAndTheKeysWithItsOwnerAndGoesByItself)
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
    wxStopWatch shown;
    box.Announce(wxS("Insert Mode"));
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&box, false));
    EXPECT_FALSE(kalto_test::SaveScreenshot(&box, wxS("instant_message")).empty());
    EXPECT_TRUE(gtk_window_is_active(GTK_WINDOW(owner.GetHandle())));
    EXPECT_FALSE(gtk_window_is_active(GTK_WINDOW(box.GetHandle())));
    kalto_test::PressKey('x');
    kalto_test::PressKey('y');
    EXPECT_TRUE(kalto_test::WaitFor([&] { return field->GetValue() == wxS("xy"); })) << field->GetValue();
    EXPECT_TRUE(box.IsShown()) << "the keys went while the box was up";
    ASSERT_TRUE(kalto_test::WaitFor([&] { return !box.IsShown(); }));
    EXPECT_GE(shown.Time(), KaltoInstantMessageDialog::kShowMilliseconds);
    EXPECT_FALSE(activated_);
    EXPECT_EQ(wxWindow::FindFocus(), field);
}

// A message while another is up takes its place in the same box, fitted to
// it and centred again, and has its full time.
TEST_F(InstantMessageTest, ANewMessageReplacesTheOneUp)
{
    wxFrame owner(nullptr, wxID_ANY, wxS("Owner"), wxPoint(100, 120), wxSize(601, 401));
    KaltoInstantMessageDialog box(&owner, wxS("Overwrite Mode"));
    box.Announce(wxS("Overwrite Mode"));
    const wxSize first = box.GetSize();
    const wxString longer = wxS("Overwrite Mode with a much longer announcement after it");
    const struct {
        const wxString message;
        bool wider;
    } messages[] = {{longer, true}, {wxS("Half"), false}};
    wxStopWatch shown;
    for (const auto& m : messages) {
        SCOPED_TRACE(m.message);
        shown.Start();
        box.Announce(m.message);
        EXPECT_TRUE(box.IsShown());
        EXPECT_EQ(box.GetTitle(), m.message);
        EXPECT_EQ(GetAccessibleName(&box), m.message);
        EXPECT_EQ(box.GetSize().x > first.x, m.wider) << box.GetSize().x << " against " << first.x;
        const wxRect frame = owner.GetRect();
        const wxSize size = box.GetSize();
        EXPECT_EQ(box.GetPosition(),
                  wxPoint(frame.x + (frame.width - size.x) / 2, frame.y + (frame.height - size.y) / 2));
    }
    ASSERT_TRUE(kalto_test::WaitFor([&] { return !box.IsShown(); }, 10000));
    EXPECT_GE(shown.Time(), KaltoInstantMessageDialog::kShowMilliseconds);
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
