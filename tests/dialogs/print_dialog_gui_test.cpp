// The print dialog as a keyboard user meets it: each choice and field
// reached by Alt and its letter, the fields named after their labels, and
// the dialog reported to a screen reader as a dialog.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialog_test_support.h"
#include "dialogs/kalto_print_dialog.h"
#include "kalto_gui_test.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::PressKey;
using kalto_test::WaitFor;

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

    template <class T>
    T* Control(wxWindow* dialog, wxWindowID id)
    {
        return dynamic_cast<T*>(dialog->FindWindow(id));
    }

    wxPrintDialogData data_;
};

TEST_F(PrintDialogTest, EachChoiceAndFieldHasItsOwnMnemonicAndTheFieldsAreNamed)
{
    KaltoPrintDialog dialog(nullptr, &data_);
    EXPECT_EQ(atk_object_get_role(gtk_widget_get_accessible(dialog.GetHandle())), ATK_ROLE_DIALOG);
    EXPECT_EQ(GetAccessibleName(&dialog), dialog.GetTitle());

    // The choices' letters are pressed in the next test.
    wxCheckBox* toFile = Control<wxCheckBox>(&dialog, wxPRINTID_PRINTTOFILE);
    wxButton* setup = Control<wxButton>(&dialog, wxPRINTID_SETUP);
    wxRadioBox* range = Control<wxRadioBox>(&dialog, wxPRINTID_RANGE);
    ASSERT_TRUE(toFile && setup && range);
    EXPECT_EQ(ButtonMnemonic(toFile->GetConnectWidget()), 'f');
    EXPECT_EQ(ButtonMnemonic(setup->GetHandle()), 's');
    EXPECT_EQ(range->GetString(0), wxS("All"));
    EXPECT_EQ(range->GetString(1), wxS("Pages"));

    const struct {
        wxWindowID id;
        const char* name;
    } fields[] = {{wxPRINTID_FROM, "From:"}, {wxPRINTID_TO, "To:"}, {wxPRINTID_COPIES, "Copies:"}};
    for (const auto& field : fields) {
        wxTextCtrl* text = Control<wxTextCtrl>(&dialog, field.id);
        ASSERT_NE(text, nullptr) << field.name;
        EXPECT_EQ(GetAccessibleName(text), wxString(field.name));
        EXPECT_NE(kalto_test::Child<wxStaticText>(&dialog, field.name), nullptr) << field.name;
    }
}

// Alt and a label's letter reach its control: the fields take the focus,
// the choices are made.
TEST_F(PrintDialogTest, AltAndTheLetterReachEachFieldAndMakeEachChoice)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPrintDialog dialog(nullptr, &data_);
    wxRadioBox* range = Control<wxRadioBox>(&dialog, wxPRINTID_RANGE);
    wxCheckBox* toFile = Control<wxCheckBox>(&dialog, wxPRINTID_PRINTTOFILE);
    ASSERT_TRUE(range && toFile);
    kalto_test::WhenModalShown user([&](GtkWindow* window) {
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, wxS("print_dialog")).empty());
        const struct {
            char key;
            wxWindowID field;
        } fields[] = {{'r', wxPRINTID_FROM}, {'t', wxPRINTID_TO}, {'i', wxPRINTID_COPIES}};
        for (const auto& field : fields) {
            PressKey(field.key, wxMOD_ALT);
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.FindWindow(field.field); }))
                << "Alt+" << field.key;
        }
        PressKey('p', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return range->GetSelection() == 1; })) << "Alt+P";
        PressKey('a', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return range->GetSelection() == 0; })) << "Alt+A";
        PressKey('f', wxMOD_ALT);
        EXPECT_TRUE(WaitFor([&] { return toFile->GetValue(); })) << "Alt+F";
        PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(user.Ran());
}

TEST_F(PrintDialogTest, ScreenshotUnderTheChineseCatalogue)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    KaltoPrintDialog dialog(nullptr, &data_);
    EXPECT_EQ(Control<wxCheckBox>(&dialog, wxPRINTID_PRINTTOFILE)->GetLabel(), wxGetTranslation(wxS("Print to &File")));
    dialog.Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
    EXPECT_FALSE(kalto_test::SaveScreenshot(&dialog, wxS("print_dialog_zh_TW")).empty());
}

}  // namespace
