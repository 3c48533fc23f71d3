// What a pane paints, worked out without a display: the mode-colour sets,
// rules, selection spans over modes, the other pane's phrase outline, the
// caret and drop bars, the caret's place, and the inactive pane following
// the active one.
#include "editor/kalto_pane_paint.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../document/doc_fixture.h"
#include "editor_fixture.h"

namespace {

class PaintTest : public PaneTest {
protected:
    // The row of a pane as painted with the focus in the pane's window.
    RowPaint Plan(PaneKind kind, int row, bool sameWindow = true)
    {
        PaintContext context;
        context.sameWindow = sameWindow;
        RowPaint paint;
        PlanRow(Pane(kind), row, context, paint);
        return paint;
    }
    // Puts the caret of a pane on a cell of the field that holds it, with
    // or without the anchor kept.
    void Caret(KaltoEditorModel& pane, int row, int column, bool extend = false)
    {
        if (extend && !pane.Selection().anchorSection)
            pane.StartSelection();
        pane.SetCaretCell(row, pane.GetLineCursor(row)->FieldAtCell(column), column);
        pane.UpdateSelection();
    }
};

// Three rows a page; sections start on rows 2 (first page) and 3 (second page).
const char kRules[] = "S\nF\nP : aaa\nP : bbb\n"
                      "S\nF\nP : ccc\n"
                      "S\nF\nP : ddd\nP : eee\n";

TEST(ModeColours, TheSetFollowsTheWindowColoursWeightedSum)
{
    struct Case {
        unsigned char r, g, b;
        bool dark;
    } cases[] = {
        {0x80, 0x80, 0x80, true},                                                       // exactly 12,800
        {0x81, 0x81, 0x81, false},                                                      // 12,900
        {0xff, 0xff, 0xff, false}, {0x00, 0x00, 0x00, true}, {0x00, 0xd8, 0x00, true},  // 59 x 216 = 12,744
        {0x00, 0xd9, 0x00, false},                                                      // 59 x 217 = 12,803
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDarkWindowColour(c.r, c.g, c.b), c.dark) << int(c.r) << "," << int(c.g) << "," << int(c.b);

    struct Mode {
        TranslationMode mode;
        unsigned long bright, dark;
    } modes[] = {
        {TranslationMode::UsGrade1, 0xff0000, 0xffaaaa},
        {TranslationMode::UsGrade2, 0xff7f00, 0xffd4aa},
        {TranslationMode::UebGrade1, 0x7f0000, 0x7faaaa},
        {TranslationMode::UebGrade2, 0x7f7f00, 0x7fd4aa},
        {TranslationMode::Cantonese, 0x007f00, 0xaaffaa},
        {TranslationMode::CantoneseDataM, 0x007fff, 0xaaaaff},
        {TranslationMode::CantoneseDataLowerM, 0x7f3f7f, 0xc3aad5},
        {TranslationMode::CantoneseDataP, 0xff00ff, 0xd8aaff},
    };
    for (const Mode& m : modes) {
        unsigned long rgb = 0;
        ASSERT_TRUE(ModeColour(m.mode, false, &rgb)) << ModeByte(m.mode);
        EXPECT_EQ(rgb, m.bright) << ModeByte(m.mode);
        ASSERT_TRUE(ModeColour(m.mode, true, &rgb)) << ModeByte(m.mode);
        EXPECT_EQ(rgb, m.dark) << ModeByte(m.mode);
    }
    // Computer braille and unknown modes paint in the text colour.
    unsigned long rgb = 0x123456;
    EXPECT_FALSE(ModeColour(TranslationMode::ComputerBraille, false, &rgb));
    EXPECT_FALSE(ModeColour(ModeOfByte('Z'), true, &rgb));
    EXPECT_EQ(rgb, 0x123456u);
}

TEST(PaneCharacters, CellsBecomeCharactersAndDamageBecomesReplacements)
{
    EXPECT_EQ(PaneCharacters(ByteString("ab c"), PaneKind::Braille), U"ab c");
    EXPECT_EQ(PaneCharacters(ByteString("a\xC3\xA9", 3), PaneKind::Braille), U"a\uFFFD\uFFFD") << "one cell per byte";
    EXPECT_EQ(PaneCharacters(ByteString("\xE7\x94\xB0\xF0\x9D\x84\x9E"), PaneKind::Text), U"田\U0001D11E");
    // A sequence cut short takes the next byte into its cell; then a stray
    // continuation byte and a control character.
    EXPECT_EQ(PaneCharacters(ByteString("\xE7\x94"
                                        "a\x80\x01",
                                        5),
                             PaneKind::Text),
              U"\uFFFD\uFFFD\uFFFD");
}

TEST_F(PaintTest, APageStartRuleIsSolidASectionStartDottedAndRowZeroHasNone)
{
    Build(kRules, 10, 3);
    ASSERT_EQ(doc.LineCount(), 5);
    ASSERT_EQ(doc.Pages()[1]->firstLine, 3);
    const RowRule expected[] = {RULE_NONE, RULE_NONE, RULE_SECTION, RULE_PAGE, RULE_NONE};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Plan(PaneKind::Braille, row).rule, expected[row]) << "row " << row;
    RowPaint paint = Plan(PaneKind::Braille, 0);
    EXPECT_EQ(paint.y, 0);
    EXPECT_EQ(paint.height, 20);
    EXPECT_EQ(paint.width, 10 * 10 + 12);
}

TEST_F(PaintTest, FieldsAreLaidOutInCellsAndPaintedLastFirst)
{
    Build("S\nF width=4\nP : ab\nF pad=1\nP indent=2,0,0 : cd\n", 12, 5);
    DecorateMixed(doc);
    RowPaint paint = Plan(PaneKind::Braille, 0);
    ASSERT_EQ(paint.fragments.size(), 2u);
    const FragmentPaint& second = paint.fragments[0];
    const FragmentPaint& first = paint.fragments[1];
    EXPECT_EQ(first.field, 0);
    EXPECT_EQ(first.fieldLeft, 6);
    EXPECT_EQ(first.fieldRight, 6 + 40);
    EXPECT_EQ(first.base, 6);
    EXPECT_EQ(first.text, U"ab");
    EXPECT_EQ(second.field, 1);
    EXPECT_EQ(second.fieldLeft, 6 + 50);
    EXPECT_EQ(second.base, 6 + 70) << "the first-line indent moves the text";
    EXPECT_EQ(second.extents, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(second.modes, (std::vector<TranslationMode>{TranslationMode::UsGrade2, TranslationMode::UsGrade2}));
}

TEST_F(PaintTest, ModesAndParagraphMarksFollowThePhrasesAndTheFlags)
{
    Build("S\nF\nP : ab | cd\nP : ef\n", 10, 5);
    DocNode* cd = Phrase("cd");
    cd->AsPhrase()->mode = ModeOfByte('Z');
    Phrase("ab")->AsPhrase()->mode = TranslationMode::Cantonese;
    RowPaint paint = Plan(PaneKind::Braille, 0);
    ASSERT_EQ(paint.fragments.size(), 1u);
    EXPECT_EQ(paint.fragments[0].modes,
              (std::vector<TranslationMode>{TranslationMode::Cantonese, TranslationMode::Cantonese, ModeOfByte('Z'),
                                            ModeOfByte('Z')}));
    EXPECT_FALSE(paint.fragments[0].mark) << "marks are off by default";
    braille->SetShowMarks(true);
    EXPECT_TRUE(Plan(PaneKind::Braille, 0).fragments[0].mark);
    EXPECT_TRUE(Plan(PaneKind::Braille, 1).fragments[0].mark);
}

TEST_F(PaintTest, SelectionSpansNarrowToTheSelectionsEndsInTheActivePaneOnly)
{
    Build("S\nF\nP : abcdef | ghij\n", 6, 5);
    ASSERT_EQ(doc.LineCount(), 2);
    Caret(*braille, 0, 2);
    Caret(*braille, 1, 1, true);
    RowPaint first = Plan(PaneKind::Braille, 0);
    ASSERT_TRUE(first.fragments[0].selected);
    EXPECT_EQ(first.fragments[0].selectLeft, 6 + 20);
    EXPECT_EQ(first.fragments[0].selectRight, 6 + 60) << "to the field's edge";
    RowPaint second = Plan(PaneKind::Braille, 1);
    ASSERT_TRUE(second.fragments[0].selected);
    EXPECT_EQ(second.fragments[0].selectLeft, 6);
    EXPECT_EQ(second.fragments[0].selectRight, 6 + 10);

    EXPECT_FALSE(Plan(PaneKind::Braille, 0, false).fragments[0].selected) << "focus in another window";
    doc.SetActivePane(PaneKind::Text);
    EXPECT_FALSE(Plan(PaneKind::Braille, 0).fragments[0].selected) << "an inactive pane shows no selection";
    brailleView.duringDrag = [&]() {
        EXPECT_TRUE(Plan(PaneKind::Braille, 0, false).fragments[0].selected) << "a drag from the pane shows it anyway";
        return PANE_DRAG_NONE;
    };
    braille->StartDrag();
    EXPECT_EQ(brailleView.drags, 1);

    doc.SetActivePane(PaneKind::Braille);
    Caret(*braille, 0, 2);
    EXPECT_FALSE(Plan(PaneKind::Braille, 0).fragments[0].selected) << "an empty selection paints nothing";
}

TEST_F(PaintTest, SpansAreClampedWhenTheFontMeasuredFewerCharacters)
{
    // A view that measures nothing: every extent is 0 and no index may run
    // past the one entry it gives. Only the text pane goes by the font's
    // widths; braille cells stand on the grid.
    struct Unmeasured : FakeView {
        void GetPartialExtents(const ByteString&, std::vector<int>& widths) const override { widths.assign(1, 0); }
    };
    Build("S\nF\nP : abcdef{abcdef}\n", 10, 5);
    Unmeasured view;
    CbeEditorModel pane(&doc, PaneKind::Text, &view);
    doc.SetActivePane(PaneKind::Text);
    pane.Initialise();
    pane.StartSelection();
    pane.SetCaretCell(0, -1, 5);
    pane.UpdateSelection();
    PaintContext context;
    context.sameWindow = true;
    RowPaint paint;
    PlanRow(pane, 0, context, paint);
    EXPECT_FALSE(paint.fragments[0].selected) << "no width, no span";
    EXPECT_EQ(paint.fragments[0].Extent(99), 0);
    EXPECT_EQ(paint.fragments[0].Extent(-3), 0);
}

// A font as a Chinese locale gives the braille pane: letters from a Latin
// face 10 pixels wide, the blank and the punctuation from a CJK face 8
// pixels wide, as each string is laid out on its own; "!" is 9 wide in
// either.
struct MixedFaceView : FakeView {
    void GetPartialExtents(const ByteString& text, std::vector<int>& widths) const override
    {
        widths.assign(1, 0);
        bool latin = false;
        for (int i = 0; i < text.Length(); ++i)
            latin = latin || (text.Data()[i] >= 'a' && text.Data()[i] <= 'z');
        for (int i = 0; i < text.Length(); ++i) {
            char c = text.Data()[i];
            bool letter = c >= 'a' && c <= 'z';
            // Punctuation among letters takes the Latin face.
            widths.push_back(widths.back() + (c == '!' ? 9 : letter || (latin && c != ' ') ? 10 : 8));
        }
    }
};

TEST_F(PaintTest, BrailleCellsStandOnTheGridWhateverTheGlyphsWidths)
{
    Build("S\nF\nP : ab.c-d.-.;;.;!\n", 20, 5);
    MixedFaceView view;
    view.cellWidth = 10;  // the widest cell, as the window measures it
    CbeEditorModel pane(&doc, PaneKind::Braille, &view);
    pane.Initialise();
    RowPaint paint;
    PlanRow(pane, 0, PaintContext{true}, paint);
    ASSERT_EQ(paint.fragments.size(), 1u);
    const FragmentPaint& f = paint.fragments[0];
    for (int k = 0; k <= 14; ++k)
        EXPECT_EQ(f.Extent(k), 10 * k) << k;
    // A run of cells that the font, laying it out alone, puts at one pitch
    // is drawn whole, spaced onto the grid: "c-d", whose hyphen takes the
    // letters' face, as it is, ";;", alone in the narrower face, with 2
    // pixels more between its cells. One it lays out at no one pitch (";!")
    // goes cell by cell; blanks are not drawn.
    std::vector<std::tuple<std::string, int, int>> pieces;
    for (const FragmentPaint::Piece& piece : f.pieces) {
        std::string cells;
        for (size_t k = piece.from; k < piece.to; ++k)
            cells += static_cast<char>(f.text[k]);
        pieces.emplace_back(cells, piece.x, piece.spacing);
    }
    // Each glyph stands in the middle of its cell, clear of the caret.
    const int base = f.base + kBrailleCellGap / 2;
    EXPECT_EQ(pieces, (std::vector<std::tuple<std::string, int, int>>{{"ab", base, 0},
                                                                      {"c-d", base + 30, 0},
                                                                      {"-", base + 70, 0},
                                                                      {";;", base + 90, 2},
                                                                      {";", base + 120, 0},
                                                                      {"!", base + 130, 0}}));
    // The caret and a click go by the same grid.
    EXPECT_EQ(pane.GetCaretX(0, 0, 10), 100);
    int row = -1;
    int column = -1;
    pane.HitTestCell(kPaneMargin + 71, 1, &row, nullptr, &column);
    EXPECT_EQ(column, 7);
}

TEST_F(PaintTest, TheInactivePaneOutlinesThePhraseUnderTheActiveCaret)
{
    Build("S\nF\nP : ab.{ab } | cde.{cde } | fg{fg}\n", 20, 5);
    Caret(*braille, 0, 4);
    text->Follow();
    EXPECT_EQ(text->Display().followPhrase, Phrase("cde.")->AsPhrase());
    RowPaint paint = Plan(PaneKind::Text, 0);
    ASSERT_TRUE(paint.outline);
    // Text pane characters are 10 pixels in the fake view; "ab " comes first.
    EXPECT_EQ(paint.outlineLeft, 6 + 30);
    EXPECT_EQ(paint.outlineRight, 6 + 70);
    EXPECT_FALSE(Plan(PaneKind::Braille, 0).outline) << "the active pane draws none";
    EXPECT_FALSE(Plan(PaneKind::Text, 0, false).outline) << "nor the inactive one while a dialog has the focus";

    // The text pane's own focus drops the outlined phrase.
    text->OnSetFocus();
    doc.SetActivePane(PaneKind::Braille);
    ASSERT_EQ(text->Display().followPhrase, nullptr);
    paint = Plan(PaneKind::Text, 0);
    ASSERT_TRUE(paint.outline);
    EXPECT_EQ(paint.outlineLeft, 0);
    EXPECT_EQ(paint.outlineRight, paint.width) << "no phrase: the whole row";
}

// A change of the document drops the outline, whose phrase may have left the
// list (into the history, or freed); following outlines the phrase under the
// caret again.
TEST_F(PaintTest, AChangeOfTheDocumentDropsTheOutline)
{
    Build("S\nF\nP : ab.{ab } | cde.{cde } | fg{fg}\n", 20, 5);
    Caret(*braille, 0, 4);
    text->Follow();
    ASSERT_EQ(text->Display().followPhrase, Phrase("cde.")->AsPhrase());
    // The indent copies the paragraph up to the caret's phrase.
    ASSERT_TRUE(braille->ChangeIndent(2, 0));
    text->SyncWithDocument();
    EXPECT_EQ(text->Display().followPhrase, nullptr);
    text->Follow();
    EXPECT_EQ(text->Display().followPhrase, Phrase("cde.")->AsPhrase());
}

TEST_F(PaintTest, FollowingClampsTheCaretIntoThisPanesLine)
{
    Build("S\nF width=10\nP : abcdefgh{abcdefgh}\nF\nP : ij{i} | kl{k}\n", 20, 5);
    Caret(*braille, 0, 13);
    ASSERT_EQ(braille->Selection().caretField, 1);
    text->Follow();
    EXPECT_EQ(text->Selection().caretRow, 0);
    EXPECT_EQ(text->Selection().caretField, 1);
    EXPECT_EQ(text->Selection().stickyCell, 13);
    EXPECT_EQ(text->Selection().caretCell, 12) << "the text pane's field holds two characters";
    EXPECT_EQ(text->Display().followPhrase, Phrase("kl")->AsPhrase());
    EXPECT_TRUE(textView.notifications.empty()) << "the inactive pane posts nothing";
}

TEST_F(PaintTest, TheCaretMarkBeatsTheDropCaretOnlyWithoutASelection)
{
    Build("S\nF width=5\nP : abc\nF\nP : defgh\n", 12, 5);
    Caret(*braille, 0, 1);
    braille->SetCaretMarkVisible(true);
    RowPaint paint = Plan(PaneKind::Braille, 0);
    ASSERT_TRUE(paint.bar);
    // Bars stand astride the boundary before their cell.
    const int astride = BarOffset(PaneKind::Braille);
    EXPECT_EQ(paint.barX, 6 + 10 + astride);

    // A drag from elsewhere over field 1, cell 7.
    braille->OnDragOver(6 + 70, 0, PANE_DRAG_COPY);
    ASSERT_TRUE(braille->DragDrop().dropCaretShown);
    EXPECT_EQ(Plan(PaneKind::Braille, 0).barX, 6 + 10 + astride) << "the caret mark wins";
    Caret(*braille, 0, 3, true);
    paint = Plan(PaneKind::Braille, 0);
    ASSERT_TRUE(paint.bar);
    EXPECT_EQ(paint.barX, 6 + 70 + astride) << "with a selection the drop caret shows";
    braille->OnDragOver(6 + 40, 0, PANE_DRAG_COPY);
    EXPECT_EQ(Plan(PaneKind::Braille, 0).barX, 6 + 30 + astride) << "past the text: the cell after it";
    braille->SetCaretMarkVisible(false);
    braille->OnDragLeave();
    EXPECT_FALSE(Plan(PaneKind::Braille, 0).bar);
}

TEST_F(PaintTest, TheCaretSitsAtItsFieldsRightEdgeAndFollowsTheScroll)
{
    // The first line of the first field ends in a blank that hangs past
    // the field's four cells.
    Build("S\nF width=4\nP : abcd. | efg\nF pad=1\nP : hijk\n", 12, 5);
    ASSERT_EQ(Str(braille->GetLineText(0)), "abcd hijk   ");
    int x = 0;
    int y = 0;
    Caret(*braille, 0, 1);
    const int astride = BarOffset(PaneKind::Braille);
    CaretWindowPosition(*braille, 0, 0, &x, &y);
    EXPECT_EQ(x, 6 + 10 + astride);
    EXPECT_EQ(y, 0);
    braille->SetCaretCell(0, 0, 5);  // after the hanging blank
    CaretWindowPosition(*braille, 0, 0, &x, &y);
    EXPECT_EQ(x, 6 + 40 + astride);
    CaretWindowPosition(*braille, 2, 0, &x, &y);
    EXPECT_EQ(x, 6 + 20 + astride) << "two cells scrolled away";
    // The text pane's caret starts at the boundary: its characters stand
    // side by side as the font lays them out.
    EXPECT_EQ(BarOffset(PaneKind::Text), 0);
}

TEST_F(PaintTest, VisibleRowsStopAtTheDocumentsEnd)
{
    Build(kRules, 10, 3);
    int first = 0;
    int last = 0;
    VisibleRows(*braille, 0, 100, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
    VisibleRows(*braille, 1, 40, &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
}

}  // namespace
