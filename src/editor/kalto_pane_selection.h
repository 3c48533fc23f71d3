// PaneSelection: a pane's caret, its anchor with the normalised selection
// worked out from the two, and the manual-selection mark, with the
// operations that keep them consistent. It knows cells only: whatever needs
// the document or the layout (the section a row stands in, where a position
// lies) its caller works out and passes in.
#ifndef KALTO_EDITOR_KALTO_PANE_SELECTION_H
#define KALTO_EDITOR_KALTO_PANE_SELECTION_H

#include "document/kalto_node.h"

// A cell of the pane's grid.
struct PaneCell {
    int row = 0;
    int field = 0;
    int cell = 0;
    bool operator==(const PaneCell& other) const
    {
        return row == other.row && field == other.field && cell == other.cell;
    }
    bool operator!=(const PaneCell& other) const { return !(*this == other); }
};

// One end of the normalised selection. wholeSection: the end was moved to
// the edge of its multi-field section.
struct SelectionEnd {
    SelectionEnd() : section(nullptr), row(0), field(0), cell(0), wholeSection(false) {}
    // The end moves to another cell of its section.
    void MoveTo(int toRow, int toField, int toCell)
    {
        row = toRow;
        field = toField;
        cell = toCell;
    }
    SectionInfo* section;  // not owned
    int row;
    int field;
    int cell;
    bool wholeSection;
};

// The caret, the anchor with the normalised selection worked out from it,
// and the manual-selection mark.
struct PaneSelection {
    PaneCell Caret() const { return PaneCell{caretRow, caretField, caretCell}; }
    PaneCell Anchor() const { return PaneCell{anchorRow, anchorField, anchorCell}; }
    // An anchor is set (the selection may still hold nothing).
    bool HasAnchor() const { return anchorSection != nullptr; }
    // An anchor on another cell than the caret's: the two may stand for
    // two places of the document.
    bool SpansCells() const { return HasAnchor() && Anchor() != Caret(); }
    // The anchor where the caret stands, in the caret's section.
    void AnchorAtCaret(SectionInfo* caretSection);
    // Drops the anchor; false when there was none.
    bool ClearAnchor();
    // Vertical moves aim for the caret's cell from now on.
    void StickToCaret() { stickyCell = caretCell; }
    void ClearManualMark()
    {
        manualMarkNode = nullptr;
        manualMarkOffset = 0;
    }
    // With an anchor set: selStart and selEnd become the anchor and the
    // caret (standing in caretSection) in document order, neither widened.
    // False when the two lie in different fields or sections, so that the
    // ends must be widened to the edges of multi-field sections.
    bool OrderEnds(SectionInfo* caretSection);

    int caretField = 0;
    int stickyCell = 0;  // cell that vertical moves aim for
    int caretRow = 0;
    int caretCell = 0;
    SectionInfo* anchorSection = nullptr;  // null: nothing selected; not owned
    int anchorRow = -1;
    int anchorField = 0;
    int anchorCell = 0;
    SelectionEnd selStart;  // valid while an anchor is set
    SelectionEnd selEnd;
    DocNode* manualMarkNode = nullptr;  // not owned
    int manualMarkOffset = 0;
};

#endif
