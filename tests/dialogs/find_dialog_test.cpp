/*
 * Runs KaltoFindDialog in its real modal loop, with simulated keys and clicks, over a FakePane
 * that stands in for the document's text. Since ShowModal and a first FindNext block until the
 * dialog closes, each test sets up a WhenModalShown callback beforehand that types and presses
 * from inside the loop. Message boxes are answered and recorded by MessageBoxAnswers. What is left
 * to compare afterwards is the button returned, the pane's text and selection, and the stored
 * search that later dialogs start from.
 */
#include "dialogs/kalto_find_dialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialog_test_support.h"
#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_find_rules.h"
#include "fake_search_pane.h"
#include "framework_document/kalto_file.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::MessageBoxAnswers;
using kalto_test::WaitFor;

const char* const kNotFound = "Unable to find target string.";
const char* const kEndQuestion = "Reached end of file.  Continue from start of file?";

class FindDialogTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The stored search is shared by all the dialogs, so it is reset before and after each
        // test; otherwise a target from one test would show up in the next.
        GetStoredSearch() = StoredSearch();
    }
    void TearDown() override
    {
        GetStoredSearch() = StoredSearch();
        GuiTest::TearDown();
    }

    // Shows the dialog as a user meets it: types the target into the field
    // that has the focus, puts in the replacement, and presses the button.
    // Returns what ShowModal returned.
    int TypeAndPress(KaltoFindDialog& dialog, const char* target, const char* replacement, int button,
                     const wxString& screenshot = wxString())
    {
        wxTextCtrl* targetField = Child<wxTextCtrl>(&dialog, "Target:");
        wxTextCtrl* replacementField = Child<wxTextCtrl>(&dialog, "As:");
        // Has to be in place before ShowModal, which does not return until the button pressed in
        // here closes the dialog.
        kalto_test::WhenModalShown press([&](GtkWindow* window) {
            // Typed keys go to whatever has the focus, so a wrong focus is reported here before
            // the typing goes astray.
            EXPECT_EQ(wxWindow::FindFocus(), targetField);
            kalto_test::Type(target);
            // Simulated keys arrive through the event loop, so the text must be waited for before
            // the button is pressed.
            EXPECT_TRUE(WaitFor([&] { return targetField->GetValue() == target; }));
            // Set directly, because Type handles ASCII alone and would need the focus moved first.
            replacementField->SetValue(wxString::FromUTF8(replacement));
            if (!screenshot.empty()) {
                EXPECT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
                EXPECT_FALSE(kalto_test::SaveScreenshot(window, screenshot).empty());
            }
            Click(dialog.FindWindow(button));
        });
        const int result = dialog.ShowModal();
        // Catches a dialog that returned without the callback having run, when nothing was typed
        // or pressed.
        EXPECT_TRUE(press.Ran());
        return result;
    }

    // Answers OK to any box for the whole test. A second MessageBoxAnswers made inside a test is
    // registered later and so is asked first; the boxes it answers are not recorded here.
    MessageBoxAnswers boxes_;
};

TEST_F(FindDialogTest, IsBuiltFromTheStoredSearchWithTheCommandsButtonAsDefault)
{
    StoredSearch& search = GetStoredSearch();
    search.target = "ab<p>c";
    search.replacement = "\xe4\xb8\xad";
    search.backwards = true;
    KaltoFile document(ByteString(""));
    const struct {
        int command;
        PaneKind pane;
        const char* title;
    } cases[] = {
        {wxID_FIND, PaneKind::Braille, "Find & Replace Braille"},
        {wxID_REPLACE, PaneKind::Text, "Find & Replace Text"},
        {wxID_REPLACE_ALL, PaneKind::Braille, "Find & Replace Braille"},
        {wxID_OPEN, PaneKind::Text, "Find & Replace Text"},
    };
    for (const auto& c : cases) {
        document.SetActivePane(c.pane);
        KaltoFindDialog dialog(&document, c.command);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(dialog.GetTitle(), c.title);
        EXPECT_EQ(GetAccessibleName(&dialog), c.title);
        // wxID_OPEN stands for a command that is none of the three searches; the dialog then falls
        // back to Find.
        const int expectedDefault = c.command == wxID_OPEN ? wxID_FIND : c.command;
        ASSERT_NE(dialog.GetDefaultItem(), nullptr);
        EXPECT_EQ(dialog.GetDefaultItem()->GetId(), expectedDefault);
        EXPECT_EQ(Child<wxTextCtrl>(&dialog, "Target:")->GetValue(), wxS("ab<p>c"));
        EXPECT_EQ(Child<wxTextCtrl>(&dialog, "As:")->GetValue(), wxString::FromUTF8("\xe4\xb8\xad"));
        wxCheckBox* backwards = Child<wxCheckBox>(&dialog, wxS("Search Backwards"));
        ASSERT_NE(backwards, nullptr);
        EXPECT_TRUE(backwards->GetValue());
    }
    // With no document to ask for the active pane, the title is the one for text.
    KaltoFindDialog noDocument(nullptr, wxID_FIND);
    EXPECT_EQ(noDocument.GetTitle(), wxS("Find & Replace Text"));
}

TEST_F(FindDialogTest, FromTheStartAnAbsentTargetIsReportedWithoutAQuestion)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // The caret is at 0, so one pass covers the whole text and there is nothing to wrap round to.
    FakePane pane("a dog and a bird");
    KaltoFindDialog dialog(nullptr, wxID_FIND);
    dialog.SetEditor(&pane);
    EXPECT_EQ(TypeAndPress(dialog, "cat", "", wxID_FIND, wxS("find_dialog")), wxID_FIND);
    ASSERT_EQ(boxes_.Messages(), std::vector<wxString>{kNotFound});
    EXPECT_EQ(boxes_.seen[0].style & (wxICON_MASK | wxOK), wxICON_INFORMATION | wxOK);
    EXPECT_TRUE(pane.questions.empty());
    // The search is stored even though it found nothing, so that it can be repeated.
    EXPECT_STREQ(GetStoredSearch().target.Data(), "cat");
    EXPECT_EQ(GetStoredSearch().command, wxID_FIND);
}

TEST_F(FindDialogTest, ElsewhereTheWrapQuestionComesFirst)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    const struct {
        const char* text;
        int answer;  // OK is Yes, Cancel is No
        const char* selected;
    } cases[] = {
        {"a dog and a bird", wxID_CANCEL, ""},  // the caret stays, nothing more is said
        {"cat and dog", wxID_OK, "cat"},        // goes on from the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FakePane pane(c.text);
        // From position 6 neither text has a "cat" ahead. The first has none at all; the second
        // has one at 0, which is found after wrapping.
        pane.caret = 6;
        // Uses the dialog's real question box in place of the pane's scripted answers.
        pane.ask = KaltoFindDialog::AskContinue;
        MessageBoxAnswers question({c.answer});
        KaltoFindDialog dialog(nullptr, wxID_FIND);
        dialog.SetEditor(&pane);
        EXPECT_EQ(TypeAndPress(dialog, "cat", "", wxID_FIND), wxID_FIND);
        ASSERT_EQ(question.Messages(), std::vector<wxString>{kEndQuestion});
        // A Yes/No question, shown with OK and Cancel.
        EXPECT_EQ(question.seen[0].style & (wxOK | wxCANCEL | wxICON_QUESTION), wxOK | wxCANCEL | wxICON_QUESTION);
        EXPECT_EQ(pane.Selected(), c.selected);
        if (c.answer == wxID_CANCEL) {
            EXPECT_EQ(pane.caret, 6);
        }
    }
    // The question went to the inner hook, so anything here would be an extra message, such as a
    // "not found" after the user said No.
    EXPECT_TRUE(boxes_.seen.empty());
}

TEST_F(FindDialogTest, ReplaceAllReportsTheCountAndIsStoredAsReplace)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    FakePane pane("a cat, a cat, a cat.");
    // Position 9 is the start of the second "cat", so a count of 3 shows that the match before the
    // caret is replaced as well.
    pane.caret = 9;
    KaltoFindDialog dialog(nullptr, wxID_REPLACE_ALL);
    dialog.SetEditor(&pane);
    EXPECT_EQ(TypeAndPress(dialog, "cat", "dog", wxID_REPLACE_ALL), wxID_REPLACE_ALL);
    EXPECT_EQ(pane.text, "a dog, a dog, a dog.");
    EXPECT_EQ(pane.labels, std::vector<std::string>(3, "replace all"));
    // Three edits, but one request to join them into an undo group.
    EXPECT_EQ(pane.joined.size(), 1u);
    ASSERT_EQ(boxes_.Messages(), std::vector<wxString>{wxS("A total of 3 target strings were replaced.")});
    EXPECT_EQ(boxes_.seen[0].style & wxICON_MASK, wxICON_INFORMATION);
    // Stored as a plain replace, so that repeating the search replaces the next match and does not
    // run over the whole document again.
    EXPECT_EQ(GetStoredSearch().command, wxID_REPLACE);
    EXPECT_STREQ(FindNextLabel(GetStoredSearch()), "Replace &Next");
}

TEST_F(FindDialogTest, EnterPressesTheDefaultButton)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    FakePane pane("one two one");
    KaltoFindDialog dialog(nullptr, wxID_REPLACE);
    dialog.SetEditor(&pane);
    wxTextCtrl* target = Child<wxTextCtrl>(&dialog, "Target:");
    kalto_test::WhenModalShown press([&](GtkWindow*) {
        kalto_test::Type("one");
        EXPECT_TRUE(WaitFor([&] { return target->GetValue() == wxS("one"); }));
        Child<wxTextCtrl>(&dialog, "As:")->SetValue(wxS("1"));
        kalto_test::PressKey(WXK_RETURN);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_REPLACE);
    // One press both finds and replaces the first match, leaves the second alone, and selects the
    // replacement.
    EXPECT_EQ(pane.text, "1 two one");
    EXPECT_EQ(pane.Selected(), "1");
}

TEST_F(FindDialogTest, ABlankTargetIsRefusedAndTheDialogStaysOpen)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    GetStoredSearch().replacement = "kept";
    FakePane pane("cat");
    KaltoFindDialog dialog(nullptr, wxID_FIND);
    dialog.SetEditor(&pane);
    bool stayedOpen = false;
    kalto_test::WhenModalShown press([&](GtkWindow*) {
        Child<wxTextCtrl>(&dialog, "As:")->SetValue(wxS("changed"));
        // Pressed with the target still empty.
        Click(dialog.FindWindow(wxID_REPLACE));
        EXPECT_TRUE(WaitFor([&] { return !boxes_.seen.empty(); }));
        // Read inside the loop, because after ShowModal returns the dialog is closed in any case.
        stayedOpen = dialog.IsModal() && dialog.IsShown();
        // The refusal keeps the loop running, so the test has to close the dialog itself or
        // ShowModal would not return.
        Click(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes_.Messages(), std::vector<wxString>{wxS("Target string cannot be blank.")});
    EXPECT_EQ(boxes_.seen[0].style & (wxICON_MASK | wxOK), wxICON_ERROR | wxOK);
    // The changed replacement must not be stored when the target is refused.
    EXPECT_STREQ(GetStoredSearch().replacement.Data(), "kept");
    EXPECT_EQ(GetStoredSearch().command, wxID_FIND);
    EXPECT_EQ(pane.text, "cat");
    EXPECT_TRUE(pane.labels.empty());
}

TEST_F(FindDialogTest, CancelStoresNothingAndSearchesNothing)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    FakePane pane("cat cat");
    KaltoFindDialog dialog(nullptr, wxID_REPLACE_ALL);
    dialog.SetEditor(&pane);
    kalto_test::WhenModalShown escape([&](GtkWindow*) {
        kalto_test::Type("cat");
        EXPECT_TRUE(WaitFor([&] { return Child<wxTextCtrl>(&dialog, "Target:")->GetValue() == wxS("cat"); }));
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(GetStoredSearch().target.Length(), 0);
    EXPECT_EQ(pane.text, "cat cat");
    // A search would touch the pane before finding anything; cancelling must not even end the run
    // of typing.
    EXPECT_EQ(pane.typingRunsEnded, 0);
    EXPECT_TRUE(boxes_.seen.empty());
}

TEST_F(FindDialogTest, FindNextRepeatsTheStoredSearchOrAsksForATarget)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    FakePane pane("cat cat");
    {
        // Nothing stored yet: the dialog comes up, with Find as its default.
        KaltoFindDialog dialog(nullptr, wxID_FIND);
        int defaultId = 0;
        kalto_test::WhenModalShown look([&](GtkWindow*) {
            // Read while the dialog is up, as the dialog is run by FindNext itself and not by the
            // test.
            defaultId = dialog.GetDefaultItem() ? dialog.GetDefaultItem()->GetId() : 0;
            kalto_test::Type("cat");
            EXPECT_TRUE(WaitFor([&] { return Child<wxTextCtrl>(&dialog, "Target:")->GetValue() == wxS("cat"); }));
            kalto_test::PressKey(WXK_RETURN);
        });
        dialog.FindNext(&pane);
        EXPECT_TRUE(look.Ran());
        EXPECT_EQ(defaultId, wxID_FIND);
        EXPECT_EQ(pane.Start(), 0);
    }
    // Stored: the next match is found without a dialog.
    KaltoFindDialog again(nullptr, wxID_FIND);
    // The target "cat" is now stored and the first match is selected from 0 to 3, so the search
    // goes on from 3 and finds the one at 4 without wrapping.
    again.FindNext(&pane);
    EXPECT_FALSE(again.IsShown());
    EXPECT_EQ(pane.Start(), 4);
    EXPECT_EQ(pane.Selected(), "cat");
    EXPECT_TRUE(boxes_.seen.empty());
}

}  // namespace
