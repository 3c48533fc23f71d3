#include "dialogs/kalto_accessible.h"

#include <algorithm>
#include <cstring>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/listbox.h>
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

// The check boxes' own answer to a screen reader's question for their
// states, kept when ThirdStateStates takes its place.
AtkStateSet* (*checkBoxStates)(AtkObject*) = nullptr;

AtkStateSet* ThirdStateStates(AtkObject* object)
{
    AtkStateSet* states = checkBoxStates(object);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    if (!states || !widget || !GTK_IS_TOGGLE_BUTTON(widget) ||
        !gtk_toggle_button_get_inconsistent(GTK_TOGGLE_BUTTON(widget)))
        return states;
    atk_state_set_remove_state(states, ATK_STATE_CHECKED);
    atk_state_set_add_state(states, ATK_STATE_INDETERMINATE);
    if (gtk_widget_is_sensitive(widget))
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
    return states;
}

// GTK tells a screen reader of a new focus twice: when the widget receives
// it, and again from an idle callback at the default idle priority. A screen
// reader that gets the second report after the field's selection changed
// skips the first as a duplicate and, once the selection has turned its
// attention to the field, ignores the second: the field's label and role
// are never heard. So the text is selected in an idle callback of lower
// priority, after both reports.
gboolean SelectWholeText(gpointer data)
{
    if (gpointer widget = g_weak_ref_get(static_cast<GWeakRef*>(data))) {
        if (gtk_widget_is_focus(GTK_WIDGET(widget)) && gtk_editable_get_editable(GTK_EDITABLE(widget)))
            gtk_editable_select_region(GTK_EDITABLE(widget), 0, -1);
        g_object_unref(widget);
    }
    return G_SOURCE_REMOVE;
}

void FreeWeakRef(gpointer data)
{
    GWeakRef* field = static_cast<GWeakRef*>(data);
    g_weak_ref_clear(field);
    delete field;
}

bool FocusedByClick()
{
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return false;
    const GdkEventType type = event->type;
    gdk_event_free(event);
    return type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS;
}

// Takes the place of GtkEntry's own focus handler, which selects at once.
void OnEntryGrabFocus(GtkWidget* widget, gpointer)
{
    g_signal_stop_emission_by_name(widget, "grab-focus");
    gtk_entry_grab_focus_without_selecting(GTK_ENTRY(widget));
    if (FocusedByClick())
        return;
    GWeakRef* field = new GWeakRef;
    g_weak_ref_init(field, widget);
    g_idle_add_full(G_PRIORITY_LOW, SelectWholeText, field, FreeWeakRef);
}

// GTK's own answer for a field's attribute run, kept when
// WholeEntryRunAttributes takes its place: its attributes are right, only
// the run's bounds are not.
AtkAttributeSet* (*entryRunAttributes)(AtkText*, gint, gint*, gint*) = nullptr;

AtkAttributeSet* WholeEntryRunAttributes(AtkText* text, gint offset, gint* start, gint* end)
{
    AtkAttributeSet* attributes = entryRunAttributes(text, offset, start, end);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(text));
    if (!widget || !GTK_IS_ENTRY(widget) || !start || !end)
        return attributes;
    const TextRun run = LayoutAttributeRun(gtk_entry_get_layout(GTK_ENTRY(widget)), offset);
    *start = run.start;
    *end = run.end;
    return attributes;
}

GQuark TitledCellsQuark()
{
    return g_quark_from_static_string("kalto-titled-cells");
}

// GTK's own text of a table cell, kept while TitledCellText and its
// companions answer for it.
gchar* (*cellText)(AtkText*, gint, gint) = nullptr;

// The column whose renderer draws the cell, -1 when none does. The cell the
// focus is on cannot always tell its own position.
int ColumnOfCell(GtkTreeView* view, AtkText* cell)
{
    GtkCellRenderer* renderer = nullptr;
    if (GTK_IS_RENDERER_CELL_ACCESSIBLE(cell))
        g_object_get(cell, "renderer", &renderer, nullptr);
    if (!renderer)
        return -1;
    int found = -1;
    for (int column = 0; GtkTreeViewColumn* candidate = gtk_tree_view_get_column(view, column); ++column) {
        GList* renderers = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(candidate));
        if (g_list_find(renderers, renderer))
            found = column;
        g_list_free(renderers);
    }
    g_object_unref(renderer);
    return found;
}

// The cell's text after its column's title, when its table reads so.
bool TitledCell(AtkText* cell, wxString& titled)
{
    AtkObject* parent = atk_object_get_parent(ATK_OBJECT(cell));
    GtkWidget* view = parent && GTK_IS_ACCESSIBLE(parent) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(parent)) : nullptr;
    auto* table = view ? static_cast<wxDataViewCtrl*>(g_object_get_qdata(G_OBJECT(view), TitledCellsQuark())) : nullptr;
    const int column = table ? ColumnOfCell(GTK_TREE_VIEW(view), cell) : -1;
    if (column < 0 || static_cast<unsigned>(column) >= table->GetColumnCount())
        return false;
    gchar* own = cellText(cell, 0, -1);
    titled = table->GetColumn(static_cast<unsigned>(column))->GetTitle() + wxS(" ") + wxString::FromUTF8(own);
    g_free(own);
    return true;
}

// The cell's text (titled or not) from start to end (-1: its end), in
// characters, clamped into it.
gchar* CellPart(const wxString& text, gint start, gint end, gint* from = nullptr, gint* to = nullptr)
{
    const int length = static_cast<int>(text.length());
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    if (from)
        *from = start;
    if (to)
        *to = end;
    return g_strdup(text.Mid(static_cast<size_t>(start), static_cast<size_t>(end - start)).utf8_str());
}

wxString WholeCell(AtkText* cell)
{
    wxString titled;
    if (TitledCell(cell, titled))
        return titled;
    gchar* own = cellText(cell, 0, -1);
    const wxString text = wxString::FromUTF8(own);
    g_free(own);
    return text;
}

gchar* TitledCellText(AtkText* cell, gint start, gint end)
{
    return CellPart(WholeCell(cell), start, end);
}

gint TitledCellCharacterCount(AtkText* cell)
{
    return static_cast<gint>(WholeCell(cell).length());
}

gunichar TitledCellCharacter(AtkText* cell, gint offset)
{
    const wxString text = WholeCell(cell);
    return offset >= 0 && static_cast<size_t>(offset) < text.length() ? static_cast<gunichar>(text[offset].GetValue())
                                                                      : 0;
}

// A cell is one short line: any unit but a character is the whole text.
gchar* TitledCellUnit(AtkText* cell, gint offset, bool character, int side, gint* start, gint* end)
{
    const wxString text = WholeCell(cell);
    if (!character)
        return side == 0 ? CellPart(text, 0, -1, start, end) : CellPart(text, 0, 0, start, end);
    return CellPart(text, offset + side, offset + side + 1, start, end);
}

gchar* TitledCellAt(AtkText* cell, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TitledCellUnit(cell, offset, boundary == ATK_TEXT_BOUNDARY_CHAR, 0, start, end);
}

gchar* TitledCellBefore(AtkText* cell, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TitledCellUnit(cell, offset, boundary == ATK_TEXT_BOUNDARY_CHAR, -1, start, end);
}

gchar* TitledCellAfter(AtkText* cell, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TitledCellUnit(cell, offset, boundary == ATK_TEXT_BOUNDARY_CHAR, 1, start, end);
}

gchar* TitledCellString(AtkText* cell, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    return TitledCellUnit(cell, offset, granularity == ATK_TEXT_GRANULARITY_CHAR, 0, start, end);
}

void TakeNoFocus(GtkWidget* widget, gpointer)
{
    gtk_widget_set_can_focus(widget, FALSE);
}

// A message box sets its focus as it is shown; taken away again before the
// box is active, no focus is ever reported for it. Its text, which Tab would
// reach first and read again, takes none, so Tab goes to the buttons.
gboolean UnfocusShownMessageBox(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
    GObject* shown = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_MESSAGE_DIALOG(shown))
        return TRUE;
    GtkWidget* text = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown));
    gtk_container_foreach(GTK_CONTAINER(text), &TakeNoFocus, nullptr);
    gtk_window_set_focus(GTK_WINDOW(shown), nullptr);
    return TRUE;
}

}  // namespace

TextRun LayoutAttributeRun(PangoLayout* layout, int offset)
{
    const char* text = layout ? pango_layout_get_text(layout) : nullptr;
    if (!text)
        return {0, 0};
    const int bytes = static_cast<int>(std::strlen(text));
    const int characters = static_cast<int>(g_utf8_strlen(text, -1));
    offset = std::clamp(offset, 0, characters);
    const int index = static_cast<int>(g_utf8_offset_to_pointer(text, offset) - text);
    TextRun run{0, characters};
    PangoAttrList* attributes = pango_layout_get_attributes(layout);
    if (!attributes)
        return run;
    // Ranges are in bytes; the last one is open-ended (G_MAXINT).
    PangoAttrIterator* ranges = pango_attr_list_get_iterator(attributes);
    do {
        int from = 0;
        int to = 0;
        pango_attr_iterator_range(ranges, &from, &to);
        if (index >= from && index < to) {
            run.start = static_cast<int>(g_utf8_pointer_to_offset(text, text + std::min(from, bytes)));
            run.end = static_cast<int>(g_utf8_pointer_to_offset(text, text + std::min(to, bytes)));
            break;
        }
    } while (pango_attr_iterator_next(ranges));
    pango_attr_iterator_destroy(ranges);
    return run;
}

void ReportWholeTextRuns()
{
    if (entryRunAttributes)
        return;
    gpointer type = g_type_class_ref(GTK_TYPE_ENTRY_ACCESSIBLE);
    AtkTextIface* text = static_cast<AtkTextIface*>(g_type_interface_peek(type, ATK_TYPE_TEXT));
    if (text && text->get_run_attributes) {
        entryRunAttributes = text->get_run_attributes;
        text->get_run_attributes = &WholeEntryRunAttributes;
    }
    g_type_class_unref(type);
}

void DescribeByLine(wxWindow* target, wxWindow* line)
{
    AtkObject* object = AccessibleObject(target);
    AtkObject* description = AccessibleObject(line);
    if (!object || !description || !line)
        return;
    atk_object_set_description(object, line->GetLabel().Strip(wxString::both).utf8_str());
    atk_object_add_relationship(object, ATK_RELATION_DESCRIBED_BY, description);
    atk_object_add_relationship(description, ATK_RELATION_DESCRIPTION_FOR, object);
}

void SetAccessibleDescription(wxWindow* window, const wxString& description)
{
    if (AtkObject* object = AccessibleObject(window))
        atk_object_set_description(object, description.utf8_str());
}

wxString GetAccessibleDescription(wxWindow* window)
{
    AtkObject* object = AccessibleObject(window);
    const char* description = object ? atk_object_get_description(object) : nullptr;
    return description ? wxString::FromUTF8(description) : wxString();
}

void DescribeTableRow(wxWindow* list, int row, const wxString& description)
{
    AtkObject* object = AccessibleObject(list);
    if (!object || !ATK_IS_TABLE(object))
        return;
    AtkTable* table = ATK_TABLE(object);
    const int rows = atk_table_get_n_rows(table);
    const int columns = atk_table_get_n_columns(table);
    if (row >= rows)
        return;
    const int first = row < 0 ? 0 : row;
    const int last = row < 0 ? rows - 1 : row;
    for (row = first; row <= last; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (AtkObject* cell = atk_table_ref_at(table, row, column)) {
                atk_object_set_description(cell, description.utf8_str());
                g_object_unref(cell);
            }
        }
    }
}

void ReadCellsWithColumnTitles(wxDataViewCtrl* table)
{
    GtkWidget* view = AccessibleWidget(table);
    if (!view || !GTK_IS_TREE_VIEW(view))
        return;
    g_object_set_qdata(G_OBJECT(view), TitledCellsQuark(), table);
    if (cellText)
        return;
    gpointer type = g_type_class_ref(GTK_TYPE_TEXT_CELL_ACCESSIBLE);
    AtkTextIface* text = static_cast<AtkTextIface*>(g_type_interface_peek(type, ATK_TYPE_TEXT));
    if (text && text->get_text) {
        cellText = text->get_text;
        text->get_text = &TitledCellText;
        text->get_character_count = &TitledCellCharacterCount;
        text->get_character_at_offset = &TitledCellCharacter;
        text->get_text_at_offset = &TitledCellAt;
        text->get_text_before_offset = &TitledCellBefore;
        text->get_text_after_offset = &TitledCellAfter;
        text->get_string_at_offset = &TitledCellString;
    }
    g_type_class_unref(type);
}

void MoveListCursorToSelection(wxListBox* list)
{
    GtkTreeView* view = list ? list->m_treeview : nullptr;
    if (!view)
        return;
    GtkTreeModel* model = nullptr;
    GtkTreeIter chosen;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(view), &model, &chosen))
        return;
    GtkTreePath* path = gtk_tree_model_get_path(model, &chosen);
    gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
    gtk_tree_path_free(path);
}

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

void SetSpokenDescription(wxWindow* window, const wxString& description)
{
    if (AtkObject* object = AccessibleObject(window))
        atk_object_set_description(object, description.utf8_str());
}

wxString GetAccessibleName(wxWindow* window)
{
    AtkObject* object = AccessibleObject(window);
    if (!object)
        return wxString();
    const char* name = atk_object_get_name(object);
    return name ? wxString::FromUTF8(name) : wxString();
}

void ReportAsDialog(wxWindow* dialog)
{
    if (GtkWidget* widget = dialog ? dialog->GetHandle() : nullptr)
        atk_object_set_role(gtk_widget_get_accessible(widget), ATK_ROLE_DIALOG);
}

void ReportAsNotification(wxWindow* window)
{
    GtkWidget* widget = window && window->IsTopLevel() ? window->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget))
        return;
    gtk_window_set_accept_focus(GTK_WINDOW(widget), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(widget), FALSE);
    atk_object_set_role(gtk_widget_get_accessible(widget), ATK_ROLE_NOTIFICATION);
}

void MarkAsLabelOf(wxWindow* label, wxWindow* target)
{
    AtkObject* object = AccessibleObject(label);
    AtkObject* named = AccessibleObject(target);
    if (object && named)
        atk_object_add_relationship(object, ATK_RELATION_LABEL_FOR, named);
}

void ReportThirdStateAsChoice(wxWindow* checkBox)
{
    AtkObject* object = AccessibleObject(checkBox);
    if (!object || !GTK_IS_ACCESSIBLE(object))
        return;
    // The class of the box's accessible object answers for every check box;
    // its own answer is kept and corrected, once.
    AtkObjectClass* type = ATK_OBJECT_GET_CLASS(object);
    if (checkBoxStates || !type->ref_state_set)
        return;
    checkBoxStates = type->ref_state_set;
    type->ref_state_set = &ThirdStateStates;
}

void SelectAfterFocusReport(wxWindow* field)
{
    GtkWidget* widget = field ? field->GetConnectWidget() : nullptr;
    if (widget && GTK_IS_ENTRY(widget))
        g_signal_connect(widget, "grab-focus", G_CALLBACK(OnEntryGrabFocus), nullptr);
}

MessageBoxOpensUnfocused::MessageBoxOpensUnfocused()
{
    g_type_class_unref(g_type_class_ref(GTK_TYPE_WIDGET));
    hook_ = g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, &UnfocusShownMessageBox, nullptr,
                                       nullptr);
}

MessageBoxOpensUnfocused::~MessageBoxOpensUnfocused()
{
    g_signal_remove_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), hook_);
}
