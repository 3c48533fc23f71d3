// Text between the program's UTF-8 byte strings and the toolkit's strings,
// for the dialogs that show document text and hand typed text back.
#ifndef KALTO_DIALOGS_KALTO_DIALOG_TEXT_H
#define KALTO_DIALOGS_KALTO_DIALOG_TEXT_H

#include <wx/string.h>

#include "foundation/kalto_string.h"

// The toolkit refuses a whole text for one ill-formed sequence and shows
// nothing, so such bytes are dropped and the rest is shown.
wxString ToDialogText(const ByteString& utf8);
ByteString FromDialogText(const wxString& text);

#endif
