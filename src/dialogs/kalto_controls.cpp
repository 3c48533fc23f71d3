/*
 * Builds dialog controls, names the labelled ones for screen readers, and arranges groups so that
 * a box's title is read for the box alone. A labelled row is made text first and field second,
 * because the link between them follows the order of creation. GroupBox works on finished
 * controls, so it is called after its members have been made and named. KaltoTextCtrl keeps its
 * focus and mouse handling in step with whether it can be edited.
 */
#include "dialogs/kalto_controls.h"

#include <gtk/gtk.h>

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/icon.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "dialogs/kalto_accessible.h"

wxString StripMnemonics(const wxString& label)
{
    wxString stripped;
    for (wxString::const_iterator it = label.begin(); it != label.end(); ++it) {
        // The increment steps from a marker to the character after it, which is appended even when
        // it is another '&'. "&&Save &As" becomes "&Save As". A final '&' has nothing after it,
        // and the break keeps the loop from stepping past the end.
        if (*it == '&' && ++it == label.end())
            break;
        stripped += *it;
    }
    return stripped;
}

wxTextCtrl* NewNamedTextCtrl(wxWindow* parent, const wxString& label, wxWindowID id, long style)
{
    wxTextCtrl* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
    SetAccessibleName(field, StripMnemonics(label));
    SelectAfterFocusReport(field);
    return field;
}

wxStaticText* NewNamedStaticText(wxWindow* parent, const wxString& label, const wxString& name)
{
    wxStaticText* text = new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0);
    SetAccessibleName(text, StripMnemonics(name.empty() ? label : name));
    return text;
}

namespace {

// Keeps the toolkit from linking the line to the next control as its label.
class LegendText : public wxStaticText {
public:
    LegendText(wxWindow* parent, const wxString& label) : wxStaticText(parent, wxID_ANY, label) {}

protected:
    bool GTKWidgetNeedsMnemonic() const override { return false; }
};

}  // namespace

wxStaticText* NewLegendText(wxWindow* parent, const wxString& label)
{
    wxStaticText* text = new LegendText(parent, label);
    SetAccessibleName(text, StripMnemonics(label));
    return text;
}

wxRadioButton* NewNamedRadioButton(wxWindow* parent, const wxString& label, long style)
{
    wxRadioButton* button = new wxRadioButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, style);
    SetAccessibleName(button, StripMnemonics(label));
    return button;
}

wxCheckBox* NewNamedCheckBox(wxWindow* parent, const wxString& label, long style)
{
    wxCheckBox* box = new wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, style);
    SetAccessibleName(box, StripMnemonics(label));
    if (style & wxCHK_3STATE)
        ReportThirdStateAsChoice(box);
    return box;
}

wxStaticBitmap* NewNamedStaticBitmap(wxWindow* parent, const wxIcon& icon)
{
    wxStaticBitmap* image = new wxStaticBitmap(parent, wxID_ANY, wxNullBitmap);
    image->SetIcon(icon);
    return image;
}

KaltoTextCtrl* NewNamedReadOnlyText(wxWindow* parent, const wxString& label)
{
    KaltoTextCtrl* text = new KaltoTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                            wxTE_READONLY, wxDefaultValidator, wxS("text"));
    SetAccessibleName(text, StripMnemonics(label));
    return text;
}

namespace {

// The field comes as a function, not as a finished control, so that it is created after the static
// text. A field made earlier would stand before its label, and the mnemonic would go to some later
// control.
template <class Field, class NewField>
Field* AddLabelledRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, NewField newField)
{
    grid->Add(NewNamedStaticText(parent, label, wxString()), 0, wxALIGN_CENTER_VERTICAL);
    Field* field = newField();
    grid->Add(field, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    return field;
}

}  // namespace

wxTextCtrl* AddLabelledField(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label)
{
    return AddLabelledRow<wxTextCtrl>(parent, grid, label,
                                      [&] { return NewNamedTextCtrl(parent, label, wxID_ANY, 0); });
}

wxTextCtrl* AddLabelledReadOnlyText(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label)
{
    return AddLabelledRow<wxTextCtrl>(parent, grid, label,
                                      [&] { return NewNamedTextCtrl(parent, label, wxID_ANY, wxTE_READONLY); });
}

namespace {

// The toolkit makes a group box's title the mnemonic label of the control
// after the box (the next box, with its own title), whose name a screen
// reader would then read with that title.
void KeepTitleToItself(GtkLabel* title, GParamSpec*, gpointer)
{
    // Clearing the link changes the property and so calls this handler again. The second call
    // finds no widget and stops there.
    if (gtk_label_get_mnemonic_widget(title))
        gtk_label_set_mnemonic_widget(title, nullptr);
}

}  // namespace

void GroupBox(wxWindow* box, const std::vector<wxWindow*>& members)
{
    wxWindow* parent = box->GetParent();
    std::vector<wxWindow*> ordered;
    // Walking the siblings, not members, gives the keyboard's order and passes over a window that
    // is no child of the same parent. With siblings Box, Left, Right, OK and members {Right,
    // Left}, ordered is Left, Right and next becomes OK, so the box ends up just before OK.
    for (wxWindow* sibling : parent->GetChildren())
        if (std::find(members.begin(), members.end(), sibling) != members.end())
            ordered.push_back(sibling);
    if (ordered.empty())
        return;
    // The first sibling after the first member that stays where it is.
    wxWindow* next = nullptr;
    bool passed = false;
    // The search runs before any member moves, because Reparent takes the members out of this list
    // and the place of the first one would be lost.
    for (wxWindow* sibling : parent->GetChildren()) {
        passed = passed || sibling == ordered.front();
        if (passed && sibling != box && std::find(ordered.begin(), ordered.end(), sibling) == ordered.end()) {
            next = sibling;
            break;
        }
    }
    GtkWidget* frame = box->GetHandle();
    // A group whose first control is named after its title (a list "To" in
    // the box "To") is heard by that name alone as the focus enters it.
    if (GetAccessibleName(ordered.front()) == StripMnemonics(box->GetLabel()))
        atk_object_set_name(gtk_widget_get_accessible(frame), "");
    // Reparent changes the parent's child list, so the loop runs over the separate vector.
    for (wxWindow* member : ordered)
        member->Reparent(box);
    // With no sibling left to stand before, the box goes to the end. If it is already last it
    // stays, since a window cannot be ordered after itself.
    if (next)
        box->MoveBeforeInTabOrder(next);
    else if (parent->GetChildren().GetLast()->GetData() != box)
        box->MoveAfterInTabOrder(parent->GetChildren().GetLast()->GetData());
    GtkWidget* title = GTK_IS_FRAME(frame) ? gtk_frame_get_label_widget(GTK_FRAME(frame)) : nullptr;
    if (!title || !GTK_IS_LABEL(title))
        return;
    // The direct call clears a link that already exists; the signal catches one the toolkit makes
    // later, such as when the next control is created.
    KeepTitleToItself(GTK_LABEL(title), nullptr, nullptr);
    g_signal_connect(title, "notify::mnemonic-widget", G_CALLBACK(KeepTitleToItself), nullptr);
}

int CheckedButton(wxRadioButton* const buttons[], int count)
{
    for (int i = 0; i < count; ++i) {
        if (buttons[i]->GetValue())
            return i;
    }
    return -1;
}

void CheckButton(wxRadioButton* const buttons[], int count, int index)
{
    // The -1 that CheckedButton gives for no choice can be passed in and leaves the group
    // unchanged.
    if (index >= 0 && index < count)
        buttons[index]->SetValue(true);
}

KaltoTextCtrl::KaltoTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& position,
                             const wxSize& size, long style, const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, position, size, style, validator, name)
{
    if (!IsEditable())
        SetCursor(wxCursor(wxCURSOR_ARROW));
    const wxEventTypeTag<wxMouseEvent> mouseEvents[] = {
        wxEVT_MOTION,        wxEVT_LEFT_UP,  wxEVT_LEFT_DOWN,  wxEVT_LEFT_DCLICK,  wxEVT_MIDDLE_UP,  wxEVT_MIDDLE_DOWN,
        wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK, wxEVT_MOUSEWHEEL,
    };
    // The handlers are bound once for both states. OnMouse asks IsEditable at each event, so
    // SetEditable has nothing to rebind.
    for (const wxEventTypeTag<wxMouseEvent>& type : mouseEvents)
        Bind(type, &KaltoTextCtrl::OnMouse, this);
    // A virtual call made while the base class is being constructed does not reach this class, so
    // the native focus flag gets its first value here.
    UpdateNativeFocus();
}

// Answers the toolkit's own focus handling; UpdateNativeFocus tells GTK the same, and the two must
// agree.
bool KaltoTextCtrl::AcceptsFocus() const
{
    return IsEditable();
}

void KaltoTextCtrl::SetEditable(bool editable)
{
    // The base call comes first because UpdateNativeFocus reads the new state through IsEditable.
    wxTextCtrl::SetEditable(editable);
    UpdateNativeFocus();
}

void KaltoTextCtrl::OnMouse(wxMouseEvent& event)
{
    // An event that is not skipped counts as handled, so the native text widget does not act on
    // it.
    if (IsEditable())
        event.Skip();
}

void KaltoTextCtrl::UpdateNativeFocus()
{
    if (GtkWidget* widget = GetConnectWidget())
        gtk_widget_set_can_focus(widget, IsEditable());
}
