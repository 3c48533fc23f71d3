// What the window tests of the dialogs share: finding a control as a screen
// reader names it, using it as a user does with the mouse and the keyboard,
// and answering the message boxes a dialog shows while it is up.
#ifndef KALTO_TESTS_DIALOGS_DIALOG_TEST_SUPPORT_H
#define KALTO_TESTS_DIALOGS_DIALOG_TEST_SUPPORT_H

#include <deque>
#include <vector>

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "dialogs/kalto_accessible.h"
#include "kalto_gui_test.h"

namespace kalto_test {

// While alive, answers every message box with the next scripted end code
// (wxID_OK once the script has run out) and records it; other modal dialogs
// (the dialog under test) are shown as usual.
class MessageBoxAnswers : public wxModalDialogHook {
public:
    struct Seen {
        wxString message;
        long style;
        wxWindow* parent;
    };

    explicit MessageBoxAnswers(std::deque<int> endCodes = {}) : endCodes_(std::move(endCodes)) { Register(); }
    ~MessageBoxAnswers() override { Unregister(); }

    std::vector<Seen> seen;

    // The messages in the order shown.
    std::vector<wxString> Messages() const
    {
        std::vector<wxString> messages;
        for (const Seen& box : seen)
            messages.push_back(box.message);
        return messages;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        wxMessageDialog* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box)
            return wxID_NONE;
        seen.push_back(Seen{box->GetMessage(), box->GetMessageDialogStyle(), box->GetParent()});
        if (endCodes_.empty())
            return wxID_OK;
        const int code = endCodes_.front();
        endCodes_.pop_front();
        return code;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<int> endCodes_;
};

// A radio button's check fades in, a re-enabled button fades back: without
// animations a screenshot shows the state they end in.
inline void StopAnimations()
{
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
}

// The controls of a dialog (or another window) in keyboard order: its
// children, each group box standing for the controls it holds.
inline std::vector<wxWindow*> Controls(wxWindow* parent)
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : parent->GetChildren()) {
        if (!dynamic_cast<wxStaticBox*>(child)) {
            controls.push_back(child);
            continue;
        }
        const std::vector<wxWindow*> inside = Controls(child);
        controls.insert(controls.end(), inside.begin(), inside.end());
    }
    return controls;
}

// The nth control of parent (Controls) of class T whose window name (the
// accessible name, where the dialog names the control) is name; any name
// when name is empty.
template <class T>
T* Child(wxWindow* parent, const wxString& name = wxString(), int nth = 0)
{
    for (wxWindow* child : Controls(parent)) {
        T* found = dynamic_cast<T*>(child);
        if (found && (name.empty() || child->GetName() == name) && nth-- == 0)
            return found;
    }
    return nullptr;
}

// Every control of parent of class T, in keyboard order.
template <class T>
std::vector<T*> Children(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : Controls(parent)) {
        if (T* control = dynamic_cast<T*>(child))
            found.push_back(control);
    }
    return found;
}

// Moves the pointer over the control's middle (or over at, in its own
// coordinates) and clicks, or double-clicks, as a user does.
inline void Click(wxWindow* control, wxPoint at = wxDefaultPosition, bool twice = false)
{
    if (!control) {
        ADD_FAILURE() << "no control to click";
        return;
    }
    if (at == wxDefaultPosition)
        at = wxPoint(control->GetSize().x / 2, control->GetSize().y / 2);
    wxUIActionSimulator mouse;
    mouse.MouseMove(control->ClientToScreen(at));
    if (twice)
        mouse.MouseDblClick();
    else
        mouse.MouseClick();
}

// Types ASCII text into the control that has the focus.
inline void Type(const char* text)
{
    wxUIActionSimulator keys;
    keys.Text(text);
}

// Puts the focus into the field, selects what it holds and types text over
// it (digits, letters and '-'); true when the field then shows the text.
inline bool TypeInto(wxTextCtrl* field, const char* text)
{
    field->SetFocus();
    if (!WaitFor([&] { return wxWindow::FindFocus() == field; }))
        return false;
    field->SelectAll();
    Type(text);
    return WaitFor([&] { return field->GetValue() == wxString::FromUTF8(text); });
}

// The focus on the control, then the key, as a user confirms a dialog.
inline void FocusAndPress(wxWindow* control, int key)
{
    control->SetFocus();
    WaitFor([&] { return wxWindow::FindFocus() == control; });
    PressKey(key);
}

// Presses the dialog's button at once, from inside the dialog's loop, and
// returns the text of the message box it raised (answered with OK), or an
// empty text when none came up. Any other dialog fails the test.
inline wxString PressButton(wxWindow* dialog, wxWindowID id)
{
    wxWindow* button = dialog->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    MessageBoxSeen seen;
    wxTEST_DIALOG(button->ProcessWindowEvent(click), ExpectMessageBox(wxID_OK, &seen).Optional());
    return seen.message;
}

}  // namespace kalto_test

#endif
