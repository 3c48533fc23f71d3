// What the user is told of a change refused because it would take the
// document past a limit of its file (document/kalto_document_size.h): a
// dialog whose answer would do so stays open with the message, and an edit
// or command that would is not made, with the same message.
#ifndef KALTO_DIALOGS_KALTO_DOCUMENT_LIMIT_RULES_H
#define KALTO_DIALOGS_KALTO_DOCUMENT_LIMIT_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_document_size.h"

// The message for the limit, with the limit's number; none for None.
RuleMessage DocumentLimitMessage(DocumentLimit limit);

#endif
