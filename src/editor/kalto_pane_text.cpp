// The pane's text as a screen reader reads it.
#include "editor/kalto_pane_text.h"

#include <algorithm>
#include <cctype>

#include <wx/intl.h>

#include "document/kalto_clipboard.h"
#include "editor/kalto_pane_paint.h"
#include "foundation/kalto_text.h"

namespace {

// Presents a pane's rows as one string, each row followed by a line end, and maps its offsets to
// cells, words, lines and pixels and back. Rows are rendered through line cursors; the table of
// row starts and the few rendered rows kept are checked against the document's generation, so an
// edit makes them stale by itself. Caret moves, selections and edits go through the pane's model.
// While tracking is on, a copy of the rows as last seen is kept, and comparing it with the rows
// after an edit yields the insertions and removals to tell.
const char32_t kIdeographicSpace = 0x3000;
const size_t kCachedRows = 8;

// 0 counts as blank because CharacterAt answers 0 outside the text.
bool IsBlankCharacter(char32_t c)
{
    return c == ' ' || c == kIdeographicSpace || c == '\n' || c == 0;
}

// The Cantonese phrase of each character a fragment's text put in, from
// the first count of them (null outside Cantonese phrases).
void AppendWords(const LineFragment& f, size_t count, std::vector<const Phrase*>* words)
{
    // The list stays in step with the text: a character past the end of cellPhrases gets a null
    // entry instead of being left out.
    for (size_t k = 0; words && k < count; ++k) {
        const Phrase* p = k < f.cellPhrases.size() ? f.cellPhrases[k] : nullptr;
        words->push_back(p && p->mode == TranslationMode::Cantonese ? p : nullptr);
    }
}

// A braille row as LineCursor::RenderLine renders it, cell by cell: each
// field cut and padded to where the next one starts, the last padded to the
// page width; a row without fields is all blanks.
void RenderBrailleRow(LineCursor& cursor, int width, std::u32string& text, std::vector<const Phrase*>* words)
{
    // Brings the row, and the phrase list with it, to exactly n cells, cutting or padding with
    // blanks; a negative n counts as 0.
    auto fit = [&](int n) {
        n = std::max(n, 0);
        text.resize(static_cast<size_t>(n), U' ');
        if (words)
            words->resize(static_cast<size_t>(n), nullptr);
    };
    int last = cursor.fragments.Count() - 1;
    for (int i = 0; i <= last; ++i) {
        const LineFragment* f = cursor.fragments[i];
        const ColumnInfo& column = f->GetField();
        // A field at cell 0, 20 cells wide with indent 2, is padded to 2, takes its text from
        // there and is then cut or filled to 20. The last field runs to the page width whatever
        // its own width.
        int end = i == last ? width : std::min(column.x + column.actualWidth, width);
        fit(std::min(column.x + f->GetIndent(), end));
        size_t start = text.size();
        AppendPaneCharacters(f->text, PaneKind::Braille, text);
        AppendWords(*f, text.size() - start, words);
        fit(end);
    }
    fit(width);
}

// A text row: each field's whole print, one blank between two fields, and
// nothing at all when no field has print on the row, so that an empty row
// reads as empty.
void RenderTextRow(LineCursor& cursor, std::u32string& text, std::vector<const Phrase*>* words,
                   std::vector<ReaderField>* fields)
{
    // Worked out over all fields first, since the blank before a field depends on print in later
    // fields too.
    bool print = false;
    for (int i = 0; i < cursor.fragments.Count(); ++i)
        print = print || cursor.fragments[i]->text.Length() > 0;
    for (int i = 0; i < cursor.fragments.Count(); ++i) {
        const LineFragment* f = cursor.fragments[i];
        if (i > 0 && print) {
            text.push_back(U' ');
            if (words)
                words->push_back(nullptr);
        }
        size_t start = text.size();
        AppendPaneCharacters(f->text, PaneKind::Text, text);
        AppendWords(*f, text.size() - start, words);
        if (fields) {
            ReaderField field;
            field.start = static_cast<long>(start);
            field.length = static_cast<long>(text.size() - start);
            // The grid cell of the field's first character; with start it converts between a cell
            // and a place in the row's text.
            field.base = f->GetField().x + f->GetIndent();
            fields->push_back(field);
        }
    }
}

// A row of either pane as the reader reads it; words and fields as far as
// the pane has them (a braille row has neither).
void RenderCursorRow(LineCursor& cursor, PaneKind kind, int width, std::u32string& text,
                     std::vector<const Phrase*>* words, std::vector<ReaderField>* fields = nullptr)
{
    // The renderers read the cursor's fragments, so the line is built first. The outputs are
    // emptied here because the renderers only append or resize.
    cursor.BuildLine();
    text.clear();
    if (words)
        words->clear();
    if (fields)
        fields->clear();
    if (kind == PaneKind::Braille) {
        RenderBrailleRow(cursor, width, text, words);
    } else {
        RenderTextRow(cursor, text, words, fields);
    }
}

void AppendCharacters(ByteString& out, const std::u32string& text, size_t from, size_t to)
{
    for (size_t i = from; i < to && i < text.size(); ++i)
        AppendUtf8(out, static_cast<unsigned int>(text[i]));
}

// Orca's \w: a letter, a digit or '_' (so, roughly, any character past
// ASCII that is no blank or punctuation mark).
bool HasWordCharacter(const std::u32string& text)
{
    for (char32_t c : text) {
        const bool ascii = c < 0x80 && (std::isalnum(static_cast<int>(c)) || c == U'_');
        // The blocks past ASCII that hold blanks and punctuation. U+3002, the ideographic full
        // stop, falls in the second last but three and does not count, while U+7530 lies outside
        // them all and does.
        const bool blankOrMark = (c >= 0x80 && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F) ||
                                 (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F) ||
                                 (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
                                 (c >= 0xFF5B && c <= 0xFF65);
        if (ascii || (c >= 0x80 && !blankOrMark))
            return true;
    }
    return false;
}

std::u32string Characters(const ByteString& utf8)
{
    std::u32string out;
    for (int i = 0; i < utf8.Length();) {
        // At least one byte is taken, so the loop moves on whatever the lead byte, and a sequence
        // cut short by the end is decoded from the bytes that are left.
        const int length = std::max(1, Utf8LeadLength(static_cast<unsigned char>(utf8.Data()[i])));
        out.push_back(static_cast<char32_t>(DecodeUtf8Bytes(utf8.Data() + i, std::min(length, utf8.Length() - i))));
        i += length;
    }
    return out;
}

// What Orca's rstrip() leaves of a text: no blanks or line ends at its end.
std::u32string WithoutTrailingBlanks(std::u32string text)
{
    while (!text.empty() && (text.back() == U' ' || text.back() == U'\t' || text.back() == U'\n' ||
                             text.back() == U'\r' || text.back() == U'\f' || text.back() == 0x3000))
        text.pop_back();
    return text;
}

}  // namespace

// The payload goes before the plain text: its nodes are read back and written out as text for this
// pane. A payload that yields no nodes gives an empty string, not data.text.
ByteString ClipboardTextOfPaste(const PaneData& data, PaneKind pane)
{
    if (data.payload.Length() == 0)
        return data.text;
    ByteString text;
    // The list belongs to this function, which frees it once the text is taken out.
    DocNode* nodes = DeserializeNodes(data.payload);
    if (nodes)
        ExtractPlainText(text, nodes, pane);
    FreeNodeList(nodes);
    return text;
}

// Looks for an insertion among the told changes that matches the clipboard and returns null when
// there is one. Otherwise the message comes back untranslated, since wxTRANSLATE only marks it for
// the catalogue.
const char* PasteAnnouncement(const std::vector<TextChange>& told, const ByteString& clipboardText)
{
    const long orcaLimit = 1000;
    const std::u32string clipboard = Characters(clipboardText);
    const bool lines = clipboard.find(U'\n') != std::u32string::npos;
    for (const TextChange& change : told) {
        // Removals and insertions of more than 1000 characters are passed over, so a single
        // insertion of 1001 characters still leads to the message.
        if (!change.inserted || change.length > orcaLimit)
            continue;
        const std::u32string inserted = Characters(change.text);
        if (inserted == clipboard)
            return nullptr;
        // With a clipboard of several lines, one piece of it is enough: "cd  " is cut to "cd" and
        // found in "ab\ncd". Blanks alone would be cut to an empty string, which is found in any
        // text; the word character test keeps them from matching a clipboard that has words.
        if (lines && HasWordCharacter(inserted) == HasWordCharacter(clipboard) &&
            clipboard.find(WithoutTrailingBlanks(inserted)) != std::u32string::npos)
            return nullptr;
    }
    return wxTRANSLATE("Pasted contents from clipboard.");
}

PaneStates PaneAccessibleStates(bool enabled, bool focused)
{
    PaneStates states;
    states.editable = enabled;
    states.readOnly = !enabled;
    states.multiLine = true;
    states.focusable = true;
    states.focused = focused;
    return states;
}

// The name is marked for translation but not translated; that is left to the caller.
const char* PaneAccessibleName(PaneKind pane)
{
    return pane == PaneKind::Braille ? wxTRANSLATE("Braille Window") : wxTRANSLATE("Text Window");
}

KaltoPaneText::KaltoPaneText(KaltoEditorModel& pane) : pane_(pane) {}

// A negative line count is taken as no rows, since table sizes are worked out from it.
int KaltoPaneText::RowCount() const
{
    return std::max(pane_.Document()->LineCount(), 0);
}

int KaltoPaneText::Width() const
{
    return pane_.Document()->PageWidth();
}

// A full row and its line end: 41 for a page of 40 cells.
long KaltoPaneText::Stride() const
{
    return Width() + 1L;
}

// Fills rowStarts_ with one entry more than there are rows; the last is the length of the whole
// text. Rows "ab", "" and "c" give 0, 3, 4 and 6. The table is kept until the generation or the
// number of rows changes.
void KaltoPaneText::MeasureRows() const
{
    int generation = pane_.Document()->GetGeneration();
    long rows = RowCount();
    if (measuredGeneration_ == generation && static_cast<long>(rowStarts_.size()) == rows + 1)
        return;
    rowStarts_.assign(static_cast<size_t>(rows + 1), 0);
    long width = Width();
    // Braille rows are padded to the page width, so their starts need no rendering: 0, 41, 82 for
    // 40 cells.
    if (pane_.IsBraillePane()) {
        // A braille row never holds more cells than the page.
        for (long r = 0; r <= rows; ++r)
            rowStarts_[static_cast<size_t>(r)] = r * (width + 1);
    } else if (tracking_ && imageGeneration_ == generation && static_cast<long>(image_.size()) == rows) {
        // The rows kept for tracking are the text as it is.
        for (long r = 0; r < rows; ++r)
            rowStarts_[static_cast<size_t>(r + 1)] =
                rowStarts_[static_cast<size_t>(r)] + static_cast<long>(image_[static_cast<size_t>(r)].size()) + 1;
    } else if (rows > 0) {
        // A copy, so that the walk leaves the pane's cache as it was.
        LineCursor cursor(*pane_.GetLineCursor(0));
        std::u32string row;
        long at = 0;
        for (long r = 0; r < rows; ++r) {
            rowStarts_[static_cast<size_t>(r)] = at;
            // A row the walk does not reach renders as empty, as RenderAll
            // leaves it.
            long length = 0;
            // The cursor copy already stands on row 0, so it moves on only from the second row.
            if (r == 0 || cursor.NextLine()) {
                RenderCursorRow(cursor, PaneKind::Text, static_cast<int>(width), row, nullptr);
                length = static_cast<long>(row.size());
            }
            at += length + 1;
        }
        rowStarts_[static_cast<size_t>(rows)] = at;
    }
    measuredGeneration_ = generation;
}

// Out of range rows are clamped, so the row after the last gives the length of the text.
long KaltoPaneText::RowStart(long row) const
{
    MeasureRows();
    return rowStarts_[static_cast<size_t>(std::clamp(row, 0L, static_cast<long>(rowStarts_.size()) - 1))];
}

// The 1 taken off is the row's line end: with starts 0 and 3, row 0 holds 2 characters. A row
// outside the document gives -1.
long KaltoPaneText::RowLength(long row) const
{
    return RowStart(row + 1) - RowStart(row) - 1;
}

long KaltoPaneText::RowOf(long offset) const
{
    MeasureRows();
    // The final entry is left out of the search, so the offset at the very end belongs to the last
    // row. With starts 0, 3, 4 and 6, offset 2 is in row 0, 3 in row 1 and 6 in row 2.
    auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end() - 1, offset);
    // Without rows the search range is empty and the result would be -1; it is raised to 0.
    return std::max(static_cast<long>(after - rowStarts_.begin()) - 1, 0L);
}

// The count includes the line end after the last row.
long KaltoPaneText::CharacterCount() const
{
    return RowStart(RowCount());
}

long KaltoPaneText::Clamp(long offset) const
{
    return std::clamp(offset, 0L, CharacterCount());
}

void KaltoPaneText::RenderRow(int row, Row& out)
{
    out.row = row;
    out.generation = pane_.Document()->GetGeneration();
    RenderCursorRow(*pane_.GetLineCursor(row), pane_.Kind(), Width(), out.text, &out.words, &out.fields);
}

// Finds the row among those kept or renders it into a slot. Finish with the reference before
// asking for another row, since a later call may render over it.
const KaltoPaneText::Row& KaltoPaneText::RowAt(int row)
{
    int generation = pane_.Document()->GetGeneration();
    // The generation is compared as well as the row, so text rendered before an edit does not
    // match any more.
    for (const Row& cached : cache_)
        if (cached.row == row && cached.generation == generation)
            return cached;
    if (cache_.size() < kCachedRows) {
        cache_.emplace_back();
        RenderRow(row, cache_.back());
        return cache_.back();
    }
    Row& slot = cache_[nextSlot_];
    // Once all slots are filled they are reused in turn, 0 to 7 and round again, whatever they
    // hold.
    nextSlot_ = (nextSlot_ + 1) % kCachedRows;
    RenderRow(row, slot);
    return slot;
}

char32_t KaltoPaneText::CharacterAt(long offset)
{
    if (offset < 0 || offset >= CharacterCount())
        return 0;
    long r = RowOf(offset);
    long cell = offset - RowStart(r);
    // The place just after a row's last character is its line end, which the rendered text does
    // not contain.
    if (cell == RowLength(r))
        return '\n';
    const Row& row = RowAt(static_cast<int>(r));
    return static_cast<size_t>(cell) < row.text.size() ? row.text[static_cast<size_t>(cell)] : 0;
}

// Goes row by row, taking each row's part of the range and its line end where the range covers it.
// A negative end means the end of the text. For rows "ab", "" and "c", the range 1 to 4 gives "b"
// and two line ends.
ByteString KaltoPaneText::GetText(long start, long end)
{
    long count = CharacterCount();
    start = Clamp(start);
    end = end < 0 ? count : Clamp(end);
    ByteString out;
    for (long at = start; at < end;) {
        long row = RowOf(at);
        long cell = at - RowStart(row);
        long next = RowStart(row + 1);
        long rowEnd = std::min(end, next);
        const Row& r = RowAt(static_cast<int>(row));
        // When the line end is in the range, this reaches one place past the row's text;
        // AppendCharacters stops at the text's own end.
        AppendCharacters(out, r.text, static_cast<size_t>(cell), static_cast<size_t>(cell + rowEnd - at));
        if (rowEnd == next)
            out.AppendChar('\n');
        at = rowEnd;
    }
    return out;
}

bool KaltoPaneText::IsBlank(long offset)
{
    return IsBlankCharacter(CharacterAt(offset));
}

// The phrase pointer serves as the identity of a word: neighbouring characters with the same
// pointer, null included, are not parted. A line end has no entry and gives null.
const Phrase* KaltoPaneText::WordPhraseAt(long offset)
{
    long r = RowOf(offset);
    long cell = offset - RowStart(r);
    const Row& row = RowAt(static_cast<int>(r));
    return static_cast<size_t>(cell) < row.words.size() ? row.words[static_cast<size_t>(cell)] : nullptr;
}

// Besides a blank before it, a change of phrase starts a word, so Cantonese phrases written
// without blanks are still read one by one.
bool KaltoPaneText::IsWordStart(long offset)
{
    if (offset < 0 || offset >= CharacterCount() || IsBlank(offset))
        return false;
    return offset == 0 || IsBlank(offset - 1) || WordPhraseAt(offset) != WordPhraseAt(offset - 1);
}

// A word end is the offset after the word's last character. Where two phrases touch, the same
// offset is both the end of one and the start of the next.
bool KaltoPaneText::IsWordEnd(long offset)
{
    if (offset <= 0 || offset > CharacterCount() || IsBlank(offset - 1))
        return false;
    return offset == CharacterCount() || IsBlank(offset) || WordPhraseAt(offset) != WordPhraseAt(offset - 1);
}

// Walks back to the nearest word edge and tells whether it is a start. In "ab cd" offsets 0, 1, 3
// and 4 are inside a word, while 2 and 5 are not. An offset that is both end and start counts as
// inside.
bool KaltoPaneText::IsInsideWord(long offset)
{
    while (offset >= 0 && !(IsWordStart(offset) || IsWordEnd(offset)))
        --offset;
    return offset >= 0 && IsWordStart(offset);
}

// Forward moves stop at word ends and backward moves at word starts. Each step moves at least one
// character before it tests, so it leaves the edge it stands on: in "ab cd" one forward step from
// 2 reaches 5, and one backward step from 3 reaches 0. Both stop at the ends of the text.
long KaltoPaneText::MoveWords(long offset, int count)
{
    long n = CharacterCount();
    for (; count > 0 && offset < n; --count) {
        ++offset;
        while (offset < n && !IsWordEnd(offset))
            ++offset;
    }
    for (; count < 0 && offset > 0; ++count) {
        --offset;
        while (offset > 0 && !IsWordStart(offset))
            --offset;
    }
    return offset;
}

// Finds the word at, before or after the offset. With BOUNDARY_WORD_START the range runs from one
// word start to the next and takes the blanks after the word; with the other boundary it runs from
// end to end and takes the blanks before it.
void KaltoPaneText::WordAround(long offset, TextBoundary boundary, TextSide side, long* start, long* end)
{
    long n = CharacterCount();
    long s = offset;
    long e = offset;
    // Stays at the offset if a word starts there; with no further word it stops at the end of the
    // text.
    auto toWordStart = [&](long at) {
        while (!IsWordStart(at) && at < n)
            ++at;
        return at;
    };
    auto backToWordEnd = [&](long at) {
        while (!IsWordEnd(at) && at > 0)
            --at;
        return at;
    };
    // The start of the word the offset lies in or after.
    auto wordStartBefore = [&](long at) { return IsWordStart(at) ? at : MoveWords(at, -1); };
    // The end of the word the offset lies in or after.
    auto wordEndBefore = [&](long at) {
        // An offset that is itself a word end is not moved and is its own answer.
        if (IsInsideWord(at) && !IsWordStart(at))
            at = MoveWords(at, -1);
        return backToWordEnd(at);
    };
    bool starts = boundary == BOUNDARY_WORD_START;
    if (side == TEXT_AT) {
        // In "ab cd" with offset 1, word starts give 0 to 3, "ab ", and word ends give 0 to 2,
        // "ab". With offset 4, word ends give 2 to 5, " cd".
        if (starts) {
            s = wordStartBefore(offset);
            e = toWordStart(IsInsideWord(offset) ? MoveWords(offset, 1) : offset);
        } else {
            s = wordEndBefore(offset);
            e = MoveWords(offset, 1);
        }
    } else if (side == TEXT_BEFORE) {
        // In "ab cd" with offset 4, word starts give 0 to 3 and word ends 0 to 2.
        if (starts) {
            e = wordStartBefore(offset);
            s = MoveWords(e, -1);
        } else {
            e = wordEndBefore(offset);
            s = backToWordEnd(MoveWords(e, -1));
        }
    } else {
        // When no word follows, the start runs to the end of the text and the range is empty.
        if (starts) {
            s = toWordStart(IsInsideWord(offset) ? MoveWords(offset, 1) : offset);
            e = s < n ? toWordStart(MoveWords(s, 1)) : s;
        } else {
            s = MoveWords(offset, 1);
            e = s < n ? MoveWords(s, 1) : s;
        }
    }
    *start = s;
    *end = e;
}

// Finds the row at, before or after the offset; sentences are taken as rows.
void KaltoPaneText::LineAround(long offset, TextBoundary boundary, TextSide side, long* start, long* end)
{
    long n = CharacterCount();
    long rows = RowCount();
    long row = std::min(RowOf(offset), std::max(rows - 1, 0L));
    if (side == TEXT_BEFORE)
        --row;
    else if (side == TEXT_AFTER)
        ++row;
    // Before the first row the range is empty at 0, after the last it is empty at the end of the
    // text.
    if (row < 0 || row >= rows) {
        *start = *end = row < 0 ? 0 : n;
        return;
    }
    // Line starts give the row with its own line end, line ends give it with the line end of the
    // row before. For rows "ab", "" and "c", the last row is 4 to 6 or 3 to 5.
    if (boundary == BOUNDARY_LINE_START || boundary == BOUNDARY_SENTENCE_START) {
        *start = RowStart(row);
        *end = std::min(RowStart(row + 1), n);
    } else {
        *start = row == 0 ? 0 : RowStart(row) - 1;
        *end = RowStart(row + 1) - 1;
    }
}

// Works out the range for the boundary and returns its text. Either of start and end may be null
// when the caller does not want it.
ByteString KaltoPaneText::TextAtBoundary(long offset, TextBoundary boundary, TextSide side, long* start, long* end)
{
    long n = CharacterCount();
    offset = Clamp(offset);
    long s = offset;
    long e = offset;
    switch (boundary) {
    case BOUNDARY_CHAR:
        s = side == TEXT_BEFORE ? offset - 1 : side == TEXT_AT ? offset : offset + 1;
        s = std::clamp(s, 0L, n);
        // At the end of the text no character is left and the range is empty.
        e = std::min(s + 1, n);
        break;
    case BOUNDARY_WORD_START:
    case BOUNDARY_WORD_END: WordAround(offset, boundary, side, &s, &e); break;
    default: LineAround(offset, boundary, side, &s, &e); break;
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
    return GetText(s, e);
}

// Any granularity other than character and word is answered with the whole row and its line end.
ByteString KaltoPaneText::StringAtOffset(long offset, TextGranularity granularity, long* start, long* end)
{
    TextBoundary boundary = granularity == GRANULARITY_CHAR   ? BOUNDARY_CHAR
                            : granularity == GRANULARITY_WORD ? BOUNDARY_WORD_START
                                                              : BOUNDARY_LINE_START;
    return TextAtBoundary(offset, boundary, TEXT_AT, start, end);
}

// The reverse of CellOfOffset. A row above the document gives 0 and one below it the end of the
// text; cells outside the print are drawn to its nearest end.
long KaltoPaneText::OffsetOfCell(int row, int field, int cell)
{
    if (row < 0 || row >= RowCount())
        return Clamp(row < 0 ? 0 : CharacterCount());
    if (pane_.IsBraillePane())
        return RowStart(row) + std::clamp(static_cast<long>(cell), 0L, RowLength(row));
    const Row& r = RowAt(row);
    if (r.fields.empty())
        return RowStart(row);
    // A field number out of range is taken as the nearest field, so -1 means the first.
    const ReaderField& f = r.fields[static_cast<size_t>(std::clamp(field, 0, static_cast<int>(r.fields.size()) - 1))];
    // With start 5, base 10 and length 3, cell 12 becomes place 7 in the row, and cell 20 stops at
    // 8, just after the field's print.
    return RowStart(row) + f.start + std::clamp(static_cast<long>(cell) - f.base, 0L, f.length);
}

// Finds the row, field and cell an offset stands for. The field stays -1 when none holds the
// place, and the cell is then the place in the row.
void KaltoPaneText::CellOfOffset(long offset, int* row, int* field, int* cell)
{
    // The end of the text has no cell of its own and is taken as the last row's line end.
    offset = std::clamp(offset, 0L, std::max(CharacterCount() - 1, 0L));
    *row = static_cast<int>(RowOf(offset));
    long k = offset - RowStart(*row);
    *field = -1;
    *cell = static_cast<int>(k);
    if (pane_.IsBraillePane()) {
        LineCursor* cursor = pane_.GetLineCursor(*row);
        cursor->BuildLine();
        *field = cursor->FieldHoldingCell(*cell);
        return;
    }
    const Row& r = RowAt(*row);
    // Fields' print never overlaps: only on a row without print do several
    // hold the offset, and the caret then keeps its field.
    for (size_t i = 0; i < r.fields.size(); ++i) {
        const ReaderField& f = r.fields[i];
        // The place just after a field's last character still belongs to it, so the caret can
        // stand there. In "AB CD" place 2, the blank between the fields, is the end of the first.
        if (k < f.start || k > f.start + f.length)
            continue;
        if (*field < 0 || (*row == pane_.Selection().caretRow && static_cast<int>(i) == pane_.Selection().caretField)) {
            *field = static_cast<int>(i);
            *cell = f.base + static_cast<int>(k - f.start);
        }
    }
}

long KaltoPaneText::CaretOffset()
{
    return OffsetOfCell(pane_.Selection().caretRow, pane_.Selection().caretField, pane_.Selection().caretCell);
}

// Moves the caret without dropping the anchor, which SetSelection needs for its second move.
void KaltoPaneText::PlaceCaret(long offset)
{
    int row = 0;
    int field = 0;
    int cell = 0;
    CellOfOffset(offset, &row, &field, &cell);
    pane_.SetCaretCell(row, field, cell);
    // Without this, the next vertical move would aim for the cell the caret had before.
    pane_.StickToCaretCell();
}

// The selection is dropped before the caret moves, so that the move does not stretch it.
void KaltoPaneText::SetCaretOffset(long offset)
{
    pane_.ClearSelection();
    PlaceCaret(offset);
    pane_.UpdateSelection();
}

int KaltoPaneText::SelectionCount()
{
    return pane_.IsSelectionEmpty() ? 0 : 1;
}

// Returns false and 0 for both ends when nothing is selected; either pointer may be null.
bool KaltoPaneText::GetSelection(long* start, long* end)
{
    long s = 0;
    long e = 0;
    bool selected = !pane_.IsSelectionEmpty();
    // selStart and selEnd are valid only while an anchor is set, so they are read only when there
    // is a selection.
    if (selected) {
        s = OffsetOfCell(pane_.Selection().selStart.row, pane_.Selection().selStart.field,
                         pane_.Selection().selStart.cell);
        e = OffsetOfCell(pane_.Selection().selEnd.row, pane_.Selection().selEnd.field, pane_.Selection().selEnd.cell);
        // Fields follow each other in the selection and side by side in the
        // text: a selection from a field's later row into the next field
        // ends before it starts.
        if (e < s)
            std::swap(s, e);
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
    return selected;
}

void KaltoPaneText::SetSelection(long start, long end)
{
    start = Clamp(start);
    end = Clamp(end);
    // An empty range selects nothing and only places the caret.
    if (start == end) {
        SetCaretOffset(start);
        return;
    }
    pane_.ClearSelection();
    PlaceCaret(start);
    // The anchor has to be set between the two moves: start becomes the anchor and end the caret.
    // start may therefore lie after end, with the caret at the front of the selection.
    pane_.StartSelection();
    PlaceCaret(end);
    pane_.UpdateSelection();
}

void KaltoPaneText::RemoveSelection()
{
    if (pane_.IsSelectionEmpty())
        return;
    pane_.ClearSelection();
    pane_.UpdateSelection();
}

// Inserts at the offset and returns where the caret then stands. Ill-formed UTF-8 is taken out of
// a copy first; if nothing is left, the caret has still moved and the document is not edited.
long KaltoPaneText::InsertText(long offset, const ByteString& text)
{
    ByteString clean = text;
    StripIllFormedUtf8(clean);
    SetCaretOffset(offset);
    if (clean.Length() == 0)
        return CaretOffset();
    pane_.InsertTextAtCaret(StepLabel(&UndoNames[UNDO_PASTE], StepRun::Alone), clean.Data());
    return CaretOffset();
}

void KaltoPaneText::DeleteText(long start, long end)
{
    start = Clamp(start);
    end = Clamp(end);
    if (start >= end)
        return;
    SetSelection(start, end);
    // A deletion is an insertion of no text over the selected range, under the same undo name as
    // InsertText.
    pane_.InsertTextAtCaret(StepLabel(&UndoNames[UNDO_PASTE], StepRun::Alone), nullptr);
}

// The range is copied by selecting it, so the pane's earlier selection is lost and this one stays
// in its place.
void KaltoPaneText::CopyText(long start, long end)
{
    SetSelection(start, end);
    pane_.CopySelection();
}

void KaltoPaneText::CutText(long start, long end)
{
    SetSelection(start, end);
    pane_.CutSelection();
}

// Placing the caret drops the selection, so the paste goes in at the offset and replaces nothing.
void KaltoPaneText::PasteText(long offset)
{
    SetCaretOffset(offset);
    pane_.PasteFromClipboard();
}

// Braille characters fill their grid cells. Print is measured, since its characters differ in
// width, and its cells only say which character is meant.
void KaltoPaneText::CharacterExtents(long offset, int* x, int* y, int* width, int* height)
{
    *height = pane_.Display().cellHeight;
    if (pane_.IsBraillePane()) {
        offset = std::clamp(offset, 0L, std::max(CharacterCount() - 1, 0L));
        long row = RowOf(offset);
        PointFromCell(row, offset - RowStart(row), x, y);
        *width = pane_.Display().cellWidth;
        return;
    }
    int row = 0;
    int field = 0;
    int cell = 0;
    CellOfOffset(offset, &row, &field, &cell);
    // The left edge of the row, with scrolling and margin in it; the measured distance is added
    // below.
    PointFromCell(row, 0, x, y);
    *width = kCaretWidth;
    LineCursor* cursor = pane_.GetLineCursor(row);
    cursor->BuildLine();
    // Without a field there is no print to measure, so the cell's place on the grid is used.
    if (field < 0 || field >= cursor->fragments.Count()) {
        *x += cell * pane_.Display().cellWidth;
        return;
    }
    // Where the print is drawn: measured, and cut at the field's right edge
    // as the pane cuts it, which is also where the caret stops.
    const LineFragment& fragment = *cursor->fragments[field];
    const ColumnInfo& column = fragment.GetField();
    int edge = (column.x + column.actualWidth) * pane_.Display().cellWidth;
    // After the field's last character no character follows to give a width, so the caret's width
    // stands.
    bool end = cell >= column.x + fragment.GetIndent() + fragment.cellCount;
    int left = pane_.GetCaretX(row, field, cell);
    // Both edges are cut at the field's edge: with edge 200, a character from 196 to 208 is 4 wide
    // and one from 204 to 215 is 0 wide.
    if (!end)
        *width = std::max(std::min(pane_.GetCaretX(row, field, cell + 1), edge) - std::min(left, edge), 0);
    *x += std::min(left, edge);
}

// The view start is counted in cells and rows. A place scrolled out to the left or above gets a
// negative distance; only x includes the margin.
void KaltoPaneText::PointFromCell(long row, long cell, int* x, int* y) const
{
    int vx = 0;
    int vy = 0;
    pane_.View().GetViewStart(&vx, &vy);
    *x = static_cast<int>((cell - vx) * pane_.Display().cellWidth + kPaneMargin);
    *y = static_cast<int>((row - vy) * pane_.Display().cellHeight);
}

bool KaltoPaneText::CellFromPoint(int x, int y, long* row, long* cell) const
{
    // Tested before dividing, because integer division rounds towards zero and would put a point
    // just outside the edge into cell 0 or row 0.
    if (x < kPaneMargin || y < 0)
        return false;
    int vx = 0;
    int vy = 0;
    pane_.View().GetViewStart(&vx, &vy);
    long c = (x - kPaneMargin) / pane_.Display().cellWidth + static_cast<long>(vx);
    long r = y / pane_.Display().cellHeight + static_cast<long>(vy);
    if (c >= Width() || r >= RowCount())
        return false;
    *row = r;
    *cell = c;
    return true;
}

// Returns -1 for a point outside the rows and the page width. In the text pane a point on no field
// gives the start of its row.
long KaltoPaneText::OffsetAtPoint(int x, int y)
{
    long row = 0;
    long cell = 0;
    if (!CellFromPoint(x, y, &row, &cell))
        return -1;
    if (pane_.IsBraillePane())
        return RowStart(row) + cell;
    const Row& r = RowAt(static_cast<int>(row));
    LineCursor* cursor = pane_.GetLineCursor(static_cast<int>(row));
    cursor->BuildLine();
    int field = cursor->FieldHoldingCell(static_cast<int>(cell));
    if (field < 0 || static_cast<size_t>(field) >= r.fields.size() || field >= cursor->fragments.Count())
        return RowStart(row);
    // The character whose drawn extent holds the point; past the print its end.
    const ReaderField& f = r.fields[static_cast<size_t>(field)];
    int vx = 0;
    int vy = 0;
    pane_.View().GetViewStart(&vx, &vy);
    // The point's distance in pixels from the start of the field's print, with scrolling taken in.
    // It is negative left of the print, which leaves k at 0.
    int xt = x - kPaneMargin + (vx - f.base) * pane_.Display().cellWidth;
    std::vector<int> widths;
    pane_.View().GetPartialExtents(cursor->fragments[field]->text, widths);
    long k = 0;
    // widths[k + 1] is where character k ends. With widths 0, 12, 25 and 40 and xt 30, the first
    // two characters end before the point and k is 2.
    while (k < f.length && static_cast<size_t>(k) + 1 < widths.size() && widths[static_cast<size_t>(k) + 1] <= xt)
        ++k;
    return RowStart(row) + f.start + k;
}

// ---- Change tracking ----

void KaltoPaneText::RenderAll(std::vector<std::u32string>& rows)
{
    int count = RowCount();
    // One entry for each row from the start, so that rows the walk does not reach stay empty and
    // the count still matches the document.
    rows.assign(static_cast<size_t>(count), std::u32string());
    if (count == 0)
        return;
    // A copy, so that the walk leaves the pane's cache as it was.
    LineCursor cursor(*pane_.GetLineCursor(0));
    for (int r = 0; r < count; ++r) {
        RenderCursorRow(cursor, pane_.Kind(), Width(), rows[static_cast<size_t>(r)], nullptr);
        if (!cursor.NextLine())
            break;
    }
}

// Takes the rows as they are now as the base for later comparisons. A hint that belonged to the
// earlier base is dropped with it.
void KaltoPaneText::StartTracking()
{
    RenderAll(image_);
    imageGeneration_ = pane_.Document()->GetGeneration();
    imageWidth_ = Width();
    hinted_ = false;
    tracking_ = true;
    describing_ = true;
}

void KaltoPaneText::StopTracking()
{
    tracking_ = false;
    describing_ = false;
    hinted_ = false;
    image_.clear();
    // clear() keeps the memory reserved; this asks for it to be given back.
    image_.shrink_to_fit();
}

// The width counts too, since braille rows are padded to it.
bool KaltoPaneText::IsCurrent() const
{
    return tracking_ && imageGeneration_ == pane_.Document()->GetGeneration() && imageWidth_ == Width() &&
           static_cast<int>(image_.size()) == RowCount();
}

// Turning it on with a stale copy renders the rows afresh, so what changed in the meantime is not
// told. Turning it off leaves tracking on, and NoteChange goes on updating the copy.
void KaltoPaneText::SetDescribing(bool on)
{
    if (on && !IsCurrent())
        StartTracking();
    describing_ = on && tracking_;
}

// A node that is no phrase takes the row of the next phrase after it; when there is none the row
// is 0.
int KaltoPaneText::RowOfNode(DocNode* node)
{
    DocNode* phrase = node->type == NODE_PHRASE ? node : node->FindNext(NODE_PHRASE, NODE_END);
    int row = 0;
    int field = -1;
    int cell = 0;
    if (phrase)
        pane_.LocateNodePosition(phrase, 0, &row, &field, &cell);
    return row;
}

// Turns a changed span into the range of rows, in the present layout, that may differ from the
// kept ones.
bool KaltoPaneText::EditedRows(const ChangedSpan& span, int* from, int* to)
{
    KltFile& doc = *pane_.Document();
    DocNode* first = span.first;
    DocNode* last = span.last;
    // Layout re-wraps the paragraphs a change touched, or their whole
    // sections when fields or sections are involved (put in or taken out).
    // The paragraph before the first one and the one after the last stay as
    // they were, so the rows from the former's start to the latter's end
    // hold every change.
    bool sections = span.sections || CountSectionFields(first) > 1 || CountSectionFields(last) > 1;
    for (DocNode* n = first; n && !sections; n = n == last ? nullptr : n->Next())
        sections = n->type == NODE_COLUMN || n->type == NODE_SECTION;
    auto paragraphOf = [](DocNode* n) {
        return n->type == NODE_PARAGRAPH ? n : n->FindPrev(NODE_PARAGRAPH, NODE_COLUMN);
    };
    auto sectionIndex = [&](DocNode* n) { return doc.SectionIndexAtRow(RowOfNode(n)); };

    DocNode* paragraph = paragraphOf(first);
    DocNode* before = paragraph ? paragraph->FindPrev(NODE_PARAGRAPH, NODE_COLUMN) : nullptr;
    int a = 0;
    // With no paragraph before it in reach, the range starts at the section's first row, or at row
    // 0 if no section is found.
    if (before) {
        a = RowOfNode(before);
    } else {
        int index = sectionIndex(first);
        a = index >= 0 ? doc.SectionRows()[static_cast<size_t>(index)].firstRow : 0;
    }
    DocNode* next = sections ? nullptr : paragraphOf(last);
    // Two paragraphs on from the last changed one: the row before that paragraph is the last row
    // of the one following the change.
    next = next ? next->FindNext(NODE_PARAGRAPH, NODE_COLUMN) : nullptr;
    next = next ? next->FindNext(NODE_PARAGRAPH, NODE_COLUMN) : nullptr;
    int b = 0;
    if (next) {
        b = RowOfNode(next) - 1;
    } else {
        int index = sectionIndex(last);
        b = index >= 0 ? doc.SectionEndRow(index) - 1 : RowCount() - 1;
    }
    *from = std::max(a - 1, 0);
    *to = std::min(b + 1, RowCount() - 1);
    // The range was widened by a row on either side within the document: a = 4 and b = 9 of 30
    // rows give 3 to 10. An empty range, with to just before from, is accepted.
    return *from <= *to + 1;
}

// Remembers where an edit took place so that catching up need not render every row.
void KaltoPaneText::NoteChange(const ChangedSpan& span, long anchor)
{
    // Dropped before the tests, so that a change that fails them leaves no old hint behind.
    hinted_ = false;
    anchor_ = -1;
    // One span covers one change only. With the kept rows at generation 7, a change at 8 can be
    // hinted; at 9 another change lies between, and the hint is refused.
    if (!tracking_ || !span.first || !span.last || Width() != imageWidth_ ||
        pane_.Document()->GetGeneration() != imageGeneration_ + 1)
        return;
    anchor_ = anchor;
    hinted_ = EditedRows(span, &hintFrom_, &hintTo_);
    hintGeneration_ = pane_.Document()->GetGeneration();
    // While changes are not being described the kept rows are brought up to date at once, so the
    // next change again finds them one generation behind.
    if (!describing_)
        CatchUp(nullptr);
}

// fresh holds the present rows from to to, image_ still the earlier ones, whose stretch ends at to
// - shift. With from 3, to 6 and shift 1, four fresh rows stand against the old rows 3 to 5. It
// must run before image_ is replaced.
void KaltoPaneText::DiffRows(const std::vector<std::u32string>& fresh, int from, int to, int shift, long anchor,
                             std::vector<TextChange>& changes)
{
    // Whole rows alike at either end are passed over first, so that only
    // the rows that differ are compared character by character.
    size_t oldCount = static_cast<size_t>(std::max(to - shift - from + 1, 0));
    size_t newCount = fresh.size();
    const std::u32string* old = image_.data() + from;
    size_t head = 0;
    while (head < oldCount && head < newCount && old[head] == fresh[head])
        ++head;
    size_t tail = 0;
    // The rows counted in head are taken off both limits, so no row is counted at both ends.
    while (tail < oldCount - head && tail < newCount - head && old[oldCount - 1 - tail] == fresh[newCount - 1 - tail])
        ++tail;
    std::u32string before;
    std::u32string after;
    for (size_t r = head; r + tail < oldCount; ++r)
        before.append(old[r]).push_back('\n');
    for (size_t r = head; r + tail < newCount; ++r)
        after.append(fresh[r]).push_back('\n');
    // The rows before the first that differs are alike in both texts.
    long offset = 0;
    for (size_t r = 0; r < static_cast<size_t>(from) + head && r < image_.size(); ++r)
        offset += static_cast<long>(image_[r].size()) + 1;
    size_t limit = std::min(before.size(), after.size());
    size_t prefix = 0;
    while (prefix < limit && before[prefix] == after[prefix])
        ++prefix;
    auto suffixAfter = [&](size_t from) {
        size_t suffix = 0;
        // The suffix may not reach into the prefix. From "aa" to "aaa", each with its line end,
        // the prefix is 2; a suffix of 3 would overlap it, while the limit leaves 1 and the
        // insertion is one "a".
        while (suffix < limit - from && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
        return suffix;
    };
    size_t suffix = suffixAfter(prefix);
    // Text that went in at the anchor and begins as the text after it goes
    // on is found further on, turned round ("ax" put in before "ab" as "xa"
    // after the "a"), and no longer reads as what was typed or pasted: a
    // change found past the anchor by no more than its own length is told
    // from the anchor. One further on began elsewhere.
    const long start = anchor - offset;
    if (anchor >= 0 && start >= 0 && static_cast<size_t>(start) < prefix) {
        const size_t slide = prefix - static_cast<size_t>(start);
        // In that example "xa" is found at 1, a slide of 1 against a length of 2. Counted from the
        // anchor the suffix grows by one, and the change becomes "ax" at 0.
        if (slide <= std::max(before.size(), after.size()) - suffix - prefix) {
            prefix = static_cast<size_t>(start);
            suffix = suffixAfter(prefix);
        }
    }
    Describe(offset + static_cast<long>(prefix), before.substr(prefix, before.size() - suffix - prefix),
             after.substr(prefix, after.size() - suffix - prefix), changes);
}

// Writes the difference as at most two changes, to be applied in order: the second one's offset
// counts in the text as the first has left it.
void KaltoPaneText::Describe(long offset, const std::u32string& removed, const std::u32string& inserted,
                             std::vector<TextChange>& changes)
{
    auto blanks = [&](const std::u32string& s, size_t from) {
        return std::all_of(s.begin() + static_cast<long>(from), s.end(), [&](char32_t c) { return c == U' '; });
    };
    // An empty range adds nothing, so no empty change is told. The length is in characters, while
    // the text itself is UTF-8.
    auto add = [&](bool insert, long at, const std::u32string& text, size_t from, size_t to) {
        if (to <= from)
            return;
        TextChange change;
        change.inserted = insert;
        change.offset = at;
        change.length = static_cast<long>(to - from);
        AppendCharacters(change.text, text, from, to);
        changes.push_back(change);
    };
    // The longest run kept both before and after: cells typed (deleted)
    // before it, blanks pushed out (pulled in) after it. Text rows have no
    // blanks to push.
    size_t most = pane_.IsBraillePane() ? std::min(removed.size(), inserted.size()) + 1 : 0;
    for (size_t kept = most; kept-- > 0;) {
        size_t typed = inserted.size() - kept;
        size_t gone = removed.size() - kept;
        // Typing x before "ab   " gives removed "ab " and inserted "xab". With kept 2 this is told
        // as "x" put in at 0 and one blank taken out at 3.
        if (typed > 0 && gone > 0 && removed.compare(0, kept, inserted, typed, kept) == 0 && blanks(removed, kept)) {
            add(true, offset, inserted, 0, typed);
            add(false, offset + static_cast<long>(typed + kept), removed, kept, removed.size());
            return;
        }
        // The reverse: from "xab" to "ab " the "x" is taken out at 0 and a blank put in at 2.
        if (typed > 0 && gone > 0 && inserted.compare(0, kept, removed, gone, kept) == 0 && blanks(inserted, kept)) {
            add(false, offset, removed, 0, gone);
            add(true, offset + static_cast<long>(kept), inserted, kept, inserted.size());
            return;
        }
    }
    // No run was kept, or this is a text row: the old text is told as removed and the new as
    // inserted at the same offset.
    add(false, offset, removed, 0, removed.size());
    add(true, offset, inserted, 0, inserted.size());
}

// Brings the kept rows up to date and hands over what changed. False also when the document has
// moved on but its rows read the same.
bool KaltoPaneText::TakeChanges(std::vector<TextChange>& changes)
{
    changes.clear();
    if (!describing_)
        return false;
    CatchUp(&changes);
    return !changes.empty();
}

// Updates only the hinted rows. It returns false before touching image_ or changes when the hint
// is missing, outdated or too narrow, so the caller can still compare everything.
bool KaltoPaneText::CatchUpHinted(std::vector<TextChange>* changes)
{
    int generation = pane_.Document()->GetGeneration();
    if (!hinted_ || hintGeneration_ != generation || Width() != imageWidth_)
        return false;
    int rows = RowCount();
    int shift = rows - static_cast<int>(image_.size());
    int from = std::clamp(hintFrom_, 0, rows);
    // The lower limit is from - 1, which lets the range be empty, as when rows were only taken
    // out.
    int to = std::clamp(hintTo_, from - 1, rows - 1);
    // The same last row counted in the old rows: with 12 rows now and 10 before, row 7 was row 5.
    int oldTo = to - shift;
    std::u32string check;
    // The rows just outside must be the old ones, or the change reached
    // further than its span says: then every row is compared.
    auto same = [&](int row, int oldRow) {
        if (row < 0 || row >= rows)
            return true;
        // A present row without an old one to stand against means that the hint does not fit.
        if (oldRow < 0 || oldRow >= static_cast<int>(image_.size()))
            return false;
        RenderCursorRow(*pane_.GetLineCursor(row), pane_.Kind(), Width(), check, nullptr);
        return check == image_[static_cast<size_t>(oldRow)];
    };
    if (oldTo < from - 1 || oldTo >= static_cast<int>(image_.size()) || !same(from - 1, from - 1) ||
        !same(to + 1, oldTo + 1))
        return false;
    std::vector<std::u32string> fresh(static_cast<size_t>(to - from + 1));
    for (int r = from; r <= to; ++r)
        RenderCursorRow(*pane_.GetLineCursor(r), pane_.Kind(), Width(), fresh[static_cast<size_t>(r - from)], nullptr);
    // Compared while image_ still holds the old rows; the lines below replace them.
    if (changes)
        DiffRows(fresh, from, to, shift, anchor_, *changes);
    image_.erase(image_.begin() + from, image_.begin() + oldTo + 1);
    image_.insert(image_.begin() + from, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    return true;
}

// Moves the kept rows on to the present generation, telling the changes when a list is given and
// doing it silently when it is null.
void KaltoPaneText::CatchUp(std::vector<TextChange>* changes)
{
    int generation = pane_.Document()->GetGeneration();
    if (!tracking_ || generation == imageGeneration_)
        return;
    bool done = CatchUpHinted(changes);
    // Rendering every row is done only when the changes are wanted.
    if (!done && changes) {
        std::vector<std::u32string> fresh;
        RenderAll(fresh);
        int shift = RowCount() - static_cast<int>(image_.size());
        // The anchor is used only if it was noted for this very generation; an older one would
        // point into another text.
        DiffRows(fresh, 0, RowCount() - 1, shift, hintGeneration_ == generation ? anchor_ : -1, *changes);
        image_ = std::move(fresh);
        done = true;
    }
    // A hint serves one attempt, whether or not it held.
    hinted_ = false;
    anchor_ = -1;
    // Without the focus, a change the hint does not cover leaves the kept
    // text stale; the focus renders it afresh.
    if (!done)
        return;
    // Set only once the rows are up to date. Otherwise the old generation stays, IsCurrent answers
    // false and SetDescribing knows to render them again.
    imageGeneration_ = generation;
    imageWidth_ = Width();
}
