// The program's icon and the two logos, drawn for the project and built into
// the program as PNG images. Start-up keeps them in the application's icon
// globals; these loaders only decode them.
#ifndef KALTO_APP_KALTO_ICONS_H
#define KALTO_APP_KALTO_ICONS_H

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

enum class ProgramImage { AppIcon, OrvaneLogo, TesmarLogo };

// The decoded image, 64 by 64 with transparency; needs no display.
wxImage LoadProgramImage(ProgramImage which);
// As the toolkit's bitmap and icon, for windows (the toolkit must be running).
wxBitmap LoadProgramBitmap(ProgramImage which);
wxIcon LoadProgramIcon(ProgramImage which);

#endif
