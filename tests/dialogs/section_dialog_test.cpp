#include <gtest/gtest.h>

#include <string>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "document/kalto_limits.h"
#include "dialogs/kalto_header_footer_dialog.h"
#include "dialogs/kalto_section_dialog.h"
#include "document/kalto_file.h"
#include "document/kalto_header.h"
#include "dialog_test_support.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::FocusAndPress;
using kalto_test::WaitFor;
using kalto_test::WhenModalShown;

std::string Texts(const DocNode* list)
{
    ByteString left, centre, right;
    GetHeaderTexts(list, left, centre, right);
    return std::string(left.Data()) + "|" + centre.Data() + "|" + right.Data();
}

// The section dialog over a new document, with the controls a user meets.
class SectionDialogTest : public kalto_test::GuiTest {
protected:
    SectionDialogTest() : font(wxFontInfo(16).Family(wxFONTFAMILY_TELETYPE))
    {
        document.New();
        kalto_test::StopAnimations();
    }

    void Open()
    {
        dialog.reset(new KaltoSectionDialog(document, font));
        newPage = Child<wxCheckBox>(dialog.get(), "New Page Number");
        pageNumber = Child<wxTextCtrl>(dialog.get(), "New Page Number");
        for (int footer = 0; footer < 2; ++footer) {
            fromPrevious[footer] = Child<wxRadioButton>(dialog.get(), "From Previous", footer);
            custom[footer] = Child<wxRadioButton>(dialog.get(), "Custom", footer);
            unspecified[footer] = Child<wxRadioButton>(dialog.get(), "Unspecified", footer + 1);
            edit[footer] = wxDynamicCast(dialog->FindWindow(footer + 1), wxButton);
            preview[footer] = Child<wxTextCtrl>(dialog.get(), "text", footer);
        }
        headerFooter = Child<KaltoHeaderFooterDialog>(dialog.get());
        ok = wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton);
    }

    // The dialog goes before the harness destroys the windows left over.
    void TearDown() override
    {
        dialog.reset();
        GuiTest::TearDown();
    }

    wxRadioButton* PageBreak(const char* name) { return Child<wxRadioButton>(dialog.get(), name); }

    // Clicks an Edit button and runs answer inside the header and footer
    // dialog; true once it has closed again.
    bool EditList(int footer, const std::function<void(GtkWindow*)>& answer)
    {
        WhenModalShown inner(answer);
        Click(edit[footer]);
        return WaitFor([&] { return inner.Ran() && !headerFooter->IsShown(); });
    }

    KltFile document;
    wxFont font;
    std::unique_ptr<KaltoSectionDialog> dialog;
    wxCheckBox* newPage = nullptr;
    wxTextCtrl* pageNumber = nullptr;
    wxRadioButton* fromPrevious[2] = {};
    wxRadioButton* custom[2] = {};
    wxRadioButton* unspecified[2] = {};
    wxButton* edit[2] = {};
    wxTextCtrl* preview[2] = {};
    KaltoHeaderFooterDialog* headerFooter = nullptr;
    wxButton* ok = nullptr;
};

TEST_F(SectionDialogTest, ASingleSectionShowsItsOwnValuesAndOkGivesThemBack)
{
    SectionInfo values;
    SectionInfo mask;
    values.pageBreak = PAGE_BREAK_AFTER;
    values.pageNumber = 5;
    values.header = MakeHeaderList("", "$page", "");
    Open();
    dialog->SetValues(values, mask);

    EXPECT_EQ(newPage->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_EQ(pageNumber->GetValue(), wxS("5"));
    EXPECT_TRUE(pageNumber->IsEnabled());
    EXPECT_TRUE(PageBreak("After")->GetValue());
    EXPECT_TRUE(custom[0]->GetValue());
    EXPECT_TRUE(fromPrevious[1]->GetValue());
    // Page 1 of the header, its variable substituted.
    EXPECT_TRUE(preview[0]->IsEnabled());
    EXPECT_NE(preview[0]->GetValue().Find(wxS("1")), wxNOT_FOUND) << preview[0]->GetValue();
    EXPECT_EQ(preview[0]->GetValue().Find(wxS("$page")), wxNOT_FOUND);
    EXPECT_EQ(preview[0]->GetFont().GetPointSize(), 16);
    EXPECT_FALSE(preview[1]->IsEnabled());
    EXPECT_TRUE(preview[1]->GetValue().empty());

    bool focusOnOk = false;
    WhenModalShown confirm([&](GtkWindow* window) {
        focusOnOk = wxWindow::FindFocus() == ok;
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "section_dialog").empty());
        kalto_test::PressKey(WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(focusOnOk);

    SectionInfo got;
    SectionInfo gotMask;
    dialog->GetValues(got, gotMask);
    EXPECT_EQ(got.pageBreak, PAGE_BREAK_AFTER);
    EXPECT_EQ(got.pageNumber, 5);
    EXPECT_TRUE(NodeListsEqual(got.header, values.header));
    EXPECT_NE(got.header, values.header);
    EXPECT_EQ(got.footer, nullptr);
    EXPECT_EQ(gotMask.pageBreak, 0);
    EXPECT_EQ(gotMask.pageNumber, 0);
    EXPECT_EQ(gotMask.header, nullptr);
    EXPECT_EQ(gotMask.footer, nullptr);
}

TEST_F(SectionDialogTest, AHeaderEditedInItsDialogShowsPageOneInThePreview)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SectionInfo values;
    SectionInfo mask;
    Open();
    dialog->SetValues(values, mask);
    EXPECT_EQ(headerFooter->GetParent(), dialog.get());
    EXPECT_TRUE(fromPrevious[0]->GetValue());
    EXPECT_FALSE(preview[0]->IsEnabled());
    EXPECT_FALSE(pageNumber->IsEnabled());

    WhenModalShown outer([&](GtkWindow* window) {
        EXPECT_TRUE(EditList(0, [&](GtkWindow* inner) {
            EXPECT_EQ(headerFooter->GetTitle(), wxS("Section Header"));
            EXPECT_EQ(GetAccessibleName(headerFooter), wxS("Section Header"));
            EXPECT_EQ(wxWindow::FindFocus(), headerFooter->OkButton());
            EXPECT_TRUE(kalto_test::TypeInto(headerFooter->Part(HEADER_LEFT), "left"));
            headerFooter->Part(HEADER_CENTRE)->ChangeValue(wxS("$page"));
            headerFooter->Part(HEADER_RIGHT)->ChangeValue(wxS("r1\nr2"));
            EXPECT_TRUE(kalto_test::WaitUntilDrawn(inner));
            EXPECT_FALSE(kalto_test::SaveScreenshot(inner, "header_footer_dialog").empty());
            FocusAndPress(headerFooter->OkButton(), WXK_RETURN);
        }));
        EXPECT_TRUE(custom[0]->GetValue());
        EXPECT_TRUE(preview[0]->IsEnabled());
        EXPECT_EQ(wxWindow::FindFocus(), preview[0]);
        const wxString shown = preview[0]->GetValue();
        EXPECT_TRUE(shown.StartsWith(wxS("left"))) << shown;
        EXPECT_NE(shown.Find(wxS(" 1 ")), wxNOT_FOUND) << shown;
        EXPECT_EQ(shown.Find(wxS("$page")), wxNOT_FOUND) << shown;
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "section_dialog_preview").empty());

        // The footer's turn: the same dialog, renamed, with the footer's texts.
        EXPECT_TRUE(EditList(1, [&](GtkWindow*) {
            EXPECT_EQ(headerFooter->GetTitle(), wxS("Section Footer"));
            EXPECT_EQ(GetAccessibleName(headerFooter), wxS("Section Footer"));
            EXPECT_TRUE(headerFooter->Part(HEADER_LEFT)->GetValue().empty());
            kalto_test::PressKey(WXK_ESCAPE);
        }));
        EXPECT_TRUE(fromPrevious[1]->GetValue());

        Click(newPage);
        EXPECT_TRUE(WaitFor([&] { return pageNumber->IsEnabled(); }));
        EXPECT_TRUE(kalto_test::TypeInto(pageNumber, "7"));
        Click(PageBreak("Both"));
        EXPECT_TRUE(WaitFor([&] { return PageBreak("Both")->GetValue(); }));
        FocusAndPress(ok, WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    ASSERT_TRUE(outer.Ran());

    SectionInfo got;
    SectionInfo gotMask;
    dialog->GetValues(got, gotMask);
    EXPECT_EQ(Texts(got.header), "left|$page|r1\nr2");
    EXPECT_EQ(got.footer, nullptr);
    EXPECT_EQ(got.pageNumber, 7);
    EXPECT_EQ(got.pageBreak, PAGE_BREAK_BEFORE | PAGE_BREAK_AFTER);
    EXPECT_EQ(gotMask.header, nullptr);
    EXPECT_EQ(gotMask.pageNumber, 0);
}

TEST_F(SectionDialogTest, SectionsThatDifferShowUnspecifiedAndComeBackSo)
{
    SectionInfo values;
    SectionInfo mask;
    values.footer = MakeHeaderList("foot", "", "");
    mask.pageBreak = 1;
    mask.pageNumber = 1;
    mask.header = DocNode::InitMarker(false);
    Open();
    dialog->SetValues(values, mask);
    EXPECT_EQ(newPage->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_FALSE(pageNumber->IsEnabled());
    EXPECT_TRUE(PageBreak("Unspecified")->GetValue());
    EXPECT_TRUE(unspecified[0]->GetValue());
    EXPECT_FALSE(preview[0]->IsEnabled());
    EXPECT_TRUE(custom[1]->GetValue());
    EXPECT_TRUE(preview[1]->GetValue().StartsWith(wxS("foot")));

    WhenModalShown confirm([&](GtkWindow*) { kalto_test::PressKey(WXK_RETURN); });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    SectionInfo got;
    SectionInfo gotMask;
    dialog->GetValues(got, gotMask);
    EXPECT_EQ(got.pageBreak, 0);
    EXPECT_EQ(gotMask.pageBreak, 1);
    EXPECT_EQ(got.pageNumber, 0);
    EXPECT_EQ(gotMask.pageNumber, 1);
    EXPECT_EQ(got.header, nullptr);
    ASSERT_NE(gotMask.header, nullptr);
    EXPECT_EQ(gotMask.header->type, NODE_START);
    EXPECT_EQ(Texts(got.footer), "foot||");
    EXPECT_EQ(gotMask.footer, nullptr);
}

TEST_F(SectionDialogTest, CancelChangesNothing)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SectionInfo values;
    SectionInfo mask;
    values.pageNumber = 3;
    values.header = MakeHeaderList("own", "", "");
    Open();
    dialog->SetValues(values, mask);

    WhenModalShown outer([&](GtkWindow*) {
        // Edit, type, Cancel: the header and the preview stay.
        EXPECT_TRUE(EditList(0, [&](GtkWindow*) {
            EXPECT_EQ(headerFooter->Part(HEADER_LEFT)->GetValue(), wxS("own"));
            EXPECT_TRUE(kalto_test::TypeInto(headerFooter->Part(HEADER_LEFT), "typed"));
            kalto_test::PressKey(WXK_ESCAPE);
        }));
        EXPECT_TRUE(preview[0]->GetValue().StartsWith(wxS("own")));
        // A footer edited and cancelled selects nothing.
        EXPECT_TRUE(EditList(1, [&](GtkWindow*) { kalto_test::PressKey(WXK_ESCAPE); }));
        EXPECT_TRUE(fromPrevious[1]->GetValue());
        Click(PageBreak("Both"));
        EXPECT_TRUE(WaitFor([&] { return PageBreak("Both")->GetValue(); }));
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(outer.Ran());
    dialog.reset();
    EXPECT_EQ(values.pageNumber, 3);
    EXPECT_EQ(values.pageBreak, 0);
    EXPECT_EQ(Texts(values.header), "own||");
    EXPECT_EQ(mask.header, nullptr);
}

TEST_F(SectionDialogTest, ARestartBeyondTheLargestPageNumberKeepsTheDialogOpen)
{
    SectionInfo values;
    SectionInfo mask;
    values.pageNumber = 1;
    Open();
    dialog->SetValues(values, mask);

    wxString message;
    bool stillOpen = false;
    WhenModalShown outer([&](GtkWindow*) {
        pageNumber->ChangeValue(wxS("99999999999"));
        message = kalto_test::PressButton(dialog.get(), wxID_OK);
        stillOpen = dialog->IsModal();
        pageNumber->ChangeValue(wxS("12abc"));
        EXPECT_EQ(kalto_test::PressButton(dialog.get(), wxID_OK), wxString());
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(message, wxString::Format(wxS("New page number cannot be greater than %d."), kMaxPageNumber));
    SectionInfo got;
    SectionInfo gotMask;
    dialog->GetValues(got, gotMask);
    EXPECT_EQ(got.pageNumber, 12);
}

TEST_F(SectionDialogTest, ControlsAreNamedForScreenReaders)
{
    Open();
    EXPECT_EQ(GetAccessibleName(dialog.get()), wxS("Section Properties"));
    const char* radios[] = {"None", "Before", "After", "Both", "Unspecified", "From Previous", "Custom"};
    for (const char* name : radios) {
        wxRadioButton* button = Child<wxRadioButton>(dialog.get(), name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(GetAccessibleName(button), wxString(name));
    }
    EXPECT_EQ(GetAccessibleName(pageNumber), wxS("New Page Number"));
    EXPECT_EQ(headerFooter->GetTitle(), wxString());

    const char* legend[] = {
        "$page = page number in braille",         "$count = page count in braille",
        "$r_page = page number in Roman numeral", "$r_count = page count in Roman numeral",
        "$t_page = page number in text",          "$t_count = page count in text",
        "$blank = empty space",
    };
    for (const char* line : legend)
        EXPECT_NE(Child<wxStaticText>(headerFooter, line), nullptr) << line;
    const char* parts[] = {"Left", "Center", "Right"};
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(GetAccessibleName(headerFooter->Part(part)), wxString(parts[part]));
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(GetAccessibleName(Child<wxStaticText>(headerFooter, parts[part])), wxString(parts[part]));
}

}  // namespace
