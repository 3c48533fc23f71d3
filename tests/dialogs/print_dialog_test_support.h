// The print dialog as its window tests read it: the line that says where
// the braille goes, and where the keyboard focus is.
#ifndef KALTO_TESTS_DIALOGS_PRINT_DIALOG_TEST_SUPPORT_H
#define KALTO_TESTS_DIALOGS_PRINT_DIALOG_TEST_SUPPORT_H

#include <gtk/gtk.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "dialogs/kalto_accessible.h"
#include "print_queues_fixture.h"

// The line that says where the braille goes, as a screen reader reads it
// (on screen it may wrap): the one static text that names no control.
inline wxString DestinationLine(wxWindow* dialog)
{
    wxStaticText* line = nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        wxStaticText* text = dynamic_cast<wxStaticText*>(child);
        if (text && !gtk_label_get_mnemonic_widget(GTK_LABEL(text->GetHandle())))
            line = text;
    }
    return line ? GetAccessibleName(line) : wxString();
}

// Whether the keyboard focus is in the control: GTK's focus, which the
// toolkit does not follow into the button inside a list of choices.
inline bool HasKeyboardFocus(wxWindow* control)
{
    if (!control)
        return false;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(wxGetTopLevelParent(control)->GetHandle()));
    GtkWidget* widget = control->GetHandle();
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

#endif
