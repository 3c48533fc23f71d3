// The Format menu's commands: sections, fields and paragraphs.
#include "app/kalto_frame.h"

void KaltoFrame::BindFormatCommands() {}
