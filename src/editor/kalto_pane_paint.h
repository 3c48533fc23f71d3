// What a pane paints, worked out without a display: the colour of each
// translation mode, and for one row its background, rule, field borders,
// text runs, paragraph marks, selection spans, the other pane's phrase
// outline and the caret or drop bar. The pane window turns a RowPaint into
// pixels; tests read it directly.
//
// Every x is in document pixels (unscrolled), the 6-pixel left margin
// included; y is the row's top.
#ifndef KALTO_EDITOR_KALTO_PANE_PAINT_H
#define KALTO_EDITOR_KALTO_PANE_PAINT_H

#include <string>
#include <vector>

#include "editor/kalto_editor_model.h"

// The width of the caret and of the caret and drop bars, in pixels.
const int kCaretWidth = 4;
// Braille cells stand this far apart: a cell is that much wider than the
// widest glyph a cell holds, each glyph in the middle of its cell, and the
// caret and the bars stand on the boundary of two cells, in the space
// between their glyphs. Drawn over a glyph, the solid caret hid the stem
// of "h" at a row's start and made it read "n".
const int kBrailleCellGap = kCaretWidth;
// Where the caret or a bar marking a cell boundary starts, from the
// boundary: astride it in the braille pane, from it in the text pane,
// whose characters the font lays out side by side.
int BarOffset(PaneKind pane);

// Whether a window colour takes the dark mode-colour set: its weighted sum
// 30 R + 59 G + 11 B is at most 12,800 (mid-grey #808080 is dark).
bool IsDarkWindowColour(unsigned char red, unsigned char green, unsigned char blue);
// The colour of a translation mode as 0xRRGGBB in the dark or the bright
// set; false for 'X' and for a mode without a colour of its own, which
// paint in the window's text colour.
bool ModeColour(TranslationMode mode, bool dark, unsigned long* rgb);

// The rule across a row's top edge: a page start takes precedence over a
// section start; row 0 never has one.
enum RowRule { RULE_NONE, RULE_PAGE, RULE_SECTION };

// One field's part of a row.
struct FragmentPaint {
    // The width of the first k characters, k clamped into 0 .. characters.
    int Extent(int k) const;

    int field = 0;
    int fieldLeft = 0;         // first pixel of the field's cells
    int fieldRight = 0;        // one past the field's last cell
    int base = 0;              // where the text starts: the field plus the indent
    std::u32string text;       // one entry per cell; malformed UTF-8 as U+FFFD
    std::vector<int> extents;  // text.size() + 1 entries, the first 0
    // How the text is drawn: pieces of characters [from, to), each one
    // string from x, in the colour of its first character's mode when the
    // row shows modes. Blank braille cells are no piece. Braille that the
    // font lays out at one pitch narrower than the grid's is drawn with
    // spacing pixels more between each two characters, on the grid.
    struct Piece {
        size_t from;
        size_t to;
        int x;
        int spacing = 0;
    };
    std::vector<Piece> pieces;
    std::vector<TranslationMode> modes;  // the mode of each character's phrase, Unset for none
    bool mark = false;                   // a paragraph mark after the text
    bool selected = false;               // a selection span is painted over [selectLeft, selectRight)
    int selectLeft = 0;
    int selectRight = 0;
};

// Everything DrawRow paints on one row, in painting order: background,
// outline, rule, field borders, then each fragment (last field first) with
// its text, mark and selection span, then the bar.
struct RowPaint {
    int row = 0;
    int y = 0;
    int height = 0;
    int width = 0;  // the row area: page width in cells plus both margins
    RowRule rule = RULE_NONE;
    bool showModes = false;  // text in its phrases' mode colours
    bool outline = false;    // the other pane's phrase, in the highlight colour
    int outlineLeft = 0;
    int outlineRight = 0;
    std::vector<FragmentPaint> fragments;
    bool bar = false;  // the caret mark or the drop caret
    int barX = 0;
};

// What the window knows that the model does not: whether the keyboard focus
// is in the pane's top-level window.
struct PaintContext {
    bool sameWindow = false;
};

// Characters of a pane string as cells: bytes in the braille pane, UTF-8
// characters in the text pane, each malformed or non-printing one as U+FFFD.
std::u32string PaneCharacters(const ByteString& text, PaneKind pane);
void AppendPaneCharacters(const ByteString& text, PaneKind pane, std::u32string& out);

// Works out row r of the pane. The pane's line cursors and its view's text
// extents are used; nothing is drawn.
void PlanRow(KaltoEditorModel& pane, int row, const PaintContext& context, RowPaint& out);

// The rows the window shows from view start row vy with client height h:
// first and last, empty (last < first) when the document has no rows.
void VisibleRows(const KaltoEditorModel& pane, int vy, int height, int* first, int* last);

// Where the window's caret goes: x and y in window pixels, for the view
// start (vx, vy). A caret past its field's end sits at the field's right edge.
void CaretWindowPosition(KaltoEditorModel& pane, int vx, int vy, int* x, int* y);

#endif
