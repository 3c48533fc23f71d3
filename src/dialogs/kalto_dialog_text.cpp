/*
 * Converts between the program's UTF-8 byte strings and toolkit strings; ill-formed bytes are
 * stripped from a local copy, leaving the caller's string unchanged.
 */
#include "dialogs/kalto_dialog_text.h"

#include "foundation/kalto_text.h"

wxString ToDialogText(const ByteString& utf8)
{
    ByteString wellFormed(utf8);
    StripIllFormedUtf8(wellFormed);
    return wxString::FromUTF8(wellFormed.Data(), static_cast<size_t>(wellFormed.Length()));
}

ByteString FromDialogText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ByteString(utf8.data(), static_cast<int>(utf8.length()));
}
