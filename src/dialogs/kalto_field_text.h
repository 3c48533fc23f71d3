// Dialog fields as the rules take them: texts in UTF-8, numbers written as
// the dialogs show them, and a rule's message shown as a failed check; text
// between the program's UTF-8 byte strings and the toolkit's strings.
#ifndef KALTO_DIALOGS_KALTO_FIELD_TEXT_H
#define KALTO_DIALOGS_KALTO_FIELD_TEXT_H

#include <wx/string.h>

#include "foundation/kalto_string.h"

struct RuleMessage;
class wxTextCtrl;
class wxWindow;

// The toolkit refuses a whole text for one ill-formed sequence and shows
// nothing, so such bytes are dropped and the rest is shown.
wxString ToDialogText(const ByteString& utf8);
ByteString FromDialogText(const wxString& text);

// The field's text in UTF-8.
ByteString FieldText(const wxTextCtrl* field);
// Shows a UTF-8 text in a field without raising a text event.
void SetFieldText(wxTextCtrl* field, const ByteString& text);
// Writes value into the field ("%ld") without a text-change event.
void SetFieldNumber(wxTextCtrl* field, long long value);

// Shows a rule's message, translated, in the message box with style over
// parent (null for none); true when there was one to show.
bool ShowRuleMessage(const RuleMessage& message, long style, wxWindow* parent);
// A failed check's message, shown as an error (wxOK | wxICON_ERROR).
bool ShowRuleFailure(const RuleMessage& message, wxWindow* parent);

#endif
