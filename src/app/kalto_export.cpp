/*
 * Builds the exported bytes of a document in memory and then puts them in a file. The export kind
 * picks the path: plain braille comes straight from the phrases, formatted braille is rendered
 * page by page, and print text is extracted as UTF-8 and then marked or converted to a Chinese
 * charset. Content is complete before the file step starts, so a failed build leaves the
 * destination alone. ExportDocument runs both steps, which can also be called separately.
 */
#include "app/kalto_export.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "document/kalto_clipboard.h"
#include "document/kalto_io.h"
#include "document/kalto_render.h"
#include "foundation/kalto_charset.h"
#include "foundation/kalto_text.h"

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kEndOfFile = '\x1A';

// Appends one rendered page: its lines without trailing blanks, without the
// blank lines that end it, CR LF between lines and a form feed after the
// last. A page with nothing on it still gets its form feed, so every page of
// the document is one page of the file, as on the embosser.
void AppendFormattedPage(std::string& out, const ByteString& page)
{
    const char* text = page.Data();
    const int length = page.Length();
    // Starting at the current end means a page of blank lines is cut back to nothing and adds only
    // its form feed.
    size_t lastContentEnd = out.size();  // where the page's last non-blank line ended
    bool firstLine = true;
    int pos = 0;
    // The <= admits the empty line after a final newline; memchr then searches zero bytes, finds
    // nothing, and pos moves past length to end the loop.
    while (pos <= length) {
        const void* newline = std::memchr(text + pos, '\n', static_cast<size_t>(length - pos));
        const int end = newline ? static_cast<int>(static_cast<const char*>(newline) - text) : length;
        int trimmed = end;
        while (trimmed > pos && text[trimmed - 1] == ' ')
            --trimmed;
        if (!firstLine)
            out.append("\r\n");
        firstLine = false;
        out.append(text + pos, static_cast<size_t>(trimmed - pos));
        if (trimmed > pos)
            lastContentEnd = out.size();
        pos = end + 1;
    }
    // Drops the line breaks already appended for blank lines at the page's end, while those
    // between lines of text stay: "ab  \n\n c\n" becomes "ab\r\n\r\n c\f".
    out.resize(lastContentEnd);
    out.push_back('\f');
}

bool FormattedBraille(KltFile& doc, ByteString& out, ProgressCallback progress, void* data)
{
    std::string pages;
    PageRenderer renderer(doc);
    ByteString page;
    const int count = doc.Pages().Count();
    for (int n = 1; n <= count; ++n) {
        if (progress)
            progress(data, n);
        renderer.RenderPage(page, n);
        AppendFormattedPage(pages, page);
    }
    pages.push_back(kEndOfFile);
    // ByteString takes its length as an int, so a larger result is refused here before the cast
    // could change it.
    if (pages.size() > static_cast<size_t>(INT_MAX - 1))
        return false;
    out.AssignBytes(pages.data(), static_cast<int>(pages.size()));
    return true;
}

bool PrintText(KltFile& doc, ExportKind kind, ByteString& out, int* unheld)
{
    // The text is first extracted as UTF-8 into out, which the conversions below then work on.
    DocumentPlainText(out, doc, PaneKind::Text);
    switch (kind) {
    case ExportKind::Utf8Text: out.InsertCString(0, kUtf8Mark); return true;
    case ExportKind::Big5Text: return ConvertFromUtf8(out, "BIG5-HKSCS", unheld);
    case ExportKind::GbkText: return ConvertFromUtf8(out, "GBK", unheld);
    // The braille kinds do not come this way, as BuildExportContent handles them first.
    default: return false;
    }
}

bool WriteAll(const ByteString& path, const ByteString& content)
{
    // Binary mode keeps the CR LF pairs, form feeds and charset bytes exactly as built.
    FILE* stream = std::fopen(path.Data(), "wb");
    if (!stream)
        return false;
    const size_t length = static_cast<size_t>(content.Length());
    bool written = std::fwrite(content.Data(), 1, length, stream) == length;
    // Buffered data may fail to reach the disk only now, so a full fwrite count is not enough to
    // report success.
    written = std::fflush(stream) == 0 && !std::ferror(stream) && written;
    // fclose stands first in the condition so that the stream is closed even when an earlier step
    // failed.
    return std::fclose(stream) == 0 && written;
}

}  // namespace

const char* ExportExtension(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Braille: return "brl";
    case ExportKind::FormattedBraille: return "bfm";
    default: return "txt";
    }
}

void DocumentPlainText(ByteString& out, KltFile& doc, PaneKind pane)
{
    // A document without a head passes null on as its first phrase.
    DocNode* first = doc.Head() ? doc.Head()->FindNext(NODE_PHRASE, NODE_END) : nullptr;
    ExtractPlainText(out, first, pane);
}

const char* ExportCharsetName(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Big5Text: return "Big-5";
    case ExportKind::GbkText: return "GBK";
    default: return "";
    }
}

bool BuildExportContent(KltFile& doc, ExportKind kind, ByteString& out, ProgressCallback progress, void* progressData,
                        int* unheld)
{
    out.Clear();
    // Reset up front, so kinds that convert nothing report 0.
    if (unheld)
        *unheld = 0;
    try {
        switch (kind) {
        case ExportKind::Braille: DocumentPlainText(out, doc, PaneKind::Braille); return true;
        case ExportKind::FormattedBraille: return FormattedBraille(doc, out, progress, progressData);
        default: return PrintText(doc, kind, out, unheld);
        }
    } catch (const std::bad_alloc&) {
        // Partly built content is dropped, and running out of memory becomes an ordinary failure
        // for the caller.
        out.Clear();
        return false;
    }
}

FileOutcome WriteExportFile(const wxString& path, const ByteString& content)
{
    const ByteString fileName = Utf8ToFileName(ByteString(path.utf8_str().data()));
    FileReplacement file(fileName.Data());
    // The chain stops at the first failure, so Commit is reached only once the whole content has
    // been written to the temporary path.
    bool done = file.Create() && WriteAll(file.TempPath(), content) && file.Commit();
    return done ? FileOutcome::Done : FileOutcome::UnableToExport;
}

FileOutcome ExportDocument(KltFile& doc, ExportKind kind, const wxString& path, ProgressCallback progress,
                           void* progressData)
{
    ByteString content;
    if (!BuildExportContent(doc, kind, content, progress, progressData))
        return FileOutcome::UnableToExport;
    return WriteExportFile(path, content);
}
