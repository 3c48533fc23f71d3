/*
 * Drives the field layout dialog and the field properties dialog it opens as a user would, and
 * checks what the list shows and what the dialog returns. The fixture builds the dialog from a
 * left margin, a usable width and (start, width) pairs; the list shows these as start and stop
 * counted from 1, while the returned records count from 0. ShowModal blocks, so a test that runs
 * the dialog first registers a WhenModalShown callback, which works the controls and closes the
 * dialog. A second callback, registered inside the first, handles the inner dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialog_test_support.h"
#include "dialogs/kalto_column_dialog.h"
#include "dialogs/kalto_column_layout_dialog.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::WaitFor;
using kalto_test::WhenModalShown;

// Records as the command passes them: (start, width), with a padding and a
// width setting that must travel unchanged.
void Fill(PtrArray<ColumnInfo>& columns, const std::vector<std::pair<int, int>>& spans)
{
    columns.Clear();
    for (const auto& span : spans) {
        ColumnInfo* column = new ColumnInfo;
        column->padding = 7;
        column->width = 9;
        column->x = span.first;
        column->actualWidth = span.second;
        columns.Add(column);
    }
}

class ColumnLayoutDialogTest : public kalto_test::GuiTest {
protected:
    ColumnLayoutDialogTest() { kalto_test::StopAnimations(); }

    void TearDown() override
    {
        // Releases the dialog before the base class cleans up; left to the unique_ptr, it would go
        // only with the fixture, after TearDown().
        dialog.reset();
        GuiTest::TearDown();
    }

    // Looks up the list again for each new dialog, since the old pointer dies with the dialog that
    // reset() destroys. The records stay in "given", so a test can see whether they were altered.
    void Open(int left, int usable, const std::vector<std::pair<int, int>>& spans)
    {
        dialog.reset(new KaltoColumnLayoutDialog(left, usable));
        list = Child<KaltoLayoutList>(dialog.get());
        Fill(given, spans);
        dialog->SetFields(given);
    }

    // What the list shows, "Start-Stop" per item, numbered items checked.
    std::string Shown()
    {
        std::string shown;
        for (long item = 0; item < list->GetItemCount(); ++item) {
            const unsigned row = static_cast<unsigned>(item);
            // The numbering is checked on every call, also when a wait polls Shown(). EXPECT is
            // needed because ASSERT cannot be used in a function that returns a value.
            EXPECT_EQ(list->GetTextValue(row, 0), wxString::Format(wxS("%ld"), item + 1));
            shown += (item ? " " : "") + std::string(list->GetTextValue(row, 1).utf8_str()) + "-" +
                     std::string(list->GetTextValue(row, 2).utf8_str());
        }
        return shown;
    }

    // Rows count from 0; -1 means that nothing is selected.
    long Selected() { return list->GetSelectedRow(); }

    wxButton* Button(wxWindowID id) { return wxDynamicCast(dialog->FindWindow(id), wxButton); }

    // The tests read the result as the message the press raised, empty if there was none.
    wxString Press(wxWindowID id) { return kalto_test::PressButton(dialog.get(), id); }

    // Writes each record as "start+width" counted from 0, so what Shown() gives as "3-14" is
    // "2+12" here. Padding and width must still hold the values Fill() set.
    std::string Returned()
    {
        PtrArray<ColumnInfo> columns;
        dialog->GetFields(columns);
        std::string returned;
        for (int i = 0; i < columns.Count(); ++i) {
            const ColumnInfo& c = *columns.At(i);
            EXPECT_EQ(c.padding, 7);
            EXPECT_EQ(c.width, 9);
            returned += (i ? " " : "") + std::to_string(c.x) + "+" + std::to_string(c.actualWidth);
        }
        return returned;
    }

    std::unique_ptr<KaltoColumnLayoutDialog> dialog;
    // Belongs to the dialog, so it is valid only until the next Open() or TearDown().
    KaltoLayoutList* list = nullptr;
    PtrArray<ColumnInfo> given;
};

TEST_F(ColumnLayoutDialogTest, AFieldEditedInFieldPropertiesIsPlacedAndItsNeighboursPushedAside)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // Left margin 2, 36 usable cells: shown 3 to 38.
    Open(2, 36, {{2, 12}, {14, 12}, {26, 12}});
    EXPECT_EQ(Shown(), "3-14 15-26 27-38");
    EXPECT_EQ(Selected(), 0);

    WhenModalShown outer([&](GtkWindow* window) {
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "field_layout_dialog").empty());
        // The second field. Its rectangle is relative to the list while the simulator takes screen
        // coordinates, so the middle of the row is converted before the click.
        const wxRect row = list->GetItemRect(list->RowToItem(1));
        ASSERT_FALSE(row.IsEmpty());
        wxUIActionSimulator mouse;
        mouse.MouseMove(list->ClientToScreen(row.GetPosition() + wxPoint(row.width / 2, row.height / 2)));
        mouse.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return Selected() == 1; }));

        KaltoColumnDialog* properties = nullptr;
        WhenModalShown inner([&](GtkWindow* innerWindow) {
            properties = Child<KaltoColumnDialog>(dialog.get());
            ASSERT_NE(properties, nullptr);
            EXPECT_EQ(GetAccessibleName(properties), wxS("Field Properties"));
            wxTextCtrl* start = Child<wxTextCtrl>(properties, "Start:");
            wxTextCtrl* stop = Child<wxTextCtrl>(properties, "Stop:");
            EXPECT_EQ(start->GetValue(), wxS("15"));
            EXPECT_EQ(stop->GetValue(), wxS("26"));
            // Asks for 3 to 40, over both neighbours and past the last usable cell, 38.
            EXPECT_TRUE(kalto_test::TypeInto(start, "3"));
            EXPECT_TRUE(kalto_test::TypeInto(stop, "40"));
            EXPECT_TRUE(kalto_test::WaitUntilDrawn(innerWindow));
            EXPECT_FALSE(kalto_test::SaveScreenshot(innerWindow, "field_properties_dialog").empty());
            kalto_test::PressKey(WXK_RETURN);
        });
        Click(Button(wxID_EDIT));
        // Each neighbour keeps one cell, 3 and 38, so the edited field is cut to 4 to 37. The wait
        // covers the list as well, because the callback runs while the inner dialog is still open.
        ASSERT_TRUE(WaitFor([&] { return inner.Ran() && Shown() == "3-3 4-37 38-38"; })) << Shown();
        EXPECT_EQ(Selected(), 1);
        EXPECT_EQ(wxWindow::FindFocus(), list);
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "field_layout_dialog_edited").empty());
        kalto_test::FocusAndPress(Button(wxID_OK), WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    // Counted from 0 again: "4-37" is start 3 and width 34.
    EXPECT_EQ(Returned(), "2+1 3+34 37+1");
}

TEST_F(ColumnLayoutDialogTest, InsertSplitsTheSelectedFieldAndDeleteGivesItsCellsToANeighbour)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open(0, 40, {{0, 40}});
    WhenModalShown outer([&](GtkWindow*) {
        Click(Button(wxID_NEW));
        // The forty cells are split into two twenties, and the selection moves to the second.
        ASSERT_TRUE(WaitFor([&] { return Shown() == "1-20 21-40"; })) << Shown();
        EXPECT_EQ(Selected(), 1);
        EXPECT_EQ(wxWindow::FindFocus(), list);
        // The last field goes: the one before it takes its cells.
        Click(Button(wxID_DELETE));
        ASSERT_TRUE(WaitFor([&] { return Shown() == "1-40"; })) << Shown();
        EXPECT_EQ(Selected(), 0);
        Click(Button(wxID_DELETE));
        ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() == 0; }));
        // With no field, Edit and Delete do nothing (an Edit that opened a
        // dialog would not return here).
        EXPECT_EQ(Press(wxID_EDIT), wxString());
        EXPECT_EQ(Press(wxID_DELETE), wxString());
        // There is no field to split, so Insert gives the new one all 40 cells and selects it.
        EXPECT_EQ(Press(wxID_NEW), wxString());
        EXPECT_EQ(Shown(), "1-40");
        EXPECT_EQ(Selected(), 0);
        kalto_test::FocusAndPress(Button(wxID_OK), WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    // Returned() would also demand the padding and width that Fill() sets; this field came from
    // Insert, so only its place is checked.
    PtrArray<ColumnInfo> columns;
    dialog->GetFields(columns);
    ASSERT_EQ(columns.Count(), 1);
    EXPECT_EQ(columns.At(0)->x, 0);
    EXPECT_EQ(columns.At(0)->actualWidth, 40);
}

// A keyboard user moves through the fields with the arrow keys, and the
// buttons act on the field reached so.
TEST_F(ColumnLayoutDialogTest, TheArrowKeysChooseTheFieldTheButtonsActOn)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open(0, 40, {{0, 10}, {10, 10}, {20, 20}});
    WhenModalShown outer([&](GtkWindow*) {
        list->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == list; }));
        kalto_test::PressKey(WXK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return Selected() == 1; }));
        kalto_test::PressKey(WXK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return Selected() == 2; }));
        Click(Button(wxID_DELETE));
        // The third field's cells, 21 to 40, go to the second. Deleting the first field instead
        // would have left "1-20 21-40", so the text proves which one was chosen.
        ASSERT_TRUE(WaitFor([&] { return Shown() == "1-10 11-40"; })) << Shown();
        kalto_test::FocusAndPress(Button(wxID_OK), WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
}

// Enter in the list edits the field it has reached; with no field to edit,
// Enter presses the default button, OK.
TEST_F(ColumnLayoutDialogTest, EnterInTheListEditsTheChosenFieldOrPressesTheDefaultButton)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open(0, 40, {{0, 10}, {10, 30}});
    WhenModalShown outer([&](GtkWindow*) {
        list->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == list; }));
        kalto_test::PressKey(WXK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return Selected() == 1; }));
        wxString start;
        WhenModalShown inner([&](GtkWindow*) {
            KaltoColumnDialog* properties = Child<KaltoColumnDialog>(dialog.get());
            ASSERT_NE(properties, nullptr);
            start = Child<wxTextCtrl>(properties, "Start:")->GetValue();
            kalto_test::PressKey(WXK_ESCAPE);
        });
        kalto_test::PressKey(WXK_RETURN);
        // The callback runs while the inner dialog is open, so the wait also requires that dialog
        // to be gone.
        ASSERT_TRUE(WaitFor([&] { return inner.Ran() && !Child<KaltoColumnDialog>(dialog.get()); }))
            << "Enter opened no Field Properties";
        // The second field starts at 10 counted from 0, which is shown as 11.
        EXPECT_EQ(start, wxS("11"));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == list; }));
        Click(Button(wxID_DELETE));
        Click(Button(wxID_DELETE));
        ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() == 0 && wxWindow::FindFocus() == list; }));
        // The list is empty, so Enter has to reach OK; the wxID_OK expected from ShowModal() below
        // proves that it did.
        kalto_test::PressKey(WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(Returned(), "");
}

TEST_F(ColumnLayoutDialogTest, AnEmptyLayoutSelectsNothingAndInsertFillsTheUsableWidth)
{
    Open(2, 36, {});
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(Selected(), -1);
    WhenModalShown outer([&](GtkWindow*) {
        EXPECT_EQ(Press(wxID_NEW), wxString());
        // The new field starts after the margin of 2 and takes all 36 cells, 3 to 38.
        EXPECT_EQ(Shown(), "3-38");
        EXPECT_EQ(Selected(), 0);
        Press(wxID_OK);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
}

TEST_F(ColumnLayoutDialogTest, RefusalsKeepTheDialogOpenAndCancelDropsEveryChange)
{
    // Two cells, two fields: no room for a third; a field that arrives zero
    // wide cannot be confirmed.
    Open(0, 2, {{0, 1}, {1, 0}});
    WhenModalShown outer([&](GtkWindow*) {
        EXPECT_EQ(Press(wxID_NEW), wxS("There is insufficient room for another field."));
        // A field of no width shows a stop one below its start: start 1 reads as 2, and the stop
        // is 1 + 0 = 1.
        EXPECT_EQ(Shown(), "1-1 2-1");
        EXPECT_EQ(Press(wxID_OK), wxS("Field width cannot be zero."));
        EXPECT_TRUE(dialog->IsModal());
        EXPECT_EQ(Press(wxID_DELETE), wxString());
        // The field after takes the cells of the one deleted; its stop stays.
        EXPECT_EQ(Shown(), "1-1");
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(outer.Ran());
    // The caller's records are as they were handed over, the second still zero wide, although a
    // field was deleted in the dialog.
    ASSERT_EQ(given.Count(), 2);
    EXPECT_EQ(given.At(1)->x, 1);
    EXPECT_EQ(given.At(1)->actualWidth, 0);
}

TEST_F(ColumnLayoutDialogTest, FieldPropertiesRefusesAStopBeforeTheStartAndCancelKeepsTheField)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Open(0, 40, {{0, 10}, {10, 30}});
    WhenModalShown outer([&](GtkWindow*) {
        // Both are filled while the inner dialog is open and checked once it has gone and its
        // controls can no longer be read.
        wxString message;
        bool stayed = false;
        WhenModalShown inner([&](GtkWindow*) {
            KaltoColumnDialog* properties = Child<KaltoColumnDialog>(dialog.get());
            Child<wxTextCtrl>(properties, "Start:")->ChangeValue(wxS("10"));
            Child<wxTextCtrl>(properties, "Stop:")->ChangeValue(wxS("5"));
            message = kalto_test::PressButton(properties, wxID_OK);
            // After the refusal the dialog must still be open with the refused value in its field.
            stayed = properties->IsModal() && Child<wxTextCtrl>(properties, "Stop:")->GetValue() == wxS("5");
            kalto_test::PressKey(WXK_ESCAPE);
        });
        Click(Button(wxID_EDIT));
        ASSERT_TRUE(WaitFor([&] { return inner.Ran() && !Child<KaltoColumnDialog>(dialog.get()); }));
        EXPECT_EQ(message, wxS("Stop position cannot be less than start position."));
        EXPECT_TRUE(stayed);
        EXPECT_EQ(Shown(), "1-10 11-40");
        Press(wxID_OK);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(Returned(), "0+10 10+30");
}

TEST_F(ColumnLayoutDialogTest, TheDialogIsNamedAfterItsTitle)
{
    Open(0, 40, {{0, 40}});
    EXPECT_EQ(GetAccessibleName(dialog.get()), wxS("Field Layout"));
    // The window's own name stays "listCtrl"; the accessible name, which a screen reader hears,
    // takes the dialog's title.
    EXPECT_EQ(list->GetName(), wxS("listCtrl"));
    EXPECT_EQ(GetAccessibleName(list), wxS("Field Layout"));
    EXPECT_EQ(list->GetColumnCount(), 3u);
    // Never shown here. As a local it is destroyed at the end of the test body, before TearDown()
    // destroys its parent.
    KaltoColumnDialog properties(dialog.get());
    EXPECT_EQ(properties.GetParent(), dialog.get());
    EXPECT_EQ(GetAccessibleName(Child<wxTextCtrl>(&properties, "Stop:")), wxS("Stop:"));
}

}  // namespace
