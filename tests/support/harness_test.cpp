// The window-test harness itself: what every window test relies on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "kalto_gui_test.h"

namespace {

using kalto_test::WaitFor;

class HarnessTest : public kalto_test::GuiTest {};

// Carries the answer of ShowModal out of the two functions below to the test that runs them.
int hungAnswer = 0;

void HangOnAToolkitDialog()
{
    // Built before the dialog, so it is already watching when ShowModal blocks; nothing else here
    // would end that loop.
    kalto_test::ModalWatchdog watchdog(300);
    wxDialog dialog(nullptr, wxID_ANY, wxS("Hung"));
    hungAnswer = dialog.ShowModal();
}

void HangOnANativeMessageBox()
{
    kalto_test::ModalWatchdog watchdog(300);
    wxMessageDialog box(nullptr, wxS("Nobody answers"), wxS("Hung"), wxOK | wxCANCEL);
    hungAnswer = box.ShowModal();
}

TEST_F(HarnessTest, TheWatchdogCancelsAHungModalAndFailsTheTest)
{
    hungAnswer = 0;
    // The macro swallows the failure the watchdog adds, and passes only if there is exactly one
    // and its message contains "watchdog".
    EXPECT_NONFATAL_FAILURE(HangOnAToolkitDialog(), "watchdog");
    EXPECT_EQ(hungAnswer, wxID_CANCEL);
    // Cleared again, or the wxID_CANCEL left by the first dialog would satisfy the last check
    // whatever the message box returned.
    hungAnswer = 0;
    EXPECT_NONFATAL_FAILURE(HangOnANativeMessageBox(), "watchdog");
    EXPECT_EQ(hungAnswer, wxID_CANCEL);
}

// Each modal is timed on its own: many short ones in a row, longer in all
// than the deadline, are not a hung one.
TEST_F(HarnessTest, TheWatchdogTimesEachModalOnItsOwn)
{
    // Each dialog closes after about 100 ms, while the loop goes on for at least 3000; a watchdog
    // counting from its construction would fire at 2000.
    kalto_test::ModalWatchdog watchdog(2000);
    wxStopWatch clock;
    while (clock.Time() < 3000) {
        wxDialog dialog(nullptr, wxID_ANY, wxS("Brief"));
        wxTimer answer;
        answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_OK); });
        answer.StartOnce(100);
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    }
    EXPECT_FALSE(watchdog.Fired());
}

TEST_F(HarnessTest, AToolkitAssertionFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("broken"), "toolkit assertion");
    // From here the catcher takes the assertion, so the second one is counted and does not fail
    // the test as the first did.
    kalto_test::AssertCatcher caught;
    wxFAIL_MSG("expected");
    EXPECT_EQ(caught.Count(), 1);
    EXPECT_EQ(caught.LastMessage(), "expected");
}

TEST_F(HarnessTest, WaitForRunsEventsUntilTheConditionOrTheDeadline)
{
    bool fired = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    timer.StartOnce(50);
    EXPECT_TRUE(WaitFor([&] { return fired; }));
    EXPECT_FALSE(WaitFor([] { return false; }, 100));
}

// A held key is typed once however long it is held, and goes up after its
// time even when it opened a modal loop that waits for it to go up.
TEST_F(HarnessTest, AHeldKeyIsTypedOnceAndGoesUpInAModalLoopItOpened)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxS("Keys"));
    wxTextCtrl* field = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame));
    field->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
    kalto_test::HoldKey('a', wxMOD_NONE, 900);
    EXPECT_TRUE(WaitFor([&] { return field->GetValue() == wxS("a"); })) << field->GetValue();

    bool upInLoop = false;
    field->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& event) {
        // Key-down events carry the capital letter even without Shift. Control's own press arrives
        // here too and is passed on.
        if (event.GetKeyCode() != 'B') {
            event.Skip();
            return;
        }
        wxDialog dialog(frame, wxID_ANY, wxS("Loop"));
        // Set up before ShowModal, which blocks. The callback waits inside the dialog's loop for
        // Control to go up, and the limit of 5000 lets the dialog end even if it never does.
        kalto_test::WhenModalShown wait([&](GtkWindow*) {
            upInLoop = WaitFor([] { return !wxGetKeyState(WXK_CONTROL); }, 5000);
            dialog.EndModal(wxID_OK);
        });
        dialog.ShowModal();
    });
    kalto_test::HoldKey('b', wxMOD_CONTROL, 120);
    // Checked without waiting, so HoldKey must not return before the dialog has closed.
    EXPECT_TRUE(upInLoop);
    EXPECT_FALSE(wxGetKeyState(WXK_CONTROL));
    frame->Destroy();
}

TEST_F(HarnessTest, ATemporaryConfigurationIsTheToolkitsWhileItLives)
{
    // Passing false keeps Get from creating a configuration on demand, which would change the very
    // state being compared.
    wxConfigBase* before = wxConfigBase::Get(false);
    wxString path;
    {
        kalto_test::TempConfig config;
        // Copied out because the path is needed after config is destroyed, to see that its file is
        // gone.
        path = config.Path();
        EXPECT_EQ(wxConfigBase::Get(false), &config.Config());
        wxConfigBase::Get(false)->Write(wxS("/window/width"), 640);
        EXPECT_NE(config.Contents().find("width=640"), std::string::npos);
    }
    EXPECT_EQ(wxConfigBase::Get(false), before);
    EXPECT_FALSE(wxFileExists(path));
}

}  // namespace
