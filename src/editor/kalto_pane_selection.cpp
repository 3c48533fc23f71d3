// The caret and anchor's own rules: setting and dropping the anchor and
// putting the two in document order.
#include "editor/kalto_pane_selection.h"

// Sets and drops a pane's anchor and sorts anchor and caret into selStart and selEnd. The section
// pointer alone says whether an anchor is set, and ordering works on fresh copies of both ends.
void PaneSelection::AnchorAtCaret(SectionInfo* caretSection)
{
    anchorSection = caretSection;
    anchorRow = caretRow;
    anchorField = caretField;
    anchorCell = caretCell;
}

bool PaneSelection::ClearAnchor()
{
    if (!anchorSection)
        return false;
    anchorSection = nullptr;
    anchorRow = -1;
    anchorField = 0;
    anchorCell = 0;
    return true;
}

bool PaneSelection::OrderEnds(SectionInfo* caretSection)
{
    SelectionEnd anchor;
    anchor.section = anchorSection;
    anchor.MoveTo(anchorRow, anchorField, anchorCell);
    SelectionEnd caret;
    caret.section = caretSection;
    caret.MoveTo(caretRow, caretField, caretCell);

    bool sameSection = anchor.section == caret.section;
    bool sameField = sameSection && anchor.field == caret.field;
    bool anchorFirst = false;
    // Between sections the row decides, within one field row then cell, and between fields of one
    // section the field alone: field 0 on row 9 comes before field 1 on row 2.
    if (!sameSection)
        anchorFirst = anchor.row < caret.row;
    else if (sameField)
        anchorFirst = anchor.row < caret.row || (anchor.row == caret.row && anchor.cell <= caret.cell);
    else
        anchorFirst = anchor.field < caret.field;
    selStart = anchorFirst ? anchor : caret;
    selEnd = anchorFirst ? caret : anchor;
    return sameField;
}
