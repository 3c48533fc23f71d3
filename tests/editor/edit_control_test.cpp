// A pane answering as a multi-line edit control: buffer sizes, 16-bit
// packing, -1 arguments, truncation and the scroll clamps.
#include "editor/kalto_edit_control.h"

#include <string>

#include "editor_fixture.h"

namespace {

// Four of the tests use the small document. A position counts the cells of the rows and the
// characters that end each row, so with \r\n the row "abc" takes positions 0 to 4, "de " starts at
// 5, and there are ten in all.
class EditControlTest : public PaneTest {
protected:
    // Two rows of three cells: "abc" and "de ".
    void Small() { Build("S\nF\nP : abc | de\n", 3, 26); }
    // Takes n units as they stand, a NUL among them, so a test can ask for one more than the
    // answer and see whether a terminator or the '#' filler follows.
    std::u16string Units(const char16_t* buffer, long n) { return std::u16string(buffer, static_cast<size_t>(n)); }
};

TEST_F(EditControlTest, GetTextCopiesWhatTheBufferHoldsAndNeverCountsTheNul)
{
    Small();
    KaltoEditControl control(*braille);
    ASSERT_EQ(control.GetTextLength(), 10);
    char16_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(control.GetText(11, buffer), 10);
    EXPECT_EQ(Units(buffer, 11), std::u16string(u"abc\r\nde \r\n") + u'\0');
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(control.GetText(1, buffer), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], u'#');
    EXPECT_EQ(control.GetText(4, buffer), 3);
    EXPECT_EQ(Units(buffer, 4), std::u16string(u"abc") + u'\0');
    EXPECT_EQ(control.GetText(0, buffer), 0);
    EXPECT_EQ(control.GetText(-5, buffer), 0);
    EXPECT_EQ(control.GetText(10, nullptr), 0);

    // With 1 as the second argument a row ends in a single \n, so the same rows take 3 + 1 + 3 + 1
    // = 8.
    KaltoEditControl toolkit(*braille, 1);
    EXPECT_EQ(toolkit.GetText(16, buffer), 8);
    EXPECT_EQ(Units(buffer, 8), u"abc\nde \n");
}

TEST_F(EditControlTest, GetSelPacksBothEndsOrAnswersMinusOnePastSixteenBits)
{
    // 650 rows of 60 cells on a page 100 cells wide: position 65536 is row
    // 642, cell 52.
    std::string description = "S\nF\n";
    for (int i = 0; i < 650; ++i)
        description += "P : " + std::string(60, 'a') + "\n";
    Build(description, 100, 26);
    KaltoEditControl control(*braille);
    // Each row takes 102 positions, its 100 cells and \r\n, so 102 + 5 is cell 5 of row 1. The end
    // needs a seventeenth bit, so the packed answer gives way to -1 while the two out values stay
    // exact.
    control.SetSel(102 + 5, 65536);
    unsigned long start = 0;
    unsigned long end = 0;
    EXPECT_EQ(control.GetSel(&start, &end), -1);
    EXPECT_EQ(start, 107u);
    EXPECT_EQ(end, 65536u);
    EXPECT_EQ(control.GetSel(nullptr, nullptr), -1);
    control.SetSel(102 + 5, 102 * 3 + 9);
    EXPECT_EQ(control.GetSel(&start, &end), 107 | (315L << 16));
    EXPECT_EQ(control.SelectionType(), SELECTION_TEXT | SELECTION_MULTICHAR);
    EditCharRange range = {0, 0};
    EXPECT_EQ(control.ExGetSel(&range), 0);
    EXPECT_EQ(range.cpMin, 107);
    EXPECT_EQ(range.cpMax, 315);
    // One character long, so the multi-character flag must drop out; the answer is the end of the
    // selection.
    range = {204, 205};
    EXPECT_EQ(control.ExSetSel(&range), 205);
    EXPECT_EQ(control.SelectionType(), SELECTION_TEXT);
    control.SetSel(10, 10);
    EXPECT_EQ(control.SelectionType(), SELECTION_EMPTY);
    EXPECT_EQ(control.ExGetSel(nullptr), 0);
    EXPECT_EQ(control.ExSetSel(nullptr), 0);
}

TEST_F(EditControlTest, LineQueriesTakeMinusOneForTheCaretOrSelection)
{
    // Rows of six cells with \r\n start at 0, 8 and 16, and position 24 is just past the last. The
    // short row is padded, so "mn" is six cells long too.
    Build("S\nF\nP : abcdef | ghijkl | mn\n", 6, 26);
    ASSERT_EQ(doc.lineCount, 3);
    KaltoEditControl control(*braille);
    braille->SetCaretCell(1, -1, 2);
    EXPECT_EQ(control.GetLineCount(), 3);
    EXPECT_EQ(control.LineIndex(-1), 8);
    EXPECT_EQ(control.LineIndex(0), 0);
    EXPECT_EQ(control.LineIndex(2), 16);
    EXPECT_EQ(control.LineIndex(3), -1);
    EXPECT_EQ(control.LineIndex(-2), -1);

    EXPECT_EQ(control.LineLength(-1), 6) << "no selection: the width";
    EXPECT_EQ(control.LineLength(17), 6);
    EXPECT_EQ(control.LineLength(24), 0) << "past the last row";
    EXPECT_EQ(control.LineFromChar(-1), 1) << "the caret's row";
    EXPECT_EQ(control.LineFromChar(17), 2);
    EXPECT_EQ(control.LineFromChar(-2), 0) << "taken unsigned: far past the end";
    EXPECT_EQ(control.ExLineFromChar(17), 2);
    EXPECT_EQ(control.ExLineFromChar(-20), 0);
    EXPECT_EQ(control.ExLineFromChar(99), 0);

    // From cell 2 of row 0 to cell 4 of row 1: two cells stand before the selection on its first
    // row and two after it on its last, which makes 4.
    control.SetSel(2, 8 + 4);
    EXPECT_EQ(control.LineLength(-1), 6 - 4 + 2) << "the unselected cells of the first and last rows";
    EXPECT_EQ(control.LineFromChar(-1), 0) << "the selection's first row";
}

TEST_F(EditControlTest, GetLineCutsToTheBufferWithoutANul)
{
    Small();
    KaltoEditControl control(*braille);
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The first unit of the buffer carries its capacity in and the copy then overwrites it, so it
    // must be set again before another copy.
    buffer[0] = 2;
    EXPECT_EQ(control.GetLine(0, buffer), 2);
    EXPECT_EQ(Units(buffer, 3), u"ab#");
    buffer[0] = 7;
    EXPECT_EQ(control.GetLine(1, buffer), 3);
    EXPECT_EQ(Units(buffer, 4), u"de #");
    buffer[0] = 7;
    EXPECT_EQ(control.GetLine(2, buffer), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(control.GetLine(-1, buffer), 0);
    EXPECT_EQ(control.GetLine(0, nullptr), 0);
}

TEST_F(EditControlTest, TextRangesAndLengthRequests)
{
    Small();
    KaltoEditControl control(*braille);
    char16_t buffer[16];
    EditTextRange range = {{0, -1}, buffer};
    EXPECT_EQ(control.GetTextRange(&range), 10);
    EXPECT_EQ(Units(buffer, 11), std::u16string(u"abc\r\nde \r\n") + u'\0');
    range.chrg = {3, 5};
    EXPECT_EQ(control.GetTextRange(&range), 2);
    EXPECT_EQ(Units(buffer, 3), std::u16string(u"\r\n") + u'\0');
    // A backward range, a -1 end with a start other than 0, and a range past the 10 positions each
    // give 0 and still write the terminator.
    for (EditCharRange backwards : {EditCharRange{5, 3}, EditCharRange{4, -1}, EditCharRange{40, 50}}) {
        range.chrg = backwards;
        EXPECT_EQ(control.GetTextRange(&range), 0) << backwards.cpMin << ".." << backwards.cpMax;
        EXPECT_EQ(buffer[0], 0);
    }
    range.chrg = {-7, 2};
    EXPECT_EQ(control.GetTextRange(&range), 2);
    EXPECT_EQ(control.GetTextRange(nullptr), 0);

    struct Case {
        unsigned long flags;
        unsigned int codepage;
        long answer;
    } cases[] = {
        {0, kCodePageUtf16, 10},
        {2, kCodePageUtf16, 10},
        {kLengthNumBytes, kCodePageUtf16, 20},
        {kLengthNumChars | kLengthNumBytes, kCodePageUtf16, 10},
        {0, 1252, kInvalidArgument},
    };
    // Bytes are two per UTF-16 unit, so 10 becomes 20, but the character flag wins when both are
    // given.
    for (const Case& c : cases) {
        EditTextLengthRequest request = {c.flags, c.codepage};
        EXPECT_EQ(control.GetTextLengthEx(&request), c.answer) << c.flags << "/" << c.codepage;
    }
    EXPECT_EQ(control.GetTextLengthEx(nullptr), kInvalidArgument);
}

TEST_F(EditControlTest, ScrollingStaysInsideTheDocument)
{
    std::string description = "S\nF\n";
    for (int i = 0; i < 12; ++i)
        description += "P : row\n";
    Build(description, 10, 26);
    KaltoEditControl control(*braille);
    // The fake window shows five rows.
    EXPECT_EQ(control.Scroll(SCROLL_LINE_UP), 0) << "at the top";
    // Scroll answers 0x10000 plus the rows moved, or plain 0 when nothing moves. Pages of five go
    // from 0 to 5 to 10, then stop at row 11 of the 12, a move of 1.
    EXPECT_EQ(control.Scroll(SCROLL_PAGE_DOWN), 0x10000 + 5);
    EXPECT_EQ(control.GetFirstVisibleLine(), 5);
    EXPECT_EQ(control.Scroll(SCROLL_PAGE_DOWN), 0x10000 + 5);
    EXPECT_EQ(control.Scroll(SCROLL_PAGE_DOWN), 0x10000 + 1) << "no further than the last row";
    EXPECT_EQ(control.GetFirstVisibleLine(), 11);
    EXPECT_EQ(control.Scroll(SCROLL_LINE_DOWN), 0);
    EXPECT_EQ(control.Scroll(7), 0) << "an unknown action";
    EXPECT_EQ(control.Scroll(SCROLL_LINE_UP), 0x10000 + 1);

    // Cells come first, rows second. Both requests are far out of range: the cell stops at 0 and
    // the row at 11, up from the 10 that the last step left.
    EXPECT_EQ(control.LineScroll(-1000000000L, 2000000000L), 1);
    EXPECT_EQ(brailleView.viewCell, 0);
    EXPECT_EQ(brailleView.viewRow, 11);
    EXPECT_EQ(control.LineScroll(3, -4), 1);
    EXPECT_EQ(brailleView.viewCell, 3);
    EXPECT_EQ(brailleView.viewRow, 7);
}

TEST_F(EditControlTest, PointsAndCellsFromTheMarginAndCellSizeLessTheScroll)
{
    Small();
    KaltoEditControl control(*braille);
    // A cell is 10 by 20 and the margin 6. Position 7 is row 1, cell 2, so x = 6 + 2 * 10 and y =
    // 20, with y in the high half.
    EXPECT_EQ(control.PosFromChar(5 + 2), (6 + 20) | (20L << 16));
    brailleView.viewCell = 1;
    brailleView.viewRow = 1;
    EXPECT_EQ(control.PosFromChar(5 + 2), 6 + 10);
    EXPECT_EQ(control.PosFromChar(0) & 0xFFFF, (6 - 10) & 0xFFFF) << "scrolled off: negative, cut to 16 bits";
    EXPECT_EQ(control.CharFromCell(1, 2), 7 | (1L << 16));
    long row = 0;
    long cell = 0;
    // x = 25 less the margin is 19, one cell in, and y = 19 is still the first visible row; adding
    // the scroll of 1 to each gives row 1, cell 2.
    ASSERT_TRUE(control.CellFromPoint(6 + 10 + 9, 19, &row, &cell));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(cell, 2);
    EXPECT_FALSE(control.CellFromPoint(3, 0, &row, &cell)) << "in the margin";
    EXPECT_FALSE(control.CellFromPoint(6, 20, &row, &cell)) << "below the last row";
    EditRect rect = {1, 1, 1, 1};
    EXPECT_EQ(control.GetRect(&rect), 0);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 40);
    EXPECT_EQ(control.GetMargins(), 0x00060006);
    EXPECT_EQ(control.GetLimitText(), -1);
}

}  // namespace
