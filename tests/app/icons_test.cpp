/*
 * Loads the three program images and checks that each decodes to 64 by 64 pixels with an alpha
 * channel, then that no two hold the same colours.
 */
#include "app/kalto_icons.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramImages, EachDecodesAsASquareImageWithTransparency)
{
    for (ProgramImage which : {ProgramImage::AppIcon, ProgramImage::OrvaneLogo, ProgramImage::TesmarLogo}) {
        wxImage image = LoadProgramImage(which);
        ASSERT_TRUE(image.IsOk()) << static_cast<int>(which);
        EXPECT_EQ(image.GetSize(), wxSize(64, 64));
        ASSERT_TRUE(image.HasAlpha());
        // Transparent corner, opaque middle.
        EXPECT_EQ(image.GetAlpha(0, 0), 0);
        EXPECT_EQ(image.GetAlpha(32, 32), 255);
    }
}

TEST(ProgramImages, TheThreeAreDifferentPictures)
{
    wxImage app = LoadProgramImage(ProgramImage::AppIcon);
    wxImage orvane = LoadProgramImage(ProgramImage::OrvaneLogo);
    wxImage tesmar = LoadProgramImage(ProgramImage::TesmarLogo);
    // GetData holds three RGB bytes per pixel and no alpha, so images that differ only in
    // transparency count as the same here.
    auto same = [](const wxImage& a, const wxImage& b) { return memcmp(a.GetData(), b.GetData(), 64 * 64 * 3) == 0; };
    EXPECT_FALSE(same(app, orvane));
    EXPECT_FALSE(same(app, tesmar));
    EXPECT_FALSE(same(orvane, tesmar));
}

}  // namespace
