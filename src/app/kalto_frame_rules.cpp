/*
 * Builds the strings the main window shows or opens from values its callers pass in. ByteString
 * input is taken as UTF-8 and converted by one helper before wxWidgets sees it. The public
 * functions keep no state and do not call each other; outside their arguments they read only the
 * global display name, the message catalogue and, for the tutorial page, the disk.
 */
#include "app/kalto_frame_rules.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "app/kalto_app_globals.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_text.h"

namespace {

wxString FromUtf8(const ByteString& text)
{
    return wxString::FromUTF8(text.Data(), text.Length());
}

}  // namespace

wxString CurrentDisplayName()
{
    return AppDisplayName ? *AppDisplayName : wxString("Kalto");
}

wxString WindowTitle(const ByteString& path, const ByteString& displayName, bool modified,
                     const wxString& appDisplayName)
{
    wxString name = path.Length() > 0 ? wxFileName(FromUtf8(path)).GetFullName() : FromUtf8(displayName);
    if (modified)
        name += " *";
    return name + " - " + appDisplayName;
}

wxString DocumentWildcard(const ByteString& patterns)
{
    PtrArray<ByteString> parts;
    SplitString(parts, patterns.Data(), ";");
    ByteString joined;
    JoinStrings(joined, parts, "; ");
    // The pieces form one format string with two %s, filled in order, so a translated label must
    // keep its single %s: "*.klt;*.btt" gives "Kalto Files (*.klt; *.btt)|*.klt;*.btt|All Files
    // (*.*)|*.*".
    wxString format = _("Kalto Files (%s)") + "|%s|" + _("All Files (*.*)") + "|*.*";
    return wxString::Format(format, FromUtf8(joined), FromUtf8(patterns));
}

wxString PasteLossMessage(int dropped, bool nothingTaken)
{
    if (dropped <= 0)
        return wxString();
    if (nothingTaken)
        return _("Nothing was pasted: the Braille Window holds braille only, and the text has none.");
    return wxString::Format(wxPLURAL("The text was pasted without %d character, which the Braille Window cannot hold.",
                                     "The text was pasted without %d characters, which the Braille Window cannot hold.",
                                     dropped),
                            dropped);
}

wxString TutorialPagePath(const wxString& programFolder, const wxString& pageName)
{
    // Only a bare file name beside the program is taken from the catalogue.
    const bool bare = !pageName.empty() && pageName.find_first_of(wxS("/\\")) == wxString::npos && pageName != "." &&
                      pageName != "..";
    if (bare && wxFileExists(programFolder + pageName))
        return programFolder + pageName;
    // Returned without a look at the disk, so the caller has to check that the page exists.
    return programFolder + kTutorialPage;
}
