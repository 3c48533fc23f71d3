#include "document/kalto_row_index.h"

#include <algorithm>

#include "document/kalto_line_cursor.h"

void RowIndex::Clear()
{
    current_ = false;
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
    // NextPhraseInColumn reaches from its column node.
    int field = -1;
    DocNode* firstPhrase = nullptr;  // of the open field
    bool paragraphMarked = false;
    int sinceMark = 0;
    auto closeField = [&]() {
        if (field < 0)
            return;
        Field& f = fields[static_cast<size_t>(field)];
        if (!f.firstLine)
            f.firstLine = f.lastLine = firstPhrase;
        f.endMark = static_cast<int>(marks.size());
        entries = std::max(entries, f.rows);
        field = -1;
    };
    DocNode* last = section;
    DocNode* n = section->Next();
    for (; n && !EndsSection(n); last = n, n = n->Next()) {
        if (!InsideColumn(n)) {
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
            paragraphMarked = false;
            continue;
        }
        Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        if (!firstPhrase)
            firstPhrase = n;
        ++sinceMark;
        int count = p->lineBreaks.Count();
        if (count == 0)
            continue;
        Field& f = fields[static_cast<size_t>(field)];
        if (!f.firstLine)
            f.firstLine = n;
        f.lastLine = n;
        if (!paragraphMarked || sinceMark >= kMarkSpacing) {
            p->rowMark = static_cast<int>(marks.size());
            marks.push_back(Mark{n, f.rows, field});
            paragraphMarked = true;
            sinceMark = 0;
        }
        f.rows += count;
    }
    closeField();
    if (n && n->type == NODE_SECTION)
        *next = NextSectionWithFields(last);
    sections.push_back(Section{section, firstField, static_cast<int>(fields.size()), entries});
    return entries;
}

const RowIndex::Section* RowIndex::FindSection(const DocNode* node) const
{
    const SectionInfo* info = node ? node->AsSection() : nullptr;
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
    std::vector<Mark>::const_iterator after = std::upper_bound(
        begin, marks.begin() + field.endMark, row, [](int r, const Mark& mark) { return r < mark.row; });
    if (after != begin) {
        p = (after - 1)->phrase;
        k = row - (after - 1)->row;
    }
    for (int count = LineBreakCount(p); k >= count; count = LineBreakCount(p)) {
        DocNode* q = NextPhraseInColumn(p);
        if (!q)
            break;
        k -= count;
        p = q;
    }
    *phrase = p;
    *breakIndex = k;
}
