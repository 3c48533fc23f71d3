// The text image and its positions, go to a page, page jumps and search.
#include <climits>
#include <string>

#include "../document/doc_fixture.h"
#include "editor_fixture.h"

namespace {

class TextImageTest : public PaneTest {};

TEST_F(TextImageTest, TwoRowsOfThreeCells)
{
    Build("S\nF\nP : abc\nP : de{甲}", 3, 10);
    ByteString image;
    braille->GetValue(image);
    EXPECT_EQ(Str(image), "abc\r\nde \r\n");
    EXPECT_EQ(braille->GetNumberOfLines(), 2);
    EXPECT_FALSE(braille->IsEmpty());
    EXPECT_EQ(braille->GetLineLength(1), 3);
    EXPECT_EQ(braille->GetLineLength(2), -1);
    EXPECT_EQ(braille->GetLineLength(-1), -1);
    EXPECT_EQ(braille->XYToPosition(3, 1), 7);
    EXPECT_EQ(braille->GetLastPosition(), 11);
    EXPECT_EQ(Str(braille->GetLineText(2)), "");
    // An empty cell of the text pane is an ideographic space.
    EXPECT_EQ(Str(text->GetLineText(1)), "甲\u3000\u3000");
    text->GetValue(image);
    EXPECT_EQ(image.CharCount(), 10);
}

TEST_F(TextImageTest, PositionToXYStaysInsideTheImage)
{
    Build("S\nF\nP : abc\nP : de", 3, 10);
    long x = -1;
    long y = -1;
    EXPECT_FALSE(braille->PositionToXY(-1, &x, &y));
    EXPECT_FALSE(braille->PositionToXY(braille->GetLastPosition(), &x, &y));
    EXPECT_TRUE(braille->PositionToXY(3, &x, &y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(braille->PositionToXY(7, &x, &y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 1);
    // Below the last position but on the row after the last one.
    EXPECT_FALSE(braille->PositionToXY(8, &x, &y));
    EXPECT_EQ(braille->XYToPosition(1, LONG_MAX / 2), -1);
    EXPECT_EQ(braille->XYToPosition(LONG_MAX, 1), -1);
}

TEST_F(TextImageTest, RangesCountCharactersAndJoinRowsWithALineFeed)
{
    Build("S\nF\nP : abc{甲乙丙}\nP : de{丁}", 3, 10);
    EXPECT_EQ(Str(braille->GetRange(1, 6)), "bc\nde");
    EXPECT_EQ(Str(text->GetRange(1, 6)), "乙丙\n丁\u3000");
    EXPECT_EQ(Str(braille->GetRange(5, 5)), "");
    EXPECT_EQ(Str(braille->GetRange(-1, 3)), "");
    EXPECT_EQ(Str(braille->GetRange(5, 100)), "e \n");
    EXPECT_EQ(Str(braille->GetRange(8, 100)), "");
}

TEST_F(TextImageTest, InsertionPointCountsOnTheCaretsPageAndSelectionFromTheStart)
{
    std::string lines;
    for (int i = 0; i < 8; ++i)
        lines += "P : line" + std::to_string(i) + "\n";
    Build("S\nF\n" + lines, 10, 3);
    braille->DoSetCaretPosition(Phrase("line5"), 0);
    EXPECT_EQ(braille->GetInsertionPoint(), 1 + 3 * 11);
    braille->SetAnchorPosition(Phrase("line1"), 2);
    long from = 0;
    long to = 0;
    braille->GetSelection(&from, &to);
    EXPECT_EQ(from, 2 + 1 * 11);
    EXPECT_EQ(to, 5 * 11);
    EXPECT_FALSE(braille->CanRedo());
}

class GotoTest : public PaneTest {
protected:
    void SetUp() override
    {
        // Pages of four rows: rows 0-3, 4-7 (row 5 a spacing line) and 8.
        Build("S\nF\nP : l0\nP : l1\nP : l2\nP : l3\nP space=0,0,1 : l4\nP : l6\nP : l7\nP : l8", 10, 4);
    }
};

TEST_F(GotoTest, PagesAndLinesAreClampedAndBlankLinesAvoided)
{
    const struct {
        int page, line, column;
        Cell cell;
    } cases[] = {
        {0, 0, 1, Cell(0, 0, 0)},
        {-3, 2, 2, Cell(1, 0, 1)},
        {9, 1, 1, Cell(8, 0, 0)},
        {1, 99, 2, Cell(3, 0, 1)},
        // Row 5 is blank: the row below comes before the row above.
        {2, 2, 1, Cell(6, 0, 0)},
        // Past the last page's rows: its nearest row.
        {3, 4, 1, Cell(8, 0, 0)},
        {1, 1, INT_MIN, Cell(0, 0, 0)},
        {1, 1, INT_MAX, Cell(0, 0, 2)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(braille->GotoPosition(c.page, c.line, c.column));
        EXPECT_EQ(CaretCell(*braille), c.cell) << c.page << " " << c.line << " " << c.column;
    }
    RawPageFields(doc).height = 0;
    EXPECT_FALSE(braille->GotoPosition(1, 1, 1));
}

TEST_F(GotoTest, GotoKeepsTheAnchorAndStartsANewUndoStep)
{
    // A run of typing is open at l2.
    braille->SetCaretPosition(Phrase("l2"), 0);
    braille->InsertTextAtCaret(nullptr, "x");
    ASSERT_NE(doc.OpenRun().first, nullptr);
    braille->SetAnchorPosition(Phrase("l1"), 1);
    EXPECT_TRUE(braille->GotoPosition(2, 1, 1));
    EXPECT_EQ(Range(*braille), "l1@1-l4@0");
    EXPECT_EQ(doc.OpenRun().first, nullptr);
}

TEST_F(GotoTest, PageJumps)
{
    braille->DoSetCaretPosition(Phrase("l6"), 1);
    EXPECT_TRUE(braille->MoveToPreviousPage());
    EXPECT_EQ(CaretCell(*braille), Cell(4, 0, 0));
    EXPECT_TRUE(braille->MoveToPreviousPage());
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 0));
    EXPECT_FALSE(braille->MoveToPreviousPage());
    EXPECT_TRUE(braille->MoveToNextPage());
    EXPECT_EQ(CaretCell(*braille), Cell(4, 0, 0));
    EXPECT_TRUE(braille->MoveToNextPage());
    EXPECT_EQ(CaretCell(*braille), Cell(8, 0, 0));
    EXPECT_FALSE(braille->MoveToNextPage());
}

class SearchTest : public PaneTest {};

TEST_F(SearchTest, MatchesRunAcrossPhrasesAndParagraphs)
{
    Build("S\nF\nP : xa\nP : bc | cd");
    EXPECT_TRUE(braille->FindNext("a\nb"));
    EXPECT_EQ(Range(*braille), "xa@1-bc@1");
    EXPECT_TRUE(braille->FindNext("cc"));
    EXPECT_EQ(Range(*braille), "bc@1-cd@1");
    EXPECT_FALSE(braille->FindNext("cc"));
    EXPECT_EQ(Range(*braille), "bc@1-cd@1");
}

TEST_F(SearchTest, AMatchAtTheCaretIsFoundAndWhenSelectedTheNextOne)
{
    Build("S\nF\nP : abcabc");
    EXPECT_TRUE(braille->FindNext("abc"));
    EXPECT_EQ(Range(*braille), "abcabc@0-abcabc@3");
    EXPECT_TRUE(braille->FindNext("abc"));
    EXPECT_EQ(Range(*braille), "abcabc@3-abcabc@6");
    EXPECT_FALSE(braille->FindNext("abc"));
    EXPECT_TRUE(braille->FindPrevious("abc"));
    EXPECT_EQ(Range(*braille), "abcabc@0-abcabc@3");
    DocNode* node = nullptr;
    int offset = 0;
    braille->GetAnchorPosition(&node, &offset);
    EXPECT_EQ(offset, 3);
    EXPECT_FALSE(braille->FindPrevious("abc"));
}

TEST_F(SearchTest, AMatchStartingAtAPhrasesEndStartsTheNextPhraseWithText)
{
    Build("S\nF\nP : xy | cd");
    EXPECT_TRUE(braille->FindNext("cd"));
    EXPECT_EQ(Range(*braille), "cd@0-cd@2");
}

TEST_F(SearchTest, EmptyOrMissingTextAndTheDocumentsEndsFindNothing)
{
    Build("S\nF\nP : abc");
    EXPECT_FALSE(braille->FindNext(""));
    EXPECT_FALSE(braille->FindNext(nullptr));
    EXPECT_FALSE(braille->FindPrevious(""));
    EXPECT_FALSE(braille->FindPrevious(nullptr));
    EXPECT_FALSE(braille->FindPrevious("a"));
    braille->MoveToDocumentEnd();
    EXPECT_FALSE(braille->FindNext("a"));
    EXPECT_TRUE(braille->FindPrevious("a"));
}

// Phrases of 100 or 200 cells fill the first buffer; the match runs across
// the place where the next buffer begins, in both directions, with a short
// pattern and with one over 128 bytes.
TEST_F(SearchTest, AMatchAcrossTheBufferBoundaryIsFound)
{
    for (int size : {100, 200}) {
        std::string phrases;
        for (char c : std::string("abcdef"))
            phrases += std::string(phrases.empty() ? "" : " | ") + std::string(static_cast<size_t>(size), c);
        Build("S\nF\nP : " + phrases);
        int half = size == 100 ? 3 : 75;
        std::string pattern = std::string(static_cast<size_t>(half), 'c') + std::string(static_cast<size_t>(half), 'd');
        EXPECT_TRUE(braille->FindNext(pattern.c_str())) << size;
        std::string c(static_cast<size_t>(size), 'c');
        std::string d(static_cast<size_t>(size), 'd');
        EXPECT_EQ(Range(*braille), c + "@" + std::to_string(size - half) + "-" + d + "@" + std::to_string(half));
        braille->ClearSelection();
        braille->MoveToDocumentEnd();
        EXPECT_TRUE(braille->FindPrevious(pattern.c_str())) << size;
        EXPECT_EQ(Range(*braille), c + "@" + std::to_string(size - half) + "-" + d + "@" + std::to_string(half));
    }
}

TEST_F(SearchTest, ABytePatternInsideACharacterDoesNotMatch)
{
    Build("S\nF\nP : ab{甲乙} | cd{乙}");
    EXPECT_FALSE(text->FindNext("\x94\xB2"));
    // 甲 and only the first bytes of 乙, forward and backward.
    EXPECT_FALSE(text->FindNext("\xE7\x94\xB2\xE4\xB9"));
    text->MoveToDocumentEnd();
    EXPECT_FALSE(text->FindPrevious("\xE7\x94\xB2\xE4\xB9"));
    text->MoveToDocumentStart();
    EXPECT_TRUE(text->FindNext("乙"));
    EXPECT_EQ(Range(*text), "ab@1-ab@2");
    EXPECT_TRUE(text->FindNext("乙"));
    EXPECT_EQ(Range(*text), "cd@0-cd@1");
}

// A match that holds field or section marks is selected only where the
// selection covers exactly its characters and marks: not where it leaves a
// field of a multi-field section short of the section's edges (the selection
// would widen to them) and not where it starts after the first mark of a
// break.
TEST_F(SearchTest, FieldAndSectionMarksMatchWhereASelectionHoldsExactlyThem)
{
    const struct {
        const char* text;
        const char* range;  // "" when nothing is found
    } cases[] = {
        {"b\v\ncd", ""},           {"ab\v\ncd", "ab@0-cd@2"}, {"\v\ncd", ""}, {"\f\v\ne", ""},           {"\ncd", ""},
        {"f\f\v\ng", "ef@1-gh@1"}, {"\f\v\ng", "ef@2-gh@1"},  {"ef\f", ""},   {"ef\f\v\n", "ef@0-gh@0"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Build("S\nF width=10\nP : ab\nF\nP : cd\nS\nF\nP : ef\nS\nF\nP : gh", 30, 10);
        braille->MoveToDocumentStart();
        const std::string before = Range(*braille);
        EXPECT_EQ(braille->FindNext(cases[i].text), *cases[i].range != 0);
        EXPECT_EQ(Range(*braille), *cases[i].range ? cases[i].range : before);
    }
}

}  // namespace
