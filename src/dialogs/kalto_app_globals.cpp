/*
 * Defines the program-wide pointers, which stay null until they are assigned.
 */
#include "dialogs/kalto_app_globals.h"

wxString* AppDisplayName = nullptr;
wxConfigBase* AppConfig = nullptr;
wxIcon* AppIcon = nullptr;
wxIcon* OrvaneLogo = nullptr;
wxIcon* TesmarLogo = nullptr;
