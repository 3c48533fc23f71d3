// KaltoEditorView: what the pane model asks of the window that shows it,
// the clipboard and drags among it (KaltoPaneClipboard). The pane window
// implements both over the toolkit; tests implement them with a fake. Every
// size is in pixels unless it says cells or rows.
#ifndef KALTO_EDITOR_KALTO_EDITOR_VIEW_H
#define KALTO_EDITOR_KALTO_EDITOR_VIEW_H

#include <vector>

#include "document/kalto_pane_kind.h"
#include "editor/kalto_pane_input.h"
#include "foundation/kalto_string.h"

// The clipboard and drag and drop as the pane model uses them.
class KaltoPaneClipboard {
public:
    virtual ~KaltoPaneClipboard() = default;

    // Puts a piece of the document on the clipboard: payload (clipboard XML)
    // under the private format of that name, and text (UTF-8) as Unicode text.
    // False when the clipboard could not be opened.
    virtual bool SetClipboard(const ByteString& formatName, const ByteString& payload, const ByteString& text) = 0;
    // Reads the clipboard as the pane pastes: data.payload receives what the
    // clipboard holds under the private format of that name when it offers
    // it, else data.text receives its Unicode text as UTF-8. False, data left
    // empty, when the clipboard cannot be opened or offers neither.
    virtual bool GetClipboard(const ByteString& formatName, PaneData& data) = 0;
    // Runs a drag of a piece of the document from the pane (payload under the
    // private format of that name, text as Unicode text), moving allowed and
    // the default, with the toolkit's default cursors; returns when it ends,
    // with how it ended. Drops on the pane itself reach the model during it.
    virtual PaneDragResult DoDragDrop(const ByteString& formatName, const ByteString& payload,
                                      const ByteString& text) = 0;
};

class KaltoEditorView : public KaltoPaneClipboard {
public:
    // The size of the area the rows are drawn in.
    virtual void GetClientSize(int* width, int* height) const = 0;
    // The pane's cell in its current font: the width of the measuring string
    // (one blank in the braille pane, U+7530 in the text pane) and the height
    // of a row. A broken font may answer 0; the model keeps both at least 1.
    virtual void MeasureCell(PaneKind pane, int* width, int* height) const = 0;
    // widths receives one entry more than text has characters (UTF-8): entry k
    // is the width of the first k characters, entry 0 being 0.
    virtual void GetPartialExtents(const ByteString& text, std::vector<int>& widths) const = 0;

    // The first visible cell and row.
    virtual void GetViewStart(int* cell, int* row) const = 0;
    // Scrolls so that the cell and row come first; -1 leaves that axis.
    virtual void ScrollTo(int cell, int row) = 0;
    // One scroll unit is one cell (cellWidth pixels) across and one row
    // (cellHeight pixels) down; the virtual area is columns by rows units,
    // shown from (cell, row).
    virtual void SetScrollbars(int cellWidth, int cellHeight, int columns, int rows, int cell, int row) = 0;
    // Repaints the whole pane, at the next paint or, with immediately, at once.
    virtual void Refresh(bool immediately) = 0;

    // Queues an EditorNotification for the main window; never delivers it
    // inside the call.
    virtual void PostNotification(int code) = 0;
    // The mouse capture of the pane's window.
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasCapture() const = 0;
    // Gives the keyboard focus to the pane's window; its focus event then
    // reaches the model as OnSetFocus.
    virtual void SetFocus() = 0;
    // Shows the pane's caret (4 pixels wide, one row high) or hides it.
    virtual void ShowCaret(bool show) = 0;
};

#endif
