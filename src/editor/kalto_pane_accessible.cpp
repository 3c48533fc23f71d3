// The pane's ATK object.
#include "editor/kalto_pane_accessible.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include <wx/intl.h>

#include "editor/kalto_editor.h"

// One instance per pane, handed to GTK and to clients. The parent struct has to stay the first
// member, because GObject treats a pointer to this struct as a pointer to its parent type. Clients
// may hold references longer than the pane lives, so the functions below check owner before they
// touch the pane.
struct KaltoPaneAtk {
    GtkWidgetAccessible parent;
    PaneAccessible* owner;  // null once the pane is gone
};
struct KaltoPaneAtkClass {
    GtkWidgetAccessibleClass parentClass;
};

namespace {

void TextInterfaceInit(AtkTextIface* iface);
void EditableInterfaceInit(AtkEditableTextIface* iface);

}  // namespace

extern "C" {
static void kalto_pane_atk_init(KaltoPaneAtk* self);
static void kalto_pane_atk_class_init(KaltoPaneAtkClass* klass);
// The macro defines kalto_pane_atk_get_type, which Object() uses to create the instance, and
// kalto_pane_atk_parent_class, which RefStateSet calls through. It finds the two init functions by
// their names, so those must keep the kalto_pane_atk prefix.
G_DEFINE_TYPE_WITH_CODE(KaltoPaneAtk, kalto_pane_atk, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TextInterfaceInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_EDITABLE_TEXT, EditableInterfaceInit))
}

namespace {

typedef AtkObject* (*GetAccessible)(GtkWidget*);

// The widget classes whose accessible-object factory we took over, with the
// factory each had. Every widget of such a class that is not a pane still
// gets the original's object.
struct Hooked {
    GType type;
    GetAccessible original;
};
// Entries are added by Hook and stay for the rest of the process, as the patched widget classes do
// too.
std::vector<Hooked>& HookedClasses()
{
    static std::vector<Hooked> hooked;
    return hooked;
}

GQuark OwnerQuark()
{
    return g_quark_from_static_string("kalto-pane-accessible");
}

// In GObject an AtkText or AtkEditableText pointer is the instance itself, so this one cast serves
// both interfaces and the plain AtkObject. Null means a null object or a pane already gone.
PaneAccessible* OwnerOf(gpointer object)
{
    return object ? reinterpret_cast<KaltoPaneAtk*>(object)->owner : nullptr;
}

// Stands in for get_accessible in every hooked class. A widget marked by Attach gets its pane's
// object; another widget of the class goes to the factory saved for it.
AtkObject* PaneGetAccessible(GtkWidget* widget)
{
    auto* owner = static_cast<PaneAccessible*>(g_object_get_qdata(G_OBJECT(widget), OwnerQuark()));
    if (owner)
        return owner->Object();
    // The walk starts at the widget's own type and climbs, because a subclass set up after the
    // hook has copied this function from its parent class without having an entry of its own. The
    // nearest hooked ancestor wins.
    for (GType type = G_TYPE_FROM_INSTANCE(widget); type; type = g_type_parent(type))
        for (const Hooked& hooked : HookedClasses())
            if (hooked.type == type)
                return hooked.original(widget);
    return nullptr;
}

void Hook(GtkWidget* widget)
{
    // A class structure is shared by all widgets of its type, so it is patched once. Without this
    // check a second pane of the same type would save PaneGetAccessible as the original, and an
    // ordinary widget of that type would then recurse without end.
    GType type = G_TYPE_FROM_INSTANCE(widget);
    for (const Hooked& hooked : HookedClasses())
        if (hooked.type == type)
            return;
    GtkWidgetClass* klass = GTK_WIDGET_GET_CLASS(widget);
    HookedClasses().push_back(Hooked{type, klass->get_accessible});
    klass->get_accessible = PaneGetAccessible;
}

void OnWidgetDestroy(GtkWidget*, gpointer object)
{
    // Clients holding the object see it defunct from now on.
    gtk_accessible_set_widget(GTK_ACCESSIBLE(object), nullptr);
}

// Runs when the destroy handler's closure is released and gives back the reference taken when
// Object() connected it.
void Unreference(gpointer object, GClosure*)
{
    g_object_unref(object);
}

// Every offset a client sends, clamped into what an int holds.
gint ToInt(long value)
{
    // Where long has 64 bits, 3000000000 becomes 2147483647 here; a bare cast would turn it
    // negative.
    return static_cast<gint>(std::clamp(value, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

// Either pointer may be null, when the caller does not want that end of the range.
void SetRange(gint* start, gint* end, long s, long e)
{
    if (start)
        *start = ToInt(s);
    if (end)
        *end = ToInt(e);
}

// ATK's caller releases the returned string with g_free, so it must be a separate GLib allocation
// and not a pointer into a ByteString that dies on return.
gchar* Copy(const ByteString& text)
{
    return g_strndup(text.Data(), static_cast<gsize>(text.Length()));
}

// Null once the pane is gone; each caller then gives its own neutral answer. The result points
// into the PaneAccessible and must not be kept.
KaltoPaneText* TextOf(AtkText* text)
{
    PaneAccessible* owner = OwnerOf(text);
    return owner ? &owner->Text() : nullptr;
}

// The screen (or top-level window) position of the pane's client origin.
void Origin(PaneAccessible* owner, AtkCoordType coords, gint* x, gint* y)
{
    *x = 0;
    *y = 0;
    GtkWidget* widget = owner->Widget();
    // A widget not yet realized has no window; the origin then stays at 0, 0.
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return;
    gdk_window_get_origin(window, x, y);
    if (coords == ATK_XY_SCREEN)
        return;
    // Any other coordinate type is taken as relative to the top-level window: a pane at 340, 260
    // on the screen in a top-level at 300, 200 has its origin at 40, 60.
    GdkWindow* top = gtk_widget_get_window(gtk_widget_get_toplevel(widget));
    gint tx = 0;
    gint ty = 0;
    if (top)
        gdk_window_get_origin(top, &tx, &ty);
    *x -= tx;
    *y -= ty;
}

gchar* GetText(AtkText* text, gint start, gint end)
{
    // The offsets go on as the client sent them, including ATK's -1 for the end of the text, so
    // KaltoPaneText::GetText has to cope with them.
    KaltoPaneText* pane = TextOf(text);
    return Copy(pane ? pane->GetText(start, end) : ByteString());
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset)
{
    KaltoPaneText* pane = TextOf(text);
    return pane ? static_cast<gunichar>(pane->CharacterAt(offset)) : 0;
}

// Common body of the three older ATK getters, which differ only in the side they ask for.
gchar* TextAround(AtkText* text, gint offset, AtkTextBoundary boundary, TextSide side, gint* start, gint* end)
{
    KaltoPaneText* pane = TextOf(text);
    // The boundary is a number from the client and is cast straight to TextBoundary below. Both
    // enums must therefore keep the same numbering from CHAR to LINE_END, and a value outside that
    // range is answered with empty text and the range 0, 0.
    if (!pane || boundary < ATK_TEXT_BOUNDARY_CHAR || boundary > ATK_TEXT_BOUNDARY_LINE_END) {
        SetRange(start, end, 0, 0);
        return Copy(ByteString());
    }
    long s = 0;
    long e = 0;
    ByteString found = pane->TextAtBoundary(offset, static_cast<TextBoundary>(boundary), side, &s, &e);
    SetRange(start, end, s, e);
    return Copy(found);
}

gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextAround(text, offset, boundary, TEXT_AT, start, end);
}

gchar* GetTextBeforeOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextAround(text, offset, boundary, TEXT_BEFORE, start, end);
}

gchar* GetTextAfterOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    return TextAround(text, offset, boundary, TEXT_AFTER, start, end);
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    KaltoPaneText* pane = TextOf(text);
    // The same direct cast as for boundaries: TextGranularity has to number its values as
    // AtkTextGranularity does, from CHAR to PARAGRAPH.
    if (!pane || granularity < ATK_TEXT_GRANULARITY_CHAR || granularity > ATK_TEXT_GRANULARITY_PARAGRAPH) {
        SetRange(start, end, 0, 0);
        return Copy(ByteString());
    }
    long s = 0;
    long e = 0;
    ByteString found = pane->StringAtOffset(offset, static_cast<TextGranularity>(granularity), &s, &e);
    SetRange(start, end, s, e);
    return Copy(found);
}

gint GetCaretOffset(AtkText* text)
{
    KaltoPaneText* pane = TextOf(text);
    return pane ? ToInt(pane->CaretOffset()) : 0;
}

gboolean SetCaretOffset(AtkText* text, gint offset)
{
    KaltoPaneText* pane = TextOf(text);
    if (!pane)
        return FALSE;
    // Success means that the pane was there to take the request; where the caret ended up is not
    // checked.
    pane->SetCaretOffset(offset);
    return TRUE;
}

gint GetCharacterCount(AtkText* text)
{
    KaltoPaneText* pane = TextOf(text);
    return pane ? ToInt(pane->CharacterCount()) : 0;
}

// One run without attributes over the whole text: Orca reads a line only
// when the text answers for its attributes.
AtkAttributeSet* GetRunAttributes(AtkText* text, gint, gint* start, gint* end)
{
    KaltoPaneText* pane = TextOf(text);
    // The range is the real answer here, since the null returned below is ATK's empty attribute
    // list. A pane that is gone reports the range 0 to 0.
    SetRange(start, end, 0, pane ? pane->CharacterCount() : 0);
    return nullptr;
}

AtkAttributeSet* GetDefaultAttributes(AtkText*)
{
    return nullptr;
}

void GetCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    PaneAccessible* owner = OwnerOf(text);
    int cx = 0;
    int cy = 0;
    int cw = 0;
    int ch = 0;
    gint ox = 0;
    gint oy = 0;
    if (owner) {
        // The model answers relative to the pane's client origin, and Origin supplies the rest: a
        // character at 16, 40 in a pane at 100, 50 is reported at 116, 90. Without an owner all
        // four values are 0.
        owner->Text().CharacterExtents(offset, &cx, &cy, &cw, &ch);
        Origin(owner, coords, &ox, &oy);
    }
    if (x)
        *x = ox + cx;
    if (y)
        *y = oy + cy;
    if (width)
        *width = cw;
    if (height)
        *height = ch;
}

gint GetOffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords)
{
    PaneAccessible* owner = OwnerOf(text);
    if (!owner)
        return -1;
    gint ox = 0;
    gint oy = 0;
    Origin(owner, coords, &ox, &oy);
    // The reverse of GetCharacterExtents: the point 116, 90 over a pane at 100, 50 is looked up as
    // 16, 40.
    return ToInt(owner->Text().OffsetAtPoint(x - ox, y - oy));
}

gint GetNSelections(AtkText* text)
{
    KaltoPaneText* pane = TextOf(text);
    return pane ? pane->SelectionCount() : 0;
}

gchar* GetSelection(AtkText* text, gint number, gint* start, gint* end)
{
    KaltoPaneText* pane = TextOf(text);
    long s = 0;
    long e = 0;
    // The pane has at most one selection, so 0 is the only valid number. Unlike the text getters,
    // this one answers null when there is nothing to return.
    if (!pane || number != 0 || !pane->GetSelection(&s, &e)) {
        SetRange(start, end, 0, 0);
        return nullptr;
    }
    SetRange(start, end, s, e);
    return Copy(pane->GetText(s, e));
}

gboolean AddSelection(AtkText* text, gint start, gint end)
{
    KaltoPaneText* pane = TextOf(text);
    // A second selection is refused, because setting it would replace the one the pane has.
    if (!pane || pane->SelectionCount() > 0)
        return FALSE;
    pane->SetSelection(start, end);
    return TRUE;
}

gboolean RemoveSelection(AtkText* text, gint number)
{
    KaltoPaneText* pane = TextOf(text);
    if (!pane || number != 0 || pane->SelectionCount() == 0)
        return FALSE;
    pane->RemoveSelection();
    return TRUE;
}

gboolean SetSelection(AtkText* text, gint number, gint start, gint end)
{
    KaltoPaneText* pane = TextOf(text);
    // Unlike AddSelection this does not ask whether a selection exists: number 0 is replaced, or
    // created if there was none.
    if (!pane || number != 0)
        return FALSE;
    pane->SetSelection(start, end);
    return TRUE;
}

void TextInterfaceInit(AtkTextIface* iface)
{
    iface->get_text = GetText;
    iface->get_character_at_offset = GetCharacterAtOffset;
    iface->get_text_at_offset = GetTextAtOffset;
    iface->get_text_before_offset = GetTextBeforeOffset;
    iface->get_text_after_offset = GetTextAfterOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_caret_offset = GetCaretOffset;
    iface->set_caret_offset = SetCaretOffset;
    iface->get_character_count = GetCharacterCount;
    iface->get_run_attributes = GetRunAttributes;
    iface->get_default_attributes = GetDefaultAttributes;
    iface->get_character_extents = GetCharacterExtents;
    iface->get_offset_at_point = GetOffsetAtPoint;
    iface->get_n_selections = GetNSelections;
    iface->get_selection = GetSelection;
    iface->add_selection = AddSelection;
    iface->remove_selection = RemoveSelection;
    iface->set_selection = SetSelection;
}

// Editing through the pane's insertion primitive, as one "paste" step each.
void InsertEditableText(AtkEditableText* text, const gchar* string, gint length, gint* position)
{
    // The position works both ways: it says where to insert, and receives what InsertText returns.
    PaneAccessible* owner = OwnerOf(text);
    if (!owner || !string || !position)
        return;
    // The length counts bytes, and a negative one means that the string ends at its null byte.
    // With a length given, strnlen stops at whichever comes first: "abc" with length 10 yields 3
    // bytes.
    size_t bytes = length < 0 ? std::strlen(string) : strnlen(string, static_cast<size_t>(length));
    ByteString inserted(string, static_cast<int>(std::min(bytes, static_cast<size_t>(INT_MAX - 1))));
    *position = ToInt(owner->Text().InsertText(*position, inserted));
}

void DeleteEditableText(AtkEditableText* text, gint start, gint end)
{
    if (PaneAccessible* owner = OwnerOf(text))
        owner->Text().DeleteText(start, end);
}

void CopyEditableText(AtkEditableText* text, gint start, gint end)
{
    if (PaneAccessible* owner = OwnerOf(text))
        owner->Text().CopyText(start, end);
}

void CutEditableText(AtkEditableText* text, gint start, gint end)
{
    if (PaneAccessible* owner = OwnerOf(text))
        owner->Text().CutText(start, end);
}

void PasteEditableText(AtkEditableText* text, gint position)
{
    if (PaneAccessible* owner = OwnerOf(text))
        owner->Text().PasteText(position);
}

void EditableInterfaceInit(AtkEditableTextIface* iface)
{
    iface->insert_text = InsertEditableText;
    iface->delete_text = DeleteEditableText;
    iface->copy_text = CopyEditableText;
    iface->cut_text = CutEditableText;
    iface->paste_text = PasteEditableText;
}

// Starts from the state set of the GTK parent class, a new reference that passes to the caller,
// and overrides five states in it. If the pane or the widget is gone, the parent's answer stands.
AtkStateSet* RefStateSet(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(kalto_pane_atk_parent_class)->ref_state_set(object);
    PaneAccessible* owner = OwnerOf(object);
    GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
    if (!owner || !widget)
        return states;
    PaneStates pane = PaneAccessibleStates(owner->Pane().IsEnabled(), gtk_widget_has_focus(widget));
    const std::pair<bool, AtkStateType> flags[] = {
        {pane.editable, ATK_STATE_EDITABLE},    {pane.readOnly, ATK_STATE_READ_ONLY},
        {pane.multiLine, ATK_STATE_MULTI_LINE}, {pane.focusable, ATK_STATE_FOCUSABLE},
        {pane.focused, ATK_STATE_FOCUSED},
    };
    // Both branches matter: the parent class may already have set one of these states by its own
    // rules, so a false flag has to remove it.
    for (const auto& flag : flags) {
        if (flag.first)
            atk_state_set_add_state(states, flag.second);
        else
            atk_state_set_remove_state(states, flag.second);
    }
    return states;
}

}  // namespace

extern "C" {
static void kalto_pane_atk_init(KaltoPaneAtk* self)
{
    self->owner = nullptr;
}

static void kalto_pane_atk_class_init(KaltoPaneAtkClass* klass)
{
    ATK_OBJECT_CLASS(klass)->ref_state_set = RefStateSet;
}
}

PaneAccessible::PaneAccessible(KaltoEditor& pane) : pane_(pane), text_(pane.Model()) {}

// Clients may still hold the ATK object, so its link is cut, and the widget's mark is cleared so
// that PaneGetAccessible no longer finds this pane. The widget must still be alive here: its data
// is written, and its reference is what keeps object_ valid.
PaneAccessible::~PaneAccessible()
{
    if (object_)
        object_->owner = nullptr;
    if (widget_)
        g_object_set_qdata(G_OBJECT(widget_), OwnerQuark(), nullptr);
}

void PaneAccessible::Attach(GtkWidget* widget)
{
    // The first widget stays for good; later calls do nothing.
    if (!widget || widget_)
        return;
    widget_ = widget;
    Hook(widget);
    g_object_set_qdata(G_OBJECT(widget), OwnerQuark(), this);
}

// Needs Attach to have run, since the object is built around widget_.
AtkObject* PaneAccessible::Object()
{
    if (object_)
        return ATK_OBJECT(object_);
    gpointer made = g_object_new(kalto_pane_atk_get_type(), "widget", widget_, nullptr);
    object_ = static_cast<KaltoPaneAtk*>(made);
    // The instance starts with a null owner and would answer as if the pane were gone, so the link
    // is made before the object is initialised and handed out.
    object_->owner = this;
    AtkObject* object = ATK_OBJECT(object_);
    atk_object_initialize(object, widget_);
    atk_object_set_role(object, ATK_ROLE_TEXT);
    wxString name = wxGetTranslation(wxString::FromUTF8(PaneAccessibleName(pane_.Model().Kind())));
    atk_object_set_name(object, name.utf8_str());
    // ATK tells no first description, so there is always one to replace.
    atk_object_set_description(object, "");
    // The widget keeps the object for as long as it lives, and leaves it
    // defunct when it is destroyed.
    g_object_set_qdata_full(G_OBJECT(widget_), g_quark_from_static_string("kalto-pane-atk"), object, g_object_unref);
    // The creation reference went to the widget's data above; the handler takes a second one, so
    // the object is still alive when the widget's destruction calls it.
    g_signal_connect_data(widget_, "destroy", G_CALLBACK(OnWidgetDestroy), g_object_ref(object), Unreference,
                          static_cast<GConnectFlags>(0));
    // The starting point for Update, which tells only differences from these values.
    caret_ = text_.CaretOffset();
    selected_ = text_.GetSelection(&selectionStart_, &selectionEnd_);
    // The object may be requested while the pane already has the focus. SetFocused returned early
    // then, as there was no object, so describing is switched on here.
    if (pane_.Model().Display().hasFocus)
        text_.SetDescribing(true);
    return object;
}

void PaneAccessible::SetFocused(bool focused)
{
    if (!object_)
        return;
    text_.SetDescribing(focused);
    // A reader presents a focused text at its caret; a caret move told
    // right after the focus would reach it first and leave the focus
    // unannounced.
    if (focused) {
        caret_ = text_.CaretOffset();
        selected_ = text_.GetSelection(&selectionStart_, &selectionEnd_);
    }
    atk_object_notify_state_change(ATK_OBJECT(object_), ATK_STATE_FOCUSED, focused);
}

void PaneAccessible::NoteChange(const ChangedSpan& span, bool ownEdit)
{
    if (!object_)
        return;
    // The reader heard of the caret and the selection only while the pane
    // had the focus: its edit began where it was last told they were.
    long anchor = -1;
    // With a selection last told as 5 to 9 the anchor is 5; with no selection and the caret last
    // told at 9 it is 9. Otherwise -1 is passed, meaning no known starting point.
    if (ownEdit && pane_.Model().Display().hasFocus && caret_ >= 0)
        anchor = selected_ ? selectionStart_ : caret_;
    text_.NoteChange(span, anchor);
}

void PaneAccessible::NotePaste(const PaneData& data)
{
    if (!object_ || !pane_.Model().Display().hasFocus)
        return;
    // Kept until the next Update, which uses the note and drops it.
    pasted_ = true;
    clipboardText_ = ClipboardTextOfPaste(data, pane_.Model().Kind());
}

// Must follow NoteChange and NotePaste, whose notes it turns into signals. The text signals go
// first, so that the caret and selection offsets sent after them refer to text the client already
// knows.
void PaneAccessible::Update()
{
    if (!object_)
        return;
    AtkObject* object = ATK_OBJECT(object_);
    bool focused = pane_.Model().Display().hasFocus;
    std::vector<TextChange> changes;
    text_.TakeChanges(changes);
    for (const TextChange& change : changes)
        g_signal_emit_by_name(object, change.inserted ? "text-insert" : "text-remove", ToInt(change.offset),
                              ToInt(change.length), change.text.Data());
    // Decided before the note is cleared. Clearing happens ahead of the focus test, so a paste
    // cannot be announced with some later change.
    const char* pasted = pasted_ ? PasteAnnouncement(changes, clipboardText_) : nullptr;
    pasted_ = false;
    clipboardText_ = ByteString();
    // A pane without the focus tells nothing of its caret, and reads it
    // afresh when it takes the focus: the text pane's offsets can cost a
    // walk over every row after an edit.
    if (!focused)
        return;
    long caret = text_.CaretOffset();
    if (caret != caret_) {
        caret_ = caret;
        g_signal_emit_by_name(object, "text-caret-moved", ToInt(caret));
    }
    long start = 0;
    long end = 0;
    bool selected = text_.GetSelection(&start, &end);
    // The ends are compared too, so a selection that grows or moves is told as well as one that
    // appears or goes.
    if (selected != selected_ || start != selectionStart_ || end != selectionEnd_) {
        selected_ = selected;
        selectionStart_ = start;
        selectionEnd_ = end;
        g_signal_emit_by_name(object, "text-selection-changed");
    }
    // A reader speaks a new description of the focused object at once.
    if (pasted) {
        atk_object_set_description(object, wxGetTranslation(wxString::FromUTF8(pasted)).utf8_str());
        // Emptied at once, so a client that asks for the description later does not get an old
        // paste.
        atk_object_set_description(object, "");
    }
}
