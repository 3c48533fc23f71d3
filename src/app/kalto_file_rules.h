// The file commands' rules, which need no window: the names and filters
// the save and export dialogs offer, how a chosen name is completed, the
// replace questions, the name a plain file opens under, and the numbers the
// progress dialogs start from.
#ifndef KALTO_APP_KALTO_FILE_RULES_H
#define KALTO_APP_KALTO_FILE_RULES_H

#include <wx/string.h>

#include "app/kalto_export.h"
#include "foundation/kalto_string.h"

// The Save File dialog's filters: 0 documents ("*.klt"), 1 templates ("*.btt").
enum SaveFilter { SAVE_FILTER_DOCUMENT = 0, SAVE_FILTER_TEMPLATE = 1 };
wxString SaveWildcard();
// The name the Save File dialog offers: the display name without its
// folder and extension (doc3.klt gives doc3).
wxString SaveDefaultName(const ByteString& displayName);
// The chosen path, with ".btt" (filter 1) or ".klt" (any other filter)
// added unless it already ends in one of the two (in any case). A name of
// another kind keeps its extension and gets the document's after it
// ("saved.brl" gives "saved.brl.klt"): a document never takes the place of
// a braille or text file under the name that file goes by, and what is
// written opens as the document it is.
wxString SavePath(const wxString& chosen, int filterIndex);

// What the user is told after an export that had to leave out count
// characters its character set cannot hold (Big-5, GBK); empty when none
// were left out.
wxString ExportUnheldMessage(ExportKind kind, int count);

// path with "." and extension added when it has no extension of its own.
wxString WithDefaultExtension(const wxString& path, const wxString& extension);

// The questions asked before an existing file is replaced, naming the file
// without its folder.
wxString SaveReplaceQuestion(const wxString& path);
wxString ExportReplaceQuestion(const wxString& path);

// What the Export dialog shows for a kind: "Export " and the kind's
// description as its title; the kind's filter, then every file.
wxString ExportDialogTitle(ExportKind kind);
wxString ExportWildcard(ExportKind kind);
// The name offered: the document's path, or its display name when it has
// none, without the folder and with the kind's extension (story.klt gives
// story.brl).
wxString ExportDefaultName(const ByteString& path, const ByteString& displayName, ExportKind kind);

// path as it stays valid when the current folder changes (the file dialogs
// change it): a relative path is taken inside folder, the current one at the
// time it was given; an absolute path, or any path when folder is empty, is
// returned as it is.
wxString WholeFilePath(const wxString& path, const wxString& folder);

// The display name of a document made from a plain file: its name without
// the folder, the extension replaced by "klt" (story.txt gives story.klt).
ByteString PlainFileDisplayName(const wxString& path);

// The page the formatted braille export's progress names before the first
// page: 1 for up to one page, else the smallest power of ten that is at
// least the page count (100 for 57 pages), held inside int.
int ExportProgressStartPage(int pageCount);

// A progress dialog's range for a file of that many bytes: at least 1 (the
// toolkit wants a range), at most the largest int (the dialog's type).
int ProgressRangeOfLength(long long bytes);
// The length of the file at path in bytes; 0 when it cannot be read.
long long FileLength(const wxString& path);

#endif
