// Pagination: the laid-out rows divided into braille pages with their numbers
// and the headers and footers in force. A section takes as many rows as its
// longest field has line entries, so the pages are counted from the entries
// layout left, without walking the rows; the same walk over the entries builds
// the row index the line cursors start from.
#include <algorithm>

#include "document/kalto_header.h"
#include "document/kalto_klt_file.h"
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
    rowIndex_.Clear();
    headerFooterLines_ = 0;
    // The index takes the sections in row order, so that an ordinal is the
    // section's place in it and in sectionRows_.
    int ordinal = 0;
    for (DocNode* node = head_ ? NextSectionWithFields(head_) : nullptr; node; ++ordinal) {
        if (SectionInfo* info = node->AsSection()) {
            info->ordinal = ordinal;
            headerFooterLines_ += ListLineEntries(info->header) + ListLineEntries(info->footer);
        }
        DocNode* next = nullptr;
        rowIndex_.AddSection(node, &next);
        node = next;
    }
    rowIndex_.Finish();
    PlacePages();
}

bool KltFile::RelayoutParagraphs(DocNode* first, DocNode* last)
{
    DocNode* from = first ? EnclosingNode(first, NODE_PARAGRAPH, NODE_COLUMN) : nullptr;
    DocNode* to = last ? EnclosingNode(last, NODE_PARAGRAPH, NODE_COLUMN) : nullptr;
    if (!from || !to)
        return false;
    // The index knows the field from a mark near the paragraph, where a walk
    // back to the field's node would cross the whole field.
    int field = rowIndex_.IsCurrent() ? rowIndex_.FieldOf(from) : -1;
    DocNode* column = field >= 0 ? rowIndex_.fields[static_cast<size_t>(field)].column
                                 : EnclosingNode(first, NODE_COLUMN, NODE_SECTION);
    if (!column)
        return false;
    int width = column->AsColumn()->actualWidth;
    for (DocNode* n = from; n; n = n == to ? nullptr : n->Next()) {
        if (n->AsParagraph())
            LayoutParagraph(n, width);
    }
    if (field >= 0 && rowIndex_.ReindexParagraphs(field, from, to))
        PlacePages();
    else
        Paginate();
    return true;
}

void KltFile::PlacePages()
{
    // Page records are reused: a long document keeps its page count through
    // most edits.
    int pageCount = 0;
    auto addPage = [&](const PageInfo& info) {
        if (pageCount < pages_.Count())
            *pages_[pageCount] = info;
        else
            pages_.Add(new PageInfo(info));
        ++pageCount;
    };
    sectionRows_.clear();
    lineCursor_->SeekFirstRow(head_);

    PageState page;
    int rows = 0;        // rows placed so far
    int lineInPage = 1;  // of the next row
    const long long fixedLines = static_cast<long long>(PageMargin(MARGIN_TOP)) + PageMargin(MARGIN_BOTTOM);
    // A document without a section that has fields still stands on one row.
    const size_t sectionCount = std::max<size_t>(rowIndex_.sections.size(), 1);
    const SectionInfo* before = nullptr;
    for (size_t i = 0; i < sectionCount; ++i) {
        DocNode* node = i < rowIndex_.sections.size() ? rowIndex_.sections[i].node : nullptr;
        SectionInfo* info = node ? node->AsSection() : nullptr;
        bool newPage = lineInPage > page.capacity;
        sectionRows_.push_back(SectionRow{node, rows});
        if (info) {
            if (info->pageNumber > 0)
                page.number = info->pageNumber - 1;
            if (info->pageBreak & PAGE_BREAK_BEFORE)
                newPage = true;
        }
        if (before && (before->pageBreak & PAGE_BREAK_AFTER))
            newPage = true;
        // A section stands on one row even without entries.
        int left = std::max(node ? rowIndex_.sections[i].entries : 0, 1);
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
                // The page keeps its height: a header and footer longer than
                // the room above and below one body line lose their last
                // lines, the footer first.
                const int room = HeaderFooterRoom();
                int headerLines = std::min(page.headerLines, room);
                int footerLines = std::min(page.footerLines, room - headerLines);
                long long capacity = PageHeight() - fixedLines - headerLines - footerLines;
                page.capacity = ClampLayoutValue(capacity, 1, kMaxLayoutValue);
                ++page.number;
                addPage(PageInfo{page.number, rows, page.capacity, page.header, page.footer, headerLines, footerLines});
                lineInPage = 1;
            }
            int take = std::min(left, page.capacity - lineInPage + 1);
            rows += take;
            lineInPage += take;
            left -= take;
            newPage = true;
        }
        before = info;
    }
    while (pages_.Count() > pageCount)
        pages_.Delete(pages_.Count() - 1);
    lineCount_ = rows;
    ++generation_;
}

int KltFile::SectionFirstRow(const DocNode* section) const
{
    if (!section)
        return -1;
    // The ordinal leads straight to the entry; a section without payload is
    // looked for.
    const SectionInfo* info = section->AsSection();
    if (info && info->ordinal >= 0 && info->ordinal < static_cast<int>(sectionRows_.size()) &&
        sectionRows_[static_cast<size_t>(info->ordinal)].section == section)
        return sectionRows_[static_cast<size_t>(info->ordinal)].firstRow;
    for (const SectionRow& entry : sectionRows_)
        if (entry.section == section)
            return entry.firstRow;
    return -1;
}

int KltFile::SectionIndexAtRow(int row) const
{
    if (sectionRows_.empty())
        return -1;
    std::vector<SectionRow>::const_iterator after =
        std::upper_bound(sectionRows_.begin(), sectionRows_.end(), row,
                         [](int r, const SectionRow& entry) { return r < entry.firstRow; });
    return after == sectionRows_.begin() ? 0 : static_cast<int>(after - sectionRows_.begin()) - 1;
}

int KltFile::SectionEndRow(int index) const
{
    if (index < 0 || index >= static_cast<int>(sectionRows_.size()))
        return lineCount_;
    if (index + 1 < static_cast<int>(sectionRows_.size()))
        return sectionRows_[static_cast<size_t>(index) + 1].firstRow;
    return lineCount_;
}
