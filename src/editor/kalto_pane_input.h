// What the pane window hands the pane model of the keyboard, the mouse and
// drags, free of the toolkit: the window folds the keypad keys into their
// main-keyboard twins and letters into their upper-case ASCII codes, and
// passes mouse positions in window pixels.
#ifndef KALTO_EDITOR_KALTO_PANE_INPUT_H
#define KALTO_EDITOR_KALTO_PANE_INPUT_H

#include <cstdint>

#include "foundation/kalto_string.h"

// The keys the pane's key map names. Letters are their upper-case ASCII codes
// ('A' .. 'Z'); every other key the map does not name is PANE_KEY_OTHER.
enum PaneKeyCode : int {
    PANE_KEY_OTHER = 0,
    PANE_KEY_LEFT = 0x100,
    PANE_KEY_RIGHT,
    PANE_KEY_UP,
    PANE_KEY_DOWN,
    PANE_KEY_HOME,
    PANE_KEY_END,
    PANE_KEY_PAGE_UP,
    PANE_KEY_PAGE_DOWN,
    PANE_KEY_BACKSPACE,
    PANE_KEY_DELETE,
    PANE_KEY_ENTER,
    PANE_KEY_TAB,
    PANE_KEY_ESCAPE,
    PANE_KEY_SHIFT,
    PANE_KEY_WINDOWS_LEFT,
    PANE_KEY_WINDOWS_RIGHT,
    PANE_KEY_MENU,
    PANE_KEY_FUNCTION,  // any of F1 .. F24
};

struct PaneKey {
    PaneKeyCode code;
    bool ctrl;
    bool shift;
    bool alt;
};

// A letter key: its upper-case ASCII code as a PaneKeyCode.
inline PaneKeyCode PaneLetter(char upper)
{
    return static_cast<PaneKeyCode>(upper);
}

enum PaneMouseKind {
    PANE_MOUSE_LEFT_DOWN,
    PANE_MOUSE_LEFT_UP,
    PANE_MOUSE_RIGHT_DOWN,
    PANE_MOUSE_MOTION,
    PANE_MOUSE_LEFT_DOUBLE_CLICK,
};

struct PaneMouse {
    PaneMouseKind kind;
    int x;  // window pixels
    int y;
};

// How a drag ended, as the drag source and the drop target report it.
enum PaneDragResult {
    PANE_DRAG_NONE,  // refused, or dropped nowhere
    PANE_DRAG_COPY,
    PANE_DRAG_MOVE,
    PANE_DRAG_CANCEL,  // the user broke the drag off
};

// Data that enters a pane from the clipboard or a drop: the clipboard XML of
// nodes under the pane's private format (payload), or else Unicode text as
// UTF-8 (text).
struct PaneData {
    void Clear()
    {
        payload.Clear();
        text.Clear();
    }
    ByteString payload;
    ByteString text;
};

#endif
