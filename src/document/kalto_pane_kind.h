// The two panes over one document: the braille pane shows the braille of
// every phrase, the text pane its print. Pane strings, offsets, edits and
// clipboard data are each of one pane's kind. Where a pane is stored in a
// file or posted in an event it is 1 for braille and 0 for text.
#ifndef KALTO_DOCUMENT_KALTO_PANE_KIND_H
#define KALTO_DOCUMENT_KALTO_PANE_KIND_H

#include "foundation/kalto_string.h"

enum class PaneKind : unsigned char { Text = 0, Braille = 1 };

constexpr PaneKind OtherPane(PaneKind pane)
{
    return pane == PaneKind::Braille ? PaneKind::Text : PaneKind::Braille;
}

// The number a pane is stored or posted as, and the pane of such a number.
constexpr unsigned char PaneCode(PaneKind pane)
{
    return pane == PaneKind::Braille ? 1 : 0;
}
constexpr PaneKind PaneOfCode(unsigned code)
{
    return code ? PaneKind::Braille : PaneKind::Text;
}

// A pane's length of one of its strings: braille cells are bytes, text
// characters UTF-8 characters.
inline int PaneLength(const ByteString& s, PaneKind pane)
{
    return pane == PaneKind::Braille ? s.Length() : s.CharCount();
}

#endif
