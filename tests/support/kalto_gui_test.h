// Support for window tests under Xvfb with a window manager.
//
// A test program linked with kalto_gui_test_support (kalto_test(... GUI ...))
// gets its own main: the toolkit starts once per program, toolkit assertions
// fail the running test, log messages go to stderr instead of message boxes,
// GTK keeps its files in a private folder, and without DISPLAY every test is
// skipped. Tests derive their fixture from GuiTest:
//
//   class MyDialogTest : public kalto_test::GuiTest {};
//
//   TEST_F(MyDialogTest, EscapeClosesTheBox)
//   {
//       KALTO_REQUIRE_WINDOW_MANAGER();      // focus needs a window manager
//       MyDialog dialog(nullptr);
//       kalto_test::WhenModalShown escape([](GtkWindow*) { kalto_test::PressKey(WXK_ESCAPE); });
//       EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
//       EXPECT_TRUE(escape.Ran());
//   }
//
// A modal that stays up past the watchdog's deadline is cancelled and fails
// the test. Wait for a condition with WaitFor, never a fixed sleep.
#ifndef KALTO_TESTS_SUPPORT_KALTO_GUI_TEST_H
#define KALTO_TESTS_SUPPORT_KALTO_GUI_TEST_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/timer.h>

typedef struct _GtkWindow GtkWindow;

namespace kalto_test {

// Runs the toolkit's events until condition() holds or timeoutMs have
// passed; returns the last answer of condition(). Blocks in the event loop
// between events, so it neither spins nor sleeps.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// Runs the toolkit's events until every idle callback queued so far (GTK's
// own, such as its accessibility reports, included) has run.
bool WaitForIdleCallbacks(int timeoutMs = 5000);

// True when a window manager runs on the display (focus and activation then
// work as for a user).
bool HasWindowManager();

// Presses and releases a key, as a user would, into the window that has the
// focus (modifiers: wxMOD_CONTROL, wxMOD_SHIFT, ...).
void PressKey(int keyCode, int modifiers = wxMOD_NONE);
// Presses a key (a printable ASCII character) with its modifiers, holds it
// down for holdMs while the toolkit's events run, and lets it go, key
// first, as a person's finger does (about 120 ms for a shortcut): what the
// key starts may reach a screen reader while the key is still down.
void HoldKey(int keyCode, int modifiers, int holdMs);

// The GTK window of the modal dialog now on screen, the toolkit's own
// dialogs and native ones (the message box) alike; null when there is none.
GtkWindow* FindShownModal();

// Ends every modal dialog on screen with Cancel; returns how many it ended.
int CancelShownModals();

// Ends a modal that has been up for longer than the deadline (with Cancel)
// and fails the running test. Each modal is timed from when it came up, so a
// test that opens many dialogs one after the other on a busy machine is not
// taken for a hung one. GuiTest arms one for every test.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int deadlineMs);
    ~ModalWatchdog();
    bool Fired() const { return fired_; }

private:
    void OnTimer(wxTimerEvent&);

    wxTimer timer_;
    int deadlineMs_;
    // The modals up at the last look; compared, never dereferenced.
    std::vector<GtkWindow*> shown_;
    bool fired_ = false;
};

// Runs action once, inside the event loop of the next modal dialog, when the
// dialog is on screen and drawn (and active, where a window manager runs,
// unless the dialog takes no focus).
// The action may press keys, take screenshots or end the dialog. Fails the
// test when the dialog does not come up within timeoutMs.
class WhenModalShown {
public:
    explicit WhenModalShown(std::function<void(GtkWindow*)> action, int timeoutMs = 5000);
    ~WhenModalShown();
    bool Ran() const;

private:
    struct State;
    class Hook;
    std::shared_ptr<State> state_;
    std::unique_ptr<Hook> hook_;
};

// Waits until the window (a top-level wx window's or a native dialog's GTK
// window) has been mapped and painted; active too when activate is true and a
// window manager runs.
bool WaitUntilDrawn(GtkWindow* window, bool activate = true, int timeoutMs = 5000);
bool WaitUntilDrawn(wxWindow* topLevel, bool activate = true, int timeoutMs = 5000);

// Saves what the screen shows of the window, frame included, as
// <build>/screenshots/<name>.png; returns the path or an empty string.
wxString SaveScreenshot(GtkWindow* window, const wxString& name);
wxString SaveScreenshot(wxWindow* topLevel, const wxString& name);

// What the screen shows of a window's client area (a pane, a panel), read
// back from the display as a user would see it; an empty image when the
// window is not on screen. Compare two captures to tell whether a window
// was repainted.
wxImage CaptureOnScreen(wxWindow* window);

// A configuration file of the test's own in a fresh temporary folder,
// installed as the toolkit's configuration while the object lives (never the
// user's); removed with the folder afterwards.
class TempConfig {
public:
    TempConfig();
    ~TempConfig();
    wxFileConfig& Config() { return *config_; }
    const wxString& Path() const { return path_; }
    // The file's content as written so far (flushes first).
    std::string Contents();

private:
    wxString folder_;
    wxString path_;
    wxFileConfig* config_;
    wxConfigBase* previous_;
};

// While alive, toolkit assertions are counted here instead of failing the
// test: for cases that are meant to assert.
class AssertCatcher {
public:
    AssertCatcher();
    ~AssertCatcher();
    int Count() const;
    std::string LastMessage() const;
};

// What a message box answered by wxTEST_DIALOG was shown with.
struct MessageBoxSeen {
    bool shown = false;
    wxString message;
    wxString caption;
    long style = 0;
};

// A wxTEST_DIALOG expectation for a message box: records what was shown and
// ends the box with endCode (wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO):
//
//   MessageBoxSeen seen;
//   wxTEST_DIALOG(answer = KaltoMessageBox(...), ExpectMessageBox(wxID_OK, &seen));
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
public:
    ExpectMessageBox(int endCode, MessageBoxSeen* seen) : endCode_(endCode), seen_(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    int endCode_;
    MessageBoxSeen* seen_;
};

// One object of the accessibility tree as a screen reader reads it through
// AT-SPI.
struct AccessibleNode {
    int depth = 0;
    std::string role;  // AT-SPI role name: "dialog", "text", "label", ...
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // screen coordinates
    std::vector<std::string> states;          // "focused", "showing", ...
    bool Has(const std::string& state) const;
};

// Reads this process's accessibility tree through AT-SPI (pyatspi, in a
// child process), waiting until an object named waitForName exists. Needs an
// accessibility bus: the test program is registered with kalto_test(...
// GUI ATSPI), which runs it in a private session. Pumps events meanwhile.
bool ReadAccessibleTree(std::vector<AccessibleNode>& nodes, const std::string& waitForName, int timeoutMs = 20000);
const AccessibleNode* FindAccessible(const std::vector<AccessibleNode>& nodes, const std::string& role,
                                     const std::string& name);

// Runs one of the AT-SPI scripts of tests/support on this process (it
// receives --pid, --timeout and --out before the arguments) while the
// toolkit's events are pumped; lines receives what it wrote. Fails the test
// when the script fails.
bool RunAccessibilityScript(const std::string& script, const std::vector<std::string>& arguments,
                            std::vector<std::string>& lines, int timeoutMs = 20000);

// Reads and drives the text object of this process with the role and name
// through AT-SPI, step by step (atspi_text_probe.py lists the steps); each
// answer is a line of fields, the first naming the step. Needs a program
// registered with kalto_test(... ATSPI).
std::vector<std::vector<std::string>> ProbeAccessibleText(const std::string& role, const std::string& name,
                                                          const std::vector<std::string>& steps, int timeoutMs = 20000);

// Fixture of every window test: a watchdog per test, and whatever windows
// the test left are destroyed afterwards.
class GuiTest : public ::testing::Test {
protected:
    static constexpr int kWatchdogMs = 20000;

    void SetUp() override;
    void TearDown() override;
    // For a test that keeps a dialog up longer on purpose (one that fills
    // every field of a dialog under a screen reader): how long one modal may
    // stay up, for the rest of the test.
    void SetWatchdogDeadline(int deadlineMs);

private:
    std::unique_ptr<ModalWatchdog> watchdog_;
};

}  // namespace kalto_test

// Skips the test, saying why, when no window manager runs (scripts/test.sh
// starts openbox on its display).
#define KALTO_REQUIRE_WINDOW_MANAGER()                                                                                 \
    do {                                                                                                               \
        if (!kalto_test::HasWindowManager())                                                                           \
            GTEST_SKIP() << "needs a window manager on the display (scripts/test.sh runs openbox)";                    \
    } while (0)

#endif
