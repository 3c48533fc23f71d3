#include "dialogs/kalto_accessible.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// The widget whose ATK object a screen reader meets: the frame of a top-level
// window (not the drawing area inside it), otherwise the widget that takes
// the keyboard focus (the entry inside a text control, the list inside a
// list view's scrolled window).
GtkWidget* AccessibleWidget(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (window->IsTopLevel())
        return window->GetHandle();
    GtkWidget* widget = window->GetConnectWidget();
    if (widget && GTK_IS_SCROLLED_WINDOW(widget)) {
        if (GtkWidget* inside = gtk_bin_get_child(GTK_BIN(widget)))
            return inside;
    }
    return widget;
}

AtkObject* AccessibleObject(wxWindow* window)
{
    GtkWidget* widget = AccessibleWidget(window);
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    if (!window)
        return;
    window->SetName(name);
    SetSpokenName(window, name);
}

void SetSpokenName(wxWindow* window, const wxString& name)
{
    if (AtkObject* object = AccessibleObject(window))
        atk_object_set_name(object, name.utf8_str());
}

wxString GetAccessibleName(wxWindow* window)
{
    AtkObject* object = AccessibleObject(window);
    if (!object)
        return wxString();
    const char* name = atk_object_get_name(object);
    return name ? wxString::FromUTF8(name) : wxString();
}
