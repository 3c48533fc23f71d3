// The rules the pane model's pieces keep on their own: the order of the
// selection's ends, the anchor, the line-cursor cache's bound and recycling,
// and when the drop caret needs a repaint.
#include <gtest/gtest.h>

#include <vector>

#include "editor/kalto_editor_model.h"
#include "editor/kalto_pane_cursor_cache.h"
#include "editor/kalto_pane_selection.h"

namespace {

// The braces in the table fill these members by position, so their order matters. anchorFirst says
// which end selStart must hold, and sameField is the result expected from OrderEnds.
struct EndsCase {
    const char* what;
    PaneCell anchor;
    int anchorSection;  // 0 or 1
    PaneCell caret;
    int caretSection;
    bool anchorFirst;
    bool sameField;
};

TEST(PaneSelectionTest, OrderEndsPutsTheEarlierEndFirst)
{
    // Field order counts only within one section: with the anchor at row 1, field 1 and the caret
    // at row 5, field 0 of the same section, the caret comes first. Across sections the row
    // decides, so a caret at row 2, field 1 precedes an anchor at row 6, field 0.
    const EndsCase cases[] = {
        {"anchor before the caret on one row", {2, 0, 3}, 0, {2, 0, 7}, 0, true, true},
        {"a reversed anchor", {2, 0, 7}, 0, {2, 0, 3}, 0, false, true},
        {"the row decides before the column", {3, 0, 1}, 0, {2, 0, 9}, 0, false, true},
        {"an anchor on the caret's cell", {4, 1, 5}, 0, {4, 1, 5}, 0, true, true},
        {"fields of one section go by field, not row", {1, 1, 0}, 0, {5, 0, 0}, 0, false, false},
        {"sections go by row, not field", {6, 0, 0}, 1, {2, 1, 0}, 0, false, false},
        {"an anchor in an earlier section", {0, 1, 9}, 0, {8, 0, 0}, 1, true, false},
    };
    SectionInfo sections[2];
    for (const EndsCase& c : cases) {
        SCOPED_TRACE(c.what);
        PaneSelection sel;
        // AnchorAtCaret takes its cell from the caret, so the caret first stands on the anchor's
        // cell and moves to its own only afterwards.
        sel.caretRow = c.anchor.row;
        sel.caretField = c.anchor.field;
        sel.caretCell = c.anchor.cell;
        sel.AnchorAtCaret(&sections[c.anchorSection]);
        sel.caretRow = c.caret.row;
        sel.caretField = c.caret.field;
        sel.caretCell = c.caret.cell;
        // Ends widened for an earlier selection do not stay widened.
        sel.selStart.wholeSection = sel.selEnd.wholeSection = true;
        // Only the caret's section is passed in; the anchor's is the one given to AnchorAtCaret,
        // and must come back in whichever end holds the anchor.
        EXPECT_EQ(sel.OrderEnds(&sections[c.caretSection]), c.sameField);
        const PaneCell first = c.anchorFirst ? c.anchor : c.caret;
        const PaneCell second = c.anchorFirst ? c.caret : c.anchor;
        EXPECT_EQ((PaneCell{sel.selStart.row, sel.selStart.field, sel.selStart.cell}), first);
        EXPECT_EQ((PaneCell{sel.selEnd.row, sel.selEnd.field, sel.selEnd.cell}), second);
        EXPECT_EQ(sel.selStart.section, &sections[c.anchorFirst ? c.anchorSection : c.caretSection]);
        EXPECT_EQ(sel.selEnd.section, &sections[c.anchorFirst ? c.caretSection : c.anchorSection]);
        EXPECT_FALSE(sel.selStart.wholeSection || sel.selEnd.wholeSection);
    }
}

TEST(PaneSelectionTest, AnAnchorSpansCellsOnlyAwayFromTheCaret)
{
    SectionInfo section;
    PaneSelection sel;
    EXPECT_FALSE(sel.SpansCells()) << "no anchor";
    EXPECT_FALSE(sel.ClearAnchor()) << "nothing to drop";
    sel.caretRow = 3;
    sel.caretCell = 4;
    sel.AnchorAtCaret(&section);
    EXPECT_TRUE(sel.HasAnchor());
    EXPECT_FALSE(sel.SpansCells()) << "an empty selection";
    // Row and column stay 3 and 4, so a comparison that left out the field would still call the
    // selection empty.
    sel.caretField = 1;
    EXPECT_TRUE(sel.SpansCells()) << "another field of the same row and column";
    EXPECT_TRUE(sel.ClearAnchor());
    EXPECT_FALSE(sel.HasAnchor());
    EXPECT_FALSE(sel.SpansCells());
    // A dropped anchor reads as row -1 with field and cell 0, not as the old cell 3, 0, 4.
    EXPECT_EQ(sel.Anchor(), (PaneCell{-1, 0, 0}));
}

// A cache holding cursors on the rows, the last one the newest.
void Fill(PaneCursorCache& cache, const std::vector<int>& rows)
{
    cache.Restart(7, new LineCursor());
    cache.At(0)->line = rows.front();
    // One local cursor serves for each row, so Add has to store a copy; entries sharing it would
    // all show the last row.
    LineCursor cursor;
    for (size_t i = 1; i < rows.size(); ++i) {
        cursor.line = rows[i];
        cache.Add(cursor);
    }
}

TEST(PaneCursorCacheTest, HoldsAtMostItsSizeAndRecyclesTheOldest)
{
    PaneCursorCache cache;
    cache.Expire(7);
    EXPECT_FALSE(cache.IsCurrent(7));
    std::vector<int> rows;
    // Steps of two leave a gap between neighbours, so a lookup that misses has a measurable
    // distance.
    for (int i = 0; i < PaneCursorCache::kSize + 5; ++i)
        rows.push_back(2 * i);
    Fill(cache, rows);
    EXPECT_TRUE(cache.IsCurrent(7));
    ASSERT_EQ(cache.Count(), PaneCursorCache::kSize);
    EXPECT_EQ(cache.At(0)->line, rows.back());
    int nearest = -1;
    int distance = -1;
    EXPECT_EQ(cache.Find(rows[4], &nearest, &distance), nullptr) << "the five oldest were recycled";
    // Rows 0 to 8 are gone, so looking for 8 finds 10 as the nearest, two away.
    EXPECT_EQ(cache.At(nearest)->line, rows[5]);
    EXPECT_EQ(distance, 2);
    ASSERT_NE(cache.Find(rows[5], &nearest, &distance), nullptr);

    // A copy of the oldest, asked for in a full cache, is that cursor itself.
    LineCursor* oldest = cache.At(cache.Count() - 1);
    // The slot to be recycled is the source itself, so the same pointer moves to the front and
    // nothing is overwritten.
    EXPECT_EQ(cache.AddCopyOf(cache.Count() - 1), oldest);
    EXPECT_EQ(cache.At(0), oldest);
    // A copy of another entry takes the oldest one's place.
    LineCursor* copy = cache.AddCopyOf(3);
    // The new entry at the front pushes the source from index 3 to 4.
    EXPECT_EQ(copy->line, cache.At(4)->line);
    EXPECT_NE(copy, cache.At(4));
    EXPECT_EQ(cache.Count(), PaneCursorCache::kSize);

    cache.Restart(8, new LineCursor());
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_TRUE(cache.IsCurrent(8));
}

TEST(PaneCursorCacheTest, FindPrefersTheOlderOfTwoEquallyNearCursors)
{
    PaneCursorCache cache;
    Fill(cache, {10, 4, 12});  // newest first: 12, 4, 10
    int nearest = -1;
    int distance = -1;
    EXPECT_EQ(cache.Find(11, &nearest, &distance), nullptr);
    // Both 12 at index 0 and 10 at index 2 are one away from 11; the higher index, the older
    // cursor, wins.
    EXPECT_EQ(nearest, 2);
    EXPECT_EQ(distance, 1);
    EXPECT_EQ(cache.Find(4, &nearest, &distance), cache.At(1));
}

TEST(PaneDragDropTest, TheDropCaretAsksForARepaintOnlyWhenItMoves)
{
    PaneDragDrop drag;
    EXPECT_FALSE(drag.HideDropCaret()) << "never shown";
    EXPECT_TRUE(drag.ShowDropCaret(0, 0, 0)) << "shown on the cell it stood on while hidden";
    EXPECT_FALSE(drag.ShowDropCaret(0, 0, 0));
    EXPECT_TRUE(drag.ShowDropCaret(0, 1, 0));
    EXPECT_TRUE(drag.HideDropCaret());
    EXPECT_FALSE(drag.HideDropCaret());
    // Hiding makes the same cell count as a change again, since the caret has to be drawn anew.
    EXPECT_TRUE(drag.ShowDropCaret(0, 1, 0));
    drag.Reset();
    EXPECT_FALSE(drag.dropCaretShown);
}

}  // namespace
