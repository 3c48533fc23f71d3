// The Options and Help menus' commands: translation, display options and
// help.
#include "app/kalto_frame.h"

#include "app/kalto_menus.h"

void KaltoFrame::BindTranslationCommands()
{
    BindCommand(CommandId::SwitchPane, &KaltoFrame::SwitchPane);
}
