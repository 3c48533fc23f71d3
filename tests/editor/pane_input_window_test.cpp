// The pane window driven as a user drives it under Xvfb: the toolkit's keys
// (keypad keys as their twins), typed characters and a character from an
// input method, clicks and selecting with the button held, the right button
// left to the context menu, and the mouse capture taken away mid-drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/uiaction.h>

#include "../translation/translator_fixture.h"
#include "editor/kalto_editor.h"
#include "kalto_gui_test.h"
#include "pane_frame.h"

namespace {

using kalto_test::PressKey;
using kalto_test::WaitFor;

// Window tests that type: the translator runs on the fixture dictionaries.
class PaneInputTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(StartFixtureTranslator(dictionaries));
    }
    void TearDown() override
    {
        panes.reset();
        StopFixtureTranslator(dictionaries);
        GuiTest::TearDown();
    }
    // Two Grade 2 rows, both panes shown, the braille pane focused.
    void Open(const std::string& description = "S\nF\nP : hello.world{hello world}\nP : second.line{second line}\n",
              TranslationMode mode = TranslationMode::UsGrade2)
    {
        panes.reset(new PaneFrame(description, 20));
        for (DocNode* node = panes->doc->Head(); node; node = node->Next())
            if (Phrase* phrase = node->AsPhrase())
                phrase->mode = mode;
        panes->doc->SetNewTextMode(mode);
        for (KaltoEditor* pane : {panes->braille, panes->text})
            pane->Model().SetContextPhraseCount(2);
        ASSERT_TRUE(panes->Show());
        ASSERT_TRUE(panes->Focus(panes->braille));
    }
    KaltoEditorModel& Braille() { return panes->braille->Model(); }
    // Waits until the caret of a pane stands on the cell.
    bool CaretAt(KaltoEditorModel& pane, int row, int column)
    {
        return WaitFor([&] { return pane.Selection().caretRow == row && pane.Selection().caretCell == column; });
    }
    // The window point in the middle of a cell of a pane, on the screen.
    wxPoint ScreenPointOf(KaltoEditor* pane, int row, int column)
    {
        const KaltoEditorModel& model = pane->Model();
        return pane->ClientToScreen(wxPoint(6 + column * model.Display().cellWidth + model.Display().cellWidth / 4,
                                            row * model.Display().cellHeight + model.Display().cellHeight / 2));
    }

    std::unique_ptr<InstalledDictionaries> dictionaries;
    std::unique_ptr<PaneFrame> panes;
};

TEST(PaneKeyCodes, KeypadKeysAreTheirTwinsAndLettersUpperCase)
{
    struct Case {
        int key;
        PaneKeyCode code;
        // clang-format off
    } cases[] = {
        {WXK_LEFT, PANE_KEY_LEFT},          {WXK_NUMPAD_LEFT, PANE_KEY_LEFT},
        {WXK_NUMPAD_RIGHT, PANE_KEY_RIGHT}, {WXK_NUMPAD_UP, PANE_KEY_UP},
        {WXK_NUMPAD_DOWN, PANE_KEY_DOWN},   {WXK_NUMPAD_HOME, PANE_KEY_HOME},
        {WXK_NUMPAD_END, PANE_KEY_END},     {WXK_NUMPAD_PAGEUP, PANE_KEY_PAGE_UP},
        {WXK_PAGEDOWN, PANE_KEY_PAGE_DOWN}, {WXK_NUMPAD_DELETE, PANE_KEY_DELETE},
        {WXK_NUMPAD_ENTER, PANE_KEY_ENTER}, {WXK_RETURN, PANE_KEY_ENTER},
        {WXK_NUMPAD_TAB, PANE_KEY_TAB},     {WXK_BACK, PANE_KEY_BACKSPACE},
        {WXK_ESCAPE, PANE_KEY_ESCAPE},      {WXK_SHIFT, PANE_KEY_SHIFT},
        {WXK_WINDOWS_LEFT, PANE_KEY_WINDOWS_LEFT}, {WXK_WINDOWS_MENU, PANE_KEY_MENU},
        {WXK_F1, PANE_KEY_FUNCTION},        {WXK_F24, PANE_KEY_FUNCTION},
        {'c', PaneLetter('C')},             {'V', PaneLetter('V')},
        {'1', PANE_KEY_OTHER},              {WXK_INSERT, PANE_KEY_OTHER},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(PaneKeyCodeOf(c.key), c.code) << c.key;
}

TEST_F(PaneInputTest, KeysMoveTheCaretAndShiftSelects)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open();
    PressKey(WXK_DOWN);
    ASSERT_TRUE(CaretAt(Braille(), 1, 0));
    PressKey(WXK_RIGHT);
    ASSERT_TRUE(CaretAt(Braille(), 1, 1));
    PressKey(WXK_RIGHT, wxMOD_SHIFT);
    ASSERT_TRUE(CaretAt(Braille(), 1, 2));
    EXPECT_FALSE(Braille().IsSelectionEmpty());
    EXPECT_EQ(Braille().Selection().selStart.cell, 1);
    PressKey(WXK_NUMPAD_UP);
    ASSERT_TRUE(CaretAt(Braille(), 0, 2)) << "the keypad's Up is Up";
    EXPECT_TRUE(Braille().IsSelectionEmpty());
    PressKey(WXK_RIGHT, wxMOD_CONTROL);
    ASSERT_TRUE(CaretAt(Braille(), 0, 6)) << "Ctrl+Right to the next word";
    PressKey(WXK_NUMPAD_END);
    ASSERT_TRUE(CaretAt(Braille(), 0, 11));
}

TEST_F(PaneInputTest, TypedKeysGoIntoTheDocumentAndControlCodesDoNot)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open();
    PressKey(WXK_END);
    ASSERT_TRUE(CaretAt(Braille(), 0, 11));
    PressKey('s');
    ASSERT_TRUE(WaitFor([&] { return Braille().Selection().caretCell == 12; }));
    EXPECT_EQ(Str(Braille().GetLineText(0)).substr(0, 12), "hello worlds");
    EXPECT_EQ(panes->doc->UndoStepCount(), 1);

    int generation = panes->doc->GetGeneration();
    for (wxChar control : {wxChar(0x01), wxChar(0x7F)}) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_uniChar = control;
        event.m_keyCode = control;
        panes->braille->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(panes->doc->GetGeneration(), generation) << "control characters insert nothing";
}

TEST_F(PaneInputTest, ACharacterFromTheInputMethodIsTranslated)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open("S\nF\nP : go,m!'{我們}\n", TranslationMode::Cantonese);
    ASSERT_TRUE(panes->Focus(panes->text));
    panes->text->Model().MoveToDocumentEnd();
    // GTK's input method commits a composed character as a character event.
    wxKeyEvent event(wxEVT_CHAR);
    event.m_uniChar = 0x4E2D;  // 中
    event.m_keyCode = WXK_NONE;
    panes->text->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(Str(panes->text->Model().GetLineText(0)).substr(0, 9), "我們中");
    EXPECT_EQ(Str(Braille().GetLineText(0)).substr(0, 8), "go,m!'c8");
}

TEST_F(PaneInputTest, AClickPlacesTheCaretAndDraggingSelects)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open();
    wxUIActionSimulator mouse;
    mouse.MouseMove(ScreenPointOf(panes->braille, 1, 3));
    mouse.MouseClick();
    ASSERT_TRUE(CaretAt(Braille(), 1, 3));
    mouse.MouseMove(ScreenPointOf(panes->braille, 0, 1));
    mouse.MouseDown();
    ASSERT_TRUE(WaitFor([&] { return panes->braille->HasCapture(); }));
    mouse.MouseMove(ScreenPointOf(panes->braille, 0, 4));
    ASSERT_TRUE(CaretAt(Braille(), 0, 4));
    mouse.MouseUp();
    ASSERT_TRUE(WaitFor([&] { return !panes->braille->HasCapture(); }));
    EXPECT_EQ(Braille().Selection().selStart.cell, 1);
    EXPECT_EQ(Braille().Selection().selEnd.cell, 4);
}

TEST_F(PaneInputTest, TheRightButtonIsLeftToTheContextMenu)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open();
    int menus = 0;
    panes->frame->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });
    wxUIActionSimulator mouse;
    mouse.MouseMove(ScreenPointOf(panes->braille, 1, 2));
    mouse.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return menus == 1; }));
    EXPECT_EQ(Braille().Selection().caretRow, 1);
}

TEST_F(PaneInputTest, LosingTheCaptureMidDragLeavesNothingPressed)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open();
    SelectCells(Braille(), 0, 0, 0, 5);
    wxUIActionSimulator mouse;
    mouse.MouseMove(ScreenPointOf(panes->braille, 0, 2));
    mouse.MouseDown();
    ASSERT_TRUE(WaitFor([&] { return Braille().DragDrop().dragPending && panes->braille->HasCapture(); }));
    // A grab from elsewhere breaks the capture, as when a dialog or a menu
    // takes the pointer: the toolkit's handling of the broken grab tells
    // the window that held the capture, which must handle it (an unhandled
    // loss is a toolkit assertion, and fails the test).
    wxWindow::GTKHandleCaptureLost();
    EXPECT_FALSE(Braille().DragDrop().dragPending);
    EXPECT_FALSE(panes->braille->HasCapture());
    mouse.MouseUp();
    ASSERT_TRUE(WaitFor([&] { return !wxGetMouseState().LeftIsDown() && !panes->braille->HasCapture(); }));
    EXPECT_FALSE(Braille().DragDrop().dragging);
    EXPECT_EQ(Braille().Selection().selEnd.cell, 5) << "the selection stays as it was";
}

}  // namespace
