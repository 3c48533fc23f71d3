/*
 * Exercises the page setup dialog through its real controls, which are found by their labels.
 * SetValues fills the fields and GetValues reads them back, while OK and Save As Defaults both
 * check the values first and show the first failure in a message box. OK then closes the dialog;
 * Save As Defaults passes the values to the callback given at construction and leaves it open.
 * ShowModal blocks, so each modal test installs its steps beforehand and ends them by closing the
 * dialog.
 */
#include "dialogs/kalto_page_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "dialog_test_support.h"
#include "dialogs/kalto_accessible.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::MessageBoxAnswers;
using kalto_test::WaitFor;

// Width, then height; GetValues fills its size array in the same order.
const int kSize[2] = {40, 26};
const int kMargins[4] = {1, 2, 3, 4};  // top, right, bottom, left

class PageDialogTest : public kalto_test::GuiTest {
protected:
    // Keeps what "Save As Defaults" hands over.
    SavePageDefaults Keeper()
    {
        // Appends instead of overwriting, so a test can see a second, unwanted save. The callback
        // points at the fixture, which outlives the dialogs made inside the test bodies.
        return [this](const PageSetup& defaults) { saved_.push_back(defaults); };
    }

    std::vector<PageSetup> saved_;
    MessageBoxAnswers boxes_;
};

TEST_F(PageDialogTest, FieldsShowTheValuesAndReadThemBackInTheirOrder)
{
    KaltoPageDialog dialog;
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Page Setup"));
    dialog.SetValues(kSize, kMargins, 2);
    const struct {
        const char* field;
        const char* text;
    } shown[] = {{"Width:", "40"}, {"Height:", "26"}, {"Indent:", "2"}, {"Left:", "4"},
                 {"Right:", "2"},  {"Top:", "1"},     {"Bottom:", "3"}};
    // The fields are looked up by label, and that label, colon included, must also be the
    // accessible name.
    for (const auto& s : shown) {
        wxTextCtrl* field = Child<wxTextCtrl>(&dialog, s.field);
        ASSERT_NE(field, nullptr) << s.field;
        EXPECT_EQ(field->GetValue(), s.text) << s.field;
        EXPECT_EQ(GetAccessibleName(field), s.field);
    }
    ASSERT_NE(dialog.GetDefaultItem(), nullptr);
    EXPECT_EQ(dialog.GetDefaultItem()->GetId(), wxID_OK);

    // Read as atoi reads: "12abc" is 12, " 7" is 7, nothing is 0.
    Child<wxTextCtrl>(&dialog, "Width:")->ChangeValue("12abc");
    Child<wxTextCtrl>(&dialog, "Left:")->ChangeValue(" 7");
    Child<wxTextCtrl>(&dialog, "Indent:")->ChangeValue("");
    // The indent starts at -1 so that the 0 expected from the empty field cannot be a leftover.
    int size[2], margins[4], indent = -1;
    dialog.GetValues(size, margins, indent);
    EXPECT_EQ(size[0], 12);
    EXPECT_EQ(size[1], 26);
    EXPECT_EQ(margins[0], 1);
    EXPECT_EQ(margins[1], 2);
    EXPECT_EQ(margins[2], 3);
    EXPECT_EQ(margins[3], 7);
    EXPECT_EQ(indent, 0);
}

TEST_F(PageDialogTest, OKAcceptsChangedValuesThatPass)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPageDialog dialog(Keeper());
    dialog.SetValues(kSize, kMargins, 2);
    wxString shot;
    kalto_test::WhenModalShown press([&](GtkWindow* window) {
        // The focus starts on the OK button, so the width field has to be given it before any
        // typing.
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(wxID_OK));
        wxTextCtrl* width = Child<wxTextCtrl>(&dialog, "Width:");
        width->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == width; }));
        // With the old text selected, typing 32 replaces the 40 instead of adding to it.
        width->SelectAll();
        kalto_test::Type("32");
        EXPECT_TRUE(WaitFor([&] { return width->GetValue() == wxS("32"); }));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
        shot = kalto_test::SaveScreenshot(window, wxS("page_setup_dialog"));
        // Return is pressed in the text field and reaches OK as the default button.
        kalto_test::PressKey(WXK_RETURN);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(shot.empty());
    int size[2], margins[4], indent = 0;
    dialog.GetValues(size, margins, indent);
    EXPECT_EQ(size[0], 32);
    EXPECT_EQ(size[1], 26);
    EXPECT_EQ(indent, 2);
    EXPECT_TRUE(boxes_.seen.empty());
    // Accepting the dialog does not save defaults, although a callback was supplied.
    EXPECT_TRUE(saved_.empty());
}

TEST_F(PageDialogTest, OKShowsTheFirstFailureOverTheDialogAndStaysOpen)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPageDialog dialog;
    dialog.SetValues(kSize, kMargins, 2);
    bool stayedOpen = false;
    kalto_test::WhenModalShown press([&](GtkWindow*) {
        Child<wxTextCtrl>(&dialog, "Left:")->SetValue("20");
        Child<wxTextCtrl>(&dialog, "Right:")->SetValue("20");
        // Left and right margins of 20 each use up the whole width of 40. With 19 on the right one
        // cell remains and that check passes.
        Click(dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() == 1; }));
        // After the seven checks, the largest page.
        Child<wxTextCtrl>(&dialog, "Right:")->SetValue("19");
        Child<wxTextCtrl>(&dialog, "Height:")->SetValue("99999999999");
        Click(dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() == 2; }));
        // Noted before Cancel is clicked, because the dialog is no longer modal once ShowModal has
        // returned.
        stayedOpen = dialog.IsModal();
        Click(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes_.Messages(), (std::vector<wxString>{wxS("Horizontal margins must leave sufficient width for text."),
                                                        wxS("Page height cannot be greater than 10000.")}));
    for (const auto& box : boxes_.seen) {
        // The box must belong to the dialog and not to some other window, so that it appears over
        // it.
        EXPECT_EQ(box.parent, &dialog);
        EXPECT_EQ(box.style & (wxICON_MASK | wxOK), wxICON_ERROR | wxOK);
    }
}

TEST_F(PageDialogTest, SaveAsDefaultsHandsOverTheCheckedValuesAndTheDialogStaysOpen)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPageDialog dialog(Keeper());
    dialog.SetValues(kSize, kMargins, 3);
    std::vector<PageSetup> savedWhileOpen;
    bool stayedOpen = false;
    kalto_test::WhenModalShown press([&](GtkWindow*) {
        // Failing values hand over nothing.
        Child<wxTextCtrl>(&dialog, "Indent:")->SetValue("40");
        // An indent of 40 equals the page width, and the rule asks for less.
        Click(dialog.FindWindow(wxID_SAVEAS));
        EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() == 1; }));
        EXPECT_TRUE(saved_.empty());
        Child<wxTextCtrl>(&dialog, "Indent:")->SetValue("3");
        Click(dialog.FindWindow(wxID_SAVEAS));
        EXPECT_TRUE(WaitFor([&] { return !saved_.empty(); }));
        // The copy fixes what had been handed over while the dialog was open; comparing saved_
        // again after Escape shows that closing added and removed nothing.
        savedWhileOpen = saved_;
        stayedOpen = dialog.IsModal();
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{wxS("Indent size must be less than page width.")});
    const PageSetup seven{40, 26, {1, 2, 3, 4}, 3};
    EXPECT_EQ(savedWhileOpen, std::vector<PageSetup>{seven});
    // Cancel takes nothing back and hands over nothing more.
    EXPECT_EQ(saved_, std::vector<PageSetup>{seven});
}

}  // namespace
