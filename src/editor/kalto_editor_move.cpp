// Caret movement over the cell grid, the view following the caret, the
// normalised selection with its widening to whole multi-field sections, the
// progressive select-all and the re-synchronisation after a document
// change.
#include <algorithm>
#include <climits>
#include <vector>

#include "editor/kalto_editor_model.h"

namespace {

// The section node of a cursor's row, or the section before it when that
// node has no payload.
DocNode* SectionNodeOf(const LineCursor* cursor)
{
    DocNode* section = cursor->GetSectionNode();
    if (section && !section->AsSection())
        section = section->FindPrev(NODE_SECTION, NODE_START);
    return section;
}

DocNode* FirstPhraseAfter(const DocNode* node)
{
    return node ? node->FindNext(NODE_PHRASE, NODE_END) : nullptr;
}

// Whether the paragraph's first node qualifies as a place to move to: it has
// text, or more phrases follow it (a paragraph of one empty phrase is passed).
bool AcceptsParagraphStart(DocNode* candidate, PaneStringGetter getter)
{
    if (!candidate || candidate->type != NODE_PHRASE)
        return false;
    DocNode* after = candidate->Next();
    return getter(candidate).Length() > 0 || (after && after->type == NODE_PHRASE);
}

// The column node of the field that holds node.
DocNode* ColumnOf(DocNode* node)
{
    if (!node)
        return nullptr;
    return node->type == NODE_COLUMN ? node : node->FindPrev(NODE_COLUMN, NODE_SECTION);
}

}  // namespace

int KaltoEditorModel::GetCaretX(int row, int field, int cell)
{
    LineCursor* cursor = GetLineCursor(row);
    cursor->BuildLine();
    if (cursor->fragments.Count() == 0)
        return std::max(cell, 0) * display.cellWidth;
    const LineFragment* f = cursor->fragments[field >= 0 && field < cursor->fragments.Count() ? field : 0];
    int start = f->GetField().x + f->GetIndent();
    std::vector<int> widths;
    CellExtents(f->text, widths);
    int k = std::clamp(cell - start, 0, f->cellCount);
    int known = static_cast<int>(widths.size()) - 1;
    // A view that measured fewer characters than the cells hold goes on in
    // whole cells.
    int extent = k <= known ? widths[static_cast<size_t>(k)]
                            : (known >= 0 ? widths[static_cast<size_t>(known)] : 0) +
                                  (k - std::max(known, 0)) * display.cellWidth;
    return start * display.cellWidth + extent;
}

void KaltoEditorModel::CellExtents(const ByteString& text, std::vector<int>& widths) const
{
    if (!IsBraillePane()) {
        view->GetPartialExtents(text, widths);
        return;
    }
    // One cell a byte.
    widths.resize(static_cast<size_t>(std::max(text.Length(), 0)) + 1);
    for (size_t k = 0; k < widths.size(); ++k)
        widths[k] = static_cast<int>(k) * display.cellWidth;
}

void KaltoEditorModel::EnsureCaretVisible()
{
    int vx = 0;
    int vy = 0;
    view->GetViewStart(&vx, &vy);
    int w = 0;
    int h = 0;
    view->GetClientSize(&w, &h);
    int visibleCells = (w - display.cellWidth + 1) / display.cellWidth;
    int visibleRows = (h - display.cellHeight + 1) / display.cellHeight;
    // The start is the window's and may be any int: the sums are taken wide.
    long long lastX = std::min<long long>(static_cast<long long>(vx) + visibleCells, PageWidth() - 1);
    long long lastY = std::min<long long>(static_cast<long long>(vy) + visibleRows, LastRow());
    vx = std::max(vx, 0);
    vy = std::max(vy, 0);
    int cx = GetCaretX(sel.caretRow, sel.caretField, sel.caretCell) / display.cellWidth;
    int cy = sel.caretRow;

    // The target of one axis, or -1 when it stays: one cell of context before,
    // the caret at the far edge after, the caret itself when the window is
    // too small for the distance.
    auto target = [](long long c, long long v, long long last, int limit) {
        long long n = -1;
        if (c < v)
            n = c - 1;
        else if (c > last)
            n = v + (c - last);
        else
            return -1;
        n = std::clamp<long long>(n, 0, std::max(limit, 0));
        if (last - v < c - n)
            n = c;
        return static_cast<int>(n);
    };
    int nx = target(cx, vx, lastX, PageWidth() - 1);
    int ny = target(cy, vy, lastY, LastRow());
    if (nx < 0 && ny < 0)
        return;
    view->ScrollTo(nx, ny);
    display.CaretMoved();
}

void KaltoEditorModel::UpdateSelection()
{
    EnsureCaretVisible();
    view->Refresh(false);
    if (sel.HasAnchor() && !sel.OrderEnds(GetLineCursor(sel.caretRow)->GetSection()))
        WidenSelection();
    if (document->ActivePane() == paneKind) {
        NotifyFrame(CaretMoved);
        NoteCaret();
    }
}

void KaltoEditorModel::WidenSelection()
{
    const PaneKind kind = paneKind;
    DocNode* startSection = SectionNodeOf(GetLineCursor(sel.selStart.row));
    if (startSection && CountSectionFields(startSection) >= 2) {
        sel.selStart.wholeSection = true;
        int row = 0;
        int field = -1;
        int column = 0;
        LocateNodePosition(FirstPhraseAfter(startSection), 0, &row, &field, &column);
        if (field >= 0)
            sel.selStart.MoveTo(row, field, column);
    }

    LineCursor* cursor = GetLineCursor(sel.selEnd.row);
    DocNode* endSection = SectionNodeOf(cursor);
    int offset = 0;
    DocNode* node = PositionOfCell(sel.selEnd.row, sel.selEnd.field, sel.selEnd.cell, &offset);
    bool movedBack = false;
    // An end that only reaches the first position of a section belongs to
    // the section before, unless both are single fields of one layout.
    if (node && offset == 0 && endSection && FirstPhraseAfter(endSection) == node &&
        SelectionEndFallsBefore(endSection)) {
        endSection = endSection->FindPrev(NODE_SECTION, NODE_START);
        sel.selEnd.section = endSection->AsSection();
        movedBack = true;
    }
    if (endSection && CountSectionFields(endSection) >= 2)
        sel.selEnd.wholeSection = true;
    if (!sel.selEnd.wholeSection && !movedBack)
        return;
    DocNode* next = endSection->FindNext(NODE_SECTION, NODE_END);
    DocNode* limit = next ? next : document->Tail();
    DocNode* last = limit ? limit->FindPrev(NODE_PHRASE, NODE_START) : nullptr;
    if (!last)
        return;
    int row = 0;
    int field = -1;
    int column = 0;
    LocateNodePosition(last, PaneLength(PaneString()(last), kind), &row, &field, &column);
    if (field >= 0)
        sel.selEnd.MoveTo(row, field, column);
}

bool KaltoEditorModel::MoveCellLeft()
{
    return MoveCell(false);
}

bool KaltoEditorModel::MoveCellRight()
{
    return MoveCell(true);
}

bool KaltoEditorModel::MoveCell(bool right)
{
    DocNode* node = nullptr;
    int offset = 0;
    GetCaretPosition(&node, &offset);
    ToPhraseStart(&node, &offset);
    PaneCell start = sel.Caret();
    int sticky = sel.stickyCell;
    bool moved = right ? StepCellRight() : StepCellLeft();
    // Two cells can be one place of the text (the end of a wrapped row and
    // the start of the next, or rows a phrase's shorter text leaves empty):
    // the caret goes on to the next place, or stays when there is none.
    while (moved && node) {
        DocNode* now = nullptr;
        int at = 0;
        GetCaretPosition(&now, &at);
        ToPhraseStart(&now, &at);
        if (now != node || at != offset)
            return true;
        PaneCell before = sel.Caret();
        moved = (right ? StepCellRight() : StepCellLeft()) && sel.Caret() != before;
    }
    if (!node || sel.Caret() == start)
        return moved;
    SetCaretCell(start.row, start.field, start.cell);
    sel.stickyCell = sticky;
    UpdateSelection();
    return false;
}

bool KaltoEditorModel::StepCellLeft()
{
    LineCursor* cursor = GetLineCursor(sel.caretRow);
    int first = 0;
    if (cursor->GetLineExtent(sel.caretField, &first, nullptr, nullptr) && sel.caretCell > first)
        return KeepStickyCell(sel.caretCell - 1);
    DocNode* section = cursor->GetSectionNode();
    int f = sel.caretField;
    int row = sel.caretRow;
    int sticky = sel.stickyCell;
    sel.stickyCell = INT_MAX;
    MoveRowUp();
    bool moved = sel.caretRow != row;
    if (!moved) {
        SetCaretCell(row, f, sticky);
        sel.stickyCell = sticky;
    } else {
        // The end of a wrapped line and the start of the next are one text
        // position: the caret goes before the line's last character.
        bool endsParagraph = true;
        if (GetLineCursor(sel.caretRow)->GetLineExtent(sel.caretField, nullptr, nullptr, &endsParagraph) &&
            !endsParagraph)
            SetCaretCell(sel.caretRow, sel.caretField, sel.caretCell - 1);
        sel.StickToCaret();
    }
    UpdateSelection();
    if (f > 0 && (!moved || GetLineCursor(sel.caretRow)->GetSectionNode() != section)) {
        sel.caretRow = row;
        MoveToFieldEnd(f - 1);
        return true;
    }
    return moved;
}

bool KaltoEditorModel::StepCellRight()
{
    LineCursor* cursor = GetLineCursor(sel.caretRow);
    int end = 0;
    bool endsParagraph = true;
    bool hasLine = cursor->GetLineExtent(sel.caretField, nullptr, &end, &endsParagraph);
    int last = endsParagraph ? end : end - 1;
    if (hasLine && sel.caretCell < last)
        return KeepStickyCell(sel.caretCell + 1);
    DocNode* section = cursor->GetSectionNode();
    int f = sel.caretField;
    int fields = cursor->fragments.Count();
    int row = sel.caretRow;
    int sticky = sel.stickyCell;
    sel.stickyCell = 0;
    MoveRowDown();
    bool moved = sel.caretRow != row;
    if (!moved) {
        SetCaretCell(row, f, sticky);
        sel.stickyCell = sticky;
    } else {
        if (hasLine && !endsParagraph && last < sticky)
            SetCaretCell(sel.caretRow, sel.caretField, sel.caretCell + 1);
        sel.StickToCaret();
    }
    UpdateSelection();
    if (f + 1 < fields && (!moved || GetLineCursor(sel.caretRow)->GetSectionNode() != section)) {
        sel.caretRow = row;
        MoveToField(f + 1);
        return true;
    }
    return moved;
}

bool KaltoEditorModel::MoveRow(bool down)
{
    if (down ? sel.caretRow + 1 >= document->LineCount() : sel.caretRow <= 0)
        return false;
    LineCursor copy(*GetLineCursor(sel.caretRow));
    DocNode* section = copy.GetSectionNode();
    int field = sel.caretField;
    // The next row whose line in the field is not blank; in another section
    // the field under the sticky cell.
    do {
        if (!(down ? copy.NextLine() : copy.PrevLine()))
            return false;
        if (copy.GetSectionNode() != section)
            field = copy.FieldAtCell(sel.stickyCell);
    } while (copy.ClampCell(field, sel.stickyCell) < 0);
    cache.Add(copy);
    SetCaretCell(copy.line, field, sel.stickyCell);
    UpdateSelection();
    return true;
}

bool KaltoEditorModel::MoveRowUp()
{
    return MoveRow(false);
}

bool KaltoEditorModel::MoveRowDown()
{
    return MoveRow(true);
}

int KaltoEditorModel::RowsPerPage() const
{
    int w = 0;
    int h = 0;
    view->GetClientSize(&w, &h);
    return std::max(h / display.cellHeight, 1);
}

bool KaltoEditorModel::MovePageUp()
{
    int rows = RowsPerPage();
    int sticky = sel.stickyCell;
    if (sel.caretRow + 1 >= rows) {
        sel.caretRow = sel.caretRow + 1 - rows;
        if (MoveRowUp())
            return true;
    }
    MoveToDocumentStart();
    return KeepStickyCell(sticky);
}

bool KaltoEditorModel::MovePageDown()
{
    int sticky = sel.stickyCell;
    int target = sel.caretRow + RowsPerPage();
    if (target < document->LineCount()) {
        sel.caretRow = target - 1;
        if (MoveRowDown())
            return true;
    }
    MoveToDocumentEnd();
    return KeepStickyCell(sticky);
}

bool KaltoEditorModel::KeepStickyCell(int sticky)
{
    SetCaretCell(sel.caretRow, sel.caretField, sticky);
    sel.stickyCell = sticky;
    UpdateSelection();
    return true;
}

bool KaltoEditorModel::MoveToField(int n)
{
    return MoveToFieldEdge(n, false);
}

bool KaltoEditorModel::MoveToFieldEnd(int n)
{
    return MoveToFieldEdge(n, true);
}

bool KaltoEditorModel::MoveToFieldEdge(int n, bool atEnd)
{
    int index = document->SectionIndexAtRow(sel.caretRow);
    if (index < 0 || n < 0 || n >= GetLineCursor(sel.caretRow)->fragments.Count())
        return false;
    int first = document->SectionRows()[static_cast<size_t>(index)].firstRow;
    int end = document->SectionEndRow(index);
    LineCursor copy = atEnd ? LineCursor(*GetLineCursor(end - 1)) : PlaceCursor(first);
    // The first (last) row of the section on which the field has a line;
    // none leaves the caret.
    while (n >= copy.fragments.Count() || copy.fragments[n]->IsBlankLine()) {
        bool moved = atEnd ? copy.line > first && copy.PrevLine() : copy.line + 1 < end && copy.NextLine();
        if (!moved)
            return false;
    }
    cache.Add(copy);
    SetCaretCell(copy.line, n, atEnd ? INT_MAX : 0);
    sel.StickToCaret();
    UpdateSelection();
    return true;
}

bool KaltoEditorModel::MoveToPreviousField()
{
    if (sel.caretField > 0)
        return MoveToField(sel.caretField - 1);
    DocNode* section = GetLineCursor(sel.caretRow)->GetSectionNode();
    DocNode* previous = section ? section->FindPrev(NODE_SECTION, NODE_START) : nullptr;
    if (!previous || CountSectionFields(previous) < 2)
        return false;
    // The previous section's last field is the field right before this section.
    DocNode* phrase = FirstPhraseAfter(section->FindPrev(NODE_COLUMN, NODE_START));
    if (!phrase)
        return false;
    DoSetCaretPosition(phrase, 0);
    return true;
}

bool KaltoEditorModel::MoveToParagraph(bool forward)
{
    PaneCell before = sel.Caret();
    DocNode* node = nullptr;
    int offset = 0;
    GetCaretPosition(&node, &offset);
    if (!node)
        return false;
    // At a paragraph's very start, backward begins before its paragraph node.
    DocNode* start = node;
    DocNode* previous = node->Prev();
    if (!forward && offset == 0 && previous && previous->AsParagraph())
        start = previous;
    for (;;) {
        DocNode* paragraph = start;
        do {
            paragraph = forward ? paragraph->FindNext(NODE_PARAGRAPH, NODE_END)
                                : paragraph->FindPrev(NODE_PARAGRAPH, NODE_START);
        } while (paragraph && !paragraph->AsParagraph());
        if (!paragraph) {
            if (forward)
                MoveToDocumentEnd();
            else
                MoveToDocumentStart();
            break;
        }
        DocNode* candidate = paragraph->Next();
        if (AcceptsParagraphStart(candidate, PaneString())) {
            DoSetCaretPosition(candidate, 0);
            break;
        }
        start = paragraph;
    }
    return sel.Caret() != before;
}

bool KaltoEditorModel::MoveToPreviousParagraph()
{
    return MoveToParagraph(false);
}

bool KaltoEditorModel::MoveToNextParagraph()
{
    return MoveToParagraph(true);
}

bool KaltoEditorModel::MoveToPreviousSection()
{
    PaneCell before = sel.Caret();
    DocNode* section = GetLineCursor(sel.caretRow)->GetSectionNode();
    // At the section's very start: the section before it.
    if (section && GetSectionStartAtCaret())
        section = section->FindPrev(NODE_SECTION, NODE_START);
    return MoveToSectionStart(section, false, before);
}

bool KaltoEditorModel::MoveToNextSection()
{
    PaneCell before = sel.Caret();
    DocNode* section = GetLineCursor(sel.caretRow)->GetSectionNode();
    DocNode* next = section ? section->FindNext(NODE_SECTION, NODE_END) : nullptr;
    return MoveToSectionStart(next, true, before);
}

bool KaltoEditorModel::MoveToSectionStart(DocNode* section, bool forward, const PaneCell& before)
{
    DocNode* phrase = FirstPhraseAfter(section);
    if (phrase)
        DoSetCaretPosition(phrase, 0);
    else if (forward)
        MoveToDocumentEnd();
    else
        MoveToDocumentStart();
    return sel.Caret() != before;
}

bool KaltoEditorModel::MoveToDocumentStart()
{
    PaneCell before = sel.Caret();
    LineCursor copy(*GetLineCursor(0));
    while (copy.ClampCell(0, 0) < 0) {
        if (!copy.NextLine())
            return false;
    }
    cache.Add(copy);
    SetCaretCell(copy.line, 0, 0);
    sel.stickyCell = 0;
    UpdateSelection();
    return sel.Caret() != before;
}

bool KaltoEditorModel::MoveToDocumentEnd()
{
    PaneCell before = sel.Caret();
    LineCursor copy(*GetLineCursor(LastRow()));
    while (copy.ClampCell(copy.fragments.Count() - 1, INT_MAX) < 0) {
        if (!copy.PrevLine())
            return false;
    }
    cache.Add(copy);
    SetCaretCell(copy.line, copy.fragments.Count() - 1, INT_MAX);
    sel.stickyCell = INT_MAX;
    UpdateSelection();
    return sel.Caret() != before;
}

void KaltoEditorModel::SelectAll()
{
    auto [startNode, startOffset, endNode, endOffset] = GetSelectedRange();
    if (!startNode || !endNode)
        return;
    const PaneKind kind = paneKind;
    DocNode* from = document->Head();
    DocNode* to = document->Tail();
    int code = DocumentSelected;
    DocNode* section = AtOrBefore(startNode, NODE_SECTION);
    DocNode* column = ColumnOf(startNode);
    // A field runs to the next field of its section, else to the next section.
    auto selectField = [&]() {
        DocNode* next = column->FindNext(NODE_COLUMN, NODE_SECTION);
        if (!next)
            next = column->FindNext(NODE_SECTION, NODE_END);
        from = column;
        to = next ? next : document->Tail();
        code = FieldSelected;
    };
    bool multiField = section && CountSectionFields(section) >= 2;
    if (IsSelectionEmpty()) {
        if (multiField && column)
            selectField();
    } else if (sel.selStart.wholeSection && sel.selEnd.wholeSection) {
        if (sel.selStart.section == sel.selEnd.section && multiField) {
            from = section;
            for (DocNode* p = from->FindPrev(NODE_SECTION, NODE_START); p && CountSectionFields(p) >= 2;
                 p = p->FindPrev(NODE_SECTION, NODE_START))
                from = p;
            DocNode* next = section->FindNext(NODE_SECTION, NODE_END);
            while (next && CountSectionFields(next) >= 2)
                next = next->FindNext(NODE_SECTION, NODE_END);
            to = next ? next : document->Tail();
            code = SectionRunSelected;
        }
    } else if (AtOrBefore(endNode, NODE_SECTION) == section && ColumnOf(endNode) == column) {
        DocNode* before = startNode->Prev();
        DocNode* after = endNode->Next();
        bool atParagraphStart = startOffset == 0 && !(before && before->type == NODE_PHRASE);
        bool atParagraphEnd =
            endOffset == PaneLength(PaneString()(endNode), kind) && !(after && after->type == NODE_PHRASE);
        if (atParagraphStart && atParagraphEnd && section) {
            DocNode* next = section->FindNext(NODE_SECTION, NODE_END);
            from = section;
            to = next ? next : document->Tail();
            code = SectionSelected;
        } else if (multiField && column) {
            selectField();
        }
    }
    DocNode* first = FirstPhraseAfter(from);
    DocNode* last = to ? to->FindPrev(NODE_PHRASE, NODE_START) : nullptr;
    if (!first || !last)
        return;
    DoSetCaretPosition(first, 0);
    StartSelection();
    DoSetCaretPosition(last, PaneLength(PaneString()(last), kind));
    NotifyFrame(code);
}

void KaltoEditorModel::RealizeManualSelection()
{
    if (!sel.manualMarkNode)
        return;
    DocNode* node = nullptr;
    int offset = 0;
    GetCaretPosition(&node, &offset);
    DoSetCaretPosition(sel.manualMarkNode, sel.manualMarkOffset);
    StartSelection();
    if (node)
        DoSetCaretPosition(node, offset);
}

void KaltoEditorModel::SyncWithDocument()
{
    // Its own generation: any row query (a paint) updates the cache's, and a
    // sync coming after one must still happen.
    if (syncedGeneration == document->GetGeneration())
        return;
    syncedGeneration = document->GetGeneration();
    ClearSelection();
    sel.caretRow = std::clamp(sel.caretRow, 0, LastRow());
    if (document->ActivePane() == paneKind) {
        const SelectionRange* restored = document->GetRestoredSelection();
        if (restored->caretNode)
            DoSetCaretPosition(restored->caretNode, restored->caretOffset);
        SetAnchorPosition(restored->anchorNode, restored->anchorOffset);
    } else {
        MoveToDocumentStart();
    }
    sel.ClearManualMark();
    // The outlined phrase may have left the document with the change; the
    // pane following the other outlines afresh.
    display.followPhrase = nullptr;
    int x = 0;
    int y = 0;
    view->GetViewStart(&x, &y);
    view->SetScrollbars(display.cellWidth, display.cellHeight, PageWidth(), document->LineCount(), x, y);
    EnsureCaretVisible();
    display.CaretMoved();
    view->Refresh(false);
}
