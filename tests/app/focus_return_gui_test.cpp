// The focus comes back after every message, question and dialog, as a
// keyboard user meets them one after another: F1's message when no browser
// can show the tutorial, then Find with a word that stands before the
// caret, a refused blank target, and the question at the end of the
// document answered each way a user answers it. After each, the window that
// opened it is the active one (for GTK, for the window manager and for the
// toolkit) and the control that had the focus has it again. Many rounds:
// a focus lost now and then is lost all the same.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../dialogs/dialog_test_support.h"
#include "dialogs/kalto_find_dialog.h"
#include "dialogs/kalto_find_rules.h"
#include "editor/kalto_editor.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"

// Last: X's names (None, Status...) are macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

using kalto_test::PressKey;
using kalto_test::WaitFor;

// The X window of a top-level window.
Window XWindowOf(wxWindow* top)
{
    GdkWindow* window = gtk_widget_get_window(top->GetHandle());
    return window ? GDK_WINDOW_XID(window) : None;
}

// The window that holds X's keyboard focus, or the top-level window it is
// inside (GTK gives each top-level window a focus window of its own).
Window XFocusedTopLevel(Display* display, Window top)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    for (Window window = focus; window != None && window != PointerRoot;) {
        if (window == top)
            return top;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        window = parent == root ? None : parent;
    }
    return focus;
}

// The window the window manager names as the active one.
Window XActiveWindow(Display* display)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window active = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1,
                           False, XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32 && items == 1)
            active = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    return active;
}

// What X says of the window: it has the keyboard's input focus, and the
// window manager names it the active window.
bool ActiveForX(wxWindow* top)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const Window window = XWindowOf(top);
    return window != None && XFocusedTopLevel(display, window) == window && XActiveWindow(display) == window;
}

// The window is active for X and for GTK, and the control has the
// toolkit's focus.
bool Focused(wxWindow* top, wxWindow* control)
{
    return gtk_window_is_active(GTK_WINDOW(top->GetHandle())) && ActiveForX(top) && wxWindow::FindFocus() == control;
}

// The native message box on screen, active, whose text starts so.
GtkWindow* ActiveMessageBox(const char* start)
{
    GtkWindow* window = kalto_test::FindShownModal();
    if (!window || !GTK_IS_MESSAGE_DIALOG(window) || !gtk_window_is_active(window))
        return nullptr;
    gchar* text = nullptr;
    g_object_get(window, "text", &text, nullptr);
    const bool match = text && g_str_has_prefix(text, start);
    g_free(text);
    return match ? window : nullptr;
}

// Where the focus is, for a failure: X's focus window, the window manager's
// active window, the toolkit's focus and each top-level window.
std::string DescribeFocus()
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    char buffer[512];
    snprintf(buffer, sizeof buffer, " [X focus %lx revert %d, active %lx, wx focus %p", focus, revert,
             XActiveWindow(display), static_cast<void*>(wxWindow::FindFocus()));
    std::string out = buffer;
    for (wxWindow* top : wxTopLevelWindows) {
        snprintf(buffer, sizeof buffer, "; %s %lx shown %d gtk-active %d", top->GetName().utf8_str().data(),
                 XWindowOf(top), top->IsShown(), gtk_window_is_active(GTK_WINDOW(top->GetHandle())));
        out += buffer;
    }
    return out + "]";
}

// A user at the keyboard: steps in order, each pressing its keys once what
// it waits for holds. The steps run from a timer, so they go on inside every
// modal loop the keys open. A step that waits past its deadline stops the
// script, which then closes whatever modal is up.
class KeyboardUser {
public:
    struct Step {
        std::string waitsFor;
        std::function<bool()> ready;
        std::function<void()> keys;
    };

    KeyboardUser() { timer_.Bind(wxEVT_TIMER, &KeyboardUser::OnTick, this); }
    void Add(std::string waitsFor, std::function<bool()> ready, std::function<void()> keys = nullptr)
    {
        steps_.push_back({std::move(waitsFor), std::move(ready), std::move(keys)});
    }
    // Runs the steps; true when every one came in time, else the failure
    // names the step.
    bool Run(std::string& failure)
    {
        next_ = 0;
        failed_.clear();
        clock_.Start();
        timer_.Start(10);
        WaitFor([&] { return Over(); }, 600000);
        timer_.Stop();
        failure = failed_;
        steps_.clear();
        return failure.empty();
    }

private:
    static constexpr long kStepMs = 10000;

    bool Over() const { return next_ == steps_.size() || !failed_.empty(); }
    void OnTick(wxTimerEvent&)
    {
        if (Over())
            return;
        const Step& step = steps_[next_];
        if (!step.ready()) {
            if (clock_.Time() > kStepMs) {
                failed_ = "waited in vain for " + step.waitsFor + DescribeFocus();
                kalto_test::CancelShownModals();
            }
            return;
        }
        ++next_;
        clock_.Start();
        if (step.keys)
            step.keys();
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    std::string failed_;
    wxStopWatch clock_;
    wxTimer timer_;
};

// How the user answers "Reached end of file.  Continue from start of
// file?", shown with OK and Cancel.
struct Answer {
    const char* name;
    std::function<void()> keys;
    bool continues;  // the search goes on from the start (OK)
};

// The answer's name in the test's name and its failures.
void PrintTo(const Answer& answer, std::ostream* os)
{
    *os << answer.name;
}

const Answer kAnswers[] = {
    {"Cancel",
     [] {
         PressKey(WXK_TAB);
         PressKey(WXK_TAB);
         PressKey(WXK_RETURN);
     },
     false},
    {"Escape", [] { PressKey(WXK_ESCAPE); }, false},
    {"Yes", [] { PressKey(WXK_RETURN); }, true},
    {"No", [] { PressKey('c', wxMOD_ALT); }, false},
};

class FocusReturnTest : public MainWindowTest, public ::testing::WithParamInterface<Answer> {
protected:
    KaltoFindDialog* ActiveFindDialog() const
    {
        KaltoFindDialog* dialog = ShownDialog<KaltoFindDialog>();
        return dialog && gtk_window_is_active(GTK_WINDOW(dialog->GetHandle())) ? dialog : nullptr;
    }
    wxTextCtrl* Target() const
    {
        KaltoFindDialog* dialog = ShownDialog<KaltoFindDialog>();
        return dialog ? kalto_test::Child<wxTextCtrl>(dialog, "Target:") : nullptr;
    }
    // Back in the main window, the pane with the focus, nothing else up.
    bool BackInThePane(KaltoEditor* pane) const
    {
        return !ShownDialog<KaltoFindDialog>() && !kalto_test::FindShownModal() && Focused(frame_, pane);
    }
    bool CaretAtTheEnd(KaltoEditor* pane) const
    {
        DocNode* node = nullptr;
        int offset = 0;
        pane->Model().GetCaretPosition(&node, &offset);
        return pane->Model().IsSelectionEmpty() && node && node->AsPhrase() &&
               offset == static_cast<int>(node->AsPhrase()->text.CharCount());
    }
};

TEST_P(FocusReturnTest, TheFocusComesBackAfterEveryMessageQuestionAndDialog)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SetWatchdogDeadline(600000);
    const Answer& answer = GetParam();
    // Forward, as a new run searches.
    GetStoredSearch() = StoredSearch();
    Build();
    frame_->SetBrowserLauncher([](const wxString&) { return false; });
    ASSERT_TRUE(Show());
    KaltoEditor* text = frame_->GetTextPane();
    frame_->ActivateTextPane();
    ASSERT_TRUE(WaitForFocus(text));
    kalto_test::Type("hello world hello");
    ASSERT_TRUE(WaitFor([&] { return CaretAtTheEnd(text); }));
    const char* word = "world";

    KeyboardUser user;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", " + answer.name);
        user.Add(
            "the pane, to go to the end", [&] { return BackInThePane(text); },
            [] { PressKey(WXK_END, wxMOD_CONTROL); });
        user.Add(
            "the caret at the end, to press F1", [&] { return CaretAtTheEnd(text); }, [] { PressKey(WXK_F1); });
        user.Add(
            "the tutorial's message", [] { return ActiveMessageBox("Unable to open the user tutorial") != nullptr; },
            [] { PressKey(WXK_RETURN); });
        user.Add(
            "the pane after the message", [&] { return BackInThePane(text); }, [] { PressKey('f', wxMOD_CONTROL); });
        // A blank target is refused over the dialog, which stays up with
        // the focus in its field.
        user.Add(
            "the Find dialog's target", [&] { return ActiveFindDialog() && Focused(ActiveFindDialog(), Target()); },
            [] {
                PressKey('a', wxMOD_CONTROL);
                PressKey(WXK_DELETE);
                PressKey(WXK_RETURN);
            });
        user.Add(
            "the blank target's message", [] { return ActiveMessageBox("Target string cannot be blank.") != nullptr; },
            [] { PressKey(WXK_RETURN); });
        user.Add(
            "the target after the message", [&] { return ActiveFindDialog() && Focused(ActiveFindDialog(), Target()); },
            [&] { kalto_test::Type(word); });
        user.Add(
            "the word typed", [&] { return Target() && Target()->GetValue() == word; }, [] { PressKey(WXK_RETURN); });
        user.Add(
            "the question at the end", [] { return ActiveMessageBox("Reached end of file.") != nullptr; }, answer.keys);
        user.Add("the pane after the question", [&] { return BackInThePane(text); });
        std::string failure;
        ASSERT_TRUE(user.Run(failure)) << failure;
        // The answer was the one given: the word found from the start, or
        // the caret left where it was.
        EXPECT_EQ(!CaretAtTheEnd(text), answer.continues);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, FocusReturnTest, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

}  // namespace
