// What the fuzz targets over a whole document and its two panes check: the
// node list is whole, every page lies within its page, and every row of each
// pane is as wide as the page and stands on a line of one of its pages.
#ifndef KALTO_TESTS_APP_FUZZ_PANE_CHECKS_H
#define KALTO_TESTS_APP_FUZZ_PANE_CHECKS_H

#include "../document/page_bounds.h"
#include "../fuzz/fuzz_support.h"
#include "document/kalto_limits.h"
#include "document/kalto_page_geometry.h"
#include "editor/kalto_editor_model.h"

// Every link is answered by a link back, every node but the markers has its
// record, and a section, field or paragraph node is followed at once by the
// first node of its content (a field, a paragraph, a phrase).
inline void RequireWholeList(const KltFile& doc)
{
    long nodes = 0;
    const DocNode* before = doc.Head();
    for (const DocNode* node = doc.Head() ? doc.Head()->Next() : nullptr;; node = node->Next()) {
        Require(node && node->Prev() == before && ++nodes <= kMaxDocumentNodes);
        if (node->type == NODE_END)
            return;
        Require(node->payload != nullptr);
        const DocNode* content = node->Next();
        Require(node->type == NODE_PHRASE || (content && content->type == node->type - 1));
        before = node;
    }
}

// The geometry is one Page Setup accepts, every rendered page lies within
// the page, and the pane's first rows (up to maxRows) are each as wide as
// the page and lie on a line of a page's body.
inline void RequireWithinPages(KltFile& doc, KaltoEditorModel& pane, int maxRows)
{
    Require(CheckPageGeometry(GeometryOf(doc)) == PageGeometryFault::None);
    Require(PageOutsideItsBounds(doc).empty());
    const int rows = pane.GetNumberOfLines();
    Require(rows >= 1 && rows == doc.LineCount());
    for (int row = 0; row < rows && row < maxRows; ++row) {
        ByteString line = pane.GetLineText(row);
        Require((pane.IsBraillePane() ? line.Length() : line.CharCount()) == doc.PageWidth());
        const int page = pane.PageIndexOfRow(row);
        Require(page >= 0 && page < doc.Pages().Count());
        const int lineInPage = pane.LineInPage(row);
        Require(lineInPage >= 1 && lineInPage <= doc.Pages()[page]->capacity);
    }
}

#endif
