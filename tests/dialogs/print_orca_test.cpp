// What Orca, the screen reader, says in the printing dialogs, in English and
// under the Traditional Chinese catalogue: the page Print Preview turns to,
// and the refusal of a print the dialog can tell is wrong, with the focus
// back in the field to correct.
#include <gtest/gtest.h>

#include <wx/font.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "../document/doc_fixture.h"
#include "dialog_test_support.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_preview_dialog.h"
#include "dialogs/kalto_print_dialog.h"
#include "kalto_gui_test.h"
#include "kalto_orca.h"
#include "kalto_test_catalogue.h"
#include "print_dialog_test_support.h"

namespace {

using kalto_test::Language;
using kalto_test::Occurrences;
using kalto_test::PressKey;
using kalto_test::Utf8;
using kalto_test::WaitFor;
using kalto_test::WhenModalShown;

// How long Orca may take to speak, or to catch up: far more than it needs,
// so that a loaded machine (the whole test suite in parallel, and more)
// delays a test but does not fail it.
constexpr int kSpeechMs = 60000;

class PrintOrcaTest : public kalto_test::GuiTest, public ::testing::WithParamInterface<Language> {
protected:
    static void SetUpTestSuite() { orca_ = kalto_test::StartOrcaForTests(); }
    static void TearDownTestSuite()
    {
        delete orca_;
        orca_ = nullptr;
    }

    void SetUp() override
    {
        GuiTest::SetUp();
        if (!orca_)
            GTEST_SKIP() << "Orca did not start (it runs in programs registered with kalto_test(... ORCA))";
        kalto_test::StopAnimations();
        if (GetParam() == Language::Chinese) {
            catalogue_.reset(new kalto_test::StagedChineseCatalogue);
            ASSERT_TRUE(catalogue_->Loaded());
        }
        SetMessageBoxCaption(wxS("Kalto"));
        // Every step waits for Orca to catch up.
        SetWatchdogDeadline(600000);
        // Nothing of the test before is left for Orca to say.
        Settle();
    }
    void TearDown() override
    {
        SetMessageBoxCaption(wxString());
        catalogue_.reset();
        GuiTest::TearDown();
    }

    // Waits until the program's idle work is done and Orca has caught up, as
    // a user listens before the next key.
    static void Settle()
    {
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle(kSpeechMs);
    }

    // The screenshot's name in the language of the test.
    wxString Shot(const char* name) const
    {
        return wxString::Format(wxS("%s_%s"), name, GetParam() == Language::Chinese ? "zh_TW" : "en");
    }

    static kalto_test::OrcaSession* orca_;
    std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue_;
};

kalto_test::OrcaSession* PrintOrcaTest::orca_ = nullptr;

INSTANTIATE_TEST_SUITE_P(Languages, PrintOrcaTest, ::testing::Values(Language::English, Language::Chinese),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::Chinese ? "Chinese" : "English";
                         });

// Each way of turning the page says the page turned to, as the page field
// shows it with its count ("2 / 7"), once and nothing else in its place: the
// buttons by their letters and by Tab and Space, Ctrl+PageDown and
// Ctrl+PageUp, and a number typed in the page field.
TEST_P(PrintOrcaTest, PrintPreviewSaysThePageItTurnedTo)
{
    KltFile document;
    std::string description;
    for (int page = 1; page <= 7; ++page)
        description += std::string(page == 1 ? "S\n" : "S before\n") + "F\nP : page." + std::to_string(page) + "\n";
    BuildDocument(document, description);
    ASSERT_EQ(document.Pages().Count(), 7);
    KaltoPreviewDialog dialog(&document, wxFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE)));
    wxTextCtrl* field = kalto_test::Child<wxTextCtrl>(&dialog, StripMnemonics(wxGetTranslation(wxS("Pa&ge:"))));
    ASSERT_NE(field, nullptr);

    const size_t opened = orca_->Mark();
    WhenModalShown user([&](GtkWindow* window) {
        EXPECT_TRUE(orca_->WaitToSay(opened, Utf8(wxGetTranslation(wxS("Print Preview"))), kSpeechMs))
            << orca_->Said(opened);
        Settle();
        // The keys that reach the control, heard before the turn, and the
        // key that turns the page.
        struct Turn {
            const char* how;
            std::function<void()> reach;
            int key;
            int modifiers;
            int page;
        };
        auto tabTo = [&](int id) {
            return [&dialog, id] {
                wxWindow* button = dialog.FindWindow(id);
                for (int tabs = 0; tabs < 12 && wxWindow::FindFocus() != button; ++tabs) {
                    PressKey(WXK_TAB);
                    kalto_test::WaitForIdleCallbacks();
                }
                EXPECT_EQ(wxWindow::FindFocus(), button);
            };
        };
        auto typeInField = [&] {
            PressKey('g', wxMOD_ALT);
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
            Settle();
            kalto_test::Type("4");
            EXPECT_TRUE(WaitFor([&] { return field->GetValue() == wxS("4"); }));
        };
        const Turn turns[] = {
            {"Alt+N", nullptr, 'n', wxMOD_ALT, 2},
            {"Ctrl+PageDown", nullptr, WXK_PAGEDOWN, wxMOD_CONTROL, 3},
            {"Alt+L", nullptr, 'l', wxMOD_ALT, 7},
            {"Ctrl+PageUp", nullptr, WXK_PAGEUP, wxMOD_CONTROL, 6},
            {"Alt+P", nullptr, 'p', wxMOD_ALT, 5},
            {"Alt+F", nullptr, 'f', wxMOD_ALT, 1},
            {"Tab to Next, Space", tabTo(KaltoPreviewDialog::ID_NEXT), WXK_SPACE, wxMOD_NONE, 2},
            {"Tab to Last, Space", tabTo(KaltoPreviewDialog::ID_LAST), WXK_SPACE, wxMOD_NONE, 7},
            {"Tab to First, Space", tabTo(KaltoPreviewDialog::ID_FIRST), WXK_SPACE, wxMOD_NONE, 1},
            {"4 and Enter in the page field", typeInField, WXK_RETURN, wxMOD_NONE, 4},
        };
        for (const Turn& turn : turns) {
            SCOPED_TRACE(turn.how);
            if (turn.reach) {
                turn.reach();
                Settle();
            }
            const std::string page = std::to_string(turn.page) + " / 7";
            const size_t mark = orca_->Mark();
            PressKey(turn.key, turn.modifiers);
            ASSERT_TRUE(WaitFor([&] { return field->GetValue() == std::to_string(turn.page); }))
                << "the preview did not turn to page " << turn.page;
            const bool said = orca_->WaitToSay(mark, page, kSpeechMs);
            Settle();
            const std::string heard = orca_->Said(mark);
            EXPECT_TRUE(said) << "\"" << page << "\" is not said: " << heard;
            EXPECT_EQ(Occurrences(heard, page), 1u) << heard;
            // The page field's number, rewritten, is no selection undone.
            EXPECT_EQ(heard.find("unselected"), std::string::npos) << heard;
            if (&turn == turns)
                kalto_test::SaveScreenshot(window, Shot("orca_print_preview_page_2"));
        }
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(user.Ran());
}

// A range without a page of the document: OK says so over the dialog, and
// when the message is closed the focus is back in From, which is heard with
// what it holds; no file is asked for.
TEST_P(PrintOrcaTest, ARefusedPrintIsSaidAndTheFocusComesBackToTheField)
{
    wxPrintDialogData data;
    data.SetMinPage(1);
    data.SetMaxPage(1);
    data.SetFromPage(1);
    data.SetToPage(1);
    data.SetAllPages(true);
    KaltoPrintDialog dialog(nullptr, &data, MadeUpPrintQueues({}));
    const wxString fromLabel = StripMnemonics(wxGetTranslation(wxS("F&rom:")));
    wxTextCtrl* from = kalto_test::Child<wxTextCtrl>(&dialog, fromLabel);
    wxTextCtrl* to = kalto_test::Child<wxTextCtrl>(&dialog, StripMnemonics(wxGetTranslation(wxS("&To:"))));
    wxRadioButton* pages = kalto_test::Child<wxRadioButton>(&dialog, StripMnemonics(wxGetTranslation(wxS("&Pages"))));
    ASSERT_TRUE(from && to && pages);
    const std::string refusal = Utf8(wxGetTranslation(wxS("The document has no pages in that range.")));

    const size_t opened = orca_->Mark();
    WhenModalShown user([&](GtkWindow* window) {
        EXPECT_TRUE(orca_->WaitToSay(opened, Utf8(wxGetTranslation(wxS("Print"))), kSpeechMs)) << orca_->Said(opened);
        Settle();
        PressKey('p', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return pages->GetValue() && HasKeyboardFocus(pages); }));
        Settle();
        EXPECT_TRUE(kalto_test::TypeInto(from, "5"));
        EXPECT_TRUE(kalto_test::TypeInto(to, "5"));
        Settle();

        size_t mark = orca_->Mark();
        bool message = false;
        WhenModalShown box(
            [&](GtkWindow* shown) {
                message = GTK_IS_MESSAGE_DIALOG(shown);
                EXPECT_TRUE(orca_->WaitToSay(mark, refusal, kSpeechMs))
                    << "the refusal is not said: " << orca_->Said(mark);
                kalto_test::SaveScreenshot(window, Shot("orca_print_refused"));
                Settle();
                mark = orca_->Mark();
                PressKey(WXK_RETURN);
            },
            kSpeechMs);
        PressKey('o', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return box.Ran() && kalto_test::FindShownModal() == window; }, 3 * kSpeechMs))
            << "no message, or the print dialog did not stay";
        EXPECT_TRUE(message) << "not the message first";
        EXPECT_TRUE(WaitFor([&] { return HasKeyboardFocus(from); })) << "the focus is not back in From";
        EXPECT_TRUE(WaitFor(
            [&] {
                const std::string said = orca_->Said(mark);
                return said.find(Utf8(fromLabel)) != std::string::npos && said.find('5') != std::string::npos;
            },
            kSpeechMs))
            << "From is not heard with its 5 when the message closes: " << orca_->Said(mark);
        Settle();
        EXPECT_EQ(from->GetValue(), wxS("5"));
        EXPECT_EQ(to->GetValue(), wxS("5"));
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(user.Ran());
}

}  // namespace
