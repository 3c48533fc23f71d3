// The Go To dialog without its window: reading the three fields and
// checking them against the document's pages.
#ifndef KALTO_DIALOGS_KALTO_GOTO_RULES_H
#define KALTO_DIALOGS_KALTO_GOTO_RULES_H

#include "dialogs/kalto_rule_message.h"
#include "foundation/kalto_string.h"

class KltFile;

// What the dialog copies from the document when it is built.
struct GotoLimits {
    int pageCount;
    int pageHeight;  // rows
    int pageWidth;   // cells
};
// The document's numbers, or all 0 without a document.
GotoLimits GotoLimitsOf(const KltFile* document);

// The fields' texts in UTF-8.
struct GotoFields {
    ByteString page;
    ByteString row;     // empty: the first row
    ByteString column;  // empty: the first column
};

struct GotoTarget {
    int page;
    int row;
    int column;
};

// The position the fields ask for (the dialog's GetValues).
GotoTarget ReadGotoFields(const GotoFields& fields);
// The first failing check, page before row before column, or no message.
// A blank page reads as 0 and fails; a row or column of blanks is not blank
// and fails as 0.
RuleMessage ValidateGoto(const GotoFields& fields, const GotoLimits& limits);

#endif
