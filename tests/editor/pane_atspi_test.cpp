// The panes as a screen reader reads them through AT-SPI: found by role and
// name, their text, the line at the caret, the states, the caret moved by
// the reader, a Cantonese phrase as one word, and the signals of an edit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/timer.h>

#include "../document/doc_fixture.h"
#include "../translation/translator_fixture.h"
#include "editor/kalto_pane_paint.h"
#include "kalto_gui_test.h"
#include "pane_frame.h"

namespace {

using Answers = std::vector<std::vector<std::string>>;

// Each test opens both panes in a real window, runs a probe with a list of steps, and compares the
// answers with the panes' own state. Offsets in the answers count characters, not bytes.
class PaneAtspiTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(StartFixtureTranslator(dictionaries));
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp, so the translator stops while the GUI fixture
        // is still up.
        StopFixtureTranslator(dictionaries);
        GuiTest::TearDown();
    }
    // Filled when the translator starts and handed back when it stops, so it has to live as long
    // as the test.
    std::unique_ptr<InstalledDictionaries> dictionaries;
};

// The fields of the first answer of a step, or none.
std::vector<std::string> Answer(const Answers& answers, const std::string& step)
{
    // An answer begins with the step's name without its argument: "set-caret:14" is found as
    // "set-caret". A step asked twice gives its first answer here, so tests that repeat a step
    // index the answers instead. A missing answer gives an empty list, which fails the comparison.
    for (const std::vector<std::string>& answer : answers)
        if (!answer.empty() && answer[0] == step)
            return answer;
    return {};
}

// The commas of a bare braced list would split the arguments of EXPECT_EQ; inside the parentheses
// of a call they do not.
std::vector<std::string> Fields(std::initializer_list<std::string> fields)
{
    return std::vector<std::string>(fields);
}

const char kDocument[] = "S\nF\nP : abc{我們} | def{今天}\nP : ghi{ghi}\n";

TEST_F(PaneAtspiTest, TheBraillePaneIsAnEditableTextNamedBrailleWindow)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kDocument, 10);
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.braille));
    Answers answers = kalto_test::ProbeAccessibleText("text", "Braille Window",
                                                      {"count", "text", "caret", "line", "states", "set-caret:14"});
    // Each row reads as its 10 cells, padded with blanks, and a line break, so two rows make 22
    // characters.
    EXPECT_EQ(Answer(answers, "count"), Fields({"count", "22"}));
    EXPECT_EQ(Answer(answers, "text"), Fields({"text", "abcdef    \nghi       \n"}));
    EXPECT_EQ(Answer(answers, "caret"), Fields({"caret", "0"}));
    EXPECT_EQ(Answer(answers, "line"), Fields({"line", "abcdef    \n", "0", "11"}));
    std::vector<std::string> states = Answer(answers, "states");
    ASSERT_EQ(states.size(), 2u);
    for (const char* state : {"editable", "multi-line", "focusable", "focused", "showing"})
        EXPECT_NE(states[1].find(state), std::string::npos) << state << " in " << states[1];
    EXPECT_EQ(states[1].find("read-only"), std::string::npos);
    // Offset 14 is 3 past the 11 characters of the first row, which is cell 3 of row 1. The model
    // is checked as well, because the probe's answer alone would not show that the pane's caret
    // moved.
    EXPECT_EQ(Answer(answers, "set-caret"), Fields({"set-caret", "True"}));
    EXPECT_EQ(panes.braille->Model().Selection().caretRow, 1) << "the reader moved the pane's caret";
    EXPECT_EQ(panes.braille->Model().Selection().caretCell, 3);
}

TEST_F(PaneAtspiTest, TheTextPaneReadsChineseAndACantonesePhraseAsOneWord)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kDocument, 10);
    // The phrases need the Cantonese mode before the probe asks, as the test expects each of them
    // to be read as one word.
    for (DocNode* node : PhraseNodes(panes.doc->Head()))
        node->AsPhrase()->mode = TranslationMode::Cantonese;
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.text));
    Answers answers = kalto_test::ProbeAccessibleText("text", "Text Window", {"line", "word:1", "word:2"});
    EXPECT_EQ(Answer(answers, "line"), Fields({"line", "我們今天\n", "0", "5"})) << "the row's print alone";
    // Both word steps answer as "word", so they are taken by their place in the list. Offset 1
    // lies inside the first phrase and still gives the whole of it, from 0 to 2.
    EXPECT_EQ(answers.at(1), Fields({"word", "我們", "0", "2"}));
    EXPECT_EQ(answers.at(2), Fields({"word", "今天\n", "2", "5"})) << "to the next word's start";
}

// Two fields, the second starting where the first ends; the first holds
// more print than it has cells.
const char kTwoFields[] =
    "S\nF width=20\nP : !.k.&.!.spirit.(.!.p{the knowledge and the spirit of the people}\nF\nP : r{right}\n";

TEST_F(PaneAtspiTest, TheTextPaneReadsEveryFieldWholeAndPutsEachCharacterWhereItIsDrawn)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kTwoFields, 30);
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.text));
    Answers answers = kalto_test::ProbeAccessibleText(
        "text", "Text Window", {"text", "set-caret:43", "caret", "line", "extents:43", "extents:5"});
    // The first field's print has 42 characters although the field is 20 cells wide. A blank
    // follows at 42, so "right" starts at 43, and with its 5 letters and the line break the line
    // ends at 49.
    EXPECT_EQ(Answer(answers, "text"), Fields({"text", "the knowledge and the spirit of the people right\n"}));
    EXPECT_EQ(Answer(answers, "caret"), Fields({"caret", "43"}));
    EXPECT_EQ(Answer(answers, "line"),
              Fields({"line", "the knowledge and the spirit of the people right\n", "0", "49"}));
    KaltoEditorModel& model = panes.text->Model();
    EXPECT_EQ(model.Selection().caretField, 1) << "the reader's caret at the second field's start";
    EXPECT_EQ(model.Selection().caretCell, 20);

    // The second field's first character lies where the caret stands
    // before it, and the point on it gives it back.
    int vx = 0;
    int vy = 0;
    // The caret's place in the window depends on how far the pane is scrolled, and the probe's
    // extents are compared in screen coordinates, so both steps are needed before the numbers can
    // match.
    panes.text->GetViewStart(&vx, &vy);
    wxPoint caret;
    CaretWindowPosition(model, vx, vy, &caret.x, &caret.y);
    caret = panes.text->ClientToScreen(caret);
    std::vector<std::string> r = answers.at(4);
    // The size is asserted first, since the fields are then read by index. The last field is the
    // offset found at the character's own point, which must lead back to 43.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(std::stoi(r[1]), caret.x);
    EXPECT_EQ(std::stoi(r[2]), caret.y);
    EXPECT_GT(std::stoi(r[3]), 0);
    EXPECT_EQ(r[5], "43");
    std::vector<std::string> k = answers.at(5);
    ASSERT_EQ(k.size(), 6u);
    EXPECT_EQ(k[5], "5") << "the first field's \"k\"";
}

TEST_F(PaneAtspiTest, AnEditReachesTheReaderAsAnInsertionBeforeTheCaretMove)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kDocument, 10);
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.braille));
    KaltoEditorModel& model = panes.braille->Model();

    // Once the reader listens, the pane makes an edit as the edit core
    // does: the chain goes in, the caret follows, the document is told.
    const wxString ready = wxFileName::CreateTempFileName(wxS("kalto-ready"));
    // Only the name is wanted. The file has to be gone before the probe starts, because its return
    // is the sign that the reader is listening.
    wxRemoveFile(ready);
    wxTimer poll;
    bool edited = false;
    // The edit runs from a timer while the probe call is still in progress. The flag keeps later
    // ticks from editing again.
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (edited || !wxFileName::FileExists(ready))
            return;
        edited = true;
        std::vector<DocNode*> phrases = PhraseNodes(panes.doc->Head());
        DocNode* caret = PlaceChain(DetachedChain(": dxef"), phrases[1], phrases[1]);
        panes.doc->RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(phrases[1], 0, nullptr, 0),
                              SelectionRange(caret, 2, nullptr, 0), &model);
        model.SyncWithDocument();
    });
    poll.Start(20);
    Answers answers =
        kalto_test::ProbeAccessibleText("text", "Braille Window",
                                        {"listen:object:text-changed:insert", "listen:object:text-caret-moved",
                                         "ready:" + std::string(ready.utf8_str()), "wait:object:text-changed:insert",
                                         "wait:object:text-caret-moved", "events", "text"});
    poll.Stop();
    wxRemoveFile(ready);
    // Checked before the events, so that a probe that never became ready is not mistaken for an
    // edit without signals.
    ASSERT_TRUE(edited);
    std::vector<std::vector<std::string>> events;
    for (const std::vector<std::string>& answer : answers)
        if (answer[0] == "event")
            events.push_back(answer);
    ASSERT_EQ(events.size(), 2u);
    // "abc" takes offsets 0 to 2 and "d" 3, so the "x" goes in at 4. The caret stands at offset 2
    // of the new phrase, which is 3 + 2 = 5 in the pane.
    EXPECT_EQ(events[0], Fields({"event", "object:text-changed:insert", "4", "1", "x"}));
    EXPECT_EQ(events[1], Fields({"event", "object:text-caret-moved", "5", "0"}));
    // The row keeps its 10 cells: the new letter takes the place of one blank of the padding.
    EXPECT_EQ(Answer(answers, "text"), Fields({"text", "abcdxef   \nghi       \n"}));
}

// The events of a probe's answers.
std::vector<std::vector<std::string>> Events(const Answers& answers)
{
    // The order of arrival is kept, because the tests compare which signal came first.
    std::vector<std::vector<std::string>> events;
    for (const std::vector<std::string>& answer : answers)
        if (answer[0] == "event")
            events.push_back(answer);
    return events;
}

// Grade 2 text in both panes, the braille pane focused.
void OpenEnglish(PaneFrame& panes)
{
    // The mode is set twice: on the phrases already there, and on the document for text that is
    // typed later. The helper returns void because the ASSERT macros need that; they leave this
    // function, not the test that called it.
    for (DocNode* node : PhraseNodes(panes.doc->Head()))
        node->AsPhrase()->mode = TranslationMode::UsGrade2;
    panes.doc->SetNewTextMode(TranslationMode::UsGrade2);
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.braille));
}

const char kEnglish[] = "S\nF\nP : hello.world{hello world}\nP : second{second}\n";

TEST_F(PaneAtspiTest, ShiftRightSelectsAndATypedKeyIsInsertedBeforeTheCaretMoves)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kEnglish, 14);
    OpenEnglish(panes);
    // One step right from the start selects "h", the range from 0 to 1. The caret's signal is
    // expected before the selection's.
    Answers answers = kalto_test::ProbeAccessibleText("text", "Braille Window",
                                                      {"listen:object:text-caret-moved",
                                                       "listen:object:text-selection-changed", "key:shift+Right",
                                                       "wait:object:text-selection-changed", "selection", "events"});
    EXPECT_EQ(Answer(answers, "selection"), Fields({"selection", "0", "1", "h"}));
    EXPECT_EQ(Events(answers),
              std::vector<std::vector<std::string>>({Fields({"event", "object:text-caret-moved", "1", "0"}),
                                                     Fields({"event", "object:text-selection-changed", "0", "0"})}));

    // End is pressed before the listeners are added, so its own caret move is not among the
    // events. It puts the caret behind "hello world", at 11; the typed letter goes in there and
    // the caret follows to 12.
    answers = kalto_test::ProbeAccessibleText(
        "text", "Braille Window",
        {"key:End", "listen:object:text-changed:insert", "listen:object:text-caret-moved", "key:s",
         "wait:object:text-changed:insert", "wait:object:text-caret-moved", "events", "line"});
    EXPECT_EQ(Events(answers),
              std::vector<std::vector<std::string>>({Fields({"event", "object:text-changed:insert", "11", "1", "s"}),
                                                     Fields({"event", "object:text-caret-moved", "12", "0"})}));
    EXPECT_EQ(Answer(answers, "line"), Fields({"line", "hello worlds  \n", "0", "15"}));
}

TEST_F(PaneAtspiTest, AReaderEditsThroughTheEditableText)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kEnglish, 14);
    OpenEnglish(panes);
    // The text goes in at offset 5, behind "hello", and takes up two blanks of the padding. The
    // deletion runs from 5 up to but not including 7, which removes just those two characters.
    Answers answers =
        kalto_test::ProbeAccessibleText("text", "Braille Window", {"insert:5:xy", "line", "delete:5:7", "line"});
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[1], Fields({"line", "helloxy world \n", "0", "15"}));
    EXPECT_EQ(answers[3], Fields({"line", "hello world   \n", "0", "15"}));
    // The insertion and the deletion are recorded as separate undo steps, so a user can take back
    // one without the other.
    EXPECT_EQ(panes.doc->UndoStepCount(), 2);
}

}  // namespace
