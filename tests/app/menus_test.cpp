/*
 * Checks the command tables and the label functions as data, without building a menu or a window.
 * The table tests require unique ids and keys and a fixed layout of submenus and Braille modes.
 * The label tests compare the finished texts, first in English and then with the Chinese catalogue
 * staged, where mnemonics, placeholders and keys must survive. Keys are compared as pairs of
 * modifier flags and key code, which Parse reads from a label or from a bare accelerator.
 */
#include "app/kalto_menus.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "app_fixture.h"
#include "dialogs/kalto_find_rules.h"
#include "kalto_test_catalogue.h"

namespace {

using KeyStroke = std::pair<int, int>;  // modifier flags, key code

// FromString ignores everything up to the first tab, so a whole label and an accelerator alone
// give the same result: "&Paste\tCtrl+V" becomes the Ctrl flag with 'V'. Text that holds no key
// gives {0, 0}.
KeyStroke Parse(const wxString& labelWithAccelerator)
{
    wxAcceleratorEntry entry;
    if (!entry.FromString(labelWithAccelerator))
        return {0, 0};
    return {entry.GetFlags(), entry.GetKeyCode()};
}

TEST(CommandTable, NoCommandIdTwice)
{
    std::set<int> ids;
    for (const MenuItemSpec& item : AllMenuCommands()) {
        EXPECT_TRUE(ids.insert(item.id).second) << "id " << item.id << " (" << item.label << ") twice";
        // The toolkit replaces wxID_ANY with an id of its own choosing, so a command listed with
        // it could not be found again by its id.
        EXPECT_NE(item.id, wxID_ANY) << item.label;
    }
    // The own ids and the standard ids that the commands use.
    for (int id : {0,  3,  4,  5,  6,  7,  8,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                   23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34, 35, 36, 42, 43, 44, 45, 46, 47})
        EXPECT_EQ(ids.count(id), 1u) << id;
    for (int id : {wxID_NEW,           wxID_OPEN,    wxID_SAVE,        wxID_SAVEAS,       wxID_PAGE_SETUP,
                   wxID_PREVIEW,       wxID_PRINT,   wxID_EXIT,        wxID_UNDO,         wxID_REDO,
                   wxID_CUT,           wxID_COPY,    wxID_PASTE,       wxID_CLEAR,        wxID_SELECTALL,
                   wxID_FIND,          wxID_REPLACE, wxID_REPLACE_ALL, wxID_JUSTIFY_LEFT, wxID_JUSTIFY_CENTER,
                   wxID_JUSTIFY_RIGHT, wxID_INDENT,  wxID_UNINDENT,    wxID_HELP,         wxID_ABOUT})
        EXPECT_EQ(ids.count(id), 1u) << id;
    // The lists above hold 38 own ids and 25 standard ones. Since each was found, a set of exactly
    // 63 leaves no room for an unlisted command, so adding a command means extending a list and
    // this sum.
    EXPECT_EQ(ids.size(), 38u + 25u);
}

TEST(CommandTable, EveryKeyReachesOneCommand)
{
    // Maps from key to command, so a command may own several keys but a key only one command.
    std::map<KeyStroke, int> owner;
    auto claim = [&](KeyStroke key, int id, const wxString& what) {
        // emplace leaves an existing entry alone, so the failure message names the command that
        // claimed the key first.
        auto [it, fresh] = owner.emplace(key, id);
        EXPECT_TRUE(fresh) << what << " shares its key with command " << it->second;
    };
    for (const MenuItemSpec& item : AllMenuCommands()) {
        // Commands without a key would all parse to {0, 0} and appear to share it.
        if (*item.accelerator == '\0')
            continue;
        KeyStroke key = Parse(item.accelerator);
        EXPECT_NE(key.second, 0) << item.label << item.accelerator;
        claim(key, item.id, item.label);
    }
    // The frame's accelerators go into the same map, so one that repeats a menu key fails as well.
    for (const wxAcceleratorEntry& entry : FrameAcceleratorEntries())
        claim({entry.GetFlags(), entry.GetKeyCode()}, entry.GetCommand(), "frame accelerator");

    // The two More and two Less items are four distinct commands.
    EXPECT_EQ(owner[KeyStroke(wxACCEL_NORMAL, WXK_F7)], wxID_INDENT);
    EXPECT_EQ(owner[KeyStroke(wxACCEL_SHIFT, WXK_F7)], wxID_UNINDENT);
    EXPECT_EQ(owner[KeyStroke(wxACCEL_NORMAL, WXK_F8)], CommandId::FirstLineIndentMore);
    EXPECT_EQ(owner[KeyStroke(wxACCEL_SHIFT, WXK_F8)], CommandId::FirstLineIndentLess);
    // F6, Ctrl+Tab and Ctrl with the keypad's Tab all switch panes.
    EXPECT_EQ(owner[KeyStroke(wxACCEL_NORMAL, WXK_F6)], CommandId::SwitchPane);
    EXPECT_EQ(owner[KeyStroke(wxACCEL_CTRL, WXK_TAB)], CommandId::SwitchPane);
    EXPECT_EQ(owner[KeyStroke(wxACCEL_CTRL, WXK_NUMPAD_TAB)], CommandId::SwitchPane);
    EXPECT_EQ(owner[KeyStroke(wxACCEL_ALT, '4')], CommandId::BrailleModeLast);
    EXPECT_EQ(owner[KeyStroke(wxACCEL_CTRL | wxACCEL_ALT, '2')], CommandId::BrailleModeFirst + 3);
}

TEST(CommandTable, SubmenusHoldTheirItems)
{
    std::vector<int> exportIds;
    for (const MenuItemSpec& item : SubmenuSpec(SubmenuId::Export))
        exportIds.push_back(item.id);
    EXPECT_EQ(exportIds, (std::vector<int>{27, 28, 29, 30, 31}));
    // These two have no items in the table; the menu bar receives their contents through its hooks
    // when it is built.
    EXPECT_TRUE(SubmenuSpec(SubmenuId::BrailleMode).empty());
    EXPECT_TRUE(SubmenuSpec(SubmenuId::OpenRecent).empty());

    std::vector<wxString> titles;
    for (const MenuSpec& menu : MenuBarSpec())
        titles.push_back(menu.title);
    EXPECT_EQ(titles, (std::vector<wxString>{"&File", "&Edit", "Forma&t", "&Options", "&Help"}));
}

TEST(CommandTable, BrailleModeItemsFollowTheModeOrder)
{
    ASSERT_EQ(BrailleModeSpecs().size(), std::size(kOfferedModes));
    for (const BrailleModeSpec& spec : BrailleModeSpecs()) {
        // A Braille mode's id less BrailleModeFirst is its index in kOfferedModes, so the ids must
        // stay consecutive and in the order of that array.
        EXPECT_EQ(kOfferedModes[spec.id - CommandId::BrailleModeFirst], spec.mode);
        // Compares addresses: the lookup must return the table's own entry, not a copy.
        EXPECT_EQ(FindBrailleMode(spec.mode), &spec);
    }
    // A mode that is not offered gives null, so callers must be ready for it.
    EXPECT_EQ(FindBrailleMode(TranslationMode::CantoneseDataM), nullptr);
    EXPECT_STREQ(FindBrailleMode(TranslationMode::Cantonese)->statusName, "Canton");
}

TEST(MenuLabels, AcceleratorTextFollowsTheBaseText)
{
    const MenuItemSpec& paste = MenuBarSpec()[1].items[5];
    // The item is picked by position, so this stops the test if the menu has been rearranged.
    ASSERT_EQ(paste.id, wxID_PASTE);
    EXPECT_EQ(MenuItemLabel(paste), "&Paste\tCtrl+V");
    const MenuItemSpec& about = MenuBarSpec()[4].items.back();
    ASSERT_EQ(about.id, wxID_ABOUT);
    EXPECT_EQ(MenuItemLabel(about, "Kalto"), "&About Kalto...");

    // With nothing to undo, the action name passed in is ignored.
    EXPECT_EQ(UndoItemLabel(false, "typing"), "&Undo\tCtrl+Z");
    EXPECT_EQ(UndoItemLabel(true, "typing"), "&Undo typing\tCtrl+Z");
    EXPECT_EQ(RedoItemLabel(true, "cut"), "&Redo cut\tCtrl+Y");
    EXPECT_EQ(SwitchPaneItemLabel(PaneKind::Braille), "&To Text Window\tF6");
    EXPECT_EQ(SwitchPaneItemLabel(PaneKind::Text), "&To Braille Window\tF6");
    StoredSearch search;
    EXPECT_EQ(FindNextItemLabel(search), "Find &Next\tF3");
    search.command = wxID_REPLACE_ALL;
    EXPECT_EQ(FindNextItemLabel(search), "Replace &Next\tF3");
}

// Every text of the menus: titles, submenu holders, items, Braille Mode
// labels, status names and announcements, and the relabelled items.
std::vector<const char*> AllMenuTexts()
{
    std::vector<const char*> texts;
    for (const MenuSpec& menu : MenuBarSpec()) {
        texts.push_back(menu.title);
        for (const MenuItemSpec& item : menu.items) {
            // Submenu holders are gathered here, and the commands themselves come from
            // AllMenuCommands below.
            if (item.kind == MenuItemKind::Submenu)
                texts.push_back(item.label);
        }
    }
    for (const MenuItemSpec& item : AllMenuCommands())
        texts.push_back(item.label);
    for (const BrailleModeSpec& mode : BrailleModeSpecs()) {
        texts.push_back(mode.statusName);
        texts.push_back(mode.announcement);
    }
    // These texts appear only when an item is relabelled and are written out by hand, so a new one
    // must be added here to be checked.
    for (const char* text : {"&Undo %s", "&Redo %s", "&To Braille Window", "Replace &Next"})
        texts.push_back(text);
    return texts;
}

TEST(MenuLabels, EveryTextHasATraditionalChineseTranslation)
{
    kalto_test::StagedChineseCatalogue chinese;
    for (const char* text : AllMenuTexts()) {
        wxString translated = wxGetTranslation(text);
        // wxGetTranslation returns its argument when the catalogue has no entry, so an unchanged
        // text means a missing translation.
        EXPECT_NE(translated, text) << text;
        // A mnemonic in the base text stays a mnemonic in the translation.
        EXPECT_EQ(wxString(text).Contains("&"), translated.Contains("&")) << text;
        // A translation without the placeholder would drop the name it is meant to show, such as
        // the action after Undo.
        EXPECT_EQ(wxString(text).Contains("%s"), translated.Contains("%s")) << text;
    }
}

TEST(MenuLabels, AcceleratorsSurviveTranslation)
{
    // The English keys are recorded before the catalogue is staged, to give the translated labels
    // something to be compared with.
    std::map<int, KeyStroke> english;
    for (const MenuItemSpec& item : AllMenuCommands())
        english[item.id] = Parse(MenuItemLabel(item, "Kalto"));
    kalto_test::StagedChineseCatalogue chinese;
    for (const MenuItemSpec& item : AllMenuCommands()) {
        wxString label = MenuItemLabel(item, "Kalto");
        EXPECT_TRUE(label.EndsWith(item.accelerator)) << label;
        // A label that still begins with the base text was not translated.
        EXPECT_FALSE(label.StartsWith(item.label)) << label;
        EXPECT_EQ(Parse(label), english[item.id]) << label;
    }
    // Only the surrounding text is translated; the action name goes in as given, and the mnemonic
    // follows it in brackets.
    EXPECT_EQ(UndoItemLabel(true, "typing"), wxString::FromUTF8("復原 typing(&U)\tCtrl+Z"));
    EXPECT_EQ(MenuItemLabel(MenuBarSpec()[4].items.back(), "Kalto"), wxString::FromUTF8("關於 Kalto(&A)..."));
}

}  // namespace
