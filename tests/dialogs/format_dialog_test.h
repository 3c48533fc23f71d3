// What the format dialogs' window tests share: finding a control as a
// screen reader names it, and using it as a user does, with the mouse and the
// keyboard.
#ifndef KALTO_TESTS_DIALOGS_FORMAT_DIALOG_TEST_H
#define KALTO_TESTS_DIALOGS_FORMAT_DIALOG_TEST_H

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "dialogs/kalto_accessible.h"
#include "kalto_gui_test.h"

namespace format_test {

// A radio button's check fades in: without animations a screenshot never
// catches it half drawn.
inline void StopAnimations()
{
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
}

// The nth child of parent (in creation order, which is the keyboard order)
// of class T whose window name (the accessible name, where the dialog names
// the control) is name; any name when name is empty.
template <class T>
T* Child(wxWindow* parent, const wxString& name = wxString(), int nth = 0)
{
    for (wxWindow* child : parent->GetChildren()) {
        T* found = dynamic_cast<T*>(child);
        if (found && (name.empty() || child->GetName() == name) && nth-- == 0)
            return found;
    }
    return nullptr;
}

// Moves the mouse to the middle of the control and clicks it.
inline void Click(wxWindow* control)
{
    wxUIActionSimulator mouse;
    const wxRect rect = control->GetScreenRect();
    mouse.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    mouse.MouseClick();
}

// Puts the focus into the field, selects what it holds and types text over
// it (digits, letters and '-'); true when the field then shows the text.
inline bool TypeInto(wxTextCtrl* field, const char* text)
{
    field->SetFocus();
    if (!kalto_test::WaitFor([&] { return wxWindow::FindFocus() == field; }))
        return false;
    field->SelectAll();
    wxUIActionSimulator keys;
    keys.Text(text);
    return kalto_test::WaitFor([&] { return field->GetValue() == wxString::FromUTF8(text); });
}

// The focus on the control, then Enter, as a user confirms a dialog.
inline void FocusAndPress(wxWindow* control, int key)
{
    control->SetFocus();
    kalto_test::WaitFor([&] { return wxWindow::FindFocus() == control; });
    kalto_test::PressKey(key);
}

// Presses the dialog's button at once, from inside the dialog's loop, and
// returns the text of the message box it raised (answered with OK), or an
// empty text when none came up. Any other dialog fails the test.
inline wxString PressButton(wxWindow* dialog, wxWindowID id)
{
    wxWindow* button = dialog->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    kalto_test::MessageBoxSeen seen;
    wxTEST_DIALOG(button->ProcessWindowEvent(click), kalto_test::ExpectMessageBox(wxID_OK, &seen).Optional());
    return seen.message;
}

}  // namespace format_test

#endif
