// The pane's key map: which key reaches which operation or command, which
// keys it leaves to the menus, and the key text the menus show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/kalto_pane_keys.h"

namespace {

// A key with its modifiers as letters: c Ctrl, s Shift, a Alt.
PaneKey Key(PaneKeyCode code, const std::string& modifiers = "")
{
    // The letters may come in any order, and each one missing leaves its modifier up: "ca" gives
    // Ctrl and Alt down and Shift up.
    return PaneKey{code, modifiers.find('c') != std::string::npos, modifiers.find('s') != std::string::npos,
                   modifiers.find('a') != std::string::npos};
}

// Where operation is null there is no entry to look at, so endsTypingRun is not compared and its
// value in those rows has no effect.
struct MapCase {
    PaneKey key;
    const char* operation;  // null: the pane passes the key on
    bool endsTypingRun;
};

// Labels a key in failure messages: the numeric key code, then the modifiers that are down in a
// fixed order, such as "+ctrl+shift" for a key made with "cs" or "sc".
std::string Name(const PaneKey& key)
{
    std::string name = std::to_string(key.code);
    if (key.ctrl)
        name += "+ctrl";
    if (key.shift)
        name += "+shift";
    if (key.alt)
        name += "+alt";
    return name;
}

// Looks up each key with FindPaneKey and compares the entry's operation name and typing-run flag
// with the row. In these rows the caret movements end a typing run, while editing keys, Tab,
// Escape and the clipboard letters do not.
TEST(PaneKeyMap, EachKeyReachesItsOperation)
{
    // Rows for one key differ in modifiers to pin down which of them matter. Alt outweighs Ctrl on
    // Left, so "ca" gives "previous field" and not "word left", whereas Home, End and Page Down
    // with Alt are passed on. Shift leaves the arrow operations unchanged but reverses Tab.
    const MapCase cases[] = {
        {Key(PANE_KEY_LEFT), "cell left", true},
        {Key(PANE_KEY_LEFT, "s"), "cell left", true},
        {Key(PANE_KEY_LEFT, "c"), "word left", true},
        {Key(PANE_KEY_LEFT, "cs"), "word left", true},
        {Key(PANE_KEY_LEFT, "a"), "previous field", true},
        {Key(PANE_KEY_LEFT, "ca"), "previous field", true},
        {Key(PANE_KEY_RIGHT), "cell right", true},
        {Key(PANE_KEY_RIGHT, "c"), "word right", true},
        {Key(PANE_KEY_RIGHT, "sa"), "next field", true},
        {Key(PANE_KEY_UP), "row up", true},
        {Key(PANE_KEY_UP, "c"), "previous paragraph", true},
        {Key(PANE_KEY_UP, "a"), "previous section", true},
        {Key(PANE_KEY_DOWN, "s"), "row down", true},
        {Key(PANE_KEY_DOWN, "cs"), "next paragraph", true},
        {Key(PANE_KEY_DOWN, "a"), "next section", true},
        {Key(PANE_KEY_HOME), "field start", true},
        {Key(PANE_KEY_HOME, "cs"), "document start", true},
        {Key(PANE_KEY_HOME, "a"), nullptr, false},
        {Key(PANE_KEY_END, "s"), "field end", true},
        {Key(PANE_KEY_END, "c"), "document end", true},
        {Key(PANE_KEY_END, "ca"), nullptr, false},
        {Key(PANE_KEY_PAGE_UP), "page up", true},
        {Key(PANE_KEY_PAGE_UP, "c"), "previous page", true},
        {Key(PANE_KEY_PAGE_DOWN, "s"), "page down", true},
        {Key(PANE_KEY_PAGE_DOWN, "c"), "next page", true},
        {Key(PANE_KEY_PAGE_DOWN, "a"), nullptr, false},
        {Key(PANE_KEY_BACKSPACE), "delete backward", false},
        {Key(PANE_KEY_BACKSPACE, "cs"), "delete backward", false},
        {Key(PANE_KEY_BACKSPACE, "a"), nullptr, false},
        {Key(PANE_KEY_DELETE), "delete forward", false},
        {Key(PANE_KEY_DELETE, "sa"), nullptr, false},
        {Key(PANE_KEY_ENTER), "paragraph break", false},
        {Key(PANE_KEY_ENTER, "s"), "paragraph break", false},
        {Key(PANE_KEY_ENTER, "c"), "section break", false},
        {Key(PANE_KEY_ENTER, "a"), nullptr, false},
        {Key(PANE_KEY_ENTER, "ca"), nullptr, false},
        {Key(PANE_KEY_TAB), "next field or indent", false},
        {Key(PANE_KEY_TAB, "c"), "next field or indent", false},
        {Key(PANE_KEY_TAB, "s"), "previous field or outdent", false},
        {Key(PANE_KEY_TAB, "a"), nullptr, false},
        {Key(PANE_KEY_ESCAPE), "drop the selection", false},
        {Key(PANE_KEY_ESCAPE, "csa"), "drop the selection", false},
        {Key(PANE_KEY_WINDOWS_LEFT), "nothing", false},
        {Key(PANE_KEY_WINDOWS_RIGHT, "c"), "nothing", false},
        {Key(PANE_KEY_MENU, "s"), "nothing", false},
        {Key(PaneLetter('M'), "c"), "line break", false},
        {Key(PaneLetter('J'), "cs"), "line break", false},
        {Key(PaneLetter('M')), nullptr, false},
        {Key(PaneLetter('C'), "c"), "copy", false},
        {Key(PaneLetter('X'), "cs"), "cut", false},
        {Key(PaneLetter('V'), "ca"), "paste", false},
        {Key(PaneLetter('V')), nullptr, false},
        {Key(PaneLetter('I'), "c"), "nothing", false},
        // The menus' own accelerators.
        {Key(PaneLetter('A'), "c"), nullptr, false},
        {Key(PaneLetter('Z'), "c"), nullptr, false},
        {Key(PANE_KEY_FUNCTION), nullptr, false},
        {Key(PANE_KEY_SHIFT, "s"), nullptr, false},
        {Key(PANE_KEY_OTHER), nullptr, false},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(Name(c.key));
        const PaneKeyEntry* entry = FindPaneKey(c.key);
        // A key the pane passes on has no entry at all, which differs from the "nothing"
        // operation, where an entry is found and its name is compared.
        if (!c.operation) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        // A fatal check, because the next lines dereference the entry. When it fails, the
        // remaining rows are not run.
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->operation, c.operation);
        EXPECT_EQ(entry->endsTypingRun, c.endsTypingRun);
    }
}

// Lookup goes by the first entry that takes a key, so entries that overlap
// would hide one another.
TEST(PaneKeyMap, NoTwoEntriesTakeOneKey)
{
    int count = 0;
    const PaneKeyEntry* entries = PaneKeyEntries(&count);
    for (int i = 0; i < count; ++i) {
        // Counts through all eight modifier combinations as bits: 1 is Ctrl, 2 is Shift, 4 is Alt.
        // For example, 5 is Ctrl and Alt without Shift.
        for (int modifiers = 0; modifiers < 8; ++modifiers) {
            const PaneKey key{entries[i].code, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0};
            std::vector<const char*> taking;
            // The scan includes entry i itself, so one match is normal. None is also fine, when no
            // entry for this code takes the combination.
            for (int j = 0; j < count; ++j) {
                const PaneKeyEntry& other = entries[j];
                // Either accepts both positions of a modifier. Down accepts only a pressed one,
                // and any other state only a released one, since the comparison with Down is then
                // false and must equal the key's flag.
                auto matches = [](KeyState state, bool down) {
                    return state == KeyState::Either || (state == KeyState::Down) == down;
                };
                if (other.code == key.code && matches(other.ctrl, key.ctrl) && matches(other.shift, key.shift) &&
                    matches(other.alt, key.alt))
                    taking.push_back(other.operation);
            }
            // The streamed text is evaluated only when the check fails, and then at least two
            // entries have matched, so both indexes exist.
            EXPECT_LE(taking.size(), 1u) << Name(key) << ": " << taking[0] << " and " << taking[1];
        }
    }
}

// The text the menus show beside a command is the key the map gives it,
// which runs the entry of the command table the menus run.
TEST(PaneKeyMap, TheMenusKeyTextIsTheMapsKey)
{
    for (int i = 0; i < kPaneCommandCount; ++i) {
        const PaneCommand command = static_cast<PaneCommand>(i);
        const std::string text = PaneCommandKeyText(command);
        SCOPED_TRACE(i);
        // Only these three commands show a key. Any other command must give an empty text, so
        // giving one a key means adding a case here.
        switch (command) {
        case PaneCommand::Cut: EXPECT_EQ(text, "\tCtrl+X"); break;
        case PaneCommand::Copy: EXPECT_EQ(text, "\tCtrl+C"); break;
        case PaneCommand::Paste: EXPECT_EQ(text, "\tCtrl+V"); break;
        default: EXPECT_EQ(text, ""); break;
        }
        if (text.empty())
            continue;
        // The prefix is six characters, a tab and "Ctrl+", so a total length of seven leaves
        // exactly one letter at index 6 for the lookup below.
        ASSERT_EQ(text.substr(0, 6), "\tCtrl+");
        ASSERT_EQ(text.size(), 7u);
        const PaneKeyEntry* entry = FindPaneKey(Key(PaneLetter(text[6]), "c"));
        ASSERT_NE(entry, nullptr);
        // A null run marks an entry that names a command instead of having its own function, so
        // the command field is what ties the key to the menu.
        EXPECT_EQ(entry->run, nullptr);
        EXPECT_EQ(entry->command, command);
    }
    // And every command the map runs shows its key.
    int count = 0;
    // The reverse direction: an entry without its own function must name a command with a key
    // text. Together with the switch above, this means a key mapped to a fourth command fails the
    // test until both the text and a case for it are added.
    const PaneKeyEntry* entries = PaneKeyEntries(&count);
    for (int i = 0; i < count; ++i) {
        if (!entries[i].run) {
            EXPECT_STRNE(PaneCommandKeyText(entries[i].command), "") << entries[i].operation;
        }
    }
}

}  // namespace
