/*
 * Drives a real KaltoProgressDialog through its static progress callback, with a clock the test
 * moves by hand. Time stands still unless fakeNow is changed, so the 100 ms limit is checked
 * without waiting.
 */
#include "dialogs/kalto_progress_dialog.h"

#include <gtest/gtest.h>

#include "kalto_gui_test.h"

namespace {

long long fakeNow = 0;
long long FakeClock()
{
    return fakeNow;
}

class ProgressDialogTest : public kalto_test::GuiTest {};

TEST_F(ProgressDialogTest, ReportsRepaintAtMostEvery100MillisecondsAndRaiseTheRange)
{
    fakeNow = 1000;
    KaltoProgressDialog dialog(wxS("Opening..."), wxS("Reading the document"), 100, nullptr,
                               wxPD_APP_MODAL | wxPD_AUTO_HIDE, FakeClock);
    KaltoProgressDialog::OnProgress(&dialog, 10);
    EXPECT_EQ(dialog.GetValue(), 10);

    fakeNow += 50;
    // At 1050, only 50 ms after the repaint at 1000, the report is dropped whole: 500 moves
    // neither the value nor the range.
    KaltoProgressDialog::OnProgress(&dialog, 500);
    EXPECT_EQ(dialog.GetValue(), 10);
    EXPECT_EQ(dialog.GetRange(), 100);

    // 1100 is exactly 100 ms after that repaint, which is enough.
    fakeNow += 50;
    KaltoProgressDialog::OnProgress(&dialog, 90);
    EXPECT_EQ(dialog.GetValue(), 90);
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog, false));
    EXPECT_FALSE(kalto_test::SaveScreenshot(&dialog, wxS("progress")).empty());

    // Beyond the range: the range grows instead of failing the toolkit's check,
    // and reaching it hides the dialog.
    fakeNow += 100;
    KaltoProgressDialog::OnProgress(&dialog, 120);
    EXPECT_EQ(dialog.GetRange(), 120);
    EXPECT_EQ(dialog.GetValue(), 120);
    EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
