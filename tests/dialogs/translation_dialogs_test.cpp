/*
 * Drives the manual and custom translation dialogs through real controls and compares what they
 * show and hand back. A test opens a dialog on a source text, reads its fields by their accessible
 * names, then clicks or presses keys and waits for the shown part to change before it goes on. The
 * manual dialog needs punctuation, English tables and dictionaries set up beforehand by its
 * fixture; the custom one runs on the bare GUI fixture. For a modal dialog the user's actions are
 * queued before ShowModal blocks, and the chosen text is read after it returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "dialog_test_support.h"
#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_custom_dialog.h"
#include "dialogs/kalto_translate_dialog.h"
#include "fixture_dictionaries.h"
#include "foundation/kalto_globals.h"
#include "kalto_test_catalogue.h"
#include "translation/kalto_english.h"
#include "translation/kalto_punctuation.h"

namespace {

using kalto_test::WaitFor;

// Each character is three bytes of UTF-8, and each string starts with the one below it in length:
// 3, 6 and 9 bytes. The shortening tests rely on this, since dropping the last character of one
// gives the next.
const char kChineseWord[] = "\xe4\xb8\xad\xe6\x96\x87";        // a word of the fixture dictionary
const char kFirstChar[] = "\xe4\xb8\xad";                      // its first character, a word too
const char kThree[] = "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97";  // the word and an unknown character

// Built from the stored length rather than up to the first zero byte, so a stray byte after a
// terminator would show up in a comparison.
std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

using kalto_test::Click;

// Gives null when the dialog has no such control, which tests use to show that a control is
// absent. The name is UTF-8, so a translated label such as the Chinese one below works too.
template <class Control>
Control* Named(wxWindow* dialog, const char* name)
{
    return kalto_test::Child<Control>(dialog, wxString::FromUTF8(name));
}

// Returns the rows as UTF-8 in list order, so that a whole list is compared in one step and a
// failure prints every row.
std::vector<std::string> Items(wxListBox* list)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        items.push_back(std::string(list->GetString(i).utf8_str()));
    return items;
}

// A point inside the list's item, found as the list itself finds items.
wxPoint PointOfItem(wxListBox* list, int item)
{
    // Row heights depend on the theme, so the list is probed downwards one pixel at a time. The
    // first hit is the row's top edge; two pixels lower is well inside it. A list not yet laid
    // out, or without the item, yields wxDefaultPosition, and callers must check for that before
    // clicking.
    for (int y = 1; y < list->GetClientSize().y; ++y) {
        if (list->HitTest(wxPoint(10, y)) == item)
            return wxPoint(10, y + 2);
    }
    return wxDefaultPosition;
}

// The translator as start-up leaves it, over the small fixture dictionaries
// and the staged liblouis tables.
class TranslationDialogTest : public kalto_test::GuiTest {
protected:
    // The base fixture comes first, and a failed ASSERT leaves SetUp before the dictionaries are
    // installed. dictionaries_ is then still null, which the reset in TearDown accepts.
    void SetUp() override
    {
        kalto_test::GuiTest::SetUp();
        ASSERT_TRUE(BuildPunctuationList());
        ASSERT_TRUE(InitEnglishTables(ByteString(StagedDictionaryFolder().c_str())));
        dictionaries_.reset(new InstalledDictionaries(FixtureTextEntries(), FixtureBrailleEntries()));
    }
    // Undoes SetUp in reverse order. The dictionaries are released by hand because, as a member,
    // they would otherwise outlive the tables, the punctuation list and the base fixture's
    // TearDown.
    void TearDown() override
    {
        dictionaries_.reset();
        CloseEnglishTables();
        FreePunctuationList();
        kalto_test::GuiTest::TearDown();
    }

    // The caller owns the dialog, which is deleted when the test's pointer goes out of scope.
    // Declare that pointer before any WhenModalShown whose callback uses it, so that the callback
    // goes first.
    std::unique_ptr<KaltoTranslateDialog> Open(bool brailleToText, const char* source, TranslationMode mode,
                                               bool fullWidth = false)
    {
        return std::unique_ptr<KaltoTranslateDialog>(
            NewTranslateDialog(brailleToText, ByteString(source), true, true, mode, fullWidth));
    }

    // The part under "From".
    static std::string From(KaltoTranslateDialog& dialog)
    {
        return std::string(Named<wxTextCtrl>(&dialog, "From")->GetValue().utf8_str());
    }

    static wxListBox* List(KaltoTranslateDialog& dialog) { return Named<wxListBox>(&dialog, "To"); }
    // What a screen reader reads after the control's name.
    static std::string Said(wxWindow* control) { return std::string(GetAccessibleDescription(control).utf8_str()); }

private:
    // Held for the length of one test, so every test starts with freshly installed dictionaries.
    std::unique_ptr<InstalledDictionaries> dictionaries_;
};

// Follows the part through a full round: the two-character word, its first character, then the
// word again. The third character is in no dictionary word, so it never appears under "From".
TEST_F(TranslationDialogTest, TheFirstStepShowsTheLongestWordAndRetryShortensIt)
{
    // The tests that show a dialog to check focus, clicks or keys start with this line; those that
    // only read the controls of a dialog never shown do without it.
    KALTO_REQUIRE_WINDOW_MANAGER();
    std::unique_ptr<KaltoTranslateDialog> dialog = Open(false, kThree, TranslationMode::Cantonese);
    EXPECT_EQ(GetAccessibleName(dialog.get()), wxS("Manual Translation"));
    EXPECT_EQ(GetAccessibleName(Named<wxTextCtrl>(dialog.get(), "From")), wxS("From"));
    EXPECT_EQ(GetAccessibleName(List(*dialog)), wxS("To"));
    EXPECT_EQ(From(*dialog), kChineseWord);
    EXPECT_EQ(Items(List(*dialog)), (std::vector<std::string>{"c8m$'"}));
    EXPECT_EQ(List(*dialog)->GetSelection(), 0);
    // The part is a read-only field that Tab reaches.
    wxTextCtrl* from = Named<wxTextCtrl>(dialog.get(), "From");
    EXPECT_FALSE(from->IsEditable());
    EXPECT_TRUE(from->CanAcceptFocusFromKeyboard());

    dialog->Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(dialog.get()));
    EXPECT_EQ(wxWindow::FindFocus(), List(*dialog));
    wxWindow* retry = dialog->FindWindow(wxID_RETRY);
    // The part is read after the button and after each alternative.
    EXPECT_EQ(Said(retry), std::string("From: ") + kChineseWord);
    // Retry shortens the part by a character and refills the list for it, here from one
    // alternative to two. The first is selected again, which is why the chosen text is "c8"
    // without any selection being made.
    Click(retry);
    ASSERT_TRUE(WaitFor([&] { return From(*dialog) == kFirstChar; }));
    EXPECT_EQ(Items(List(*dialog)), (std::vector<std::string>{"c8", "c8@"}));
    EXPECT_EQ(Said(retry), std::string("From: ") + kFirstChar);
    ByteString chosen;
    dialog->GetChosenText(chosen);
    EXPECT_EQ(Str(chosen), "c8");

    // After one character the whole source is tried again.
    Click(retry);
    ASSERT_TRUE(WaitFor([&] { return From(*dialog) == kChineseWord; }));
    ByteString part;
    dialog->GetSourceText(part);
    EXPECT_EQ(Str(part), kChineseWord);
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(dialog.get()));
    EXPECT_FALSE(kalto_test::SaveScreenshot(dialog.get(), wxS("manual_translation_text")).empty());
}

TEST_F(TranslationDialogTest, AModeButtonOrTheCheckBoxStartsAgainFromTheWholeSource)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    std::unique_ptr<KaltoTranslateDialog> dialog = Open(true, "c8m$'", TranslationMode::Cantonese);
    EXPECT_EQ(From(*dialog), "c8m$'");
    dialog->Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(dialog.get()));
    wxWindow* retry = dialog->FindWindow(wxID_RETRY);

    Click(retry);
    // The part has to be shortened first: with the whole source still shown, a check box that did
    // nothing would pass the next wait.
    ASSERT_TRUE(WaitFor([&] { return From(*dialog) == "c8"; }));
    Click(Named<wxCheckBox>(dialog.get(), "Full-Width Alphanumeric (0)"));
    ASSERT_TRUE(WaitFor([&] { return From(*dialog) == "c8m$'"; }));
    EXPECT_TRUE(dialog->IsFullWidth());
    EXPECT_EQ(dialog->GetMode(), TranslationMode::Cantonese);

    Click(retry);
    ASSERT_TRUE(WaitFor([&] { return From(*dialog) == "c8"; }));
    Click(Named<wxRadioButton>(dialog.get(), "Grade 2 U.S. English"));
    // The mode is waited for before the part, so a failure tells whether the button was not taken
    // or the source was not started again.
    ASSERT_TRUE(WaitFor([&] { return dialog->GetMode() == TranslationMode::UsGrade2; }));
    // Grade 2 takes the whole braille as one phrase.
    ASSERT_TRUE(WaitFor([&] { return From(*dialog) == "c8m$'"; }));
    EXPECT_EQ(List(*dialog)->GetCount(), 1u);
    // The check box ticked earlier survives the change of mode.
    EXPECT_TRUE(dialog->IsFullWidth());
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(dialog.get()));
    EXPECT_FALSE(kalto_test::SaveScreenshot(dialog.get(), wxS("manual_translation_braille")).empty());
}

// Full width is asked for in the text to braille case too, and must be ignored there: no check
// box, and IsFullWidth stays false.
TEST_F(TranslationDialogTest, OnlyBrailleToTextHasTheFullWidthCheckBox)
{
    std::unique_ptr<KaltoTranslateDialog> toBraille = Open(false, kThree, TranslationMode::Cantonese, true);
    EXPECT_EQ(Named<wxCheckBox>(toBraille.get(), "Full-Width Alphanumeric (0)"), nullptr);
    EXPECT_FALSE(toBraille->IsFullWidth());

    for (bool fullWidth : {false, true}) {
        std::unique_ptr<KaltoTranslateDialog> toText = Open(true, "c8", TranslationMode::Cantonese, fullWidth);
        wxCheckBox* box = Named<wxCheckBox>(toText.get(), "Full-Width Alphanumeric (0)");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetValue(), fullWidth);
        EXPECT_EQ(toText->IsFullWidth(), fullWidth);
        EXPECT_EQ(GetAccessibleName(box), wxS("Full-Width Alphanumeric (0)"));
    }
}

// One braille word stands for two characters that sound alike. Each row adds a longer word after "
// -- " to tell them apart, and only the part before it may reach the document.
TEST_F(TranslationDialogTest, TheListShowsHintsAndTheChosenWordComesWithout)
{
    std::unique_ptr<KaltoTranslateDialog> dialog = Open(true, "m!'", TranslationMode::Cantonese);
    wxListBox* list = List(*dialog);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"\xe5\x80\x91 -- \xe6\x88\x91\xe5\x80\x91",
                                                     "\xe9\x96\x80 -- \xe5\xa4\xa7\xe9\x96\x80"}));
    ByteString chosen;
    dialog->GetChosenText(chosen);
    EXPECT_EQ(Str(chosen), "\xe5\x80\x91");
    list->SetSelection(1);
    dialog->GetChosenText(chosen);
    EXPECT_EQ(Str(chosen), "\xe9\x96\x80");

    // A word offered twice keeps its first hint; nothing selected, no word.
    dialog->SetCandidates(ByteString("a|first\tb\ta|second\t\tc|"));
    // Tabs part the candidates and a bar parts a word from its hint. Of the five entries,
    // "a|second" repeats a word and the one between two tabs is empty, so both are dropped. "c|"
    // has a bar with nothing after it and still shows the separator.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a -- first", "b", "c -- "}));
    EXPECT_EQ(list->GetSelection(), 0);
    dialog->SetCandidates(ByteString());
    EXPECT_TRUE(list->IsEmpty());
    dialog->GetChosenText(chosen);
    EXPECT_EQ(chosen.Length(), 0);
}

TEST_F(TranslationDialogTest, ADoubleClickAcceptsTheAlternativeUnderThePointer)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    std::unique_ptr<KaltoTranslateDialog> dialog = Open(false, kFirstChar, TranslationMode::Cantonese);
    ASSERT_EQ(Items(List(*dialog)), (std::vector<std::string>{"c8", "c8@"}));
    // Must exist before ShowModal, which does not return until the dialog closes; the callback
    // runs inside that call.
    kalto_test::WhenModalShown doubleClick([&](GtkWindow*) {
        wxListBox* list = List(*dialog);
        // The list inside its group box may be laid out after the dialog is
        // shown.
        wxPoint second = wxDefaultPosition;
        ASSERT_TRUE(WaitFor([&] {
            second = PointOfItem(list, 1);
            return second != wxDefaultPosition;
        }));
        // The first row is selected when the dialog opens, so getting "c8@" back shows that the
        // row under the pointer was accepted and not the earlier selection.
        Click(list, second, true);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(doubleClick.Ran());
    ByteString chosen;
    dialog->GetChosenText(chosen);
    EXPECT_EQ(Str(chosen), "c8@");
}

TEST_F(TranslationDialogTest, DownAndEnterAcceptTheSecondAlternative)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    std::unique_ptr<KaltoTranslateDialog> dialog = Open(false, kFirstChar, TranslationMode::Cantonese);
    ASSERT_EQ(Items(List(*dialog)), (std::vector<std::string>{"c8", "c8@"}));
    kalto_test::WhenModalShown keys([&](GtkWindow*) {
        ASSERT_EQ(wxWindow::FindFocus(), List(*dialog));
        kalto_test::PressKey(WXK_DOWN);
        // Enter accepts whatever is selected, so it is pressed only once Down has taken effect;
        // sooner, it could accept "c8".
        ASSERT_TRUE(WaitFor([&] { return List(*dialog)->GetSelection() == 1; }));
        kalto_test::PressKey(WXK_RETURN);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(keys.Ran());
    ByteString chosen;
    dialog->GetChosenText(chosen);
    EXPECT_EQ(Str(chosen), "c8@");
}

// The three data modes have no radio button. Two different defaults are tried, so a dialog that
// fell back on one fixed mode would fail for the other.
TEST_F(TranslationDialogTest, AModeWithoutAButtonChecksTheDefaultPhraseMode)
{
    const TranslationMode saved = DefaultPhraseMode;
    for (TranslationMode defaultMode : {TranslationMode::Cantonese, TranslationMode::ComputerBraille}) {
        DefaultPhraseMode = defaultMode;
        for (TranslationMode mode :
             {TranslationMode::CantoneseDataM, TranslationMode::CantoneseDataLowerM, TranslationMode::CantoneseDataP}) {
            std::unique_ptr<KaltoTranslateDialog> dialog = Open(false, kThree, mode);
            EXPECT_EQ(dialog->GetMode(), defaultMode) << ModeByte(mode);
        }
    }
    // DefaultPhraseMode is a global shared with other tests and has to be put back. The loop uses
    // EXPECT rather than ASSERT so that a mismatch still reaches this line.
    DefaultPhraseMode = saved;
    // A mode with a button of its own is kept, whatever the default is.
    std::unique_ptr<KaltoTranslateDialog> dialog = Open(false, kThree, TranslationMode::UebGrade1);
    EXPECT_EQ(dialog->GetMode(), TranslationMode::UebGrade1);
    EXPECT_TRUE(Named<wxRadioButton>(dialog.get(), "Grade 1 UEB (U)")->GetValue());
}

// With no part (here an empty source; likewise a mode that translates
// nothing) neither Enter, the button nor a double click may accept.
TEST_F(TranslationDialogTest, AnEmptyPartCannotBeAccepted)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    std::unique_ptr<KaltoTranslateDialog> dialog = Open(false, "", TranslationMode::Cantonese);
    EXPECT_EQ(From(*dialog), "");
    wxButton* accept = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
    ASSERT_TRUE(accept);
    EXPECT_FALSE(accept->IsEnabled());

    kalto_test::WhenModalShown tryToAccept([&](GtkWindow*) {
        kalto_test::PressKey(WXK_RETURN);
        Click(accept);
        // An empty list has no row to double-click, so the event is made by hand and sent straight
        // to the list's handler.
        wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, List(*dialog)->GetId());
        doubleClick.SetEventObject(List(*dialog));
        List(*dialog)->GetEventHandler()->ProcessEvent(doubleClick);
        // The clicks and keys have been handled once Escape has.
        kalto_test::PressKey(WXK_ESCAPE);
    });
    // Had Enter, the button or the double click been accepted, the dialog would have closed with
    // another result before Escape.
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(tryToAccept.Ran());
}

class CustomDialogTest : public kalto_test::GuiTest {
protected:
    static std::string Shown(KaltoCustomDialog& dialog)
    {
        return std::string(Named<wxTextCtrl>(&dialog, "Text:")->GetValue().utf8_str());
    }
};

// Goes by characters alone, with no dictionary installed: three, two, one, then all three again. A
// character is dropped with all its three bytes, never split.
TEST_F(CustomDialogTest, ReduceDropsOneCharacterAtATimeAndThenShowsAllAgain)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoCustomDialog dialog{ByteString(kThree)};
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Custom Translation"));
    EXPECT_EQ(Shown(dialog), kThree);
    // Said with the dialog, which opens on the empty braille field.
    EXPECT_EQ(GetAccessibleDescription(&dialog), wxString::FromUTF8((std::string("Text: ") + kThree).c_str()));
    dialog.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
    EXPECT_EQ(wxWindow::FindFocus(), Named<wxTextCtrl>(&dialog, "Braille:"));
    EXPECT_FALSE(kalto_test::SaveScreenshot(&dialog, wxS("custom_translation")).empty());
    for (const char* expected : {kChineseWord, kFirstChar, kThree}) {
        Click(dialog.FindWindow(wxID_RETRY));
        ASSERT_TRUE(WaitFor([&] { return Shown(dialog) == expected; })) << Shown(dialog);
        ByteString text;
        dialog.GetText(text);
        EXPECT_EQ(Str(text), expected);
        EXPECT_EQ(GetAccessibleDescription(&dialog), wxString::FromUTF8((std::string("Text: ") + expected).c_str()));
    }
}

// Apply refused, the focus goes back to the braille field the message is
// about, from the Apply button reached by Tab or by its letter as from the
// field, whether the field was empty or held no braille (Chinese typed with
// the input method on).
TEST_F(CustomDialogTest, ARefusedApplyTakesTheFocusBackToTheBraille)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    enum class From { Button, Letter, Field };
    const struct {
        const char* braille;
        From from;
    } cases[] = {{"", From::Button}, {"\xe4\xb8\xad", From::Button}, {"", From::Letter}, {"", From::Field}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.braille) + " from " + std::to_string(static_cast<int>(c.from)));
        KaltoCustomDialog dialog{ByteString(kThree)};
        wxTextCtrl* braille = Named<wxTextCtrl>(&dialog, "Braille:");
        // ChangeValue sends no text event, so the field is filled without the dialog being told of
        // typing.
        braille->ChangeValue(wxString::FromUTF8(c.braille));
        kalto_test::MessageBoxAnswers boxes;
        kalto_test::WhenModalShown user([&](GtkWindow*) {
            if (c.from == From::Button) {
                wxWindow* apply = dialog.FindWindow(wxID_OK);
                apply->SetFocus();
                ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == apply; }));
                kalto_test::PressKey(WXK_SPACE);
            } else if (c.from == From::Letter) {
                kalto_test::PressKey('a', wxMOD_ALT);
            } else {
                kalto_test::PressKey(WXK_RETURN);
            }
            // The message is awaited before the focus. In the Field case the braille field has the
            // focus from the start, so the focus check alone could pass before Apply was even
            // refused.
            EXPECT_TRUE(WaitFor([&] { return boxes.seen.size() == 1; }));
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == braille; }));
            kalto_test::PressKey(WXK_ESCAPE);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(user.Ran());
    }
}

TEST_F(CustomDialogTest, ApplyAsksForBrailleAndThenHandsItBackAsTyped)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoCustomDialog dialog{ByteString(kThree)};
    kalto_test::MessageBoxSeen seen;
    kalto_test::WhenModalShown user([&](GtkWindow*) {
        // Waits until the box has been seen, because the expectation set by wxTEST_DIALOG holds
        // only while this call runs.
        auto applyEmpty = [&] {
            kalto_test::PressKey(WXK_RETURN);
            WaitFor([&] { return seen.shown; });
        };
        wxTEST_DIALOG(applyEmpty(), kalto_test::ExpectMessageBox(wxID_OK, &seen));
        // The click shortens the text to the two-character word and leaves the focus on the
        // button, so Shift+Tab is needed to get back to the braille field before typing.
        Click(dialog.FindWindow(wxID_RETRY));
        kalto_test::PressKey(WXK_TAB, wxMOD_SHIFT);
        wxTextCtrl* braille = Named<wxTextCtrl>(&dialog, "Braille:");
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == braille; }));
        wxUIActionSimulator keys;
        // The leading blank and the capital show that the braille is neither trimmed nor lowered
        // on its way out.
        keys.Text(" Ab");
        ASSERT_TRUE(WaitFor([&] { return braille->GetValue() == wxS(" Ab"); }));
        kalto_test::PressKey(WXK_RETURN);
    });
    // A successful Apply ends the dialog with wxID_REPLACE, not wxID_OK, although the button
    // itself is found by wxID_OK.
    EXPECT_EQ(dialog.ShowModal(), wxID_REPLACE);
    ASSERT_TRUE(user.Ran());
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.message, wxS("Braille translation cannot be empty."));
    EXPECT_TRUE(seen.style & wxICON_ERROR);
    ByteString text;
    ByteString braille;
    dialog.GetText(text);
    dialog.GetBraille(braille);
    EXPECT_EQ(Str(text), kChineseWord);
    EXPECT_EQ(Str(braille), " Ab");
}

// The text the braille stands for is a field the keyboard reaches, by Tab
// and by its label's mnemonic, so that a screen reader reads it; it stays
// read-only.
TEST_F(CustomDialogTest, AltAndTheTextLabelsLetterTakeTheFocusToTheText)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // Loaded before the dialog is built, since its labels are translated as they are created; the
    // field is then looked up by its Chinese label.
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    KaltoCustomDialog dialog{ByteString(kThree)};
    wxTextCtrl* text = Named<wxTextCtrl>(&dialog, "\xe6\x96\x87\xe5\xad\x97(T):");  // 文字(T):
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsEditable());
    kalto_test::WhenModalShown user([&](GtkWindow* window) {
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, wxS("custom_translation_zh_TW")).empty());
        kalto_test::PressKey('t', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == text; }));
        // Leaving by Tab and coming back by Shift+Tab shows that the field is a stop in the tab
        // order, not only a target of its mnemonic.
        kalto_test::PressKey(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != text; }));
        kalto_test::PressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == text; }));
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(user.Ran());
    // Neither the Alt+T nor the Tab keys changed the text.
    EXPECT_EQ(text->GetValue(), wxString::FromUTF8(kThree));
}

}  // namespace
