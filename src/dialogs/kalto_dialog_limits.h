// The largest numbers the dialogs accept, in one place. Each is the
// document's own ceiling, so that what a dialog lets through is what layout
// takes at face value and what a saved file reads back: a page or a spacing
// beyond these would be clamped behind the user's back or, for a page
// number, make the saved file unreadable.
#ifndef KALTO_DIALOGS_KALTO_DIALOG_LIMITS_H
#define KALTO_DIALOGS_KALTO_DIALOG_LIMITS_H

#include "document/kalto_file.h"
#include "document/kalto_xml.h"

// Page setup: cells per line and lines per page. Margins and the indent
// step are held below these by the checks that compare them with the page.
const int kMaxDialogPageWidth = kMaxLayoutValue;
const int kMaxDialogPageHeight = kMaxLayoutValue;
// Paragraph properties: each indent in cells, each spacing in blank lines.
const int kMaxDialogIndent = kMaxLayoutValue;
const int kMaxDialogSpacing = kMaxLayoutValue;
// Section properties: the number a section's pages restart from.
const int kMaxDialogPageNumber = kMaxFileNumber;

#endif
