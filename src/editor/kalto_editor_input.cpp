// The keyboard and the mouse: the key map, typed characters, clicking,
// selecting with the button held, starting a drag from the selection, and
// hit testing window points against the cell grid.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "editor/kalto_editor_model.h"
#include "foundation/kalto_text.h"

namespace {

bool IsArrow(PaneKeyCode code)
{
    return code == PANE_KEY_LEFT || code == PANE_KEY_RIGHT || code == PANE_KEY_UP || code == PANE_KEY_DOWN;
}

bool IsJump(PaneKeyCode code)
{
    return code == PANE_KEY_HOME || code == PANE_KEY_END || code == PANE_KEY_PAGE_UP || code == PANE_KEY_PAGE_DOWN;
}

}  // namespace

bool KaltoEditorModel::MoveByKey(const PaneKey& key)
{
    // Shift extends the selection from where the caret stood; without it a
    // move drops the selection.
    if (key.shift) {
        if (!sel.anchorSection)
            StartSelection();
    } else {
        ClearSelection();
    }
    switch (key.code) {
    case PANE_KEY_LEFT: key.alt ? MoveToPreviousField() : key.ctrl ? WordLeft() : MoveCellLeft(); break;
    case PANE_KEY_RIGHT: key.alt ? MoveToNextField() : key.ctrl ? WordRight() : MoveCellRight(); break;
    case PANE_KEY_UP: key.alt ? MoveToPreviousSection() : key.ctrl ? MoveToPreviousParagraph() : MoveRowUp(); break;
    case PANE_KEY_DOWN: key.alt ? MoveToNextSection() : key.ctrl ? MoveToNextParagraph() : MoveRowDown(); break;
    case PANE_KEY_HOME:
    case PANE_KEY_END:
        if (key.ctrl) {
            key.code == PANE_KEY_HOME ? MoveToDocumentStart() : MoveToDocumentEnd();
        } else {
            // The start (end) of the caret's field on this row; on a blank
            // line the row's start (end).
            SetCaretCell(sel.caretRow, sel.caretField, key.code == PANE_KEY_HOME ? 0 : INT_MAX);
            sel.stickyColumn = sel.caretColumn;
            UpdateSelection();
        }
        break;
    case PANE_KEY_PAGE_UP: key.ctrl ? MoveToPreviousPage() : MovePageUp(); break;
    case PANE_KEY_PAGE_DOWN: key.ctrl ? MoveToNextPage() : MovePageDown(); break;
    default: break;
    }
    document->EndTypingRun();
    return true;
}

bool KaltoEditorModel::DeleteByKey(bool backward)
{
    const ByteString* clear = &UndoNames[UNDO_CLEAR];
    if (sel.anchorSection) {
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
        if (GetColumnStartAtCaret()) {
            if (!DeleteSectionAtCaret())
                MoveCellLeft();
            return true;
        }
    } else if (GetColumnEndAtCaret()) {
        MoveCellRight();
        DeleteSectionAtCaret();
        return true;
    }
    // One cell: selected by moving over it and back, then deleted; the
    // changed range stays, so that deletions in a row are one step.
    CaretPlace before = CaretPlaceNow();
    if (backward)
        MoveCellLeft();
    else
        MoveCellRight();
    if (!CaretMovedFrom(before))
        return true;
    StartSelection();
    if (backward)
        MoveCellRight();
    else
        MoveCellLeft();
    ReplaceSelection(clear, nullptr, 0);
    return true;
}

bool KaltoEditorModel::TabKey(const PaneKey& key)
{
    if (GetLineCursor(sel.caretRow)->fragments.Count() > 1) {
        key.shift ? MoveToPreviousField() : MoveToNextField();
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
    if (sel.anchorSection && !key.shift)
        ReplaceSelection(StepLabel(&UndoNames[UNDO_TYPING], StepRun::First), nullptr, 0);
    // Shift+Tab takes back what Tab gives.
    ChangeIndent(key.shift ? -document->IndentStep() : document->IndentStep(), 0);
    document->JoinUndoGroup(group);
    return true;
}

bool KaltoEditorModel::OnKeyDown(const PaneKey& key)
{
    if (IsArrow(key.code))
        return MoveByKey(key);
    if (IsJump(key.code))
        return key.alt ? false : MoveByKey(key);
    switch (key.code) {
    case PANE_KEY_BACKSPACE:
    case PANE_KEY_DELETE: return key.alt ? false : DeleteByKey(key.code == PANE_KEY_BACKSPACE);
    case PANE_KEY_ENTER:
        if (key.alt)
            return false;
        // A paragraph break ends the run of typing it belongs to; a section
        // break is a step of its own.
        if (key.ctrl)
            InsertSection(true);
        else
            InsertTextAtCaret(StepLabel(&UndoNames[UNDO_TYPING], StepRun::Last), "\n");
        return true;
    case PANE_KEY_TAB: return key.alt ? false : TabKey(key);
    case PANE_KEY_ESCAPE: ClearSelection(); return true;
    case PANE_KEY_WINDOWS_LEFT:
    case PANE_KEY_WINDOWS_RIGHT:
    case PANE_KEY_MENU: return true;
    default: break;
    }
    if (!key.ctrl)
        return false;
    switch (static_cast<int>(key.code)) {
    case 'M':
    case 'J': InsertTextAtCaret(&UndoNames[UNDO_TYPING], "\n"); return true;
    case 'C': CopySelection(); return true;
    case 'X': CutSelection(); return true;
    case 'V': PasteFromClipboard(); return true;
    case 'I': return true;
    default: return false;
    }
}

void KaltoEditorModel::OnKeyUp(const PaneKey& key)
{
    if (key.code == PANE_KEY_SHIFT && sel.anchorSection && IsSelectionEmpty())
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

void KaltoEditorModel::HitTestCell(int x, int y, int* row, int* field, int* column)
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
        int base = fragment->GetColumn().x + fragment->GetIndent();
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
    if (column)
        *column = c;
}

bool KaltoEditorModel::HitTest(int x, int y, long* position)
{
    int row = 0;
    int column = 0;
    HitTestCell(x, y, &row, nullptr, &column);
    if (position)
        *position = XYToPosition(column, row);
    return true;
}

void KaltoEditorModel::SetCaretFromPoint(int x, int y)
{
    int row = 0;
    int field = 0;
    int column = 0;
    HitTestCell(x, y, &row, &field, &column);
    SetCaretCell(row, field, column);
    sel.stickyColumn = sel.caretColumn;
}

bool KaltoEditorModel::IsPointInSelection(int x, int y)
{
    if (IsSelectionEmpty())
        return false;
    int row = 0;
    int field = 0;
    int column = 0;
    HitTestCell(x, y, &row, &field, &column);
    return IsPositionSelected(row, field, column);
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
    drag.dragPending = false;
    drag.dragging = false;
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
            if (!(document->activePane == PaneCode(paneKind) && IsPointInSelection(mouse.x, mouse.y))) {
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
                drag.dragPending = true;
                drag.pressX = mouse.x;
                drag.pressY = mouse.y;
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
            if (std::abs(mouse.x - drag.pressX) >= display.cellWidth / 2 ||
                std::abs(mouse.y - drag.pressY) >= display.cellHeight / 2)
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
    if (sel.anchorSection && IsSelectionEmpty())
        ClearSelection();
}
