#include "dialogs/kalto_page_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "dialog_test_support.h"
#include "dialogs/kalto_accessible.h"
#include "dialogs/kalto_app_globals.h"

namespace {

using kalto_test::Child;
using kalto_test::Click;
using kalto_test::MessageBoxAnswers;
using kalto_test::WaitFor;

const int kSize[2] = {40, 26};
const int kMargins[4] = {1, 2, 3, 4};  // top, right, bottom, left

class PageDialogTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        saved_ = AppConfig;
        AppConfig = &config_.Config();
    }
    void TearDown() override
    {
        AppConfig = saved_;
        GuiTest::TearDown();
    }

    // Every key of the configuration with its value, as "key=value" lines.
    std::string StoredKeys()
    {
        std::string keys;
        CollectKeys(wxS("/"), keys);
        return keys;
    }

    // What the configuration file holds now, without flushing it first.
    std::string FileOnDisk()
    {
        std::ifstream in(std::string(config_.Path().utf8_str()));
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    kalto_test::TempConfig config_;
    MessageBoxAnswers boxes_;

private:
    void CollectKeys(const wxString& group, std::string& keys)
    {
        wxFileConfig& config = config_.Config();
        config.SetPath(group);
        wxString name;
        long index = 0;
        for (bool more = config.GetFirstEntry(name, index); more; more = config.GetNextEntry(name, index))
            keys += std::string((config.GetPath() + wxS("/") + name + wxS("=") + config.Read(name)).utf8_str()) + "\n";
        std::vector<wxString> groups;
        for (bool more = config.GetFirstGroup(name, index); more; more = config.GetNextGroup(name, index))
            groups.push_back(name);
        for (const wxString& child : groups)
            CollectKeys(config.GetPath() + wxS("/") + child, keys);
        config.SetPath(wxS("/"));
    }

    wxConfigBase* saved_ = nullptr;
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
    KaltoPageDialog dialog;
    dialog.SetValues(kSize, kMargins, 2);
    wxString shot;
    kalto_test::WhenModalShown press([&](GtkWindow* window) {
        EXPECT_EQ(wxWindow::FindFocus(), dialog.FindWindow(wxID_OK));
        wxTextCtrl* width = Child<wxTextCtrl>(&dialog, "Width:");
        width->SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == width; }));
        width->SelectAll();
        kalto_test::Type("32");
        EXPECT_TRUE(WaitFor([&] { return width->GetValue() == wxS("32"); }));
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(&dialog));
        shot = kalto_test::SaveScreenshot(window, wxS("page_setup_dialog"));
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
    EXPECT_EQ(StoredKeys(), "");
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
        Click(dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() == 1; }));
        // After the seven checks, the largest page.
        Child<wxTextCtrl>(&dialog, "Right:")->SetValue("19");
        Child<wxTextCtrl>(&dialog, "Height:")->SetValue("99999999999");
        Click(dialog.FindWindow(wxID_OK));
        EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() == 2; }));
        stayedOpen = dialog.IsModal();
        Click(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes_.Messages(), (std::vector<wxString>{wxS("Horizontal margins must leave sufficient width for text."),
                                                         wxS("Page height cannot be greater than 10000.")}));
    for (const auto& box : boxes_.seen) {
        EXPECT_EQ(box.parent, &dialog);
        EXPECT_EQ(box.style & (wxICON_MASK | wxOK), wxICON_ERROR | wxOK);
    }
}

TEST_F(PageDialogTest, SaveAsDefaultsWritesTheSevenKeysAndTheDialogStaysOpen)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    KaltoPageDialog dialog;
    dialog.SetValues(kSize, kMargins, 3);
    std::string onDiskWhileOpen;
    bool stayedOpen = false;
    kalto_test::WhenModalShown press([&](GtkWindow*) {
        // Failing values write nothing.
        Child<wxTextCtrl>(&dialog, "Indent:")->SetValue("40");
        Click(dialog.FindWindow(wxID_SAVEAS));
        EXPECT_TRUE(WaitFor([&] { return boxes_.seen.size() == 1; }));
        EXPECT_EQ(StoredKeys(), "");
        Child<wxTextCtrl>(&dialog, "Indent:")->SetValue("3");
        Click(dialog.FindWindow(wxID_SAVEAS));
        EXPECT_TRUE(WaitFor([&] { return !FileOnDisk().empty(); }));
        onDiskWhileOpen = FileOnDisk();
        stayedOpen = dialog.IsModal();
        kalto_test::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes_.Messages(), std::vector<wxString>{wxS("Indent size must be less than page width.")});
    const std::string seven =
        "/page/height=26\n/page/indent=3\n/page/width=40\n"
        "/page/margin/bottom=3\n/page/margin/left=4\n/page/margin/right=2\n/page/margin/top=1\n";
    // Cancel keeps what was saved; the file had it before the dialog closed.
    EXPECT_EQ(StoredKeys(), seven);
    EXPECT_NE(onDiskWhileOpen.find("width=40"), std::string::npos);
    EXPECT_NE(onDiskWhileOpen.find("left=4"), std::string::npos);
}

}  // namespace
