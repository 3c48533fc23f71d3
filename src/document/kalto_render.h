// Rendering pages in order for export, printing and preview.
#ifndef KALTO_DOCUMENT_KALTO_RENDER_H
#define KALTO_DOCUMENT_KALTO_RENDER_H

#include "document/kalto_klt_file.h"
#include "document/kalto_line_cursor.h"
#include "foundation/kalto_string.h"

// Renders pages with one cursor that only moves forward, so rendering every
// page in order walks the document once; each page's text is exactly what
// KltFile::RenderPage gives. A request for an earlier page, or one made after
// the document was paginated again, starts over from the document's start.
class PageRenderer {
public:
    explicit PageRenderer(KltFile& document);

    // out becomes the text of page n (1-based, clamped into the page range).
    void RenderPage(ByteString& out, int n);

private:
    void Restart();

    KltFile& document_;
    LineCursor cursor_;
    int generation_;
};

#endif
