// The menu bar, the status bar and the icons on a real frame: what GTK is
// given, in English and in Traditional Chinese.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/stockitem.h>

#include <map>
#include <string>

#include "app/kalto_icons.h"
#include "app/kalto_menus.h"
#include "app/kalto_status_bar.h"
#include "app_fixture.h"
#include "captured_stderr.h"
#include "kalto_gui_test.h"
#include "kalto_test_catalogue.h"

namespace {

// Gives each test a frame of its own, made after GuiTest::SetUp and gone before GuiTest::TearDown.
// Menu bars and status bars set on it belong to it, so the tests don't delete them.
class FrameTest : public kalto_test::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "Kalto");
    }
    void TearDown() override
    {
        // Deleting ends the frame at once, whereas Destroy() would leave it for idle time, after
        // the base fixture has been torn down.
        delete frame_;
        GuiTest::TearDown();
    }

    // Builds the menu bar as the main window does and sets it on the frame.
    wxMenuBar* BuildOnFrame()
    {
        MenuBarHooks hooks;
        hooks.openRecent = new wxMenu;
        // Appends nothing and only counts, so a test can check that the builder asks for the
        // export items exactly once.
        hooks.appendExportItems = [this](wxMenu*) { ++exportHookCalls_; };
        hooks.appendBrailleModeItems = AppendBrailleModeMenuItems;
        hooks.displayName = "Kalto";
        wxMenuBar* bar = BuildMenuBar(hooks);
        // The frame takes ownership of the bar, so the returned pointer holds until TearDown.
        frame_->SetMenuBar(bar);
        return bar;
    }

    wxFrame* frame_ = nullptr;
    int exportHookCalls_ = 0;
};

// Walks submenus recursively and adds to the caller's map, so one map passed for several menus
// gives totals for the whole bar. Submenu holders and separators are left out, as they are not
// commands.
void CountIds(wxMenu* menu, std::map<int, int>& counts)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu())
            CountIds(item->GetSubMenu(), counts);
        else if (!item->IsSeparator())
            ++counts[item->GetId()];
    }
}

// Works from the command table to the bar: each command must occur exactly once, with the right
// kind and key. Labels are not compared, which lets the same check serve both languages.
void ExpectItemsMatchTheTable(wxMenuBar* bar)
{
    std::map<int, int> counts;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CountIds(bar->GetMenu(i), counts);
    for (const MenuItemSpec& spec : AllMenuCommands()) {
        // A command absent from the bar gets a fresh zero from operator[], so it fails here just
        // as a duplicate does.
        EXPECT_EQ(counts[spec.id], 1) << spec.label;
        wxMenuItem* item = bar->FindItem(spec.id);
        // A failed ASSERT leaves this helper only; the calling test carries on after it.
        ASSERT_NE(item, nullptr) << spec.label;
        // The toolkit counts radio items as checkable too, so the radio test below is what tells
        // the two kinds apart.
        EXPECT_EQ(item->IsCheckable(), spec.kind == MenuItemKind::Check || spec.kind == MenuItemKind::Radio)
            << spec.label;
        EXPECT_EQ(item->IsRadio(), spec.kind == MenuItemKind::Radio) << spec.label;
        // The toolkit gives standard ids its stock help text whatever is
        // passed; the window never shows help texts.
        if (!wxIsStockID(spec.id)) {
            EXPECT_TRUE(item->GetHelp().empty()) << spec.label;
        }
        wxAcceleratorEntry expected;
        bool hasKey = *spec.accelerator && expected.FromString(spec.accelerator);
        // GetAccel returns a new object that the caller must delete, or null when the item has no
        // key.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        // Stops when only one side has a key, so that the comparisons below never read through a
        // null accelerator.
        ASSERT_EQ(accel != nullptr, hasKey) << spec.label;
        if (hasKey) {
            EXPECT_EQ(accel->GetFlags(), expected.GetFlags()) << spec.label;
            EXPECT_EQ(accel->GetKeyCode(), expected.GetKeyCode()) << spec.label;
        }
    }
}

TEST_F(FrameTest, TheMenuBarCarriesEveryCommandOnceWithItsKey)
{
    wxMenuBar* bar = BuildOnFrame();
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    EXPECT_EQ(bar->GetMenuLabel(2), "Forma&t");
    EXPECT_EQ(exportHookCalls_, 1);
    ExpectItemsMatchTheTable(bar);
    // GetItemLabelText strips the mnemonic mark and the key, while GetItemLabel on the next line
    // keeps both.
    EXPECT_EQ(bar->FindItem(wxID_ABOUT)->GetItemLabelText(), "About Kalto...");
    EXPECT_EQ(bar->FindItem(CommandId::SwitchPane)->GetItemLabel(), "&To Text Window\tF6");
}

TEST_F(FrameTest, InTraditionalChineseLabelsChangeAndKeysStay)
{
    // Staged before the bar is built, so that the labels are made from the Chinese texts.
    kalto_test::StagedChineseCatalogue chinese;
    wxMenuBar* bar = BuildOnFrame();
    EXPECT_EQ(bar->GetMenuLabel(0), wxString::FromUTF8("檔案(&F)"));
    EXPECT_EQ(bar->GetMenuLabel(4), wxString::FromUTF8("說明(&H)"));
    ExpectItemsMatchTheTable(bar);
    EXPECT_EQ(bar->FindItem(wxID_PASTE)->GetItemLabel(), wxString::FromUTF8("貼上(&P)\tCtrl+V"));
    EXPECT_EQ(bar->FindItem(wxID_INDENT)->GetItemLabel(), wxString::FromUTF8("增加(&M)\tF7"));
    frame_->Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame_, false));
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, wxS("menu_bar_zh_TW")).empty());
}

TEST_F(FrameTest, TheContextMenuUsesTheEditCommands)
{
    std::unique_ptr<wxMenu> menu(BuildContextMenu());
    std::vector<int> ids;
    for (wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->GetId());
    // Separators appear as wxID_SEPARATOR, so the list fixes the grouping as well as the order.
    EXPECT_EQ(ids, (std::vector<int>{wxID_UNDO, wxID_REDO, wxID_SEPARATOR, wxID_CUT, wxID_COPY, wxID_PASTE, wxID_CLEAR,
                                     wxID_SEPARATOR, CommandId::ParagraphProperties}));
    EXPECT_EQ(menu->FindItem(wxID_UNDO)->GetItemLabel(), "&Undo\tCtrl+Z");
}

TEST_F(FrameTest, TheStatusBarHasSixProportionalFields)
{
    auto* bar = new KaltoStatusBar(frame_, 0, wxSTB_DEFAULT_STYLE, "status_line");
    frame_->SetStatusBar(bar);
    bar->SetStandardWidths();
    ASSERT_EQ(bar->GetFieldsCount(), 6);
    // Negative widths are shares of the free space, not pixels. They add up to 11, so the first
    // field gets four elevenths of it, about 400 of 1100 pixels.
    const int widths[] = {-4, -2, -2, -1, -1, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bar->GetStatusWidth(i), widths[i]) << i;
    EXPECT_EQ(bar->GetName(), "status_line");
    bar->SetStatusText(TypingFieldText(false), KaltoStatusBar::TypingField);
    EXPECT_EQ(bar->GetStatusText(KaltoStatusBar::TypingField), "INS");
    // A screen reader hears the fields that hold text.
    bar->SetStatusText(PaneFieldText(PaneKind::Braille), KaltoStatusBar::PaneField);
    AtkObject* accessible = gtk_widget_get_accessible(bar->GetConnectWidget());
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_STATUSBAR);
    // The typing field was written first, yet the pane comes first in the name, and the fields
    // left empty add nothing.
    EXPECT_STREQ(atk_object_get_name(accessible), "BRL, INS");
}

// GTK gives a new window a few pixels before its real size; the fields
// written meanwhile have no room, and their empty rectangles must not reach
// GTK ("pixman_region32_init_rect: Invalid rectangle passed").
TEST_F(FrameTest, AFieldWrittenBeforeTheBarHasItsSizeIsKeptQuietly)
{
    auto* bar = new KaltoStatusBar(frame_, 0, wxSTB_DEFAULT_STYLE, "status_line");
    frame_->SetStatusBar(bar);
    bar->SetStandardWidths();
    frame_->Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame_, false));
    // One pixel of height leaves the fields no room, which recreates the early state after the
    // frame has already been drawn.
    bar->SetSize(294, 1);
    std::string written;
    {
        // The capture covers just the writes, so messages from showing the window cannot be taken
        // for theirs. The text is read while the capture still exists.
        CapturedStderr captured;
        for (int field = 0; field < KaltoStatusBar::FieldCount; ++field)
            bar->SetStatusText(PaneFieldText(PaneKind::Braille), field);
        written = captured.Text();
    }
    EXPECT_EQ(written.find("Invalid rectangle"), std::string::npos) << written;
    EXPECT_EQ(bar->GetStatusText(KaltoStatusBar::PaneField), "BRL") << "the text is kept for the next paint";
}

TEST_F(FrameTest, TheIconsLoadAsToolkitIcons)
{
    for (ProgramImage which : {ProgramImage::AppIcon, ProgramImage::OrvaneLogo, ProgramImage::TesmarLogo}) {
        wxIcon icon = LoadProgramIcon(which);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(icon.GetWidth(), 64);
        EXPECT_EQ(icon.GetHeight(), 64);
    }
    frame_->SetIcon(LoadProgramIcon(ProgramImage::AppIcon));
    // An exact-size lookup gives an invalid icon when no size matches, so this shows that the
    // frame holds the 64-pixel icon unscaled.
    EXPECT_TRUE(frame_->GetIcons().GetIconOfExactSize(64).IsOk());
}

}  // namespace
