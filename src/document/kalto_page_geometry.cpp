#include "document/kalto_page_geometry.h"

#include <algorithm>

#include "document/kalto_limits.h"

namespace {

// Reduces two margins of one direction until they leave at least one cell or
// line of room: the larger gives way first, then both alike.
void LeaveRoom(int& a, int& b, int room)
{
    long long excess = static_cast<long long>(a) + b - room;
    if (excess <= 0)
        return;
    int& larger = a >= b ? a : b;
    int& smaller = a >= b ? b : a;
    int first = static_cast<int>(std::min<long long>(excess, larger - smaller));
    larger -= first;
    excess -= first;
    larger -= static_cast<int>((excess + 1) / 2);
    smaller -= static_cast<int>(excess / 2);
}

}  // namespace

bool PageGeometry::operator==(const PageGeometry& o) const
{
    return width == o.width && height == o.height && std::equal(margins, margins + 4, o.margins) && indent == o.indent;
}

PageGeometryFault CheckPageGeometry(const PageGeometry& g)
{
    const int* m = g.margins;
    // Sums in 64 bits: two margins near the largest int must not wrap round
    // into a small number that passes.
    long long sides = static_cast<long long>(m[KltFile::MARGIN_LEFT]) + m[KltFile::MARGIN_RIGHT];
    long long topBottom = static_cast<long long>(m[KltFile::MARGIN_TOP]) + m[KltFile::MARGIN_BOTTOM];
    if (g.width <= 0)
        return PageGeometryFault::WidthNotPositive;
    if (g.height <= 0)
        return PageGeometryFault::HeightNotPositive;
    if (m[0] < 0 || m[1] < 0 || m[2] < 0 || m[3] < 0)
        return PageGeometryFault::NegativeMargin;
    if (sides >= g.width)
        return PageGeometryFault::NoWidthForText;
    if (topBottom >= g.height)
        return PageGeometryFault::NoHeightForText;
    if (g.indent <= 0)
        return PageGeometryFault::IndentNotPositive;
    if (g.indent >= g.width)
        return PageGeometryFault::IndentNotBelowWidth;
    if (g.width > kMaxPageWidth)
        return PageGeometryFault::WidthTooLarge;
    if (g.height > kMaxPageHeight)
        return PageGeometryFault::HeightTooLarge;
    return PageGeometryFault::None;
}

PageGeometry NearestAcceptedGeometry(const PageGeometry& g)
{
    PageGeometry r;
    // Two cells at least: an indent step must fit below the width.
    r.width = ClampLayoutValue(g.width, 2, kMaxPageWidth);
    r.height = ClampLayoutValue(g.height, 1, kMaxPageHeight);
    for (int i = 0; i < 4; ++i)
        r.margins[i] = ClampLayoutValue(g.margins[i], 0, kMaxPageMargin);
    LeaveRoom(r.margins[KltFile::MARGIN_LEFT], r.margins[KltFile::MARGIN_RIGHT], r.width - 1);
    LeaveRoom(r.margins[KltFile::MARGIN_TOP], r.margins[KltFile::MARGIN_BOTTOM], r.height - 1);
    r.indent = ClampLayoutValue(g.indent, 1, r.width - 1);
    return r;
}

PageGeometry GeometryOf(const KltFile& document)
{
    PageGeometry g;
    g.width = document.width_;
    g.height = document.height_;
    std::copy(document.margins_, document.margins_ + 4, g.margins);
    g.indent = document.indent_;
    return g;
}
