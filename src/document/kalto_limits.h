// The ranges of the numbers a document holds, in one place for everything
// that sets, writes or reads them: SetPageSize and the dialogs refuse a value
// above its limit, the file and clipboard writers write at most the limit,
// and the readers take a larger number as the limit. So whatever the program
// can set, it writes and reads back unchanged.
#ifndef KALTO_DOCUMENT_KALTO_LIMITS_H
#define KALTO_DOCUMENT_KALTO_LIMITS_H

// Every cell or line count of the page, its fields and paragraphs stays at or
// below this. A braille page is some 40 cells by 25 lines, so no real
// document comes near it, while layout, pagination and rendering stay
// proportional to the text instead of to one number.
const int kMaxLayoutValue = 10000;

// Page width in cells and height in lines (both at least 1).
const int kMaxPageWidth = kMaxLayoutValue;
const int kMaxPageHeight = kMaxLayoutValue;
// Each of the four margins, in cells (left, right) or lines (top, bottom):
// margins leave a cell and a line of text even on the largest page.
const int kMaxPageMargin = kMaxLayoutValue - 1;
// The step of the Indent More and Indent Less commands (at least 1, and below
// the page width).
const int kMaxIndentStep = kMaxPageWidth - 1;
// A field's padding before it and its requested width (0: the rest of the row).
const int kMaxFieldPadding = kMaxLayoutValue;
const int kMaxFieldWidth = kMaxLayoutValue;
// A paragraph's three indents, in cells, and its three spacings, in blank lines.
const int kMaxParagraphIndent = kMaxLayoutValue;
const int kMaxParagraphSpacing = kMaxLayoutValue;
// A tab stop's position in cells.
const int kMaxTabStop = kMaxLayoutValue;
// The tab stops of one paragraph: no more than the cells of the widest line.
// The readers refuse a paragraph with more, and count every stop as a node
// towards the document's limit below, since each takes memory as one does.
const int kMaxTabStops = kMaxLayoutValue;
// The number a section restarts page numbering at (0: it does not restart).
const int kMaxPageNumber = 1000000;

// The whole document, far above any real book: the benchmarks' document of
// a thousand braille pages holds some 60,000 nodes and 25,000 lines. The
// document reader refuses a file that makes more nodes (sections, fields,
// paragraphs and phrases, with those of headers and footers, and tab stops)
// or lays out to more line entries (text and spacing lines of every field,
// header and footer), so that no file, however small compressed, takes more
// than a bounded time and memory to open. The clipboard reader refuses
// clipboard data of more nodes.
const int kMaxDocumentNodes = 2000000;
const int kMaxDocumentLines = 2000000;

// The attributes of one tag in a document file or clipboard data. No element
// of either carries more than five; the XML parser grows a tag's attribute
// array a few entries at a time, so a tag with n attributes costs it time in
// n squared, and a few hundred kilobytes of one tag would hold the program
// for minutes. A tag with more is refused before the parser reads it.
const int kMaxXmlAttributes = 64;

// value (computed in 64 bits) clamped into [low, high].
inline int ClampLayoutValue(long long value, int low, int high)
{
    return value < low ? low : value > high ? high : static_cast<int>(value);
}

#endif
