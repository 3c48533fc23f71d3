// KaltoEditControl: a pane answering as a standard multi-line edit control,
// worked out from the pane model without a window. Positions follow the
// edit-control scheme, row x (width + 2) + column over the text image whose
// rows end in CR LF, or, with a line end of one character, the toolkit's
// scheme row x (width + 1) + column, which the screen-reader object uses.
// The message answers keep the control's conventions (16-bit halves,
// unsigned positions, buffer sizes counting the NUL); every argument is
// checked, none is trusted.
#ifndef KALTO_EDITOR_KALTO_EDIT_CONTROL_H
#define KALTO_EDITOR_KALTO_EDIT_CONTROL_H

#include <string>

#include "editor/kalto_editor_model.h"

struct EditCharRange {
    long cpMin;
    long cpMax;
};
// text must have room for the range's length plus a NUL.
struct EditTextRange {
    EditCharRange chrg;
    char16_t* text;
};
struct EditTextLengthRequest {
    unsigned long flags;
    unsigned int codepage;
};
struct EditRect {
    long left;
    long top;
    long right;
    long bottom;
};

// Flags of a text-length request.
const unsigned long kLengthNumChars = 8;
const unsigned long kLengthNumBytes = 16;
// The only code page a length request may name: UTF-16.
const unsigned int kCodePageUtf16 = 1200;
// The answer to a malformed request (an invalid-argument result code).
const long kInvalidArgument = -2147024809L;  // 0x80070057
// Scroll actions.
enum { SCROLL_LINE_UP = 0, SCROLL_LINE_DOWN = 1, SCROLL_PAGE_UP = 2, SCROLL_PAGE_DOWN = 3 };
// Selection kinds.
enum { SELECTION_EMPTY = 0, SELECTION_TEXT = 1, SELECTION_MULTICHAR = 4 };

class KaltoEditControl {
public:
    // lineEnd: 2 for the edit-control scheme (CR LF), 1 for the toolkit's.
    explicit KaltoEditControl(KaltoEditorModel& pane, int lineEnd = 2);

    // ---- Position arithmetic ----
    // Positions per row, the line end included.
    long Stride() const;
    long RowCount() const;
    // The first position of a row.
    long LineStart(long row) const { return row * Stride(); }
    // Where a position's cell lies in the window, in client pixels: from the
    // margin and the cell size, less the scroll.
    void PointFromPosition(long position, int* x, int* y) const;
    // The same for a row and a cell of it.
    void PointFromCell(long row, long cell, int* x, int* y) const;
    // The cell under a client point from the margin and the cell size (no
    // measuring); false outside the rows.
    bool CellFromPoint(int x, int y, long* row, long* cell) const;

    // ---- Message answers ----
    // Copies min(length, size - 1) units and a NUL; 0 for a null buffer or
    // a size of 0 or less. Never counts the NUL.
    long GetText(long size, char16_t* buffer);
    long GetTextLength();
    // Both ends stored through the non-null pointers; the answer packs them
    // in 16-bit halves, or is -1 when either is above 65535.
    long GetSel(unsigned long* start, unsigned long* end);
    long SetSel(long start, long end);
    long ExGetSel(EditCharRange* range);
    long ExSetSel(const EditCharRange* range);
    long SelectionType();
    long GetLineCount();
    // -1 stands for the caret's line; -1 for a line outside the document.
    long LineIndex(long line);
    // -1: the cells of the first and last selected lines outside the
    // selection (the width without one).
    long LineLength(long position);
    // -1: the selection's first line, or the caret's. Other positions are
    // taken as unsigned 32-bit values.
    long LineFromChar(long position);
    long ExLineFromChar(long position);
    // The row, cut to the size in the buffer's first unit, without a NUL.
    long GetLine(long line, char16_t* buffer);
    // minimum 0 and maximum -1 take the whole text; an end before the start
    // copies nothing.
    long GetTextRange(EditTextRange* range);
    long GetTextLengthEx(const EditTextLengthRequest* request);
    // x in the low and y in the high 16 bits.
    long PosFromChar(long position);
    // The answer for the cell a hit test found: its position cut to 16 bits
    // low, its row high.
    long CharFromCell(long row, long cell);
    long GetRect(EditRect* rect);
    long GetMargins() const { return 0x00060006L; }
    long GetLimitText() const { return -1; }
    long GetFirstVisibleLine();
    // Scrolls a line or a page up or down, never before the first row or
    // past the last; the lines moved in the low word, 1 in the high word, or
    // 0 when nothing moved.
    long Scroll(int action);
    // Scrolls by cells and rows, the view start kept inside the document.
    long LineScroll(long columns, long lines);
    long ScrollCaret();
    long CanUndo();
    long GetModify();

private:
    // The text image in UTF-16, rebuilt after a document change.
    const std::u16string& Image();
    long Width() const;

    KaltoEditorModel& pane_;
    int lineEnd_;
    std::u16string image_;
    int imageGeneration_;
};

#endif
