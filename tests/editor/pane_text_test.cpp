// A pane's text as a screen reader reads it: characters, words (a Cantonese
// phrase is one word; ' ' and U+3000 are blanks), lines, the caret and the
// selection, extents and hit points, clamped offsets, and the changes
// reported after edits.
#include "editor/kalto_pane_text.h"

#include "document/kalto_clipboard.h"
#include "editor/kalto_pane_paint.h"

#include <random>
#include <string>

#include "../document/doc_fixture.h"
#include "editor_fixture.h"

namespace {

// Cantonese 我們 and 今天, then English "hello " and "world", on a row of 20.
const char kWords[] = "S\nF\n"
                      "P : ngo.{我們} | gam.{今天} | hello.{hello } | world{world}\n"
                      "P : ab.cd{ab\xE3\x80\x80"
                      "cd} | xb{\xF0\x9D\x84\x9E"
                      "b}\n";

class PaneTextTest : public PaneTest {
protected:
    void SetUp() override
    {
        Build(kWords, 20, 26);
        for (DocNode* node : PhraseNodes(doc.Head()))
            node->AsPhrase()->mode =
                Dots(node->AsPhrase()->braille).size() == 4 ? TranslationMode::Cantonese : TranslationMode::UsGrade2;
    }
    // The unit around an offset as "text[start,end)".
    std::string Unit(KaltoPaneText& pane, long offset, TextBoundary boundary, TextSide side = TEXT_AT)
    {
        long start = -1;
        long end = -1;
        std::string text = Str(pane.TextAtBoundary(offset, boundary, side, &start, &end));
        return text + "[" + std::to_string(start) + "," + std::to_string(end) + ")";
    }

    LastChangeSpan told{doc};
};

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
    EXPECT_STREQ(PaneAccessibleName(PaneKind::Braille), "Braille Window");
    EXPECT_STREQ(PaneAccessibleName(PaneKind::Text), "Text Window");
}

// Orca says "Pasted contents from clipboard." itself for an insertion of the
// clipboard's text of at most 1000 characters, or, when that text has
// several lines, of a part of it with words where it has them; of anything
// else the pane has to tell it.
TEST(PasteAnnouncement, OnlyWhatOrcaDoesNotNameAPasteIsAnnounced)
{
    auto inserted = [](const std::string& text, long length) {
        TextChange change;
        change.inserted = true;
        change.length = length;
        change.text = ByteString(text.c_str());
        return change;
    };
    const std::string thousand(1000, 'a');
    struct Case {
        const char* what;
        std::vector<TextChange> told;
        std::string clipboard;
        bool announced;
    } cases[] = {
        {"the clipboard's text", {inserted("ab cd", 5)}, "ab cd", false},
        {"Chinese, counted in characters", {inserted("天氣好", 3)}, "天氣好", false},
        {"1000 characters", {inserted(thousand, 1000)}, thousand, false},
        {"more than Orca takes", {inserted(thousand + "a", 1001)}, thousand + "a", true},
        {"broken into rows", {inserted("the quick \nbrown fox", 20)}, "the quick brown fox", true},
        {"told with what it pushed on", {inserted("axab cd", 7)}, "ax", true},
        {"removed, not inserted",
         {[&] {
             TextChange removed = inserted("ab", 2);
             removed.inserted = false;
             return removed;
         }()},
         "ab",
         true},
        {"after a removal", {inserted("  ", 2), inserted("ab", 2)}, "ab", false},
        {"a line of several", {inserted("second line\n", 12)}, "first\nsecond line\nthird", false},
        {"blanks of lines with words", {inserted("\n", 1)}, "first\nsecond", true},
        {"part of one line", {inserted("ab", 2)}, "abc", true},
    };
    for (const Case& c : cases) {
        const char* said = PasteAnnouncement(c.told, ByteString(c.clipboard.c_str()));
        EXPECT_EQ(said != nullptr, c.announced) << c.what;
        if (said) {
            EXPECT_STREQ(said, "Pasted contents from clipboard.") << c.what;
        }
    }
}

// Nodes copied from a pane come back to a pane of the same kind with their
// plain text beside them on the clipboard.
TEST(ClipboardTextOfPaste, TheTextOrThePlainTextOfTheNodes)
{
    PaneData text;
    text.text = ByteString("天氣");
    EXPECT_EQ(Str(ClipboardTextOfPaste(text, PaneKind::Braille)), "天氣");
    KltFile doc;
    BuildDocument(doc, "S\nF\nP : ab.cd{ab cd} | tin{\xE5\xA4\xA9}\n");
    PaneData nodes;
    SerializeNodes(nodes.payload, doc.Head());
    EXPECT_EQ(Str(ClipboardTextOfPaste(nodes, PaneKind::Text)), "\r\nab cd\xE5\xA4\xA9");
    EXPECT_EQ(Str(ClipboardTextOfPaste(nodes, PaneKind::Braille)), "\r\nab cdtin");
    PaneData damaged;
    damaged.payload = ByteString("<not");
    EXPECT_EQ(Str(ClipboardTextOfPaste(damaged, PaneKind::Text)), "");
}

TEST_F(PaneTextTest, TheTextIsEveryRowsPrintWithALineEndAndOffsetsAreClamped)
{
    KaltoPaneText text(*this->text);
    ASSERT_EQ(doc.LineCount(), 2);
    EXPECT_EQ(text.CharacterCount(), 24);
    const std::string all = "我們今天hello world\nab\xE3\x80\x80"
                            "cd\xF0\x9D\x84\x9E"
                            "b\n";
    EXPECT_EQ(Str(text.GetText(0, -1)), all);
    EXPECT_EQ(Str(text.GetText(-9, 2)), "我們");
    EXPECT_EQ(Str(text.GetText(13, 18)), "ld\nab");
    EXPECT_EQ(Str(text.GetText(22, 1000000)), "b\n");
    EXPECT_EQ(Str(text.GetText(5, 2)), "");
    EXPECT_EQ(text.CharacterAt(21), U'\U0001D11E') << "a character outside the BMP is one";
    EXPECT_EQ(text.CharacterAt(18), U'\u3000') << "the print's own ideographic space";
    EXPECT_EQ(text.CharacterAt(15), U'\n');
    EXPECT_EQ(text.CharacterAt(24), 0u);
    EXPECT_EQ(text.CharacterAt(-1), 0u);

    KaltoPaneText cells(*braille);
    EXPECT_EQ(cells.Stride(), 21);
    EXPECT_EQ(cells.CharacterCount(), 42);
    EXPECT_EQ(Str(cells.GetText(0, 21)), "ngo gam hello world \n") << "braille rows are the page's cells";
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
    EXPECT_EQ(Unit(text, 16, BOUNDARY_WORD_START), "ab\xE3\x80\x80[16,19)");
    EXPECT_EQ(Unit(text, 19, BOUNDARY_WORD_START), "cd\xF0\x9D\x84\x9E"
                                                   "b\n[19,24)");
    EXPECT_EQ(Unit(text, 21, BOUNDARY_WORD_END), "\xE3\x80\x80"
                                                 "cd\xF0\x9D\x84\x9E"
                                                 "b[18,23)");

    EXPECT_EQ(Unit(text, 3, BOUNDARY_WORD_START, TEXT_BEFORE), "我們[0,2)");
    EXPECT_EQ(Unit(text, 3, BOUNDARY_WORD_START, TEXT_AFTER), "hello [4,10)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_WORD_END, TEXT_BEFORE), "今天[2,4)");
    EXPECT_EQ(Unit(text, 5, BOUNDARY_WORD_END, TEXT_AFTER), " world[9,15)");
    EXPECT_EQ(Unit(text, 0, BOUNDARY_WORD_START, TEXT_BEFORE), "[0,0)");
    EXPECT_EQ(Unit(text, 24, BOUNDARY_WORD_START, TEXT_AFTER), "[24,24)");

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
    ASSERT_EQ(doc.LineCount(), 2);
    KaltoPaneText text(*braille);
    EXPECT_EQ(text.CaretOffset(), 0);
    text.SetCaretOffset(15 + 9);
    EXPECT_EQ(CaretCell(*braille), Cell(1, 1, 9)) << "the field that holds the cell";
    EXPECT_EQ(text.CaretOffset(), 24);
    EXPECT_EQ(brailleView.notifications.back(), CaretMoved);
    text.SetCaretOffset(-40);
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 0));
    text.SetCaretOffset(1000000);
    EXPECT_EQ(braille->Selection().caretRow, doc.LineCount() - 1);
    braille->OnKeyDown(PaneKey{PANE_KEY_END, false, false, false});
    EXPECT_EQ(text.CaretOffset(), (doc.LineCount() - 1) * 15L + 14);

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

TEST_F(PaneTextTest, CellsAndPointsComeFromTheMarginAndCellSizeLessTheScroll)
{
    // Two rows of three cells: "abc" and "de ".
    Build("S\nF\nP : abc | de\n", 3, 26);
    KaltoPaneText text(*braille);
    int x = 0;
    int y = 0;
    text.PointFromCell(1, 2, &x, &y);
    EXPECT_EQ(x, 6 + 20);
    EXPECT_EQ(y, 20);
    brailleView.viewCell = 1;
    brailleView.viewRow = 1;
    text.PointFromCell(1, 2, &x, &y);
    EXPECT_EQ(x, 6 + 10);
    EXPECT_EQ(y, 0);
    text.PointFromCell(0, 0, &x, &y);
    EXPECT_EQ(x, 6 - 10) << "scrolled off: negative";
    long row = 0;
    long cell = 0;
    ASSERT_TRUE(text.CellFromPoint(6 + 10 + 9, 19, &row, &cell));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(cell, 2);
    EXPECT_FALSE(text.CellFromPoint(3, 0, &row, &cell)) << "in the margin";
    EXPECT_FALSE(text.CellFromPoint(6, 20, &row, &cell)) << "below the last row";
}

// Replaces document phrases first..last (indexes among the phrase nodes) by
// a chain, as an edit does; true when the history took it.
bool Replace(KaltoFile& doc, int first, int last, const std::string& chain)
{
    std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
    DocNode* caret =
        PlaceChain(DetachedChain(chain), phrases[static_cast<size_t>(first)], phrases[static_cast<size_t>(last)]);
    const SelectionRange before(phrases[static_cast<size_t>(first)], 0, nullptr, 0);
    return doc.RecordEdit(StepLabel(nullptr, StepRun::First), before, SelectionRange(caret, 1, nullptr, 0), nullptr);
}

// The text after changes: the old text with each applied in turn; a
// removal must remove what the text holds there.
std::u32string Applied(std::u32string text, const std::vector<TextChange>& changes)
{
    for (const TextChange& change : changes) {
        std::u32string characters = PaneCharacters(change.text, PaneKind::Text);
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
    text.NoteChange(told.span);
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

// The reader keeps its text while the pane has no focus and tells nothing
// then; the focus takes the text up again only when it is no longer the
// document's, and the next change is told against the text as it is.
TEST_F(PaneTextTest, TheKeptTextOutlivesTheFocus)
{
    KaltoPaneText reader(*this->text);
    std::vector<TextChange> changes;
    reader.SetDescribing(false);
    EXPECT_FALSE(reader.Tracking()) << "nothing kept before the first focus";
    reader.SetDescribing(true);
    reader.SetDescribing(false);
    EXPECT_TRUE(reader.IsCurrent()) << "the text outlives the focus";
    ASSERT_TRUE(Replace(doc, 1, 1, ": gam.{今日}"));
    reader.NoteChange(told.span);
    EXPECT_FALSE(reader.TakeChanges(changes)) << "a pane without the focus tells nothing";
    reader.SetDescribing(true);
    EXPECT_TRUE(reader.IsCurrent());
    EXPECT_FALSE(reader.TakeChanges(changes)) << "nor when it takes the focus back";
    doc.Undo();
    ASSERT_TRUE(reader.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "-3日 +3天");
}

// Contracted braille is shorter than its print: a row of the text pane may
// hold more characters than the page has cells, and the pane shows them
// all. The reader gets them all too, and the caret and the selection past
// the page width where the pane has them.
TEST_F(PaneTextTest, ATextRowLongerThanThePageIsReadWhole)
{
    Build("S\nF\nP : x.y{the and the}\nP : ab{ab}\n", 8, 26);
    ASSERT_EQ(doc.LineCount(), 2);
    KaltoPaneText text(*this->text);
    const std::string first = "the and the\n";
    const std::string second = "ab\n";
    EXPECT_EQ(Str(text.GetText(0, -1)), first + second);
    EXPECT_EQ(text.CharacterCount(), 12 + 3);
    EXPECT_EQ(text.CharacterAt(10), U'e');
    EXPECT_EQ(text.CharacterAt(11), U'\n');
    EXPECT_EQ(text.CharacterAt(12), U'a');
    EXPECT_EQ(Unit(text, 9, BOUNDARY_WORD_START), "the\n[8,12)");
    EXPECT_EQ(Unit(text, 3, BOUNDARY_LINE_START), first + "[0,12)");
    EXPECT_EQ(Unit(text, 13, BOUNDARY_LINE_START), second + "[12,15)");
    EXPECT_EQ(Unit(text, 13, BOUNDARY_LINE_END), "\nab[11,14)");

    text.SetCaretOffset(10);
    EXPECT_EQ(CaretCell(*this->text), Cell(0, 0, 10));
    EXPECT_EQ(text.CaretOffset(), 10);
    this->text->OnKeyDown(PaneKey{PANE_KEY_END, false, false, false});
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
    text.NoteChange(told.span);
    std::vector<TextChange> changes;
    ASSERT_TRUE(text.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "+11n");
    EXPECT_EQ(Str(text.GetText(13, -1)), second) << "the next row starts one later";
}

// An edit is told from where it began, as a text view tells a paste at its
// cursor: "ax" put in before "ab" is "ax" there, not "xa" one further on,
// which a screen reader would no longer take for what was pasted. Where the
// reader was not told of the caret, the shortest change is told.
TEST_F(PaneTextTest, AnEditIsToldFromWhereItBegan)
{
    // "ab\u3000cd" of the second row becomes "axab\u3000cd".
    const char* const kChain = ": axab.cd{axab\xE3\x80\x80"
                               "cd}";
    struct Case {
        PaneKind pane;
        const char* chain;
        long anchor;
        const char* said;
    } cases[] = {
        {PaneKind::Braille, kChain, 21, "+21ax -30  "}, {PaneKind::Braille, kChain, -1, "+22xa -30  "},
        {PaneKind::Text, kChain, 16, "+16ax"},          {PaneKind::Text, kChain, -1, "+17xa"},
        {PaneKind::Text, kChain, 30, "+17xa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.said));
        KaltoPaneText reader(Pane(c.pane));
        reader.StartTracking();
        std::u32string before = PaneCharacters(reader.GetText(0, -1), PaneKind::Text);
        ASSERT_TRUE(Replace(doc, 4, 4, c.chain));
        reader.NoteChange(told.span, c.anchor);
        std::vector<TextChange> changes;
        ASSERT_TRUE(reader.TakeChanges(changes));
        EXPECT_EQ(Said(changes), c.said);
        EXPECT_EQ(Applied(before, changes), PaneCharacters(reader.GetText(0, -1), PaneKind::Text));
        doc.Undo();
    }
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

// A row, an empty row, and a paragraph wrapped after its third word, on a
// page of 20.
const char kRows[] = "S\nF\n"
                     "P : hello.world{hello world}\n"
                     "P : {}\n"
                     "P : alpha.beta.gamma.delta{alpha beta gamma delta}\n";

// The blanks that place print on the page are not read: an empty row is
// empty, a wrapped row ends with its print, and a selection past a row's
// print takes its line end, not blanks.
TEST_F(PaneTextTest, AnEmptyRowIsEmptyAndARowEndsWithItsPrint)
{
    Build(kRows, 20, 26);
    ASSERT_EQ(doc.LineCount(), 4);
    KaltoPaneText text(*this->text);
    EXPECT_EQ(Str(text.GetText(0, -1)), "hello world\n\nalpha beta gamma \ndelta\n");
    EXPECT_EQ(Unit(text, 12, BOUNDARY_LINE_START), "\n[12,13)") << "the empty row";
    EXPECT_EQ(Unit(text, 14, BOUNDARY_LINE_START), "alpha beta gamma \n[13,31)");
    this->text->OnKeyDown(PaneKey{PANE_KEY_DOWN, false, false, false});
    EXPECT_EQ(text.CaretOffset(), 12);
    this->text->OnKeyDown(PaneKey{PANE_KEY_DOWN, false, false, false});
    this->text->OnKeyDown(PaneKey{PANE_KEY_END, false, false, false});
    EXPECT_EQ(text.CaretOffset(), 30) << "End: at the row's line end";
    EXPECT_EQ(text.CharacterAt(30), U'\n');
    this->text->OnKeyDown(PaneKey{PANE_KEY_RIGHT, false, true, false});
    long start = 0;
    long end = 0;
    ASSERT_TRUE(text.GetSelection(&start, &end));
    EXPECT_EQ(start, 30);
    EXPECT_EQ(Str(text.GetText(start, end)).substr(0, 1), "\n") << "the row break is selected";

    // The braille pane's rows are its page's cells.
    KaltoPaneText cells(*braille);
    EXPECT_EQ(Str(cells.GetText(21, 42)), std::string(20, ' ') + "\n");
}

// Two fields side by side, the second starting right where the first ends;
// the first holds more print than it has cells.
const char kTwoFields[] = "S\nF width=20\nP : !.k.&.!.spirit.(.!.p{the knowledge and the spirit of the people}\n"
                          "F\nP : r{right}\n";

TEST_F(PaneTextTest, EachFieldsWholePrintIsReadAndAnOffsetLiesInTheFieldThatHoldsIt)
{
    Build(kTwoFields, 30, 26);
    ASSERT_EQ(doc.LineCount(), 1);
    KaltoPaneText text(*this->text);
    EXPECT_EQ(Str(text.GetText(0, -1)), "the knowledge and the spirit of the people right\n");
    // Right through "spirit", in the first field.
    this->text->SetCaretCell(0, 0, 22);
    std::string read;
    for (int i = 0; i < 6; ++i) {
        read += static_cast<char>(text.CharacterAt(text.CaretOffset()));
        this->text->MoveCellRight();
    }
    EXPECT_EQ(read, "spirit");
    this->text->SetCaretCell(0, 0, 42);
    EXPECT_EQ(text.CaretOffset(), 42) << "the first field's end";
    this->text->SetCaretCell(0, 1, 20);
    EXPECT_EQ(text.CaretOffset(), 43) << "the second field's start";

    const std::pair<long, Cell> places[] = {
        {22, Cell(0, 0, 22)}, {42, Cell(0, 0, 42)}, {43, Cell(0, 1, 20)}, {48, Cell(0, 1, 25)}, {900, Cell(0, 1, 25)}};
    for (const auto& place : places) {
        text.SetCaretOffset(place.first);
        EXPECT_EQ(CaretCell(*this->text), place.second) << "offset " << place.first;
    }
    long start = 0;
    long end = 0;
    for (const auto& selected : {std::make_pair(22L, "spirit"), std::make_pair(44L, "igh")}) {
        text.SetSelection(selected.first, selected.first + static_cast<long>(std::string(selected.second).size()));
        ASSERT_TRUE(text.GetSelection(&start, &end));
        EXPECT_EQ(start, selected.first);
        EXPECT_EQ(Str(text.GetText(start, end)), selected.second);
    }

    // The braille pane: the cell where one field ends and the next starts is
    // the next one's first.
    KaltoPaneText cells(*braille);
    ASSERT_EQ(Dots(cells.GetText(0, 21)), "!.k.&.!.spirit.(.!.pr");
    cells.SetCaretOffset(20);
    EXPECT_EQ(CaretCell(*braille), Cell(0, 1, 20));

    // A click on the second field's first character lands before it, in
    // either pane.
    for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
        View(kind).viewCell = 0;
        Pane(kind).SetCaretFromPoint(kPaneMargin + 20 * View(kind).cellWidth + 2, 5);
        EXPECT_EQ(CaretCell(Pane(kind)), Cell(0, 1, 20)) << "pane " << int(PaneCode(kind));
    }
}

// Every offset of the text pane is a place of the caret: put there, the
// caret reports it back.
TEST_F(PaneTextTest, EveryTextOffsetIsACaretPlace)
{
    Build(kMixedDocument, 40, 8);
    KaltoPaneText text(*this->text);
    for (long offset = 0; offset < text.CharacterCount(); ++offset) {
        text.SetCaretOffset(offset);
        ASSERT_EQ(text.CaretOffset(), offset) << Str(text.GetText(offset - 5, offset + 5));
    }
}

// A window whose font draws Latin print half as wide as the text pane's
// cell, as a proportional font does beside Chinese.
class NarrowLatinView : public FixedWidthView {
public:
    void GetPartialExtents(const ByteString& text, std::vector<int>& widths) const override
    {
        std::u32string characters = PaneCharacters(text, PaneKind::Text);
        widths.assign(1, 0);
        for (char32_t c : characters)
            widths.push_back(widths.back() + (c < 0x80 ? cellWidth / 2 : cellWidth));
    }
};

// Where the reader says a character is, the pane draws it (and puts the
// caret before it); the point on it gives its offset back.
TEST_F(PaneTextTest, ExtentsAreWherePrintIsDrawnAndAPointGivesTheCharacterOnIt)
{
    Build("S\nF width=10\nP : ab.cd{ab\xE4\xB8\xAD"
          "cd}\nF\nP : ef{ef}\n",
          20, 26);
    NarrowLatinView view;
    CbeEditorModel pane(&doc, PaneKind::Text, &view);
    pane.Initialise();
    KaltoPaneText text(pane);
    ASSERT_EQ(Str(text.GetText(0, -1)), "ab\xE4\xB8\xAD"
                                        "cd ef\n");
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    for (long offset : {0L, 1L, 2L, 3L, 6L, 7L}) {
        text.SetCaretOffset(offset);
        int caretX = 0;
        int caretY = 0;
        CaretWindowPosition(pane, 0, 0, &caretX, &caretY);
        text.CharacterExtents(offset, &x, &y, &w, &h);
        EXPECT_EQ(x, caretX) << "offset " << offset;
        EXPECT_EQ(y, caretY);
        EXPECT_EQ(w, offset == 2 ? 10 : 5) << "offset " << offset;
        EXPECT_EQ(text.OffsetAtPoint(x + w - 1, y + h - 1), offset) << "offset " << offset;
    }
    // The first field's end: as wide as the caret, where the caret stands.
    text.CharacterExtents(5, &x, &y, &w, &h);
    EXPECT_EQ(x, kPaneMargin + 4 * 5 + 10);
    EXPECT_EQ(w, kCaretWidth);
    // Past a field's print: its end.
    EXPECT_EQ(text.OffsetAtPoint(kPaneMargin + 80, 3), 5);
    EXPECT_EQ(text.OffsetAtPoint(kPaneMargin + 180, 3), 8) << "the line end";
    EXPECT_EQ(text.OffsetAtPoint(kPaneMargin + 250, 3), -1) << "past the row's cells";
    EXPECT_EQ(text.OffsetAtPoint(kPaneMargin + 10, 25), -1) << "below the last row";
}

TEST_F(PaneTextTest, TypingIntoATextRowIsToldAsTheTextTypedAlone)
{
    KaltoPaneText text(*this->text);
    text.StartTracking();
    std::vector<TextChange> changes;
    ASSERT_TRUE(Replace(doc, 2, 2, ": hello.{hellos }"));
    ASSERT_TRUE(text.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "+9s");
    ASSERT_TRUE(Replace(doc, 2, 2, ": hello.{hello }"));
    ASSERT_TRUE(text.TakeChanges(changes));
    EXPECT_EQ(Said(changes), "-9s");
}

// Random edits and undos across single and multi-field sections: the
// changes worked out from each edit's range, and those of comparing every
// row, applied to the old text give the new one.
TEST_F(PaneTextTest, RangedChangesEqualWholeComparisons)
{
    std::mt19937 random(7);
    std::mt19937 anchors(11);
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
    for (PaneKind kind : {PaneKind::Braille, PaneKind::Text}) {
        KaltoPaneText ranged(Pane(kind));
        KaltoPaneText whole(Pane(kind));
        ranged.StartTracking();
        whole.StartTracking();
        const char* const chains[] = {": x", ": longer.words.here.to.wrap.a.line", ": a\nP : b",
                                      ": c\nP space=1,0,1 : d"};
        for (int step = 0; step < 60; ++step) {
            std::u32string before = PaneCharacters(whole.GetText(0, -1), PaneKind::Text);
            int count = static_cast<int>(PhraseNodes(doc.Head()).size());
            int first = static_cast<int>(random() % static_cast<unsigned>(count));
            const char* chain = chains[random() % 4];
            bool edited = step % 7 == 6 ? (doc.Undo(), true) : Replace(doc, first, first, chain);
            if (!edited)
                continue;
            // Wherever the reader last heard the caret, the changes hold.
            if (step % 7 != 6)
                ranged.NoteChange(told.span, static_cast<long>(anchors() % (before.size() + 2)) - 1);
            std::vector<TextChange> ranges;
            std::vector<TextChange> wholes;
            bool changed = ranged.TakeChanges(ranges);
            EXPECT_EQ(whole.TakeChanges(wholes), changed) << "step " << step;
            // Where rows repeat, more than one change explains the edit;
            // each must give the new text.
            std::u32string after = PaneCharacters(whole.GetText(0, -1), PaneKind::Text);
            EXPECT_EQ(Applied(before, ranges), after) << "kind " << int(PaneCode(kind)) << " step " << step;
            EXPECT_EQ(Applied(before, wholes), after) << "kind " << int(PaneCode(kind)) << " step " << step;
        }
    }
}

// Passes the span of every change to the readers, as the pane windows do.
class SpanWatch : public DocumentWatcher {
public:
    SpanWatch(KaltoFile& doc, std::vector<KaltoPaneText*> readers) : doc_(doc), readers_(std::move(readers))
    {
        doc_.AddWatcher(this);
    }
    ~SpanWatch() { doc_.RemoveWatcher(this); }
    void OnDocumentChanged(const DocumentChange& change) override
    {
        if (change.what & DOCUMENT_CONTENT)
            for (KaltoPaneText* reader : readers_)
                reader->NoteChange(change.span);
    }

private:
    KaltoFile& doc_;
    std::vector<KaltoPaneText*> readers_;
};

// Undo and redo tell every reader the span they put back, as an edit does:
// the focused reader's changes turn the old text into the one a full render
// gives, and the kept text of a reader without the focus stays that text
// (a single step takes it up at once; a group of steps leaves it for the
// focus to render afresh).
TEST_F(PaneTextTest, UndoAndRedoKeepTheReaderTextAsAFullRenderGivesIt)
{
    struct Edit {
        int first;
        int last;
        const char* chain;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        int keptWithoutFocus;  // 1 kept up, 0 stale, -1 either
    };
    const Case cases[] = {
        {"one step", {{1, 1, ": x"}}, 1},
        {"a group of steps", {{0, 0, ": x"}, {4, 4, ": y.z"}}, 0},
        {"a section put in", {{1, 1, ": cd\nS\nF width=12\nP : mn"}}, -1},
        {"two sections joined", {{2, 3, ": z"}}, -1},
    };
    for (const Case& c : cases) {
        for (PaneKind kind : {PaneKind::Braille, PaneKind::Text}) {
            SCOPED_TRACE(std::string(c.name) + (kind == PaneKind::Braille ? " braille" : " text"));
            // The last case's steps point into the list Build replaces.
            doc.ClearHistory();
            Build("S\nF\nP : ab | cd\nP : ef\nS\nF width=12\nP : gh | ij\nF pad=1\nP : kl\n", 30, 8);
            auto rendered = [&] { return PaneCharacters(KaltoPaneText(Pane(kind)).GetText(0, -1), PaneKind::Text); };
            KaltoPaneText focused(Pane(kind));
            KaltoPaneText unfocused(Pane(kind));
            focused.StartTracking();
            unfocused.StartTracking();
            unfocused.SetDescribing(false);
            SpanWatch watch(doc, {&focused, &unfocused});
            std::vector<TextChange> changes;
            // Each step: the focused reader's changes give the new text, and
            // both kept texts are the render: told against every row, after
            // a layout that changes nothing, they tell nothing.
            auto check = [&](const std::u32string& before, const char* step) {
                SCOPED_TRACE(step);
                focused.TakeChanges(changes);
                EXPECT_EQ(Applied(before, changes), rendered());
                bool kept = unfocused.IsCurrent();
                unfocused.SetDescribing(true);
                doc.Relayout();
                EXPECT_FALSE(focused.TakeChanges(changes)) << Said(changes);
                EXPECT_FALSE(unfocused.TakeChanges(changes)) << Said(changes);
                unfocused.SetDescribing(false);
                return kept;
            };
            int group = doc.GetNextUndoId();
            for (const Edit& edit : c.edits) {
                std::u32string before = rendered();
                ASSERT_TRUE(Replace(doc, edit.first, edit.last, edit.chain));
                EXPECT_TRUE(check(before, "edit")) << "an edit's span keeps the text up";
            }
            doc.JoinUndoGroup(group);
            for (bool undo : {true, false}) {
                std::u32string before = rendered();
                undo ? doc.Undo() : doc.Redo();
                bool kept = check(before, undo ? "undo" : "redo");
                if (c.keptWithoutFocus >= 0) {
                    EXPECT_EQ(kept, c.keptWithoutFocus == 1);
                }
            }
        }
    }
}

}  // namespace
