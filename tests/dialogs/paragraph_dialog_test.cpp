/*
 * Drives the paragraph dialog through its real controls: values and flags go in with SetValues,
 * controls are changed by key, click or ChangeValue, and GetValues hands the outcome back. The
 * flags travel in a second ParagraphInfo of the same shape, where 1 means that the item is
 * unspecified and its field is blank. ShowModal blocks, so a test that opens the dialog first
 * constructs a WhenModalShown, whose callback acts while the dialog is up and has to bring about
 * its end. Controls are mostly looked up by their English labels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "dialog_test_support.h"
#include "dialogs/kalto_paragraph_dialog.h"
#include "document/kalto_limits.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::Child;
using kalto_test::WhenModalShown;

const char* const kFieldNames[6] = {"First:", "Left:", "Right:", "Above:", "Inside:", "Below:"};
const char* const kAlignNames[4] = {"Left", "Center", "Right", "Unspecified"};

// Builds values and flags alike, with the arguments in the order of the fields on screen. As
// flags, Paragraph(0, 0, 1, 0, 0, 0, 1) marks Left and Below as unspecified.
ParagraphInfo Paragraph(int align, int first, int left, int right, int above, int inside, int below)
{
    ParagraphInfo info;
    info.align = align;
    info.indents[0] = first, info.indents[1] = left, info.indents[2] = right;
    info.spacings[0] = above, info.spacings[1] = inside, info.spacings[2] = below;
    return info;
}

// The values of the six fields in their order: indents, then spacings.
int Item(const ParagraphInfo& info, int field)
{
    // Fields 0 to 2 are indents and 3 to 5 spacings, so field 4, Inside, is spacings[1].
    return field < 3 ? info.indents[field] : info.spacings[field - 3];
}

class ParagraphDialogTest : public kalto_test::GuiTest {
protected:
    // Runs before a test body creates its dialog, so no dialog here comes up with animations on.
    ParagraphDialogTest() { kalto_test::StopAnimations(); }

    wxTextCtrl* Field(KaltoParagraphDialog& dialog, int field)
    {
        // The static label carries the same words, so the type wxTextCtrl is what picks the edit
        // field and not its label.
        return Child<wxTextCtrl>(&dialog, kFieldNames[field]);
    }
    wxRadioButton* Align(KaltoParagraphDialog& dialog, int button)
    {
        return Child<wxRadioButton>(&dialog, kAlignNames[button]);
    }
};

TEST_F(ParagraphDialogTest, CommonValuesAreShownAndItemsThatDifferAreBlank)
{
    const struct {
        const char* what;
        // The flags win over the values: in the second row Left and Below hold 9 but are flagged,
        // so both must show blank instead of 9.
        ParagraphInfo values;
        ParagraphInfo differs;
        // Index into kAlignNames. The third row holds alignment 2 but flags it, so button 3,
        // Unspecified, is the checked one.
        int checked;
        const char* texts[6];
    } cases[] = {
        {"all common",
         Paragraph(1, 2, 4, 0, 1, 0, 3),
         Paragraph(0, 0, 0, 0, 0, 0, 0),
         1,
         {"2", "4", "0", "1", "0", "3"}},
        {"right aligned, left indent and after spacing differ",
         Paragraph(2, 2, 9, 0, 1, 0, 9),
         Paragraph(0, 0, 1, 0, 0, 0, 1),
         2,
         {"2", "", "0", "1", "0", ""}},
        {"alignment differs",
         Paragraph(2, 0, 0, 0, 0, 0, 0),
         Paragraph(1, 1, 1, 1, 1, 1, 1),
         3,
         {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        // A new dialog for each row, so that no text or checked button is carried over from the
        // row before.
        KaltoParagraphDialog dialog;
        dialog.SetValues(c.values, c.differs);
        for (int button = 0; button < 4; ++button)
            EXPECT_EQ(Align(dialog, button)->GetValue(), button == c.checked) << c.what << " " << button;
        for (int field = 0; field < 6; ++field)
            EXPECT_EQ(Field(dialog, field)->GetValue(), wxString(c.texts[field])) << c.what << " " << field;
    }
}

TEST_F(ParagraphDialogTest, TypedFieldsAndOkGiveTheValuesAndWhatWasLeftBlank)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoParagraphDialog dialog;
    // Starts with all seven items unspecified, so whatever comes back as specified must have been
    // entered by the callback.
    dialog.SetValues(Paragraph(0, 0, 0, 0, 0, 0, 0), Paragraph(1, 1, 1, 1, 1, 1, 1));
    WhenModalShown fill([&](GtkWindow* window) {
        // The tab order test counts on the same starting point: focus is on OK when the dialog
        // opens.
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(wxID_OK));
        kalto_test::Click(Align(dialog, 1));
        // The click takes effect through the event loop, so the button is polled, not read at
        // once.
        EXPECT_TRUE(kalto_test::WaitFor([&] { return Align(dialog, 1)->GetValue(); }));
        EXPECT_TRUE(kalto_test::TypeInto(Field(dialog, 0), "3"));
        EXPECT_TRUE(kalto_test::TypeInto(Field(dialog, 5), "2"));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "paragraph_dialog").empty());
        // Enter in a field presses the default button.
        kalto_test::PressKey(WXK_RETURN);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    ParagraphInfo values;
    ParagraphInfo differs;
    dialog.GetValues(values, differs);
    EXPECT_EQ(values.align, 1);
    EXPECT_EQ(differs.align, 0);
    // First and Below were typed. The four fields between them stay blank and come back as value 0
    // with flag 1, so a caller has to look at the flag before using the value.
    const int expected[6] = {3, 0, 0, 0, 0, 2};
    const int blank[6] = {0, 1, 1, 1, 1, 0};
    for (int field = 0; field < 6; ++field) {
        EXPECT_EQ(Item(values, field), expected[field]) << kFieldNames[field];
        EXPECT_EQ(Item(differs, field), blank[field]) << kFieldNames[field];
    }
}

TEST_F(ParagraphDialogTest, EverythingUnspecifiedIsAcceptedAtOnce)
{
    KaltoParagraphDialog dialog;
    // The values 2 and 5 lie under set flags, so they must neither show nor come back.
    dialog.SetValues(Paragraph(2, 5, 5, 5, 5, 5, 5), Paragraph(1, 1, 1, 1, 1, 1, 1));
    WhenModalShown confirm([&](GtkWindow*) { kalto_test::PressKey(WXK_RETURN); });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    // Filled with 7 beforehand, so that the 0 expected for the alignment proves that GetValues
    // wrote it and did not just leave the old content.
    ParagraphInfo values = Paragraph(7, 7, 7, 7, 7, 7, 7);
    ParagraphInfo differs;
    dialog.GetValues(values, differs);
    EXPECT_EQ(values.align, 0);
    EXPECT_EQ(differs.align, 1);
    for (int field = 0; field < 6; ++field)
        EXPECT_EQ(Item(differs, field), 1) << kFieldNames[field];
}

TEST_F(ParagraphDialogTest, OkShowsTheFirstFailingCheckAndStaysOpen)
{
    // Fields: First, Left, Right, Above, Inside, Below; each step changes one
    // field and presses OK.
    const struct {
        int field;
        const char* text;
        // Empty for the step that passes, which is also the one that closes the dialog.
        wxString message;
    } steps[] = {
        {2, "-1", wxS("Indents cannot be negative.")},
        {4, "-2", wxS("Indents cannot be negative.")},
        {2, "1", wxS("Spacings cannot be negative.")},
        {4, "2000000000", wxString::Format(wxS("Spacings cannot be greater than %d."), kMaxParagraphSpacing)},
        {0, "99999", wxString::Format(wxS("Indents cannot be greater than %d."), kMaxParagraphIndent)},
        {0, "", wxString::Format(wxS("Spacings cannot be greater than %d."), kMaxParagraphSpacing)},
        {4, "3", wxString()},
    };
    KaltoParagraphDialog dialog;
    dialog.SetValues(Paragraph(0, 0, 0, 0, 0, 0, 0), Paragraph(0, 0, 0, 0, 0, 0, 0));
    WhenModalShown check([&](GtkWindow*) {
        // The edits add up. With Right -1 and Inside -2 both wrong, the indent message wins; Right
        // 1 uncovers the spacing one. Then Inside is too large, and First 99999 is reported before
        // it. Clearing First makes it unspecified and so unchecked, which brings the spacing
        // message back, until Inside 3 passes.
        for (const auto& step : steps) {
            // ChangeValue sends no text event, so the checks have to read the fields when OK is
            // pressed.
            Field(dialog, step.field)->ChangeValue(wxString::FromUTF8(step.text));
            EXPECT_EQ(kalto_test::PressButton(&dialog, wxID_OK), step.message) << step.text;
            EXPECT_EQ(dialog.IsModal(), !step.message.empty()) << step.text;
            // The user's text stays as typed.
            EXPECT_EQ(Field(dialog, step.field)->GetValue(), wxString::FromUTF8(step.text));
        }
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    ParagraphInfo values;
    ParagraphInfo differs;
    dialog.GetValues(values, differs);
    // What the steps leave behind: Right 1 from the third, Inside 3 from the last, and First
    // unspecified because the sixth step emptied it.
    EXPECT_EQ(values.indents[2], 1);
    EXPECT_EQ(values.spacings[1], 3);
    EXPECT_EQ(differs.indents[0], 1);
}

// Indents that leave no cell in a field of the paragraphs are refused; the
// box as it comes up, in English and in Chinese.
TEST_F(ParagraphDialogTest, IndentsThatLeaveAFieldNoCellAreRefusedInBothLanguages)
{
    for (const bool chinese : {false, true}) {
        // Declared before the dialog, so that it is in place when the labels are created and is
        // destroyed only after the dialog.
        std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue;
        if (chinese)
            catalogue = std::make_unique<kalto_test::StagedChineseCatalogue>();
        KaltoParagraphDialog dialog;
        dialog.SetValues(Paragraph(0, 0, 0, 0, 0, 0, 0), Paragraph(0, 0, 0, 0, 0, 0, 0));
        // One paragraph without indents of its own, in a field of 40 cells. Left 39 alone would
        // still leave one cell; First 10000 leaves none and causes the refusal.
        dialog.SetParagraphRooms({{40, {0, 0, 0}}});
        bool refused = false;
        WhenModalShown fill([&](GtkWindow*) {
            // First and Left, found by their order: their names are the
            // interface language's.
            Child<wxTextCtrl>(&dialog, wxString(), 0)->ChangeValue(wxS("10000"));
            Child<wxTextCtrl>(&dialog, wxString(), 1)->ChangeValue(wxS("39"));
            // Has to exist before OK is pressed, because the message box runs its own modal loop
            // and the press does not return until the box is answered.
            WhenModalShown box([&](GtkWindow* window) {
                refused = true;
                EXPECT_FALSE(kalto_test::SaveScreenshot(window, chinese ? wxS("paragraph_no_cell_zh_TW")
                                                                        : wxS("paragraph_no_cell"))
                                 .empty());
                gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
            });
            // Sent straight to the button, so the whole refusal, box included, is over when
            // ProcessWindowEvent returns and box.Ran() can be checked on the next line.
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            dialog.FindWindow(wxID_OK)->ProcessWindowEvent(click);
            EXPECT_TRUE(box.Ran());
            EXPECT_TRUE(dialog.IsModal());
            // The refused OK leaves the dialog open, so without this the outer ShowModal would not
            // return.
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(refused);
    }
}

TEST_F(ParagraphDialogTest, EscapeCancels)
{
    KaltoParagraphDialog dialog;
    dialog.SetValues(Paragraph(0, 1, 1, 1, 1, 1, 1), Paragraph(0, 0, 0, 0, 0, 0, 0));
    WhenModalShown cancel([&](GtkWindow*) {
        // OK would refuse a negative indent. Escape must close the dialog without running the
        // checks or showing a message.
        Field(dialog, 0)->ChangeValue(wxS("-5"));
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(cancel.Ran());
}

TEST_F(ParagraphDialogTest, TabFollowsTheOrderOfTheControls)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoParagraphDialog dialog;
    // Alignment 2 checks the Right button, which is why the walk expects to enter the group there
    // and not at Left.
    dialog.SetValues(Paragraph(2, 0, 0, 0, 0, 0, 0), Paragraph(0, 0, 0, 0, 0, 0, 0));
    // From OK into the alignment group at its checked button, through the
    // fields, and round to the button row, which GTK orders Cancel, OK.
    std::vector<wxWindow*> expected = {Align(dialog, 2)};
    for (int field = 0; field < 6; ++field)
        expected.push_back(Field(dialog, field));
    expected.push_back(dialog.FindWindow(wxID_CANCEL));
    expected.push_back(dialog.FindWindow(wxID_OK));
    std::vector<wxWindow*> visited;
    WhenModalShown walk([&](GtkWindow*) {
        // Nine stops for nine presses: one alignment button, six fields, Cancel and OK. The last
        // press returns to OK, where the walk began.
        for (size_t step = 0; step < expected.size(); ++step) {
            wxWindow* from = wxWindow::FindFocus();
            kalto_test::PressKey(WXK_TAB);
            // Focus moves only as events are handled. If it does not move, the old window is
            // recorded again and the comparison at the end fails.
            kalto_test::WaitFor([&] { return wxWindow::FindFocus() != from; });
            visited.push_back(wxWindow::FindFocus());
        }
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(visited, expected);
}

TEST_F(ParagraphDialogTest, ControlsAreNamedForScreenReaders)
{
    // Neither shown nor given values, so the accessible names must already be set when the
    // constructor returns.
    KaltoParagraphDialog dialog;
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Paragraph Properties"));
    for (const char* name : kAlignNames)
        EXPECT_EQ(GetAccessibleName(Child<wxRadioButton>(&dialog, name)), wxString(name));
    for (const char* name : kFieldNames)
        EXPECT_EQ(GetAccessibleName(Child<wxTextCtrl>(&dialog, name)), wxString(name));
    // Six labels, each named by its own words, which name its field too.
    for (const char* name : kFieldNames)
        EXPECT_EQ(GetAccessibleName(Child<wxStaticText>(&dialog, name)), wxString(name));
}

}  // namespace
