#include <gtest/gtest.h>

#include <wx/artprov.h>
#include <wx/statbmp.h>
#include <wx/uiaction.h>

#include "kalto_gui_test.h"
#include "sample_dialog.h"

namespace {

using kalto_test::WaitFor;

class ControlsTest : public kalto_test::GuiTest {
protected:
    // Shows the dialog, puts the focus on the row field and presses Tab;
    // returns where the focus went.
    wxWindow* TabFromRow(SampleDialog& dialog)
    {
        dialog.Show();
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
        dialog.row->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.row; }));
        kalto_test::PressKey(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != dialog.row; }));
        return wxWindow::FindFocus();
    }
};

TEST_F(ControlsTest, AFieldCarriesItsLabelsWordsAndTheLabelIsABlank)
{
    SampleDialog dialog;
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Go To"));
    EXPECT_EQ(GetAccessibleName(dialog.pageLabel), wxS(" "));
    EXPECT_EQ(dialog.pageLabel->GetLabelText(), wxS("Page:"));
    const struct {
        wxWindow* control;
        const char* name;
    } named[] = {
        {dialog.page, "Page:"},
        {dialog.row, "Row:"},
        {dialog.source, "Source:"},
        {dialog.english, "Grade 1 U.S. English"},
        {dialog.cantonese, "Cantonese"},
        {dialog.backwards, "Search Backwards"},
    };
    for (const auto& n : named) {
        EXPECT_EQ(n.control->GetName(), wxString(n.name));
        EXPECT_EQ(GetAccessibleName(n.control), wxString(n.name));
    }
}

TEST_F(ControlsTest, AStaticTextWithoutANameIsNamedAfterItsLabelAndABitmapKeepsItsOwnName)
{
    SampleDialog dialog;
    wxStaticText* legend = NewNamedStaticText(&dialog, wxS("$p: the page &number"), wxString());
    EXPECT_EQ(GetAccessibleName(legend), wxS("$p: the page number"));
    wxStaticText* named = NewNamedStaticText(&dialog, wxS("&Shown"), wxS("&Heard"));
    EXPECT_EQ(named->GetLabelText(), wxS("Shown"));
    EXPECT_EQ(GetAccessibleName(named), wxS("Heard"));
    wxStaticBitmap* image = NewNamedStaticBitmap(&dialog, wxArtProvider::GetIcon(wxART_INFORMATION));
    EXPECT_EQ(image->GetName(), wxS("staticBitmap"));
    EXPECT_TRUE(image->GetBitmap().IsOk());
}

TEST_F(ControlsTest, AReadOnlyTextIsSkippedByTabAndIgnoresTheMouse)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SampleDialog dialog;
    ASSERT_EQ(TabFromRow(dialog), dialog.english);

    // The test's handler runs before the control's own, so it sees every click.
    int clicks = 0;
    dialog.source->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& event) {
        ++clicks;
        event.Skip();
    });
    wxUIActionSimulator mouse;
    mouse.MouseMove(dialog.source->GetScreenRect().GetPosition() + wxPoint(20, 5));
    mouse.MouseDblClick();
    ASSERT_TRUE(WaitFor([&] { return clicks >= 2; }));
    EXPECT_EQ(wxWindow::FindFocus(), dialog.english);
    EXPECT_TRUE(dialog.source->GetStringSelection().empty());
    dialog.source->SetValue(wxS("set by the program"));
    EXPECT_EQ(dialog.source->GetValue(), wxS("set by the program"));
}

TEST_F(ControlsTest, MadeEditableTheTextTakesTheFocusAgain)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SampleDialog dialog;
    EXPECT_FALSE(dialog.source->AcceptsFocus());
    dialog.source->SetEditable(true);
    EXPECT_TRUE(dialog.source->AcceptsFocus());
    EXPECT_EQ(TabFromRow(dialog), dialog.source);
}

TEST_F(ControlsTest, ScreenshotOfADialogWithLabelledControls)
{
    SampleDialog dialog;
    dialog.page->SetValue(wxS("12"));
    dialog.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
    EXPECT_FALSE(kalto_test::SaveScreenshot(&dialog, wxS("labelled_controls")).empty());
}

}  // namespace
