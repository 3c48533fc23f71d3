/*
 * Checks the preview's page arithmetic without a window: PreviewFieldTarget turns the typed text
 * and a step into a wanted page, and ChoosePreviewPage clamps that to the document and decides
 * which buttons work and whether to render.
 */
#include <climits>

#include <gtest/gtest.h>

#include "dialogs/kalto_preview_rules.h"

namespace {

TEST(PreviewRules, PagesAreClampedAndButtonsFollow)
{
    const struct {
        long long wanted;
        int count;
        int shown;
        // Page, backward buttons, forward buttons, render. Rendering is asked for only when the
        // clamped page differs from the one showing: 5 of 3 with 3 showing needs none.
        PreviewPage page;
    } cases[] = {
        {1, 3, 0, {1, false, true, true}},
        {2, 3, 1, {2, true, true, true}},
        {3, 3, 2, {3, true, false, true}},
        {5, 3, 3, {3, true, false, false}},
        {0, 3, 2, {1, false, true, true}},
        {-7, 3, 1, {1, false, true, false}},
        {INT_MAX, 12, 1, {12, true, false, true}},
        {INT_MAX + 1LL, 12, 12, {12, true, false, false}},
        {1, 1, 0, {1, false, false, true}},
        // No pages: nothing to show, nothing to press.
        {1, 0, 0, {0, false, false, false}},
        {INT_MAX, 0, 0, {0, false, false, false}},
    };
    for (const auto& c : cases) {
        PreviewPage page = ChoosePreviewPage(c.wanted, c.count, c.shown);
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted << " of " << c.count << " showing " << c.shown);
        EXPECT_EQ(page.page, c.page.page);
        EXPECT_EQ(page.firstEnabled, c.page.firstEnabled);
        EXPECT_EQ(page.nextEnabled, c.page.nextEnabled);
        EXPECT_EQ(page.render, c.page.render);
    }
}

TEST(PreviewRules, ButtonsStepFromTheFieldWithoutOverflow)
{
    EXPECT_EQ(PreviewFieldTarget(ByteString("5"), 1), 6);
    EXPECT_EQ(PreviewFieldTarget(ByteString("5"), -1), 4);
    EXPECT_EQ(PreviewFieldTarget(ByteString("abc"), 0), 0);
    // The text is limited to the int range first and the step is added in a wider type, so the sum
    // goes one past INT_MAX without wrapping.
    EXPECT_EQ(PreviewFieldTarget(ByteString("99999999999"), 1), INT_MAX + 1LL);
    EXPECT_EQ(PreviewFieldTarget(ByteString("-99999999999"), -1), INT_MIN - 1LL);
    EXPECT_EQ(ChoosePreviewPage(PreviewFieldTarget(ByteString("-99999999999"), -1), 3, 0).page, 1);
}

}  // namespace
