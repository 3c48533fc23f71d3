// The inactive pane following the active one.
#include <algorithm>

#include "editor/kalto_editor_model.h"

void KaltoEditorModel::FollowPane(KaltoEditorModel& other)
{
    SyncWithDocument();

    int offset = 0;
    DocNode* under = other.GetLineCursor(other.caretRow)->CellToPosition(other.caretField, other.caretColumn, &offset);
    DocNode* start = nullptr;
    DocNode* end = nullptr;
    int startOffset = 0;
    int endOffset = 0;
    other.GetSelectionRange(&start, &startOffset, &end, &endOffset);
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
            followPhrase = candidate[0] ? candidate[0]->AsPhrase() : nullptr;
            break;
        }
    }

    if (other.caretRow >= 0 && other.caretRow < document->lineCount)
        caretRow = other.caretRow;
    LineCursor* cursor = GetLineCursor(caretRow);
    cursor->BuildLine();
    int fields = cursor->fragments.Count();
    if (other.caretField >= fields)
        caretField = std::max(fields - 1, 0);
    else if (other.caretField >= 0)
        caretField = other.caretField;
    stickyColumn = other.caretColumn;
    int clamped = cursor->ClampCell(caretField, other.caretColumn);
    caretColumn = clamped >= 0 ? clamped : other.caretColumn;
    if (hasFocus)
        caretDirty = true;
    UpdateSelection();
    EnsureCaretVisible();
    view->Refresh(false);
}
