// The edit core's mended faults, pasted and dropped data, cut, and the
// translation commands on the selection.
#include <algorithm>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "document/kalto_clipboard.h"
#include "edit_checks.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_globals.h"

namespace {

const char kEnglish[] = "S\nF\nP : !.qk{the quick} | .br{ brown} | fox{fox}\nP : jump{jump} | ov{over}";

PaneData Payload(const std::string& xml)
{
    PaneData data;
    data.payload = ByteString(xml.data(), static_cast<int>(xml.size()));
    return data;
}

std::string Xml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<serialize>" + body + "</serialize>";
}

class EditCommandsTest : public EditTest {
public:
    const Phrase& P(PaneKind kind, const std::string& s) { return *Find(kind, s)->AsPhrase(); }
    void Paste(PaneKind kind, const std::string& xml)
    {
        Pane(kind).InsertDataObject(&UndoNames[UNDO_PASTE], Payload(xml));
    }
};

// Braille no translator takes stays as typed, and its neighbours stay too.
TEST_F(EditCommandsTest, BrailleTheTranslatorRefusesIsKeptUntranslated)
{
    Build("S\nF\nP : ab{ab} | cd{cd} | ef{ef}", TranslationMode::CantoneseDataM);
    CaretAt(PaneKind::Braille, "cd", 1);
    Pane(PaneKind::Braille).InsertTextAtCaret(&UndoNames[UNDO_TYPING], "xy");
    EXPECT_EQ(Joined(PaneKind::Braille), "abcxydef");
    ExpectWellFormed();
}

// Characters no dictionary knows show as "???" each. Deleting the cells of
// one of them in the braille pane takes that character away and leaves the
// other whole, its placeholder never read again as English.
TEST_F(EditCommandsTest, DeletingTheCellsOfAnUnknownCharacterLeavesItsNeighbour)
{
    const struct {
        int rightsFirst;  // cells the selection starts after
        const char* text;
    } cases[] = {{0, "\xF0\x9F\x98\x81"}, {3, "\xF0\x9F\x98\x80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightsFirst);
        Build("S\nF\nP : {}", TranslationMode::Cantonese);
        doc.SetActivePane(PaneKind::Text);
        Pane(PaneKind::Text).InsertTextAtCaret(&UndoNames[UNDO_PASTE], "\xF0\x9F\x98\x80\xF0\x9F\x98\x81");
        ASSERT_EQ(Joined(PaneKind::Braille), "??????");
        doc.SetActivePane(PaneKind::Braille);
        KaltoEditorModel& braille = Pane(PaneKind::Braille);
        braille.SyncWithDocument();
        braille.OnKeyDown(PaneKey{PANE_KEY_HOME, true, false, false});
        for (int i = 0; i < c.rightsFirst; ++i)
            braille.OnKeyDown(PaneKey{PANE_KEY_RIGHT, false, false, false});
        for (int i = 0; i < 3; ++i)
            braille.OnKeyDown(PaneKey{PANE_KEY_RIGHT, false, true, false});
        braille.OnKeyDown(PaneKey{PANE_KEY_DELETE, false, false, false});
        EXPECT_EQ(Joined(PaneKind::Text), c.text);
        EXPECT_EQ(Joined(PaneKind::Braille), "???");
        ExpectWellFormed();
    }
}

// Context never merges into a locked phrase: it is translated beside it and
// the locked phrase keeps its two strings.
TEST_F(EditCommandsTest, APastedLockedPhraseTakesNoContext)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "jump", 2);
    Paste(PaneKind::Text, Xml("<ph b='xy' t='XY' m='2' f='1'/>"));
    const Phrase& pasted = P(PaneKind::Text, "XY");
    EXPECT_EQ(Str(pasted.braille), "xy");
    EXPECT_TRUE(pasted.locked);
    EXPECT_NE(Joined(PaneKind::Text).find("juXYmp"), std::string::npos) << Joined(PaneKind::Text);
    ExpectWellFormed();
}

// Typed or pasted control bytes never reach a phrase; a TAB is two blanks.
TEST_F(EditCommandsTest, ControlBytesAreFilteredFromTextAndFromPastedPhrases)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
        CaretAt(kind, kind == PaneKind::Braille ? "!.qk" : "jump", 1);
        Pane(kind).InsertTextAtCaret(&UndoNames[UNDO_PASTE], "a\tb\x01\x0b"
                                                             "c\x7f");
        ExpectWellFormed();
    }
    EXPECT_NE(Joined(PaneKind::Text).find("a  bc"), std::string::npos) << Joined(PaneKind::Text);
    Build(kEnglish, TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "fox", 1);
    Paste(PaneKind::Text, Xml("<ph b='q\x0cr' t='Q\x0cR\x0b' m='2'/>"));
    ExpectWellFormed();
    EXPECT_NE(Joined(PaneKind::Text).find("QR"), std::string::npos) << Joined(PaneKind::Text);
}

// Pasted phrases keep the modes that arrive only as data; a mode the program
// does not know, or none, becomes the default phrase mode.
TEST_F(EditCommandsTest, PastedPhrasesKeepTheModesTheProgramKnows)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "fox", 3);
    Paste(PaneKind::Text, Xml("<ph b='a' t='A' m='M' f='1'/><ph b='b' t='B' m='m' f='1'/><ph b='c' t='C' m='P' f='1'/>"
                              "<ph b='d' t='D' m='Z' f='1'/><ph b='e' t='E' m='' f='1'/>"));
    EXPECT_EQ(P(PaneKind::Text, "A").mode, TranslationMode::CantoneseDataM);
    EXPECT_EQ(P(PaneKind::Text, "B").mode, TranslationMode::CantoneseDataLowerM);
    EXPECT_EQ(P(PaneKind::Text, "C").mode, TranslationMode::CantoneseDataP);
    EXPECT_EQ(P(PaneKind::Text, "D").mode, DefaultPhraseMode);
    EXPECT_EQ(P(PaneKind::Text, "E").mode, DefaultPhraseMode);
    ExpectWellFormed();
}

// Pasted data at the edge of a phrase reads that phrase again with its own
// phrases. The phrase beyond it, outside what the paste reads again (of
// another mode than the document's, or locked), keeps its braille with the
// blank towards the paste, though no new phrase needs a word space there;
// so does every other phrase outside the paste.
TEST_F(EditCommandsTest, PastedDataKeepsTheBlanksOfThePhraseBeyondTheOneItJoins)
{
    const char kNeighbour[] = "/>\u3000";
    const std::string data = Xml("<ph b='ab' m='C'/><paragraph></paragraph><ph b='cd' m='C'/>");
    const struct {
        const char* what;
        const char* document;
        int offset;   // in the phrase <c
        bool locked;  // the neighbour, in a document of its mode
    } cases[] = {
        {"at the end of the phrase after it", "S\nF\nP : ._/1.{/>\u3000} | ,k{<c}", 2, false},
        {"at the start of the phrase before it", "S\nF\nP : ,k{<c} | ._/1.{/>\u3000}", 0, false},
        {"at the end of the phrase after it, locked", "S\nF\nP : ._/1.{/>\u3000} | ,k{<c}", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.document, c.locked ? TranslationMode::UsGrade2 : TranslationMode::Cantonese);
        for (DocNode* n : PhraseNodes(doc.Head()))
            n->AsPhrase()->mode = TranslationMode::UsGrade2;
        if (c.locked)
            Lock(PaneKind::Text, kNeighbour);
        CaretAt(PaneKind::Text, "<c", c.offset);
        DocumentState before = CaptureDocument(doc);
        Span span = InsertionSpan(Pane(PaneKind::Text), before, false, 0, 0);
        Paste(PaneKind::Text, data);
        ExpectWellFormed();
        EXPECT_EQ(Str(P(PaneKind::Text, kNeighbour).braille), " _/1 ") << Joined(PaneKind::Braille);
        EXPECT_EQ(CheckStep(before, CaptureDocument(doc), span), "");
    }
}

// An imported text locks what it inserts and nothing of the user's.
TEST_F(EditCommandsTest, ImportingLockedTextLocksOnlyItsOwnPhrases)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "jump", 2);
    Pane(PaneKind::Text).InsertTextAtCaret(&UndoNames[UNDO_IMPORT_FILE], "one\ntwo\nthree", 1);
    ExpectWellFormed();
    std::string locked;
    std::string unlocked;
    for (DocNode* n : PhraseNodes(doc.Head())) {
        const Phrase& p = *n->AsPhrase();
        (p.locked ? locked : unlocked) += Str(p.text) + "|";
    }
    EXPECT_NE(locked.find("one"), std::string::npos) << locked;
    EXPECT_NE(locked.find("two"), std::string::npos) << locked;
    EXPECT_NE(locked.find("three"), std::string::npos) << locked;
    EXPECT_EQ(locked.find("ju"), std::string::npos) << locked;
    EXPECT_EQ(locked.find("the quick"), std::string::npos) << locked;
    EXPECT_NE(unlocked.find("ju"), std::string::npos) << unlocked;
    EXPECT_EQ(doc.UndoStepCount(), 1);
}

// Any program can offer data under the pane's format: what does not read
// as the pane's own nodes pastes nothing and records nothing.
TEST_F(EditCommandsTest, HostilePayloadsPasteNothingAndChangeNothing)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    Select(PaneKind::Braille, "jump", 1, "ov", 1);
    std::string before = Serialized();
    const std::vector<std::string> hostile = {
        "not xml at all",
        Xml("<column padding='1'/><ph b='x'/>"),
        "<other><ph b='x'/></other>",
        Xml("<ph b='x'/>").substr(0, 60),
        Xml("<ph t='no braille'/>"),
        Xml("<paragraph indents='-5,0,0'/>"),
        std::string(17 * 1024 * 1024, '<'),
        std::string("\xff\xfe<serialize>\x00\x01", 16),
    };
    for (const std::string& xml : hostile) {
        Pane(PaneKind::Braille).PasteFromClipboard();  // nothing on the fake clipboard
        brailleView.clipboardFormat = Str(BrailleFormatName);
        brailleView.clipboardPayload = xml;
        Pane(PaneKind::Braille).PasteFromClipboard();
        EXPECT_EQ(Serialized(), before) << xml.substr(0, 40);
        EXPECT_FALSE(doc.CanUndo());
        EXPECT_FALSE(Pane(PaneKind::Braille).IsSelectionEmpty());
    }
}

TEST_F(EditCommandsTest, CopyAndPasteMoveNodesInAPaneAndTextAcrossPanes)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    Select(PaneKind::Text, "the quick", 0, "the quick", 3);
    EXPECT_TRUE(Pane(PaneKind::Text).CopySelection());
    CaretAt(PaneKind::Text, "over", 4);
    Pane(PaneKind::Text).PasteFromClipboard();
    EXPECT_NE(Joined(PaneKind::Text).find("overthe"), std::string::npos) << Joined(PaneKind::Text);
    // The braille pane does not read the text pane's nodes: the plain text
    // arrives as braille input.
    brailleView.clipboardFormat = textView.clipboardFormat;
    brailleView.clipboardPayload = textView.clipboardPayload;
    brailleView.clipboardText = "ab";
    CaretAt(PaneKind::Braille, "fox", 0);
    Pane(PaneKind::Braille).PasteFromClipboard();
    EXPECT_NE(Joined(PaneKind::Braille).find("abfox"), std::string::npos) << Joined(PaneKind::Braille);
    EXPECT_EQ(doc.UndoStepCount(), 2);
}

// Print pasted into the braille pane cannot be held there: the braille of
// the text goes in and the rest is counted for the user (PasteShortened);
// text of which nothing but line breaks is left changes nothing at all, not
// even an empty paragraph, and records nothing.
TEST_F(EditCommandsTest, PrintPastedIntoTheBraillePaneIsLeftOutAndCounted)
{
    struct Case {
        const char* text;
        int dropped;
        bool nothingTaken;
        const char* joined;  // the braille pane's strings after, blanks as '.'; null: unchanged
    } cases[] = {
        {"\xE4\xB8\xAD\xE6\x96\x87", 2, true, nullptr},                        // 中文
        {"\xE4\xB8\xAD\n\xE6\x96\x87\r\n\x0c\xE5\xAD\x97", 3, true, nullptr},  // 中 文 字 on lines and a page
        {"ab\xE4\xB8\xAD\xE6\x96\x87"
         "cd",
         2, false, "!.qk.brabcdfoxjumpov"},
        {"\xF0\x9D\x84\x9E\x01x\x7f", 3, false, "!.qk.brxfoxjumpov"},  // U+1D11E, a control byte, DEL
        {"\xE4\xB8\xAD\tx", 1, false, "!.qk.br..xfoxjumpov"},          // a TAB is two blanks
        {"AB", 0, false, "!.qk.brabfoxjumpov"},                        // capitals are braille
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Build(kEnglish, TranslationMode::UsGrade2);
        CaretAt(PaneKind::Braille, "fox", 0);
        brailleView.clipboardText = c.text;
        brailleView.notifications.clear();
        const std::string before = Serialized();
        Pane(PaneKind::Braille).PasteFromClipboard();
        const PasteLoss& loss = Pane(PaneKind::Braille).LastPasteLoss();
        EXPECT_EQ(loss.dropped, c.dropped);
        EXPECT_EQ(loss.nothingTaken, c.nothingTaken);
        const std::vector<int>& told = brailleView.notifications;
        EXPECT_EQ(std::count(told.begin(), told.end(), PasteShortened), c.dropped > 0 ? 1 : 0);
        if (!c.joined) {
            EXPECT_EQ(Serialized(), before);
            EXPECT_FALSE(doc.CanUndo());
            continue;
        }
        EXPECT_EQ(Joined(PaneKind::Braille), c.joined);
        ExpectWellFormed();
        EXPECT_EQ(doc.UndoStepCount(), 1);
    }
    // The text pane holds print: nothing is counted there.
    Build(kEnglish, TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "fox", 0);
    textView.clipboardText = "\xE4\xB8\xAD";
    Pane(PaneKind::Text).PasteFromClipboard();
    EXPECT_EQ(Pane(PaneKind::Text).LastPasteLoss().dropped, 0);
    EXPECT_NE(Joined(PaneKind::Text).find("\xE4\xB8\xAD"), std::string::npos);
}

TEST_F(EditCommandsTest, CutDeletesOnlyWhatReachedTheClipboard)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    Select(PaneKind::Text, "jump", 0, "jump", 2);
    textView.clipboardOpens = false;
    std::string before = Serialized();
    Pane(PaneKind::Text).CutSelection();
    EXPECT_EQ(Serialized(), before);
    textView.clipboardOpens = true;
    Pane(PaneKind::Text).CutSelection();
    EXPECT_EQ(textView.clipboardText, "ju");
    ByteString label;
    doc.GetUndoLabel(label);
    EXPECT_EQ(Str(label), "cut");
}

TEST_F(EditCommandsTest, AutoTranslationRetranslatesTheSelectionKeepingStructureAndUnlocking)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    Lock(PaneKind::Text, "fox");
    Select(PaneKind::Text, " brown", 0, "jump", 4);
    Pane(PaneKind::Text).AutoTranslateSelection();
    ExpectWellFormed();
    EXPECT_EQ(doc.UndoStepCount(), 1);
    ByteString label;
    doc.GetUndoLabel(label);
    EXPECT_EQ(Str(label), "auto translation");
    for (DocNode* n : PhraseNodes(doc.Head()))
        EXPECT_FALSE(n->AsPhrase()->locked) << Str(n->AsPhrase()->text);
    // The paragraph between stays, and the same text is selected again.
    EXPECT_EQ(Joined(PaneKind::Text), "the quick brownfoxjumpover");
    EXPECT_EQ(Find(PaneKind::Text, "over")->Prev()->type, NODE_PHRASE);
    EXPECT_FALSE(Pane(PaneKind::Text).IsSelectionEmpty());
    ByteString selected;
    Pane(PaneKind::Text).GetSelectedText(selected);
    EXPECT_EQ(Str(selected), " brownfox\r\njump");
}

TEST_F(EditCommandsTest, ACustomTranslationShorterThanTheSelectionLeavesTheRestSelected)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    Select(PaneKind::Text, "the quick", 0, " brown", 6);
    Pane(PaneKind::Text)
        .SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION], ByteString("the"), ByteString("!"),
                                 TranslationMode::UsGrade2);
    const Phrase& custom = P(PaneKind::Text, "the");
    EXPECT_TRUE(custom.locked);
    EXPECT_EQ(Str(custom.braille), "!");
    ByteString selected;
    Pane(PaneKind::Text).GetSelectedText(selected);
    EXPECT_EQ(Str(selected), " quick brown");
    // A pane string running past the selection, or not matching it, does nothing.
    std::string before = Serialized();
    Pane(PaneKind::Text)
        .SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION], ByteString(" quick brownfox"), ByteString("x"),
                                 TranslationMode::UsGrade2);
    Pane(PaneKind::Text)
        .SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION], ByteString(" quack"), ByteString("x"),
                                 TranslationMode::UsGrade2);
    EXPECT_EQ(Serialized(), before);
}

TEST_F(EditCommandsTest, ACustomTranslationLeavesNoEmptyPhrasesBesideIt)
{
    const struct {
        const char* name;
        int from;
        int to;
    } cases[] = {{"the whole phrase", 0, 9}, {"its end", 4, 9}, {"its start", 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kEnglish, TranslationMode::UsGrade2);
        Select(PaneKind::Text, "the quick", c.from, "the quick", c.to);
        Pane(PaneKind::Text)
            .SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION],
                                     ByteString(std::string("the quick").substr(c.from, c.to - c.from).c_str()),
                                     ByteString("x"), TranslationMode::UsGrade2);
        EXPECT_EQ(Joined(PaneKind::Text), "the quick brownfoxjumpover");
        for (DocNode* n : PhraseNodes(doc.Head()))
            EXPECT_GT(n->AsPhrase()->text.Length(), 0) << Joined(PaneKind::Braille);
        ExpectWellFormed();
    }
}

TEST_F(EditCommandsTest, LineBreaksInAGivenTranslationBecomeBlanksInsideTheOnePhrase)
{
    // Two lines pasted into the translation field: the new phrase holds
    // them on one line, its cells or characters kept apart by a blank.
    const struct {
        const char* name;
        PaneKind kind;
        const char* given;
        const char* stored;
    } cases[] = {
        {"braille for text", PaneKind::Text,
         "ab\ncd\x0c"
         "ef",
         "ab cd ef"},
        {"text for braille", PaneKind::Braille, "x\ny", "x y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kEnglish, TranslationMode::UsGrade2);
        // The whole of the first phrase, in the pane's script.
        const ByteString paneString = Find(PaneKind::Text, "the quick")->AsPhrase()->GetString(c.kind);
        const std::string name = c.kind == PaneKind::Braille ? Dots(Str(paneString)) : Str(paneString);
        Select(c.kind, name, 0, name, paneString.Length());
        Pane(c.kind).SetSelectionTranslation(&UndoNames[UNDO_CUSTOM_TRANSLATION], paneString, ByteString(c.given),
                                             TranslationMode::UsGrade2);
        ExpectWellFormed();
        const DocNode* phrase = Find(c.kind, name);
        ASSERT_NE(phrase, nullptr);
        EXPECT_TRUE(phrase->AsPhrase()->locked);
        EXPECT_EQ(Str(phrase->AsPhrase()->GetString(OtherPane(c.kind))), c.stored);
    }
}

TEST_F(EditCommandsTest, LockTranslationLocksTheSelectedPhrasesOrAllInOneStep)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    Select(PaneKind::Text, "the quick", 4, " brown", 2);
    Pane(PaneKind::Text).LockTranslation();
    EXPECT_TRUE(P(PaneKind::Text, "the quick").locked);
    EXPECT_TRUE(P(PaneKind::Text, " brown").locked);
    EXPECT_FALSE(P(PaneKind::Text, "fox").locked);
    Build(kEnglish, TranslationMode::UsGrade2);
    std::string before = Serialized();
    CaretAt(PaneKind::Text, "fox", 1);
    Pane(PaneKind::Text).LockTranslation();
    for (DocNode* n : PhraseNodes(doc.Head()))
        EXPECT_TRUE(n->AsPhrase()->locked);
    EXPECT_EQ(doc.UndoStepCount(), 1);
    doc.Undo();
    EXPECT_EQ(Serialized(), before);
}

// Locking changes the lock and nothing else: braille that lacks a word space
// between two words (as a braille file may) keeps lacking it, in either pane.
TEST_F(EditCommandsTest, LockTranslationLeavesTheBrailleAsItIs)
{
    for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
        Build("S\nF\nP : jump{jump} | ov{over} | go,{\xE6\x88\x91}", TranslationMode::UsGrade2);
        Find(PaneKind::Braille, "go,")->AsPhrase()->mode = TranslationMode::Cantonese;
        CaretAt(kind, kind == PaneKind::Text ? "over" : "ov", 1);
        Pane(kind).LockTranslation();
        EXPECT_EQ(Joined(PaneKind::Braille), "jumpovgo,");
        for (DocNode* n : PhraseNodes(doc.Head()))
            EXPECT_TRUE(n->AsPhrase()->locked);
    }
}

TEST_F(EditCommandsTest, MergePhrasesJoinsCantonesePhrasesIntoOneLockedPhrase)
{
    Build("S\nF\nP : k_)4{今天} | h3k;a{香港} | go,{我}", TranslationMode::Cantonese);
    Select(PaneKind::Text, "今天", 1, "香港", 1);
    EXPECT_TRUE(Pane(PaneKind::Text).MergePhrases());
    const Phrase& merged = P(PaneKind::Text, "今天香港");
    EXPECT_TRUE(merged.locked);
    EXPECT_EQ(Str(merged.braille), "k_)4h3k;a");
    Build(kEnglish, TranslationMode::UsGrade2);
    Select(PaneKind::Text, "the quick", 0, " brown", 2);
    EXPECT_FALSE(Pane(PaneKind::Text).MergePhrases());
}

// A move inside the pane is one step labelled "drag and drop"; the text
// lands where it was dropped, and a drop on the dragged text is refused.
TEST_F(EditCommandsTest, AMoveInsideThePaneIsOneDragAndDropStep)
{
    Build("S\nF\nP : abc.def.ghi{abc def ghi}", TranslationMode::UsGrade2);
    std::string before = Serialized();
    Select(PaneKind::Text, "abc def ghi", 0, "abc def ghi", 3);
    int cell = textView.cellWidth;
    textView.duringDrag = [&]() {
        // Over the dragged text: refused.
        EXPECT_EQ(Pane(PaneKind::Text).OnDragOver(6 + cell, 0, PANE_DRAG_MOVE), PANE_DRAG_NONE);
        // After "def".
        int x = 6 + 7 * cell;
        EXPECT_EQ(Pane(PaneKind::Text).OnDragOver(x, 0, PANE_DRAG_MOVE), PANE_DRAG_MOVE);
        EXPECT_TRUE(Pane(PaneKind::Text).AcceptDrop(x, 0, PANE_DRAG_MOVE));
        PaneData data;
        data.payload = ByteString(textView.dragPayload.data(), static_cast<int>(textView.dragPayload.size()));
        Pane(PaneKind::Text).OnDropData(PANE_DRAG_MOVE, data);
        return PANE_DRAG_MOVE;
    };
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, 6 + cell, 5});
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_MOTION, 6 + 3 * cell, 5});
    EXPECT_EQ(textView.drags, 1);
    EXPECT_EQ(Joined(PaneKind::Text), " defabc ghi");
    ByteString label;
    doc.GetUndoLabel(label);
    EXPECT_EQ(Str(label), "drag and drop");
    doc.Undo();
    EXPECT_EQ(Serialized(), before);
    EXPECT_FALSE(doc.CanUndo());

    // Dropped on the dragged text: refused, and nothing moves.
    Select(PaneKind::Text, "abc def ghi", 0, "abc def ghi", 3);
    textView.duringDrag = [&]() {
        EXPECT_FALSE(Pane(PaneKind::Text).AcceptDrop(6 + cell, 0, PANE_DRAG_MOVE));
        return PANE_DRAG_NONE;
    };
    Pane(PaneKind::Text).StartDrag();
    EXPECT_EQ(Serialized(), before);
    EXPECT_FALSE(doc.CanUndo());
}

// Data that would insert nothing is refused: a move inside the pane leaves
// the dragged text where it was, and a drop from elsewhere is not taken, so
// that its source keeps what it offered.
TEST_F(EditCommandsTest, ADropOfNothingInsertableIsRefusedAndTheSourceKeepsItsText)
{
    Build("S\nF\nP : abc.def.ghi{abc def ghi}", TranslationMode::UsGrade2);
    std::string before = Serialized();
    Select(PaneKind::Text, "abc def ghi", 0, "abc def ghi", 3);
    int cell = textView.cellWidth;
    textView.duringDrag = [&]() {
        EXPECT_TRUE(Pane(PaneKind::Text).AcceptDrop(6 + 7 * cell, 0, PANE_DRAG_MOVE));
        PaneData data;
        data.payload = "<kalto><p b='x'";
        return Pane(PaneKind::Text).OnDropData(PANE_DRAG_MOVE, data) ? PANE_DRAG_MOVE : PANE_DRAG_NONE;
    };
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_LEFT_DOWN, 6 + cell, 5});
    Pane(PaneKind::Text).OnMouse(PaneMouse{PANE_MOUSE_MOTION, 6 + 3 * cell, 5});
    EXPECT_EQ(textView.drags, 1);
    EXPECT_EQ(Serialized(), before);
    EXPECT_FALSE(doc.CanUndo());

    EXPECT_TRUE(Pane(PaneKind::Braille).AcceptDrop(6, 0, PANE_DRAG_MOVE));
    EXPECT_FALSE(Pane(PaneKind::Braille).OnDropData(PANE_DRAG_MOVE, PaneData()));
    for (int code : brailleView.notifications)
        EXPECT_NE(code, DropReceived);
}

// A drop from elsewhere waits for the main window; what the drag's source
// deletes meanwhile does not move where it lands.
TEST_F(EditCommandsTest, ADropFromElsewhereLandsAtItsPointAfterTheSourceDeleted)
{
    Build("S\nF\nP : aaaa{aaaa} | .bbbb{ bbbb}\nP : cccc{cccc}", TranslationMode::UsGrade2);
    doc.SetActivePane(PaneKind::Braille);
    int cell = brailleView.cellWidth;
    // The drop point: after "cc" in the braille pane's second row.
    int row = 0;
    int field = 0;
    int column = 0;
    Pane(PaneKind::Braille).HitTestCell(6 + 2 * cell, brailleView.cellHeight + 2, &row, &field, &column);
    ASSERT_EQ(row, 1);
    EXPECT_EQ(Pane(PaneKind::Braille).OnDragOver(6 + 2 * cell, brailleView.cellHeight + 2, PANE_DRAG_MOVE),
              PANE_DRAG_MOVE);
    EXPECT_TRUE(Pane(PaneKind::Braille).AcceptDrop(6 + 2 * cell, brailleView.cellHeight + 2, PANE_DRAG_MOVE));
    PaneData data;
    data.text = "xy";
    Pane(PaneKind::Braille).OnDropData(PANE_DRAG_MOVE, data);
    EXPECT_EQ(brailleView.notifications.back(), DropReceived);
    // The source (the text pane) deletes the whole first paragraph's text.
    Select(PaneKind::Text, "aaaa", 0, " bbbb", 5);
    Pane(PaneKind::Text).ReplaceSelection(&UndoNames[UNDO_DRAG_AND_DROP], nullptr, 0);
    doc.SetActivePane(PaneKind::Braille);
    Pane(PaneKind::Braille).CompleteDrop();
    EXPECT_NE(Joined(PaneKind::Braille).find("ccxycc"), std::string::npos) << Joined(PaneKind::Braille);
    ExpectWellFormed();
}

}  // namespace

namespace {

// A block of sections pasted where a later field begins stays whole: every
// field still opens with a paragraph.
TEST_F(EditCommandsTest, SectionsPastedAtTheStartOfALaterFieldKeepTheListWhole)
{
    for (int offset : {0, 1}) {
        for (int locked : {0, 1}) {
            Build("S\nF width=10\nP : a{a}\nF pad=1\nP : .{ }\nS\nF\nP : b{b}", TranslationMode::UsGrade2);
            Find(PaneKind::Braille, ".")->AsPhrase()->locked = static_cast<unsigned char>(locked);
            CaretAt(PaneKind::Braille, ".", offset);
            Paste(PaneKind::Braille, Xml("<section/><column/><paragraph/><ph b='z'/><column/><paragraph/><ph b='w'/>"));
            ExpectWellFormed();
            // At the start of a multi-field section.
            Build("S\nF width=10\nP : a{a}\nF pad=1\nP : .{ }\nS\nF width=10\nP : b{b}\nF pad=1\nP : c{c}",
                  TranslationMode::UsGrade2);
            Find(PaneKind::Braille, ".")->AsPhrase()->locked = static_cast<unsigned char>(locked);
            CaretAt(PaneKind::Braille, "b", offset);
            Paste(PaneKind::Braille, Xml("<section/><column/><paragraph/><ph b='z'/><column/><paragraph/><ph b='w'/>"));
            ExpectWellFormed();
            std::string kinds;
            for (DocNode* n = doc.Head(); n; n = n->Next())
                kinds += "<>pPFS"[n->type];
            SCOPED_TRACE(kinds);
        }
    }
}

}  // namespace
