// Every edit is one undo step that gives back the document byte for byte:
// for each case, Undo restores the clipboard XML of the whole document as it
// was, Redo the one after the edit, in both panes, in Cantonese and in an
// English mode; and what was typed is in the pane's joined strings.
#include <functional>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "document/kalto_clipboard.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"

namespace {

// A phrase is written as braille{text}, with phrases split by | and a dot for a blank in the
// braille. The second paragraph ends in a phrase of two blanks, which gives a case a place to type
// where there is only space.
const char kCantonese[] = "S\nF\nP : k_)4{今天} | h3k;a{香港} | go,{我}\nP : c8m$'{中文} | ..{  }\nP : j9{一}";
const char kEnglish[] =
    "S\nF\nP : !.qk{the quick} | .br{ brown} | fox..{fox  }\nP : jump{jump} | ov{over}\nP : dog{dog}";

// One row of the table below: the document to build, the phrases to lock in it, the edit to run on
// it and a string that the edited pane must then hold.
struct EditCase {
    const char* name;
    PaneKind pane;
    TranslationMode mode;
    const char* description;
    // Gets the running test as an argument because the table is built before a test object exists.
    std::function<void(EditTest&)> edit;
    const char* shows;                     // what the pane's joined strings hold afterwards
    std::vector<std::string> locked = {};  // phrases (pane strings) locked beforehand
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

// Passes the whole string in one call under the name of the typing step, so a string of several
// characters is one insertion. The last test sends keys through OnChar instead, because there the
// joining of separate keys is what counts.
void Type(EditTest& t, PaneKind kind, const char* s)
{
    t.Pane(kind).InsertTextAtCaret(&UndoNames[UNDO_TYPING], s);
}

// Builds a list apart from the test's document and returns its XML from the first phrase on. The
// section, field and paragraph in front of that phrase are left out, so the paste begins inside
// the caret's paragraph and meets a break only at the next S.
std::string PastePayload(const std::string& description)
{
    DocNode* list = BuildList(description);
    DocNode* first = list->FindNext(NODE_PHRASE, NODE_END);
    ByteString xml;
    SerializeNodes(xml, first);
    FreeNodeList(list);
    return Str(xml);
}

// Caret offsets count characters of the pane's own string, not bytes: in the first case offset 1
// stands after 今, which is three bytes long, and typing 中 gives 今中天.
const EditCase kCases[] = {
    {"TextInsidePhrase", PaneKind::Text, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Text, "今天", 1);
         Type(t, PaneKind::Text, "中");
     },
     "今中天"},
    {"BrailleInsidePhrase", PaneKind::Braille, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "h3k;a", 2);
         Type(t, PaneKind::Braille, "c8");
     },
     "h3c8k;a"},
    {"EnglishTextInsidePhrase", PaneKind::Text, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Text, "the quick", 4);
         Type(t, PaneKind::Text, "very ");
     },
     "the very quick"},
    {"EnglishBrailleInsidePhrase", PaneKind::Braille, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "jump", 2);
         Type(t, PaneKind::Braille, "ab");
     },
     "juabmp"},
    {"TextInTrailingBlanks", PaneKind::Text, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         // Offset 4 lies between the two blanks that end the phrase, so one blank has to stay on
         // each side of the z.
         t.CaretAt(PaneKind::Text, "fox  ", 4);
         Type(t, PaneKind::Text, "z");
     },
     "fox z "},
    {"BrailleInTrailingBlanks", PaneKind::Braille, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "..", 1);
         Type(t, PaneKind::Braille, "j9");
     },
     ".j9."},
    {"TextAtLockedEnd",
     PaneKind::Text,
     TranslationMode::Cantonese,
     kCantonese,
     [](EditTest& t) {
         // Offset 2 is the end of the locked phrase. The joined string shows 人 directly after 香港,
         // whichever phrase holds it.
         t.CaretAt(PaneKind::Text, "香港", 2);
         Type(t, PaneKind::Text, "人");
     },
     "香港人",
     {"香港"}},
    {"BrailleBetweenLockedNeighbours",
     PaneKind::Braille,
     TranslationMode::UsGrade2,
     kEnglish,
     [](EditTest& t) {
         // With both neighbours locked, the x has to land between two phrases that may not take it
         // in.
         t.CaretAt(PaneKind::Braille, ".br", 0);
         Type(t, PaneKind::Braille, "x");
     },
     "!.qkx.br",
     {"!.qk", ".br"}},
    {"TextBetweenLockedNeighbours",
     PaneKind::Text,
     TranslationMode::Cantonese,
     kCantonese,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Text, "香港", 0);
         Type(t, PaneKind::Text, "好");
     },
     "今天好香港",
     {"今天", "香港"}},
    {"PasteEndingInMultiFieldSection", PaneKind::Text, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         // The payload carries xy, then a section of two fields. The shown string covers the near
         // end only: ju from before the caret, followed by xy.
         t.CaretAt(PaneKind::Text, "jump", 2);
         PaneData data;
         std::string xml = PastePayload("S\nF\nP : xy{xy}\nS\nF\nP : p{p}\nF\nP : q{q}");
         // The length is passed along, so the payload is taken by its size and not up to a
         // terminator.
         data.payload = ByteString(xml.data(), static_cast<int>(xml.size()));
         t.Pane(PaneKind::Text).InsertDataObject(&UndoNames[UNDO_PASTE], data);
     },
     "juxy"},
    {"BraillePasteEndingInMultiFieldSection", PaneKind::Braille, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "c8m$'", 2);
         PaneData data;
         std::string xml = PastePayload("S\nF\nP : j9{一}\nS\nF\nP : i1{二}\nF\nP : s>{三}");
         data.payload = ByteString(xml.data(), static_cast<int>(xml.size()));
         t.Pane(PaneKind::Braille).InsertDataObject(&UndoNames[UNDO_PASTE], data);
     },
     "c8j9"},
    {"FormFeed", PaneKind::Text, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         // 家 is nowhere in the document beforehand, so finding it proves that the text behind the
         // form feed went in as well.
         t.CaretAt(PaneKind::Text, "香港", 1);
         Type(t, PaneKind::Text, "大\f家");
     },
     "家"},
    {"BrailleFormFeed", PaneKind::Braille, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "dog", 1);
         Type(t, PaneKind::Braille, "ab\fcd");
     },
     "cd"},
    {"ParagraphBreak", PaneKind::Braille, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "k_)4", 2);
         t.Pane(PaneKind::Braille).OnKeyDown(PaneKey{PANE_KEY_ENTER, false, false, false});
     },
     "k_"},
    {"TextParagraphBreak", PaneKind::Text, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Text, "over", 2);
         t.Pane(PaneKind::Text).OnKeyDown(PaneKey{PANE_KEY_ENTER, false, false, false});
     },
     "ov"},
    {"OverwriteAtParagraphEnd", PaneKind::Text, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         // Offset 4 is the end of over and of its paragraph, so there is no character to replace
         // and the s is added.
         t.CaretAt(PaneKind::Text, "over", 4);
         t.Pane(PaneKind::Text).OverwriteText("s");
     },
     "overs"},
    {"OverwriteInsidePhrase", PaneKind::Braille, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "go,", 0);
         t.Pane(PaneKind::Braille).OverwriteText("h");
     },
     "ho,"},
    {"OpeningBracketBesideWideCharacter", PaneKind::Text, TranslationMode::Cantonese, "S\nF\nP : 7{(} | k_)4{今天}",
     [](EditTest& t) {
         // Typing a wide character changes the bracket beside it too: the expected string holds a
         // three-byte bracket where the document had the ASCII one. Undo therefore has to restore
         // a phrase that was not typed in.
         t.CaretAt(PaneKind::Text, "(", 1);
         Type(t, PaneKind::Text, "中");
     },
     "\xEF\xBC\x88中"},
    {"ClosingBracketAfterWideCharacter", PaneKind::Text, TranslationMode::Cantonese, "S\nF\nP : k_)4{今天} | 7{)}",
     [](EditTest& t) {
         t.CaretAt(PaneKind::Text, "今天", 2);
         Type(t, PaneKind::Text, "人");
     },
     "人\xEF\xBC\x89"},
    {"BackspaceJoinsParagraphs", PaneKind::Text, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         // At offset 0 there is nothing to delete within the paragraph, so the break before it
         // goes and 我 meets 中文.
         t.CaretAt(PaneKind::Text, "中文", 0);
         t.Pane(PaneKind::Text).OnKeyDown(PaneKey{PANE_KEY_BACKSPACE, false, false, false});
     },
     "我中文"},
    {"DeleteInsidePhrase", PaneKind::Braille, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         t.CaretAt(PaneKind::Braille, "jump", 1);
         t.Pane(PaneKind::Braille).OnKeyDown(PaneKey{PANE_KEY_DELETE, false, false, false});
     },
     "jmp"},
    {"CutAcrossParagraphs", PaneKind::Text, TranslationMode::UsGrade2, kEnglish,
     [](EditTest& t) {
         // The selection runs from after the f to after ov in the next paragraph, leaving f and er
         // joined as fer.
         t.Select(PaneKind::Text, "fox  ", 1, "over", 2);
         t.Pane(PaneKind::Text).CutSelection();
     },
     "fer"},
    {"TypingOverSelection", PaneKind::Braille, TranslationMode::Cantonese, kCantonese,
     [](EditTest& t) {
         // Keeps the h before the selection and 8m$' after it, with hva between them. Removing the
         // selection and typing over it must be one undo step together.
         t.Select(PaneKind::Braille, "h3k;a", 1, "c8m$'", 1);
         Type(t, PaneKind::Braille, "hva");
     },
     "hhva8m$'"},
};

// Serves the table through TEST_P and the typing test through TEST_F. A TEST_F has no parameter,
// so it must not call GetParam.
class EditUndoTest : public EditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditUndoTest, UndoAndRedoGiveTheDocumentBackByteForByte)
{
    const EditCase& c = GetParam();
    Build(c.description, c.mode);
    // Locking comes before the first snapshot, so the locks belong to the document that Undo has
    // to give back and not to the edit.
    for (const std::string& phrase : c.locked)
        Lock(c.pane, phrase);
    std::string before = Serialized();
    c.edit(*this);
    std::string after = Serialized();
    // Catches an edit that did nothing, which the search below could miss: k_ is part of k_)4
    // before Enter is pressed at all.
    EXPECT_NE(after, before);
    EXPECT_NE(Joined(c.pane).find(c.shows), std::string::npos) << Joined(c.pane);
    ExpectWellFormed();
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(Serialized(), before);
    // The edit was the only thing recorded, so a single Undo must empty the history.
    EXPECT_FALSE(doc.CanUndo()) << "more than one undo step";
    doc.Redo();
    EXPECT_EQ(Serialized(), after);
    // Undo and Redo were called on the document and not through the pane, so the pane has to catch
    // up with it before the check.
    Pane(c.pane).SyncWithDocument();
    ExpectWellFormed();
    // A step that was redone must be as good for undoing as it was the first time.
    doc.Undo();
    EXPECT_EQ(Serialized(), before);
}

// googletest takes these names as part of the test's name, so each must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Edits, EditUndoTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Typing on without moving extends one step; a move in between starts one.
TEST_F(EditUndoTest, TypingInARowIsOneStepUntilTheCaretMoves)
{
    Build(kEnglish, TranslationMode::UsGrade2);
    std::string before = Serialized();
    CaretAt(PaneKind::Text, "jump", 4);
    for (const char* s : {"i", "n", "g"})
        Pane(PaneKind::Text).OnChar(PaneKey{PANE_KEY_OTHER, false, false, false}, static_cast<uint32_t>(s[0]));
    EXPECT_NE(Joined(PaneKind::Text).find("jumping"), std::string::npos) << Joined(PaneKind::Text);
    EXPECT_EQ(doc.UndoStepCount(), 1);
    // Moves the caret to before the g, which closes the typing step. The x that follows opens a
    // second one.
    Pane(PaneKind::Text).OnKeyDown(PaneKey{PANE_KEY_LEFT, false, false, false});
    Pane(PaneKind::Text).OnChar(PaneKey{PANE_KEY_OTHER, false, false, false}, 'x');
    EXPECT_EQ(doc.UndoStepCount(), 2);
    // The first Undo takes back the x, the second takes back ing as a whole.
    doc.Undo();
    doc.Undo();
    EXPECT_EQ(Serialized(), before);
}

}  // namespace
