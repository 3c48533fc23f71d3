// The pane window.
#include "editor/kalto_editor.h"

#include <gtk/gtk.h>

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "editor/kalto_data_object.h"
#include "editor/kalto_pane_accessible.h"

// What the model asks of the window.
class KaltoEditor::View : public KaltoEditorView {
public:
    explicit View(KaltoEditor& pane) : pane_(pane) {}

    void GetClientSize(int* width, int* height) const override { pane_.wxWindow::GetClientSize(width, height); }
    void MeasureCell(PaneKind pane, int* width, int* height) const override
    {
        pane_.measure_.MeasureCell(pane, width, height);
    }
    void GetPartialExtents(const ByteString& text, std::vector<int>& widths) const override
    {
        pane_.measure_.GetPartialExtents(text, pane_.Model().Kind(), widths);
    }
    void GetViewStart(int* cell, int* row) const override { pane_.wxScrolled<wxWindow>::GetViewStart(cell, row); }
    void ScrollTo(int cell, int row) override { pane_.Scroll(cell, row); }
    void SetScrollbars(int cellWidth, int cellHeight, int columns, int rows, int cell, int row) override
    {
        pane_.wxScrolled<wxWindow>::SetScrollbars(cellWidth, cellHeight, columns, rows, cell, row);
    }
    void Refresh(bool immediately) override
    {
        pane_.wxWindow::Refresh(false);
        if (immediately)
            pane_.wxWindow::Update();
        pane_.ScheduleAccessibleUpdate();
    }
    void PostNotification(int code) override { pane_.PostNotification(code); }
    bool SetClipboard(const ByteString&, const ByteString& payload, const ByteString& text) override
    {
        return PutPaneDataOnClipboard(pane_.Model().Kind(), payload, text);
    }
    bool GetClipboard(const ByteString&, PaneData& data) override
    {
        return ReadPaneDataFromClipboard(pane_.Model().Kind(), data);
    }
    PaneDragResult DoDragDrop(const ByteString&, const ByteString& payload, const ByteString& text) override
    {
        return RunPaneDrag(&pane_, pane_.Model().Kind(), payload, text);
    }
    void CaptureMouse() override { pane_.wxWindow::CaptureMouse(); }
    void ReleaseMouse() override
    {
        if (pane_.wxWindow::HasCapture())
            pane_.wxWindow::ReleaseMouse();
    }
    bool HasCapture() const override { return pane_.wxWindow::HasCapture(); }
    void SetFocus() override { pane_.wxWindow::SetFocus(); }
    void ShowCaret(bool show) override
    {
        if (pane_.caretShown_ == show)
            return;
        pane_.caretShown_ = show;
        pane_.wxWindow::Refresh(false);
    }

private:
    KaltoEditor& pane_;
};

namespace {

KaltoEditorModel* MakeFrameworkModel(KaltoFile* document, PaneKind paneKind, KaltoEditorView* view)
{
    return new KaltoEditorModel(document, paneKind, view);
}

const long kPaneStyle = wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_THEME | wxHSCROLL | wxVSCROLL;

PaneKey KeyOf(const wxKeyEvent& event)
{
    return PaneKey{PaneKeyCodeOf(event.GetKeyCode()), event.ControlDown(), event.ShiftDown(), event.AltDown()};
}

}  // namespace

PaneKeyCode PaneKeyCodeOf(int keyCode)
{
    struct Twin {
        int key;
        int keypad;
        PaneKeyCode code;
    };
    static const Twin kTwins[] = {
        {WXK_LEFT, WXK_NUMPAD_LEFT, PANE_KEY_LEFT},
        {WXK_RIGHT, WXK_NUMPAD_RIGHT, PANE_KEY_RIGHT},
        {WXK_UP, WXK_NUMPAD_UP, PANE_KEY_UP},
        {WXK_DOWN, WXK_NUMPAD_DOWN, PANE_KEY_DOWN},
        {WXK_HOME, WXK_NUMPAD_HOME, PANE_KEY_HOME},
        {WXK_END, WXK_NUMPAD_END, PANE_KEY_END},
        {WXK_PAGEUP, WXK_NUMPAD_PAGEUP, PANE_KEY_PAGE_UP},
        {WXK_PAGEDOWN, WXK_NUMPAD_PAGEDOWN, PANE_KEY_PAGE_DOWN},
        {WXK_BACK, WXK_BACK, PANE_KEY_BACKSPACE},
        {WXK_DELETE, WXK_NUMPAD_DELETE, PANE_KEY_DELETE},
        {WXK_RETURN, WXK_NUMPAD_ENTER, PANE_KEY_ENTER},
        {WXK_TAB, WXK_NUMPAD_TAB, PANE_KEY_TAB},
        {WXK_ESCAPE, WXK_ESCAPE, PANE_KEY_ESCAPE},
        {WXK_SHIFT, WXK_SHIFT, PANE_KEY_SHIFT},
        {WXK_WINDOWS_LEFT, WXK_WINDOWS_LEFT, PANE_KEY_WINDOWS_LEFT},
        {WXK_WINDOWS_RIGHT, WXK_WINDOWS_RIGHT, PANE_KEY_WINDOWS_RIGHT},
        {WXK_WINDOWS_MENU, WXK_MENU, PANE_KEY_MENU},
    };
    for (const Twin& twin : kTwins)
        if (keyCode == twin.key || keyCode == twin.keypad)
            return twin.code;
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return PANE_KEY_FUNCTION;
    if (keyCode >= 'a' && keyCode <= 'z')
        return PaneLetter(static_cast<char>(keyCode - 'a' + 'A'));
    if (keyCode >= 'A' && keyCode <= 'Z')
        return PaneLetter(static_cast<char>(keyCode));
    return PANE_KEY_OTHER;
}

KaltoEditor::KaltoEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name)
    : KaltoEditor(document, paneKind, parent, id, name, MakeFrameworkModel)
{
}

KaltoEditor::KaltoEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name,
                         ModelMaker make)
{
    // Painting covers every pixel, so the background is never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, kPaneStyle, name);
    Construct(document, paneKind, make);
}

void KaltoEditor::Construct(KaltoFile* document, PaneKind paneKind, ModelMaker make)
{
    // Keys belong to the pane's key map, not to scrolling.
    DisableKeyboardScrolling();
    view_.reset(new View(*this));
    model_.reset(make(document, paneKind, view_.get()));
    accessible_.reset(new PaneAccessible(*this));
    accessible_->Attach(m_wxwindow);
    // Cells line up in a fixed-width font until the main window sets the
    // user's font.
    if (model_->IsBraillePane())
        SetFont(wxFont(GetFont().GetPointSize(), wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    measure_.SetFont(GetFont());
    InitPaneColours(colours_);
    model_->Initialise();
    document->AddWatcher(this);

    Bind(wxEVT_PAINT, &KaltoEditor::OnPaint, this);
    Bind(wxEVT_SIZE, &KaltoEditor::OnSize, this);
    Bind(wxEVT_SET_FOCUS, &KaltoEditor::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, &KaltoEditor::OnKillFocus, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &KaltoEditor::OnSysColourChanged, this);
    Bind(wxEVT_KEY_DOWN, &KaltoEditor::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &KaltoEditor::OnKeyUp, this);
    Bind(wxEVT_CHAR, &KaltoEditor::OnChar, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_MOTION, wxEVT_LEFT_DCLICK})
        Bind(type, &KaltoEditor::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &KaltoEditor::OnMouseCaptureLost, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &KaltoEditor::OnScroll, this);
}

KaltoEditor::~KaltoEditor()
{
    // The screen-reader object goes first: clients may still hold it. The
    // toolkit may still send focus and size events while it takes the
    // window down; without a model the handlers pass them on. The document
    // outlives this one and hears of it no more.
    accessible_.reset();
    if (model_)
        model_->Document()->RemoveWatcher(this);
    model_.reset();
}

void KaltoEditor::SetPaneFont(const wxFont& font)
{
    SetFont(font);
    UpdateCellMetrics();
}

void KaltoEditor::UpdateCellMetrics()
{
    measure_.SetFont(GetFont());
    model_->UpdateCellMetrics();
}

void KaltoEditor::InitColours()
{
    InitPaneColours(colours_);
    Refresh(false);
}

void KaltoEditor::MoveImeWindow()
{
    if (!model_->Display().hasFocus || !m_imContext)
        return;
    wxPoint origin = CalcScrolledPosition(GetCaretPoint());
    GdkRectangle area = {origin.x, origin.y, kCaretWidth, model_->Display().cellHeight};
    gtk_im_context_set_cursor_location(m_imContext, &area);
}

void KaltoEditor::TakeOver()
{
    model_->TakeNotedCaret();
    SetFocus();
}

bool KaltoEditor::FollowNote()
{
    Freeze();
    bool followed = model_->Follow();
    Thaw();
    return followed;
}

void KaltoEditor::OnDocumentChanged(const DocumentChange& change)
{
    if (!model_)
        return;
    if (change.what == DOCUMENT_CARET) {
        if (!model_->IsActivePane())
            FollowNote();
        return;
    }
    if (!(change.what & (DOCUMENT_CONTENT | DOCUMENT_HISTORY | DOCUMENT_NEW)))
        return;
    bool newDocument = (change.what & DOCUMENT_NEW) != 0;
    // Every pane's screen reader compares only the rows around what a change
    // put in, whoever made it.
    bool own = change.source == model_.get();
    if (accessible_ && !newDocument && (change.what & DOCUMENT_CONTENT)) {
        accessible_->NoteChange(change.span, own);
        if (own && model_->PasteGoingIn())
            accessible_->NotePaste(*model_->PasteGoingIn());
    }
    if (!change.source || newDocument) {
        CatchUp(newDocument);
        return;
    }
    // The pane that made the edit caught up with it already.
    if (own)
        ScheduleAccessibleUpdate();
    if (catchUpPending_)
        return;
    catchUpPending_ = true;
    CallAfter([this] {
        catchUpPending_ = false;
        if (model_)
            CatchUp(false);
    });
}

void KaltoEditor::CatchUp(bool newDocument)
{
    if (newDocument)
        model_->ResetForNewDocument();
    else
        model_->SyncWithDocument();
    if (model_->IsActivePane()) {
        // Where the document put the caret, for the other pane to follow
        // (a move notes it too; this covers a caret the change left alone).
        model_->NoteCaret();
        SetFocus();
        return;
    }
    // Before the active pane has caught up there is no note of this
    // generation yet; its note brings this pane along then.
    if (!FollowNote())
        return;
    model_->EnsureCaretVisible();
    Refresh(true);
}

void KaltoEditor::PlanPaneRow(int row, RowPaint& out)
{
    PaintContext context;
    wxWindow* focus = wxWindow::FindFocus();
    context.sameWindow = focus && wxGetTopLevelParent(focus) == wxGetTopLevelParent(this);
    PlanRow(*model_, row, context, out);
}

void KaltoEditor::PaintRows(wxDC& dc, int first, int last)
{
    RowPaint row;
    int width = model_->Document()->PageWidth() * model_->Display().cellWidth + 2 * kPaneMargin;
    for (int r = first; r <= last; ++r) {
        wxDCClipper clip(dc, 0, r * model_->Display().cellHeight, width, model_->Display().cellHeight);
        PlanPaneRow(r, row);
        DrawPaneRow(dc, row, colours_);
    }
}

wxPoint KaltoEditor::GetCaretPoint()
{
    int x = 0;
    int y = 0;
    CaretWindowPosition(*model_, 0, 0, &x, &y);
    return wxPoint(x, y);
}

void KaltoEditor::ScheduleAccessibleUpdate()
{
    if (accessibleUpdatePending_ || !accessible_ || !accessible_->HasObject())
        return;
    accessibleUpdatePending_ = true;
    // After the change is done, in the order a reader expects.
    CallAfter([this] {
        accessibleUpdatePending_ = false;
        if (accessible_)
            accessible_->Update();
    });
}

void KaltoEditor::PostNotification(int code)
{
    wxCommandEvent event(wxEVT_TEXT, GetId());
    event.SetInt(code);
    AddPendingEvent(event);
    ScheduleAccessibleUpdate();
}

void KaltoEditor::OnPaint(wxPaintEvent&)
{
    if (!model_ || IsFrozen()) {
        wxPaintDC unpainted(this);
        return;
    }
    // GTK paints every window through a buffer of its own and shows it whole,
    // so the rows are drawn straight into the paint context. A buffer of ours
    // copied in as an image never reached a pane whose window GTK had made
    // native (as the XIM input method, GTK's choice under a Chinese locale,
    // does): the image went through the X server's shared memory and was
    // lost, and the pane stopped repainting.
    wxAutoBufferedPaintDC dc(this);
    int w = 0;
    int h = 0;
    wxWindow::GetClientSize(&w, &h);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours_.face));
    dc.DrawRectangle(0, 0, w, h);
    PrepareDC(dc);
    dc.SetFont(GetFont());

    int vx = 0;
    int vy = 0;
    wxScrolled<wxWindow>::GetViewStart(&vx, &vy);
    int cw = model_->Display().cellWidth;
    int ch = model_->Display().cellHeight;
    int first = 0;
    int last = 0;
    VisibleRows(*model_, vy, h, &first, &last);
    const wxRegion& exposed = GetUpdateRegion();
    for (int r = first; r <= last; ++r) {
        wxRect area(-vx * cw, (r - vy) * ch, w + vx * cw, ch);
        if (exposed.Contains(area) != wxOutRegion)
            PaintRows(dc, r, r);
    }
    if (model_->Display().hasFocus && caretShown_) {
        if (model_->Display().caretDirty) {
            caretPoint_ = GetCaretPoint();
            MoveImeWindow();
            model_->CaretPlaced();
        }
        DrawPaneCaret(dc, caretPoint_.x, caretPoint_.y, ch, colours_);
    }
}

void KaltoEditor::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!model_)
        return;
    model_->InvalidateCaret();
}

void KaltoEditor::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if (!model_)
        return;
    model_->OnSetFocus();
    accessible_->SetFocused(true);
}

void KaltoEditor::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (!model_)
        return;
    model_->OnKillFocus();
    Refresh(false);
    accessible_->SetFocused(false);
}

void KaltoEditor::OnSysColourChanged(wxSysColourChangedEvent&)
{
    InitColours();
}

void KaltoEditor::InstallDropTarget()
{
    SetDropTarget(new KaltoDropTarget(this, this, model_.get()));
}

void KaltoEditor::OnKeyDown(wxKeyEvent& event)
{
    if (!model_ || !model_->OnKeyDown(KeyOf(event)))
        event.Skip();
}

void KaltoEditor::OnKeyUp(wxKeyEvent& event)
{
    if (model_)
        model_->OnKeyUp(KeyOf(event));
    event.Skip();
}

void KaltoEditor::OnChar(wxKeyEvent& event)
{
    // Characters composed by the input method arrive here too, one by one.
    wxChar character = event.GetUnicodeKey();
    if (!model_ || character == WXK_NONE || !model_->OnChar(KeyOf(event), static_cast<uint32_t>(character)))
        event.Skip();
}

void KaltoEditor::OnMouse(wxMouseEvent& event)
{
    PaneMouseKind kind = PANE_MOUSE_MOTION;
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        kind = PANE_MOUSE_LEFT_DOWN;
    else if (event.GetEventType() == wxEVT_LEFT_UP)
        kind = PANE_MOUSE_LEFT_UP;
    else if (event.GetEventType() == wxEVT_RIGHT_DOWN)
        kind = PANE_MOUSE_RIGHT_DOWN;
    else if (event.GetEventType() == wxEVT_LEFT_DCLICK)
        kind = PANE_MOUSE_LEFT_DOUBLE_CLICK;
    // The right button goes on to the main window's context menu.
    if (!model_ || !model_->OnMouse(PaneMouse{kind, event.GetX(), event.GetY()}))
        event.Skip();
}

void KaltoEditor::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // A dialog took the pointer: no press or drag may stay pending.
    if (model_)
        model_->OnMouseCaptureLost();
}

void KaltoEditor::OnScroll(wxScrollWinEvent& event)
{
    if (model_)
        model_->InvalidateCaret();
    event.Skip();
}
