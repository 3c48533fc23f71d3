/*
 * Feeds scripted reports to a ProgressThrottle and checks, after each one, whether it repaints and
 * what the maximum then is. Replay runs the rows in order against one throttle, so a row's result
 * depends on the rows before it. The time is passed in with each report, so neither a clock nor a
 * window is needed.
 */
#include "dialogs/kalto_progress_dialog.h"

#include <gtest/gtest.h>

namespace {

struct Report {
    long long now;
    int value;
    bool repaints;
    int rangeAfter;
};

void Replay(ProgressThrottle& throttle, const std::vector<Report>& reports)
{
    for (size_t i = 0; i < reports.size(); ++i) {
        const Report& r = reports[i];
        // Accept comes first because it may raise the maximum, which is checked for dropped
        // reports as well.
        EXPECT_EQ(throttle.Accept(r.value, r.now), r.repaints) << "report " << i << " at " << r.now;
        EXPECT_EQ(throttle.Maximum(), r.rangeAfter) << "report " << i << " at " << r.now;
    }
}

TEST(ProgressThrottle, RepaintsAtMostOncePer100Milliseconds)
{
    ProgressThrottle throttle(1000, 5000);
    Replay(throttle, {
                         {5000, 10, true, 1000},  // the first report after construction
                         {5001, 20, false, 1000},
                         {5099, 30, false, 1000},  // 99 ms after: still too early
                         {5100, 40, true, 1000},   // 100 ms after
                         {5150, 50, false, 1000},
                         {5250, 60, true, 1000},  // measured from the last repaint, not the last report
                     });
}

TEST(ProgressThrottle, TheRangeGrowsToALargerValueButNeverShrinks)
{
    ProgressThrottle throttle(100, 0);
    // At 100 the smaller 120 repaints but leaves the range at 150; at 300, 151 raises it by one.
    Replay(throttle, {
                         {0, 150, true, 150},
                         {50, 400, false, 150},  // dropped, even beyond the range
                         {100, 120, true, 150},
                         {200, 150, true, 150},
                         {300, 151, true, 151},
                     });
}

TEST(ProgressThrottle, AReportTooCloseToTheLastRepaintIsDroppedNotDeferred)
{
    ProgressThrottle throttle(10, 0);
    Replay(throttle, {
                         {0, 5, true, 10}, {40, 10, false, 10},  // the final value: the bar does not reach its end
                     });
}

TEST(ProgressThrottle, AnEarlierTimeThanTheLastRepaintIsTooEarly)
{
    ProgressThrottle throttle(10, 1000);
    // 1100 is accepted again, being 100 ms after the repaint at 1000.
    Replay(throttle, {
                         {1000, 1, true, 10},
                         {900, 2, false, 10},
                         {1100, 3, true, 10},
                     });
}

}  // namespace
