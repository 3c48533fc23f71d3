/*
 * Runs the section dialog, and the header and footer dialog it opens, as a user would, with keys,
 * clicks and real modal loops. A test fills a SectionInfo of values and a second one as mask,
 * calls Open and then SetValues, and reads the result back with GetValues after ShowModal returns.
 * What happens while a dialog is modal is written as a callback handed to WhenModalShown before
 * the dialog appears, and EditList nests a second such callback for the inner dialog. In the
 * paired arrays index 0 is the header and index 1 the footer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "../document/doc_fixture.h"
#include "dialog_test_support.h"
#include "dialogs/kalto_header_footer_dialog.h"
#include "dialogs/kalto_section_dialog.h"
#include "document/kalto_header.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_limits.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::FocusAndPress;
using kalto_test::WaitFor;
using kalto_test::WhenModalShown;

// Joins the three parts with bars so that one comparison covers them all: a list with only a left
// part reads "foot||". Variables such as $page appear as stored, not substituted.
std::string Texts(const DocNode* list)
{
    ByteString left, centre, right;
    GetHeaderTexts(list, left, centre, right);
    return std::string(left.Data()) + "|" + centre.Data() + "|" + right.Data();
}

// The section dialog over a new document, with the controls a user meets.
class SectionDialogTest : public kalto_test::GuiTest {
protected:
    // The preview is expected to use this font, so the 16 points are checked again in the first
    // test.
    SectionDialogTest() : font(wxFontInfo(16).Family(wxFONTFAMILY_TELETYPE))
    {
        document.New();
        kalto_test::StopAnimations();
    }

    // Builds the dialog and looks up its controls by type, label and occurrence. The pointers are
    // borrowed from the dialog: they dangle once it is reset, until the next Open. SetValues is
    // left to the test, since some tests need the dialog as it is first built.
    void Open()
    {
        dialog.reset(new KaltoSectionDialog(document, font));
        newPage = Child<wxCheckBox>(dialog.get(), "New Page Number");
        pageNumber = Child<wxTextCtrl>(dialog.get(), "New Page Number");
        for (int footer = 0; footer < 2; ++footer) {
            fromPrevious[footer] = Child<wxRadioButton>(dialog.get(), "From Previous", footer);
            custom[footer] = Child<wxRadioButton>(dialog.get(), "Custom", footer);
            // The page break group has an Unspecified button too, and it is found first. The
            // header's is therefore occurrence 1 and the footer's occurrence 2.
            unspecified[footer] = Child<wxRadioButton>(dialog.get(), "Unspecified", footer + 1);
            // The Edit buttons are found by window id, 1 for the header and 2 for the footer.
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

    // Takes the first radio button with that label, which for "Unspecified" is the one of the page
    // break group.
    wxRadioButton* PageBreak(const char* name) { return Child<wxRadioButton>(dialog.get(), name); }

    // Clicks an Edit button and runs answer inside the header and footer
    // dialog; true once it has closed again.
    bool EditList(int footer, const std::function<void(GtkWindow*)>& answer)
    {
        // Armed before the click, so that the callback is in place when the inner dialog appears.
        WhenModalShown inner(answer);
        Click(edit[footer]);
        // Both conditions are needed. The inner dialog is also hidden before it opens, so IsShown
        // alone could end the wait before answer has run.
        return WaitFor([&] { return inner.Ran() && !headerFooter->IsShown(); });
    }

    // Declared before the dialog that is built over it, so the document is destroyed after the
    // dialog even without the reset in TearDown.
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
    // One dialog object serves both the header and the footer. It is a child of the section dialog
    // and goes with it.
    KaltoHeaderFooterDialog* headerFooter = nullptr;
    wxButton* ok = nullptr;
};

TEST_F(SectionDialogTest, ASingleSectionShowsItsOwnValuesAndOkGivesThemBack)
{
    SectionInfo values;
    // Left as constructed, the mask marks no field as differing between sections, so the dialog
    // shows each value as it is.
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

    // The focus is noted while the dialog is modal and checked after ShowModal has returned, when
    // the dialog no longer holds it. Return is sent to whatever has the focus, so this also shows
    // that OK has it from the start.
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
    // Equal in content but at another address: GetValues hands out a list of its own, not the one
    // given to SetValues.
    EXPECT_TRUE(NodeListsEqual(got.header, values.header));
    EXPECT_NE(got.header, values.header);
    // From Previous comes back as a null list with a null mask. The mask is what tells it apart
    // from an unspecified footer.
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

    // This callback runs inside the ShowModal call further down. It must end by closing the
    // dialog, or ShowModal would not return.
    WhenModalShown outer([&](GtkWindow* window) {
        EXPECT_TRUE(EditList(0, [&](GtkWindow* inner) {
            EXPECT_EQ(headerFooter->GetTitle(), wxS("Section Header"));
            EXPECT_EQ(GetAccessibleName(headerFooter), wxS("Section Header"));
            EXPECT_EQ(wxWindow::FindFocus(), headerFooter->OkButton());
            // One part is typed with real key presses; the others are set directly, which also
            // puts the line break into the right part.
            EXPECT_TRUE(kalto_test::TypeInto(headerFooter->Part(HEADER_LEFT), "left"));
            headerFooter->Part(HEADER_CENTRE)->ChangeValue(wxS("$page"));
            headerFooter->Part(HEADER_RIGHT)->ChangeValue(wxS("r1\nr2"));
            EXPECT_TRUE(kalto_test::WaitUntilDrawn(inner));
            EXPECT_FALSE(kalto_test::SaveScreenshot(inner, "header_footer_dialog").empty());
            FocusAndPress(headerFooter->OkButton(), WXK_RETURN);
        }));
        // OK in the header dialog does three things here: it selects Custom, enables the preview
        // and moves the focus to it.
        EXPECT_TRUE(custom[0]->GetValue());
        EXPECT_TRUE(preview[0]->IsEnabled());
        EXPECT_EQ(wxWindow::FindFocus(), preview[0]);
        const wxString shown = preview[0]->GetValue();
        EXPECT_TRUE(shown.StartsWith(wxS("left"))) << shown;
        // The blanks around the 1 show that the page number stands clear of "left" before it and
        // "r1" after it on the same line.
        EXPECT_NE(shown.Find(wxS(" 1 ")), wxNOT_FOUND) << shown;
        EXPECT_EQ(shown.Find(wxS("$page")), wxNOT_FOUND) << shown;
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, "section_dialog_preview").empty());

        // The footer's turn: the same dialog, renamed, with the footer's texts.
        EXPECT_TRUE(EditList(1, [&](GtkWindow*) {
            EXPECT_EQ(headerFooter->GetTitle(), wxS("Section Footer"));
            EXPECT_EQ(GetAccessibleName(headerFooter), wxS("Section Footer"));
            // The texts just entered for the header must not show up in the footer, although both
            // use the same dialog.
            EXPECT_TRUE(headerFooter->Part(HEADER_LEFT)->GetValue().empty());
            kalto_test::PressKey(WXK_ESCAPE);
        }));
        // Escape leaves the footer as it was, whereas OK with new text moved the header to Custom.
        EXPECT_TRUE(fromPrevious[1]->GetValue());

        Click(newPage);
        // The field must be enabled before anything is typed into it, and that happens only once
        // the click has been handled.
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
    // The list keeps $page itself and only the preview replaces it, so the number can differ from
    // page to page.
    EXPECT_EQ(Texts(got.header), "left|$page|r1\nr2");
    EXPECT_EQ(got.footer, nullptr);
    EXPECT_EQ(got.pageNumber, 7);
    // Both is not a value of its own but the two flags set together.
    EXPECT_EQ(got.pageBreak, PAGE_BREAK_BEFORE | PAGE_BREAK_AFTER);
    EXPECT_EQ(gotMask.header, nullptr);
    EXPECT_EQ(gotMask.pageNumber, 0);
}

// The header's parts take braille, and OK refuses, with the header dialog
// still open, what is not braille (selecting it), a line the page's line
// cannot hold and a header the page cannot hold.
TEST_F(SectionDialogTest, TheHeaderTakesBrailleAndOnlyWhatAPageCanLayOut)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SectionInfo values;
    SectionInfo mask;
    Open();
    dialog->SetValues(values, mask);
    const wxString kNotBraille = wxS("Headers and footers hold braille only: the selected character is not braille.");
    const wxString kTooWide =
        wxS("Line 1 does not fit in the 40 cells of the line: a part is too long or the parts overlap.");
    const wxString kTooTall = wxS("The header and footer take 26 lines, more than the 25 a page can give them.");
    const wxString kTypedForm = wxS("Braille has no capital letters or tabs: the texts now show capitals as lower "
                                    "case and each tab as two blanks, as they will be kept. Choose OK again to keep "
                                    "them.");
    // 26 lines of one cell each: narrow enough for the width check, and one line more than the 25
    // allowed.
    const wxString tall = OneCellLines(26);
    WhenModalShown outer([&](GtkWindow*) {
        EXPECT_TRUE(EditList(0, [&](GtkWindow*) {
            wxTextCtrl* left = headerFooter->Part(HEADER_LEFT);
            wxTextCtrl* centre = headerFooter->Part(HEADER_CENTRE);
            kalto_test::MessageBoxAnswers boxes;
            // OK pressed, and its message answered.
            auto pressOk = [&] {
                // Counts from the boxes already seen, so the same lambda works for each press. A
                // press that brings up no box fails when the wait runs out.
                const size_t before = boxes.seen.size();
                FocusAndPress(headerFooter->OkButton(), WXK_RETURN);
                EXPECT_TRUE(WaitFor([&] { return boxes.seen.size() == before + 1; }));
            };
            centre->ChangeValue(wxString::FromUTF8("page \xE9\xA6\x99\xE6\xB8\xAF"));  // page 香港
            pressOk();
            EXPECT_EQ(boxes.Messages(), std::vector<wxString>{kNotBraille});
            EXPECT_TRUE(headerFooter->IsShown());
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == centre; }));
            long from = 0;
            long to = 0;
            centre->GetSelection(&from, &to);
            // "page " takes positions 0 to 4, so the first Chinese character is selected, from 5
            // to 6. The second one is left out of the selection.
            EXPECT_EQ(from, 5);
            EXPECT_EQ(to, 6);

            // One cell more than the 40 a line holds.
            centre->ChangeValue(wxString(wxS('x'), 41));
            pressOk();
            // The centre is emptied first, so that the height is the only thing left to refuse.
            centre->ChangeValue(wxString());
            left->ChangeValue(tall);
            pressOk();
            EXPECT_EQ(boxes.Messages(), (std::vector<wxString>{kNotBraille, kTooWide, kTooTall}));
            for (const auto& box : boxes.seen)
                EXPECT_EQ(box.parent, headerFooter);
            EXPECT_TRUE(headerFooter->IsShown());

            // Capitals and a TAB: the fields show them as they will be kept,
            // and the message says so, before OK keeps them.
            left->ChangeValue(wxS("LEFT\tside"));
            centre->ChangeValue(wxS("$page"));
            pressOk();
            // An ASSERT, because the lines below read the last box and would otherwise judge the
            // wrong one.
            ASSERT_EQ(boxes.seen.size(), 4u);
            EXPECT_EQ(boxes.seen.back().message, kTypedForm);
            EXPECT_EQ(boxes.seen.back().style & wxICON_MASK, wxICON_INFORMATION);
            // Capitals are lowered and the TAB becomes two blanks in the field itself, so the user
            // sees the kept form before agreeing to it. The variable in the centre stays as typed.
            EXPECT_EQ(left->GetValue(), wxS("left  side"));
            EXPECT_EQ(centre->GetValue(), wxS("$page"));
            EXPECT_TRUE(headerFooter->IsShown());
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == left; }));
            // The fields now hold the form that will be kept, so this second OK closes the dialog
            // without another message.
            FocusAndPress(headerFooter->OkButton(), WXK_RETURN);
        }));
        EXPECT_TRUE(custom[0]->GetValue());
        FocusAndPress(ok, WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    ASSERT_TRUE(outer.Ran());
    SectionInfo got;
    SectionInfo gotMask;
    dialog->GetValues(got, gotMask);
    // Kept as typed braille is kept: capitals lowered, a TAB two blanks.
    EXPECT_EQ(Texts(got.header), "left  side|$page|");
}

// OK of the section dialog refuses a custom header and footer that leave a
// page no line of text, and takes them once one goes.
TEST_F(SectionDialogTest, OkRefusesAHeaderAndFooterThatFillThePage)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // Either half fits a page alone, but 13 and 13 make 26 lines, one over the limit of 25. The
    // header has them in its left part and the footer in its right, so the sum is taken over the
    // two lists, whichever part is the tallest.
    const std::string half = OneCellLines(13);
    SectionInfo values;
    SectionInfo mask;
    values.header = MakeHeaderList(half.c_str(), "", "");
    values.footer = MakeHeaderList("", "", half.c_str());
    Open();
    dialog->SetValues(values, mask);
    kalto_test::MessageBoxAnswers boxes;
    WhenModalShown outer([&](GtkWindow*) {
        FocusAndPress(ok, WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return boxes.seen.size() == 1; }));
        EXPECT_TRUE(dialog->IsShown());
        // With the footer back on From Previous only the header's 13 lines count. The wait makes
        // sure the click has taken effect before OK is pressed again.
        Click(fromPrevious[1]);
        EXPECT_TRUE(WaitFor([&] { return fromPrevious[1]->GetValue(); }));
        FocusAndPress(ok, WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(boxes.Messages(), std::vector<wxString>{wxS(
                                    "The header and footer take 26 lines, more than the 25 a page can give them.")});
}

// The header dialog and its refusal as they come up, in English and in
// Chinese.
TEST_F(SectionDialogTest, TheHeaderDialogAndItsRefusalInBothLanguages)
{
    for (const bool chinese : {false, true}) {
        // Lives for one round of the loop, so the catalogue is staged before Open builds the
        // dialog.
        std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue;
        if (chinese)
            catalogue = std::make_unique<kalto_test::StagedChineseCatalogue>();
        const wxString suffix = chinese ? wxS("_zh_TW") : wxS("");
        SectionInfo values;
        SectionInfo mask;
        Open();
        dialog->SetValues(values, mask);
        const wxString tall = OneCellLines(26);
        // The centre's text, and the name of the refusal's screenshot.
        const std::pair<wxString, const char*> refusals[] = {
            {wxString::FromUTF8("\xE9\xA6\x99\xE6\xB8\xAF"), "header_footer_not_braille"},  // 香港
            {wxString(wxS('x'), 41), "header_footer_too_wide"},
            {tall, "header_footer_too_tall"},
            {wxS("PAGE\t$page"), "header_footer_typed_form"},
        };
        // Counts the message boxes that came up, one for each row of the table, so 4 per language.
        // While it is still 0 the header dialog is photographed, before any refusal has changed
        // it.
        int refused = 0;
        WhenModalShown outer([&](GtkWindow*) {
            EXPECT_TRUE(EditList(0, [&](GtkWindow* inner) {
                for (const auto& refusal : refusals) {
                    headerFooter->Part(HEADER_CENTRE)->ChangeValue(refusal.first);
                    if (refused == 0) {
                        EXPECT_TRUE(kalto_test::WaitUntilDrawn(inner));
                        EXPECT_FALSE(kalto_test::SaveScreenshot(inner, "header_footer_braille" + suffix).empty());
                    }
                    // The message box really appears here, since a screenshot of it is wanted, and
                    // the callback then answers it. It is armed anew for each row, before OK is
                    // pressed.
                    WhenModalShown box([&](GtkWindow* window) {
                        ++refused;
                        EXPECT_FALSE(kalto_test::SaveScreenshot(window, refusal.second + suffix).empty());
                        gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
                    });
                    FocusAndPress(headerFooter->OkButton(), WXK_RETURN);
                    // Waits until the header dialog is the topmost modal window again. Otherwise
                    // the next row's key press, or the final Escape, could reach the message box.
                    EXPECT_TRUE(WaitFor([&] { return box.Ran() && kalto_test::FindShownModal() == inner; }));
                }
                // No row is ever accepted, so the header dialog is still open: this Escape closes
                // it and the next one closes the section dialog.
                kalto_test::PressKey(WXK_ESCAPE);
            }));
            kalto_test::PressKey(WXK_ESCAPE);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
        EXPECT_EQ(refused, 4);
        // The dialog must go before the catalogue, which is destroyed at the end of this round,
        // and before the next Open builds another.
        dialog.reset();
    }
}

// A header read from a file in no form typed braille takes (capitals, a
// TAB, Chinese, an empty line before a part's text): OK in the header dialog
// without a change refuses nothing, tells nothing and changes nothing, and
// neither does it for a footer inherited from the previous section.
TEST_F(SectionDialogTest, OkWithoutAChangeInTheHeaderDialogChangesNothing)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    SectionInfo values;
    SectionInfo mask;
    values.header = MakeHeaderList("PAGE\t$page", "\xE9\xA6\x99\xE6\xB8\xAF", "\nxyz");  // 香港
    Open();
    dialog->SetValues(values, mask);
    // Taken before any editing, to be compared once both lists have been through the header
    // dialog.
    const wxString shownPreview = preview[0]->GetValue();
    kalto_test::MessageBoxAnswers boxes;
    WhenModalShown outer([&](GtkWindow*) {
        for (int footer = 0; footer < 2; ++footer)
            EXPECT_TRUE(EditList(footer, [&](GtkWindow*) { FocusAndPress(headerFooter->OkButton(), WXK_RETURN); }));
        // An unchanged OK keeps the kind of choice as well: the header stays Custom, and the
        // footer is not turned into an empty custom one.
        EXPECT_TRUE(custom[0]->GetValue());
        EXPECT_TRUE(fromPrevious[1]->GetValue());
        EXPECT_EQ(preview[0]->GetValue(), shownPreview);
        FocusAndPress(ok, WXK_RETURN);
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(boxes.seen.empty());
    SectionInfo got;
    SectionInfo gotMask;
    dialog->GetValues(got, gotMask);
    // The capitals and the TAB survive, so text that was not changed is not put into the typed
    // form. Texts does not show the empty line before "xyz"; the comparison of the lists and the
    // count of 2 lines prove that it is still there.
    EXPECT_EQ(Texts(got.header), "PAGE\t$page|\xE9\xA6\x99\xE6\xB8\xAF|xyz");
    EXPECT_TRUE(NodeListsEqual(got.header, values.header));
    EXPECT_EQ(CountHeaderLines(got.header), 2);
    EXPECT_EQ(got.footer, nullptr);
    EXPECT_EQ(gotMask.footer, nullptr);
}

TEST_F(SectionDialogTest, SectionsThatDifferShowUnspecifiedAndComeBackSo)
{
    SectionInfo values;
    SectionInfo mask;
    values.footer = MakeHeaderList("foot", "", "");
    // A non-zero number in the mask marks a field on which the sections differ. For a header or
    // footer the mark is a list that is not null.
    mask.pageBreak = 1;
    mask.pageNumber = 1;
    mask.header = DocNode::InitMarker(false);
    Open();
    dialog->SetValues(values, mask);
    // The third state of the check box stands for sections that disagree, and the number field is
    // then disabled as it is for an unchecked box.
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
    // A field left unspecified comes back with an empty value and its mark still set. A caller has
    // to look at the mask before using the value, or it would take this 0 for a choice of no page
    // break.
    EXPECT_EQ(got.pageBreak, 0);
    EXPECT_EQ(gotMask.pageBreak, 1);
    EXPECT_EQ(got.pageNumber, 0);
    EXPECT_EQ(gotMask.pageNumber, 1);
    EXPECT_EQ(got.header, nullptr);
    // An ASSERT, because the next line reads through the pointer.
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
            // The inner dialog starts with the section's own text, so the typing that follows is a
            // real change for Escape to discard.
            EXPECT_EQ(headerFooter->Part(HEADER_LEFT)->GetValue(), wxS("own"));
            EXPECT_TRUE(kalto_test::TypeInto(headerFooter->Part(HEADER_LEFT), "typed"));
            kalto_test::PressKey(WXK_ESCAPE);
        }));
        EXPECT_TRUE(preview[0]->GetValue().StartsWith(wxS("own")));
        // A footer edited and cancelled selects nothing.
        EXPECT_TRUE(EditList(1, [&](GtkWindow*) { kalto_test::PressKey(WXK_ESCAPE); }));
        EXPECT_TRUE(fromPrevious[1]->GetValue());
        // A change in the section dialog itself, so that its Escape has something to throw away
        // too.
        Click(PageBreak("Both"));
        EXPECT_TRUE(WaitFor([&] { return PageBreak("Both")->GetValue(); }));
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(outer.Ran());
    // Destroyed before the checks, so reading values.header below also shows that the dialog did
    // not take the caller's list with it.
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
        // Eleven digits do not fit a 32-bit int. The text has to be refused as too large rather
        // than wrapped to some smaller number that would pass.
        pageNumber->ChangeValue(wxS("99999999999"));
        // PressButton returns the text of the message that came up, and an empty string if there
        // was none, as for the second press below.
        message = kalto_test::PressButton(dialog.get(), wxID_OK);
        stillOpen = dialog->IsModal();
        // Only the leading digits count: "12abc" is accepted without a message and gives 12.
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
        // Finds the first button of each name. For the names that occur more than once, such as
        // "From Previous", the later ones are not looked at here.
        wxRadioButton* button = Child<wxRadioButton>(dialog.get(), name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(GetAccessibleName(button), wxString(name));
    }
    EXPECT_EQ(GetAccessibleName(pageNumber), wxS("New Page Number"));
    // The title stays empty until an Edit button opens the dialog and names it for the header or
    // the footer.
    EXPECT_EQ(headerFooter->GetTitle(), wxString());

    const char* legend[] = {
        "$page = page number in braille",
        "$count = page count in braille",
        "$r_page = page number in Roman numeral",
        "$r_count = page count in Roman numeral",
        "$t_page = page number in text",
        "$t_count = page count in text",
        "$blank = empty space",
    };
    for (const char* line : legend)
        EXPECT_NE(Child<wxStaticText>(headerFooter, line), nullptr) << line;
    const char* parts[] = {"Left (braille)", "Center (braille)", "Right (braille)"};
    // Part numbers run from 0 to 2 in the order left, centre, right, the order of the names above.
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(GetAccessibleName(headerFooter->Part(part)), wxString(parts[part]));
    // The static labels are checked apart from the fields, as both must carry the same name.
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(GetAccessibleName(Child<wxStaticText>(headerFooter, parts[part])), wxString(parts[part]));
}

}  // namespace
