// Page text: top margin, header, body rows, blank fill, footer and bottom
// margin, lines separated by "\n".
#include "document/kalto_render.h"

#include <algorithm>
#include <cstring>

#include "document/kalto_header.h"
#include "foundation/kalto_text.h"

namespace {

void AppendBlankLines(ByteString& out, int count, int width)
{
    for (int i = 0; i < count; ++i) {
        PadToWidth(out, " ", out.Length() + width);
        out.AppendChar('\n');
    }
}

// Cells are printable bytes. A control byte that came in with pasted or
// loaded braille (a line feed, a form feed) is shown as a blank, so that the
// page keeps its lines and no form feed reaches an embosser in mid-page.
void BlankControlBytes(ByteString& s)
{
    char* data = s.Resize(s.Length());
    for (int i = 0; i < s.Length(); ++i)
        if (static_cast<unsigned char>(data[i]) < 0x20)
            data[i] = ' ';
}

// Composes one header or footer line of field width F from its three parts:
// the right part wins over the centre, the centre over the left.
void ComposeLine(ByteString& line, const ByteString& left, ByteString centre, ByteString right, int f)
{
    line = left;
    PadToWidth(line, " ", f);
    int j = centre.Length();
    if (j > f) {
        int excess = j - f;
        centre.CutEnds(excess / 2, excess - excess / 2);
        j = f;
    }
    if (j > 0) {
        line.Keep(0, (f - j) / 2);
        line.Insert(line.Length(), centre);
        PadToWidth(line, " ", f);
    }
    if (right.Length() > f)
        right.Keep(0, f);
    if (right.Length() > 0) {
        line.Keep(0, f - right.Length());
        line.Insert(line.Length(), right);
    }
}

}  // namespace

void KltFile::FormatNumber(ByteString&) {}

namespace {

// Puts the formatted number in place of every occurrence of the variable. A
// number is formatted only for a text that holds its variable: in an edition
// document formatting is a translation, and most header parts hold none.
void SubstituteNumber(KltFile& document, ByteString& text, const char* variable, int value)
{
    if (!std::strstr(text.Data(), variable))
        return;
    ByteString number;
    number.Format("%d", value);
    document.FormatNumber(number);
    text.ReplaceAll(variable, number.Data());
}

}  // namespace

void KltFile::SubstituteVariables(ByteString& text, int page)
{
    text.ReplaceAll("$blank", " ");
    SubstituteNumber(*this, text, "$count", pages_.Count());
    SubstituteNumber(*this, text, "$page", page);
}

void KltFile::RenderHeaderFooter(ByteString& out, DocNode* list, int page, int maxLines)
{
    out.Clear();
    if (!list)
        return;
    ByteString texts[3];
    GetHeaderTexts(list, texts[0], texts[1], texts[2]);
    PtrArray<ByteString> lines[3];
    for (int i = 0; i < 3; ++i) {
        SubstituteVariables(texts[i], page);
        SplitString(lines[i], texts[i].Data(), "\n");
    }
    // Exactly the lines pagination reserved for the list, so that the page
    // keeps its height: a part's leading empty lines, which its text leaves
    // out, come back as blank lines at the end, and lines that a line feed
    // inside a phrase would add are dropped.
    int count = CountHeaderLines(list);
    if (maxLines >= 0)
        count = std::min(count, maxLines);
    int f = HeaderFooterWidth();
    const ByteString leftPad(' ', PageMargin(MARGIN_LEFT));
    const ByteString rightPad(' ', PageMargin(MARGIN_RIGHT));
    const ByteString none;
    ByteString line;
    for (int i = 0; i < count; ++i) {
        const ByteString* part[3];
        for (int k = 0; k < 3; ++k)
            part[k] = i < lines[k].Count() ? lines[k][i] : &none;
        ComposeLine(line, *part[0], *part[1], *part[2], f);
        BlankControlBytes(line);
        out.Insert(out.Length(), leftPad);
        out.Insert(out.Length(), line);
        out.Insert(out.Length(), rightPad);
        out.AppendChar('\n');
    }
}

void KltFile::RenderPage(ByteString& out, int n)
{
    PageRenderer renderer(*this);
    renderer.RenderPage(out, n);
}

PageRenderer::PageRenderer(KltFile& document) : document_(document), generation_(0)
{
    Restart();
}

void PageRenderer::Restart()
{
    cursor_ = *document_.GetLineCursor();
    generation_ = document_.GetGeneration();
}

void PageRenderer::RenderPage(ByteString& out, int n)
{
    out.Clear();
    KltFile& doc = document_;
    int pageCount = doc.Pages().Count();
    if (pageCount == 0)
        return;
    n = std::min(std::max(n, 1), pageCount);
    const PageInfo& page = *doc.Pages()[n - 1];
    int end = n < pageCount ? doc.Pages()[n]->firstLine : doc.LineCount();
    int width = doc.PageWidth();
    // Room for the whole page at once instead of growing by each line.
    out.Resize(doc.PageHeight() * (width + 1));
    out.Resize(0);

    AppendBlankLines(out, doc.PageMargin(KltFile::MARGIN_TOP), width);
    ByteString part;
    doc.RenderHeaderFooter(part, page.header, page.number, page.headerLines);
    out.Insert(out.Length(), part);

    if (generation_ != doc.GetGeneration() || cursor_.line > page.firstLine)
        Restart();
    bool more = true;
    while (more && cursor_.line < page.firstLine)
        more = cursor_.NextLine();
    int bodyLines = 0;
    ByteString row;
    for (int line = page.firstLine; more && line < end; ++line) {
        BlankControlBytes(cursor_.RenderLine(row, width));
        out.Insert(out.Length(), row);
        out.AppendChar('\n');
        ++bodyLines;
        // The cursor stays on the page's last row, where the next page's walk
        // starts.
        if (line + 1 < end)
            more = cursor_.NextLine();
    }
    AppendBlankLines(out, page.capacity - bodyLines, width);

    doc.RenderHeaderFooter(part, page.footer, page.number, page.footerLines);
    out.Insert(out.Length(), part);
    AppendBlankLines(out, doc.PageMargin(KltFile::MARGIN_BOTTOM), width);
    if (out.Length() > 0 && out.At(out.Length() - 1) == '\n')
        out.Erase(out.Length() - 1, 1);
}
