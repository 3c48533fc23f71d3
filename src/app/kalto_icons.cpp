/*
 * Decodes PNG data built into the program, the icon loader going through the bitmap loader and
 * that one through the image loader.
 */
#include "app/kalto_icons.h"

#include <wx/mstream.h>

#include "app/kalto_icon_images.h"

namespace {

struct PngBytes {
    const unsigned char* data;
    size_t size;
};

PngBytes BytesOf(ProgramImage which)
{
    switch (which) {
    case ProgramImage::OrvaneLogo: return {kOrvaneLogoPng, sizeof kOrvaneLogoPng};
    case ProgramImage::TesmarLogo: return {kTesmarLogoPng, sizeof kTesmarLogoPng};
    default: return {kAppIconPng, sizeof kAppIconPng};
    }
}

}  // namespace

wxImage LoadProgramImage(ProgramImage which)
{
    // The PNG handler must be registered before decoding; looking for it first keeps repeated
    // calls from adding another. The toolkit owns the handler once added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    PngBytes png = BytesOf(which);
    wxMemoryInputStream stream(png.data, png.size);
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

wxBitmap LoadProgramBitmap(ProgramImage which)
{
    return wxBitmap(LoadProgramImage(which));
}

wxIcon LoadProgramIcon(ProgramImage which)
{
    wxIcon icon;
    icon.CopyFromBitmap(LoadProgramBitmap(which));
    return icon;
}
