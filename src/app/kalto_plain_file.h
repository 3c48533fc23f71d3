// Files that are not documents: which kind a path names, which pane takes a
// plain file's text, and reading a plain file as UTF-8 in whatever encoding
// it was saved.
#ifndef KALTO_APP_KALTO_PLAIN_FILE_H
#define KALTO_APP_KALTO_PLAIN_FILE_H

#include <wx/string.h>

#include "app/kalto_file_outcome.h"
#include "document/kalto_pane_kind.h"
#include "foundation/kalto_string.h"

// The largest plain file read. Whole books are a few megabytes; beyond this a
// file is not text anyone transcribes, and refusing it keeps the conversion
// (up to four bytes out for each byte in) well inside memory and int lengths.
const long long kMaxPlainFileBytes = 64LL * 1024 * 1024;

enum class FileKind {
    Document,     // "klt"
    Template,     // "btt"
    BrailleText,  // "brl", "bfm": braille ASCII for the braille pane
    PrintText,    // anything else: print text for the text pane
};

// The path's extension as the toolkit parses it, in lower case; empty when
// there is none.
wxString LowerExtension(const wxString& path);
// The kind an extension names, compared in lower case.
FileKind FileKindOfExtension(const wxString& extension);
// Whether the kind is read as a document (a document or a template), not as
// plain text.
bool IsDocumentFile(FileKind kind);
FileKind FileKindOfPath(const wxString& path);
// The kind of the file at path as Open and Import take it: a file whose
// content is a document (IsDocumentContent) is a document whatever its name,
// so a document saved as "story.brl" or "notes.txt" opens as one; any other
// file is taken by its extension. A file that cannot be read goes by its
// extension too, and its reading then fails.
FileKind FileKindOfFile(const wxString& path);
// Braille text goes into the braille pane, every other plain file into the
// text pane.
PaneKind PaneForPlainFile(const wxString& extension);

// Turns the bytes of a plain file into UTF-8 text in place: the encoding is
// guessed, NUL bytes become blanks, the text is converted, whatever is not
// well-formed UTF-8 is dropped and a leading byte-order mark removed. False,
// with bytes left unspecified, when the conversion cannot be made.
bool DecodePlainText(ByteString& bytes);

// Reads the whole regular file at path (at most kMaxPlainFileBytes) and
// decodes it. Any failure (no such file, not a regular file, too large, a
// read that errs or does not match the file's size, a failed conversion)
// gives UnableToOpen with text empty.
FileOutcome LoadTextFile(const wxString& path, ByteString& text);

#endif
