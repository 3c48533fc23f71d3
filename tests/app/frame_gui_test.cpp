// The main window under Xvfb with a window manager: its interface as start-up
// builds it, the commands connected so far and the disabled rest, the keys
// of the menus, pane switching with its one freeze, the status fields and
// sounds, the title, the Braille Mode announcements, and closing.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statbox.h>

#include <map>
#include <set>
#include <vector>

#include "app/kalto_menus.h"
#include "app/kalto_status.h"
#include "dialogs/kalto_app_globals.h"
#include "document/kalto_framework_file.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_names.h"
#include "frame_fixture.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::PressKey;
using kalto_test::WaitFor;

// Every menu id of the window: the command table, the Braille Mode items and
// the recent files.
std::vector<int> AllMenuIds()
{
    std::vector<int> ids;
    for (const MenuItemSpec& item : AllMenuCommands())
        ids.push_back(item.id);
    for (int id = wxID_FILE1; id <= wxID_FILE9; ++id)
        ids.push_back(id);
    return ids;
}

// Whether the menu bar shows the item enabled after an update pass.
bool ShownEnabled(wxFrame* frame, int id)
{
    frame->UpdateWindowUI();
    wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
    return item && item->IsEnabled();
}

// Records the menu commands that reach the window for some ids and keeps
// those ids enabled, in front of the window's own handlers.
class CommandRecorder : public wxEvtHandler {
public:
    CommandRecorder(wxFrame* frame, std::set<int> ids) : frame_(frame), ids_(std::move(ids))
    {
        Bind(wxEVT_MENU, &CommandRecorder::OnMenu, this);
        Bind(wxEVT_UPDATE_UI, &CommandRecorder::OnUpdate, this);
        frame_->PushEventHandler(this);
    }
    ~CommandRecorder() override { frame_->RemoveEventHandler(this); }
    std::vector<int> seen;

private:
    void OnMenu(wxCommandEvent& event)
    {
        if (!ids_.count(event.GetId())) {
            event.Skip();
            return;
        }
        seen.push_back(event.GetId());
    }
    void OnUpdate(wxUpdateUIEvent& event)
    {
        if (ids_.count(event.GetId()))
            event.Enable(true);
        else
            event.Skip();
    }

    wxFrame* frame_;
    std::set<int> ids_;
};

const char kTwoPages[] =
    "S\nF\n"
    "P : abc {ABC}\n"
    "P : def {DEF}\n";

TEST_F(MainWindowTest, TheWindowIsBuiltAsTheUserMeetsIt)
{
    Build();
    ASSERT_TRUE(Show());
    EXPECT_EQ(frame_->GetTitle(), "doc1.klt - Kalto");
    KaltoEditor* braille = frame_->GetBraillePane();
    KaltoEditor* text = frame_->GetTextPane();
    EXPECT_EQ(braille->GetName(), "Braille Window");
    EXPECT_EQ(text->GetName(), "Text Window");
    wxSplitterWindow* splitter = wxDynamicCast(braille->GetParent()->GetParent(), wxSplitterWindow);
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(splitter->GetWindow1(), braille->GetParent());
    EXPECT_EQ(splitter->GetWindow2(), text->GetParent());
    EXPECT_EQ(splitter->GetMinimumPaneSize(), 60);
    EXPECT_LT(braille->GetScreenPosition().y, text->GetScreenPosition().y);
    EXPECT_NEAR(braille->GetParent()->GetSize().GetHeight(), text->GetParent()->GetSize().GetHeight(), 8);
    EXPECT_EQ(frame_->GetStatusBar()->GetFieldsCount(), 6);
    EXPECT_EQ(StatusText(KaltoStatusBar::ModeField), "Canton");
    EXPECT_EQ(StatusText(KaltoStatusBar::WidthField), "Half");
    EXPECT_EQ(StatusText(KaltoStatusBar::TypingField), "INS");
    EXPECT_EQ(StatusText(KaltoStatusBar::PaneField), "BRL");
    EXPECT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::PositionField) == "Pg 1   Sect 1   Fld 1   1/1"; }));
    EXPECT_EQ(StatusText(KaltoStatusBar::RowField), "Row 1   Col 1");
    EXPECT_TRUE(sounds_->Played().empty());
}

TEST_F(MainWindowTest, ConnectedCommandsWorkAndEveryOtherMenuIdIsDisabled)
{
    Build();
    const std::set<int> connected = {wxID_EXIT, CommandId::SwitchPane, 42, 43, 44, 45, 46, 47};
    for (int id : AllMenuIds()) {
        EXPECT_EQ(frame_->IsCommandConnected(id), connected.count(id) > 0) << id;
        if (frame_->GetMenuBar()->FindItem(id))
            EXPECT_EQ(ShownEnabled(frame_, id), connected.count(id) > 0) << id;
    }
    // The context menu's items reach the same rule.
    std::unique_ptr<wxMenu> context(BuildContextMenu());
    for (wxMenuItem* item : context->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        wxUpdateUIEvent event(item->GetId());
        event.SetEventObject(context.get());
        frame_->ProcessWindowEvent(event);
        EXPECT_TRUE(event.GetSetEnabled() && !event.GetEnabled()) << item->GetId();
    }
}

}  // namespace
