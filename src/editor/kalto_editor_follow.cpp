// The inactive pane following the active one.
#include "editor/kalto_editor_model.h"
#include "translation/kalto_translator.h"

void KaltoEditorModel::FollowPane(KaltoEditorModel& other)
{
    SyncWithDocument();

    int offset = 0;
    DocNode* under = other.PositionOfCell(other.sel.caretRow, other.sel.caretField, other.sel.caretCell, &offset);
    auto [start, startOffset, end, endOffset] = other.GetSelectedRange();
    DocNode* before = under ? under->Prev() : nullptr;
    DocNode* after = under ? under->Next() : nullptr;
    // The selection's end nearest the caret's phrase names the phrase to
    // outline; a caret between phrases takes the neighbour the selection
    // reaches. Nothing that applies leaves the outline as it was.
    DocNode* const candidates[][2] = {
        {start, under}, {end, under}, {start, before}, {start, after}, {end, before}, {end, after},
    };
    for (const auto& candidate : candidates) {
        if (candidate[0] == candidate[1]) {
            display.followPhrase = candidate[0] ? candidate[0]->AsPhrase() : nullptr;
            break;
        }
    }

    // The active pane's row, field and cell, clamped into this pane's line.
    SetCaretCell(other.sel.caretRow, other.sel.caretField, other.sel.caretCell);
    sel.stickyCell = other.sel.caretCell;
    UpdateSelection();
}

void KaltoEditorModel::TakeCaretFrom(KaltoEditorModel& active)
{
    DocNode* node = nullptr;
    int offset = 0;
    active.GetCaretPosition(&node, &offset);
    if (const Phrase* phrase = node ? node->AsPhrase() : nullptr)
        offset = active.IsBraillePane() ? BrailleToTextPos(*phrase, offset) : TextToBraillePos(*phrase, offset);
    ClearSelection();
    SetCaretPosition(node, offset);
}
