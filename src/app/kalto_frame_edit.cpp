// The Edit menu's commands: undo and redo, the clipboard, selection, find
// and replace, go to.
#include "app/kalto_frame.h"

void KaltoFrame::BindEditCommands() {}
