// The page geometries a document may have: those Page Setup accepts. The
// dialog refuses any other with a message; the document reader, which must
// still open the file, takes the nearest accepted one instead. One rule for
// both, so a file holds only what Page Setup can set.
#ifndef KALTO_DOCUMENT_KALTO_PAGE_GEOMETRY_H
#define KALTO_DOCUMENT_KALTO_PAGE_GEOMETRY_H

#include "document/kalto_klt_file.h"

// A new document's page unless the configuration says otherwise: 40 by 26,
// no margins, indent step 2.
struct PageGeometry {
    int width = KltFile::kDefaultWidth;    // cells per line
    int height = KltFile::kDefaultHeight;  // lines per page
    int margins[4] = {0, 0, 0, 0};         // the document's order: top, right, bottom, left
    int indent = KltFile::kDefaultIndent;  // the indent step in cells
    bool operator==(const PageGeometry& other) const;
    bool operator!=(const PageGeometry& other) const { return !(*this == other); }
};

// What is wrong with a geometry, in the order the checks run; the first
// failing one is the answer.
enum class PageGeometryFault {
    None,
    WidthNotPositive,
    HeightNotPositive,
    NegativeMargin,
    NoWidthForText,   // left + right margins reach the width
    NoHeightForText,  // top + bottom margins reach the height
    IndentNotPositive,
    IndentNotBelowWidth,
    WidthTooLarge,   // above kMaxPageWidth
    HeightTooLarge,  // above kMaxPageHeight
};

PageGeometryFault CheckPageGeometry(const PageGeometry& geometry);

// The accepted geometry nearest to the given one: each value held to its
// range, margins that leave no cell or line for text reduced (the larger of
// the two first, then both alike) until they leave one, and the indent step
// held below the width. An accepted geometry comes back unchanged.
PageGeometry NearestAcceptedGeometry(const PageGeometry& geometry);

// The geometry a document has now.
PageGeometry GeometryOf(const KltFile& document);

#endif
