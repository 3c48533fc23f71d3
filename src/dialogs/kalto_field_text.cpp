/*
 * Carries texts and numbers between dialog fields and the UTF-8 strings the rules work on, and
 * shows a rule's message in the message box. Both setters use ChangeValue, since SetValue would
 * send a text event as if the user had typed.
 */
#include "dialogs/kalto_field_text.h"

#include <wx/textctrl.h>

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_number_field.h"
#include "dialogs/kalto_rule_message.h"
#include "foundation/kalto_text.h"

wxString ToDialogText(const ByteString& utf8)
{
    ByteString wellFormed(utf8);
    StripIllFormedUtf8(wellFormed);
    return wxString::FromUTF8(wellFormed.Data(), static_cast<size_t>(wellFormed.Length()));
}

ByteString FromDialogText(const wxString& text)
{
    // Held in a local so that the bytes stay valid while the result is built from them.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ByteString(utf8.data(), static_cast<int>(utf8.length()));
}

ByteString FieldText(const wxTextCtrl* field)
{
    return FromDialogText(field->GetValue());
}

void SetFieldText(wxTextCtrl* field, const ByteString& text)
{
    field->ChangeValue(ToDialogText(text));
}

void SetFieldNumber(wxTextCtrl* field, long long value)
{
    field->ChangeValue(wxString::FromUTF8(FieldNumberText(value).Data()));
}

bool ShowRuleMessage(const RuleMessage& message, long style, wxWindow* parent)
{
    // An empty message stands for a passed check: no box opens.
    if (!message)
        return false;
    KaltoMessageBox(TranslateRuleMessage(message), style, parent);
    return true;
}

bool ShowRuleFailure(const RuleMessage& message, wxWindow* parent)
{
    return ShowRuleMessage(message, wxOK | wxICON_ERROR, parent);
}
