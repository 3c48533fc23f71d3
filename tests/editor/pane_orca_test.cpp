// What Orca, the screen reader, says of the panes: run headless with its
// speech logged, in a session of its own. The panes are focused and moved
// through as a blind user does: Down to the next row, Right over a
// character, Ctrl+Right over a word; and Ctrl+V pastes as into a GTK text
// view.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../document/doc_fixture.h"
#include "../translation/translator_fixture.h"
#include "editor/kalto_pane_text.h"
#include "kalto_gui_test.h"
#include "kalto_orca.h"
#include "pane_frame.h"

namespace {

using kalto_test::Occurrences;
using kalto_test::PressKey;

class PaneOrcaTest : public kalto_test::GuiTest {};

const char kDocument[] = "S\nF\n"
                         "P : hello.world{hello world}\n"
                         "P : second.line{second line}\n"
                         "P : ngo.mun.{我們} | gam.tin{今天} | .hou{好}\n";

// English phrases in Grade 2, Chinese ones in Cantonese.
void SetModes(KltFile& doc)
{
    for (DocNode* node : PhraseNodes(doc.Head())) {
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

    // The text pane, which followed the braille pane's caret to the second
    // row: the Chinese row below, and from its start a Cantonese phrase as
    // one word.
    mark = orca.Mark();
    ASSERT_TRUE(panes.Focus(panes.text));
    EXPECT_TRUE(orca.WaitToSay(mark, "Text Window")) << orca.Said(mark);
    EXPECT_TRUE(orca.WaitToSay(mark, "second line")) << "the row the braille pane is on: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_DOWN);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "我們今天好")) << "the Chinese row: " << orca.Said(mark);
    PressKey(WXK_HOME);
    const PaneSelection& caret = panes.text->Model().Selection();
    EXPECT_TRUE(kalto_test::WaitFor([&] { return caret.caretRow == 2 && caret.caretCell == 0; }, kalto_test::kOrcaMs))
        << "row " << caret.caretRow << ", cell " << caret.caretCell;
    EXPECT_TRUE(orca.WaitUntilIdle());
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
        kalto_test::kOrcaMs);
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
    EXPECT_TRUE(kalto_test::WaitFor(
        [&] { return model.Selection().caretField == 1 && model.Selection().caretCell == 20; }, kalto_test::kOrcaMs))
        << "caret at field " << model.Selection().caretField << ", cell " << model.Selection().caretCell;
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

void PutTextOnClipboard(const char* utf8)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
    wxTheClipboard->Close();
}

// Gives a window the focus and waits until Orca has said what it must say
// of it and has caught up.
void FocusAsOrcaHearsIt(kalto_test::OrcaSession& orca, wxWindow* window, const std::string& heard)
{
    size_t mark = orca.Mark();
    window->SetFocus();
    EXPECT_TRUE(kalto_test::WaitFor([&] { return wxWindow::FindFocus() == window; }, kalto_test::kOrcaMs));
    EXPECT_TRUE(orca.WaitToSay(mark, heard)) << orca.Said(mark);
    EXPECT_TRUE(orca.WaitUntilIdle());
}

const char kPasted[] = "Pasted contents from clipboard.";

// What Orca says of Ctrl+V, held as a person holds it, with the text on the
// clipboard, once the paste has gone in.
std::string SaidOfPaste(kalto_test::OrcaSession& orca, const std::string& text, const std::function<bool()>& pasted)
{
    PutTextOnClipboard(text.c_str());
    size_t mark = orca.Mark();
    kalto_test::HoldKey('V', wxMOD_CONTROL, 120);
    EXPECT_TRUE(kalto_test::WaitFor(pasted, kalto_test::kOrcaMs)) << "the paste went in";
    orca.WaitToSay(mark, kPasted);
    EXPECT_TRUE(orca.WaitUntilIdle());
    return orca.Said(mark);
}

class PanePasteSpeechTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(StartFixtureTranslator(dictionaries_));
    }
    void TearDown() override
    {
        StopFixtureTranslator(dictionaries_);
        GuiTest::TearDown();
    }
    std::unique_ptr<InstalledDictionaries> dictionaries_;
};

// A GTK text view says "Pasted contents from clipboard." for a paste, which
// it tells as the clipboard's text inserted at its cursor. A pane tells its
// paste from the caret on in the same way, though the pasted text begins as
// the text after the caret goes on ("ax" before "ab", 天好 before 天氣).
// Told one further on, turned round ("xa", 好天), it was no longer the
// clipboard's text: Orca read it out as typed text, or, when Ctrl was let
// go before V reached it, said nothing ("Not speaking inserted string due to
// lack of cause").
TEST_F(PanePasteSpeechTest, APasteInEitherPaneIsHeardAsATextViewsPaste)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    kalto_test::OrcaSession orca;
    ASSERT_TRUE(orca.Start());

    // The toolkit's own text view, for what Orca says of a paste there.
    wxFrame* plain = new wxFrame(nullptr, wxID_ANY, wxS("Text view"));
    wxTextCtrl* view = new wxTextCtrl(plain, wxID_ANY, wxS("ab cd"), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    plain->Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(plain));
    view->SetInsertionPoint(0);
    FocusAsOrcaHearsIt(orca, view, "ab cd");
    const std::string viewSaid = SaidOfPaste(orca, "ax", [&] { return view->GetValue() == wxS("axab cd"); });
    EXPECT_EQ(Occurrences(viewSaid, kPasted), 1u) << viewSaid;
    plain->Destroy();

    PaneFrame panes("S\nF\nP : ab.cd{ab cd}\nP : tin.hei{\xE5\xA4\xA9\xE6\xB0\xA3}\n", 20);
    SetModes(*panes.doc);
    ASSERT_TRUE(panes.Show());
    struct Case {
        PaneKind pane;
        const char* name;
        int row;
        const char* pasted;
        const char* after;
    } cases[] = {
        // The text pane first: the braille pane may have the focus already.
        {PaneKind::Text, "Text Window", 1, "\xE5\xA4\xA9\xE5\xA5\xBD",
         "\xE5\xA4\xA9\xE5\xA5\xBD\xE5\xA4\xA9\xE6\xB0\xA3"},
        {PaneKind::Braille, "Braille Window", 0, "ax", "axab cd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        KaltoEditor* pane = panes.Pane(c.pane);
        FocusAsOrcaHearsIt(orca, pane, c.name);
        PressKey(WXK_HOME, wxMOD_CONTROL);
        for (int row = 0; row < c.row; ++row)
            PressKey(WXK_DOWN);
        EXPECT_TRUE(orca.WaitUntilIdle());
        KaltoEditorModel& model = pane->Model();
        auto holds = [&] {
            ByteString plain;
            model.GetPlainText(plain);
            return Str(plain).find(c.after) != std::string::npos;
        };
        const std::string said = SaidOfPaste(orca, c.pasted, holds);
        EXPECT_EQ(Occurrences(said, kPasted), 1u) << said;
    }
}

// The text repeated up to at least the length in bytes.
std::string Repeated(const std::string& text, size_t length)
{
    std::string out;
    while (out.size() < length)
        out += text;
    return out;
}

// A paste that fills many rows reaches Orca with the rows' line ends, which
// the clipboard's text lacks, and one of more than 1000 characters Orca
// passes over in silence: either way the pane tells it as the paste it is,
// once, and a long one is not read out.
TEST_F(PanePasteSpeechTest, APasteOfManyRowsIsHeardAsAPasteOnce)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    kalto_test::OrcaSession orca;
    ASSERT_TRUE(orca.Start());
    PaneFrame panes("S\nF\nP : ab.cd{ab cd}\n", 20);
    SetModes(*panes.doc);
    ASSERT_TRUE(panes.Show());
    const std::string english = "the quick brown fox jumps over the lazy dog ";
    const std::string chinese = "\xE5\xA4\xA9\xE6\xB0\xA3\xE5\xA5\xBD\xE6\x88\x91\xE5\x80\x91";  // 天氣好我們
    struct Case {
        PaneKind pane;
        std::string pasted;
        bool readOut;  // Orca reads the insertion itself (1000 characters at most)
    } cases[] = {
        {PaneKind::Text, Repeated(english, 1200), false},
        {PaneKind::Text, Repeated(chinese, 3300), false},  // 1100 characters
        {PaneKind::Text, english + english, true},
        {PaneKind::Braille, Repeated("h3k;a ", 1200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted.substr(0, 20) + "... (" + std::to_string(c.pasted.size()) + " bytes)");
        KaltoEditor* pane = panes.Pane(c.pane);
        if (wxWindow::FindFocus() != pane)
            FocusAsOrcaHearsIt(orca, pane, PaneAccessibleName(c.pane));
        PressKey(WXK_HOME, wxMOD_CONTROL);
        EXPECT_TRUE(orca.WaitUntilIdle());
        KaltoEditorModel& model = pane->Model();
        ByteString before;
        model.GetPlainText(before);
        auto grown = [&] {
            ByteString now;
            model.GetPlainText(now);
            return now.Length() >= before.Length() + static_cast<int>(c.pasted.size());
        };
        const std::string said = SaidOfPaste(orca, c.pasted, grown);
        EXPECT_EQ(Occurrences(said, kPasted), 1u) << said.substr(0, 2000);
        if (!c.readOut) {
            EXPECT_EQ(said.find(c.pasted.substr(0, 12)), std::string::npos) << said.substr(0, 2000);
        }
    }
}

}  // namespace
