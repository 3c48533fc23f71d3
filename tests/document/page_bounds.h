// Whether every page of a laid-out document lies within its page: exactly as
// many lines as the page is high, each exactly as many cells as it is wide.
#ifndef KALTO_TESTS_DOCUMENT_PAGE_BOUNDS_H
#define KALTO_TESTS_DOCUMENT_PAGE_BOUNDS_H

#include <string>

#include "document/kalto_klt_file.h"
#include "document/kalto_render.h"

// The first page or line that does not fit its page, described; empty when
// every page fits.
inline std::string PageOutsideItsBounds(KltFile& doc)
{
    const int width = doc.PageWidth();
    const int height = doc.PageHeight();
    PageRenderer renderer(doc);
    ByteString page;
    for (int n = 1; n <= doc.Pages().Count(); ++n) {
        renderer.RenderPage(page, n);
        int lines = 0;
        int start = 0;
        for (int i = 0; i <= page.Length(); ++i) {
            if (i < page.Length() && page.At(i) != '\n')
                continue;
            ++lines;
            if (i - start != width)
                return "page " + std::to_string(n) + " line " + std::to_string(lines) + " has " +
                       std::to_string(i - start) + " cells on a page " + std::to_string(width) + " wide";
            start = i + 1;
        }
        if (lines != height)
            return "page " + std::to_string(n) + " has " + std::to_string(lines) + " lines on a page " +
                   std::to_string(height) + " high";
    }
    return std::string();
}

#endif
