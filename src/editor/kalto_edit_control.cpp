// The edit-control answers of a pane.
#include "editor/kalto_edit_control.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "editor/kalto_pane_paint.h"
#include "foundation/kalto_text.h"

namespace {

// Each half keeps only its low 16 bits, so a negative low value cannot spill into the high half:
// Pack(-1, 2) gives 0x0002FFFF.
long Pack(long low, long high)
{
    return static_cast<long>((static_cast<uint32_t>(low) & 0xFFFFu) | ((static_cast<uint32_t>(high) & 0xFFFFu) << 16));
}

}  // namespace

// The image generation starts one behind the document's, so the first call to Image() builds the
// text. Any lineEnd other than 1 counts as 2. The pane is held by reference and must outlive this
// object.
KaltoEditControl::KaltoEditControl(KaltoEditorModel& pane, int lineEnd)
    : pane_(pane), lineEnd_(lineEnd == 1 ? 1 : 2), imageGeneration_(pane.document->GetGeneration() - 1)
{
}

long KaltoEditControl::Width() const
{
    return pane_.document->PageWidth();
}

long KaltoEditControl::Stride() const
{
    return Width() + lineEnd_;
}

long KaltoEditControl::RowCount() const
{
    // Never negative, which LineFromChar needs because it compares the count as unsigned.
    return std::max(pane_.document->lineCount, 0);
}

void KaltoEditControl::PointFromPosition(long position, int* x, int* y) const
{
    // With a width of 40 and a line end of 2 the stride is 42, so position 100 is row 2, cell 16.
    PointFromCell(position / Stride(), position % Stride(), x, y);
}

void KaltoEditControl::PointFromCell(long row, long cell, int* x, int* y) const
{
    int vx = 0;
    int vy = 0;
    pane_.view->GetViewStart(&vx, &vy);
    *x = static_cast<int>((cell - vx) * pane_.cellWidth + kPaneMargin);
    *y = static_cast<int>((row - vy) * pane_.cellHeight);
}

bool KaltoEditControl::CellFromPoint(int x, int y, long* row, long* cell) const
{
    // Tested before dividing, because integer division rounds toward zero and a point just left of
    // the margin or above the window would pass for the first visible cell or row.
    if (x < kPaneMargin || y < 0)
        return false;
    int vx = 0;
    int vy = 0;
    pane_.view->GetViewStart(&vx, &vy);
    long c = (x - kPaneMargin) / pane_.cellWidth + static_cast<long>(vx);
    long r = y / pane_.cellHeight + static_cast<long>(vy);
    if (c >= Width() || r >= RowCount())
        return false;
    *row = r;
    *cell = c;
    return true;
}

const std::u16string& KaltoEditControl::Image()
{
    // The text is converted once per document generation. The returned reference holds its
    // contents until a call after the next change, so callers use it at once and don't keep it.
    if (imageGeneration_ != pane_.document->GetGeneration()) {
        pane_.UpdateControlText();
        ByteString text = pane_.textImageUtf8;
        if (lineEnd_ == 1) {
            // The toolkit's image ends its rows in a line feed alone.
            ByteString rows;
            // Dropping single bytes cannot split a character, since in UTF-8 a carriage return
            // byte never occurs inside a longer sequence.
            for (int at = 0; at < text.Length(); ++at)
                if (text.At(at) != '\r')
                    rows.AppendChar(static_cast<char>(text.At(at)));
            text = rows;
        }
        image_ = Utf8ToBstr(text);
        imageGeneration_ = pane_.document->GetGeneration();
    }
    return image_;
}

long KaltoEditControl::GetText(long size, char16_t* buffer)
{
    if (!buffer || size <= 0)
        return 0;
    const std::u16string& text = Image();
    // One unit is held back for the NUL: with 10 units of text and a size of 5, four are copied
    // and buffer[4] ends them.
    long n = std::min(static_cast<long>(text.size()), size - 1);
    std::copy(text.begin(), text.begin() + n, buffer);
    buffer[n] = 0;
    return n;
}

long KaltoEditControl::GetTextLength()
{
    return static_cast<long>(Image().size());
}

long KaltoEditControl::GetSel(unsigned long* start, unsigned long* end)
{
    long s = 0;
    long e = 0;
    pane_.GetSelectionPositions(&s, &e);
    if (start)
        *start = static_cast<unsigned long>(s);
    if (end)
        *end = static_cast<unsigned long>(e);
    // The full values have already gone out through the pointers, so a caller that gets -1 can
    // still use those.
    if (s > 65535 || e > 65535)
        return -1;
    return Pack(s, e);
}

long KaltoEditControl::SetSel(long start, long end)
{
    pane_.SetSelectionRange(start, end);
    return 0;
}

long KaltoEditControl::ExGetSel(EditCharRange* range)
{
    if (!range)
        return 0;
    pane_.GetSelectionPositions(&range->cpMin, &range->cpMax);
    return 0;
}

long KaltoEditControl::ExSetSel(const EditCharRange* range)
{
    if (!range)
        return 0;
    pane_.SetSelectionRange(range->cpMin, range->cpMax);
    long end = 0;
    // Read back from the model, so the answer is the end it settled on and not the one requested.
    pane_.GetSelectionPositions(nullptr, &end);
    return end;
}

long KaltoEditControl::SelectionType()
{
    long s = 0;
    long e = 0;
    pane_.GetSelectionPositions(&s, &e);
    if (s == e)
        return SELECTION_EMPTY;
    return e - s == 1 ? SELECTION_TEXT : SELECTION_TEXT | SELECTION_MULTICHAR;
}

long KaltoEditControl::GetLineCount()
{
    return RowCount();
}

long KaltoEditControl::LineIndex(long line)
{
    // Replaced before the range check, so the caret's row is checked like any other line.
    if (line == -1)
        line = pane_.caretRow;
    return line >= 0 && line < RowCount() ? LineStart(line) : -1;
}

long KaltoEditControl::LineLength(long position)
{
    if (position == -1) {
        if (pane_.IsSelectionEmpty())
            return Width();
        // With a width of 40, a selection from column 5 of its first row to column 12 of its last
        // gives 40 - 12 + 5 = 33: 5 cells before it and 28 after.
        return Width() - pane_.selEnd.column + pane_.selStart.column;
    }
    return position / Stride() < RowCount() ? Width() : 0;
}

long KaltoEditControl::LineFromChar(long position)
{
    if (position == -1)
        return pane_.IsSelectionEmpty() ? pane_.caretRow : pane_.selStart.row;
    unsigned long line = static_cast<uint32_t>(position) / static_cast<unsigned long>(Stride());
    return line < static_cast<unsigned long>(RowCount()) ? static_cast<long>(line) : 0;
}

long KaltoEditControl::ExLineFromChar(long position)
{
    long line = position / Stride();
    return line >= 0 && line < RowCount() ? line : 0;
}

long KaltoEditControl::GetLine(long line, char16_t* buffer)
{
    if (!buffer)
        return 0;
    if (line < 0 || line >= RowCount()) {
        buffer[0] = 0;
        return 0;
    }
    std::u16string row = Utf8ToBstr(pane_.GetLineText(line));
    // The size must be read before the copy overwrites that first unit. The caller has to set it,
    // and a size of 0 copies nothing.
    long n = std::min(static_cast<long>(row.size()), static_cast<long>(buffer[0]));
    std::copy(row.begin(), row.begin() + n, buffer);
    return n;
}

long KaltoEditControl::GetTextRange(EditTextRange* range)
{
    if (!range || !range->text)
        return 0;
    const std::u16string& text = Image();
    long length = static_cast<long>(text.size());
    long start = std::max(range->chrg.cpMin, 0L);
    // The end is cut to the text: with 84 units, a range from 80 to 200 copies 4 and puts the NUL
    // at text[4].
    long end = range->chrg.cpMin <= 0 && range->chrg.cpMax < 0 ? length : std::min(range->chrg.cpMax, length);
    long count = end - start;
    if (count < 0 || start > length)
        count = 0;
    if (count > 0)
        std::copy(text.begin() + start, text.begin() + start + count, range->text);
    range->text[count] = 0;
    return count;
}

long KaltoEditControl::GetTextLengthEx(const EditTextLengthRequest* request)
{
    if (!request || request->codepage != kCodePageUtf16)
        return kInvalidArgument;
    // Worked out from the rows without building the image: 3 rows with a stride of 42 are 126
    // units, or 252 bytes. The character flag wins when both are set.
    long units = Stride() * RowCount();
    if (request->flags & kLengthNumChars)
        return units;
    return request->flags & kLengthNumBytes ? 2 * units : units;
}

long KaltoEditControl::PosFromChar(long position)
{
    uint32_t p = static_cast<uint32_t>(position);
    uint32_t stride = static_cast<uint32_t>(Stride());
    int vx = 0;
    int vy = 0;
    pane_.view->GetViewStart(&vx, &vy);
    long x = (static_cast<long>(p % stride) - vx) * pane_.cellWidth + kPaneMargin;
    // Negative for a row scrolled off above, and packing keeps its low 16 bits: -20 becomes
    // 0xFFEC, which the receiver must read as signed.
    long y = (static_cast<long>(p / stride) - vy) * pane_.cellHeight;
    return Pack(x, y);
}

long KaltoEditControl::CharFromCell(long row, long cell)
{
    // With a stride of 42, row 2000 and cell 5 are position 84005, whose low half is 18469.
    return Pack(Stride() * row + cell, row);
}

long KaltoEditControl::GetRect(EditRect* rect)
{
    if (!rect)
        return 0;
    rect->left = 0;
    rect->top = 0;
    rect->right = Width() * pane_.cellWidth;
    rect->bottom = RowCount() * pane_.cellHeight;
    return 0;
}

long KaltoEditControl::GetFirstVisibleLine()
{
    int vx = 0;
    int vy = 0;
    pane_.view->GetViewStart(&vx, &vy);
    return vy;
}

long KaltoEditControl::Scroll(int action)
{
    int vx = 0;
    int vy = 0;
    pane_.view->GetViewStart(&vx, &vy);
    int w = 0;
    int h = 0;
    pane_.view->GetClientSize(&w, &h);
    // At least one row, so paging still moves in a window lower than a row.
    long page = std::max(1, h / pane_.cellHeight);
    long step = 0;
    switch (action) {
    case SCROLL_LINE_UP: step = -1; break;
    case SCROLL_LINE_DOWN: step = 1; break;
    case SCROLL_PAGE_UP: step = -page; break;
    case SCROLL_PAGE_DOWN: step = page; break;
    default: break;
    }
    long rows = RowCount();
    // The lower limit comes first and the upper one second, so that a document without rows ends
    // at row 0 and not at -1.
    if (vy + step >= rows)
        step = rows - 1 - vy;
    if (vy + step < 0)
        step = -vy;
    if (step == 0)
        return 0;
    pane_.view->ScrollTo(vx, static_cast<int>(vy + step));
    // Painting reuses a stored caret point in window coordinates, which a scroll makes stale; this
    // has it worked out again.
    if (pane_.hasFocus)
        pane_.caretDirty = true;
    return 0x10000L + (std::labs(step) & 0xFFFF);
}

long KaltoEditControl::LineScroll(long columns, long lines)
{
    int vx = 0;
    int vy = 0;
    pane_.view->GetViewStart(&vx, &vy);
    // Any count a client sends: a step beyond the document is as far as it goes.
    columns = std::clamp(columns, -Width(), Width());
    // Limited before the view start is added, so the sum cannot overflow.
    lines = std::clamp(lines, -RowCount(), RowCount());
    // The inner maximum keeps the upper bound from falling below 0 in an empty document, as
    // std::clamp requires.
    long x = std::clamp(vx + columns, 0L, std::max(Width() - 1, 0L));
    long y = std::clamp(vy + lines, 0L, std::max(RowCount() - 1, 0L));
    pane_.view->ScrollTo(static_cast<int>(x), static_cast<int>(y));
    if (pane_.hasFocus)
        pane_.caretDirty = true;
    return 1;
}

long KaltoEditControl::ScrollCaret()
{
    pane_.EnsureCaretVisible();
    return 0;
}

long KaltoEditControl::CanUndo()
{
    return pane_.document->CanUndo() ? 1 : 0;
}

long KaltoEditControl::GetModify()
{
    return pane_.document->modified ? 1 : 0;
}
