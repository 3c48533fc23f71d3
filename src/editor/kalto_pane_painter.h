// The pane's pixels: its colours and pens, measuring text in its font, and
// drawing a worked-out row (kalto_pane_paint.h) on any device context. No
// window is needed, so tests and benchmarks paint rows into a bitmap.
//
// On GTK 3 drawing goes through cairo, where the inverting raster operation
// draws nothing visible: the caret, the caret mark and the drop caret are
// drawn in the text colour; dotted rules and field borders alternate one
// pixel on and one off, filled as pixels since dashed pens do not land on
// whole pixels.
#ifndef KALTO_EDITOR_KALTO_PANE_PAINTER_H
#define KALTO_EDITOR_KALTO_PANE_PAINTER_H

#include <string>
#include <unordered_map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "editor/kalto_pane_paint.h"

// The colours and pens of a pane.
struct PaneColours {
    wxColour face;           // the client area outside the rows
    wxColour window;         // the rows' background
    wxColour text;           // text, rules, field borders, the caret, mode 'X'
    wxColour highlight;      // selection fill, the followed phrase's outline
    wxColour highlightText;  // text, rules and borders inside the selection
    wxColour grayText;       // paragraph marks inside the selection
    wxPen textPen;
    wxPen highlightTextPen;
    wxPen highlightPen;
    wxPen grayTextPen;
    wxColour modes[128];  // by mode character; unset: the text colour

    const wxColour& ModeColour(TranslationMode mode) const;
};

// Sets the six colours, builds the pens and picks the mode colours by the
// window colour's weight.
void SetPaneColours(PaneColours& colours, const wxColour& face, const wxColour& window, const wxColour& text,
                    const wxColour& highlight, const wxColour& highlightText, const wxColour& grayText);
// The same from the system's colours.
void InitPaneColours(PaneColours& colours);

// Measures text in one font on a memory context, as the pane's view
// answers the model: the cell, and the widths of a string's first
// characters, remembered for the strings measured last.
class PaneMeasure {
public:
    PaneMeasure();
    void SetFont(const wxFont& font);
    // The cell. In the braille pane it is kBrailleCellGap wider than the
    // widest character a cell can hold (every printable ASCII character, the
    // 64 braille ASCII cells in both cases), each measured alone and among
    // the others: under a Chinese locale the font's blank and punctuation
    // may come from a CJK face and its letters from a Latin one, of other
    // widths. In the text pane it is as wide as U+7530. A row is as tall as
    // the tallest line the pane draws: the font's character height, or the
    // height of the braille characters together, or of U+7530 beside the
    // Latin face, when taller (CJK glyphs come from a fallback face that may
    // be taller).
    void MeasureCell(PaneKind pane, int* width, int* height);
    // widths[k]: the width of the first k cells of a pane string.
    void GetPartialExtents(const ByteString& text, PaneKind pane, std::vector<int>& widths);

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
    std::unordered_map<std::string, std::vector<int>> remembered_;
};

// Draws one worked-out row in document coordinates with the context's font.
// The caller clips to the row.
void DrawPaneRow(wxDC& dc, const RowPaint& row, const PaneColours& colours);

// The paragraph mark after a line's last character: two stems and a half
// circle, with the pen the caller selected.
void DrawParagraphMark(wxDC& dc, int x, int y, int h);

// The pane's caret: a bar kCaretWidth pixels wide in the text colour.
void DrawPaneCaret(wxDC& dc, int x, int y, int h, const PaneColours& colours);

#endif
