/*
 * Builds and repairs a table that leads from a row of a field to a phrase and an entry within it.
 * AddSection fills it in one forward walk over each section; sections, fields and marks are flat
 * arrays that refer to one another by index, and a marked phrase holds its mark's index in
 * rowMark. Lookups from a node are confirmed by the node pointer stored in the entry. PlaceOnRow
 * goes from row to phrase, FindBefore from a node to its position, and ReindexParagraphs starts
 * from that position to splice new marks over those of edited paragraphs.
 */
#include "document/kalto_row_index.h"

#include <algorithm>

#include "document/kalto_line_cursor.h"

// Phrases keep their old rowMark values; MarkOf tells such leftovers from live marks by comparing
// nodes.
void RowIndex::Clear()
{
    current_ = false;
    entries_ = 0;
    sections.clear();
    fields.clear();
    marks.clear();
}

int RowIndex::AddSection(DocNode* section, DocNode** next)
{
    *next = nullptr;
    if (!section)
        return 0;
    const int sectionIndex = static_cast<int>(sections.size());
    const int firstField = static_cast<int>(fields.size());
    int entries = 0;
    // The nodes a cursor's fragments walk: a field's phrases are those
    // NextPhraseInField reaches from its column node.
    int field = -1;
    DocNode* firstPhrase = nullptr;  // of the open field
    bool paragraphMarked = false;
    int sinceMark = 0;
    auto closeField = [&]() {
        if (field < 0)
            return;
        // Fetched by index at each use, because push_back on fields may move its elements.
        Field& f = fields[static_cast<size_t>(field)];
        if (!f.firstLine)
            f.firstLine = f.lastLine = firstPhrase;
        f.endMark = static_cast<int>(marks.size());
        entries = std::max(entries, f.rows);
        entries_ += f.rows;
        field = -1;
    };
    DocNode* last = section;
    DocNode* n = section->Next();
    for (; n && !EndsSection(n); last = n, n = n->Next()) {
        if (!InsideField(n)) {
            // Any node outside a field ends the open one, so its mark range is complete before the
            // next field's begins.
            closeField();
            if (n->AsColumn()) {
                int mark = static_cast<int>(marks.size());
                fields.push_back(Field{n, nullptr, nullptr, 0, mark, mark, sectionIndex});
                field = static_cast<int>(fields.size()) - 1;
                firstPhrase = nullptr;
                paragraphMarked = false;
            }
            continue;
        }
        if (field < 0)
            continue;
        if (n->type == NODE_PARAGRAPH) {
            // sinceMark needs no reset here: the cleared flag alone forces a mark on the next
            // phrase with entries, and that mark resets the count.
            paragraphMarked = false;
            continue;
        }
        Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        if (!firstPhrase)
            firstPhrase = n;
        // Phrases without entries count towards the spacing but get no mark; if the sixteenth is
        // one of them, the next phrase with entries takes the mark.
        ++sinceMark;
        int count = p->lineBreaks.Count();
        if (count == 0)
            continue;
        Field& f = fields[static_cast<size_t>(field)];
        if (!f.firstLine)
            f.firstLine = n;
        f.lastLine = n;
        // In a paragraph of 40 phrases that all have entries, the 1st, 17th and 33rd are marked.
        if (!paragraphMarked || sinceMark >= kMarkSpacing) {
            // Taken before the push, so it is the place the new mark gets. f.rows does not yet
            // include this phrase, which makes it the row of its first entry.
            p->rowMark = static_cast<int>(marks.size());
            marks.push_back(Mark{n, f.rows, field});
            paragraphMarked = true;
            sinceMark = 0;
        }
        f.rows += count;
    }
    closeField();
    // next stays null when the walk ran out of nodes or stopped at something other than a section
    // node.
    if (n && n->type == NODE_SECTION)
        *next = NextSectionWithFields(last);
    sections.push_back(Section{section, firstField, static_cast<int>(fields.size()), entries});
    return entries;
}

const RowIndex::Section* RowIndex::FindSection(const DocNode* node) const
{
    const SectionInfo* info = node ? node->AsSection() : nullptr;
    // The ordinal is only a hint: it must lie in range, and the entry there must name this very
    // node.
    if (!info || info->ordinal < 0 || info->ordinal >= static_cast<int>(sections.size()))
        return nullptr;
    const Section& entry = sections[static_cast<size_t>(info->ordinal)];
    return entry.node == node ? &entry : nullptr;
}

const RowIndex::Mark* RowIndex::MarkOf(const DocNode* node) const
{
    const Phrase* p = node ? node->AsPhrase() : nullptr;
    if (!p || p->rowMark < 0 || p->rowMark >= static_cast<int>(marks.size()))
        return nullptr;
    const Mark& mark = marks[static_cast<size_t>(p->rowMark)];
    return mark.phrase == node ? &mark : nullptr;
}

void RowIndex::PlaceOnRow(const Field& field, int row, DocNode** phrase, int* breakIndex) const
{
    row = std::max(row, 0);
    // With 10 rows and a last phrase of 3 entries, row 10 gives index 3 and row 12 gives index 5.
    // A field without entries always ends here.
    if (row >= field.rows) {
        // Past the end: the last phrase with entries, its index counting on.
        *phrase = field.lastLine;
        *breakIndex = LineBreakCount(field.lastLine) + row - field.rows;
        return;
    }
    // The field's first mark stands on row 0: the last one at or before the
    // row is where the walk starts.
    DocNode* p = field.firstLine;
    int k = row;
    std::vector<Mark>::const_iterator begin = marks.begin() + field.firstMark;
    // Only phrases with entries are marked, so rows rise strictly within a field and can be
    // searched. With marks on rows 0, 5 and 9, row 7 starts from the mark on 5 with k = 2.
    std::vector<Mark>::const_iterator after = std::upper_bound(begin, marks.begin() + field.endMark, row,
                                                               [](int r, const Mark& mark) { return r < mark.row; });
    if (after != begin) {
        p = (after - 1)->phrase;
        k = row - (after - 1)->row;
    }
    // k is the number of entries still to pass. A phrase without entries is stepped over, since k
    // >= 0 holds for it.
    for (int count = LineBreakCount(p); k >= count; count = LineBreakCount(p)) {
        DocNode* q = NextPhraseInField(p);
        if (!q)
            break;
        k -= count;
        p = q;
    }
    *phrase = p;
    *breakIndex = k;
}

RowIndex::Before RowIndex::FindBefore(const DocNode* node) const
{
    Before found{-1, -1, 0};
    const DocNode* n = node ? node->Prev() : nullptr;
    for (; n && InsideField(n); n = n->Prev()) {
        // Counted before the mark test, so the marked phrase's own entries are included. A mark on
        // row 5 with 2 entries, followed by a phrase with 1, gives 8: the row on which node's
        // entries would begin.
        found.rows += LineBreakCount(n);
        if (const Mark* mark = MarkOf(n)) {
            found.field = mark->field;
            found.mark = static_cast<int>(mark - marks.data());
            found.rows += mark->row;
            return found;
        }
    }
    // No mark between the field's start and node: its column node tells the
    // field. Fields are few beside phrases.
    if (!n || !n->AsColumn())
        return found;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].column == n) {
            found.field = static_cast<int>(i);
            return found;
        }
    }
    return found;
}

int RowIndex::FieldOf(const DocNode* node) const
{
    return FindBefore(node).field;
}

bool RowIndex::ReindexParagraphs(int field, DocNode* from, DocNode* to)
{
    if (field < 0 || field >= static_cast<int>(fields.size()) || !from || !to || from->type != NODE_PARAGRAPH)
        return false;
    // Every phrase before the first mark of a field has no entries.
    Before before = FindBefore(from);
    if (before.field != field || (before.mark < 0 && before.rows != 0))
        return false;
    Field& f = fields[static_cast<size_t>(field)];
    // The mark found before the paragraphs stays; replacement begins with the one after it, or
    // with the field's first.
    const int first = before.mark < 0 ? f.firstMark : before.mark + 1;

    // The paragraphs marked as AddSection marks them: a paragraph's marks
    // depend on nothing before it, so the marks after them stay.
    std::vector<Mark> fresh;
    int rows = before.rows;
    DocNode* lastEntry = nullptr;
    bool paragraphMarked = false;
    int sinceMark = 0;
    bool reachedTo = false;
    DocNode* n = from;
    // Stops at the paragraph after to or at the field's end, and n carries on from there below.
    // New marks collect in fresh, so the index is untouched if the walk has to give up.
    for (; n && InsideField(n); n = n->Next()) {
        if (n->type == NODE_PARAGRAPH) {
            if (reachedTo)
                break;
            reachedTo = n == to;
            paragraphMarked = false;
            continue;
        }
        Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        ++sinceMark;
        int count = p->lineBreaks.Count();
        if (count == 0)
            continue;
        lastEntry = n;
        if (!paragraphMarked || sinceMark >= kMarkSpacing) {
            fresh.push_back(Mark{n, rows, field});
            paragraphMarked = true;
            sinceMark = 0;
        }
        rows += count;
    }
    if (!reachedTo)
        return false;

    // The first mark after them (a paragraph's first phrase with entries has
    // one), and the row it stood on before the edit.
    int end = f.endMark;
    int oldEndRow = f.rows;
    for (; n && InsideField(n); n = n->Next()) {
        // The old marks are still in place, so this finds the first one that survives and its old
        // row. An unmarked phrase with entries met before it means the index does not match the
        // nodes.
        if (const Mark* mark = MarkOf(n)) {
            if (mark->field != field)
                return false;
            end = static_cast<int>(mark - marks.data());
            oldEndRow = mark->row;
            break;
        }
        if (LineBreakCount(n) > 0)
            return false;
    }
    if (end < first || end > f.endMark)
        return false;
    const bool marksAfter = end < f.endMark;
    // If marks 4 to 6 give way to five fresh ones, first is 4, end is 7 and shift is 2. rowShift
    // is likewise the new row after the paragraphs less the old one.
    const int shift = static_cast<int>(fresh.size()) - (end - first);
    const int rowShift = rows - oldEndRow;
    // A field without entries is held by its first phrase, and a field whose
    // last entry went with the paragraphs by one before them: both are found
    // by the whole walk.
    if (f.endMark - f.firstMark + shift == 0 || (!marksAfter && !lastEntry))
        return false;

    std::vector<Mark>::iterator at = marks.begin() + first;
    if (shift == 0) {
        std::copy(fresh.begin(), fresh.end(), at);
    } else {
        at = marks.erase(at, marks.begin() + end);
        marks.insert(at, fresh.begin(), fresh.end());
    }
    const int freshEnd = first + static_cast<int>(fresh.size());
    f.endMark += shift;
    // Rows restart in each field, so only this field's later marks move.
    if (rowShift != 0) {
        for (int i = freshEnd; i < f.endMark; ++i)
            marks[static_cast<size_t>(i)].row += rowShift;
    }
    // rowMark is a position in the whole array, so a changed mark count renumbers every later
    // phrase, in other fields too; with an equal count only the fresh marks need it.
    const int renumberEnd = shift == 0 ? freshEnd : static_cast<int>(marks.size());
    for (int i = first; i < renumberEnd; ++i)
        marks[static_cast<size_t>(i)].phrase->AsPhrase()->rowMark = i;
    if (shift != 0) {
        for (size_t i = static_cast<size_t>(field) + 1; i < fields.size(); ++i) {
            fields[i].firstMark += shift;
            fields[i].endMark += shift;
        }
    }
    f.rows += rowShift;
    entries_ += rowShift;
    f.firstLine = marks[static_cast<size_t>(f.firstMark)].phrase;
    if (!marksAfter)
        f.lastLine = lastEntry;
    Section& section = sections[static_cast<size_t>(f.section)];
    // Taken anew over all the section's fields, because the longest one may have shrunk.
    section.entries = 0;
    for (int i = section.firstField; i < section.endField; ++i)
        section.entries = std::max(section.entries, fields[static_cast<size_t>(i)].rows);
    current_ = true;
    return true;
}
