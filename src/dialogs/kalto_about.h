// The About box, which the edition provides: the framework gets it from
// NewAboutDialog and never names its class. Its pictures come from
// start-up, which loads them; the command that opens the box passes them in.
#ifndef KALTO_DIALOGS_KALTO_ABOUT_H
#define KALTO_DIALOGS_KALTO_ABOUT_H

#include "dialogs/kalto_dialog.h"

class wxIcon;

// The application icon and the two logos, in the order shown. Any may be
// null (start-up found none): the box then shows the ones it has.
struct AboutImages {
    const wxIcon* appIcon = nullptr;
    const wxIcon* orvaneLogo = nullptr;
    const wxIcon* tesmarLogo = nullptr;
};

// The edition's About box; the caller shows it once and deletes it.
KaltoDialog* NewAboutDialog(const AboutImages& images);

#endif
