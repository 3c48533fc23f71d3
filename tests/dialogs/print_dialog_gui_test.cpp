// The print dialog as a keyboard user meets it: the printer queues listed by
// name with the default chosen and marked, the line that says where the
// braille goes, each choice and field reached by Alt and its letter, Print
// to File asking for a braille file, and no printer at all said plainly.
// The harness fails a test on any toolkit assertion, so each test that opens
// a part of the dialog also checks that it opens and closes cleanly.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "dialogs/kalto_controls.h"
#include "dialogs/kalto_print_dialog.h"
#include "kalto_gui_test.h"
#include "kalto_test_catalogue.h"
#include "print_dialog_test_support.h"

namespace {

using kalto_test::PressKey;
using kalto_test::WaitFor;
using kalto_test::WhenModalShown;

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The mnemonic letter of a GTK label, 0 when it has none.
char MnemonicOf(GtkWidget* label)
{
    if (!label || !GTK_IS_LABEL(label))
        return 0;
    const guint key = gtk_label_get_mnemonic_keyval(GTK_LABEL(label));
    return key == GDK_KEY_VoidSymbol ? 0 : static_cast<char>(gdk_keyval_to_lower(key));
}

// The mnemonic letter of a button or check box.
char ButtonMnemonic(GtkWidget* button)
{
    return MnemonicOf(gtk_bin_get_child(GTK_BIN(button)));
}

// The filters of a file chooser, by name.
std::vector<std::string> FilterNames(GtkWindow* window)
{
    std::vector<std::string> names;
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(window));
    for (GSList* at = filters; at; at = at->next)
        names.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(at->data)));
    g_slist_free(filters);
    return names;
}

class PrintDialogTest : public kalto_test::GuiTest {
protected:
    PrintDialogTest()
    {
        data_.SetMinPage(1);
        data_.SetMaxPage(3);
        data_.SetFromPage(1);
        data_.SetToPage(3);
        data_.SetAllPages(true);
        data_.EnablePrintToFile(true);
    }

    // The print system's order: by name.
    const PrintQueueList twoQueues_ = MadeUpPrintQueues({"embosser", "office*"});
    wxPrintDialogData data_;
};

TEST_F(PrintDialogTest, TheQueuesAreListedByNameWithTheDefaultChosenAndMarked)
{
    KaltoPrintDialog dialog(nullptr, &data_, twoQueues_);
    EXPECT_EQ(atk_object_get_role(gtk_widget_get_accessible(dialog.GetHandle())), ATK_ROLE_DIALOG);
    EXPECT_EQ(GetAccessibleName(&dialog), wxS("Print"));

    wxChoice* printer = kalto_test::Child<wxChoice>(&dialog, "Printer:");
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(GetAccessibleName(printer), wxS("Printer:"));
    ASSERT_EQ(printer->GetCount(), 2u);
    EXPECT_EQ(printer->GetString(0), wxS("embosser"));
    EXPECT_EQ(printer->GetString(1), wxS("office (default)"));
    EXPECT_EQ(printer->GetSelection(), 1);
    EXPECT_TRUE(printer->IsEnabled());
    EXPECT_EQ(DestinationLine(&dialog), wxS("The braille goes to the printer \"office\"."));
    EXPECT_FALSE(kalto_test::Child<wxCheckBox>(&dialog, "Print to File")->GetValue());

    // The last print's queue comes first again.
    data_.GetPrintData().SetPrinterName(wxS("embosser"));
    KaltoPrintDialog again(nullptr, &data_, twoQueues_);
    EXPECT_EQ(kalto_test::Child<wxChoice>(&again, "Printer:")->GetSelection(), 0);
    EXPECT_EQ(DestinationLine(&again), wxS("The braille goes to the printer \"embosser\"."));
}

// Each choice and field has a letter of its own; the fields and the list are
// named after their labels; nothing speaks of paper, PostScript or setting
// up a printer command, which embossing has no use for.
TEST_F(PrintDialogTest, EachControlHasItsOwnMnemonicAndNothingSpeaksOfPostScript)
{
    KaltoPrintDialog dialog(nullptr, &data_, twoQueues_);
    const struct {
        const char* name;
        char letter;
    } buttons[] = {{"Print to File", 'f'}, {"All", 'a'}, {"Pages", 'p'}};
    for (const auto& button : buttons) {
        wxControl* control = kalto_test::Child<wxControl>(&dialog, button.name);
        ASSERT_NE(control, nullptr) << button.name;
        EXPECT_EQ(ButtonMnemonic(control->GetConnectWidget()), button.letter) << button.name;
    }
    const struct {
        const char* name;
        char letter;
    } labels[] = {{"Printer:", 'n'}, {"From:", 'r'}, {"To:", 't'}, {"Copies:", 'i'}};
    for (const auto& label : labels) {
        wxStaticText* text = kalto_test::Child<wxStaticText>(&dialog, label.name);
        ASSERT_NE(text, nullptr) << label.name;
        EXPECT_EQ(MnemonicOf(text->GetHandle()), label.letter) << label.name;
    }
    for (wxWindow* child : kalto_test::Controls(&dialog)) {
        const wxString words = (child->GetLabel() + wxS(" ") + child->GetName()).Lower();
        for (const char* foreign : {"postscript", "setup", "paper", "orientation", "colour", "color", "lpr"})
            EXPECT_FALSE(words.Contains(foreign)) << Utf8(words);
    }
}

// Alt and a letter reach each field and make each choice; the arrow keys
// choose the printer, and the line follows the choice and Print to File.
TEST_F(PrintDialogTest, KeysChooseThePrinterAndTheLineSaysWhereTheBrailleGoes)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPrintDialog dialog(nullptr, &data_, twoQueues_);
    wxChoice* printer = kalto_test::Child<wxChoice>(&dialog, "Printer:");
    wxCheckBox* toFile = kalto_test::Child<wxCheckBox>(&dialog, "Print to File");
    wxRadioButton* pages = kalto_test::Child<wxRadioButton>(&dialog, "Pages");
    wxRadioButton* all = kalto_test::Child<wxRadioButton>(&dialog, "All");
    ASSERT_TRUE(printer && toFile && pages && all);
    WhenModalShown user([&](GtkWindow* window) {
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, wxS("print_dialog")).empty());
        const struct {
            char key;
            wxWindow* field;
        } fields[] = {{'r', kalto_test::Child<wxTextCtrl>(&dialog, "From:")},
                      {'t', kalto_test::Child<wxTextCtrl>(&dialog, "To:")},
                      {'i', kalto_test::Child<wxTextCtrl>(&dialog, "Copies:")},
                      {'n', printer}};
        for (const auto& field : fields) {
            PressKey(field.key, wxMOD_ALT);
            EXPECT_TRUE(WaitFor([&] { return HasKeyboardFocus(field.field); })) << "Alt+" << field.key;
        }
        PressKey(WXK_UP);
        EXPECT_TRUE(WaitFor([&] { return printer->GetSelection() == 0; })) << "Up in the printer list";
        EXPECT_TRUE(WaitFor([&] {
            return DestinationLine(&dialog) == "The braille goes to the printer \"embosser\".";
        })) << Utf8(DestinationLine(&dialog));
        PressKey('p', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return pages->GetValue(); })) << "Alt+P";
        PressKey('a', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return all->GetValue(); })) << "Alt+A";
        PressKey('f', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return toFile->GetValue(); })) << "Alt+F";
        EXPECT_EQ(DestinationLine(&dialog), wxS("The braille goes to a file, which you name after OK."));
        // The printer does not matter for a file.
        EXPECT_FALSE(printer->IsEnabled());
        PressKey('f', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return !toFile->GetValue(); })) << "Alt+F again";
        EXPECT_TRUE(printer->IsEnabled());
        EXPECT_EQ(DestinationLine(&dialog), wxS("The braille goes to the printer \"embosser\"."));
        PressKey('o', wxMOD_ALT);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(user.Ran());
    const wxPrintData& chosen = dialog.GetPrintData();
    EXPECT_EQ(chosen.GetPrinterName(), wxS("embosser"));
    EXPECT_EQ(chosen.GetPrintMode(), wxPRINT_MODE_PRINTER);
    EXPECT_FALSE(dialog.GetPrintDialogData().GetPrintToFile());
    EXPECT_TRUE(dialog.GetPrintDialogData().GetAllPages());
    EXPECT_EQ(dialog.GetPrintDialogData().GetNoCopies(), 1);
}

// With no queue, or no print system to ask, the dialog says so at once and
// prints to a file; OK without a file is refused and the dialog stays.
TEST_F(PrintDialogTest, WithoutAPrinterTheDialogSaysSoAndStillPrintsToAFile)
{
    const struct {
        PrintQueueList list;
        const char* line;
    } cases[] = {
        {MadeUpPrintQueues({}), "No printer is set up: the braille can only go to a file."},
        {MadeUpPrintQueues({}, "Forbidden"),
         "The printers cannot be listed (Forbidden): the braille can only go to a file."},
        {MadeUpPrintQueues({}, "Connection refused", true),
         "The print service cannot be reached (Connection refused): the braille can only go to a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        KaltoPrintDialog dialog(nullptr, &data_, c.list);
        wxChoice* printer = kalto_test::Child<wxChoice>(&dialog, "Printer:");
        wxCheckBox* toFile = kalto_test::Child<wxCheckBox>(&dialog, "Print to File");
        ASSERT_TRUE(printer && toFile);
        EXPECT_EQ(printer->GetCount(), 0u);
        EXPECT_FALSE(printer->IsEnabled());
        EXPECT_TRUE(toFile->GetValue());
        EXPECT_TRUE(toFile->IsEnabled());
        EXPECT_EQ(DestinationLine(&dialog), wxString(c.line));

        bool stayed = false;
        WhenModalShown user([&](GtkWindow* window) {
            if (&c == cases)
                kalto_test::SaveScreenshot(window, wxS("print_dialog_no_printer"));
            toFile->SetValue(false);
            EXPECT_EQ(kalto_test::PressButton(&dialog, wxID_OK),
                      wxS("There is no printer to send the braille to. Choose Print to File."));
            stayed = dialog.IsModal();
            EXPECT_EQ(DestinationLine(&dialog), wxString(c.line));
            PressKey(WXK_ESCAPE);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(user.Ran());
        EXPECT_TRUE(stayed);
    }
}

class PrintToFileTest : public PrintDialogTest {
protected:
    void SetUp() override
    {
        PrintDialogTest::SetUp();
        char pattern[] = "/tmp/kalto-print-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        data_.GetPrintData().SetFilename(wxString::FromUTF8(folder_ + "/story.bfm"));
    }
    void TearDown() override
    {
        wxFileName::Rmdir(wxString::FromUTF8(folder_), wxPATH_RMDIR_RECURSIVE);
        PrintDialogTest::TearDown();
    }

    // Shows the dialog, checks Print to File by its letter and presses OK by
    // its letter; chooser then acts in the file chooser that comes up. The
    // dialog's answer.
    int PrintToFile(KaltoPrintDialog& dialog, const std::function<void(GtkWindow*)>& chooser)
    {
        std::unique_ptr<WhenModalShown> inner;
        WhenModalShown user([&](GtkWindow* window) {
            PressKey('f', wxMOD_ALT);
            EXPECT_TRUE(WaitFor([&] { return kalto_test::Child<wxCheckBox>(&dialog, "Print to File")->GetValue(); }));
            inner.reset(new WhenModalShown(chooser, 10000));
            PressKey('o', wxMOD_ALT);
            EXPECT_TRUE(
                WaitFor([&] { return inner->Ran() && !GTK_IS_FILE_CHOOSER(kalto_test::FindShownModal()); }, 15000))
                << "no file chooser came up, or it did not close";
            if (kalto_test::FindShownModal() == window) {
                stayedOpen_ = true;
                PressKey(WXK_ESCAPE);
            }
        });
        const int answer = dialog.ShowModal();
        EXPECT_TRUE(user.Ran());
        return answer;
    }

    std::string folder_;
    bool stayedOpen_ = false;
};

// The chooser asks for a braille file of the kinds Export writes, offers
// the document's name, and takes a typed name on Return, with the
// formatted braille extension added.
TEST_F(PrintToFileTest, TheChooserAsksForABrailleFileAndReturnSavesTheTypedName)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPrintDialog dialog(nullptr, &data_, twoQueues_);
    std::string title, offered;
    std::vector<std::string> filters;
    const int answer = PrintToFile(dialog, [&](GtkWindow* window) {
        ASSERT_TRUE(GTK_IS_FILE_CHOOSER(window));
        kalto_test::SaveScreenshot(window, wxS("print_to_file_chooser"));
        title = gtk_window_get_title(window);
        filters = FilterNames(window);
        gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(window));
        offered = name ? name : "";
        g_free(name);
        PressKey('a', wxMOD_CONTROL);
        kalto_test::Type("printed");
        PressKey(WXK_RETURN);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_FALSE(stayedOpen_);
    EXPECT_EQ(title, "Print to File");
    EXPECT_EQ(offered, "story.bfm");
    EXPECT_EQ(filters, (std::vector<std::string>{"Formatted Braille Files (*.bfm)", "Braille Files (*.brl)",
                                                 "All Files (*.*)"}));
    const wxPrintData& chosen = dialog.GetPrintData();
    EXPECT_EQ(chosen.GetPrintMode(), wxPRINT_MODE_FILE);
    EXPECT_EQ(Utf8(chosen.GetFilename()), folder_ + "/printed.bfm");
    EXPECT_TRUE(dialog.GetPrintDialogData().GetPrintToFile());
    // The queue stays the one chosen, for the next print.
    EXPECT_EQ(chosen.GetPrinterName(), wxS("office"));
}

// An existing file is replaced only when the user says so; otherwise the
// print dialog stays, and a cancelled chooser leaves it up too.
TEST_F(PrintToFileTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    const std::string existing = folder_ + "/story.bfm";
    FILE* file = std::fopen(existing.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const struct {
        int answer;  // to the replace question; 0: the chooser is cancelled
        int dialog;
        std::vector<wxString> asked;
    } cases[] = {
        {wxID_CANCEL, wxID_CANCEL, {wxS("A file named \"story.bfm\" already exists.\nDo you want to replace it?")}},
        {wxID_OK, wxID_OK, {wxS("A file named \"story.bfm\" already exists.\nDo you want to replace it?")}},
        {0, wxID_CANCEL, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        stayedOpen_ = false;
        KaltoPrintDialog dialog(nullptr, &data_, twoQueues_);
        kalto_test::MessageBoxAnswers boxes({c.answer});
        const int answer = PrintToFile(dialog, [&](GtkWindow*) { PressKey(c.answer ? WXK_RETURN : WXK_ESCAPE); });
        EXPECT_EQ(answer, c.dialog);
        EXPECT_EQ(stayedOpen_, c.dialog == wxID_CANCEL);
        EXPECT_EQ(boxes.Messages(), c.asked);
    }
}

// Every part of the dialog shown for real and closed by keys, Escape
// included: the refusal without a printer, the file chooser, the question
// before a file is replaced; the dialog stays up after each, and any
// toolkit assertion on the way fails the test.
TEST_F(PrintToFileTest, EveryPartOpensAndClosesByKeys)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    FILE* file = std::fopen((folder_ + "/story.bfm").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const struct {
        const char* part;
        std::vector<std::pair<int, int>> toReachIt;  // keys in the print dialog
        std::vector<int> inside;                     // keys in what they open
        bool isChooser;
    } parts[] = {
        {"the refusal without a printer", {{'f', wxMOD_ALT}, {'o', wxMOD_ALT}}, {WXK_ESCAPE}, false},
        {"the file chooser", {{'f', wxMOD_ALT}, {'o', wxMOD_ALT}}, {WXK_ESCAPE}, true},
        {"the replace question", {{'o', wxMOD_ALT}}, {WXK_RETURN, WXK_ESCAPE}, true},
    };
    const PrintQueueList none = MadeUpPrintQueues({});
    KaltoPrintDialog dialog(nullptr, &data_, none);
    WhenModalShown user([&](GtkWindow* window) {
        for (const auto& part : parts) {
            SCOPED_TRACE(part.part);
            // The chooser, and in it Return on the offered name, which
            // exists; then the question.
            std::unique_ptr<WhenModalShown> question;
            WhenModalShown opened(
                [&](GtkWindow* shown) {
                    EXPECT_EQ(GTK_IS_FILE_CHOOSER(shown), part.isChooser);
                    if (part.inside.size() > 1)
                        question.reset(new WhenModalShown([&](GtkWindow*) { PressKey(part.inside.back()); }, 10000));
                    PressKey(part.inside.front());
                },
                10000);
            for (const auto& key : part.toReachIt) {
                PressKey(key.first, key.second);
                kalto_test::WaitForIdleCallbacks();
            }
            EXPECT_TRUE(WaitFor(
                [&] {
                    return opened.Ran() && (!question || question->Ran()) && kalto_test::FindShownModal() == window;
                },
                15000));
            EXPECT_TRUE(dialog.IsModal());
        }
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(user.Ran());
}

TEST_F(PrintDialogTest, ScreenshotsUnderTheChineseCatalogue)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    const struct {
        PrintQueueList list;
        const char* shot;
    } cases[] = {
        {MadeUpPrintQueues({"embosser", "office*"}), "print_dialog_zh_TW"},
        {MadeUpPrintQueues({}), "print_dialog_no_printer_zh_TW"},
        {MadeUpPrintQueues({}, "連線被拒絕", true), "print_dialog_unreachable_zh_TW"},
    };
    for (const auto& c : cases) {
        KaltoPrintDialog dialog(nullptr, &data_, c.list);
        EXPECT_EQ(dialog.GetTitle(), wxS("列印"));
        if (c.list.queues.Count() > 0) {
            wxChoice* printer = kalto_test::Child<wxChoice>(&dialog, StripMnemonics(wxGetTranslation("Pri&nter:")));
            ASSERT_NE(printer, nullptr);
            EXPECT_EQ(printer->GetString(1), wxS("office（預設）"));
            EXPECT_EQ(DestinationLine(&dialog), wxS("點字將送到印表機「office」。"));
        } else if (c.list.error.unreachable) {
            EXPECT_EQ(DestinationLine(&dialog), wxS("無法連線到列印服務（連線被拒絕）：點字只能列印到檔案。"));
        } else {
            EXPECT_EQ(DestinationLine(&dialog), wxS("尚未設定印表機：點字只能列印到檔案。"));
        }
        dialog.Show();
        ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
        EXPECT_FALSE(kalto_test::SaveScreenshot(&dialog, wxString(c.shot)).empty());
    }
}

}  // namespace
