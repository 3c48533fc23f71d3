// The main window's rules, which need no window: its title, the file
// dialog's document filter, what a paste into the Braille Window left out, and which tutorial
// page Help opens.
#ifndef KALTO_APP_KALTO_FRAME_RULES_H
#define KALTO_APP_KALTO_FRAME_RULES_H

#include <wx/string.h>

#include "foundation/kalto_string.h"

// The application's display name once start-up has set it, "Kalto" before.
wxString CurrentDisplayName();

// "name[ *] - Kalto": the file name of path without its folder when the
// document has a path, else its display name; " *" while modified.
wxString WindowTitle(const ByteString& path, const ByteString& displayName, bool modified,
                     const wxString& appDisplayName);

// The filter of the Open and Import dialogs for patterns such as
// "*.klt;*.btt": the patterns joined with "; " in the description, unchanged
// as the filter, then every file.
wxString DocumentWildcard(const ByteString& patterns);

// What the user is told after a paste into the Braille Window that left
// dropped characters out (they are not braille ASCII): how many, or, when
// it took nothing, that nothing was pasted. Empty when nothing was left out.
wxString PasteLossMessage(int dropped, bool nothingTaken);

// The file name of the English tutorial page staged beside the program.
constexpr const char* kTutorialPage = "tutorial.html";

// The tutorial page Help opens from the program's folder (ending in a path
// separator): the page the catalogue names for the interface language, when
// it is there, else the English page.
wxString TutorialPagePath(const wxString& programFolder, const wxString& pageName);

#endif
