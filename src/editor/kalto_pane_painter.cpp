// Drawing a pane's rows.
#include "editor/kalto_pane_painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <initializer_list>

#include <wx/brush.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/settings.h>

namespace {

// Strings measured and remembered before the memory is emptied.
const size_t kRememberedStrings = 2048;

// Copies characters [from, to) code point by code point. The end is clamped to the text first and
// the start to that end, so a range past the text gives an empty string and the unsigned
// subtraction in reserve cannot wrap.
wxString ToString(const std::u32string& text, size_t from, size_t to)
{
    to = std::min(to, text.size());
    from = std::min(from, to);
    wxString out;
    out.reserve(to - from);
    for (size_t i = from; i < to; ++i)
        out.Append(wxUniChar(static_cast<wxUint32>(text[i])));
    return out;
}

// A piece's characters from its x on, in the context's font and text
// colour; with spacing, that many pixels more between each two of them
// than the font puts there: Pango's letter spacing, which it adds half
// before and half after each character but the first and the last, in one
// layout for the piece, as a string is drawn.
void DrawPiece(wxDC& dc, const std::u32string& text, const FragmentPaint::Piece& piece, int y)
{
    const wxString characters = ToString(text, piece.from, piece.to);
    // Spacing is the grid's cell width less the font's pitch: a pitch of 10 on a grid of 14 gives
    // 4. Text panes and single cells have 0 and are drawn as the font lays them out.
    if (piece.spacing <= 0) {
        dc.DrawText(characters, piece.x, y);
        return;
    }
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    const wxNativeFontInfo* font = dc.GetFont().IsOk() ? dc.GetFont().GetNativeFontInfo() : nullptr;
    // Without a cairo context or a font description each character is drawn alone, x moving on by
    // its own width plus the spacing: with 10 and 4 they start at x, x + 14 and x + 28.
    if (!cr || !font) {
        int x = piece.x;
        for (wxUniChar c : characters) {
            const wxString one(c);
            dc.DrawText(one, x, y);
            x += dc.GetTextExtent(one).GetWidth() + piece.spacing;
        }
        return;
    }
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, font->description);
    const wxScopedCharBuffer utf8 = characters.utf8_str();
    // The length is in UTF-8 bytes, not characters.
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    PangoAttrList* attributes = pango_attr_list_new();
    // Letter spacing is in Pango units, PANGO_SCALE to the pixel. The list takes over the
    // attribute, and the layout holds its own reference to the list, so only the list is released
    // here.
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(piece.spacing * PANGO_SCALE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    const wxColour colour = dc.GetTextForeground();
    // The text colour is set on the context the dc itself draws with; save and restore keep it
    // from leaking into later drawing.
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    cairo_move_to(cr, piece.x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

wxPen SolidPen(const wxColour& colour)
{
    wxPen pen(colour, 1, wxPENSTYLE_SOLID);
    // A butt cap ends the stroke at its end points; a round or projecting one would run past them.
    pen.SetCap(wxCAP_BUTT);
    return pen;
}

// Dotted lines one pixel on and one off, from (x, y) on, count pixels long,
// across (dx 1) or down (dy 1). Dashed pens do not land on whole pixels
// through cairo, so the dots are filled as pixels, in one path.
struct Dots {
    int x;
    int y;
    // Length in pixels, not the number of dots: 5 gives dots at offsets 0, 2 and 4.
    int count;
    bool across;
};
// Leaves the dc with a transparent pen and a brush of this colour, so whatever draws next must set
// its own.
void DrawDots(wxDC& dc, const wxColour& colour, std::initializer_list<Dots> lines)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc) {
        for (const Dots& line : lines)
            for (int k = 0; k < line.count; k += 2)
                dc.DrawRectangle(line.x + (line.across ? k : 0), line.y + (line.across ? 0 : k), 1, 1);
        return;
    }
    wxGraphicsPath path = gc->CreatePath();
    for (const Dots& line : lines)
        for (int k = 0; k < line.count; k += 2)
            path.AddRectangle(line.x + (line.across ? k : 0), line.y + (line.across ? 0 : k), 1, 1);
    gc->SetBrush(wxBrush(colour));
    gc->FillPath(path);
}

void DrawRule(wxDC& dc, const RowPaint& row, const wxPen& solid, const wxColour& dotted)
{
    if (row.rule == RULE_PAGE) {
        dc.SetPen(solid);
        dc.DrawLine(0, row.y, row.width - 1, row.y);
    } else if (row.rule == RULE_SECTION) {
        DrawDots(dc, dotted, {Dots{0, row.y, row.width, true}});
    }
}

// The field's left and right borders; on odd rows of an odd cell height the
// dots start a pixel lower, so the pattern runs on unbroken.
void DrawBorders(wxDC& dc, const RowPaint& row, const FragmentPaint& f, const wxColour& colour)
{
    // With a height of 15, row 0 has dots at 0, 2 .. 14; row 1 begins at 15, so its dots start at
    // 16. The count shrinks by the same pixel, which keeps them inside the row.
    int top = row.y + (row.height % 2) * (row.row % 2);
    int count = row.y + row.height - top;
    // fieldRight is one past the field's last pixel, so the right border stands one to the left of
    // it, inside the field.
    DrawDots(dc, colour, {Dots{f.fieldLeft, top, count, false}, Dots{f.fieldRight - 1, top, count, false}});
}

void DrawText(wxDC& dc, const RowPaint& row, const FragmentPaint& f, const PaneColours& colours)
{
    if (!row.showModes) {
        // One clip for the field: braille goes cell by cell, and a clip for
        // each cell cost more than its glyph.
        wxDCClipper clip(dc, f.fieldLeft, row.y, f.fieldRight - f.fieldLeft, row.height);
        dc.SetTextForeground(colours.text);
        for (const FragmentPaint::Piece& piece : f.pieces)
            DrawPiece(dc, f.text, piece, row.y);
        return;
    }
    for (const FragmentPaint::Piece& piece : f.pieces) {
        // Extent clamps its index, so a piece beyond what the font measured has no width and is
        // skipped.
        int width = f.Extent(static_cast<int>(piece.to)) - f.Extent(static_cast<int>(piece.from));
        if (width <= 0)
            continue;
        wxDCClipper clip(dc, piece.x, row.y, width, row.height);
        // While the row shows modes, PlanPieces ends a piece wherever the mode changes, so the
        // first character's mode holds for the whole piece.
        dc.SetTextForeground(colours.ModeColour(f.modes[piece.from]));
        DrawPiece(dc, f.text, piece, row.y);
    }
}

void DrawMark(wxDC& dc, const RowPaint& row, const FragmentPaint& f, const wxPen& pen)
{
    if (!f.mark)
        return;
    dc.SetPen(pen);
    DrawParagraphMark(dc, f.base + f.Extent(static_cast<int>(f.text.size())), row.y, row.height);
}

// The selection over what the row already shows: highlight, then the rule,
// borders, text and mark again in the highlight's colours.
void DrawSelection(wxDC& dc, const RowPaint& row, const FragmentPaint& f, const PaneColours& colours)
{
    // The clip lets whole pieces be drawn again without cutting them at the selection's ends: the
    // characters land exactly where they were, and a partly selected piece changes colour inside
    // the span alone.
    wxDCClipper clip(dc, f.selectLeft, row.y, f.selectRight - f.selectLeft, row.height);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours.highlight));
    dc.DrawRectangle(f.selectLeft, row.y, f.selectRight - f.selectLeft, row.height);
    DrawRule(dc, row, colours.highlightTextPen, colours.highlightText);
    DrawBorders(dc, row, f, colours.highlightText);
    dc.SetTextForeground(colours.highlightText);
    for (const FragmentPaint::Piece& piece : f.pieces)
        DrawPiece(dc, f.text, piece, row.y);
    DrawMark(dc, row, f, colours.grayTextPen);
}

}  // namespace

// A mode whose entry was never set, or whose byte is 128 or more, gets the text colour. The
// reference points into this object and shows new colours after SetPaneColours.
const wxColour& PaneColours::ModeColour(TranslationMode mode) const
{
    unsigned char index = static_cast<unsigned char>(ModeByte(mode));
    return index < 128 && modes[index].IsOk() ? modes[index] : text;
}

void SetPaneColours(PaneColours& colours, const wxColour& face, const wxColour& window, const wxColour& text,
                    const wxColour& highlight, const wxColour& highlightText, const wxColour& grayText)
{
    colours.face = face;
    colours.window = window;
    colours.text = text;
    colours.highlight = highlight;
    colours.highlightText = highlightText;
    colours.grayText = grayText;
    colours.textPen = SolidPen(text);
    colours.highlightTextPen = SolidPen(highlightText);
    colours.highlightPen = SolidPen(highlight);
    colours.grayTextPen = SolidPen(grayText);
    // The window's background decides between the bright and the dark set, so the mode colours
    // must be worked out again whenever it changes.
    bool dark = IsDarkWindowColour(window.Red(), window.Green(), window.Blue());
    for (TranslationMode mode : kKnownModes) {
        unsigned long rgb = 0;
        // Modes without a colour in the table keep an unset entry, which the lookup turns into the
        // text colour. The value splits by bytes: 0xff7f00 becomes red 255, green 127, blue 0.
        if (ModeColour(mode, dark, &rgb))
            colours.modes[static_cast<unsigned char>(ModeByte(mode))] =
                wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
    colours.modes[static_cast<unsigned char>(ModeByte(TranslationMode::ComputerBraille))] = text;
}

void InitPaneColours(PaneColours& colours)
{
    SetPaneColours(
        colours, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW),
        wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT),
        wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

// A memory dc needs a bitmap selected before it can be used; one pixel is enough, since this one
// measures and never draws.
PaneMeasure::PaneMeasure() : bitmap_(1, 1)
{
    dc_.SelectObject(bitmap_);
}

void PaneMeasure::SetFont(const wxFont& font)
{
    dc_.SetFont(font);
    // The keys do not name the font, so widths remembered from the previous one would be returned
    // for the new one.
    remembered_.clear();
}

void PaneMeasure::MeasureCell(PaneKind pane, int* width, int* height)
{
    wxCoord w = 0;
    wxCoord h = 0;
    *height = dc_.GetCharHeight();
    if (pane != PaneKind::Braille) {
        const wxString field(wxUniChar(0x7530));
        dc_.GetTextExtent(field, width, &h);
        // Measured for its height alone, the width being dropped: the cell must be tall enough for
        // both kinds of character, which may come from different fonts.
        dc_.GetTextExtent(field + wxS("Ag"), &w, &h);
        *height = std::max(*height, static_cast<int>(h));
        return;
    }
    wxString cells;
    int widest = 0;
    for (wxChar c = 0x20; c < 0x7F; ++c) {
        cells += c;
        dc_.GetTextExtent(wxString(c), &w, &h);
        widest = std::max(widest, static_cast<int>(w));
    }
    // A character can take another width inside a string than alone, so both are measured. The
    // extents are running totals: 10, 21, 31 mean widths of 10, 11 and 10, so the widest is 11 and
    // the cell 15 with the gap of 4.
    wxArrayInt together;
    dc_.GetPartialTextExtents(cells, together);
    for (size_t k = 0; k < together.size(); ++k)
        widest = std::max(widest, together[k] - (k > 0 ? together[k - 1] : 0));
    dc_.GetTextExtent(cells, &w, &h);
    *width = widest + kBrailleCellGap;
    *height = std::max(*height, static_cast<int>(h));
}

void PaneMeasure::GetPartialExtents(const ByteString& text, PaneKind pane, std::vector<int>& widths)
{
    // The first letter keeps the panes apart, because the same bytes can be two braille cells but
    // one UTF-8 character.
    std::string key(1, pane == PaneKind::Braille ? 'b' : 't');
    key.append(text.Data(), static_cast<size_t>(text.Length()));
    auto found = remembered_.find(key);
    if (found != remembered_.end()) {
        widths = found->second;
        return;
    }
    std::u32string characters = PaneCharacters(text, pane);
    wxArrayInt partial;
    if (!characters.empty())
        dc_.GetPartialTextExtents(ToString(characters, 0, characters.size()), partial);
    // Entry k is the width of the first k characters, so the list starts with 0 and an empty
    // string gives just that. If the font measures fewer characters the list is shorter, which
    // FragmentPaint::Extent allows for.
    widths.assign(1, 0);
    for (size_t k = 0; k < partial.size() && k < characters.size(); ++k)
        widths.push_back(partial[k]);
    if (remembered_.size() >= kRememberedStrings)
        remembered_.clear();
    remembered_.emplace(std::move(key), widths);
}

void DrawPaneRow(wxDC& dc, const RowPaint& row, const PaneColours& colours)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours.window));
    dc.DrawRectangle(0, row.y, row.width, row.height);
    if (row.outline) {
        dc.SetPen(colours.highlightPen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(row.outlineLeft, row.y, row.outlineRight - row.outlineLeft, row.height);
    }
    DrawRule(dc, row, colours.textPen, colours.text);
    // Borders of all fields come before any text, so no border cuts through a glyph or a mark that
    // reaches into the neighbouring field.
    for (const FragmentPaint& f : row.fragments)
        DrawBorders(dc, row, f, colours.text);
    for (const FragmentPaint& f : row.fragments) {
        DrawText(dc, row, f, colours);
        DrawMark(dc, row, f, colours.highlightPen);
        if (f.selected)
            DrawSelection(dc, row, f, colours);
    }
    if (row.bar)
        DrawPaneCaret(dc, row.barX, row.y, row.height, colours);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

// Two stems and a bowl, drawn with the pen the caller has set. For h = 20 the stems run from y + 4
// to y + 16 at x + 6 and x + 9, and the bowl is the right half of an 8-pixel circle centred on x +
// 12.
void DrawParagraphMark(wxDC& dc, int x, int y, int h)
{
    int t = (3 * h) / 5;
    int x1 = x + (3 * h) / 10;
    int x2 = x1 + (3 * h) / 20;
    int x3 = x2 + (3 * h) / 20;
    int y0 = y + (h - t) / 2;
    dc.DrawLine(x1, y0, x1, y0 + t);
    dc.DrawLine(x2, y0, x2, y0 + t);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipticArc(x3 - (2 * t) / 6, y0, (2 * t) / 3, (2 * t) / 3, -90, 90);
}

// x is the bar's left edge, with BarOffset already applied by PlanRow; adding it here would shift
// the braille bar twice.
void DrawPaneCaret(wxDC& dc, int x, int y, int h, const PaneColours& colours)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours.text));
    dc.DrawRectangle(x, y, kCaretWidth, h);
}
