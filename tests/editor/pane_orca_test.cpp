// What Orca, the screen reader, says of the panes: run headless with its
// speech logged, in a session of its own. The panes are focused and moved
// through as a blind user does: Down to the next row, Right over a
// character, Ctrl+Right over a word.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include "../document/doc_fixture.h"
#include "kalto_gui_test.h"
#include "kalto_orca.h"
#include "pane_frame.h"

namespace {

using kalto_test::PressKey;

class PaneOrcaTest : public kalto_test::GuiTest {};

const char kDocument[] = "S\nF\n"
                         "P : hello.world{hello world}\n"
                         "P : second.line{second line}\n"
                         "P : ngo.mun.{我們} | gam.tin{今天} | .hou{好}\n";

// English phrases in Grade 2, Chinese ones in Cantonese.
void SetModes(KltFile& doc)
{
    for (DocNode* node : PhraseNodes(doc.head)) {
        Phrase* phrase = node->AsPhrase();
        phrase->mode = static_cast<unsigned char>(phrase->text.At(0)) >= 0x80 ? TranslationMode::Cantonese
                                                                              : TranslationMode::UsGrade2;
    }
}

TEST_F(PaneOrcaTest, OrcaReadsBothPanesRowByRowCharacterByCharacterAndWordByWord)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kDocument, 20);
    SetModes(*panes.doc);
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.braille));
    kalto_test::OrcaSession orca;
    ASSERT_TRUE(orca.Start());
    EXPECT_TRUE(orca.WaitToSay(0, "Braille Window")) << orca.Said(0);
    EXPECT_TRUE(orca.WaitToSayExactly(0, "hello world")) << orca.Said(0);

    size_t mark = orca.Mark();
    PressKey(WXK_DOWN);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "second line")) << "the next row: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_RIGHT);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "e")) << "the character: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "second")) << "the word moved over: " << orca.Said(mark);

    // The text pane: a Chinese row, and a Cantonese phrase as one word.
    mark = orca.Mark();
    ASSERT_TRUE(panes.Focus(panes.text));
    EXPECT_TRUE(orca.WaitToSay(mark, "Text Window")) << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_DOWN);
    PressKey(WXK_DOWN);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "我們今天好")) << "the Chinese row: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "我們")) << "the phrase as one word: " << orca.Said(mark);
}

// Two fields side by side, the second starting right where the first ends:
// the first holds more print than it has cells, as contracted braille
// allows.
const char kTwoFields[] = "S\nF width=20\nP : !.k.&.!.spirit.(.!.p{the knowledge and the spirit of the people}\n"
                          "F\nP : r{right}\n";

// A row, an empty row, and a paragraph wrapped after its third word.
const char kRows[] = "S\nF\n"
                     "P : hello.world{hello world}\n"
                     "P : {}\n"
                     "P : alpha.beta.gamma.delta{alpha beta gamma delta}\n";

// Orca says exactly text after the mark, nothing left out.
bool SaysExactly(kalto_test::OrcaSession& orca, size_t mark, const std::string& text)
{
    return kalto_test::WaitFor(
        [&] {
            for (const std::string& said : orca.Since(mark))
                if (said == text)
                    return true;
            return false;
        },
        10000);
}

TEST_F(PaneOrcaTest, OrcaReadsEveryFieldOfARowWholeAndTheCharactersOfTheFieldTheCaretIsIn)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kTwoFields, 30);
    SetModes(*panes.doc);
    ASSERT_TRUE(panes.Show());
    KaltoEditorModel& model = panes.text->Model();
    // The caret on the "s" of "spirit", in the first field.
    model.SetCaretCell(0, 0, 22);
    kalto_test::OrcaSession orca;
    ASSERT_TRUE(orca.Start());
    size_t mark = orca.Mark();
    ASSERT_TRUE(panes.Focus(panes.text));
    EXPECT_TRUE(SaysExactly(orca, mark, "the knowledge and the spirit of the people right."))
        << "both fields whole: " << orca.Said(mark);
    for (const char* letter : {"p", "i", "r", "i", "t"}) {
        mark = orca.Mark();
        PressKey(WXK_RIGHT);
        EXPECT_TRUE(SaysExactly(orca, mark, letter)) << "through \"spirit\": " << orca.Said(mark);
    }

    // A click on the second field's first character puts the caret before
    // it: Shift+End then selects the field's whole print.
    int vx = 0;
    int vy = 0;
    panes.text->GetViewStart(&vx, &vy);
    wxUIActionSimulator mouse;
    mouse.MouseMove(panes.text->ClientToScreen(
        wxPoint(kPaneMargin + (20 - vx) * model.Display().cellWidth + model.Display().cellWidth / 8,
                model.Display().cellHeight / 2)));
    mouse.MouseClick();
    EXPECT_TRUE(kalto_test::WaitFor([&] {
        return model.Selection().caretField == 1 && model.Selection().caretColumn == 20;
    })) << "caret at field "
        << model.Selection().caretField << ", cell " << model.Selection().caretColumn;
    mark = orca.Mark();
    PressKey(WXK_END, wxMOD_SHIFT);
    EXPECT_TRUE(SaysExactly(orca, mark, "right")) << "the second field selected: " << orca.Said(mark);
    EXPECT_TRUE(SaysExactly(orca, mark, "selected")) << orca.Said(mark);
}

TEST_F(PaneOrcaTest, OrcaAnnouncesAnEmptyRowAsBlankAndShiftRightPastARowsPrintSelectsItsBreak)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kRows, 20);
    SetModes(*panes.doc);
    ASSERT_TRUE(panes.Show());
    kalto_test::OrcaSession orca;
    ASSERT_TRUE(orca.Start());
    size_t mark = orca.Mark();
    ASSERT_TRUE(panes.Focus(panes.text));
    EXPECT_TRUE(SaysExactly(orca, mark, "hello world.")) << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_DOWN);
    EXPECT_TRUE(SaysExactly(orca, mark, "blank")) << "the empty row: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_DOWN);
    EXPECT_TRUE(SaysExactly(orca, mark, "alpha beta gamma ")) << "the wrapped row: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_END);
    EXPECT_TRUE(SaysExactly(orca, mark, "blank")) << "the row's end: " << orca.Said(mark);
    // The row break and the next row's first letter, one place apart in
    // the document.
    mark = orca.Mark();
    PressKey(WXK_RIGHT, wxMOD_SHIFT);
    EXPECT_TRUE(SaysExactly(orca, mark, "\nd")) << "past the row's print: " << orca.Said(mark);
    EXPECT_TRUE(SaysExactly(orca, mark, "selected")) << orca.Said(mark);
}

}  // namespace
