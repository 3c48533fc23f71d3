// Export files: the document's braille as stored, its formatted braille pages
// and its print text in UTF-8, Big-5 (HKSCS) or GBK. The whole content is
// built in memory first and then replaces the target in one step, so a failed
// export leaves any earlier file as it was.
#ifndef KALTO_APP_KALTO_EXPORT_H
#define KALTO_APP_KALTO_EXPORT_H

#include <wx/string.h>

#include "app/kalto_file_outcome.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_progress.h"
#include "foundation/kalto_string.h"

enum class ExportKind {
    Braille,           // "brl": every phrase's braille, CR LF before each paragraph after the first
    FormattedBraille,  // "bfm": the rendered pages, CR LF line ends, a form feed after each page, 0x1A last
    Utf8Text,          // "txt": the print text in UTF-8 after a byte-order mark
    Big5Text,          // "txt": the print text in Big-5 (HKSCS), no byte-order mark
    GbkText,           // "txt": the print text in GBK, no byte-order mark
};

// The extension a file of that kind is given: "brl", "bfm" or "txt".
const char* ExportExtension(ExportKind kind);

// out becomes the plain text of the document from its first phrase, braille
// or print text, with CR LF before every paragraph after the first.
void DocumentPlainText(ByteString& out, KltFile& doc, PaneKind pane);

// out becomes the content of an export file of the document. The formatted
// braille export reports each page number (from 1) to progress before it
// renders the page. The Big-5 and GBK exports leave out the characters their
// set cannot hold; unheld (when given) becomes how many, 0 for every other
// kind. False when the text cannot be converted or the content would not fit
// in a string.
bool BuildExportContent(KltFile& doc, ExportKind kind, ByteString& out, ProgressCallback progress = nullptr,
                        void* progressData = nullptr, int* unheld = nullptr);

// The name of a kind's character set as the user knows it ("Big-5", "GBK"),
// for saying what it could not hold; empty for the kinds that hold
// everything.
const char* ExportCharsetName(ExportKind kind);

// Writes content to a temporary file beside path, checks every write and the
// close, and renames it over path. On failure any earlier file at path is
// left byte for byte and the result is UnableToExport.
FileOutcome WriteExportFile(const wxString& path, const ByteString& content);

// BuildExportContent, then WriteExportFile.
FileOutcome ExportDocument(KltFile& doc, ExportKind kind, const wxString& path, ProgressCallback progress = nullptr,
                           void* progressData = nullptr);

#endif
