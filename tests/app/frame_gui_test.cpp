// The main window under Xvfb with a window manager: its interface as start-up
// builds it, the commands connected so far and the disabled rest, the keys
// of the menus, pane switching with its one freeze, the status fields and
// sounds, the title, the Braille Mode announcements, and closing.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stockitem.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/kalto_app_globals.h"
#include "app/kalto_menus.h"
#include "app/kalto_startup.h"
#include "app/kalto_status_bar.h"
#include "dialogs/kalto_instant_message_dialog.h"
#include "editor/kalto_editor.h"
#include "editor/kalto_editor_names.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"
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

// A document of three pages of 26 lines, one phrase per line.
std::string ThreePages()
{
    std::string description = "S\nF\n";
    for (int i = 0; i < 70; ++i)
        description += "P : line {line}\n";
    return description;
}

// The frame's GTK title changes.
void CountTitleChange(GObject*, GParamSpec*, gpointer count)
{
    ++*static_cast<int*>(count);
}

TEST_F(MainWindowTest, TheWindowIsBuiltAsTheUserMeetsIt)
{
    Build();
    ASSERT_TRUE(Show());
    EXPECT_TRUE(frame_->GetTitle().Matches("doc*.klt - Kalto")) << frame_->GetTitle();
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
    std::set<int> connected = {wxID_EXIT, CommandId::SwitchPane, 42, 43, 44, 45, 46, 47};
    // The Format menu.
    for (int id : {0, 3, 4, 5, 6, 7, 8, 11, 12, 13, int(wxID_JUSTIFY_LEFT), int(wxID_JUSTIFY_CENTER),
                   int(wxID_JUSTIFY_RIGHT), int(wxID_INDENT), int(wxID_UNINDENT)})
        connected.insert(id);
    // The Options and Help menus; four of them wait for a selection or a
    // phrase with text, which a new document has not.
    using namespace CommandId;
    connected.insert({Overwrite, FullWidth, CustomTranslation, AutoTranslate, ManualTranslate, LockTranslation,
                      MergePhrases, Font, ParagraphMarks, HighlightPhraseModes, PageFlipSoundEffect, wxID_HELP,
                      wxID_ABOUT});
    const std::set<int> waiting = {CustomTranslation, AutoTranslate, ManualTranslate, MergePhrases};
    // The Edit menu; the history and the selection have update rules of
    // their own, which an empty document disables.
    const std::set<int> ownRule = {wxID_UNDO, wxID_REDO, wxID_CUT, wxID_COPY, wxID_CLEAR};
    connected.insert(ownRule.begin(), ownRule.end());
    connected.insert({wxID_PASTE, wxID_SELECTALL, MarkManualSelection, RealizeManualSelection, wxID_FIND, wxID_REPLACE,
                      FindNext, wxID_REPLACE_ALL, Goto});
    // The File menu, with the recent files.
    connected.insert({wxID_NEW,   wxID_OPEN,  wxID_SAVE,  wxID_SAVEAS, CommandId::Import, 27,
                      28,         29,         30,         31,          wxID_PAGE_SETUP,   wxID_PREVIEW,
                      wxID_PRINT, wxID_FILE1, wxID_FILE2, wxID_FILE3,  wxID_FILE4,        wxID_FILE5,
                      wxID_FILE6, wxID_FILE7, wxID_FILE8, wxID_FILE9});
    for (int id : AllMenuIds()) {
        EXPECT_EQ(frame_->IsCommandConnected(id), connected.count(id) > 0) << id;
        if (frame_->GetMenuBar()->FindItem(id) && !ownRule.count(id)) {
            EXPECT_EQ(ShownEnabled(frame_, id), connected.count(id) > 0 && !waiting.count(id)) << id;
        }
    }
    // The context menu's items reach the same rule.
    std::unique_ptr<wxMenu> context(BuildContextMenu());
    for (wxMenuItem* item : context->GetMenuItems()) {
        if (item->IsSeparator() || connected.count(item->GetId()))
            continue;
        wxUpdateUIEvent event(item->GetId());
        event.SetEventObject(context.get());
        frame_->ProcessWindowEvent(event);
        if (connected.count(item->GetId()))
            EXPECT_FALSE(event.GetSetEnabled() && !event.GetEnabled()) << item->GetId();
        else
            EXPECT_TRUE(event.GetSetEnabled() && !event.GetEnabled()) << item->GetId();
    }
}

TEST_F(MainWindowTest, TheIndentKeysReachFourDistinctCommands)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    const int firstLineMore = CommandId::FirstLineIndentMore;
    const int firstLineLess = CommandId::FirstLineIndentLess;
    CommandRecorder recorder(frame_, {wxID_INDENT, wxID_UNINDENT, firstLineMore, firstLineLess});
    frame_->UpdateWindowUI();
    PressKey(WXK_F7);
    PressKey(WXK_F7, wxMOD_SHIFT);
    PressKey(WXK_F8);
    PressKey(WXK_F8, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return recorder.seen.size() == 4; }));
    EXPECT_EQ(recorder.seen, (std::vector<int>{wxID_INDENT, wxID_UNINDENT, firstLineMore, firstLineLess}));
}

// Types 香港 Hong Kong into the text pane and returns the first phrase, 香港,
// whose braille is longer than its text.
DocNode* PutHongKong(KaltoFrame* frame)
{
    frame->GetTextPane()->Model().InsertTextAtCaret(nullptr, "\xe9\xa6\x99\xe6\xb8\xaf Hong Kong");
    // The panes catch up once the edit's command is over.
    wxTheApp->ProcessPendingEvents();
    return frame->GetDocument()->Head()->FindNext(NODE_PHRASE, NODE_END);
}

TEST_F(MainWindowTest, SwitchingPanesCarriesTheCaretIntoTheOtherScript)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    KaltoEditor* text = frame_->GetTextPane();
    // The braille caret at the end of the first phrase.
    DocNode* phrase = PutHongKong(frame_);
    ASSERT_NE(phrase, nullptr);
    int cells = phrase->AsPhrase()->braille.CharCount();
    ASSERT_NE(cells, phrase->AsPhrase()->text.CharCount());
    braille->Model().SetCaretPosition(phrase, cells);
    braille->Model().StartSelection();
    braille->Model().SetCaretPosition(phrase, 0);
    text->Model().StartSelection();

    PressKey(WXK_F6);
    ASSERT_TRUE(WaitForFocus(text));
    DocNode* node = nullptr;
    int offset = -1;
    text->Model().GetCaretPosition(&node, &offset);
    EXPECT_EQ(node, phrase);
    EXPECT_EQ(offset, 0);
    EXPECT_TRUE(text->Model().IsSelectionEmpty()) << "the pane switched to starts without a selection";
    EXPECT_TRUE(braille->Model().IsSelectionEmpty()) << "the pane left loses its selection";
    EXPECT_FALSE(frame_->IsFrozen());
    EXPECT_TRUE(static_cast<wxStaticBoxSizer*>(text->GetContainingSizer())->GetStaticBox()->GetFont().GetWeight() ==
                wxFONTWEIGHT_BOLD);
    EXPECT_EQ(frame_->GetMenuBar()->FindItem(CommandId::SwitchPane)->GetItemLabel(), "&To Braille Window\tF6");

    // Back with Ctrl+Tab, from the text caret moved to the phrase's end.
    text->Model().SetCaretPosition(phrase, phrase->AsPhrase()->text.CharCount());
    PressKey(WXK_TAB, wxMOD_CONTROL);
    ASSERT_TRUE(WaitForFocus(braille));
    braille->Model().GetCaretPosition(&node, &offset);
    EXPECT_EQ(node, phrase);
    EXPECT_EQ(offset, cells);
    EXPECT_EQ(frame_->GetMenuBar()->FindItem(CommandId::SwitchPane)->GetItemLabel(), "&To Text Window\tF6");
}

// The position fields follow the caret of the pane just activated at once,
// not at the next key: braille cells and text characters count differently.
TEST_F(MainWindowTest, TheStatusFollowsTheCaretOfThePaneJustActivated)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    KaltoEditor* text = frame_->GetTextPane();
    DocNode* phrase = PutHongKong(frame_);
    ASSERT_NE(phrase, nullptr);
    const struct {
        bool toText;  // from the braille pane to the text pane, else back
        const char* keys;
        int key;
        int modifiers;
        const char* before;
        const char* after;
    } cases[] = {
        {true, "F6", WXK_F6, wxMOD_NONE, "Row 1   Col 6", "Row 1   Col 3"},
        {false, "Ctrl+Tab", WXK_TAB, wxMOD_CONTROL, "Row 1   Col 3", "Row 1   Col 6"},
        {true, "Ctrl+Tab", WXK_TAB, wxMOD_CONTROL, "Row 1   Col 6", "Row 1   Col 3"},
        {false, "F6", WXK_F6, wxMOD_NONE, "Row 1   Col 3", "Row 1   Col 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.toText ? " to the text pane" : " to the braille pane"));
        // The caret at the end of the first phrase, 香港 and its cells.
        KaltoEditor* from = c.toText ? braille : text;
        KaltoEditor* to = c.toText ? text : braille;
        from->Model().SetCaretPosition(phrase, phrase->AsPhrase()->GetString(from->Model().Kind()).CharCount());
        ASSERT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::RowField) == c.before; }))
            << StatusText(KaltoStatusBar::RowField);
        PressKey(c.key, c.modifiers);
        ASSERT_TRUE(WaitForFocus(to));
        EXPECT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::RowField) == c.after; }))
            << StatusText(KaltoStatusBar::RowField);
    }
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame_));
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, wxS("status_after_pane_switch")).empty());
}

TEST_F(MainWindowTest, InTraditionalChineseTheKeysStillWork)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    kalto_test::StagedChineseCatalogue chinese;
    ASSERT_TRUE(chinese.Loaded());
    Build();
    ASSERT_TRUE(Show());
    wxMenuBar* bar = frame_->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(0), wxString::FromUTF8("\xe6\xaa\x94\xe6\xa1\x88(&F)"));
    wxString toText = bar->FindItem(CommandId::SwitchPane)->GetItemLabel();
    EXPECT_TRUE(toText.EndsWith("\tF6")) << toText;
    EXPECT_NE(toText, "&To Text Window\tF6");
    PressKey(WXK_F6);
    ASSERT_TRUE(WaitForFocus(frame_->GetTextPane()));
    EXPECT_EQ(StatusText(KaltoStatusBar::PaneField), wxGetTranslation("TXT"));
    // The relabelled item keeps its key.
    wxString toBraille = bar->FindItem(CommandId::SwitchPane)->GetItemLabel();
    EXPECT_NE(toBraille, toText);
    EXPECT_TRUE(toBraille.EndsWith("\tF6")) << toBraille;
    PressKey(WXK_F6);
    EXPECT_TRUE(WaitForFocus(frame_->GetBraillePane()));
}

TEST_F(MainWindowTest, TwoSwitchesBeforeTheFocusArrivesFreezeOnceAndThawOnce)
{
    // Hidden, the window never gets the focus: the panes never report it.
    Build();
    wxCommandEvent none;
    frame_->SwitchPane(none);
    frame_->SwitchPane(none);
    EXPECT_TRUE(frame_->IsFrozen());
    EXPECT_TRUE(WaitFor([&] { return !frame_->IsFrozen(); })) << "thawed without a focus report";
    EXPECT_FALSE(frame_->IsThawPending());

    // Shown and active, the reports come: still one freeze and one thaw (a
    // second thaw would assert, a second freeze would keep it frozen). The
    // text pane took the focus the hidden switches gave it.
    frame_->Show();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame_));
    if (!kalto_test::HasWindowManager())
        return;
    ASSERT_TRUE(WaitForFocus(frame_->GetTextPane()));
    frame_->SwitchPane(none);
    frame_->SwitchPane(none);
    EXPECT_TRUE(frame_->IsFrozen());
    EXPECT_TRUE(WaitFor([&] { return !frame_->IsFrozen(); }));
    EXPECT_TRUE(WaitForFocus(frame_->GetTextPane()));
    EXPECT_FALSE(frame_->IsFrozen());
}

TEST_F(MainWindowTest, AnUnchangedTitleIsNotWrittenAgain)
{
    Build(SaveDocument("S\nF\nP : abc {ABC}\n"));
    EXPECT_EQ(frame_->GetTitle(), "story.klt - Kalto");
    int changes = 0;
    g_signal_connect(frame_->GetHandle(), "notify::title", G_CALLBACK(CountTitleChange), &changes);
    frame_->SetName("unchanged");
    frame_->UpdateTitle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(frame_->GetName(), "unchanged");
    frame_->GetDocument()->MarkChangedOutsideHistory();
    frame_->UpdateTitle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(frame_->GetTitle(), "story.klt * - Kalto");
    EXPECT_EQ(frame_->GetName(), "story.klt * - Kalto");
    g_signal_handlers_disconnect_by_func(frame_->GetHandle(), reinterpret_cast<gpointer>(CountTitleChange), &changes);
}

TEST_F(MainWindowTest, NotificationsOfOtherWindowsAndOtherCodesAreIgnored)
{
    Build();
    wxStatusBar* bar = frame_->GetStatusBar();
    bar->SetStatusText("", KaltoStatusBar::PaneField);
    bar->SetStatusText("", KaltoStatusBar::PositionField);
    frame_->SetTitle("untouched");
    KaltoEditor* braille = frame_->GetBraillePane();
    auto post = [&](int id, int code) {
        wxCommandEvent event(wxEVT_TEXT, id);
        event.SetInt(code);
        frame_->GetEventHandler()->ProcessEvent(event);
    };
    for (int code : {0, 1, 2})
        post(wxID_HIGHEST + 99, code);
    for (int code : {4, 5, 6, 7, 8, -1})
        post(braille->GetId(), code);
    EXPECT_EQ(StatusText(KaltoStatusBar::PaneField), "");
    EXPECT_EQ(StatusText(KaltoStatusBar::PositionField), "");
    EXPECT_EQ(frame_->GetTitle(), "untouched");
    // The same codes from a pane are taken.
    post(braille->GetId(), PaneFocused);
    EXPECT_EQ(StatusText(KaltoStatusBar::PaneField), "BRL");
    post(braille->GetId(), CaretMoved);
    EXPECT_EQ(StatusText(KaltoStatusBar::PositionField), "Pg 1   Sect 1   Fld 1   1/1");
    // The document tells of its changes itself.
    frame_->GetDocument()->NotifyWatchers(DocumentChange{DOCUMENT_CONTENT, nullptr});
    EXPECT_TRUE(frame_->GetTitle().Matches("doc*.klt - Kalto")) << frame_->GetTitle();
}

TEST_F(MainWindowTest, PageTurnsSoundAndThePositionFieldsFollowTheCaret)
{
    Build(SaveDocument(ThreePages()));
    ASSERT_TRUE(Show());
    ASSERT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::PositionField) == "Pg 1   Sect 1   Fld 1   1/3"; }));
    KaltoEditor* braille = frame_->GetBraillePane();
    ASSERT_TRUE(braille->Model().GotoPosition(2, 3, 1));
    EXPECT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::PositionField) == "Pg 2   Sect 1   Fld 1   2/3"; }));
    EXPECT_EQ(StatusText(KaltoStatusBar::RowField), "Row 3   Col 1");
    ASSERT_TRUE(braille->Model().GotoPosition(2, 5, 2));
    EXPECT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::RowField) == "Row 5   Col 2"; }));
    ASSERT_TRUE(braille->Model().GotoPosition(1, 1, 1));
    EXPECT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::PositionField) == "Pg 1   Sect 1   Fld 1   1/3"; }));
    EXPECT_EQ(sounds_->Played(), (std::vector<PageTurn>{PageTurn::Down, PageTurn::Up}));
    // The text pane follows the braille caret's row.
    EXPECT_EQ(frame_->GetTextPane()->Model().Selection().caretRow, braille->Model().Selection().caretRow);

    // A new document forgets the page: its first report is silent.
    ASSERT_TRUE(braille->Model().GotoPosition(3, 1, 1));
    ASSERT_TRUE(WaitFor([&] { return sounds_->Played().size() == 3; }));
    frame_->ResetDocument();
    EXPECT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::PositionField) == "Pg 1   Sect 1   Fld 1   1/1"; }));
    EXPECT_EQ(sounds_->Played().size(), 3u);
}

TEST_F(MainWindowTest, BrailleModeIsSetAndAnnounced)
{
    Build();
    ASSERT_TRUE(Show());
    frame_->ProcessCommand(CommandId::BrailleModeFirst + 1);
    KaltoInstantMessageDialog* announcement = ShownDialog<KaltoInstantMessageDialog>();
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->GetTitle(), "Grade 2 U.S. English");
    EXPECT_FALSE(announcement->IsModal());
    EXPECT_EQ(frame_->GetDocument()->NewTextMode(), TranslationMode::UsGrade2);
    EXPECT_EQ(StatusText(KaltoStatusBar::ModeField), "Grade2");
    frame_->UpdateWindowUI();
    EXPECT_TRUE(frame_->GetMenuBar()->FindItem(CommandId::BrailleModeFirst + 1)->IsChecked());
    EXPECT_FALSE(frame_->GetMenuBar()->FindItem(CommandId::BrailleModeLast)->IsChecked());
    EXPECT_FALSE(frame_->GetDocument()->IsModified()) << "a mode is no edit";
    // The mode already set is not announced again.
    ASSERT_TRUE(WaitFor([&] { return !announcement->IsShown(); }));
    frame_->ProcessCommand(CommandId::BrailleModeFirst + 1);
    EXPECT_EQ(ShownDialog<KaltoInstantMessageDialog>(), nullptr);
}

TEST_F(MainWindowTest, ExitClosesTheWindowAndKeepsItsSize)
{
    Build();
    ASSERT_TRUE(Show());
    frame_->SetSize(700, 420);
    ASSERT_TRUE(WaitFor([&] { return frame_->GetSize() == wxSize(700, 420); }));
    bool destroyed = false;
    frame_->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame_)
            destroyed = true;
        event.Skip();
    });
    frame_->ProcessCommand(wxID_EXIT);
    ASSERT_TRUE(WaitFor([&] { return destroyed && wxTopLevelWindows.empty(); }));
    frame_ = nullptr;
    long width = 0;
    long height = 0;
    EXPECT_TRUE(AppConfig->Read("/window/width", &width));
    EXPECT_TRUE(AppConfig->Read("/window/height", &height));
    EXPECT_EQ(width, 700);
    EXPECT_EQ(height, 420);
}

TEST_F(MainWindowTest, AChineseAndEnglishDocumentOnScreen)
{
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* text = frame_->GetTextPane();
    frame_->ActivateTextPane();
    ASSERT_TRUE(WaitForFocus(text));
    text->Model().InsertTextAtCaret(nullptr,
                                    "\xe9\xa6\x99\xe6\xb8\xaf\xe5\xa4\xa9\xe6\x96\x87\xe5\x8f\xb0\xe8\xaa\xaa"
                                    "\xef\xbc\x8c\xe4\xbb\x8a\xe6\x97\xa5\xe5\xa4\x9a\xe9\x9b\xb2\xe3\x80\x82\n"
                                    "The Observatory says it will be cloudy today.\n");
    ASSERT_TRUE(WaitFor([&] { return frame_->GetTitle().Matches("doc*.klt * - Kalto"); })) << frame_->GetTitle();
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(frame_));
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, wxS("main_window")).empty());
}

// One menu as the user meets it: its labels without their key texts.
struct ShownMenu {
    wxString name;
    std::vector<wxString> labels;
};

void CollectMenu(const wxString& name, wxMenu* menu, std::vector<ShownMenu>& out)
{
    ShownMenu shown{name, {}};
    std::vector<std::pair<wxString, wxMenu*>> submenus;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        wxString label = item->GetItemLabel().BeforeFirst('\t');
        shown.labels.push_back(label);
        if (item->IsSubMenu())
            submenus.emplace_back(name + " > " + label, item->GetSubMenu());
    }
    out.push_back(shown);
    for (const auto& submenu : submenus)
        CollectMenu(submenu.first, submenu.second, out);
}

// The menu bar's titles as one menu, then every menu and submenu.
std::vector<ShownMenu> ShownMenus(wxMenuBar* bar)
{
    std::vector<ShownMenu> menus{{wxS("menu bar"), {}}};
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        menus[0].labels.push_back(bar->GetMenuLabel(i));
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectMenu(bar->GetMenuLabel(i), bar->GetMenu(i), menus);
    return menus;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

bool HasHan(const wxString& text)
{
    for (wxUniChar c : text) {
        if (c.GetValue() >= 0x4E00 && c.GetValue() <= 0x9FFF)
            return true;
    }
    return false;
}

// The key that Alt and the underlined letter give, lower case; 0 for none.
wxUniChar AltKey(const wxString& label)
{
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] != '&')
            return wxString(label[i + 1]).Lower()[0];
        ++i;
    }
    return 0;
}

// LANG for the process while it lives, as a user starts the program.
class ProcessLanguage {
public:
    explicit ProcessLanguage(const char* lang)
    {
        const char* old = std::getenv("LANG");
        hadLang_ = old != nullptr;
        oldLang_ = old ? old : "";
        setenv("LANG", lang, 1);
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            unsetenv(name);
    }
    ~ProcessLanguage()
    {
        if (hadLang_)
            setenv("LANG", oldLang_.c_str(), 1);
        else
            unsetenv("LANG");
    }

private:
    bool hadLang_;
    std::string oldLang_;
};

// Start-up's choice of language for every language a user may run under: the
// two the program has a catalogue for get the whole interface in Chinese,
// every other the whole interface in English. In every menu the Alt keys
// tell the items apart.
TEST_F(MainWindowTest, EachInterfaceLanguageSpeaksOneLanguageWithDistinctAltKeys)
{
    const struct {
        const char* lang;
        bool chinese;
    } cases[] = {
        {"en_US.UTF-8", false}, {"zh_TW.UTF-8", true},  {"zh_HK.UTF-8", true},
        {"de_DE.UTF-8", false}, {"zh_CN.UTF-8", false},
    };
    // The labels the program has in English, untranslated.
    Build();
    const std::vector<ShownMenu> english = ShownMenus(frame_->GetMenuBar());
    Close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ProcessLanguage language(c.lang);
        auto catalogue =
            LoadInterfaceCatalogue(ChooseInterfaceLanguage(), wxS(KALTO_STAGE_DIR "/locale"), wxS("kalto"));
        Build();
        const std::vector<ShownMenu> menus = ShownMenus(frame_->GetMenuBar());
        ASSERT_EQ(menus.size(), english.size());
        for (size_t m = 0; m < menus.size(); ++m) {
            const ShownMenu& menu = menus[m];
            ASSERT_EQ(menu.labels.size(), english[m].labels.size()) << menu.name;
            std::map<wxUniChar, wxString> keys;
            for (size_t i = 0; i < menu.labels.size(); ++i) {
                const wxString& label = menu.labels[i];
                if (c.chinese)
                    EXPECT_TRUE(HasHan(label)) << menu.name << ": " << label;
                else
                    EXPECT_EQ(Utf8(label), Utf8(english[m].labels[i])) << menu.name;
                wxUniChar key = AltKey(label);
                EXPECT_NE(key, wxUniChar(0)) << menu.name << ": " << label;
                if (key == wxUniChar(0))
                    continue;
                auto taken = keys.emplace(key, label);
                EXPECT_TRUE(taken.second)
                    << menu.name << ": " << label << " and " << taken.first->second << " share Alt+" << wxString(key);
            }
        }
        // The toolkit's own texts and GTK's speak the same language.
        wxString cancel = wxGetStockLabel(wxID_CANCEL);
        wxString gtkCancel = wxString::FromUTF8(g_dgettext("gtk30", "_Cancel"));
        if (c.chinese) {
            EXPECT_TRUE(HasHan(cancel)) << cancel;
            EXPECT_TRUE(HasHan(gtkCancel)) << gtkCancel;
        } else {
            EXPECT_EQ(Utf8(cancel), "&Cancel");
            EXPECT_EQ(Utf8(gtkCancel), "_Cancel");
        }
        Close();
    }
}

}  // namespace
