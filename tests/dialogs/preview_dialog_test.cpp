/*
 * Runs the print preview on a document of three pages, from a button, key or typed number to what
 * the page field and the text view then show. The fixture builds the document before each test,
 * and each test opens a dialog on a pointer to it. Expected text is rendered from the same
 * document, so the tests compare pages without spelling out their braille. The dialog does not
 * print: its Print button only ends it with an answer for the caller.
 */
#include "dialogs/kalto_preview_dialog.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/font.h>
#include <wx/stattext.h>

#include "../document/doc_fixture.h"
#include "dialog_test_support.h"
#include "dialogs/kalto_accessible.h"
#include "document/kalto_klt_file.h"

namespace {

using kalto_test::Click;
using kalto_test::WaitFor;
using Ids = KaltoPreviewDialog;

class PreviewDialogTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, before animations are stopped and the document is built.
        GuiTest::SetUp();
        kalto_test::StopAnimations();
        BuildDocument(document_, "S\nF\nP : first.page\nS before\nF\nP : second.page\nS before\nF\nP : third.page");
        // A fatal failure in SetUp keeps the test body from running, so the tests can take the
        // three pages for granted.
        ASSERT_EQ(document_.Pages().Count(), 3);
    }

    // The reference for what the view should hold, rendered anew on each call. Pages count from 1.
    wxString Page(int n)
    {
        ByteString text;
        document_.RenderPage(text, n);
        return wxString::FromUTF8(text.Data());
    }

    // Found by the label's words. The tests use it to read the current page and to type a new one.
    static wxTextCtrl* PageField(wxWindow& dialog) { return kalto_test::Child<wxTextCtrl>(&dialog, wxS("Page:")); }

    static KaltoPreview* View(wxWindow& dialog) { return kalto_test::Child<KaltoPreview>(&dialog); }

    // Whether the four navigation buttons are enabled, First to Last.
    static std::vector<bool> Enabled(wxWindow& dialog)
    {
        std::vector<bool> enabled;
        for (int id : {Ids::ID_FIRST, Ids::ID_PREVIOUS, Ids::ID_NEXT, Ids::ID_LAST})
            enabled.push_back(dialog.FindWindow(id)->IsEnabled());
        return enabled;
    }

    // Waits until the dialog shows page n in its field and its view.
    bool Shows(wxWindow& dialog, int n)
    {
        const wxString number = wxString::Format(wxS("%d"), n);
        // Both must match at the same moment; a field that has changed while the view still holds
        // the old page does not count.
        return WaitFor([&] { return PageField(dialog)->GetValue() == number && View(dialog)->GetValue() == Page(n); });
    }

    const wxFont font_ = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
    // A member, so it outlives the dialogs, which are locals of the tests and are given its
    // address.
    KltFile document_;
};

TEST_F(PreviewDialogTest, OpensOnTheFirstPage)
{
    KaltoPreviewDialog dialog(&document_, font_);
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Print Preview"));
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(PageField(dialog)->GetValue(), wxS("1"));
    EXPECT_EQ(GetAccessibleName(PageField(dialog)), wxS("Page:"));
    // The visible count has a space before the slash, while the description checked below has
    // none.
    EXPECT_NE(dialog.FindWindow(wxS(" / 3")), nullptr);
    // A screen reader reads the count after the page number.
    EXPECT_EQ(GetAccessibleDescription(PageField(dialog)), wxS("/ 3"));
    // On page 1 there is nothing to go back to, so First and Previous are off.
    EXPECT_EQ(Enabled(dialog), (std::vector<bool>{false, false, true, true}));
    KaltoPreview* view = View(dialog);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetValue(), Page(1));
    EXPECT_EQ(view->ShownPage(), 1);
    EXPECT_TRUE(view->HasFlag(wxHSCROLL));
    EXPECT_FALSE(view->IsEditable());
    EXPECT_EQ(view->GetFont().GetFamily(), wxFONTFAMILY_TELETYPE);
}

TEST_F(PreviewDialogTest, PagesTurnByButtonsKeysAndTheField)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPreviewDialog dialog(&document_, font_);
    wxString shot;
    kalto_test::WhenModalShown use([&](GtkWindow* window) {
        EXPECT_EQ(wxWindow::FindFocus(), View(dialog));
        Click(dialog.FindWindow(Ids::ID_NEXT));
        EXPECT_TRUE(Shows(dialog, 2));
        EXPECT_EQ(Enabled(dialog), (std::vector<bool>{true, true, true, true}));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
        shot = kalto_test::SaveScreenshot(window, wxS("print_preview_dialog"));

        Click(dialog.FindWindow(Ids::ID_LAST));
        EXPECT_TRUE(Shows(dialog, 3));
        // The mirror image of the opening state: on the last page Next and Last are off.
        EXPECT_EQ(Enabled(dialog), (std::vector<bool>{true, true, false, false}));
        kalto_test::PressKey(WXK_PAGEUP, wxMOD_CONTROL);
        EXPECT_TRUE(Shows(dialog, 2));
        kalto_test::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
        EXPECT_TRUE(Shows(dialog, 3));
        kalto_test::PressKey(WXK_NUMPAD_PAGEUP, wxMOD_CONTROL);
        EXPECT_TRUE(Shows(dialog, 2));
        kalto_test::PressKey(WXK_NUMPAD_PAGEDOWN, wxMOD_CONTROL);
        EXPECT_TRUE(Shows(dialog, 3));
        Click(dialog.FindWindow(Ids::ID_FIRST));
        EXPECT_TRUE(Shows(dialog, 1));

        // Typed numbers: Enter shows the page, clamped; Next steps from an
        // unconfirmed one.
        const struct {
            const char* typed;
            int key;  // WXK_RETURN, or 0 to press Next instead
            int shown;
        } typed[] = {{"5", WXK_RETURN, 3}, {"0", WXK_RETURN, 1}, {"abc", WXK_RETURN, 1}, {"2", 0, 3}};
        // With three pages, "5" is clamped to 3 and "0" to 1, and "abc" also ends on 1. The last
        // row starts from page 1 with "2" typed but not confirmed: Next must step from the typed 2
        // to page 3, whereas a step from the shown page would end on 2.
        for (const auto& t : typed) {
            wxTextCtrl* field = PageField(dialog);
            field->SetFocus();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
            // Selects the old number so that typing replaces it and does not add to it.
            field->SelectAll();
            kalto_test::Type(t.typed);
            // Waits for the whole text to arrive, since a key or click sent too early could act on
            // the old number.
            EXPECT_TRUE(WaitFor([&] { return field->GetValue() == t.typed; })) << t.typed;
            if (t.key)
                kalto_test::PressKey(t.key);
            else
                Click(dialog.FindWindow(Ids::ID_NEXT));
            EXPECT_TRUE(Shows(dialog, t.shown)) << t.typed;
        }
        kalto_test::PressKey(WXK_ESCAPE);
    });
    // Escape in the callback ends the loop, and closing the preview that way counts as cancel.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(use.Ran());
    EXPECT_FALSE(shot.empty());
}

TEST_F(PreviewDialogTest, PrintEndsThePreviewForTheCallerToPrint)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPreviewDialog dialog(&document_, font_);
    kalto_test::WhenModalShown print([&](GtkWindow*) { Click(dialog.FindWindow(wxID_PRINT)); });
    EXPECT_EQ(dialog.ShowModal(), wxID_PRINT);
    // The caller goes on to print while the dialog object still exists, so it must already be
    // hidden when ShowModal returns.
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(PreviewDialogTest, WithoutPagesNothingIsShownOrPressed)
{
    // Done before the dialog is constructed, so that it opens on a document with a page count of
    // 0.
    RawContentFields(document_).pages.Clear();
    KaltoPreviewDialog dialog(&document_, font_);
    EXPECT_EQ(PageField(dialog)->GetValue(), wxS("0"));
    EXPECT_NE(dialog.FindWindow(wxS(" / 0")), nullptr);
    EXPECT_EQ(Enabled(dialog), std::vector<bool>(4, false));
    EXPECT_TRUE(View(dialog)->IsEmpty());
    // One more than an int can hold, passed as long long. Without pages even such a request must
    // leave the field and the view at 0.
    dialog.ShowPreviewPage(2147483647LL + 1);
    EXPECT_EQ(PageField(dialog)->GetValue(), wxS("0"));
    EXPECT_EQ(View(dialog)->ShownPage(), 0);
}

}  // namespace
