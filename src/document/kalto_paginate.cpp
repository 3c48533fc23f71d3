// Pagination: the laid-out rows divided into braille pages with their numbers
// and the headers and footers in force.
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
    lineCursor->SeekFirstRow(head);
    lineCursor->line = 0;
    lineCount = 1;
    pages.Clear();

    LineCursor cursor(*lineCursor);
    PageState page;
    int nextOrdinal = 0;
    int lineInPage = 1;
    DocNode* previous = nullptr;
    long long fixedLines = static_cast<long long>(PageMargin(MARGIN_TOP)) + PageMargin(MARGIN_BOTTOM);
    for (;;) {
        DocNode* node = cursor.GetSectionNode();
        SectionInfo* info = cursor.GetSection();
        bool newPage = lineInPage > page.capacity;
        if (node != previous) {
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
        if (newPage) {
            if (info && info->header) {
                page.header = info->header;
                page.headerLines = CountHeaderLines(info->header);
            }
            if (info && info->footer) {
                page.footer = info->footer;
                page.footerLines = CountHeaderLines(info->footer);
            }
            long long capacity = PageHeight() - fixedLines - page.headerLines - page.footerLines;
            page.capacity = ClampLayoutValue(capacity, 1, kMaxLayoutValue);
            ++page.number;
            pages.Add(new PageInfo{page.number, lineCount - 1, page.capacity, page.header, page.footer});
            lineInPage = 1;
        }
        if (!cursor.NextLine())
            break;
        ++lineCount;
        ++lineInPage;
        previous = node;
    }
    ++generation;
}
