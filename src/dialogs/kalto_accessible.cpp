#include "dialogs/kalto_accessible.h"

#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// The widget whose ATK object a screen reader meets: the frame of a top-level
// window (not the drawing area inside it), otherwise the widget that takes
// the keyboard focus (the entry inside a text control).
GtkWidget* AccessibleWidget(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (window->IsTopLevel())
        return window->GetHandle();
    return window->GetConnectWidget();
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

void SetSpokenName(wxDataViewCtrl* list, const wxString& name)
{
    // The focus goes to the tree view inside the list's scrolled window.
    if (GtkWidget* view = list ? list->GtkGetTreeView() : nullptr)
        atk_object_set_name(gtk_widget_get_accessible(view), name.utf8_str());
}

wxString GetAccessibleName(wxDataViewCtrl* list)
{
    GtkWidget* view = list ? list->GtkGetTreeView() : nullptr;
    const char* name = view ? atk_object_get_name(gtk_widget_get_accessible(view)) : nullptr;
    return name ? wxString::FromUTF8(name) : wxString();
}
