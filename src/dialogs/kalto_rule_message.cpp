/*
 * Translates a rule's text and fills in its one or two arguments; a message without text gives an
 * empty string, which needs no lookup.
 */
#include "dialogs/kalto_rule_message.h"

#include <wx/string.h>
#include <wx/translation.h>

wxString TranslateRuleMessage(const RuleMessage& message)
{
    if (!message.text)
        return wxString();
    wxString format = wxGetTranslation(wxString::FromUTF8(message.text));
    switch (message.argCount) {
    case 1: return wxString::Format(format, message.args[0]);
    case 2: return wxString::Format(format, message.args[0], message.args[1]);
    default: return format;
    }
}
