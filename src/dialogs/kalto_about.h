// The About box. Its pictures come from start-up, which loads them; the
// command that opens the box passes them in.
#ifndef KALTO_DIALOGS_KALTO_ABOUT_H
#define KALTO_DIALOGS_KALTO_ABOUT_H

class wxIcon;

// The application icon and the two logos, in the order shown. Any may be
// null (start-up found none): the box then shows the ones it has.
struct AboutImages {
    const wxIcon* appIcon = nullptr;
    const wxIcon* orvaneLogo = nullptr;
    const wxIcon* tesmarLogo = nullptr;
};

#endif
