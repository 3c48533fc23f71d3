#include "dialogs/kalto_field_text.h"

#include <wx/textctrl.h>

#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_number_field.h"
#include "dialogs/kalto_rule_message.h"

ByteString FieldText(const wxTextCtrl* field)
{
    // The buffer may belong to the string, so the string must outlive it.
    const wxString text = field->GetValue();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ByteString(utf8.data(), static_cast<int>(utf8.length()));
}

void SetFieldNumber(wxTextCtrl* field, long long value)
{
    field->ChangeValue(wxString::FromUTF8(FieldNumberText(value).Data()));
}

bool ShowRuleFailure(const RuleMessage& message, wxWindow* parent)
{
    if (!message)
        return false;
    KaltoMessageBox(TranslateRuleMessage(message), wxOK | wxICON_ERROR, parent);
    return true;
}
