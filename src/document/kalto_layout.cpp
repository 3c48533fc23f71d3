// Layout: fields placed side by side within the page, paragraphs broken into
// braille lines recorded as LineBreak entries in their phrases.
#include "document/kalto_file.h"

void KltFile::Relayout()
{
    for (DocNode* n = head; n; n = n->Next()) {
        if (n->type != NODE_SECTION)
            continue;
        LayoutColumns(n, PageMargin(MARGIN_LEFT), PageMargin(MARGIN_RIGHT));
        if (SectionInfo* info = n->AsSection()) {
            if (info->header)
                LayoutColumns(info->header, 0, 0);
            if (info->footer)
                LayoutColumns(info->footer, 0, 0);
        }
    }
}

void KltFile::LayoutColumns(DocNode* first, int left, int right)
{
    if (!first)
        return;
    left = ClampLayoutValue(left, 0, kMaxLayoutValue);
    right = ClampLayoutValue(right, 0, kMaxLayoutValue);
    int room = PageWidth() - left - right;
    int x = left;
    for (DocNode* n = first->Next(); n && n->type != NODE_SECTION && n->type != NODE_END; n = n->Next()) {
        ColumnInfo* column = n->AsColumn();
        if (!column)
            continue;
        int padding = ClampLayoutValue(column->padding, 0, kMaxLayoutValue);
        int w = column->width != 0 ? column->width : room - padding;
        w = ClampLayoutValue(w, 1, kMaxLayoutValue);
        column->x = ClampLayoutValue(static_cast<long long>(x) + padding, 0, kMaxLayoutValue);
        column->actualWidth = w;
        room = ClampLayoutValue(static_cast<long long>(room) - padding - w, -kMaxLayoutValue, kMaxLayoutValue);
        x = ClampLayoutValue(static_cast<long long>(x) + padding + w, 0, kMaxLayoutValue);
    }
}
