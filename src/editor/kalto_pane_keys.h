// The pane's key map: every key the pane takes itself, with the modifiers it
// takes it with, and what it does: a pane operation, or the entry of the
// command table (kalto_pane_commands.h) that the menus run too, under that
// entry's rule. A key the map does not name is passed on, to the menus'
// accelerators and then to typing (OnChar).
#ifndef KALTO_EDITOR_KALTO_PANE_KEYS_H
#define KALTO_EDITOR_KALTO_PANE_KEYS_H

#include "editor/kalto_pane_commands.h"
#include "editor/kalto_pane_input.h"

// What a modifier must be for an entry to take the key.
enum class KeyState : unsigned char { Up, Down, Either };

struct PaneKeyEntry {
    PaneKeyCode code;
    KeyState ctrl;
    KeyState shift;
    KeyState alt;
    const char* operation;  // what the key does, in words
    // The operation; null: the key runs command.
    void (*run)(KaltoEditorModel& pane, const PaneKey& key);
    PaneCommand command;
    // The key ends the open run of typing before it runs: a move does, so
    // that typing after it is a step of its own. A key that edits joins or
    // ends the run as its step says.
    bool endsTypingRun;
};

// The entry that takes the key; null when the pane passes the key on. No two
// entries take one key.
const PaneKeyEntry* FindPaneKey(const PaneKey& key);
// Every entry, in the map's order.
const PaneKeyEntry* PaneKeyEntries(int* count);

// Runs the entry's operation, or its command when the command's rule
// enables it.
void RunPaneKey(KaltoEditorModel& pane, const PaneKeyEntry& entry, const PaneKey& key);

// The accelerator text of the key the pane takes for a command ("\tCtrl+C"),
// which the menus show beside it; "" when the map gives the command no key.
const char* PaneCommandKeyText(PaneCommand command);

#endif
