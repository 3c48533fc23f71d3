// The keyboard and the mouse: the keys through the key map
// (kalto_pane_keys.h) and what some of them do, typed characters, clicking,
// selecting with the button held, starting a drag from the selection, and
// hit testing window points against the cell grid.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "editor/kalto_editor_model.h"
#include "editor/kalto_pane_keys.h"
#include "foundation/kalto_text.h"

void KaltoEditorModel::StartKeyMove(bool extend)
{
    if (extend) {
        if (!sel.HasAnchor())
            StartSelection();
    } else {
        ClearSelection();
    }
}

bool KaltoEditorModel::MoveToRowFieldStart()
{
    return MoveToRowFieldEdge(false);
}

bool KaltoEditorModel::MoveToRowFieldEnd()
{
    return MoveToRowFieldEdge(true);
}

bool KaltoEditorModel::MoveToRowFieldEdge(bool end)
{
    SetCaretCell(sel.caretRow, sel.caretField, end ? INT_MAX : 0);
    sel.StickToCaret();
    UpdateSelection();
    return true;
}

bool KaltoEditorModel::DeleteByKey(bool backward)
{
    const ByteString* clear = &UndoNames[UNDO_CLEAR];
    if (sel.HasAnchor()) {
        ReplaceSelection(StepLabel(clear, StepRun::First), nullptr, 0);
        return true;
    }
    if (backward) {
        DocNode* node = nullptr;
        int offset = 0;
        GetSelectionRange(&node, &offset, nullptr, nullptr);
        DocNode* before = node ? node->Prev() : nullptr;
        const ParagraphInfo* paragraph = before ? before->AsParagraph() : nullptr;
        if (GetLineCursor(sel.caretRow)->fragments.Count() == 1 && offset == 0 && paragraph &&
            paragraph->indents[0] > 0) {
            ChangeIndent(-document->IndentStep(), 0);
            return true;
        }
        if (GetFieldStartAtCaret()) {
            if (!DeleteSectionAtCaret())
                MoveCellLeft();
            return true;
        }
    } else if (GetFieldEndAtCaret()) {
        MoveCellRight();
        DeleteSectionAtCaret();
        return true;
    }
    // One cell: selected by moving over it and back, then deleted; the
    // changed range stays, so that deletions in a row are one step.
    PaneCell before = sel.Caret();
    if (backward)
        MoveCellLeft();
    else
        MoveCellRight();
    if (sel.Caret() == before)
        return true;
    StartSelection();
    if (backward)
        MoveCellRight();
    else
        MoveCellLeft();
    ReplaceSelection(clear, nullptr, 0);
    return true;
}

bool KaltoEditorModel::TabKey(bool back)
{
    if (GetLineCursor(sel.caretRow)->fragments.Count() > 1) {
        back ? MoveToPreviousField() : MoveToNextField();
        // A move ends the run of typing; the key map cannot tell this one
        // from an indent, which joins no run.
        document->EndTypingRun();
        return true;
    }
    DocNode* node = nullptr;
    int offset = 0;
    GetSelectionRange(&node, &offset, nullptr, nullptr);
    DocNode* before = node ? node->Prev() : nullptr;
    // Only at a paragraph's start; no tab character is ever inserted.
    if (!node || offset != 0 || (before && before->AsPhrase()))
        return true;
    // One key is one undo step: the selection Tab replaces and the indent
    // are undone together. Shift+Tab only takes an indent back, so it
    // leaves the selection's text alone.
    const int group = document->GetNextUndoId();
    if (sel.HasAnchor() && !back) {
        ReplaceSelection(StepLabel(&UndoNames[UNDO_TYPING], StepRun::First), nullptr, 0);
        // A selection that took its paragraph with it (a whole table) leaves
        // the caret in another paragraph, outside what was selected, which
        // keeps its indent.
        if (AtOrBefore(GetSelectedRange().start, NODE_PARAGRAPH) != before) {
            document->JoinUndoGroup(group);
            return true;
        }
    }
    // Shift+Tab takes back what Tab gives.
    ChangeIndent(back ? -document->IndentStep() : document->IndentStep(), 0);
    document->JoinUndoGroup(group);
    return true;
}

bool KaltoEditorModel::OnKeyDown(const PaneKey& key)
{
    const PaneKeyEntry* entry = FindPaneKey(key);
    if (!entry)
        return false;
    if (entry->endsTypingRun)
        document->EndTypingRun();
    RunPaneKey(*this, *entry, key);
    return true;
}

void KaltoEditorModel::OnKeyUp(const PaneKey& key)
{
    if (key.code == PANE_KEY_SHIFT && sel.HasAnchor() && IsSelectionEmpty())
        ClearSelection();
}

bool KaltoEditorModel::OnChar(const PaneKey& key, uint32_t character)
{
    if (key.ctrl || key.alt || key.code == PANE_KEY_FUNCTION)
        return false;
    // Control characters are keys, not text.
    if (character < 0x20 || character == 0x7F || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return false;
    ByteString utf8;
    AppendUtf8(utf8, character);
    if (overwrite)
        OverwriteText(utf8.Data());
    else
        InsertTextAtCaret(&UndoNames[UNDO_TYPING], utf8.Data());
    return true;
}

void KaltoEditorModel::HitTestCell(int x, int y, int* row, int* field, int* cell)
{
    int xr = x - kPaneMargin;
    int vx = 0;
    int vy = 0;
    view->GetViewStart(&vx, &vy);
    int cell0 = (display.cellWidth / 2 + xr) / display.cellWidth + vx;
    // The field is the one whose cells the point is on: rounded to the
    // nearest boundary, a point on the first character of a field that
    // starts where the one before it ends would land at that one's end.
    int under = (xr >= 0 ? xr / display.cellWidth : -1) + vx;
    int r = std::clamp(y / display.cellHeight + vy, 0, LastRow());

    // The nearest row with text in the field under the point, the upper one
    // first at equal distance.
    auto fieldOf = [&](LineCursor& cursor) { return cursor.FieldHoldingCell(under); };
    auto blank = [&](LineCursor& cursor) {
        if (cursor.fragments.Count() == 0)
            return true;
        int f = fieldOf(cursor);
        return cursor.fragments[f >= 0 && f < cursor.fragments.Count() ? f : 0]->IsBlankLine();
    };
    LineCursor chosen(*GetLineCursor(r));
    if (blank(chosen)) {
        LineCursor up(chosen);
        LineCursor down(chosen);
        bool upOpen = up.line > 0;
        bool downOpen = down.line < LastRow();
        for (;;) {
            if (upOpen) {
                upOpen = up.PrevLine();
                if (upOpen && !blank(up)) {
                    chosen = up;
                    break;
                }
            }
            if (downOpen) {
                downOpen = down.line < LastRow() && down.NextLine();
                if (downOpen && !blank(down)) {
                    chosen = down;
                    break;
                }
            }
            if (!upOpen && !downOpen)
                break;
        }
    }
    int f = chosen.fragments.Count() > 0 ? fieldOf(chosen) : 0;
    int c = cell0;
    if (chosen.fragments.Count() > 0) {
        chosen.BuildLine();
        const LineFragment* fragment = chosen.fragments[f >= 0 && f < chosen.fragments.Count() ? f : 0];
        int base = fragment->GetField().x + fragment->GetIndent();
        c = base;
        int xt = xr - display.cellWidth * (base - vx);
        if (xt > 0) {
            std::vector<int> widths;
            CellExtents(fragment->text, widths);
            for (size_t k = 1; k < widths.size(); ++k)
                if (xt >= (widths[k - 1] + widths[k]) / 2)
                    c = base + static_cast<int>(k);
        }
    }
    if (row)
        *row = chosen.line;
    if (field)
        *field = f;
    if (cell)
        *cell = c;
}

bool KaltoEditorModel::HitTest(int x, int y, long* position)
{
    int row = 0;
    int cell = 0;
    HitTestCell(x, y, &row, nullptr, &cell);
    if (position)
        *position = XYToPosition(cell, row);
    return true;
}

void KaltoEditorModel::SetCaretFromPoint(int x, int y)
{
    int row = 0;
    int field = 0;
    int column = 0;
    HitTestCell(x, y, &row, &field, &column);
    SetCaretCell(row, field, column);
    sel.StickToCaret();
}

bool KaltoEditorModel::IsPointInSelection(int x, int y)
{
    if (IsSelectionEmpty())
        return false;
    int row = 0;
    int field = 0;
    int cell = 0;
    HitTestCell(x, y, &row, &field, &cell);
    return IsPositionSelected(row, field, cell);
}

void KaltoEditorModel::StartDrag()
{
    view->ShowCaret(false);
    view->ReleaseMouse();
    ByteString payload;
    ByteString text;
    if (FillDataObject(payload, text)) {
        drag.dragging = true;
        PaneDragResult result = clipboard->DoDragDrop(PaneFormatName(paneKind), payload, text);
        // Moved elsewhere (a drop on this pane has done its own deletion).
        if (result == PANE_DRAG_MOVE && drag.dragging)
            ReplaceSelection(StepLabel(&UndoNames[UNDO_DRAG_AND_DROP], StepRun::Alone), nullptr, 0);
    }
    drag.EndDrag();
    view->ShowCaret(true);
}

void KaltoEditorModel::MoveCaretByMouse(const PaneMouse& mouse)
{
    SetCaretFromPoint(mouse.x, mouse.y);
    document->EndTypingRun();
    if (mouse.kind == PANE_MOUSE_LEFT_DOWN) {
        view->CaptureMouse();
        StartSelection();
        view->SetFocus();
    }
    UpdateSelection();
}

bool KaltoEditorModel::OnMouse(const PaneMouse& mouse)
{
    if (!view->HasCapture()) {
        switch (mouse.kind) {
        case PANE_MOUSE_RIGHT_DOWN:
            if (!(document->ActivePane() == paneKind && IsPointInSelection(mouse.x, mouse.y))) {
                SetCaretFromPoint(mouse.x, mouse.y);
                StartSelection();
            }
            if (IsSelectionEmpty())
                ClearSelection();
            view->SetFocus();
            document->EndTypingRun();
            return false;
        case PANE_MOUSE_LEFT_DOWN:
            if (IsPointInSelection(mouse.x, mouse.y)) {
                drag.Press(mouse.x, mouse.y);
                view->CaptureMouse();
                view->SetFocus();
                return true;
            }
            MoveCaretByMouse(mouse);
            return true;
        default: return true;
        }
    }
    if (drag.dragPending) {
        if (mouse.kind == PANE_MOUSE_MOTION) {
            if (drag.FarFromPress(mouse.x, mouse.y, display.cellWidth / 2, display.cellHeight / 2))
                StartDrag();
            return true;
        }
        if (mouse.kind == PANE_MOUSE_LEFT_UP) {
            drag.dragPending = false;
            SetCaretFromPoint(mouse.x, mouse.y);
            ClearSelection();
            view->ReleaseMouse();
            UpdateSelection();
            return true;
        }
    }
    if (mouse.kind == PANE_MOUSE_LEFT_UP) {
        view->ReleaseMouse();
        if (IsSelectionEmpty())
            ClearSelection();
        return true;
    }
    MoveCaretByMouse(mouse);
    return true;
}

void KaltoEditorModel::OnMouseCaptureLost()
{
    drag.dragPending = false;
    if (sel.HasAnchor() && IsSelectionEmpty())
        ClearSelection();
}
