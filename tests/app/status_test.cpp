/*
 * A caret position is followed from its report to what the status bar shows and what is heard. The
 * cache compares each report with the last one and says whether the fields need rewriting and
 * whether a page was turned, and a recording player stands in for real sound. The rule for page
 * turns and the functions that make the field texts are also tested alone, the latter in English
 * and then in Chinese.
 */
#include "app/kalto_status_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/kalto_sound.h"
#include "app_fixture.h"
#include "kalto_test_catalogue.h"
#include "recording_player.h"

namespace {

// The ordinal is used for the shown page too, so a test in which the two differ has to set
// shownPage afterwards.
StatusPosition At(int ordinal, int row = 1, int column = 1, int count = 8)
{
    StatusPosition p;
    p.shownPage = ordinal;
    p.section = 1;
    p.field = 1;
    p.row = row;
    p.column = column;
    p.ordinal = ordinal;
    p.count = count;
    return p;
}

TEST(PageTurnRule, Table)
{
    // A remembered page below 1 means that none is known yet, so the first move is silent. A jump
    // counts like a single step: from 1 to 8 is one turn down.
    const struct {
        int remembered;
        int now;
        bool soundsOn;
        PageTurn expected;
    } cases[] = {
        {3, 4, true, PageTurn::Down}, {4, 3, true, PageTurn::Up},    {1, 8, true, PageTurn::Down},
        {3, 3, true, PageTurn::None}, {3, 4, false, PageTurn::None}, {-1, 4, true, PageTurn::None},
        {0, 4, true, PageTurn::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecidePageTurn(c.remembered, c.now, c.soundsOn), c.expected)
            << c.remembered << " -> " << c.now << (c.soundsOn ? " on" : " off");
}

// The window's use of the cache: rewrite the fields on a change and play
// what the outcome says through the player.
class PositionReports : public testing::Test {
protected:
    bool Report(const StatusPosition& position, bool soundsOn = true)
    {
        StatusPositionCache::Outcome outcome = cache_.Report(position, soundsOn);
        if (outcome.changed)
            ++rewrites_;
        // The turn is passed on even when it is None, which the player has to accept and the
        // recording one leaves out of its list.
        player_.Play(outcome.turn);
        return outcome.changed;
    }

    StatusPositionCache cache_;
    RecordingPageTurnPlayer player_;
    int rewrites_ = 0;
};

TEST_F(PositionReports, TheFirstReportAfterStartWritesAndNeverSounds)
{
    // A new cache holds a default position, which differs from the first real report and so causes
    // a rewrite.
    EXPECT_EQ(cache_.Last(), StatusPosition());
    EXPECT_TRUE(Report(At(4)));
    EXPECT_TRUE(player_.Played().empty());
    EXPECT_EQ(cache_.Last(), At(4));
}

TEST_F(PositionReports, AnUnchangedPositionDoesNothingAtAll)
{
    Report(At(3, 5, 7));
    EXPECT_FALSE(Report(At(3, 5, 7)));
    EXPECT_EQ(rewrites_, 1);
    // Any one of the seven values counts, the column alone included.
    EXPECT_TRUE(Report(At(3, 5, 8)));
    StatusPosition restarted = At(3, 5, 8);
    // The shown number falls from 3 to 1 while the ordinal stays at 3, as when page numbering
    // restarts. The fields change but no sound is due, because turns are judged by the ordinal.
    restarted.shownPage = 1;
    EXPECT_TRUE(Report(restarted));
    EXPECT_TRUE(player_.Played().empty());
}

TEST_F(PositionReports, PageTurnsSoundByDirection)
{
    // Going from 3 to 4 sounds down and back to 3 sounds up. Moving to row 9 stays on the page,
    // and the step to 5 is made with sounds off, so two turns remain.
    Report(At(3));
    Report(At(4));
    Report(At(3, 2));
    Report(At(3, 9));
    Report(At(5), false);
    EXPECT_EQ(player_.Played(), (std::vector<PageTurn>{PageTurn::Down, PageTurn::Up}));
}

TEST_F(PositionReports, NewOrOpenForgetsThePageSoTheNextReportIsSilent)
{
    Report(At(3));
    cache_.ForgetPage();
    // The same place in the new document still rewrites the fields.
    EXPECT_TRUE(Report(At(3)));
    // Page 3 was remembered again by the silent report before, so going to page 1 now sounds up.
    EXPECT_TRUE(Report(At(1, 1, 1, 2)));
    EXPECT_EQ(player_.Played(), (std::vector<PageTurn>{PageTurn::Up}));
}

TEST(StatusFields, ShownPageIndexStaysInsideThePages)
{
    const struct {
        // An ordinal from 1 to count becomes a zero-based index, so 5 of 8 gives 4. Anything
        // outside gives 0 and is not moved to the nearest end: 9 of 8 gives 0, not 7.
        int ordinal, count, expected;
    } cases[] = {{1, 8, 0}, {5, 8, 4}, {8, 8, 7}, {0, 8, 0}, {9, 8, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ShownPageIndex(c.ordinal, c.count), c.expected) << c.ordinal << "/" << c.count;
}

TEST(StatusFields, TextsInEnglishAndTraditionalChinese)
{
    StatusPosition p = At(5, 12, 30);
    // The three leading numbers are made different from the ordinal, so a mix-up between the shown
    // page and the 5 in "5/8" would be noticed.
    p.shownPage = 1;
    p.section = 2;
    p.field = 3;
    EXPECT_EQ(PositionFieldText(p), "Pg 1   Sect 2   Fld 3   5/8");
    EXPECT_EQ(RowFieldText(p), "Row 12   Col 30");
    EXPECT_EQ(WidthFieldText(true) + WidthFieldText(false), "FullHalf");
    EXPECT_EQ(PaneFieldText(PaneKind::Braille) + PaneFieldText(PaneKind::Text), "BRLTXT");
    EXPECT_EQ(TypingFieldText(true) + TypingFieldText(false), "OVRINS");

    // From here to the end of the test the Chinese catalogue is in force, so the English checks
    // have to come first.
    kalto_test::StagedChineseCatalogue chinese;
    EXPECT_EQ(PositionFieldText(p), wxString::FromUTF8("頁 1   節 2   欄位 3   5/8"));
    EXPECT_EQ(RowFieldText(p), wxString::FromUTF8("列 12   欄 30"));
    EXPECT_EQ(WidthFieldText(true) + WidthFieldText(false), wxString::FromUTF8("全形半形"));
    EXPECT_EQ(PaneFieldText(PaneKind::Braille) + PaneFieldText(PaneKind::Text), wxString::FromUTF8("點字文字"));
    EXPECT_EQ(TypingFieldText(true) + TypingFieldText(false), wxString::FromUTF8("覆寫插入"));
}

}  // namespace
