// The Edit menu's find, replace, undo and go to commands on the main window
// as start-up builds it: real panes over a real document and the staged
// translator, the dialogs filled as a user fills them and every message box
// answered and recorded.
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "../dialogs/dialog_test_support.h"
#include "app/kalto_menus.h"
#include "dialogs/kalto_find_rules.h"
#include "document/kalto_clipboard.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_nodes.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::MessageBoxAnswers;
using kalto_test::PressKey;
using kalto_test::WaitFor;

const char kNotFound[] = "Unable to find target string.";
const char kEndQuestion[] = "Reached end of file.  Continue from start of file?";
const char kNoContent[] = "The requested page has no editable content.";

// "Hong Kong Observatory says, Hong Kong is cloudy today. Hong Kong" with
// the word three times; Kowloon replaces it.
const char kHongKong[] = "\xe9\xa6\x99\xe6\xb8\xaf";
const char kKowloon[] = "\xe4\xb9\x9d\xe9\xbe\x8d";
const char kThreeMatches[] = "\xe9\xa6\x99\xe6\xb8\xaf\xe5\xa4\xa9\xe6\x96\x87\xe5\x8f\xb0\xe8\xaa\xaa\xef\xbc\x8c"
                             "\xe9\xa6\x99\xe6\xb8\xaf\xe4\xbb\x8a\xe6\x97\xa5\xe5\xa4\x9a\xe9\x9b\xb2\xe3\x80\x82"
                             "\xe9\xa6\x99\xe6\xb8\xaf";

// The pane's searchable text: its phrases' strings with the marks between.
std::string PaneText(KaltoFile& doc, PaneKind kind)
{
    PaneStringGetter get = PaneStringWithMarksOf(kind);
    std::string text;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        text += get(n).Data();
    return text;
}

int Occurrences(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

struct Position {
    DocNode* node = nullptr;
    int offset = -1;
    bool operator==(const Position& other) const { return node == other.node && offset == other.offset; }
};

Position Caret(KaltoEditor* pane)
{
    Position p;
    pane->Model().GetCaretPosition(&p.node, &p.offset);
    return p;
}

Position Anchor(KaltoEditor* pane)
{
    Position p;
    pane->Model().GetAnchorPosition(&p.node, &p.offset);
    return p;
}

// The top-level dialog on screen with the title.
wxDialog* ShownDialog(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows) {
        wxDialog* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsShown() && dialog->GetTitle() == title)
            return dialog;
    }
    return nullptr;
}

class EditMenuTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        GetStoredSearch() = StoredSearch();
    }
    void TearDown() override
    {
        GetStoredSearch() = StoredSearch();
        MainWindowTest::TearDown();
    }

    // The window shown with the text typed into the active text pane, the
    // typing kept off the undo history and the caret at the start.
    KaltoEditor* ShowWithText(const char* text)
    {
        Build();
        EXPECT_TRUE(Show());
        KaltoEditor* pane = frame_->GetTextPane();
        frame_->ActivateTextPane();
        EXPECT_TRUE(WaitForFocus(pane));
        pane->Model().InsertTextAtCaret(nullptr, text);
        frame_->GetDocument()->ClearUndo();
        pane->Model().ClearSelection();
        pane->Model().MoveToDocumentStart();
        return pane;
    }

    // Runs a menu command as the menu would, enabled by an update pass.
    void Command(int id)
    {
        frame_->UpdateWindowUI();
        EXPECT_TRUE(frame_->ProcessCommand(id)) << id;
    }

    wxString FindNextLabel()
    {
        frame_->UpdateWindowUI();
        return frame_->GetMenuBar()->FindItem(CommandId::FindNext)->GetItemLabel();
    }

    // Opens Find & Replace through the command, fills the two fields and
    // presses the button, or Cancel after a refused press.
    void FindDialog(int command, const char* target, const char* replacement, int button, bool thenCancel = false)
    {
        kalto_test::WhenModalShown fill([&](GtkWindow* window) {
            wxDialog* dialog = ShownDialog(wxS("Find & Replace Text"));
            ASSERT_NE(dialog, nullptr);
            Child<wxTextCtrl>(dialog, "Target:")->SetValue(wxString::FromUTF8(target));
            Child<wxTextCtrl>(dialog, "As:")->SetValue(wxString::FromUTF8(replacement));
            if (!screenshot_.empty()) {
                EXPECT_TRUE(kalto_test::WaitUntilDrawn(dialog));
                EXPECT_FALSE(kalto_test::SaveScreenshot(window, screenshot_).empty());
            }
            size_t before = boxes_.seen.size();
            Click(dialog->FindWindow(button));
            if (!thenCancel)
                return;
            EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() > before; }));
            EXPECT_TRUE(dialog->IsModal()) << "a refused press leaves the dialog open";
            Click(dialog->FindWindow(wxID_CANCEL));
        });
        Command(command);
        EXPECT_TRUE(fill.Ran());
    }

    MessageBoxAnswers boxes_;
    wxString screenshot_;
};

TEST_F(EditMenuTest, AnAbsentTargetIsReportedFromTheStartAndAskedAboutElsewhere)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoEditor* text = ShowWithText(kThreeMatches);
    StoredSearch& search = GetStoredSearch();
    search.target = kKowloon;

    // From the document's start: only the message, the caret where it was.
    Position start = Caret(text);
    Command(CommandId::FindNext);
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{kNotFound});
    EXPECT_EQ(Caret(text), start);

    // Elsewhere the question comes first; Cancel ends it there.
    DocNode* phrase = frame_->GetDocument()->Head()->FindNext(NODE_PHRASE, NODE_END);
    text->Model().SetCaretPosition(phrase, 1);
    Position elsewhere = Caret(text);
    boxes_.seen.clear();
    MessageBoxAnswers no({wxID_CANCEL});
    Command(CommandId::FindNext);
    EXPECT_EQ(no.Messages(), std::vector<wxString>{kEndQuestion});
    EXPECT_TRUE(boxes_.seen.empty());
    EXPECT_EQ(Caret(text), elsewhere);
    EXPECT_TRUE(text->Model().IsSelectionEmpty());
}

TEST_F(EditMenuTest, ReplaceAllFromTheDialogIsOneUndoStepAndLeavesReplaceStored)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoEditor* text = ShowWithText(kThreeMatches);
    KaltoFile& doc = *frame_->GetDocument();
    const std::string textBefore = PaneText(doc, PaneKind::Text);
    const std::string brailleBefore = PaneText(doc, PaneKind::Braille);
    ASSERT_EQ(Occurrences(textBefore, kHongKong), 3);

    screenshot_ = wxS("edit_find_replace_dialog");
    FindDialog(wxID_REPLACE, kHongKong, kKowloon, wxID_REPLACE_ALL);
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{"A total of 3 target strings were replaced."});
    const std::string textAfter = PaneText(doc, PaneKind::Text);
    EXPECT_EQ(Occurrences(textAfter, kHongKong), 0);
    EXPECT_EQ(Occurrences(textAfter, kKowloon), 3);
    EXPECT_NE(PaneText(doc, PaneKind::Braille), brailleBefore) << "the braille follows the text";
    EXPECT_EQ(doc.UndoGroupCount(), 1);
    EXPECT_EQ(GetStoredSearch().command, wxID_REPLACE);
    EXPECT_EQ(FindNextLabel(), "Replace &Next\tF3");

    PressKey('Z', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return !doc.CanUndo(); }));
    EXPECT_EQ(PaneText(doc, PaneKind::Text), textBefore);
    EXPECT_EQ(PaneText(doc, PaneKind::Braille), brailleBefore);
    EXPECT_TRUE(WaitForFocus(text));
}

TEST_F(EditMenuTest, F4ReplacesEverythingAndLeavesTheStoredFindAlone)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    ShowWithText(kThreeMatches);
    KaltoFile& doc = *frame_->GetDocument();
    StoredSearch& search = GetStoredSearch();
    search.target = kHongKong;
    search.replacement = kKowloon;
    search.command = wxID_FIND;
    ASSERT_EQ(FindNextLabel(), "Find &Next\tF3");

    PressKey(WXK_F4);
    ASSERT_TRUE(WaitFor([&] { return boxes_.seen.size() == 1; }));
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{"A total of 3 target strings were replaced."});
    EXPECT_EQ(Occurrences(PaneText(doc, PaneKind::Text), kKowloon), 3);
    EXPECT_EQ(search.command, wxID_FIND);
    EXPECT_EQ(FindNextLabel(), "Find &Next\tF3");

    // Nothing left to replace: the one message, the caret and selection as
    // the pane had them, not where the history last left them.
    KaltoEditor* text = frame_->GetTextPane();
    DocNode* phrase = doc.Head()->FindNext(NODE_PHRASE, NODE_END);
    text->Model().SetCaretPosition(phrase, 1);
    text->Model().StartSelection();
    text->Model().SetCaretPosition(phrase, 2);
    Position anchor = Anchor(text);
    Position caret = Caret(text);
    boxes_.seen.clear();
    PressKey(WXK_F4);
    ASSERT_TRUE(WaitFor([&] { return boxes_.seen.size() == 1; }));
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{kNotFound});
    EXPECT_EQ(Anchor(text), anchor);
    EXPECT_EQ(Caret(text), caret);
}

TEST_F(EditMenuTest, AReplacementHoldingItsTargetIsReplacedOnceEach)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    ShowWithText(kThreeMatches);
    KaltoFile& doc = *frame_->GetDocument();
    const std::string doubled = std::string(kHongKong) + kHongKong;
    StoredSearch& search = GetStoredSearch();
    search.target = kHongKong;
    search.replacement = doubled.c_str();
    Command(wxID_REPLACE_ALL);
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{"A total of 3 target strings were replaced."});
    EXPECT_EQ(Occurrences(PaneText(doc, PaneKind::Text), kHongKong), 6);
    EXPECT_EQ(doc.UndoGroupCount(), 1);
}

TEST_F(EditMenuTest, ABlankTargetIsRefusedAndTheDialogStaysOpen)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    ShowWithText(kThreeMatches);
    FindDialog(wxID_FIND, "", "", wxID_FIND, true);
    ASSERT_EQ(boxes_.Messages(), std::vector<wxString>{"Target string cannot be blank."});
    EXPECT_EQ(boxes_.seen[0].style & wxICON_MASK, wxICON_ERROR);
    EXPECT_EQ(GetStoredSearch().target.Length(), 0);
    EXPECT_FALSE(frame_->GetDocument()->CanUndo());
}

TEST_F(EditMenuTest, UndoingABrailleEditFromTheTextPaneBringsTheBraillePaneBack)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    KaltoEditor* text = frame_->GetTextPane();
    KaltoFile& doc = *frame_->GetDocument();
    kalto_test::Type("abc");
    ASSERT_TRUE(WaitFor([&] { return Occurrences(PaneText(doc, PaneKind::Braille), "abc") == 1; }))
        << PaneText(doc, PaneKind::Braille);
    PressKey(WXK_F6);
    ASSERT_TRUE(WaitForFocus(text));

    Command(wxID_UNDO);
    EXPECT_EQ(Occurrences(PaneText(doc, PaneKind::Braille), "abc"), 0);
    EXPECT_EQ(doc.ActivePane(), PaneKind::Braille);
    EXPECT_TRUE(WaitForFocus(braille));
    frame_->UpdateWindowUI();
    EXPECT_TRUE(frame_->GetMenuBar()->FindItem(wxID_REDO)->IsEnabled());

    Command(wxID_REDO);
    EXPECT_EQ(Occurrences(PaneText(doc, PaneKind::Braille), "abc"), 1);
}

// Page 1 holds a line in each of two fields; the second field's lines run on
// over pages 2 and 3, where the first field is blank.
std::string BlankFirstFieldAfterPageOne()
{
    std::string description = "S\nF width=20\nP : one {one}\nF width=20\n";
    for (int i = 0; i < 60; ++i)
        description += "P : line {line}\n";
    return description;
}

TEST_F(EditMenuTest, GotoDropsTheSelectionOrLeavesEverythingWhenThePageHasNoPlace)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build(SaveDocument(BlankFirstFieldAfterPageOne()));
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    KaltoFile& doc = *frame_->GetDocument();
    ASSERT_GE(doc.Pages().Count(), 3);
    DocNode* first = doc.Head()->FindNext(NODE_PHRASE, NODE_END);
    braille->Model().SetCaretPosition(first, 0);
    braille->Model().StartSelection();
    braille->Model().SetCaretPosition(first, 2);
    Position anchor = Anchor(braille);
    Position caret = Caret(braille);

    auto gotoPage = [&](const char* page, const char* column) {
        kalto_test::WhenModalShown fill([&](GtkWindow*) {
            wxDialog* dialog = ShownDialog(wxS("Goto"));
            ASSERT_NE(dialog, nullptr);
            Child<wxTextCtrl>(dialog, "Page:")->SetValue(page);
            Child<wxTextCtrl>(dialog, "Column:")->SetValue(column);
            Click(dialog->FindWindow(wxID_OK));
        });
        Command(CommandId::Goto);
        EXPECT_TRUE(fill.Ran());
    };

    gotoPage("2", "3");
    ASSERT_EQ(boxes_.Messages(), std::vector<wxString>{kNoContent});
    EXPECT_EQ(boxes_.seen[0].parent, frame_);
    EXPECT_EQ(Anchor(braille), anchor);
    EXPECT_EQ(Caret(braille), caret);

    boxes_.seen.clear();
    gotoPage("1", "");
    EXPECT_TRUE(boxes_.seen.empty());
    EXPECT_TRUE(braille->Model().IsSelectionEmpty());
    EXPECT_EQ(Caret(braille), (Position{first, 0}));
}

// The whole document as its node list serialises.
std::string WholeDocument(KaltoFile& doc)
{
    ByteString out;
    SerializeNodes(out, doc.Head());
    return std::string(out.Data(), static_cast<size_t>(out.Length()));
}

// Chinese pasted into the Braille Window, by Ctrl+V or from the Edit menu:
// what is braille goes in and the user is told how many characters were
// left out; of 中文 on two lines only the line break could go in, so
// nothing changes (no empty line is left) and the user is told so. In
// English and under the Traditional Chinese catalogue.
TEST_F(EditMenuTest, ChinesePastedIntoTheBrailleWindowIsToldAndOnlyBrailleGoesIn)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    struct Case {
        const char* pasted;
        bool byMenu;
        const char* english;
        const char* chinese;
        const char* after;  // the braille pane's text; null: the document unchanged
    } cases[] = {
        {"中文\n中文", false, "Nothing was pasted: the Braille Window holds braille only, and the text has none.",
         "沒有貼上任何內容：點字視窗只能容納點字，而這段文字沒有點字。", nullptr},
        {"ab中文", true, "The text was pasted without 2 characters, which the Braille Window cannot hold.",
         "文字已貼上，但少了 2 個字元：點字視窗無法容納這些字元。", "ab"},
    };
    for (bool chinese : {false, true}) {
        std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue;
        if (chinese) {
            catalogue.reset(new kalto_test::StagedChineseCatalogue);
            ASSERT_TRUE(catalogue->Loaded());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pasted) + (chinese ? " zh_TW" : " en"));
            Build();
            ASSERT_TRUE(Show());
            KaltoEditor* braille = frame_->GetBraillePane();
            KaltoFile& doc = *frame_->GetDocument();
            const std::string before = WholeDocument(doc);
            ASSERT_TRUE(wxTheClipboard->Open());
            wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(c.pasted)));
            wxTheClipboard->Close();
            MessageBoxAnswers boxes;
            if (c.byMenu)
                Command(wxID_PASTE);
            else
                PressKey('V', wxMOD_CONTROL);
            ASSERT_TRUE(WaitFor([&] { return !boxes.seen.empty(); })) << "the user is told";
            EXPECT_EQ(boxes.seen.size(), 1u);
            EXPECT_EQ(boxes.seen[0].message, wxString::FromUTF8(chinese ? c.chinese : c.english));
            EXPECT_TRUE(boxes.seen[0].style & wxICON_WARNING);
            if (!c.after) {
                EXPECT_EQ(WholeDocument(doc), before);
                EXPECT_FALSE(doc.CanUndo());
            } else {
                ByteString plain;
                braille->Model().GetPlainText(plain);
                EXPECT_EQ(std::string(plain.Data()), c.after);
                EXPECT_TRUE(doc.CanUndo());
            }
            Close();
        }
    }
}

}  // namespace
