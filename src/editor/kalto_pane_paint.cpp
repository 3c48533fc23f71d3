// What a pane paints on a row, from the model alone.
#include "editor/kalto_pane_paint.h"

#include <algorithm>

#include "foundation/kalto_text.h"

namespace {

const char32_t kReplacement = 0xFFFD;

struct ModeColours {
    TranslationMode mode;
    unsigned long bright;
    unsigned long dark;
};

const ModeColours kModeColours[] = {
    {TranslationMode::UsGrade1, 0xff0000, 0xffaaaa},
    {TranslationMode::UsGrade2, 0xff7f00, 0xffd4aa},
    {TranslationMode::UebGrade1, 0x7f0000, 0x7faaaa},
    {TranslationMode::UebGrade2, 0x7f7f00, 0x7fd4aa},
    {TranslationMode::Cantonese, 0x007f00, 0xaaffaa},
    {TranslationMode::CantoneseDataM, 0x007fff, 0xaaaaff},
    {TranslationMode::CantoneseDataLowerM, 0x7f3f7f, 0xc3aad5},
    {TranslationMode::CantoneseDataP, 0xff00ff, 0xd8aaff},
};

bool Printable(unsigned int c)
{
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

// Whether a page other than the first starts at the row. Pages are in row
// order, so the search is a bisection over the second page onward.
bool IsPageStart(const KltFile& doc, int row)
{
    int low = 1;
    int high = doc.Pages().Count() - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        int first = doc.Pages()[middle]->firstLine;
        if (first == row)
            return true;
        if (first < row)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return false;
}

// The fragment index a field stands for: the first one when the field is
// out of range.
int FragmentIndex(const LineCursor& cursor, int field)
{
    return field >= 0 && field < cursor.fragments.Count() ? field : 0;
}

bool RowInSelection(const KaltoEditorModel& pane, int row, const SectionInfo* section)
{
    if (!pane.Selection().anchorSection)
        return false;
    return (pane.Selection().selStart.row <= row && row <= pane.Selection().selEnd.row) ||
           (pane.Selection().selStart.wholeSection && section == pane.Selection().selStart.section) ||
           (pane.Selection().selEnd.wholeSection && section == pane.Selection().selEnd.section);
}

// Narrows a fragment's selection span to the selection's ends on this row;
// false when nothing of the fragment is selected.
bool NarrowSpan(const KaltoEditorModel& pane, int row, const SectionInfo* section, int start, FragmentPaint& f)
{
    int left = f.fieldLeft;
    int right = f.fieldRight;
    const SelectionEnd& s = pane.Selection().selStart;
    const SelectionEnd& e = pane.Selection().selEnd;
    if (!s.wholeSection && section == s.section) {
        if (s.field > f.field || (s.field == f.field && s.row > row))
            return false;
        if (s.field == f.field && s.row == row)
            left = f.base + f.Extent(s.cell - start);
    }
    if (!e.wholeSection && section == e.section) {
        if (e.field < f.field || (e.field == f.field && e.row < row))
            return false;
        if (e.field == f.field && e.row == row)
            right = f.base + f.Extent(e.cell - start);
    }
    if (right <= left)
        return false;
    f.selectLeft = left;
    f.selectRight = right;
    return true;
}

// The pitch at which the font, laying the braille cells [from, to) out
// alone, puts every one of them, when it is one pitch no wider than the
// grid's; 0 when it is not.
int UniformPitch(const KaltoEditorModel& pane, const ByteString& source, size_t from, size_t to)
{
    const int grid = pane.Display().cellWidth;
    if (to - from < 2)
        return grid;
    if (static_cast<size_t>(source.Length()) < to)
        return 0;
    std::vector<int> natural;
    pane.View().GetPartialExtents(ByteString(source.Data() + from, static_cast<int>(to - from)), natural);
    if (natural.size() != to - from + 1 || natural[1] <= 0 || natural[1] > grid)
        return 0;
    for (size_t k = 0; k < natural.size(); ++k) {
        if (natural[k] != static_cast<int>(k) * natural[1])
            return 0;
    }
    return natural[1];
}

// Braille cells [from, to) on the grid, each glyph in the middle of its
// cell: whole when the font lays them out at one pitch (any monospaced
// face), spaced onto the grid, else word by word, and a word it does not
// lay out so cell by cell. Blanks between words are not drawn.
void AddBraillePieces(const KaltoEditorModel& pane, const ByteString& source, size_t from, size_t to, FragmentPaint& f)
{
    const int inset = kBrailleCellGap / 2;
    const int grid = pane.Display().cellWidth;
    auto add = [&](size_t i, size_t j, int pitch) {
        f.pieces.push_back({i, j, f.base + f.Extent(static_cast<int>(i)) + inset, grid - pitch});
    };
    if (int pitch = UniformPitch(pane, source, from, to)) {
        add(from, to, pitch);
        return;
    }
    for (size_t i = from; i < to;) {
        if (f.text[i] == U' ') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < to && f.text[j] != U' ')
            ++j;
        if (int pitch = UniformPitch(pane, source, i, j)) {
            add(i, j, pitch);
        } else {
            for (size_t k = i; k < j; ++k)
                add(k, k + 1, grid);
        }
        i = j;
    }
}

// The pieces a fragment's text is drawn in: the whole text, or runs of one
// mode when the row shows modes. Text goes as the font lays it out; braille
// goes on the grid.
void PlanPieces(const KaltoEditorModel& pane, const ByteString& source, bool showModes, FragmentPaint& f)
{
    const size_t n = f.text.size();
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && (!showModes || f.modes[j] == f.modes[i]))
            ++j;
        if (pane.IsBraillePane())
            AddBraillePieces(pane, source, i, j, f);
        else
            f.pieces.push_back({i, j, f.base + f.Extent(static_cast<int>(i))});
        i = j;
    }
}

}  // namespace

int BarOffset(PaneKind pane)
{
    return pane == PaneKind::Braille ? -kCaretWidth / 2 : 0;
}

bool IsDarkWindowColour(unsigned char red, unsigned char green, unsigned char blue)
{
    return 30 * red + 59 * green + 11 * blue <= 12800;
}

bool ModeColour(TranslationMode mode, bool dark, unsigned long* rgb)
{
    for (const ModeColours& entry : kModeColours) {
        if (entry.mode == mode) {
            *rgb = dark ? entry.dark : entry.bright;
            return true;
        }
    }
    return false;
}

int FragmentPaint::Extent(int k) const
{
    // The extents may be fewer than the cells when a font measured less; an
    // index never reaches past them.
    if (extents.empty())
        return 0;
    return extents[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(extents.size()) - 1))];
}

std::u32string PaneCharacters(const ByteString& text, PaneKind pane)
{
    std::u32string out;
    AppendPaneCharacters(text, pane, out);
    return out;
}

void AppendPaneCharacters(const ByteString& text, PaneKind pane, std::u32string& out)
{
    const char* data = text.Data();
    int length = text.Length();
    for (int at = 0; at < length;) {
        int bytes = pane == PaneKind::Braille ? 1 : CharBytes(data + at, length - at);
        unsigned int c = static_cast<unsigned char>(data[at]);
        if (c >= 0x80)
            c = pane == PaneKind::Braille ? 0 : DecodeUtf8Bytes(data + at, bytes);
        // A cell split by its lead byte alone may hold bytes that continue
        // nothing.
        for (int k = 1; k < bytes; ++k)
            if ((static_cast<unsigned char>(data[at + k]) & 0xC0) != 0x80)
                c = 0;
        out.push_back(Printable(c) ? static_cast<char32_t>(c) : kReplacement);
        at += bytes;
    }
}

void PlanRow(KaltoEditorModel& pane, int row, const PaintContext& context, RowPaint& out)
{
    out = RowPaint();
    const KltFile& doc = *pane.Document();
    int cw = pane.Display().cellWidth;
    out.row = row;
    out.y = row * pane.Display().cellHeight;
    out.height = pane.Display().cellHeight;
    out.width = doc.PageWidth() * cw + 2 * kPaneMargin;
    out.showModes = pane.Display().showModes;

    bool active = pane.IsActivePane();
    bool showSelection = (active || pane.DragDrop().dropCaretShown) && !pane.DragDrop().dragging;
    bool followRow = row == pane.Selection().caretRow && context.sameWindow;
    const SectionInfo* previous = row > 0 ? pane.GetLineCursor(row - 1)->GetSection() : nullptr;
    LineCursor* cursor = pane.GetLineCursor(row);
    cursor->BuildLine();
    const SectionInfo* section = cursor->GetSection();
    if (row > 0 && IsPageStart(doc, row))
        out.rule = RULE_PAGE;
    else if (row > 0 && section != previous)
        out.rule = RULE_SECTION;

    const PaneKind kind = pane.Kind();
    int count = cursor->fragments.Count();
    std::vector<FragmentPaint> fields(static_cast<size_t>(count));
    std::vector<int> starts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const LineFragment* source = cursor->fragments[i];
        const ColumnInfo& column = source->GetField();
        FragmentPaint& f = fields[static_cast<size_t>(i)];
        starts[static_cast<size_t>(i)] = column.x + source->GetIndent();
        f.field = i;
        f.fieldLeft = kPaneMargin + column.x * cw;
        f.fieldRight = kPaneMargin + (column.x + column.actualWidth) * cw;
        f.base = kPaneMargin + starts[static_cast<size_t>(i)] * cw;
        f.text = PaneCharacters(source->text, kind);
        f.modes.resize(f.text.size(), TranslationMode::Unset);
        for (size_t k = 0; k < f.text.size() && k < source->cellPhrases.size(); ++k)
            f.modes[k] = source->cellPhrases[k] ? source->cellPhrases[k]->mode : TranslationMode::Unset;
        pane.CellExtents(source->text, f.extents);
        PlanPieces(pane, source->text, out.showModes, f);
        f.mark = pane.Display().showMarks && source->endsParagraph;
    }

    if (followRow && !active) {
        out.outline = true;
        out.outlineLeft = 0;
        out.outlineRight = out.width;
        int k = FragmentIndex(*cursor, pane.Selection().caretField);
        if (pane.Display().followPhrase && count > 0 && !fields[static_cast<size_t>(k)].text.empty()) {
            const std::vector<Phrase*>& phrases = cursor->fragments[k]->cellPhrases;
            auto first = std::find(phrases.begin(), phrases.end(), pane.Display().followPhrase);
            auto last = std::find(phrases.rbegin(), phrases.rend(), pane.Display().followPhrase);
            if (first != phrases.end()) {
                const FragmentPaint& f = fields[static_cast<size_t>(k)];
                out.outlineLeft = f.base + f.Extent(static_cast<int>(first - phrases.begin()));
                out.outlineRight = f.base + f.Extent(static_cast<int>(phrases.rend() - last));
            }
        }
    }

    bool inRange = RowInSelection(pane, row, section);
    bool spans = (pane.DragDrop().dragging && inRange) || (showSelection && inRange && context.sameWindow && active);
    for (int i = count - 1; i >= 0; --i) {
        FragmentPaint& f = fields[static_cast<size_t>(i)];
        f.selected = spans && NarrowSpan(pane, row, section, starts[static_cast<size_t>(i)], f);
        out.fragments.push_back(std::move(f));
    }

    // The bar last: GetCaretX moves the pane's cursors.
    int barField = 0;
    int barCell = 0;
    if (pane.Display().caretMarkVisible && pane.Selection().caretRow == row && pane.IsSelectionEmpty()) {
        out.bar = true;
        barField = pane.Selection().caretField;
        barCell = pane.Selection().caretCell;
    } else if (pane.DragDrop().dropCaretShown && pane.DragDrop().dropRow == row) {
        out.bar = true;
        barField = pane.DragDrop().dropField;
        barCell = pane.DragDrop().dropCell;
    }
    if (out.bar) {
        int x = pane.GetCaretX(row, barField, barCell);
        LineCursor* again = pane.GetLineCursor(row);
        if (again->fragments.Count() > 0) {
            const ColumnInfo& column = again->fragments[FragmentIndex(*again, barField)]->GetField();
            x = std::min(x, (column.x + column.actualWidth) * cw);
        }
        out.barX = x + kPaneMargin + BarOffset(kind);
    }
}

void VisibleRows(const KaltoEditorModel& pane, int vy, int height, int* first, int* last)
{
    *first = std::max(vy, 0);
    *last = std::min(vy + height / pane.Display().cellHeight, pane.Document()->LineCount() - 1);
}

void CaretWindowPosition(KaltoEditorModel& pane, int vx, int vy, int* x, int* y)
{
    int cell = pane.GetCaretX(pane.Selection().caretRow, pane.Selection().caretField, pane.Selection().caretCell);
    LineCursor* cursor = pane.GetLineCursor(pane.Selection().caretRow);
    cursor->BuildLine();
    if (cursor->fragments.Count() > 0) {
        const ColumnInfo& column = cursor->fragments[FragmentIndex(*cursor, pane.Selection().caretField)]->GetField();
        cell = std::min(cell, (column.x + column.actualWidth) * pane.Display().cellWidth);
    }
    *x = cell + kPaneMargin + BarOffset(pane.Kind()) - vx * pane.Display().cellWidth;
    *y = (pane.Selection().caretRow - vy) * pane.Display().cellHeight;
}
