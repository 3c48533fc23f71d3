// Process-wide values that need the toolkit: the display name, the
// configuration store and the icons. Start-up sets them once, before the
// first window; until then each is null and readers must cope with that.
// The dialogs do not read them: start-up hands the dialogs what they show
// (the message boxes' caption), and the commands pass in the rest.
#ifndef KALTO_APP_KALTO_APP_GLOBALS_H
#define KALTO_APP_KALTO_APP_GLOBALS_H

class wxConfigBase;
class wxIcon;
class wxString;

// The application's display name, already translated; the caption of every
// message box and part of the main window's title.
extern wxString* AppDisplayName;
// Start-up's display name: AppDisplayName becomes a copy of name, and the
// dialogs get it as the caption of their message boxes. Release deletes it
// and leaves the boxes without a caption.
void SetAppDisplayName(const wxString& name);
void ReleaseAppDisplayName();
// The configuration store every reader and writer of settings uses. The
// toolkit owns the object.
extern wxConfigBase* AppConfig;
// The main window's icon and the two logos of the About box.
extern wxIcon* AppIcon;
extern wxIcon* OrvaneLogo;
extern wxIcon* TesmarLogo;

#endif
