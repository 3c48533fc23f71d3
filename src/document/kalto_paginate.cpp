// Pagination: the laid-out rows divided into braille pages with their numbers
// and the headers and footers in force. A section takes as many rows as its
// longest field has line entries, so the pages are counted from the entries
// layout left, without walking the rows; the same walk over the entries builds
// the row index the line cursors start from.
#include <algorithm>

#include "document/kalto_file.h"
#include "document/kalto_header.h"
#include "document/kalto_line_cursor.h"

namespace {

struct PageState {
    int capacity = 0;
    int number = 0;
    DocNode* header = nullptr;
    DocNode* footer = nullptr;
    int headerLines = 0;
    int footerLines = 0;
};

}  // namespace

void KltFile::Paginate()
{
    rowIndex.Clear();
    lineCursor->SeekFirstRow(head);
    pages.Clear();
    sectionRows.clear();

    PageState page;
    int nextOrdinal = 0;
    int rows = 0;        // rows placed so far
    int lineInPage = 1;  // of the next row
    const long long fixedLines = static_cast<long long>(PageMargin(MARGIN_TOP)) + PageMargin(MARGIN_BOTTOM);
    DocNode* previous = nullptr;
    DocNode* node = lineCursor->GetSectionNode();
    do {
        SectionInfo* info = node ? node->AsSection() : nullptr;
        bool newPage = lineInPage > page.capacity;
        if (node != previous) {
            // Indexed by the ordinal, which counts the same sections.
            sectionRows.push_back(SectionRow{node, rows});
            if (info) {
                info->ordinal = nextOrdinal;
                if (info->pageNumber > 0)
                    page.number = info->pageNumber - 1;
                if (info->pageBreak & PAGE_BREAK_BEFORE)
                    newPage = true;
            }
            ++nextOrdinal;
            const SectionInfo* before = previous ? previous->AsSection() : nullptr;
            if (before && (before->pageBreak & PAGE_BREAK_AFTER))
                newPage = true;
        }
        // A section stands on one row even without entries, and so does a
        // document without a section that has fields. The index takes the
        // sections in the order of sectionRows.
        DocNode* next = nullptr;
        int left = std::max(rowIndex.AddSection(node, &next), 1);
        while (left > 0) {
            if (newPage) {
                if (info && info->header && info->header != page.header) {
                    page.header = info->header;
                    page.headerLines = CountHeaderLines(info->header);
                }
                if (info && info->footer && info->footer != page.footer) {
                    page.footer = info->footer;
                    page.footerLines = CountHeaderLines(info->footer);
                }
                long long capacity = PageHeight() - fixedLines - page.headerLines - page.footerLines;
                page.capacity = ClampLayoutValue(capacity, 1, kMaxLayoutValue);
                ++page.number;
                pages.Add(new PageInfo{page.number, rows, page.capacity, page.header, page.footer});
                lineInPage = 1;
            }
            int take = std::min(left, page.capacity - lineInPage + 1);
            rows += take;
            lineInPage += take;
            left -= take;
            newPage = true;
        }
        previous = node;
        node = next;
    } while (node);
    lineCount = rows;
    rowIndex.Finish();
    ++generation;
}

int KltFile::SectionFirstRow(const DocNode* section) const
{
    if (!section)
        return -1;
    // The ordinal leads straight to the entry; a section without payload is
    // looked for.
    const SectionInfo* info = section->AsSection();
    if (info && info->ordinal >= 0 && info->ordinal < static_cast<int>(sectionRows.size()) &&
        sectionRows[static_cast<size_t>(info->ordinal)].section == section)
        return sectionRows[static_cast<size_t>(info->ordinal)].firstRow;
    for (const SectionRow& entry : sectionRows)
        if (entry.section == section)
            return entry.firstRow;
    return -1;
}

int KltFile::SectionIndexAtRow(int row) const
{
    if (sectionRows.empty())
        return -1;
    std::vector<SectionRow>::const_iterator after = std::upper_bound(
        sectionRows.begin(), sectionRows.end(), row, [](int r, const SectionRow& entry) { return r < entry.firstRow; });
    return after == sectionRows.begin() ? 0 : static_cast<int>(after - sectionRows.begin()) - 1;
}

int KltFile::SectionEndRow(int index) const
{
    if (index < 0 || index >= static_cast<int>(sectionRows.size()))
        return lineCount;
    if (index + 1 < static_cast<int>(sectionRows.size()))
        return sectionRows[static_cast<size_t>(index) + 1].firstRow;
    return lineCount;
}
