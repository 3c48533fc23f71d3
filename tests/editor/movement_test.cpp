// Caret moves, the normalised and widened selection, select-all and
// re-synchronisation after a change.
#include <algorithm>
#include <climits>
#include <set>

#include "../document/doc_fixture.h"
#include "editor_fixture.h"

namespace {

// Two-field, single, two-field, two-field, single and single sections.
const char kSections[] = "S\nF width=10\nP : aaa.bbb.ccc | ddd\nF\nP : eee.fff\n"
                         "S\nF\nP : single | end\n"
                         "S\nF width=10\nP : ggg\nF\nP : hhh\n"
                         "S\nF width=10\nP : iii\nF\nP : jjj\n"
                         "S\nF\nP : last\n"
                         "S\nF\nP : final\n";

// The tests share one pattern: build a document from a small script, put a pane's caret somewhere,
// move it, then compare the caret's cell or the selection's range. A cell is written as row,
// field, cell, counted from 0.
class MoveTest : public PaneTest {
protected:
    // Twenty lines wider than a braille window of 10 cells by 5 rows.
    void BuildLongLinesInASmallWindow()
    {
        // Each line is 31 or 32 cells long, so at a page width of 40 it stays on one row, and the
        // paragraph's number is also its row.
        std::string lines;
        for (int i = 0; i < 20; ++i)
            lines += "P : line" + std::to_string(i) + ".with.a.long.tail.of.cells\n";
        Build("S\nF\n" + lines, 40, 40);
        // The window is set in pixels from the view's own cell size, so it holds 10 cells by 5
        // rows whatever the cell measures.
        brailleView.clientWidth = 10 * brailleView.cellWidth;
        brailleView.clientHeight = 5 * brailleView.cellHeight;
    }
};

// The positions of a walk, with a position repeated by the next cell left
// out: in the text pane lines that show none of their phrase's text name the
// position of the line before.
typedef std::pair<DocNode*, int> Place;

// Maps cells to places in the document. A place is dropped just when it equals the one before it,
// so a walk that returns to an earlier place later on still shows it twice.
std::vector<Place> Positions(KaltoEditorModel& pane, const std::vector<Cell>& cells)
{
    std::vector<Place> positions;
    for (const Cell& c : cells) {
        int offset = 0;
        DocNode* node = pane.GetLineCursor(std::get<0>(c))->CellToPosition(std::get<1>(c), std::get<2>(c), &offset);
        if (positions.empty() || positions.back() != std::make_pair(node, offset))
            positions.emplace_back(node, offset);
    }
    return positions;
}

// Walking right from the document's start visits no cell twice and every
// text position, and walking left retraces it. In the braille pane the walk
// is exactly the cells the caret can stand on, left the same cells back.
TEST_F(MoveTest, WalkingRightVisitsEveryCellOnceAndLeftRetracesIt)
{
    // Both panes walk the same document, built afresh for each. The expected cells and positions
    // come from the line layout, not from the moves, so a fault in the moves cannot hide in both
    // sides of the comparison.
    for (PaneKind kind : {PaneKind::Braille, PaneKind::Text}) {
        Build(kMixedDocument, 30, 6);
        DecorateMixed(doc);
        KaltoEditorModel& pane = Pane(kind);
        std::set<Cell> cells;
        std::set<Place> positions;
        for (int row = 0; row < doc.LineCount(); ++row) {
            LineCursor* cursor = pane.GetLineCursor(row);
            for (int field = 0; field < cursor->fragments.Count(); ++field) {
                int first = 0;
                int end = 0;
                bool ends = false;
                // A field can have no line on a row that another field of the section still fills,
                // so such a field adds nothing.
                if (!cursor->GetLineExtent(field, &first, &end, &ends))
                    continue;
                // The end cell is included because the caret can stand behind the last character.
                // Its position is always noted, but as a cell it counts only where the text ends:
                // an ended line from 0 to 8 gives cells 0 to 8, a wrapped one 0 to 7. A line with
                // no cells still gives its first.
                for (int cell = first; cell <= end; ++cell) {
                    int offset = 0;
                    positions.emplace(cursor->CellToPosition(field, cell, &offset), offset);
                    // The end of a wrapped line is the next line's start.
                    if (cell <= std::max(first, ends ? end : end - 1))
                        cells.insert(Cell(row, field, cell));
                }
            }
        }
        pane.MoveToDocumentStart();
        // The starting cell goes in before the first move, as the loop records only where a move
        // arrived.
        std::vector<Cell> right{CaretCell(pane)};
        // The size bound ends a walk that goes in circles: it stops once one more cell is recorded
        // than the layout has, and the comparisons below then fail instead of the test hanging.
        while (pane.MoveCellRight() && right.size() <= cells.size())
            right.push_back(CaretCell(pane));
        std::vector<Cell> left{CaretCell(pane)};
        while (pane.MoveCellLeft() && left.size() <= cells.size())
            left.push_back(CaretCell(pane));
        // The walk back is turned round so that it can be compared with the walk right, place by
        // place.
        std::reverse(left.begin(), left.end());

        // A set drops repeats, so equal sizes mean that no cell was visited twice.
        EXPECT_EQ(std::set<Cell>(right.begin(), right.end()).size(), right.size()) << "kind " << int(PaneCode(kind));
        EXPECT_EQ(std::set<Cell>(left.begin(), left.end()).size(), left.size()) << "kind " << int(PaneCode(kind));
        std::vector<Place> walked = Positions(pane, right);
        EXPECT_EQ(std::set<Place>(walked.begin(), walked.end()), positions) << "kind " << int(PaneCode(kind));
        // For the text pane the two walks are compared by position, since several of its cells can
        // name the same place; the stricter comparison by cell follows for braille alone.
        EXPECT_EQ(Positions(pane, left), walked) << "kind " << int(PaneCode(kind));
        if (kind == PaneKind::Braille) {
            EXPECT_EQ(std::set<Cell>(right.begin(), right.end()), cells);
            EXPECT_EQ(left, right);
        }
    }
}

TEST_F(MoveTest, LeftCrossesFieldsAndSections)
{
    // The first field of the second section is 8 cells wide, so its text wraps into "aaa.bbb." and
    // "ccc", and the second field starts at cell 8 of the row.
    Build("S\nF\nP : top\nS\nF width=8\nP : aaa.bbb.ccc\nF\nP : xyz", 20, 20);
    // Rows: "top", then "aaa.bbb.xyz", "ccc".
    braille->DoSetCaretPosition(Phrase("xyz"), 0);
    ASSERT_EQ(CaretCell(*braille), Cell(1, 1, 8));
    // Left from a field's start goes to the end of the field before it, on that field's last line:
    // from row 1 down to row 2, behind "ccc", and not to the cell beside it on the same row.
    EXPECT_TRUE(braille->MoveCellLeft());
    EXPECT_EQ(CaretCell(*braille), Cell(2, 0, 3));
    braille->DoSetCaretPosition(Phrase("aaa.bbb.ccc"), 0);
    // From the first field's start the move leaves the section and lands behind "top", and right
    // brings it back to the same cell.
    EXPECT_TRUE(braille->MoveCellLeft());
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 3));
    EXPECT_TRUE(braille->MoveCellRight());
    EXPECT_EQ(CaretCell(*braille), Cell(1, 0, 0));
}

TEST_F(MoveTest, LeftFromAWrappedLinesStartGoesBeforeTheLastCharacterAbove)
{
    // At 8 cells the text breaks into "abc.def." and "ghi", so offset 8 has two cells: the end of
    // row 0 and the start of row 1.
    Build("S\nF\nP : abc.def.ghi", 8, 20);
    // The offset where the second line starts is placed at the first's end.
    braille->DoSetCaretPosition(Phrase("abc.def.ghi"), 8);
    ASSERT_EQ(CaretCell(*braille), Cell(0, 0, 8));
    braille->DoSetCaretPosition(Phrase("abc.def.ghi"), 7);
    // Moving right from offset 7 picks the other cell of offset 8, the start of row 1. Left must
    // then go to cell 7: stopping at cell 8 above would leave the caret at the same place in the
    // text.
    EXPECT_TRUE(braille->MoveCellRight());
    ASSERT_EQ(CaretCell(*braille), Cell(1, 0, 0));
    EXPECT_TRUE(braille->MoveCellLeft());
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 7));
}

TEST_F(MoveTest, DownSkipsSpacingLinesAndKeepsTheStickyCell)
{
    // Two spacing lines follow "abcdef", so the next text is on row 3. The second paragraph wraps
    // after its blank into "xyz." and "uvwxyz" on rows 3 and 4.
    Build("S\nF\nP space=0,0,2 : abcdef\nP : xy | z.uvwxyz", 8, 20);
    braille->DoSetCaretPosition(Phrase("abcdef"), 5);
    // Row 3 ends at cell 4, so the caret is held there, but the wanted cell 5 is remembered and
    // used again on row 4 and on the way back to row 0. At either end of the document the move
    // returns false.
    EXPECT_TRUE(braille->MoveRowDown());
    EXPECT_EQ(CaretCell(*braille), Cell(3, 0, 4));
    EXPECT_TRUE(braille->MoveRowDown());
    EXPECT_EQ(CaretCell(*braille), Cell(4, 0, 5));
    EXPECT_FALSE(braille->MoveRowDown());
    EXPECT_TRUE(braille->MoveRowUp());
    EXPECT_TRUE(braille->MoveRowUp());
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 5));
    EXPECT_FALSE(braille->MoveRowUp());
}

TEST_F(MoveTest, PageMovesGoAWindowAtATimeAndStopAtTheEnds)
{
    std::string lines;
    for (int i = 0; i < 12; ++i)
        lines += "P : line" + std::to_string(i) + "\n";
    Build("S\nF\n" + lines, 20, 30);
    // With 5 rows in the window, page up goes from row 7 to 2 and then stops at 0, since 2 - 5
    // would be above the document. Page down gives 5.
    brailleView.clientHeight = 5 * brailleView.cellHeight;
    braille->DoSetCaretPosition(Phrase("line7"), 3);
    EXPECT_TRUE(braille->MovePageUp());
    EXPECT_EQ(CaretCell(*braille), Cell(2, 0, 3));
    EXPECT_TRUE(braille->MovePageUp());
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 3));
    EXPECT_TRUE(braille->MovePageDown());
    EXPECT_EQ(CaretCell(*braille), Cell(5, 0, 3));
    braille->DoSetCaretPosition(Phrase("line10"), 2);
    // Row 10 + 5 is past the last row, 11, so the caret stops there. The move still returns true
    // because the caret did move.
    EXPECT_TRUE(braille->MovePageDown());
    EXPECT_EQ(CaretCell(*braille), Cell(11, 0, 2));
}

TEST_F(MoveTest, FieldMoves)
{
    Build(kSections, 20, 30);
    braille->DoSetCaretPosition(Phrase("eee.fff"), 2);
    // Field numbers count from 0 within the caret's section, so from "eee.fff" field 0 is the one
    // that starts with "aaa.bbb.ccc". Field 1 starts at cell 10 and holds 7 cells, which puts its
    // end at cell 17. There is no field 2, so that move fails.
    EXPECT_TRUE(braille->MoveToField(0));
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 0));
    EXPECT_TRUE(braille->MoveToFieldEnd(1));
    EXPECT_EQ(CaretCell(*braille), Cell(0, 1, 17));
    EXPECT_FALSE(braille->MoveToField(2));
    braille->DoSetCaretPosition(Phrase("single"), 0);
    // From a section's first field the previous field is the last one of the section before. The
    // following step reaches the document's first field, from which there is no way back.
    EXPECT_TRUE(braille->MoveToPreviousField());
    DocNode* node = nullptr;
    int offset = 0;
    braille->GetCaretPosition(&node, &offset);
    EXPECT_EQ(node, Phrase("eee.fff"));
    EXPECT_TRUE(braille->MoveToPreviousField());
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 0));
    EXPECT_FALSE(braille->MoveToPreviousField());
}

// A field without a line in its section: the scan ends at the section's end
// instead of running into the next section.
TEST_F(MoveTest, MoveToFieldStopsAtTheSectionsEnd)
{
    // The first section's second field has no paragraph, while the next section does have a field
    // 1, "ghi". A scan that ran on would find that one; both moves must fail and leave the caret
    // where it was.
    Build("S\nF width=10\nP : abc\nF\nS\nF width=5\nP : def\nF\nP : ghi", 20, 30);
    Cell before = CaretCell(*braille);
    EXPECT_FALSE(braille->MoveToField(1));
    EXPECT_EQ(CaretCell(*braille), before);
    EXPECT_FALSE(braille->MoveToFieldEnd(1));
    EXPECT_EQ(CaretCell(*braille), before);
}

TEST_F(MoveTest, ParagraphSectionAndDocumentMoves)
{
    Build("S\nF\nP : one | two\nP : {}\nP : three\nS\nF\nP : four\nS\nF\nP : five", 20, 30);
    braille->DoSetCaretPosition(Phrase("two"), 1);
    // The empty paragraph between "two" and "three" is passed over in both directions, and the
    // previous paragraph is entered at its start, "one", not at its last phrase.
    EXPECT_TRUE(braille->MoveToNextParagraph());
    EXPECT_EQ(Range(*braille), "three@0-three@0");
    EXPECT_TRUE(braille->MoveToPreviousParagraph());
    EXPECT_EQ(Range(*braille), "one@0-one@0");
    EXPECT_FALSE(braille->MoveToPreviousParagraph());
    EXPECT_TRUE(braille->MoveToNextSection());
    EXPECT_EQ(Range(*braille), "four@0-four@0");
    EXPECT_TRUE(braille->MoveToPreviousSection());
    EXPECT_EQ(Range(*braille), "one@0-one@0");
    // From inside a section, the move to the previous section first goes to the start of the
    // caret's own section; a second call, made from that start, reaches the section before.
    braille->DoSetCaretPosition(Phrase("five"), 2);
    EXPECT_TRUE(braille->MoveToPreviousSection());
    EXPECT_EQ(Range(*braille), "five@0-five@0");
    EXPECT_TRUE(braille->MoveToPreviousSection());
    EXPECT_EQ(Range(*braille), "four@0-four@0");
    EXPECT_TRUE(braille->MoveToDocumentEnd());
    EXPECT_EQ(Range(*braille), "five@4-five@4");
    EXPECT_FALSE(braille->MoveToNextParagraph());
    EXPECT_TRUE(braille->MoveToDocumentStart());
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 0));
}

TEST_F(MoveTest, SelectionLeavingAMultiFieldSectionCoversItWhole)
{
    Build(kSections, 20, 30);
    // The selection is anchored in the second field of the first section and ends in the next
    // section. The start is widened back to "aaa.bbb.ccc", so that both fields are covered, while
    // the end sits in a single-field section and keeps its offset 2.
    braille->DoSetCaretPosition(Phrase("eee.fff"), 1);
    braille->StartSelection();
    braille->DoSetCaretPosition(Phrase("single"), 2);
    EXPECT_TRUE(braille->Selection().selStart.wholeSection);
    EXPECT_FALSE(braille->Selection().selEnd.wholeSection);
    EXPECT_EQ(Range(*braille), "aaa.bbb.ccc@0-single@2");
}

TEST_F(MoveTest, ReachingTheNextSectionsStartDoesNotDragItIn)
{
    Build(kSections, 20, 30);
    braille->DoSetCaretPosition(Phrase("single"), 1);
    braille->StartSelection();
    // The caret is at the very start of a two-field section, so nothing of that section is
    // selected yet. Widening would take in both of its fields; instead the end is drawn back to
    // the end of the section before, "end" at 3.
    braille->DoSetCaretPosition(Phrase("ggg"), 0);
    EXPECT_EQ(Range(*braille), "single@1-end@3");
    EXPECT_FALSE(braille->Selection().selEnd.wholeSection);
    // Two single-field sections: the end stays where it is.
    braille->DoSetCaretPosition(Phrase("last"), 1);
    braille->StartSelection();
    braille->DoSetCaretPosition(Phrase("final"), 0);
    EXPECT_EQ(Range(*braille), "last@1-final@0");
}

TEST_F(MoveTest, SelectAllWidensFieldSectionRunDocument)
{
    Build(kSections, 20, 30);
    // The caret starts in the third section. Each call widens what the last one selected, so the
    // caret must not be moved between the steps.
    braille->DoSetCaretPosition(Phrase("ggg"), 1);
    brailleView.notifications.clear();
    const struct {
        const char* range;
        int code;
    } steps[] = {
        {"ggg@0-ggg@3", FieldSelected},
        {"ggg@0-hhh@3", SectionSelected},
        {"ggg@0-jjj@3", SectionRunSelected},
        {"aaa.bbb.ccc@0-final@5", DocumentSelected},
    };
    // The third step covers the third and fourth sections, neighbours with two fields each; the
    // single-field sections on both sides end the run. The view is told after every step how far
    // the selection reaches.
    for (const auto& step : steps) {
        braille->SelectAll();
        EXPECT_EQ(Range(*braille), step.range);
        EXPECT_EQ(brailleView.notifications.back(), step.code);
    }
    // In a document of one section with one field, the field, the section and the document are the
    // same range, so the first call already reports the document.
    Build("S\nF\nP : abc | def");
    brailleView.notifications.clear();
    braille->SelectAll();
    EXPECT_EQ(Range(*braille), "abc@0-def@3");
    EXPECT_EQ(brailleView.notifications.back(), DocumentSelected);
}

TEST_F(MoveTest, ManualSelectionRunsFromTheMarkToTheCaret)
{
    Build("S\nF\nP : abc | def | ghi");
    // With no mark set there is nothing to select from, so the call leaves the selection empty.
    braille->RealizeManualSelection();
    EXPECT_TRUE(braille->IsSelectionEmpty());
    braille->DoSetCaretPosition(Phrase("def"), 1);
    // The mark is kept apart from the selection: it survives the caret move that follows, and it
    // is still set after the selection has been made from it.
    braille->MarkManualSelection();
    braille->DoSetCaretPosition(Phrase("ghi"), 2);
    braille->RealizeManualSelection();
    EXPECT_EQ(Range(*braille), "def@1-ghi@2");
    EXPECT_EQ(braille->Selection().manualMarkNode, Phrase("def"));
}

TEST_F(MoveTest, OnlyTheActivePaneReportsCaretMoves)
{
    Build("S\nF\nP : abc");
    braille->MoveCellRight();
    text->MoveCellRight();
    // Both carets have moved, but the braille pane is the active one, so its view alone hears of
    // it.
    EXPECT_EQ(brailleView.notifications, std::vector<int>{CaretMoved});
    EXPECT_TRUE(textView.notifications.empty());
    // Focus makes the text pane the document's active pane. A second focus changes nothing in the
    // document but is reported again.
    text->OnSetFocus();
    EXPECT_EQ(doc.ActivePane(), PaneKind::Text);
    EXPECT_TRUE(text->Display().hasFocus);
    EXPECT_EQ(textView.notifications, std::vector<int>{PaneFocused});
    text->OnSetFocus();
    EXPECT_EQ(textView.notifications, (std::vector<int>{PaneFocused, PaneFocused}));
}

TEST_F(MoveTest, TheViewFollowsTheCaret)
{
    BuildLongLinesInASmallWindow();
    // The view scrolls just far enough: with 5 rows, row 12 is the last one visible when the view
    // starts at 8, and with 10 cells, cell 20 is the last when it starts at 11.
    braille->DoSetCaretPosition(Phrase("line12.with.a.long.tail.of.cells"), 20);
    EXPECT_EQ(brailleView.viewRow, 8);
    EXPECT_EQ(brailleView.viewCell, 11);
    // Going back, one row and one cell are left visible before the caret, so row 3 gives a start
    // of 2 and cell 2 a start of 1.
    braille->DoSetCaretPosition(Phrase("line3.with.a.long.tail.of.cells"), 2);
    EXPECT_EQ(brailleView.viewRow, 2);
    EXPECT_EQ(brailleView.viewCell, 1);
}

// A window may report any start; the caret still brings the view back to it.
TEST_F(MoveTest, TheViewFollowsTheCaretFromAnyStart)
{
    BuildLongLinesInASmallWindow();
    // The extreme values matter because adding the window's size to INT_MAX, or subtracting from
    // INT_MIN, overflows an int.
    for (int start : {INT_MAX, INT_MIN, -1}) {
        SCOPED_TRACE(start);
        brailleView.viewCell = start;
        brailleView.viewRow = start;
        braille->DoSetCaretPosition(Phrase("line12.with.a.long.tail.of.cells"), 20);
        const PaneSelection& sel = braille->Selection();
        const int row = sel.caretRow;
        // GetCaretX answers in pixels, so it is divided by the cell width before it is compared
        // with the view's start, which counts cells.
        const int cell = braille->GetCaretX(row, sel.caretField, sel.caretCell) / brailleView.cellWidth;
        EXPECT_TRUE(brailleView.viewRow <= row && row < brailleView.viewRow + 5) << brailleView.viewRow;
        EXPECT_TRUE(brailleView.viewCell <= cell && cell < brailleView.viewCell + 10) << brailleView.viewCell;
    }
}

// A font that measures 0 must not make the cell a divisor of 0.
TEST_F(MoveTest, CellMetricsStayAtLeastOnePixel)
{
    Build("S\nF\nP : abc.def");
    // The view reports 0, yet the pane stores 1. The page move and the scroll to the caret run
    // afterwards with those sizes.
    brailleView.cellWidth = 0;
    brailleView.cellHeight = 0;
    braille->UpdateCellMetrics();
    EXPECT_EQ(braille->Display().cellWidth, 1);
    EXPECT_EQ(braille->Display().cellHeight, 1);
    EXPECT_TRUE(braille->MovePageDown());
    braille->EnsureCaretVisible();
}

TEST_F(MoveTest, ThePaneKindIsStoredAsOneOrZero)
{
    // The document holds which pane is active, so a second model of the braille kind counts as
    // active at once, without being given the focus.
    KaltoEditorModel other(&doc, PaneKind::Braille, &brailleView);
    ASSERT_EQ(doc.ActivePane(), PaneKind::Braille);
    EXPECT_TRUE(other.IsActivePane());
    EXPECT_EQ(PaneCode(PaneKind::Braille), 1);
    EXPECT_EQ(PaneCode(PaneKind::Text), 0);
    EXPECT_EQ(PaneOfCode(2), PaneKind::Braille) << "any other stored number is the braille pane";
}

TEST_F(MoveTest, SyncRestoresTheSavedSelectionOnlyAfterAChange)
{
    Build("S\nF\nP : abc | def\nP : ghi");
    // Nothing has changed since the build, so this sync must not repaint.
    int refreshes = brailleView.refreshes;
    braille->SyncWithDocument();
    EXPECT_EQ(brailleView.refreshes, refreshes);

    // The saved range is given back to front, from "ghi" to "abc"; after the sync the selection
    // reads in document order.
    doc.RestoreSelection(SelectionRange(Phrase("ghi"), 2, Phrase("abc"), 1));
    text->DoSetCaretPosition(Phrase("ghi"), 1);
    doc.Paginate();
    // A paint asks for rows first; the sync still happens.
    braille->GetLineCursor(0);
    braille->SyncWithDocument();
    text->SyncWithDocument();
    EXPECT_EQ(Range(*braille), "abc@1-ghi@2");
    // The text pane's caret was put in "ghi" before the change, and the sync leaves it at the
    // first cell.
    EXPECT_EQ(CaretCell(*text), Cell(0, 0, 0));
    EXPECT_EQ(brailleView.scrollRows, doc.LineCount());
}

// An undo that shrinks the document with no caret to restore leaves the
// caret's row past the end; it comes back inside.
TEST_F(MoveTest, ACaretLeftPastTheEndComesBackInside)
{
    Build("S\nF\nP : a\nP : b\nP : c\nP : d");
    KaltoEditorModel& pane = *braille;
    pane.DoSetCaretPosition(Phrase("d"), 0);
    ASSERT_EQ(pane.Selection().caretRow, 3);
    DocNode* a = Phrase("a");
    // One phrase takes the place of all nodes from "a" to "d", the paragraph nodes between them
    // included, so four rows become one while the pane's caret still names row 3.
    DocNode* joined = PlaceChain(DetachedChain(": a"), a, Phrase("d"));
    ASSERT_TRUE(doc.RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(a, 0, nullptr, 0),
                               SelectionRange(joined, 0, nullptr, 0), nullptr));
    ASSERT_EQ(doc.LineCount(), 1);
    // An empty range gives the pane no node to go to, so the sync has to bring the row inside by
    // itself. The move afterwards shows that the caret can be used again.
    doc.RestoreSelection(SelectionRange());
    pane.SyncWithDocument();
    EXPECT_EQ(pane.Selection().caretRow, 0);
    EXPECT_TRUE(pane.MoveCellRight());
}

}  // namespace
