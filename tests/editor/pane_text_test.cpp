// A pane's text as a screen reader reads it: characters, words (a Cantonese
// phrase is one word; ' ' and U+3000 are blanks), lines, the caret and the
// selection, extents and hit points, clamped offsets, and the changes
// reported after edits.
#include "editor/kalto_pane_text.h"

#include "editor/kalto_pane_paint.h"

#include <random>
#include <string>

#include "../document/doc_fixture.h"
#include "editor_fixture.h"

namespace {

// Cantonese 我們 and 今天, then English "hello " and "world", on a row of 20.
const char kWords[] =
    "S\nF\n"
    "P : ngo.{我們} | gam.{今天} | hello.{hello } | world{world}\n"
    "P : ab.cd{ab\xE3\x80\x80" "cd} | xb{\xF0\x9D\x84\x9E" "b}\n";

class PaneTextTest : public PaneTest {
protected:
    void SetUp() override
    {
        Build(kWords, 20, 26);
        for (DocNode* node : PhraseNodes(doc.head))
            node->AsPhrase()->mode = Dots(node->AsPhrase()->braille).size() == 4 ? 'C' : '2';
    }
    // The unit around an offset as "text[start,end)".
    std::string Unit(KaltoPaneText& pane, long offset, TextBoundary boundary, TextSide side = TEXT_AT)
    {
        long start = -1;
        long end = -1;
        std::string text = Str(pane.TextAtBoundary(offset, boundary, side, &start, &end));
        return text + "[" + std::to_string(start) + "," + std::to_string(end) + ")";
    }
};

// A row of the text pane: its text, count ideographic spaces, the line end.
std::string Padded(const std::string& row, int count)
{
    std::string out = row;
    for (int i = 0; i < count; ++i)
        out += "\xE3\x80\x80";
    return out + "\n";
}

TEST(PaneStates, AnEditableMultiLineTextReadOnlyWhenDisabled)
{
    PaneStates on = PaneAccessibleStates(true, true);
    EXPECT_TRUE(on.editable);
    EXPECT_FALSE(on.readOnly);
    EXPECT_TRUE(on.multiLine);
    EXPECT_TRUE(on.focusable);
    EXPECT_TRUE(on.focused);
    PaneStates off = PaneAccessibleStates(false, false);
    EXPECT_FALSE(off.editable);
    EXPECT_TRUE(off.readOnly);
    EXPECT_FALSE(off.focused);
    EXPECT_STREQ(PaneAccessibleName(true), "Braille Window");
    EXPECT_STREQ(PaneAccessibleName(false), "Text Window");
}

TEST_F(PaneTextTest, TheTextIsEveryRowPaddedWithALineEndAndOffsetsAreClamped)
{
    KaltoPaneText text(*this->text);
    ASSERT_EQ(doc.lineCount, 2);
    EXPECT_EQ(text.Stride(), 21);
    EXPECT_EQ(text.CharacterCount(), 42);
    const std::string all = Padded("我們今天hello world", 5) + Padded("ab\xE3\x80\x80" "cd\xF0\x9D\x84\x9E" "b", 13);
    EXPECT_EQ(Str(text.GetText(0, -1)), all);
    EXPECT_EQ(Str(text.GetText(-9, 2)), "我們");
    EXPECT_EQ(Str(text.GetText(19, 23)), "\xE3\x80\x80\nab");
    EXPECT_EQ(Str(text.GetText(40, 1000000)), "\xE3\x80\x80\n");
    EXPECT_EQ(Str(text.GetText(5, 2)), "");
    EXPECT_EQ(text.CharacterAt(26), U'\U0001D11E') << "a character outside the BMP is one";
    EXPECT_EQ(text.CharacterAt(23), U'\u3000');
    EXPECT_EQ(text.CharacterAt(20), U'\n');
    EXPECT_EQ(text.CharacterAt(42), 0u);
    EXPECT_EQ(text.CharacterAt(-1), 0u);

    KaltoPaneText cells(*braille);
    EXPECT_EQ(Str(cells.GetText(0, 21)), "ngo gam hello world \n");
}

TEST_F(PaneTextTest, ACantonesePhraseIsOneWordAndBlanksSeparateWords)
{
    KaltoPaneText text(*this->text);
    EXPECT_EQ(Unit(text, 0, BOUNDARY_WORD_START), "我們[0,2)");
    EXPECT_EQ(Unit(text, 3, BOUNDARY_WORD_START), "今天[2,4)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_WORD_START), "hello [4,10)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_WORD_END), "hello[4,9)");
    EXPECT_EQ(Unit(text, 10, BOUNDARY_WORD_END), " world[9,15)");
    // The ideographic space separates, the non-BMP character is one letter.
    EXPECT_EQ(Unit(text, 21, BOUNDARY_WORD_START), "ab\xE3\x80\x80[21,24)");
    EXPECT_EQ(Unit(text, 24, BOUNDARY_WORD_START), "cd\xF0\x9D\x84\x9E" "b" + Padded("", 13) + "[24,42)");
    EXPECT_EQ(Unit(text, 26, BOUNDARY_WORD_END), "\xE3\x80\x80" "cd\xF0\x9D\x84\x9E" "b[23,28)");

    EXPECT_EQ(Unit(text, 3, BOUNDARY_WORD_START, TEXT_BEFORE), "我們[0,2)");
    EXPECT_EQ(Unit(text, 3, BOUNDARY_WORD_START, TEXT_AFTER), "hello [4,10)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_WORD_END, TEXT_BEFORE), "今天[2,4)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_WORD_END, TEXT_AFTER), " world[9,15)");
    EXPECT_EQ(Unit(text, 0, BOUNDARY_WORD_START, TEXT_BEFORE), "[0,0)");
    EXPECT_EQ(Unit(text, 42, BOUNDARY_WORD_START, TEXT_AFTER), "[42,42)");

    long start = 0;
    long end = 0;
    EXPECT_EQ(Str(text.StringAtOffset(2, GRANULARITY_WORD, &start, &end)), "今天");
    EXPECT_EQ(Str(text.StringAtOffset(2, GRANULARITY_CHAR, &start, &end)), "今");
    EXPECT_EQ(end, 3);
}

TEST_F(PaneTextTest, LinesAreRowsWithTheirLineEnds)
{
    KaltoPaneText text(*braille);
    const std::string first = "ngo gam hello world \n";
    const std::string second = "ab cdxb             \n";
    ASSERT_EQ(Str(text.GetText(21, 42)), second);
    EXPECT_EQ(Unit(text, 25, BOUNDARY_LINE_START), second + "[21,42)");
    EXPECT_EQ(Unit(text, 20, BOUNDARY_LINE_START), first + "[0,21)") << "the line end is its row's";
    EXPECT_EQ(Unit(text, 25, BOUNDARY_LINE_END), "\n" + second.substr(0, 20) + "[20,41)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_LINE_END), first.substr(0, 20) + "[0,20)");
    EXPECT_EQ(Unit(text, 25, BOUNDARY_LINE_START, TEXT_BEFORE), first + "[0,21)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_LINE_START, TEXT_BEFORE), "[0,0)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_LINE_START, TEXT_AFTER), second + "[21,42)");
    EXPECT_EQ(Unit(text, 42, BOUNDARY_LINE_START, TEXT_AFTER), "[42,42)");
    EXPECT_EQ(Unit(text, 42, BOUNDARY_LINE_START), second + "[21,42)") << "the end is on the last line";
    EXPECT_EQ(Unit(text, 1000, BOUNDARY_CHAR), "[42,42)");
    EXPECT_EQ(Unit(text, -3, BOUNDARY_CHAR), "n[0,1)");
    EXPECT_EQ(Unit(text, 3, BOUNDARY_CHAR, TEXT_BEFORE), "o[2,3)");
    EXPECT_EQ(Unit(text, 3, BOUNDARY_CHAR, TEXT_AFTER), "g[4,5)");
    long start = 0;
    long end = 0;
    EXPECT_EQ(Str(text.StringAtOffset(30, GRANULARITY_LINE, &start, &end)), second);
    EXPECT_EQ(Str(text.StringAtOffset(30, GRANULARITY_PARAGRAPH, &start, &end)), second);
}

TEST_F(PaneTextTest, TheCaretAndTheSelectionAreOffsetsOfTheirCells)
{
    Build("S\nF width=6\nP : abcd\nF\nP : efgh. | ijklmnop\n", 14, 26);
    ASSERT_EQ(doc.lineCount, 2);
    KaltoPaneText text(*braille);
    EXPECT_EQ(text.CaretOffset(), 0);
    text.SetCaretOffset(15 + 9);
    EXPECT_EQ(CaretCell(*braille), Cell(1, 1, 9)) << "the field that holds the cell";
    EXPECT_EQ(text.CaretOffset(), 24);
    EXPECT_EQ(brailleView.notifications.back(), CaretMoved);
    text.SetCaretOffset(-40);
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 0));
    text.SetCaretOffset(1000000);
    EXPECT_EQ(braille->caretRow, doc.lineCount - 1);
    braille->caretColumn = 2147483647;  // End on a blank line leaves it so
    EXPECT_EQ(text.CaretOffset(), (doc.lineCount - 1) * 15L + 14);

    text.SetSelection(1, 3);
    long start = 0;
    long end = 0;
    EXPECT_EQ(text.SelectionCount(), 1);
    ASSERT_TRUE(text.GetSelection(&start, &end));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(text.CaretOffset(), 3);
    text.SetSelection(7, 7);
    EXPECT_EQ(text.SelectionCount(), 0);
    EXPECT_FALSE(text.GetSelection(&start, &end));
    EXPECT_EQ(start, 0);
    text.SetSelection(-5, 2);
    EXPECT_TRUE(text.GetSelection(&start, &end));
    EXPECT_EQ(start, 0);
    text.RemoveSelection();
    EXPECT_EQ(text.SelectionCount(), 0);
}

TEST_F(PaneTextTest, ExtentsAndPointsComeFromTheMarginAndCellSizeLessTheScroll)
{
    KaltoPaneText text(*braille);
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    text.CharacterExtents(21 + 3, &x, &y, &w, &h);
    EXPECT_EQ(x, 6 + 30);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
    brailleView.viewCell = 2;
    brailleView.viewRow = 1;
    text.CharacterExtents(21 + 3, &x, &y, &w, &h);
    EXPECT_EQ(x, 6 + 10);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(text.OffsetAtPoint(6 + 10 + 9, 19), 21 + 3);
    text.CharacterExtents(99999, &x, &y, &w, &h);
    EXPECT_EQ(y, 0) << "clamped to the last character";
    EXPECT_EQ(text.OffsetAtPoint(2, 5), -1);
    EXPECT_EQ(text.OffsetAtPoint(6, 20), -1) << "below the last row";
    EXPECT_EQ(text.OffsetAtPoint(6 + 180, 0), -1) << "past the row's cells";
}

// Replaces document phrases first..last (indexes among the phrase nodes) by
// a chain, as an edit does; true when the history took it.
bool Replace(KaltoFile& doc, int first, int last, const std::string& chain)
{
    std::vector<DocNode*> phrases = PhraseNodes(doc.head);
    DocNode* caret = PlaceChain(DetachedChain(chain), phrases[static_cast<size_t>(first)],
                                phrases[static_cast<size_t>(last)]);
    return doc.PushUndo(nullptr, SelectionRange(phrases[static_cast<size_t>(first)], 0, nullptr, 0), caret, 1,
                        nullptr, 0) != nullptr;
}

// The text after changes: the old text with each applied in turn; a
// removal must remove what the text holds there.
std::u32string Applied(std::u32string text, const std::vector<TextChange>& changes)
{
    for (const TextChange& change : changes) {
        std::u32string characters = PaneCharacters(change.text, false);
        EXPECT_EQ(static_cast<long>(characters.size()), change.length);
        if (change.inserted) {
            text.insert(static_cast<size_t>(change.offset), characters);
        } else {
            EXPECT_EQ(text.substr(static_cast<size_t>(change.offset), characters.size()), characters);
            text.erase(static_cast<size_t>(change.offset), characters.size());
        }
    }
    return text;
}

// The changes as "+offset text" and "-offset text".
std::string Said(const std::vector<TextChange>& changes)
{
    std::string out;
    for (const TextChange& change : changes)
        out += (out.empty() ? "" : " ") + std::string(change.inserted ? "+" : "-") + std::to_string(change.offset) +
               Str(change.text);
    return out;
}

TEST_F(PaneTextTest, AnEditIsReportedAsTheTextRemovedAndInserted)
{
    KaltoPaneText text(*this->text);
    KaltoPaneText cells(*braille);
    std::vector<TextChange> changes;
    EXPECT_FALSE(text.TakeChanges(changes)) << "nothing is tracked";
    text.StartTracking();
    cells.StartTracking();
    EXPECT_FALSE(text.TakeChanges(changes)) << "no change";
    ASSERT_TRUE(Replace(doc, 1, 1, ": gam.{今日}"));
    text.NoteEdit(doc.GetChangedFirst(), doc.GetChangedLast());
    ASSERT_TRUE(text.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "-3天 +3日");
    EXPECT_FALSE(text.TakeChanges(changes)) << "reported once";
    EXPECT_FALSE(cells.TakeChanges(changes)) << "the braille did not change";

    // Undo gives no range: every row is compared.
    doc.Undo();
    ASSERT_TRUE(text.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "-3日 +3天");
    text.StopTracking();
    doc.Redo();
    EXPECT_FALSE(text.TakeChanges(changes));
}

// Contracted braille is shorter than its print: a row of the text pane may
// hold more characters than the page has cells, and the pane shows them
// all. The reader gets them all too, and the caret and the selection past
// the page width where the pane has them.
TEST_F(PaneTextTest, ATextRowLongerThanThePageIsReadWhole)
{
    Build("S\nF\nP : x.y{the and the}\nP : ab{ab}\n", 8, 26);
    ASSERT_EQ(doc.lineCount, 2);
    KaltoPaneText text(*this->text);
    const std::string first = "the and the\n";
    const std::string second = Padded("ab", 6);
    EXPECT_EQ(Str(text.GetText(0, -1)), first + second);
    EXPECT_EQ(text.CharacterCount(), 12 + 9);
    EXPECT_EQ(text.CharacterAt(10), U'e');
    EXPECT_EQ(text.CharacterAt(11), U'\n');
    EXPECT_EQ(text.CharacterAt(12), U'a');
    EXPECT_EQ(Unit(text, 9, BOUNDARY_WORD_START), "the\n[8,12)");
    EXPECT_EQ(Unit(text, 3, BOUNDARY_LINE_START), first + "[0,12)");
    EXPECT_EQ(Unit(text, 13, BOUNDARY_LINE_START), second + "[12,21)");
    EXPECT_EQ(Unit(text, 13, BOUNDARY_LINE_END), "\n" + second.substr(0, second.size() - 1) + "[11,20)");

    text.SetCaretOffset(10);
    EXPECT_EQ(CaretCell(*this->text), Cell(0, 0, 10));
    EXPECT_EQ(text.CaretOffset(), 10);
    this->text->caretColumn = 11;  // End on the row
    EXPECT_EQ(text.CaretOffset(), 11);
    text.SetCaretOffset(12);
    EXPECT_EQ(CaretCell(*this->text), Cell(1, 0, 0));
    text.SetSelection(4, 11);
    long start = 0;
    long end = 0;
    ASSERT_TRUE(text.GetSelection(&start, &end));
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 11);

    text.StartTracking();
    ASSERT_TRUE(Replace(doc, 0, 0, ": x.y{the and then}"));
    text.NoteEdit(doc.GetChangedFirst(), doc.GetChangedLast());
    std::vector<TextChange> changes;
    ASSERT_TRUE(text.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "+11n");
    EXPECT_EQ(Str(text.GetText(13, -1)), second) << "the next row starts one later";
}

TEST_F(PaneTextTest, TypingPushesBlanksOutOfTheRowAndDeletingPullsThemIn)
{
    KaltoPaneText cells(*braille);
    cells.StartTracking();
    std::vector<TextChange> changes;
    // "ngo gam hello world " on a row of 20: a cell typed into "gam".
    ASSERT_TRUE(Replace(doc, 1, 1, ": gaxm."));
    ASSERT_TRUE(cells.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "+6x -20 ");
    ASSERT_TRUE(Replace(doc, 1, 1, ": gm."));
    ASSERT_TRUE(cells.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "-5ax +18  ");
    ASSERT_TRUE(Replace(doc, 3, 3, ": worlds"));
    ASSERT_TRUE(cells.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "+18s -19 ") << "typed at the row's end";
}

// Random edits and undos across single and multi-field sections: the
// changes worked out from each edit's range, and those of comparing every
// row, applied to the old text give the new one.
TEST_F(PaneTextTest, RangedChangesEqualWholeComparisons)
{
    std::mt19937 random(7);
    std::string description;
    for (int s = 0; s < 4; ++s) {
        description += s % 2 ? "S\nF width=12\n" : "S\nF\n";
        for (int p = 0; p < 5; ++p)
            description += RandomParagraph(random) + "\n";
        if (s % 2) {
            description += "F pad=1\n";
            description += RandomParagraph(random) + "\n";
        }
    }
    Build(description, 30, 8);
    for (int kind : {1, 0}) {
        KaltoPaneText ranged(Pane(kind));
        KaltoPaneText whole(Pane(kind));
        ranged.StartTracking();
        whole.StartTracking();
        const char* const chains[] = {": x", ": longer.words.here.to.wrap.a.line", ": a\nP : b",
                                      ": c\nP space=1,0,1 : d"};
        for (int step = 0; step < 60; ++step) {
            std::u32string before = PaneCharacters(whole.GetText(0, -1), false);
            int count = static_cast<int>(PhraseNodes(doc.head).size());
            int first = static_cast<int>(random() % static_cast<unsigned>(count));
            const char* chain = chains[random() % 4];
            bool edited = step % 7 == 6 ? (doc.Undo(), true) : Replace(doc, first, first, chain);
            if (!edited)
                continue;
            if (step % 7 != 6)
                ranged.NoteEdit(doc.GetChangedFirst(), doc.GetChangedLast());
            std::vector<TextChange> ranges;
            std::vector<TextChange> wholes;
            bool changed = ranged.TakeChanges(ranges);
            EXPECT_EQ(whole.TakeChanges(wholes), changed) << "step " << step;
            // Where rows repeat, more than one change explains the edit;
            // each must give the new text.
            std::u32string after = PaneCharacters(whole.GetText(0, -1), false);
            EXPECT_EQ(Applied(before, ranges), after) << "kind " << kind << " step " << step;
            EXPECT_EQ(Applied(before, wholes), after) << "kind " << kind << " step " << step;
        }
    }
}

}  // namespace
