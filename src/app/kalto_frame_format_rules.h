// The Format menu's rules, which need no window: whether the answer of a property dialog changes anything
// at all (a dialog confirmed without changes records nothing), and the area
// the fields of a page may use.
#ifndef KALTO_APP_KALTO_FRAME_FORMAT_RULES_H
#define KALTO_APP_KALTO_FRAME_FORMAT_RULES_H

#include "document/kalto_node.h"

class KltFile;

// The seven items a paragraph's properties are compared by, in their order:
// alignment, first-line, following-lines and right indent, spacing before,
// between lines and after. Tab stops are never among them.
const int kParagraphItemCount = 7;
int ParagraphItem(const ParagraphInfo& info, int item);
int& ParagraphItem(ParagraphInfo& info, int item);

// Paragraph Properties: whether the dialog's answer (values, with a flag for
// every item left unspecified) changes an item of the paragraphs gathered.
// An item is unchanged when it was left unspecified, or when the paragraphs
// shared it and it comes back with the same value.
bool ParagraphAnswerChanges(const ParagraphInfo& gathered, const ParagraphInfo& differs, const ParagraphInfo& answer,
                            const ParagraphInfo& unspecified);

// Section Properties: whether the dialog's answer changes the sections
// gathered (values and mask). Every property that comes back as the
// sections already share it is marked unspecified in answerMask (the header
// and footer with a lone start marker, which answerMask then owns), so that
// applying the answer leaves it alone in each section: a new page break
// written over two sections keeps their two page numbers.
bool SectionAnswerChanges(const SectionInfo& gathered, const SectionInfo& mask, const SectionInfo& answer,
                          SectionInfo& answerMask);

// Where fields may lie on the document's page: from the left margin (counted
// from 0 at the page's left edge) over the page width less both side
// margins, no less than 0.
struct FieldArea {
    int left;
    int width;
};
FieldArea UsableFieldArea(const KltFile& document);

#endif
