// The program's entry: the toolkit's main creates the edition's
// application object and runs it.
#include "app/kalto_app.h"

wxIMPLEMENT_APP(CbeApp);
