// The panes following each other through the document's note of the active
// pane's caret.
#include "editor/kalto_editor_model.h"
#include "translation/kalto_translator.h"

void KaltoEditorModel::NoteCaret(bool always)
{
    PaneCaret caret;
    caret.pane = paneKind;
    caret.row = sel.caretRow;
    caret.field = sel.caretField;
    caret.cell = sel.caretCell;
    DocNode* under = PositionOfCell(sel.caretRow, sel.caretField, sel.caretCell, &caret.offset);
    caret.node = under;
    auto [start, startOffset, end, endOffset] = GetSelectedRange();
    DocNode* before = under ? under->Prev() : nullptr;
    DocNode* after = under ? under->Next() : nullptr;
    // The selection's end nearest the caret's phrase names the phrase to
    // outline; a caret between phrases takes the neighbour the selection
    // reaches.
    DocNode* const candidates[][2] = {
        {start, under}, {end, under}, {start, before}, {start, after}, {end, before}, {end, after},
    };
    for (const auto& candidate : candidates) {
        if (candidate[0] == candidate[1]) {
            caret.outline = candidate[0] ? candidate[0]->AsPhrase() : nullptr;
            break;
        }
    }
    document->NoteActiveCaret(caret, this, always);
}

bool KaltoEditorModel::Follow()
{
    SyncWithDocument();
    const PaneCaret* caret = document->ActiveCaret();
    if (!caret || caret->pane == paneKind)
        return false;
    ClearSelection();
    display.followPhrase = caret->outline;
    // The active pane's row, field and cell, clamped into this pane's line.
    SetCaretCell(caret->row, caret->field, caret->cell);
    // Vertical moves aim for the active pane's cell, not the clamped one.
    sel.stickyCell = caret->cell;
    UpdateSelection();
    return true;
}

void KaltoEditorModel::TakeNotedCaret()
{
    const PaneCaret* caret = document->ActiveCaret();
    if (!caret || caret->pane == paneKind)
        return;
    int offset = caret->offset;
    if (const Phrase* phrase = caret->node ? caret->node->AsPhrase() : nullptr)
        offset =
            caret->pane == PaneKind::Braille ? BrailleToTextPos(*phrase, offset) : TextToBraillePos(*phrase, offset);
    ClearSelection();
    SetCaretPosition(caret->node, offset);
}
