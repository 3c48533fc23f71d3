// The Paragraph Properties dialog without its window: the controls' state
// from and to a values record and a differs record, and the OK checks.
#ifndef KALTO_DIALOGS_KALTO_PARAGRAPH_RULES_H
#define KALTO_DIALOGS_KALTO_PARAGRAPH_RULES_H

#include <vector>

#include "dialogs/kalto_rule_message.h"
#include "document/kalto_node.h"
#include "foundation/kalto_string.h"

// The alignment radio buttons in their order.
enum ParagraphAlignButton {
    ALIGN_BUTTON_NONE = -1,  // no button checked
    ALIGN_BUTTON_LEFT = 0,
    ALIGN_BUTTON_CENTRE = 1,
    ALIGN_BUTTON_RIGHT = 2,
    ALIGN_BUTTON_UNSPECIFIED = 3,
};

struct ParagraphFields {
    int alignButton;         // a ParagraphAlignButton
    ByteString indents[3];   // UTF-8: first line, following lines ("Left"), right
    ByteString spacings[3];  // UTF-8: above, inside, below
};

// What SetValues shows: Unspecified when the alignment differs, and an empty
// field for each item that differs. An alignment outside 0..2 checks no
// button.
ParagraphFields ParagraphFieldTexts(const ParagraphInfo& values, const ParagraphInfo& differs);
// What GetValues reads: button i gives alignment i % 3 with flag i / 3 (no
// button checked leaves both as they were); each field gives its number
// with flag 0, or 0 with flag 1 when it is empty. Tab stops are not touched.
void ReadParagraphFields(const ParagraphFields& fields, ParagraphInfo& values, ParagraphInfo& differs);
// A paragraph the dialog's answer is to go to: the width of the field it
// sits in (as layout placed it) and its own indents.
struct ParagraphRoom {
    int fieldWidth;
    int indents[3];
};
// The paragraphs from first (a paragraph node) up to last, each with the
// width of its field; empty for null.
std::vector<ParagraphRoom> ParagraphRooms(const DocNode* first, const DocNode* last);

// The first failing check of OK, items whose flag is set skipped: a negative
// indent (first, left, right), a negative spacing (above, inside, below),
// then an indent and a spacing above their largest value. Then, unless
// every indent is left unspecified, the indents each paragraph of rooms
// would have (the answer's, or its own where the answer leaves one
// unspecified) must leave at least one cell for text in its field: the
// first and the following lines' indent, each with the right indent, less
// than the field's width, as Indent More keeps them. The message names the
// narrowest field that fails.
RuleMessage ValidateParagraph(const ParagraphInfo& values, const ParagraphInfo& differs,
                              const std::vector<ParagraphRoom>& rooms = {});

#endif
