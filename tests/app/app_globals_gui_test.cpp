// What start-up's display name reaches beyond the application: every
// message box shows it as caption until start-up releases it.
#include <gtest/gtest.h>

#include "app/kalto_app_globals.h"
#include "dialogs/kalto_dialog.h"
#include "kalto_gui_test.h"

namespace {

using kalto_test::ExpectMessageBox;
using kalto_test::MessageBoxSeen;

class AppDisplayNameTest : public kalto_test::GuiTest {
protected:
    void TearDown() override
    {
        ReleaseAppDisplayName();
        GuiTest::TearDown();
    }

    wxString ShownCaption()
    {
        MessageBoxSeen seen;
        wxTEST_DIALOG(KaltoMessageBox(wxS("notice"), wxOK), ExpectMessageBox(wxID_OK, &seen));
        EXPECT_TRUE(seen.shown);
        return seen.caption;
    }
};

TEST_F(AppDisplayNameTest, MessageBoxesTakeTheNameFromStartUpUntilItIsReleased)
{
    SetAppDisplayName(wxS("Kalto"));
    ASSERT_NE(AppDisplayName, nullptr);
    EXPECT_EQ(*AppDisplayName, wxS("Kalto"));
    EXPECT_EQ(ShownCaption(), wxS("Kalto"));
    ReleaseAppDisplayName();
    EXPECT_EQ(AppDisplayName, nullptr);
    EXPECT_TRUE(ShownCaption().empty());
}

}  // namespace
