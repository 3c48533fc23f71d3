#include "editor/kalto_pane_keys.h"

#include <array>
#include <iterator>
#include <string>

#include "editor/kalto_editor_model.h"
#include "editor/kalto_editor_names.h"

namespace {

constexpr KeyState Up = KeyState::Up;
constexpr KeyState Down = KeyState::Down;
constexpr KeyState Either = KeyState::Either;

// A move: Shift extends the selection, without it the move drops it.
template <bool (KaltoEditorModel::*move)()>
void Move(KaltoEditorModel& pane, const PaneKey& key)
{
    pane.StartKeyMove(key.shift);
    (pane.*move)();
}

PaneKeyEntry MoveKey(PaneKeyCode code, KeyState ctrl, KeyState alt, const char* operation,
                     void (*run)(KaltoEditorModel&, const PaneKey&))
{
    return {code, ctrl, Either, alt, operation, run, PaneCommand::Cut, true};
}

PaneKeyEntry Key(PaneKeyCode code, KeyState ctrl, KeyState shift, KeyState alt, const char* operation,
                 void (*run)(KaltoEditorModel&, const PaneKey&))
{
    return {code, ctrl, shift, alt, operation, run, PaneCommand::Cut, false};
}

PaneKeyEntry CommandKey(PaneKeyCode code, PaneCommand command, const char* operation)
{
    // Ctrl with the letter, whatever Shift and Alt.
    return {code, Down, Either, Either, operation, nullptr, command, false};
}

void Nothing(KaltoEditorModel&, const PaneKey&) {}

void LineBreak(KaltoEditorModel& pane, const PaneKey&)
{
    pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], "\n");
}

using M = KaltoEditorModel;

// Alt with an arrow moves by fields and sections, Ctrl by words and
// paragraphs; Alt with a jump, Backspace, Delete, Enter or Tab is left to the
// menus. An entry with a run names no command (Cut stands in).
const PaneKeyEntry kKeys[] = {
    MoveKey(PANE_KEY_LEFT, Either, Down, "previous field", Move<&M::MoveToPreviousField>),
    MoveKey(PANE_KEY_LEFT, Down, Up, "word left", Move<&M::WordLeft>),
    MoveKey(PANE_KEY_LEFT, Up, Up, "cell left", Move<&M::MoveCellLeft>),
    MoveKey(PANE_KEY_RIGHT, Either, Down, "next field", Move<&M::MoveToNextField>),
    MoveKey(PANE_KEY_RIGHT, Down, Up, "word right", Move<&M::WordRight>),
    MoveKey(PANE_KEY_RIGHT, Up, Up, "cell right", Move<&M::MoveCellRight>),
    MoveKey(PANE_KEY_UP, Either, Down, "previous section", Move<&M::MoveToPreviousSection>),
    MoveKey(PANE_KEY_UP, Down, Up, "previous paragraph", Move<&M::MoveToPreviousParagraph>),
    MoveKey(PANE_KEY_UP, Up, Up, "row up", Move<&M::MoveRowUp>),
    MoveKey(PANE_KEY_DOWN, Either, Down, "next section", Move<&M::MoveToNextSection>),
    MoveKey(PANE_KEY_DOWN, Down, Up, "next paragraph", Move<&M::MoveToNextParagraph>),
    MoveKey(PANE_KEY_DOWN, Up, Up, "row down", Move<&M::MoveRowDown>),
    MoveKey(PANE_KEY_HOME, Down, Up, "document start", Move<&M::MoveToDocumentStart>),
    MoveKey(PANE_KEY_HOME, Up, Up, "field start", Move<&M::MoveToRowFieldStart>),
    MoveKey(PANE_KEY_END, Down, Up, "document end", Move<&M::MoveToDocumentEnd>),
    MoveKey(PANE_KEY_END, Up, Up, "field end", Move<&M::MoveToRowFieldEnd>),
    MoveKey(PANE_KEY_PAGE_UP, Down, Up, "previous page", Move<&M::MoveToPreviousPage>),
    MoveKey(PANE_KEY_PAGE_UP, Up, Up, "page up", Move<&M::MovePageUp>),
    MoveKey(PANE_KEY_PAGE_DOWN, Down, Up, "next page", Move<&M::MoveToNextPage>),
    MoveKey(PANE_KEY_PAGE_DOWN, Up, Up, "page down", Move<&M::MovePageDown>),
    Key(PANE_KEY_BACKSPACE, Either, Either, Up, "delete backward",
        [](M& pane, const PaneKey&) { pane.DeleteByKey(true); }),
    Key(PANE_KEY_DELETE, Either, Either, Up, "delete forward",
        [](M& pane, const PaneKey&) { pane.DeleteByKey(false); }),
    // A paragraph break ends the run of typing it belongs to; a section
    // break is a step of its own.
    Key(PANE_KEY_ENTER, Up, Either, Up, "paragraph break",
        [](M& pane, const PaneKey&) {
            pane.InsertTextAtCaret(StepLabel(&UndoNames[UNDO_TYPING], StepRun::Last), "\n");
        }),
    Key(PANE_KEY_ENTER, Down, Either, Up, "section break", [](M& pane, const PaneKey&) { pane.InsertSection(true); }),
    // Tab ends the run of typing itself when it moves between fields.
    Key(PANE_KEY_TAB, Either, Up, Up, "next field or indent", [](M& pane, const PaneKey&) { pane.TabKey(false); }),
    Key(PANE_KEY_TAB, Either, Down, Up, "previous field or outdent",
        [](M& pane, const PaneKey&) { pane.TabKey(true); }),
    Key(PANE_KEY_ESCAPE, Either, Either, Either, "drop the selection",
        [](M& pane, const PaneKey&) { pane.ClearSelection(); }),
    // The system keys do nothing in the pane.
    Key(PANE_KEY_WINDOWS_LEFT, Either, Either, Either, "nothing", Nothing),
    Key(PANE_KEY_WINDOWS_RIGHT, Either, Either, Either, "nothing", Nothing),
    Key(PANE_KEY_MENU, Either, Either, Either, "nothing", Nothing),
    Key(PaneLetter('M'), Down, Either, Either, "line break", LineBreak),
    Key(PaneLetter('J'), Down, Either, Either, "line break", LineBreak),
    CommandKey(PaneLetter('C'), PaneCommand::Copy, "copy"),
    CommandKey(PaneLetter('X'), PaneCommand::Cut, "cut"),
    CommandKey(PaneLetter('V'), PaneCommand::Paste, "paste"),
    // Ctrl+I would otherwise reach the pane as a TAB character.
    Key(PaneLetter('I'), Down, Either, Either, "nothing", Nothing),
};

bool Matches(KeyState state, bool down)
{
    return state == KeyState::Either || (state == KeyState::Down) == down;
}

bool Takes(const PaneKeyEntry& entry, const PaneKey& key)
{
    return entry.code == key.code && Matches(entry.ctrl, key.ctrl) && Matches(entry.shift, key.shift) &&
           Matches(entry.alt, key.alt);
}

// The accelerator text of an entry's key: the modifiers it needs and the
// letter. Only letters are named; a command on another key shows none.
std::string KeyText(const PaneKeyEntry& entry)
{
    if (entry.code < 'A' || entry.code > 'Z')
        return std::string();
    std::string text = "\t";
    if (entry.ctrl == KeyState::Down)
        text += "Ctrl+";
    if (entry.alt == KeyState::Down)
        text += "Alt+";
    if (entry.shift == KeyState::Down)
        text += "Shift+";
    text += static_cast<char>(entry.code);
    return text;
}

}  // namespace

const PaneKeyEntry* FindPaneKey(const PaneKey& key)
{
    for (const PaneKeyEntry& entry : kKeys)
        if (Takes(entry, key))
            return &entry;
    return nullptr;
}

const PaneKeyEntry* PaneKeyEntries(int* count)
{
    *count = static_cast<int>(std::size(kKeys));
    return kKeys;
}

void RunPaneKey(KaltoEditorModel& pane, const PaneKeyEntry& entry, const PaneKey& key)
{
    if (entry.run)
        entry.run(pane, key);
    else if (IsPaneCommandEnabled(pane, entry.command))
        RunPaneCommand(pane, entry.command);
}

const char* PaneCommandKeyText(PaneCommand command)
{
    static const std::array<std::string, kPaneCommandCount> kTexts = [] {
        std::array<std::string, kPaneCommandCount> texts;
        for (const PaneKeyEntry& entry : kKeys) {
            std::string& text = texts[static_cast<size_t>(entry.command)];
            if (!entry.run && text.empty())
                text = KeyText(entry);
        }
        return texts;
    }();
    return kTexts[static_cast<size_t>(command)].c_str();
}
