// The text image and the text-control queries: the pane as a multi-line text
// control whose rows are the document's rendered rows, all the page width.
#include <algorithm>

#include "editor/kalto_editor_model.h"

int KaltoEditorModel::GetNumberOfLines() const
{
    return document->LineCount();
}

bool KaltoEditorModel::IsEmpty() const
{
    return document->LineCount() == 0;
}

int KaltoEditorModel::GetLineLength(long line) const
{
    return line >= 0 && line < document->LineCount() ? PageWidth() : -1;
}

ByteString KaltoEditorModel::GetLineText(long line)
{
    ByteString row;
    if (line >= 0 && line < document->LineCount())
        GetLineCursor(static_cast<int>(line))->RenderLine(row, PageWidth());
    return row;
}

// Each row takes the page width plus one position for its line end. With a width of 40, x 3 on row
// 2 is 2 * 41 + 3 = 85. Only overflow is refused; x and y are not checked against the document.
long KaltoEditorModel::XYToPosition(long x, long y) const
{
    // Clients may ask anything; a position that does not fit is none.
    long rowStart = 0;
    long position = 0;
    if (__builtin_mul_overflow(y, static_cast<long>(PageWidth()) + 1, &rowStart) ||
        __builtin_add_overflow(x, rowStart, &position))
        return -1;
    return position;
}

// Reverses XYToPosition: at width 40, position 85 gives row 2 and x 3. On failure x and y are left
// as they were, and either pointer may be null.
bool KaltoEditorModel::PositionToXY(long position, long* x, long* y) const
{
    long stride = PageWidth() + 1;
    // The row one past the last is not in the image.
    if (position < 0 || position >= GetLastPosition() || position / stride >= document->LineCount())
        return false;
    if (x)
        *x = position % stride;
    if (y)
        *y = position / stride;
    return true;
}

long KaltoEditorModel::GetLastPosition() const
{
    return XYToPosition(PageWidth(), document->LineCount());
}

long KaltoEditorModel::GetInsertionPoint() const
{
    return XYToPosition(sel.caretCell + 1L, LineInPage(sel.caretRow));
}

// With nothing selected both results are the caret's place, as GetSelectionRange gives it for both
// ends. An end without a node is reported as position 0.
void KaltoEditorModel::GetSelection(long* from, long* to)
{
    DocNode* nodes[2] = {nullptr, nullptr};
    int offsets[2] = {0, 0};
    GetSelectionRange(&nodes[0], &offsets[0], &nodes[1], &offsets[1]);
    long positions[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        int row = 0;
        int field = -1;
        int cell = 0;
        if (nodes[i])
            LocateNodePosition(nodes[i], offsets[i], &row, &field, &cell);
        positions[i] = XYToPosition(cell, row);
    }
    if (from)
        *from = positions[0];
    if (to)
        *to = positions[1];
}

// Writes the rows from first to last inclusive, with the ending after each one, the last included.
void KaltoEditorModel::RenderRows(ByteString& out, int first, int last, const char* ending)
{
    out.Clear();
    // An empty document reaches this from GetValue with last at -1 and must not ask for a cursor.
    if (first > last)
        return;
    // A copy, so that the walk leaves the cache as it was.
    LineCursor cursor(*GetLineCursor(first));
    ByteString row;
    ByteString end(ending);
    for (int r = first; r <= last; ++r) {
        out.Insert(out.Length(), cursor.RenderLine(row, PageWidth()));
        out.Insert(out.Length(), end);
        if (!cursor.NextLine())
            break;
    }
}

void KaltoEditorModel::GetValue(ByteString& out)
{
    RenderRows(out, 0, document->LineCount() - 1, "\r\n");
}

// Takes from as included and to as excluded; rows past the document are cut off.
ByteString KaltoEditorModel::GetRange(long from, long to)
{
    if (to <= from || from < 0)
        return ByteString();
    long stride = PageWidth() + 1;
    long firstRow = from / stride;
    // Using to - 1 keeps a range that stops at a row's start from rendering that row: at width 40,
    // to = 41 ends in row 0.
    long lastRow = std::min((to - 1) / stride, static_cast<long>(document->LineCount()) - 1);
    if (firstRow >= document->LineCount() || firstRow > lastRow)
        return ByteString();
    ByteString rows;
    // The ending must be one character to match the stride; two would shift every later row.
    RenderRows(rows, static_cast<int>(firstRow), static_cast<int>(lastRow), "\n");
    const PaneKind kind = paneKind;
    long skip = from - firstRow * stride;
    // The byte length is never below the character count, so this limit loses nothing and keeps
    // the value within int.
    long count = std::min(to - from, static_cast<long>(rows.Length()));
    // Positions count characters but the string is cut in bytes, so both the skip and the count
    // are converted, the count from the new start.
    int start = PaneBytes(rows, static_cast<int>(skip), kind);
    int length = PaneBytes(ByteString(rows.Data() + start, rows.Length() - start), static_cast<int>(count), kind);
    return ByteString(rows.Data() + start, length);
}
