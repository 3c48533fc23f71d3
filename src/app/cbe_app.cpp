// The program's entry: the toolkit's main creates the edition's
// application object and runs it.
#include "app/cbe_app.h"

#include <wx/intl.h>

wxIMPLEMENT_APP(CbeApp);

wxString CbeApp::GetProgramName() const
{
    return "kalto";
}

wxString CbeApp::GetDisplayName() const
{
    return _("Kalto");
}

wxString CbeApp::GetCatalogName() const
{
    return "kalto";
}

wxString CbeApp::GetBrailleFormatName() const
{
    return "CBE_BRAILLE";
}

wxString CbeApp::GetTextFormatName() const
{
    return "CBE_TEXT";
}
