/*
 * Drives real GTK windows from a test: pumps the event loop until a condition holds, sends keys,
 * reads pixels back from the X server and asks a Python child process what assistive technology
 * sees. WaitFor is the base for the waits on drawing, held keys, modals and child processes, and
 * also works nested inside a dialog's own loop. Modals are found by listing GTK's visible modal
 * windows, a lookup that the watchdog, WhenModalShown and the teardown share. After each test the
 * fixture drops the watchdog, cancels modals and destroys windows, in that order.
 */
#include "kalto_gui_test.h"

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/process.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace kalto_test {

namespace {

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// A fresh private folder under the system's temporary folder.
wxString MakeTempFolder(const char* prefix)
{
    std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that ends in
    // a null character.
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return wxString();
    return wxString::FromUTF8(buffer.data());
}

// A file that cannot be opened reads as an empty string; callers get no separate error.
std::string ReadWholeFile(const wxString& path)
{
    std::ifstream in(Utf8(path), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Finds the wx dialog behind a GTK window by comparing native handles; null for a native GTK
// dialog, which has no wxDialog in the list.
wxDialog* ModalDialogOf(GtkWindow* window)
{
    for (wxWindow* top : wxTopLevelWindows) {
        // wxDynamicCast casts before it checks, which the undefined-behaviour
        // sanitizer reports for a main window among the top-level windows.
        wxDialog* dialog = dynamic_cast<wxDialog*>(top);
        if (dialog && dialog->IsModal() && dialog->GetHandle() == GTK_WIDGET(window))
            return dialog;
    }
    return nullptr;
}

std::vector<GtkWindow*> ShownModals()
{
    std::vector<GtkWindow*> modals;
    GList* all = gtk_window_list_toplevels();
    for (GList* item = all; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_get_modal(window))
            modals.push_back(window);
    }
    // Only the list itself is freed: the windows in it still belong to GTK, and the returned
    // pointers hold no reference to them.
    g_list_free(all);
    return modals;
}

// Returning FALSE lets the draw signal carry on to the remaining handlers; the count goes to an
// int owned by whoever connected the handler.
gboolean CountDraw(GtkWidget*, cairo_t*, gpointer counter)
{
    ++*static_cast<int*>(counter);
    return FALSE;
}

wxString ScreenshotPath(const wxString& name)
{
    const wxString folder = wxString::FromUTF8(KALTO_BINARY_DIR "/screenshots");
    // With wxPATH_MKDIR_FULL missing parent folders are created too, and a folder that already
    // exists is no error.
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder + wxS("/") + name + wxS(".png");
}

// The state of the assertion counter that AssertCatcher installs.
struct CaughtAsserts {
    int count = 0;
    std::string last;
    wxAssertHandler_t previous = nullptr;
};
// There is one such object for the whole program, because a plain function serves as the handler.
// AssertCatcher objects must therefore not overlap: a second one would reset the first one's count
// and saved handler.
CaughtAsserts caught;

void CountAssert(const wxString&, int, const wxString&, const wxString& condition, const wxString& message)
{
    ++caught.count;
    // An assertion without a message of its own is remembered by its condition text.
    caught.last = Utf8(message.empty() ? condition : message);
}

// Undoes the escaping of one field: backslash t becomes a tab, backslash n a line break, and any
// other escaped character stands for itself, so a doubled backslash gives one. A lone backslash at
// the very end is kept.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

// Empty pieces in the middle are kept, but nothing follows a final separator: "a,,b" gives three
// pieces, "a," gives one, and an empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator))
        pieces.push_back(piece);
    return pieces;
}

// One line of the probe's output: depth, role, name, x,y,width,height, states.
bool ParseAccessibleLine(const std::string& line, AccessibleNode& node)
{
    const std::vector<std::string> fields = Split(line, '\t');
    // The states are optional, the four fields before them are not. A blank line has no fields at
    // all and is turned down here.
    if (fields.size() < 4)
        return false;
    node.depth = std::atoi(fields[0].c_str());
    node.role = fields[1];
    node.name = Unescape(fields[2]);
    const std::vector<std::string> box = Split(fields[3], ',');
    // A box without exactly four numbers leaves the node's position and size at their defaults
    // instead of rejecting the line.
    if (box.size() == 4) {
        node.x = std::atoi(box[0].c_str());
        node.y = std::atoi(box[1].c_str());
        node.width = std::atoi(box[2].c_str());
        node.height = std::atoi(box[3].c_str());
    }
    if (fields.size() > 4)
        node.states = Split(fields[4], ',');
    return true;
}

// What the screen shows of a rectangle (screen coordinates), the part that
// lies off the screen left out, once the display has drawn what it was
// sent; null when none of it is on the screen. The caller unrefs it.
GdkPixbuf* GrabScreen(int x, int y, int width, int height)
{
    GdkWindow* root = gdk_get_default_root_window();
    // Clips to the root window: x = -10 with width 100 gives left 0 and right 90, so 90 columns
    // are read. The result can thus be smaller than the rectangle asked for.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, gdk_window_get_width(root));
    const int bottom = std::min(y + height, gdk_window_get_height(root));
    if (right <= left || bottom <= top)
        return nullptr;
    gdk_display_sync(gdk_display_get_default());
    return gdk_pixbuf_get_from_window(root, left, top, right - left, bottom - top);
}

// Overriding OnTerminate replaces wxProcess's default handling, which may delete the object. It
// therefore survives the end of the process, and the code that started it can read done_ and
// status_ before deleting it.
class ChildProcess : public wxProcess {
public:
    void OnTerminate(int, int status) override
    {
        status_ = status;
        done_ = true;
    }
    bool done_ = false;
    int status_ = -1;
};

}  // namespace

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    wxStopWatch watch;
    std::unique_ptr<wxGUIEventLoop> ownLoop;
    // Declared after ownLoop so that it is destroyed first: the previously active loop is put back
    // before the temporary one goes away.
    std::unique_ptr<wxEventLoopActivator> activator;
    // Inside a modal dialog the dialog's loop is already active and is reused; a loop of our own
    // is made only when none is running.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop) {
        ownLoop.reset(new wxGUIEventLoop);
        activator.reset(new wxEventLoopActivator(ownLoop.get()));
        loop = ownLoop.get();
    }
    while (!condition()) {
        const long left = timeoutMs - watch.Time();
        // The condition gets one last look at the deadline, since the final slice may have just
        // made it true.
        if (left <= 0)
            return condition();
        // Returns as soon as one event was handled, or after the slice.
        loop->DispatchTimeout(std::min<long>(left, 50));
        // Dispatching by hand skips what a running loop does between events. Without these two
        // calls, CallAfter callbacks, idle handlers and the delayed deletion of destroyed windows
        // would not get their turn.
        wxTheApp->ProcessPendingEvents();
        loop->ProcessIdle();
    }
    return true;
}

bool WaitForIdleCallbacks(int timeoutMs)
{
    // A callback of the lowest priority runs only after every other one
    // that is ready.
    auto ran = std::make_shared<bool>(false);
    g_idle_add_full(
        G_PRIORITY_LOW + 100,
        [](gpointer data) -> gboolean {
            *static_cast<std::shared_ptr<bool>*>(data)->get() = true;
            return G_SOURCE_REMOVE;
        },
        new std::shared_ptr<bool>(ran), [](gpointer data) { delete static_cast<std::shared_ptr<bool>*>(data); });
    return WaitFor([&] { return *ran; }, timeoutMs);
}

bool HasWindowManager()
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen || !GDK_IS_X11_SCREEN(screen))
        return false;
    // GDK reports the name "unknown" when no window manager has announced itself on the screen.
    const char* name = gdk_x11_screen_get_window_manager_name(screen);
    return name && std::strcmp(name, "unknown") != 0;
}

void PressKey(int keyCode, int modifiers)
{
    wxUIActionSimulator simulator;
    simulator.Char(keyCode, modifiers);
}

namespace {

// The X key codes of a key (a printable ASCII character) and of its
// modifiers, pressed in order and let go the other way round.
std::vector<KeyCode> KeyCodes(Display* display, int keyCode, int modifiers)
{
    std::vector<KeyCode> codes;
    const std::pair<int, KeySym> held[] = {
        {wxMOD_CONTROL, XK_Control_L}, {wxMOD_SHIFT, XK_Shift_L}, {wxMOD_ALT, XK_Alt_L}};
    for (const auto& modifier : held)
        if (modifiers & modifier.first)
            codes.push_back(XKeysymToKeycode(display, modifier.second));
    // Letters are looked up in lower case, as the key itself; Shift comes only from the modifiers.
    // 'S' with wxMOD_CONTROL gives Control_L followed by the key of "s".
    const char name[] = {static_cast<char>(std::tolower(keyCode)), '\0'};
    codes.push_back(XKeysymToKeycode(display, XStringToKeysym(name)));
    return codes;
}

}  // namespace

void HoldKey(int keyCode, int modifiers, int holdMs)
{
    // Straight to the server: the toolkit's simulator moves the input focus
    // to the active window first, which takes it from a message box the key
    // opened. The key goes up on time even while what it started runs a
    // modal loop; meanwhile the server repeats it only as it would under a
    // finger: never, however late the timer fires on a busy machine.
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XKeyboardState keyboard;
    // Auto-repeat is a setting of the whole display, so its state is read before it is switched
    // off and is switched on again at the end only if it was on.
    XGetKeyboardControl(display, &keyboard);
    XAutoRepeatOff(display);
    struct Held {
        Display* display;
        std::vector<KeyCode> codes;
        bool released = false;
    };
    // Shared between this function and the timer callback, so the callback still has valid key
    // codes if the wait below gives up first.
    auto held = std::make_shared<Held>(Held{display, KeyCodes(display, keyCode, modifiers)});
    for (KeyCode code : held->codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    // Xlib buffers requests; without the flush the press might not leave this process until later,
    // which would shorten the time the key is held.
    XFlush(display);
    g_timeout_add_full(
        G_PRIORITY_HIGH, static_cast<guint>(holdMs),
        [](gpointer data) -> gboolean {
            Held& key = *static_cast<std::shared_ptr<Held>*>(data)->get();
            // Walks the codes backwards: Ctrl+S was pressed as Control then S, and is released as
            // S then Control.
            for (auto code = key.codes.rbegin(); code != key.codes.rend(); ++code)
                XTestFakeKeyEvent(key.display, *code, False, CurrentTime);
            XFlush(key.display);
            key.released = true;
            return G_SOURCE_REMOVE;
        },
        new std::shared_ptr<Held>(held), [](gpointer data) { delete static_cast<std::shared_ptr<Held>*>(data); });
    // Waits for the release itself rather than for holdMs. The extra 20 seconds allow for a timer
    // that is held up by slow work started by the key.
    WaitFor([&] { return held->released; }, holdMs + 20000);
    if (keyboard.global_auto_repeat == AutoRepeatModeOn)
        XAutoRepeatOn(display);
}

GtkWindow* FindShownModal()
{
    const std::vector<GtkWindow*> modals = ShownModals();
    // When several modals are up, the last one GTK lists is taken.
    return modals.empty() ? nullptr : modals.back();
}

namespace {

// Ends one modal with Cancel; false when it is none the harness can end.
bool CancelModal(GtkWindow* window)
{
    // A native dialog is ended by a response, a wx dialog through EndModal so that its ShowModal
    // returns wxID_CANCEL. A modal that is neither is left alone and not counted.
    if (GTK_IS_DIALOG(window)) {
        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
        return true;
    }
    if (wxDialog* dialog = ModalDialogOf(window)) {
        dialog->EndModal(wxID_CANCEL);
        return true;
    }
    return false;
}

const char kShownSince[] = "kalto-watchdog-shown-since";

// When the watchdog first saw the modal up, in milliseconds of the
// monotonic clock; kept on the window, so it goes with it.
gint64 ShownSince(GtkWindow* window, bool fresh)
{
    gint64* since = static_cast<gint64*>(g_object_get_data(G_OBJECT(window), kShownSince));
    // A fresh window gets a new stamp even if it carries an old one, so a dialog object that is
    // shown again is not charged for its earlier showing.
    if (since && !fresh)
        return *since;
    since = g_new(gint64, 1);
    *since = g_get_monotonic_time() / 1000;
    // Replacing the data frees the previous stamp through g_free, and the destruction of the
    // window frees the last one.
    g_object_set_data_full(G_OBJECT(window), kShownSince, since, g_free);
    return *since;
}

}  // namespace

int CancelShownModals()
{
    int ended = 0;
    // Walks a snapshot of the windows, so dialogs that end along the way do not disturb the loop.
    for (GtkWindow* window : ShownModals())
        ended += CancelModal(window) ? 1 : 0;
    return ended;
}

ModalWatchdog::ModalWatchdog(int deadlineMs) : deadlineMs_(deadlineMs)
{
    timer_.Bind(wxEVT_TIMER, &ModalWatchdog::OnTimer, this);
    // Looks every 250 ms, or more often for a shorter deadline: 20000 gives 250, 100 gives 100.
    // The timer fires once and OnTimer arms it again when done.
    timer_.StartOnce(std::min(deadlineMs_, 250));
}

ModalWatchdog::~ModalWatchdog()
{
    timer_.Stop();
}

// A modal that was not up at the last look starts its time afresh, even a
// dialog shown again; one up for longer than the deadline is taken as hung.
void ModalWatchdog::OnTimer(wxTimerEvent&)
{
    const std::vector<GtkWindow*> shown = ShownModals();
    const gint64 now = g_get_monotonic_time() / 1000;
    int ended = 0;
    for (GtkWindow* window : shown) {
        const bool fresh = std::find(shown_.begin(), shown_.end(), window) == shown_.end();
        // Time counts from the first look that saw the modal, not from its actual appearance. With
        // a deadline of 1000 ms, one first seen at 200 is cancelled at the first look from 1200
        // on.
        if (now - ShownSince(window, fresh) >= deadlineMs_ && CancelModal(window))
            ++ended;
    }
    shown_ = shown;
    // Only the first cancellation is reported; later hung modals are still ended, so the test can
    // go on to its end, but they add no further failures.
    if (ended > 0 && !fired_) {
        fired_ = true;
        ADD_FAILURE() << "watchdog: a modal dialog was up for longer than " << deadlineMs_ << " ms; it was cancelled";
    }
    timer_.StartOnce(std::min(deadlineMs_, 250));
}

// Shared by the WhenModalShown object and its hook; the queued callback holds it only weakly until
// it runs.
struct WhenModalShown::State {
    std::function<void(GtkWindow*)> action;
    int timeoutMs = 0;
    bool scheduled = false;
    bool ran = false;
};

class WhenModalShown::Hook : public wxModalDialogHook {
public:
    explicit Hook(const std::shared_ptr<State>& state) : state_(state) { Register(); }
    ~Hook() override { Unregister(); }

protected:
    // Called before the dialog is shown: the action runs later, from the
    // dialog's own loop. A dialog that wxTEST_DIALOG answers is never shown,
    // so the action looks for the modal on screen instead of keeping this one.
    int Enter(wxDialog*) override
    {
        // Only the first dialog after registration is taken. Later ones, including any that the
        // action itself opens, pass through untouched.
        if (state_->scheduled)
            return wxID_NONE;
        state_->scheduled = true;
        // If the WhenModalShown object is gone before the callback runs, the lock fails and the
        // action is dropped, together with whatever test locals it refers to.
        std::weak_ptr<State> weak = state_;
        wxTheApp->CallAfter([weak] {
            std::shared_ptr<State> state = weak.lock();
            if (!state)
                return;
            GtkWindow* window = nullptr;
            if (!WaitFor([&] { return (window = FindShownModal()) != nullptr; }, state->timeoutMs)) {
                ADD_FAILURE() << "the modal dialog did not come up on screen";
                return;
            }
            // A window that takes no focus (a passing message) is never
            // activated.
            if (!WaitUntilDrawn(window, gtk_window_get_accept_focus(window), state->timeoutMs))
                ADD_FAILURE() << "the modal dialog was not drawn (or not activated) in time";
            // Reached even when the drawing wait failed, so an action meant to close the dialog
            // still does so and ShowModal can return. Ran() is therefore false only if the action
            // was never started.
            state->ran = true;
            state->action(window);
        });
        // wxID_NONE tells the toolkit to show the dialog as usual; another value would be taken as
        // its result without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::shared_ptr<State> state_;
};

WhenModalShown::WhenModalShown(std::function<void(GtkWindow*)> action, int timeoutMs)
    : state_(std::make_shared<State>())
{
    state_->action = std::move(action);
    state_->timeoutMs = timeoutMs;
    hook_.reset(new Hook(state_));
}

WhenModalShown::~WhenModalShown() = default;

bool WhenModalShown::Ran() const
{
    return state_->ran;
}

bool WaitUntilDrawn(GtkWindow* window, bool activate, int timeoutMs)
{
    if (!window)
        return false;
    GtkWidget* widget = GTK_WIDGET(window);
    // Events run during the wait and may destroy the window; the reference keeps the widget valid
    // for the condition and for the disconnect below.
    g_object_ref(widget);
    int draws = 0;
    const gulong handler = g_signal_connect_after(widget, "draw", G_CALLBACK(CountDraw), &draws);
    // A window that is already painted might not draw again by itself, so a draw is requested;
    // only draws after this call are counted.
    gtk_widget_queue_draw(widget);
    // Without a window manager nothing may ever activate the window, so activation is then not
    // waited for.
    const bool wantActive = activate && HasWindowManager();
    const bool drawn = WaitFor(
        [&] { return gtk_widget_get_mapped(widget) && draws > 0 && (!wantActive || gtk_window_is_active(window)); },
        timeoutMs);
    // The handler points at the local counter and must be gone before this function returns.
    g_signal_handler_disconnect(widget, handler);
    g_object_unref(widget);
    gdk_display_sync(gdk_display_get_default());
    return drawn;
}

bool WaitUntilDrawn(wxWindow* topLevel, bool activate, int timeoutMs)
{
    return topLevel && WaitUntilDrawn(GTK_WINDOW(topLevel->GetHandle()), activate, timeoutMs);
}

wxString SaveScreenshot(GtkWindow* window, const wxString& name)
{
    // A window that has not been realized has no GdkWindow yet, and gives an empty path.
    GdkWindow* gdkWindow = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
    if (!gdkWindow)
        return wxString();
    GdkRectangle frame;
    // The extents are in root window coordinates and include the window manager's border and title
    // bar. The pixels come from the screen, so anything lying over the window is in the picture
    // too.
    gdk_window_get_frame_extents(gdkWindow, &frame);
    GdkPixbuf* pixels = GrabScreen(frame.x, frame.y, frame.width, frame.height);
    if (!pixels)
        return wxString();
    const wxString path = ScreenshotPath(name);
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(pixels, path.utf8_str(), "png", &error, nullptr);
    if (error)
        g_error_free(error);
    g_object_unref(pixels);
    return saved ? path : wxString();
}

wxString SaveScreenshot(wxWindow* topLevel, const wxString& name)
{
    return topLevel ? SaveScreenshot(GTK_WINDOW(topLevel->GetHandle()), name) : wxString();
}

wxImage CaptureOnScreen(wxWindow* window)
{
    if (!window || !window->IsShownOnScreen())
        return wxImage();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    const wxSize size = window->GetClientSize();
    GdkPixbuf* pixels = GrabScreen(origin.x, origin.y, size.x, size.y);
    if (!pixels)
        return wxImage();
    const int width = gdk_pixbuf_get_width(pixels);
    const int height = gdk_pixbuf_get_height(pixels);
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    // The new image is not cleared, as the loops below write every pixel.
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows can be padded, so they are found by the stride and not by width times channels.
            // With 5 pixels of 3 channels and a stride of 16, pixel (2, 1) starts at byte 16 + 6 =
            // 22. A fourth channel, if present, is skipped.
            const guchar* p = data + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    }
    g_object_unref(pixels);
    return image;
}

TempConfig::TempConfig() : folder_(MakeTempFolder("kalto-config-"))
{
    path_ = folder_ + wxS("/kalto.conf");
    config_ = new wxFileConfig(wxS("kalto"), wxEmptyString, path_, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    // Set hands back the configuration installed so far, without deleting it; the destructor puts
    // it back.
    previous_ = wxConfigBase::Set(config_);
}

TempConfig::~TempConfig()
{
    // The order matters: the old configuration is restored first so that nothing finds a deleted
    // one, and the file object goes before its folder because wxFileConfig writes unsaved changes
    // when it is destroyed.
    wxConfigBase::Set(previous_);
    delete config_;
    if (!folder_.empty())
        wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
}

std::string TempConfig::Contents()
{
    // wxFileConfig keeps changes in memory, so the file would otherwise lack the latest ones.
    config_->Flush();
    return ReadWholeFile(path_);
}

AssertCatcher::AssertCatcher()
{
    // Starts from zero, so counts from an earlier catcher do not carry over. The reset has to come
    // before the old handler is saved in the same object.
    caught = CaughtAsserts();
    caught.previous = wxSetAssertHandler(&CountAssert);
}

AssertCatcher::~AssertCatcher()
{
    wxSetAssertHandler(caught.previous);
}

int AssertCatcher::Count() const
{
    return caught.count;
}

std::string AssertCatcher::LastMessage() const
{
    return caught.last;
}

// The returned code becomes the result of ShowModal without the box appearing. seen_ may be null
// when a test cares only about the answer.
int ExpectMessageBox::OnInvoked(wxMessageDialog* dialog) const
{
    if (seen_) {
        seen_->shown = true;
        seen_->message = dialog->GetMessage();
        seen_->caption = dialog->GetCaption();
        seen_->style = dialog->GetMessageDialogStyle();
    }
    return endCode_;
}

bool AccessibleNode::Has(const std::string& state) const
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

bool RunAccessibilityScript(const std::string& script, const std::vector<std::string>& arguments,
                            std::vector<std::string>& lines, int timeoutMs)
{
    lines.clear();
    const wxString folder = MakeTempFolder("kalto-atspi-");
    const wxString output = folder + wxS("/out.txt");
    std::vector<wxString> all = {
        wxS("/usr/bin/python3"),
        wxString::FromUTF8(KALTO_SOURCE_DIR "/tests/support/") + wxString::FromUTF8(script.c_str()),
        wxS("--pid"),
        wxString::Format("%lu", wxGetProcessId()),
        wxS("--timeout"),
        wxString::Format("%d", std::max(timeoutMs / 1000, 1)),
        wxS("--out"),
        output,
    };
    for (const std::string& argument : arguments)
        all.push_back(wxString::FromUTF8(argument.c_str()));
    // These pointers refer to the strings in all, so that vector must stay unchanged until
    // wxExecute has been called. The null pointer marks the end of the arguments.
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : all)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);

    ChildProcess* child = new ChildProcess;
    if (wxExecute(argv.data(), wxEXEC_ASYNC, child) <= 0) {
        delete child;
        ADD_FAILURE() << "could not start " << script;
        return false;
    }
    // The script asks this process over the accessibility bus, so the loop
    // must keep running while it reads.
    const bool finished = WaitFor([&] { return child->done_; }, timeoutMs + 5000);
    if (!finished) {
        wxProcess::Kill(child->GetPid(), wxSIGKILL);
        child->Detach();
        ADD_FAILURE() << script << " did not finish";
        return false;
    }
    // Copied out because the child object is deleted on the next line.
    const int status = child->status_;
    delete child;
    // The output is read whatever the exit status, so a caller may find lines even when the result
    // is false.
    lines = Split(ReadWholeFile(output), '\n');
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    if (status != 0)
        ADD_FAILURE() << script << " failed (status " << status << ")";
    return status == 0;
}

bool ReadAccessibleTree(std::vector<AccessibleNode>& nodes, const std::string& waitForName, int timeoutMs)
{
    nodes.clear();
    std::vector<std::string> lines;
    const bool ran = RunAccessibilityScript("atspi_tree.py", {"--wait-name", waitForName}, lines, timeoutMs);
    for (const std::string& line : lines) {
        AccessibleNode node;
        // Lines that do not parse are skipped without failing. A run that succeeds but yields no
        // nodes still returns false.
        if (ParseAccessibleLine(line, node))
            nodes.push_back(node);
    }
    return ran && !nodes.empty();
}

// Returns whatever answers the script wrote, none if it did not start or finish; a failure shows
// up through the test failure that RunAccessibilityScript records.
std::vector<std::vector<std::string>> ProbeAccessibleText(const std::string& role, const std::string& name,
                                                          const std::vector<std::string>& steps, int timeoutMs)
{
    std::vector<std::string> arguments = {"--role", role, "--name", name};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    std::vector<std::string> lines;
    RunAccessibilityScript("atspi_text_probe.py", arguments, lines, timeoutMs);
    std::vector<std::vector<std::string>> answers;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        // Split first, unescape afterwards: a tab inside a field arrives escaped and must not be
        // taken for a separator.
        std::vector<std::string> fields = Split(line, '\t');
        for (std::string& field : fields)
            field = Unescape(field);
        answers.push_back(fields);
    }
    return answers;
}

// Returns the first exact match in the order of the nodes. The pointer leads into the caller's
// vector and holds only until that vector is changed or destroyed.
const AccessibleNode* FindAccessible(const std::vector<AccessibleNode>& nodes, const std::string& role,
                                     const std::string& name)
{
    for (const AccessibleNode& node : nodes) {
        if (node.role == role && node.name == name)
            return &node;
    }
    return nullptr;
}

void GuiTest::SetUp()
{
    watchdog_.reset(new ModalWatchdog(kWatchdogMs));
}

void GuiTest::SetWatchdogDeadline(int deadlineMs)
{
    // The new watchdog remembers no windows, so a modal that is already up has its time started
    // afresh under the new deadline.
    watchdog_.reset(new ModalWatchdog(deadlineMs));
}

void GuiTest::TearDown()
{
    // The watchdog goes first so that it cannot report a failure during the cleanup; modals are
    // then ended before their windows are destroyed.
    watchdog_.reset();
    CancelShownModals();
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    // Destroy only queues a top-level window for deletion. The events have to run until the list
    // is empty, or windows would leak into the next test; after 2 seconds the wait ends
    // regardless.
    WaitFor([] { return wxTopLevelWindows.empty(); }, 2000);
}

}  // namespace kalto_test
