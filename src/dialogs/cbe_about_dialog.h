// The Cantonese edition's About box: the application icon and the two
// logos, the program's name and version, and the credits of the libraries
// and data the program uses. Framework code gets it from NewAboutDialog.
#ifndef KALTO_DIALOGS_CBE_ABOUT_DIALOG_H
#define KALTO_DIALOGS_CBE_ABOUT_DIALOG_H

#include "dialogs/kalto_about.h"

class CbeAboutDialog : public KaltoDialog {
public:
    explicit CbeAboutDialog(const AboutImages& images);
};

#endif
