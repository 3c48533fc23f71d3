/*
 * Runs the Goto dialog against a small document and checks its field names, its range messages and
 * the values it hands back. ShowModal does not return until the dialog closes, so the modal tests
 * first register a WhenModalShown callback that types, clicks and finally closes the dialog.
 * Message boxes raised on the way are collected in boxes_ and compared afterwards.
 */
#include "dialogs/kalto_goto_dialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "../document/doc_fixture.h"
#include "dialog_test_support.h"
#include "dialogs/kalto_accessible.h"
#include "document/kalto_klt_file.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::MessageBoxAnswers;
using kalto_test::WaitFor;

// The document sets the limits the tests rely on: page 3, row 26 and column 40 are the last values
// accepted.
class GotoDialogTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Three pages of 26 lines of 40 cells.
        BuildDocument(document_, "S\nF\nP : one\nS before\nF\nP : two\nS before\nF\nP : three");
        // The expected messages quote the page count, so a different layout stops the test here
        // rather than failing later in a confusing way.
        ASSERT_EQ(document_.Pages().Count(), 3);
    }

    // Each dialog gets a pointer to this document; as a fixture member it outlives the dialogs,
    // which are local to the tests.
    KltFile document_;
    MessageBoxAnswers boxes_;
};

TEST_F(GotoDialogTest, IsNamedGotoWithThreeNamedFieldsAndOKAsDefault)
{
    KaltoGotoDialog dialog(&document_);
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Goto"));
    for (const char* name : {"Page:", "Row:", "Column:"}) {
        wxTextCtrl* field = Child<wxTextCtrl>(&dialog, name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(GetAccessibleName(field), wxString::FromUTF8(name));
        EXPECT_TRUE(field->IsEmpty()) << name;
    }
    ASSERT_NE(dialog.GetDefaultItem(), nullptr);
    EXPECT_EQ(dialog.GetDefaultItem()->GetId(), wxID_OK);
}

// Only the page is typed. The fields left empty are no error: row and column both come back as 1.
TEST_F(GotoDialogTest, APageTypedAndOKGiveTheFirstRowAndColumn)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoGotoDialog dialog(&document_);
    wxString shot;
    kalto_test::WhenModalShown press([&](GtkWindow* window) {
        // The page field has the focus from the start, so the key press below reaches it without a
        // click.
        EXPECT_EQ(wxWindow::FindFocus(), Child<wxTextCtrl>(&dialog, "Page:"));
        kalto_test::Type("3");
        // Key presses arrive through the event loop; clicking OK before the field shows the digit
        // could confirm an empty page.
        EXPECT_TRUE(WaitFor([&] { return Child<wxTextCtrl>(&dialog, "Page:")->GetValue() == wxS("3"); }));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
        shot = kalto_test::SaveScreenshot(window, wxS("goto_dialog"));
        Click(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(shot.empty());
    int page = 0, row = 0, column = 0;
    dialog.GetValues(&page, &row, &column);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    // A caller may pass null for the values it does not want.
    dialog.GetValues(nullptr, &row, nullptr);
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(boxes_.seen.empty());
}

// Each try corrects the field refused before it, so the three messages reveal the checking order:
// page, row, column. The refused values lie just past the limits (4, 27, 41), except the blank
// column, which is refused although an empty one would mean 1. "3x" passes as page 3.
TEST_F(GotoDialogTest, TheFirstFailureIsShownOverTheDialogWhichStaysOpen)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoGotoDialog dialog(&document_);
    std::vector<bool> stayedOpen;
    kalto_test::WhenModalShown press([&](GtkWindow*) {
        const struct {
            const char* page;
            const char* row;
            const char* column;
        } tries[] = {
            {"4", "0", "41"},   // the page first
            {"3", "27", "41"},  // then the row
            {"3x", "26", " "},  // then the column: blanks are not empty
        };
        for (const auto& t : tries) {
            Child<wxTextCtrl>(&dialog, "Page:")->SetValue(t.page);
            Child<wxTextCtrl>(&dialog, "Row:")->SetValue(t.row);
            Child<wxTextCtrl>(&dialog, "Column:")->SetValue(t.column);
            // Taken before the click, so that the wait below ends on a new box and not on one from
            // an earlier try.
            const size_t before = boxes_.seen.size();
            Click(dialog.FindWindow(wxID_OK));
            EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() > before; }));
            stayedOpen.push_back(dialog.IsModal());
        }
        // Page and row keep the last try's "3x" and "26", so this one correction makes the dialog
        // acceptable and lets ShowModal return with 3, 26 and 40.
        Child<wxTextCtrl>(&dialog, "Column:")->SetValue("40");
        Click(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(stayedOpen, std::vector<bool>(3, true));
    EXPECT_EQ(boxes_.Messages(), (std::vector<wxString>{wxS("Page number must be between 1 and 3."),
                                                        wxS("Row offset must be between 1 and 26."),
                                                        wxS("Column offset must be between 1 and 40.")}));
    for (const auto& box : boxes_.seen) {
        EXPECT_EQ(box.parent, &dialog);
        // The mask drops other style bits; only the icon and the OK button are compared.
        EXPECT_EQ(box.style & (wxICON_MASK | wxOK), wxICON_ERROR | wxOK);
    }
    int page = 0, row = 0, column = 0;
    dialog.GetValues(&page, &row, &column);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(row, 26);
    EXPECT_EQ(column, 40);
}

// 99 is beyond the three pages and OK would refuse it; Cancel must close the dialog without
// raising a box.
TEST_F(GotoDialogTest, CancelChecksNothing)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoGotoDialog dialog(&document_);
    kalto_test::WhenModalShown press([&](GtkWindow*) {
        kalto_test::Type("99");
        EXPECT_TRUE(WaitFor([&] { return Child<wxTextCtrl>(&dialog, "Page:")->GetValue() == wxS("99"); }));
        Click(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(boxes_.seen.empty());
}

// A null document counts as zero pages, which makes the range 1 to 0 empty, so even page 1 is
// refused. Validate is called directly, so the dialog is never shown and no window manager is
// required.
TEST_F(GotoDialogTest, WithoutPagesNoPageIsAccepted)
{
    KaltoGotoDialog dialog(nullptr);
    Child<wxTextCtrl>(&dialog, "Page:")->SetValue("1");
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{wxS("Page number must be between 1 and 0.")});
}

}  // namespace
