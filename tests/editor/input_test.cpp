// The key map, typed characters and the mouse rules, over a fake window.
#include <functional>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "edit_checks.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"
#include "editor/kalto_editor_nodes.h"

namespace {

// The modifiers string is a set of letters: c for Ctrl, s for Shift, a for Alt. Their order does
// not matter, but the three tests here must stay in the order of PaneKey's fields.
// Key(PANE_KEY_RIGHT, "s") is Shift+Right, and an empty string is the bare key.
PaneKey Key(PaneKeyCode code, const std::string& modifiers = "")
{
    return PaneKey{code, modifiers.find('c') != std::string::npos, modifiers.find('s') != std::string::npos,
                   modifiers.find('a') != std::string::npos};
}

// The expected carets and texts below are counted from this document. In the text pane the first
// row reads "one two three": " three" is a phrase of its own with a leading space, so cell 8 of
// the row is offset 1 of " three", seven cells having gone to "one two". "four" starts at indent
// 4, which is two indent steps of 2, and the last section holds two fields side by side for the
// keys that move between fields.
const char kDocument[] = "S\nF\nP : one.two{one two} | .three{ three}\nP indent=4,0,0 : four{four}\n"
                         "S\nF width=10\nP : left{left}\nF pad=1\nP : right{right}";

// The fixture of both the single tests and the key table. A test that needs another document calls
// Build again, and the tests count on that leaving nothing to undo, because they compare undo
// steps from zero afterwards.
class InputTest : public EditTest {
public:
    void SetUp() override
    {
        EditTest::SetUp();
        Build(kDocument, TranslationMode::UsGrade2);
        doc.SetActivePane(PaneKind::Text);
    }
    // Gives the name of the step an undo would take back. It does not check that there is one, so
    // the key table asks CanUndo first.
    std::string Label()
    {
        ByteString label;
        doc.GetUndoLabel(label);
        return Str(label);
    }
    // The text pane's caret as "text@offset".
    std::string Caret()
    {
        // A caret without a node is shown as "-" and its offset, so a lost caret fails a
        // comparison and does not crash the test. A node that is there is read as a phrase.
        DocNode* node = nullptr;
        int offset = 0;
        Pane(PaneKind::Text).GetCaretPosition(&node, &offset);
        return (node ? Str(node->AsPhrase()->text) : std::string("-")) + "@" + std::to_string(offset);
    }
    // X gives the boundary before a cell and Y a point just inside a row. A click at X(n)
    // therefore puts the caret at boundary n, and a test adds part of a cell width when it wants a
    // point between two boundaries.
    int X(int cell) { return 6 + cell * textView.cellWidth; }
    int Y(int row) { return row * textView.cellHeight + 1; }
};

// One row of the key map: the state before the key, the key, and what must hold after it. The
// setup gets the fixture because the table is built before there is a fixture to place a caret in.
// The label is compared in every row, so a row with "" also proves that the key recorded nothing.
struct KeyCase {
    const char* name;
    PaneKey key;
    std::function<void(InputTest&)> setup;
    bool consumed;
    const char* caret;  // after the key; null: not checked
    int selected;       // 1 a selection, 0 none, -1 not checked
    const char* label;  // the undo label after the key; "" none recorded
};

// The names become test names, so they must differ from one another and hold only letters, digits
// and underscores. A key passed on must leave caret, selection and history as the setup made them.
// Plain Right over a selection goes on from the caret and not from the selection's edge: with 0 to
// 2 selected it ends at offset 3.
const KeyCase kKeys[] = {
    {"RightMovesOneCell", Key(PANE_KEY_RIGHT), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 1); }, true,
     "one two@2", 0, ""},
    {"ShiftRightSelectsFromTheCaret", Key(PANE_KEY_RIGHT, "s"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 1); }, true, "one two@2", 1, ""},
    {"RightOverASelectionDropsIt", Key(PANE_KEY_RIGHT),
     [](InputTest& t) { t.Select(PaneKind::Text, "one two", 0, "one two", 2); }, true, "one two@3", 0, ""},
    {"CtrlRightMovesByWord", Key(PANE_KEY_RIGHT, "c"), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 0); },
     true, "one two@4", 0, ""},
    {"AltRightMovesToTheNextField", Key(PANE_KEY_RIGHT, "a"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "left", 1); }, true, "right@0", 0, ""},
    {"AltUpMovesToTheSectionStart", Key(PANE_KEY_UP, "a"), [](InputTest& t) { t.CaretAt(PaneKind::Text, "right", 2); },
     true, "left@0", 0, ""},
    {"CtrlDownMovesToTheNextParagraph", Key(PANE_KEY_DOWN, "c"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 2); }, true, "four@0", 0, ""},
    {"HomeGoesToTheFieldLineStart", Key(PANE_KEY_HOME), [](InputTest& t) { t.CaretAt(PaneKind::Text, " three", 3); },
     true, "one two@0", 0, ""},
    {"EndGoesToTheFieldLineEnd", Key(PANE_KEY_END), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 1); }, true,
     " three@6", 0, ""},
    {"CtrlEndGoesToTheDocumentEnd", Key(PANE_KEY_END, "c"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 1); }, true, "right@5", 0, ""},
    {"AltHomeIsPassedOn", Key(PANE_KEY_HOME, "a"),
     [](InputTest& t) { t.Select(PaneKind::Text, "one two", 0, "one two", 2); }, false, "one two@2", 1, ""},
    {"AltPageDownIsPassedOn", Key(PANE_KEY_PAGE_DOWN, "a"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 1); }, false, "one two@1", 0, ""},
    {"BackspaceAtAnIndentedParagraphStartOutdents", Key(PANE_KEY_BACKSPACE),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "four", 0); }, true, "four@0", 0, "change paragraph"},
    {"BackspaceDeletesTheCellBefore", Key(PANE_KEY_BACKSPACE),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 2); }, true, nullptr, 0, "clear"},
    {"BackspaceDeletesTheSelection", Key(PANE_KEY_BACKSPACE),
     [](InputTest& t) { t.Select(PaneKind::Text, "one two", 0, "one two", 2); }, true, nullptr, 0, "clear"},
    {"AltBackspaceIsPassedOn", Key(PANE_KEY_BACKSPACE, "a"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 2); }, false, "one two@2", 0, ""},
    {"DeleteDeletesTheCellAfter", Key(PANE_KEY_DELETE), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 2); },
     true, nullptr, 0, "clear"},
    {"BackspaceAtASectionStartJoinsItToTheOneBefore", Key(PANE_KEY_BACKSPACE),
     [](InputTest& t) {
         // Replaces the fixture's document, since this case needs two sections of one field each.
         // The caret stays before "b" when the section in front of it goes.
         t.Build("S\nF\nP : a{a}\nS\nF\nP : b{b}", TranslationMode::UsGrade2);
         t.CaretAt(PaneKind::Text, "b", 0);
     },
     true, "b@0", 0, "delete section"},
    {"EnterBreaksTheParagraph", Key(PANE_KEY_ENTER), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 3); },
     true, nullptr, 0, "typing"},
    {"CtrlEnterInsertsASection", Key(PANE_KEY_ENTER, "c"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 3); }, true, nullptr, 0, "insert section"},
    {"AltEnterIsPassedOn", Key(PANE_KEY_ENTER, "a"), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 3); },
     false, "one two@3", 0, ""},
    {"CtrlMBreaksTheParagraph", Key(PaneLetter('M'), "c"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 3); }, true, nullptr, 0, "typing"},
    {"MIsPassedOn", Key(PaneLetter('M')), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 3); }, false,
     "one two@3", 0, ""},
    {"TabInsideAParagraphDoesNothing", Key(PANE_KEY_TAB), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 3); },
     true, "one two@3", 0, ""},
    {"TabAtAParagraphStartIndents", Key(PANE_KEY_TAB), [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 0); },
     true, "one two@0", 0, "change paragraph"},
    {"ShiftTabAtAnUnindentedParagraphStartDoesNothing", Key(PANE_KEY_TAB, "s"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "one two", 0); }, true, "one two@0", 0, ""},
    {"ShiftTabAtAnIndentedParagraphStartOutdents", Key(PANE_KEY_TAB, "s"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "four", 0); }, true, "four@0", 0, "change paragraph"},
    {"TabInAMultiFieldRowMovesToTheNextField", Key(PANE_KEY_TAB),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "left", 2); }, true, "right@0", 0, ""},
    {"ShiftTabMovesToThePreviousField", Key(PANE_KEY_TAB, "s"),
     [](InputTest& t) { t.CaretAt(PaneKind::Text, "right", 2); }, true, "left@0", 0, ""},
    {"EscapeDropsTheSelection", Key(PANE_KEY_ESCAPE),
     [](InputTest& t) { t.Select(PaneKind::Text, "one two", 0, "one two", 2); }, true, "one two@2", 0, ""},
    {"CtrlXCuts", Key(PaneLetter('X'), "c"), [](InputTest& t) { t.Select(PaneKind::Text, "one two", 0, "one two", 2); },
     true, nullptr, 0, "cut"},
    {"CtrlVPastes", Key(PaneLetter('V'), "c"),
     [](InputTest& t) {
         // The paste reads the pane's fake view, so the clipboard has to be filled before the key
         // is sent.
         t.textView.clipboardText = "zz";
         t.CaretAt(PaneKind::Text, "four", 4);
     },
     true, nullptr, 0, "paste"},
    {"CWithoutCtrlIsPassedOn", Key(PaneLetter('C')), [](InputTest& t) { t.CaretAt(PaneKind::Text, "four", 1); }, false,
     "four@1", 0, ""},
    {"CtrlIIsConsumed", Key(PaneLetter('I'), "c"), [](InputTest& t) { t.CaretAt(PaneKind::Text, "four", 1); }, true,
     "four@1", 0, ""},
    {"TheMenuKeyIsConsumed", Key(PANE_KEY_MENU), [](InputTest& t) { t.CaretAt(PaneKind::Text, "four", 1); }, true,
     "four@1", 0, ""},
    {"AnyOtherKeyIsPassedOn", Key(PANE_KEY_OTHER), [](InputTest& t) { t.CaretAt(PaneKind::Text, "four", 1); }, false,
     "four@1", 0, ""},
};

// Adds the parameter to InputTest by a second base, so that the same fixture still serves the
// plain TEST_F tests below.
class KeyMapTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(KeyMapTest, TheKeyDoesWhatTheMapSays)
{
    const KeyCase& c = GetParam();
    // The setup runs after SetUp has built the document and before the key. It must record no undo
    // step of its own, or the label compared at the end would be the setup's and not the key's.
    c.setup(*this);
    EXPECT_EQ(Pane(PaneKind::Text).OnKeyDown(c.key), c.consumed);
    if (c.caret) {
        EXPECT_EQ(Caret(), c.caret);
    }
    if (c.selected >= 0) {
        EXPECT_EQ(!Pane(PaneKind::Text).IsSelectionEmpty(), c.selected == 1);
    }
    // With nothing to undo the label counts as "", which is how a row says that the key left the
    // history alone.
    EXPECT_EQ(doc.CanUndo() ? Label() : std::string(), c.label);
    ExpectWellFormed();
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMapTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, ShiftReleaseDropsOnlyAnEmptySelection)
{
    CaretAt(PaneKind::Text, "one two", 1);
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_RIGHT, "s"));
    Pane(PaneKind::Text).OnKeyUp(Key(PANE_KEY_SHIFT));
    EXPECT_FALSE(Pane(PaneKind::Text).IsSelectionEmpty());
    // At the document's end Shift+Right cannot move: the empty selection goes.
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_END, "c"));
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_RIGHT, "s"));
    // The anchor is looked at here and not IsSelectionEmpty, because the selection is empty both
    // before and after the release. What the release must take away is the anchor that Shift+Right
    // set without moving the caret.
    EXPECT_NE(Pane(PaneKind::Text).Selection().anchorSection, nullptr);
    Pane(PaneKind::Text).OnKeyUp(Key(PANE_KEY_SHIFT));
    EXPECT_EQ(Pane(PaneKind::Text).Selection().anchorSection, nullptr);
}

TEST_F(InputTest, BackspaceOutdentsStepByStepThenDeletes)
{
    // Prev gives the paragraph only because "four" is the first phrase in it. The phrase is looked
    // up anew on each call, so no node pointer is kept over an edit.
    auto indent = [&]() { return Find(PaneKind::Text, "four")->Prev()->AsParagraph()->indents[0]; };
    auto paragraphs = [&]() {
        int n = 0;
        for (DocNode* p = doc.Head(); p; p = p->Next())
            n += p->type == NODE_PARAGRAPH;
        return n;
    };
    CaretAt(PaneKind::Text, "four", 0);
    int before = paragraphs();
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_BACKSPACE));
    EXPECT_EQ(indent(), 2);
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_BACKSPACE));
    EXPECT_EQ(indent(), 0);
    EXPECT_EQ(Joined(PaneKind::Text), "one two threefourleftright");
    EXPECT_EQ(paragraphs(), before);
    // The indent has gone from 4 to 2 to 0, so this third Backspace joins the paragraph to the one
    // before. Joined shows no paragraph marks and reads the same as before, so the paragraph count
    // is what proves the join.
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_BACKSPACE));
    EXPECT_EQ(paragraphs(), before - 1);
    EXPECT_EQ(Joined(PaneKind::Text), "one two threefourleftright");
}

// Tab and Shift+Tab at a paragraph's start give and take back one indent
// step; Tab over a selection there replaces it and indents, one key and one
// undo step, in either pane.
TEST_F(InputTest, TabAndShiftTabAtAParagraphStartAreOneStepEach)
{
    auto indent = [&]() { return Find(PaneKind::Text, "four")->Prev()->AsParagraph()->indents[0]; };
    CaretAt(PaneKind::Text, "four", 0);
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_TAB));
    EXPECT_EQ(indent(), 6);
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_TAB, "s"));
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_TAB, "s"));
    EXPECT_EQ(indent(), 2);
    // The indent went 4, 6, 4, 2. One undo takes back only the last Shift+Tab and gives 4; had the
    // two Shift+Tabs been one step, it would give 6.
    doc.Undo();
    EXPECT_EQ(indent(), 4);

    // Goes by position and not by text, because the phrase "one two" is no longer there to be
    // found once the Tab has replaced part of it.
    auto firstIndent = [&]() { return doc.Head()->FindNext(NODE_PARAGRAPH, NODE_END)->AsParagraph()->indents[0]; };
    for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
        SCOPED_TRACE(kind == PaneKind::Text ? "text pane" : "braille pane");
        Build(kDocument, TranslationMode::UsGrade2);
        const std::string before = Serialized();
        // A phrase is found by the text of the pane in question, so the braille pane needs the
        // braille spelling. Offsets 0 to 4 cover "one" and the character after it in both, which
        // leaves "two" in either pane.
        const std::string first = kind == PaneKind::Text ? "one two" : "one.two";
        Select(kind, first, 0, first, 4);
        Pane(kind).OnKeyDown(Key(PANE_KEY_TAB));
        EXPECT_EQ(Joined(PaneKind::Text), "two threefourleftright");
        EXPECT_EQ(firstIndent(), 2);
        EXPECT_EQ(Label(), "change paragraph");
        doc.Undo();
        // A single undo must empty the history. If the replacement and the indent were recorded
        // apart, one of them would still be there to undo.
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_EQ(Serialized(), before);
        doc.Redo();
        EXPECT_FALSE(doc.CanRedo());
        EXPECT_EQ(Joined(PaneKind::Text), "two threefourleftright");
        EXPECT_EQ(firstIndent(), 2);
        ExpectWellFormed();

        // Shift+Tab over the same selection takes the indent back and loses
        // no text.
        Pane(kind).OnKeyDown(Key(PANE_KEY_HOME));
        // The selection is made again with keys: Home brings the caret to the start of the line
        // and two Shift+Rights select from there, so it starts at the paragraph's start as the
        // first one did.
        Pane(kind).OnKeyDown(Key(PANE_KEY_RIGHT, "s"));
        Pane(kind).OnKeyDown(Key(PANE_KEY_RIGHT, "s"));
        ASSERT_FALSE(Pane(kind).IsSelectionEmpty());
        Pane(kind).OnKeyDown(Key(PANE_KEY_TAB, "s"));
        EXPECT_EQ(Joined(PaneKind::Text), "two threefourleftright");
        EXPECT_EQ(firstIndent(), 0);
        ExpectWellFormed();
    }
}

// Tab over a selection that starts at a paragraph's start replaces it and
// indents that paragraph where it is still there: a selection that takes a
// whole table takes that table's paragraphs with it, and the paragraph the
// caret comes to after the replacement (the one before the table) is
// outside the selection and keeps its indent. One key, one undo step.
TEST_F(InputTest, TabOverASelectionChangesNoParagraphOutsideIt)
{
    // A paragraph of indent 2 before a two-field table (the fuzz targets'
    // document), and one of indent 0 between a table and a paragraph.
    const char kTableLast[] = "S\nF\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9} | .!.qk{ the quick}\n"
                              "P indent=2,0,0 : jump..{jump  } | ov{over}\n"
                              "S\nF width=8\nP : c8{\xE4\xB8\xAD} | fox{fox}\nF pad=1\nP : dog{dog}\n";
    const char kTableBetween[] = "S\nF\nP : aa{aa}\nS\nF width=8\nP : x{x}\nF pad=1\nP : y{y}\nS\nF\nP : bb{bb}";
    // The selection is made by playing the keys through the pane, so it is whatever the pane's own
    // key handling leaves. "indented" names a phrase as it stands before the Tab; null means that
    // no paragraph may take the step.
    struct Case {
        const char* what;
        PaneKind pane;
        const char* document;
        std::vector<PaneKey> keys;  // before the Tab
        const char* indented;       // the paragraph that takes the step, by its first phrase; null: none
    };
    const PaneKey shiftPageDown = Key(PANE_KEY_PAGE_DOWN, "s");
    const PaneKey end = Key(PANE_KEY_END);
    const PaneKey shiftDown = Key(PANE_KEY_DOWN, "s");
    const PaneKey shiftHome = Key(PANE_KEY_HOME, "s");
    const Case cases[] = {
        {"a new row, then the whole table, in the braille pane",
         PaneKind::Braille,
         kTableLast,
         {Key(PANE_KEY_END, "c"), Key(PANE_KEY_TAB), shiftPageDown, Key(PANE_KEY_OTHER), Key(PANE_KEY_BACKSPACE),
          shiftPageDown},
         nullptr},
        {"the table between two paragraphs, in the text pane",
         PaneKind::Text,
         kTableBetween,
         {end, shiftDown, shiftHome, end, shiftDown, shiftHome},
         nullptr},
        {"from a paragraph's start over the table after it, in the text pane",
         PaneKind::Text,
         kTableBetween,
         {Key(PANE_KEY_HOME, "c"), shiftDown, shiftDown, shiftHome},
         "aa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.document, TranslationMode::Cantonese);
        doc.SetActivePane(c.pane);
        KaltoEditorModel& pane = Pane(c.pane);
        pane.OnSetFocus();
        for (const PaneKey& key : c.keys) {
            // The character of a key the map passes on: 大, which the braille
            // pane does not take.
            if (!pane.OnKeyDown(key))
                pane.OnChar(key, 0x5927);
            // Releasing Shift drops only a selection that is still empty, so it can follow every
            // key in the list without losing one that Shift+Down or Shift+Home has built.
            pane.OnKeyUp(Key(PANE_KEY_SHIFT));
            // The key went to one pane but both show the same document, so both are brought up to
            // date before the next key.
            braille->SyncWithDocument();
            text->SyncWithDocument();
        }
        // Guards the key lists: if they came to leave no selection, the Tab would only indent or
        // move, and the checks below would test something else.
        ASSERT_FALSE(pane.IsSelectionEmpty());
        const DocumentState before = CaptureDocument(doc);
        // Counted before the Tab because the keys may have made groups of their own, as the first
        // case does by adding a row and deleting. The check afterwards is therefore for one more
        // group, not for exactly one.
        const int groups = doc.UndoGroupCount();
        // Has to be worked out before the key is sent, while the pane still holds the selection
        // the Tab will replace.
        const Span span = KeySpan(pane, before, Key(PANE_KEY_TAB));
        // The indent is read now and the node is not followed afterwards, since its phrase lies in
        // the selection and is replaced. After the Tab the paragraph is reached from the caret
        // instead. For "aa" the indent must go from 0 to 2.
        const DocNode* indented = c.indented ? Find(c.pane, c.indented)->Prev() : nullptr;
        const int indent = indented ? indented->AsParagraph()->indents[0] : 0;
        pane.OnKeyDown(Key(PANE_KEY_TAB));
        ExpectWellFormed();
        // No section, field or paragraph outside the selection changed.
        const DocumentState after = CaptureDocument(doc);
        // CheckStep answers with a description of what is wrong, so an empty string is success and
        // a failure prints its own reason.
        EXPECT_EQ(CheckStep(before, after, span), "");
        // The paragraph the selection started in, still there, took one
        // step; the caret stands in it.
        if (indented) {
            DocNode* caret = nullptr;
            int offset = 0;
            pane.GetCaretPosition(&caret, &offset);
            EXPECT_EQ(AtOrBefore(caret, NODE_PARAGRAPH)->AsParagraph()->indents[0], indent + 2);
        }
        EXPECT_EQ(doc.UndoGroupCount(), groups + 1);
        // Undo must bring back the exact serialized document and redo the exact result, which also
        // shows that the one new group holds both the replacement and the indent.
        doc.Undo();
        EXPECT_EQ(Serialized(), before.serialized);
        doc.Redo();
        EXPECT_EQ(Serialized(), after.serialized);
    }
}

TEST_F(InputTest, EnterEndsTheTypingRunAndCtrlMDoesNot)
{
    CaretAt(PaneKind::Text, "four", 4);
    Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER), 's');
    Pane(PaneKind::Text).OnKeyDown(Key(PaneLetter('M'), "c"));
    EXPECT_EQ(doc.UndoStepCount(), 1) << "Ctrl+M goes on with the typing step";
    Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER), 'x');
    // Read only after the x, so the check below counts just what Enter and y add. Between them
    // that is one step: Enter still belongs to the typing before it, and y opens a new one.
    int steps = doc.UndoStepCount();
    Pane(PaneKind::Text).OnKeyDown(Key(PANE_KEY_ENTER));
    Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER), 'y');
    EXPECT_EQ(doc.UndoStepCount(), steps + 1) << "after Enter typing starts a step of its own";
}

TEST_F(InputTest, TypedCharactersGoInOrOverwriteAndControlCharactersArePassedOn)
{
    CaretAt(PaneKind::Text, "four", 1);
    // These five are refused on different grounds: two control characters, a function key, a
    // letter with Ctrl held, and a surrogate, which is no character by itself. The CanUndo check
    // after them shows that none reached the document.
    EXPECT_FALSE(Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER), 0x08));
    EXPECT_FALSE(Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER), 0x7F));
    EXPECT_FALSE(Pane(PaneKind::Text).OnChar(Key(PANE_KEY_FUNCTION), 'a'));
    EXPECT_FALSE(Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER, "c"), 'a'));
    EXPECT_FALSE(Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER), 0xD800));
    EXPECT_FALSE(doc.CanUndo());
    Pane(PaneKind::Text).SetOverwrite(true);
    EXPECT_TRUE(Pane(PaneKind::Text).OnChar(Key(PANE_KEY_OTHER), 'a'));
    EXPECT_EQ(Label(), "overwrite");
    // The caret is at offset 1 of "four", so the a takes the place of the o and gives "faur"; an
    // insertion would have given "faour".
    EXPECT_NE(Joined(PaneKind::Text).find("faur"), std::string::npos) << Joined(PaneKind::Text);
}

TEST_F(InputTest, HitTestingFindsTheNearestBoundaryAndARowWithText)
{
    int row = -1;
    int field = -1;
    int column = -1;
    // Half a cell right of the boundary after "o" is the next boundary.
    Pane(PaneKind::Text).HitTestCell(X(1) + textView.cellWidth / 2, Y(0), &row, &field, &column);
    EXPECT_EQ(column, 2);
    // One unit less than half a cell still belongs to the boundary on the left, so the rounding
    // turns exactly at the half.
    Pane(PaneKind::Text).HitTestCell(X(1) + textView.cellWidth / 2 - 1, Y(0), &row, &field, &column);
    EXPECT_EQ(column, 1);
    // Below the document: the last row, still on text.
    long position = -1;
    EXPECT_TRUE(Pane(PaneKind::Text).HitTest(X(2), Y(500), &position));
    EXPECT_EQ(position, Pane(PaneKind::Text).XYToPosition(2, doc.LineCount() - 1));
    // A field's blank line lands on the nearest line with text, upper first.
    Build(
        "S\nF width=10\nP : a{a}\nF pad=1\nP : b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y{b c d e f g h i j k l m "
        "n o p q r s t u v w x y}",
        TranslationMode::UsGrade2);
    // The second field has to wrap onto another row. Without that there would be no row 1 on which
    // the first field is blank.
    ASSERT_GT(doc.LineCount(), 1);
    // The point is in the first field on row 1, where only the second field has text. The hit must
    // move up to "a" within its own field and not across to the neighbour.
    Pane(PaneKind::Text).HitTestCell(X(1), Y(1), &row, &field, &column);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(field, 0);
}

TEST_F(InputTest, AClickPlacesTheCaretAndDraggingWithTheButtonSelects)
{
    EXPECT_TRUE(Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, X(1), Y(0)}));
    EXPECT_TRUE(textView.HasCapture());
    EXPECT_EQ(Caret(), "one two@1");
    // The press set the anchor at boundary 1 and the motion brings the caret to boundary 5, so the
    // characters 1 to 4 of "one two" are selected: "ne t".
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_MOTION, X(5), Y(0)});
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_UP, X(5), Y(0)});
    EXPECT_FALSE(textView.HasCapture());
    ByteString selected;
    Pane(PaneKind::Text).GetSelectedText(selected);
    EXPECT_EQ(Str(selected), "ne t");
    // A double click does nothing, the pane not being captured.
    EXPECT_TRUE(Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOUBLE_CLICK, X(0), Y(0)}));
    EXPECT_FALSE(Pane(PaneKind::Text).IsSelectionEmpty());
}

TEST_F(InputTest, PressingInsideTheSelectionAndReleasingInPlacePlacesTheCaret)
{
    Select(PaneKind::Text, "one two", 0, "one two", 5);
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, X(2), Y(0)});
    EXPECT_TRUE(Pane(PaneKind::Text).DragDrop().dragPending);
    // One unit short of half a cell, so the press stays a click. The next test moves by the full
    // half cell, and that starts the drag.
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_MOTION, X(2) + textView.cellWidth / 2 - 1, Y(0)});
    EXPECT_EQ(textView.drags, 0);
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_UP, X(2), Y(0)});
    EXPECT_FALSE(Pane(PaneKind::Text).DragDrop().dragPending);
    EXPECT_TRUE(Pane(PaneKind::Text).IsSelectionEmpty());
    EXPECT_EQ(Caret(), "one two@2");
}

TEST_F(InputTest, ADragMovedElsewhereDeletesTheSourceAndACopyLeavesIt)
{
    for (PaneDragResult result : {PANE_DRAG_COPY, PANE_DRAG_MOVE}) {
        Build(kDocument, TranslationMode::UsGrade2);
        doc.SetActivePane(PaneKind::Text);
        Select(PaneKind::Text, "one two", 0, "one two", 3);
        // Must be set before the motion, because the whole drag runs inside that one OnMouse call.
        // The checks right after it already find the drag over, the caret shown again and, for a
        // move, the source deleted.
        textView.dragResult = result;
        Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, X(1), Y(0)});
        Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_MOTION, X(1) + textView.cellWidth / 2, Y(0)});
        EXPECT_EQ(textView.drags, 1);
        EXPECT_NE(textView.dragPayload.find("one"), std::string::npos);
        EXPECT_FALSE(Pane(PaneKind::Text).DragDrop().dragging);
        EXPECT_TRUE(textView.caretShown);
        if (result == PANE_DRAG_MOVE) {
            EXPECT_EQ(Joined(PaneKind::Text).find("one"), std::string::npos);
            EXPECT_EQ(Label(), "drag and drop");
        } else {
            EXPECT_FALSE(doc.CanUndo());
        }
    }
}

TEST_F(InputTest, TheRightButtonKeepsASelectionItIsInAndIsPassedOn)
{
    Select(PaneKind::Text, "one two", 0, "one two", 5);
    EXPECT_FALSE(Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_RIGHT_DOWN, X(2), Y(0)}));
    EXPECT_FALSE(Pane(PaneKind::Text).IsSelectionEmpty());
    // Cell 8 lies outside the selected cells 0 to 4, so this press drops the selection and places
    // the caret, at offset 1 of " three".
    EXPECT_FALSE(Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_RIGHT_DOWN, X(8), Y(0)}));
    EXPECT_TRUE(Pane(PaneKind::Text).IsSelectionEmpty());
    EXPECT_EQ(Caret(), " three@1");
    EXPECT_GT(textView.focusRequests, 0);
}

TEST_F(InputTest, LosingTheCaptureEndsAPendingDrag)
{
    Select(PaneKind::Text, "one two", 0, "one two", 5);
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, X(2), Y(0)});
    // Stands for the window having lost the capture before the pane is told, so the pane has no
    // capture left to release.
    textView.captured = false;
    Pane(PaneKind::Text).OnMouseCaptureLost();
    EXPECT_FALSE(Pane(PaneKind::Text).DragDrop().dragPending);
    // Seven cells from the press is far beyond the half cell that starts a drag, so a drag still
    // pending would show here.
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_MOTION, X(9), Y(0)});
    EXPECT_EQ(textView.drags, 0);
}

// A reader can put the caret on a row where its field has no line; Home and
// End then keep it inside the row, and the status position stays in range.
TEST_F(InputTest, HomeAndEndOnAFieldsBlankRowKeepTheCaretInTheRow)
{
    Build("S\nF width=10\nP : a{a}\nP : b{b}\nF pad=1\nP : c{c}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "c", 0);
    ASSERT_EQ(Pane(PaneKind::Text).Selection().caretField, 1);
    // Row 1 exists only because of "b" in the first field. Cell 12 is beyond that field's width of
    // 10, where the second field has no line of its own.
    Pane(PaneKind::Text).SetCaretCell(1, -1, 12);
    Pane(PaneKind::Text).UpdateSelection();
    ASSERT_EQ(Pane(PaneKind::Text).Selection().caretRow, 1);
    // End comes twice so that it is tried both from the cell set above and from where Home leaves
    // the caret.
    for (PaneKeyCode key : {PANE_KEY_END, PANE_KEY_HOME, PANE_KEY_END}) {
        Pane(PaneKind::Text).OnKeyDown(Key(key));
        EXPECT_EQ(Pane(PaneKind::Text).Selection().caretRow, 1);
        EXPECT_GE(Pane(PaneKind::Text).Selection().caretCell, 0);
        // The page width itself is allowed, since the caret may stand behind the last cell. The
        // status column counts from 1, so cell 0 is reported as column 1.
        EXPECT_LE(Pane(PaneKind::Text).Selection().caretCell, doc.PageWidth());
        int column = 0;
        Pane(PaneKind::Text).GetStatusPosition(nullptr, nullptr, nullptr, nullptr, &column);
        EXPECT_EQ(column, Pane(PaneKind::Text).Selection().caretCell + 1);
    }
}

}  // namespace
