#include "document/kalto_line_cursor.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "document/kalto_row_index.h"

namespace {

const char kBrailleFiller[] = " ";
const char kTextFiller[] = "\xE3\x80\x80";  // U+3000 IDEOGRAPHIC SPACE

const ColumnInfo kNoColumn;

// Moves of fewer rows step from phrase to phrase; longer ones start from the
// row index.
const int kIndexedMove = 4;

// A section node followed, before the next section, by a field with payload.
bool SectionHasFields(const DocNode* node)
{
    for (DocNode* n = node->Next(); n && !EndsSection(n); n = n->Next())
        if (n->AsColumn())
            return true;
    return false;
}

// The first phrase of a field that starts a line, else its first phrase.
DocNode* FirstPhraseOfField(const DocNode* column)
{
    DocNode* first = NextPhraseInField(column);
    for (DocNode* p = first; p; p = NextPhraseInField(p))
        if (LineBreakCount(p) > 0)
            return p;
    return first;
}

// Resolves a seek target to a phrase with payload: the end marker gives the
// last phrase of the list, any other node the next phrase from it on.
DocNode* ResolvePhrase(DocNode* node)
{
    if (node->type == NODE_END) {
        for (DocNode* n = node->Prev(); n && n->type != NODE_START; n = n->Prev())
            if (n->AsPhrase())
                return n;
        return nullptr;
    }
    for (DocNode* n = node; n && n->type != NODE_END; n = n->Next())
        if (n->AsPhrase())
            return n;
    return nullptr;
}

// The first entry from index from on that starts a text line, or -1. A
// line's part of a phrase runs up to it: the spacing lines between (at the
// same offset) or after the last line (at the braille's end) show no text,
// so they must not cut a text longer than the braille.
int NextTextEntry(const PtrArray<LineBreak>& entries, int from)
{
    for (int i = std::max(from, 0); i < entries.Count(); ++i)
        if (!entries[i]->blank)
            return i;
    return -1;
}

// The section node of a column node and the number of fields before it;
// false when column is no field of a section.
bool SectionOfField(DocNode* column, DocNode** section, int* field)
{
    if (!column->AsColumn())
        return false;
    int count = 0;
    DocNode* s = column->Prev();
    for (; s && s->type != NODE_SECTION; s = s->Prev()) {
        if (s->type == NODE_START || s->type == NODE_END)
            return false;
        if (s->AsColumn())
            ++count;
    }
    if (!s)
        return false;
    *section = s;
    *field = count;
    return true;
}

}  // namespace

// The entry of the phrase's line that holds offset, or -1 when the position
// lies on a line that began in an earlier phrase. A position at the start
// offset of a line belongs to the end of the line before it, except that
// offset 0 of a phrase that starts a line belongs to that line.
int EntryHolding(const PtrArray<LineBreak>& entries, int offset)
{
    int count = entries.Count();
    for (int i = 0; i <= count; ++i) {
        bool reaches = i == count || entries[i]->offset >= offset;
        bool allowed = i == 0 ? (count == 0 || entries[0]->offset != 0) : !entries[i - 1]->blank;
        if (reaches && allowed)
            return i - 1;
    }
    // Past the phrase's last text line the position stays on that line. A
    // phrase whose entries are all spacing lines (an empty phrase that ends a
    // paragraph with spacing after it) shows its text, if any, at the end of
    // the line of the phrases before it.
    for (int j = count - 1; j >= 0; --j)
        if (!entries[j]->blank)
            return j;
    return -1;
}

DocNode* NextSectionWithFields(const DocNode* node)
{
    DocNode* next = node->FindNext(NODE_SECTION, NODE_END);
    while (next && !SectionHasFields(next))
        next = next->FindNext(NODE_SECTION, NODE_END);
    return next;
}

DocNode* PrevSectionWithFields(const DocNode* node)
{
    DocNode* prev = node->FindPrev(NODE_SECTION, NODE_START);
    while (prev && !SectionHasFields(prev))
        prev = prev->FindPrev(NODE_SECTION, NODE_START);
    return prev;
}

int SectionEntryCount(const DocNode* section, DocNode** next)
{
    // One walk over the section. A field's entries are those of the phrases
    // NextPhraseInField reaches from it: any node but a paragraph or a
    // phrase ends them.
    int rows = 0;
    int count = 0;
    bool inColumn = false;
    DocNode* n = section->Next();
    for (; n && !EndsSection(n); n = n->Next()) {
        if (InsideField(n)) {
            if (inColumn)
                count += LineBreakCount(n);
            continue;
        }
        rows = std::max(rows, count);
        count = 0;
        inColumn = n->AsColumn() != nullptr;
    }
    if (next) {
        DocNode* after = n && n->type == NODE_SECTION ? n : nullptr;
        *next = after && !SectionHasFields(after) ? NextSectionWithFields(after) : after;
    }
    return std::max(rows, count);
}

ByteString ViewPart(const Phrase& phrase, PaneKind view, int start, int end)
{
    start = std::max(start, 0);
    if (end <= start)
        return ByteString();
    if (view == PaneKind::Text)
        return phrase.text.CharMid(start, end - start);
    int len = phrase.braille.Length();
    if (start >= len)
        return ByteString();
    return ByteString(phrase.braille.Data() + start, std::min(end, len) - start);
}

int ViewLength(const Phrase& phrase, PaneKind view)
{
    return PaneLength(phrase.GetString(view), view);
}

void PadToWidth(ByteString& text, const char* filler, int n)
{
    n = std::max(n, 0);
    int fillerLength = static_cast<int>(std::strlen(filler));
    bool bytes = fillerLength == 1;
    int count = bytes ? text.Length() : text.CharCount();
    if (count > n) {
        if (bytes)
            text.Keep(0, n);
        else
            text = text.CharMid(0, n);
        return;
    }
    if (fillerLength == 0 || count == n)
        return;
    int old = text.Length();
    long long grown = old + static_cast<long long>(n - count) * fillerLength;
    if (grown > INT_MAX - 2)
        throw std::bad_alloc();
    char* data = text.Resize(static_cast<int>(grown));
    if (bytes) {
        std::memset(data + old, filler[0], static_cast<size_t>(n - count));
        return;
    }
    for (char* at = data + old; at < data + grown; at += fillerLength)
        std::memcpy(at, filler, static_cast<size_t>(fillerLength));
}

LineFragment::LineFragment(DocNode* column, DocNode* phrase)
    : cellCount(0), endsParagraph(0), column(column), phrase(phrase), breakIndex(0)
{
}

const LineBreak* LineFragment::GetEntry() const
{
    const Phrase* p = phrase ? phrase->AsPhrase() : nullptr;
    if (!p || breakIndex < 0 || breakIndex >= p->lineBreaks.Count())
        return nullptr;
    return p->lineBreaks[breakIndex];
}

bool LineFragment::IsBlankLine() const
{
    const LineBreak* entry = GetEntry();
    return !entry || entry->blank;
}

int LineFragment::GetIndent() const
{
    const LineBreak* entry = GetEntry();
    return entry ? entry->indent : 0;
}

const ColumnInfo& LineFragment::GetField() const
{
    const ColumnInfo* info = column ? column->AsColumn() : nullptr;
    return info ? *info : kNoColumn;
}

void LineFragment::AppendText(const ByteString& s, Phrase* from, PaneKind view)
{
    text.Insert(text.Length(), s);
    int count = PaneLength(s, view);
    cellPhrases.insert(cellPhrases.end(), static_cast<size_t>(count), from);
}

LineCursor::LineCursor() : LineCursor(nullptr) {}

LineCursor::LineCursor(const RowIndex* index)
    : section(nullptr), built(0), line(0), view_(PaneKind::Braille), sectionRow_(0), rowIndex_(index)
{
}

const RowIndex* LineCursor::CurrentIndex() const
{
    return rowIndex_ && rowIndex_->IsCurrent() ? rowIndex_ : nullptr;
}

LineCursor LineCursor::LineCursorAt(DocNode* node)
{
    LineCursor cursor;
    cursor.Seek(node, 0);
    return cursor;
}

void LineCursor::SetView(PaneKind view)
{
    if (view_ == view)
        return;
    view_ = view;
    built = 0;
}

void LineCursor::Clear()
{
    fragments.Clear();
    section = nullptr;
    built = 0;
    sectionRow_ = 0;
}

void LineCursor::ResetToSection()
{
    fragments.Clear();
    built = 0;
    sectionRow_ = 0;
    if (!section)
        return;
    const RowIndex* index = CurrentIndex();
    if (const RowIndex::Section* indexed = index ? index->FindSection(section) : nullptr) {
        for (int i = indexed->firstField; i < indexed->endField; ++i) {
            const RowIndex::Field& f = index->fields[static_cast<size_t>(i)];
            fragments.Add(new LineFragment(f.column, f.firstLine));
        }
        return;
    }
    for (DocNode* n = section->Next(); n && !EndsSection(n); n = n->Next())
        if (n->AsColumn())
            fragments.Add(new LineFragment(n, FirstPhraseOfField(n)));
}

void LineCursor::MoveToSection(DocNode* node)
{
    section = node;
    ResetToSection();
}

bool LineCursor::PlaceFragments(int row, bool* hasLine)
{
    const RowIndex* index = CurrentIndex();
    const RowIndex::Section* indexed = index ? index->FindSection(section) : nullptr;
    if (!indexed || indexed->endField - indexed->firstField != fragments.Count())
        return false;
    const RowIndex::Field* fields = index->fields.data() + indexed->firstField;
    for (int i = 0; i < fragments.Count(); ++i)
        if (fragments[i]->column != fields[i].column)
            return false;
    *hasLine = false;
    for (int i = 0; i < fragments.Count(); ++i) {
        LineFragment* f = fragments[i];
        index->PlaceOnRow(fields[i], row, &f->phrase, &f->breakIndex);
        if (f->breakIndex < LineBreakCount(f->phrase))
            *hasLine = true;
    }
    built = 0;
    sectionRow_ = row;
    return true;
}

bool LineCursor::AdvanceFragments(int n)
{
    if (n <= 0)
        return true;
    bool hasLine = false;
    if (n >= kIndexedMove && PlaceFragments(sectionRow_ + n, &hasLine))
        return hasLine;
    built = 0;
    sectionRow_ += n;
    for (int i = 0; i < fragments.Count(); ++i) {
        LineFragment* f = fragments[i];
        int count = LineBreakCount(f->phrase);
        if (f->breakIndex >= count) {
            f->breakIndex += n;
            continue;
        }
        int left = count - 1 - f->breakIndex;
        if (n <= left) {
            f->breakIndex += n;
            hasLine = true;
            continue;
        }
        int k = n - left;
        bool found = false;
        for (DocNode* q = NextPhraseInField(f->phrase); q; q = NextPhraseInField(q)) {
            int qc = LineBreakCount(q);
            if (qc == 0)
                continue;
            f->phrase = q;
            if (qc >= k) {
                f->breakIndex = k - 1;
                found = true;
                break;
            }
            k -= qc;
        }
        if (found)
            hasLine = true;
        else
            f->breakIndex = k + LineBreakCount(f->phrase) - 1;
    }
    return hasLine;
}

bool LineCursor::HasRowAfter() const
{
    for (int i = 0; i < fragments.Count(); ++i) {
        const LineFragment* f = fragments[i];
        int count = LineBreakCount(f->phrase);
        if (f->breakIndex < 0 || f->breakIndex >= count)
            continue;
        if (f->breakIndex < count - 1)
            return true;
        for (DocNode* q = NextPhraseInField(f->phrase); q; q = NextPhraseInField(q))
            if (LineBreakCount(q) > 0)
                return true;
    }
    return false;
}

bool LineCursor::NextLine()
{
    built = 0;
    if (fragments.Count() == 0)
        return false;
    if (HasRowAfter()) {
        AdvanceFragments(1);
        ++line;
        return true;
    }
    // A section without fields has no rows; it is passed over. The search
    // starts from the last field's phrase, near the section's end, rather
    // than walking the whole section again.
    const DocNode* from = fragments[fragments.Count() - 1]->phrase;
    DocNode* next = NextSectionWithFields(from ? from : section);
    if (!next)
        return false;
    MoveToSection(next);
    ++line;
    return true;
}

bool LineCursor::PrevLine()
{
    built = 0;
    if (fragments.Count() == 0)
        return false;
    if (sectionRow_ > 0) {
        for (int i = 0; i < fragments.Count(); ++i) {
            LineFragment* f = fragments[i];
            if (f->breakIndex > 0) {
                --f->breakIndex;
                continue;
            }
            for (DocNode* q = PrevPhraseInField(f->phrase); q; q = PrevPhraseInField(q)) {
                if (LineBreakCount(q) > 0) {
                    f->phrase = q;
                    f->breakIndex = LineBreakCount(q) - 1;
                    break;
                }
            }
        }
        --sectionRow_;
        --line;
        return true;
    }
    // The index knows the section before and its rows; without it, both are
    // walks over that section.
    DocNode* prev = nullptr;
    int entries = 0;
    const RowIndex* index = CurrentIndex();
    if (const RowIndex::Section* indexed = index ? index->FindSection(section) : nullptr) {
        if (indexed == &index->sections.front())
            return false;
        prev = (indexed - 1)->node;
        entries = (indexed - 1)->entries;
    } else {
        prev = PrevSectionWithFields(section);
        entries = prev ? SectionEntryCount(prev) : 0;
    }
    if (!prev)
        return false;
    MoveToSection(prev);
    AdvanceFragments(entries - 1);
    --line;
    return true;
}

void LineCursor::SeekFirstRow(DocNode* start)
{
    Clear();
    line = 0;
    DocNode* first = start ? NextSectionWithFields(start) : nullptr;
    if (first)
        MoveToSection(first);
}

void LineCursor::Seek(DocNode* node, int offset, int* field, int* cell)
{
    built = 0;
    line = 0;
    DocNode* target = node ? ResolvePhrase(node) : nullptr;
    if (!target) {
        Clear();
        return;
    }

    const PtrArray<LineBreak>& entries = target->AsPhrase()->lineBreaks;
    int row = EntryHolding(entries, offset);
    // A position on a line that began in an earlier phrase gets its cell from
    // the phrases before it.
    bool settled = row >= 0;
    int c = settled ? entries[row]->indent + (offset - entries[row]->offset) : offset;

    // Rows and cells of the earlier phrases of the field, back to its column
    // node or to the nearest phrase the row index marks.
    const RowIndex* index = CurrentIndex();
    const RowIndex::Mark* mark = index && settled ? index->MarkOf(target) : nullptr;
    DocNode* n = target->Prev();
    for (; !mark && n && InsideField(n); n = n->Prev()) {
        const Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        int pc = p->lineBreaks.Count();
        row += pc;
        if (!settled) {
            int length = ViewLength(*p, view_);
            if (pc == 0) {
                c += length;
            } else {
                const LineBreak* e = p->lineBreaks[pc - 1];
                c += length + e->indent - std::min(e->offset, length);
                settled = true;
            }
        }
        // Marked phrases have entries: the cell is settled by now.
        if (index && pc > 0)
            mark = index->MarkOf(n);
    }
    DocNode* s = nullptr;
    int fieldIndex = 0;
    if (mark) {
        row += mark->row;
        const RowIndex::Field& f = index->fields[static_cast<size_t>(mark->field)];
        const RowIndex::Section& indexed = index->sections[static_cast<size_t>(f.section)];
        s = indexed.node;
        fieldIndex = mark->field - indexed.firstField;
    } else if (!n || !SectionOfField(n, &s, &fieldIndex)) {
        Clear();
        return;
    }
    if (field)
        *field = fieldIndex;

    MoveToSection(s);
    AdvanceFragments(row);
    BuildLine();

    int last = fragments.Count() - 1;
    LineFragment* f = fragments[std::min(fieldIndex, last)];
    if (c > f->cellCount + f->GetIndent()) {
        while (NextLine()) {
            f = fragments[std::min(fieldIndex, fragments.Count() - 1)];
            if (!f->IsBlankLine())
                break;
        }
        c = 0;
    }
    if (cell)
        *cell = f->GetField().x + c;
}

void LineCursor::BuildLine()
{
    if (built)
        return;
    built = 1;
    for (int i = 0; i < fragments.Count(); ++i) {
        LineFragment* f = fragments[i];
        f->text.Clear();
        f->cellPhrases.clear();
        f->cellCount = 0;
        f->endsParagraph = 0;
        const LineBreak* entry = f->GetEntry();
        if (!entry || entry->blank)
            continue;
        Phrase* p = f->phrase->AsPhrase();
        int start = entry->offset;
        int next = NextTextEntry(p->lineBreaks, f->breakIndex + 1);
        if (next >= 0) {
            int end = p->lineBreaks[next]->offset;
            if (end >= ViewLength(*p, view_) && !NextPhraseInParagraph(f->phrase))
                f->endsParagraph = 1;
            f->AppendText(ViewPart(*p, view_, start, end), p, view_);
        } else {
            f->AppendText(ViewPart(*p, view_, start, ViewLength(*p, view_)), p, view_);
            // The line runs on into the phrases after this one.
            DocNode* q = NextPhraseInParagraph(f->phrase);
            for (; q; q = NextPhraseInParagraph(q)) {
                Phrase* qp = q->AsPhrase();
                int length = ViewLength(*qp, view_);
                int first = NextTextEntry(qp->lineBreaks, 0);
                if (first < 0) {
                    f->AppendText(ViewPart(*qp, view_, 0, length), qp, view_);
                    continue;
                }
                int end = qp->lineBreaks[first]->offset;
                f->AppendText(ViewPart(*qp, view_, 0, end), qp, view_);
                if (end >= length && !NextPhraseInParagraph(q))
                    f->endsParagraph = 1;
                break;
            }
            if (!q)
                f->endsParagraph = 1;
        }
        f->cellCount = static_cast<int>(f->cellPhrases.size());
    }
}

ByteString& LineCursor::RenderLine(ByteString& out, int width)
{
    BuildLine();
    width = std::max(width, 0);
    const bool braille = view_ == PaneKind::Braille;
    const char* filler = braille ? kBrailleFiller : kTextFiller;
    // Room for the whole row at once instead of growing by each piece.
    out.Resize(braille ? width : 3 * width);
    out.Resize(0);
    int last = fragments.Count() - 1;
    for (int i = 0; i <= last; ++i) {
        const LineFragment* f = fragments[i];
        const ColumnInfo& column = f->GetField();
        // Every step keeps a prefix and the row ends cut to width, so no pad
        // needs to reach past the row's end or the field's end.
        int end = i == last ? width : std::min(column.x + column.actualWidth, width);
        PadToWidth(out, filler, std::min(column.x + f->GetIndent(), end));
        out.Insert(out.Length(), f->text);
        PadToWidth(out, filler, end);
    }
    return out;
}

int LineCursor::FieldAtCell(int cell)
{
    for (int i = 0; i < fragments.Count(); ++i) {
        const ColumnInfo& column = fragments[i]->GetField();
        if (column.x + column.actualWidth >= cell)
            return i;
    }
    return fragments.Count() > 0 ? fragments.Count() - 1 : 0;
}

int LineCursor::FieldHoldingCell(int cell)
{
    for (int i = 0; i < fragments.Count(); ++i) {
        const ColumnInfo& column = fragments[i]->GetField();
        if (cell >= column.x && cell < column.x + column.actualWidth)
            return i;
    }
    return FieldAtCell(cell);
}

bool LineCursor::GetLineExtent(int index, int* first, int* end, bool* endsParagraph)
{
    if (index < 0 || index >= fragments.Count() || fragments[index]->IsBlankLine())
        return false;
    BuildLine();
    const LineFragment* f = fragments[index];
    int start = f->GetField().x + f->GetIndent();
    if (first)
        *first = start;
    if (end)
        *end = start + f->cellCount;
    if (endsParagraph)
        *endsParagraph = f->endsParagraph != 0;
    return true;
}

int LineCursor::ClampCell(int index, int cell)
{
    int first = 0;
    int end = 0;
    if (!GetLineExtent(index, &first, &end, nullptr))
        return -1;
    return std::min(std::max(cell, first), end);
}

DocNode* LineCursor::CellToPosition(int index, int cell, int* offset)
{
    cell = ClampCell(index, cell);
    if (cell < 0)
        return nullptr;
    const LineFragment* f = fragments[index];
    DocNode* node = f->phrase;
    const Phrase& p = *node->AsPhrase();
    int length = ViewLength(p, view_);
    int s = std::min(f->GetEntry()->offset, length);
    int pos = f->GetField().x + f->GetIndent();
    int next = NextTextEntry(p.lineBreaks, f->breakIndex + 1);
    bool hasNext = next >= 0;
    int partEnd = hasNext ? std::min(p.lineBreaks[next]->offset, length) : length;
    int n = std::max(partEnd - s, 0);
    int result = 0;
    if (hasNext || cell <= pos + n) {
        result = s + std::min(cell - pos, n);
    } else {
        pos += n;
        result = s + n;
        for (DocNode* q = NextPhraseInParagraph(node); q; q = NextPhraseInParagraph(q)) {
            const Phrase& qp = *q->AsPhrase();
            int qLength = ViewLength(qp, view_);
            node = q;
            int first = NextTextEntry(qp.lineBreaks, 0);
            if (first >= 0) {
                result = std::min(std::min(cell - pos, qp.lineBreaks[first]->offset), qLength);
                break;
            }
            if (pos + qLength >= cell) {
                result = cell - pos;
                break;
            }
            pos += qLength;
            result = qLength;
        }
    }
    if (offset)
        *offset = result;
    return node;
}

SectionInfo* LineCursor::GetSection() const
{
    return section ? section->AsSection() : nullptr;
}
