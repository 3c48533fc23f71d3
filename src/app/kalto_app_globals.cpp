/*
 * Defines the process-wide pointers, null until start-up fills them, and sets or releases the
 * display name in step with the message boxes' caption.
 */
#include "app/kalto_app_globals.h"

#include <wx/string.h>

#include "dialogs/kalto_dialog.h"

wxString* AppDisplayName = nullptr;
wxConfigBase* AppConfig = nullptr;
wxIcon* AppIcon = nullptr;
wxIcon* OrvaneLogo = nullptr;
wxIcon* TesmarLogo = nullptr;

void SetAppDisplayName(const wxString& name)
{
    delete AppDisplayName;
    AppDisplayName = new wxString(name);
    SetMessageBoxCaption(name);
}

void ReleaseAppDisplayName()
{
    delete AppDisplayName;
    AppDisplayName = nullptr;
    SetMessageBoxCaption(wxString());
}
