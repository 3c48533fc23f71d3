// KaltoEditor: the pane window, one for the braille pane and one for the
// text pane, over one shared document. The window is thin: it owns a pane
// model (kalto_editor_model.h), answers the model's questions about fonts,
// scrolling and repainting, paints the rows the model works out, draws its
// caret, tells the main window of the focus, caret moves and drops through
// queued notifications (wxEVT_TEXT command events carrying the pane's id and
// an EditorNotification code) and gives screen readers a text object of its
// own. It watches the document and brings itself in step with every change;
// the active pane notes on the document where its caret is, and the inactive
// one follows that note whenever the document tells of it.
// The main window and the dialogs reach the pane's operations through
// Model().
#ifndef KALTO_EDITOR_KALTO_EDITOR_H
#define KALTO_EDITOR_KALTO_EDITOR_H

#include <memory>

#include <wx/scrolwin.h>

#include "editor/kalto_editor_model.h"
#include "editor/kalto_pane_paint.h"
#include "editor/kalto_pane_painter.h"

class PaneAccessible;

class KaltoEditor : public wxScrolled<wxWindow>, private DocumentWatcher {
public:
    // The document is not owned and outlives the pane.
    KaltoEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name);
    ~KaltoEditor() override;

    // The pane's model: every editing, moving, selecting, searching and
    // reading operation of the pane is the model's.
    KaltoEditorModel& Model() { return *model_; }
    const KaltoEditorModel& Model() const { return *model_; }

    // ---- Font and colours ----
    // Sets the font and measures the cell again (cell, caret, scroll bars).
    void SetPaneFont(const wxFont& font);
    void UpdateCellMetrics();
    // Reads the system colours again and repaints.
    void InitColours();
    const PaneColours& Colours() const { return colours_; }
    // Places the input method's composition window at the caret while the
    // pane has the focus.
    void MoveImeWindow();

    // Makes the pane a target of drag and drop (the window owns the target).
    void InstallDropTarget();
    // The switch to this pane (F6): it takes the caret where the active
    // pane noted it, and the focus, whose report makes it the active pane.
    void TakeOver();

    // ---- Painting, for the window and for tests ----
    // What the pane paints on a row now (the focus and drag state included).
    void PlanPaneRow(int row, RowPaint& out);
    // Paints the rows first..last (document rows) into dc in document
    // coordinates, each clipped to its row.
    void PaintRows(wxDC& dc, int first, int last);
    // Where the caret is drawn, in document pixels (its left edge and top):
    // a caret past its field's end at the field's right edge.
    wxPoint GetCaretPoint();

protected:
    // The edition's panes hand in their own model (cbe_editor.h).
    typedef KaltoEditorModel* (*ModelMaker)(KaltoFile* document, PaneKind paneKind, KaltoEditorView* view);
    KaltoEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name,
                ModelMaker make);

private:
    class View;
    friend class View;

    void Construct(KaltoFile* document, PaneKind paneKind, ModelMaker make);
    // The document changed. A change from outside the panes (undo, redo, a
    // new document, the page size) is caught up with at once; one that a
    // pane made once the command that made it is over, as the pane that
    // made it may still move its caret. The inactive pane follows each note
    // of the active pane's caret at once, and its catch-up follows the last
    // one again.
    void OnDocumentChanged(const DocumentChange& change) override;
    // In step with the document: the pane catches up with it (anew after a
    // new document); the active pane notes its caret and takes the focus,
    // the inactive one follows the note.
    void CatchUp(bool newDocument);
    // On the inactive pane: follows the active pane's note, frozen while it
    // moves. False when there was no note to follow.
    bool FollowNote();
    // Screen-reader signals for what changed, after the change is done.
    void ScheduleAccessibleUpdate();
    void PostNotification(int code);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    std::unique_ptr<View> view_;
    std::unique_ptr<KaltoEditorModel> model_;
    std::unique_ptr<PaneAccessible> accessible_;
    PaneMeasure measure_;
    PaneColours colours_;
    wxPoint caretPoint_;      // where the last paint put the caret, while caretDirty is clear
    bool caretShown_ = true;  // the model hides it while a drag runs
    bool accessibleUpdatePending_ = false;
    bool catchUpPending_ = false;
};

// The pane's name for a toolkit key code: keypad keys as their
// main-keyboard twins, letters as their upper-case codes.
PaneKeyCode PaneKeyCodeOf(int keyCode);

// Makes the edition's pane, a child of the parent window, which owns it. The
// edition supplies it (cbe_editor.cpp).
KaltoEditor* NewEditor(KaltoFile* document, PaneKind paneKind, wxWindow* parent, wxWindowID id, const wxString& name);

#endif
