// The pane's cache of line cursors and the conversions between cells and
// document positions, the caret and the anchor set from positions, and the
// status position.
//
// Rows are found through the document's section index, which pagination
// builds: a position's row is its section's first row plus the row within
// the section, and a cursor for a far row starts at its section's first row,
// so neither costs a walk from the document's start.
#include <algorithm>

#include "editor/kalto_editor_model.h"

namespace {

// The node steps links back from node, or null at an invalid link.
DocNode* StepsBack(DocNode* node, int steps)
{
    for (int i = 0; node && i < steps; ++i)
        node = node->Prev();
    return node;
}

}  // namespace

LineCursor KaltoEditorModel::PlaceCursor(int row) const
{
    int index = document->SectionIndexAtRow(row);
    if (index < 0) {
        LineCursor cursor(*document->GetLineCursor());
        cursor.SetView(paneKind);
        return cursor;
    }
    const SectionRow& entry = document->SectionRows()[static_cast<size_t>(index)];
    LineCursor cursor(&document->FieldRowIndex());
    cursor.SetView(paneKind);
    // As NextLine enters a section: fresh fragments, then the rows within.
    cursor.section = entry.section;
    cursor.ResetToSection();
    cursor.AdvanceFragments(row - entry.firstRow);
    cursor.line = row;
    return cursor;
}

void KaltoEditorModel::DropStaleCursors()
{
    if (cache.IsCurrent(document->GetGeneration()))
        return;
    LineCursor* first = new LineCursor(*document->GetLineCursor());
    first->SetView(paneKind);
    cache.Restart(document->GetGeneration(), first);
}

LineCursor* KaltoEditorModel::GetLineCursor(int row)
{
    DropStaleCursors();
    row = std::clamp(row, 0, LastRow());

    int nearest = 0;
    int distance = 0;
    if (LineCursor* cached = cache.Find(row, &nearest, &distance))
        return cached;
    int index = document->SectionIndexAtRow(row);
    if (index >= 0 && row - document->SectionRows()[static_cast<size_t>(index)].firstRow < distance)
        return cache.Add(PlaceCursor(row));

    LineCursor* cursor = cache.AddCopyOf(nearest);
    while (cursor->line > row && cursor->PrevLine()) {
    }
    while (cursor->line < row && cursor->NextLine()) {
    }
    return cursor;
}

bool KaltoEditorModel::LineOfPosition(DocNode* node, int offset, DocNode** linePhrase, int* entry, int* cell) const
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    if (!phrase)
        return false;
    const PtrArray<LineBreak>& entries = phrase->lineBreaks;
    int holding = EntryHolding(entries, offset);
    if (holding >= 0) {
        *linePhrase = node;
        *entry = holding;
        *cell = entries[holding]->indent + (offset - entries[holding]->offset);
        return true;
    }
    // The line began in an earlier phrase of the paragraph.
    int c = offset;
    for (DocNode* n = node->Prev(); n && InsideField(n); n = n->Prev()) {
        const Phrase* p = n->AsPhrase();
        if (!p)
            continue;
        int count = p->lineBreaks.Count();
        int length = ViewLength(*p, paneKind);
        if (count == 0) {
            c += length;
            continue;
        }
        const LineBreak* last = p->lineBreaks[count - 1];
        *linePhrase = n;
        *entry = count - 1;
        *cell = c + length + last->indent - std::min(last->offset, length);
        return true;
    }
    return false;
}

bool KaltoEditorModel::LocateNear(DocNode* node, int offset, int* row, int* field, int* cell)
{
    DocNode* linePhrase = nullptr;
    int entry = 0;
    int c = 0;
    if (!LineOfPosition(node, offset, &linePhrase, &entry, &c))
        return false;
    // A line entry stands on one row of its field: a cursor with a fragment
    // on it stands where the walk over the section would put the position.
    auto holds = [&](const LineCursor& cursor, int* index) {
        for (int i = 0; i < cursor.fragments.Count(); ++i) {
            const LineFragment* f = cursor.fragments[i];
            if (f->phrase == linePhrase && f->breakIndex == entry) {
                *index = i;
                return true;
            }
        }
        return false;
    };
    int k = -1;
    LineCursor* at = nullptr;
    for (int i = 0; i < cache.Count() && !at; ++i)
        if (holds(*cache.At(i), &k))
            at = cache.At(i);
    if (!at && cache.Count() > 0) {
        // A few rows around the newest cursor.
        for (int direction : {1, -1}) {
            LineCursor near(*cache.At(0));
            for (int step = 0; step < kNearRows && !at; ++step) {
                if (!(direction > 0 ? near.NextLine() : near.PrevLine()))
                    break;
                if (holds(near, &k))
                    at = cache.Add(near);
            }
            if (at)
                break;
        }
    }
    if (!at)
        return false;
    // As placement does: a cell past the line's end goes to the next line
    // with text in the field.
    at->BuildLine();
    const LineFragment* f = at->fragments[std::min(k, at->fragments.Count() - 1)];
    if (c > f->cellCount + f->GetIndent()) {
        LineCursor moved(*at);
        while (moved.NextLine()) {
            moved.BuildLine();
            f = moved.fragments[std::min(k, moved.fragments.Count() - 1)];
            if (!f->IsBlankLine())
                break;
        }
        at = cache.Add(moved);
        f = at->fragments[std::min(k, at->fragments.Count() - 1)];
        c = 0;
    }
    if (row)
        *row = at->line;
    if (field)
        *field = k;
    if (cell)
        *cell = f->GetField().x + c;
    return true;
}

void KaltoEditorModel::LocateNodePosition(DocNode* node, int offset, int* row, int* field, int* cell)
{
    DropStaleCursors();
    if (LocateNear(node, offset, row, field, cell))
        return;
    LineCursor cursor(&document->FieldRowIndex());
    cursor.SetView(paneKind);
    cursor.Seek(node, offset, field, cell);
    int r = 0;
    if (cursor.fragments.Count() > 0) {
        int first = document->SectionFirstRow(cursor.GetSectionNode());
        if (first >= 0) {
            r = first + cursor.GetSectionRow();
        } else {
            // A section pagination did not see: count the rows before it.
            LineCursor back(cursor);
            while (back.PrevLine())
                ++r;
        }
        // The cursor stands on the row; later questions about it are free.
        cursor.line = r;
        cache.Add(cursor);
    }
    if (row)
        *row = r;
}

DocNode* KaltoEditorModel::PositionOfCell(int row, int field, int cell, int* offset)
{
    *offset = 0;
    DocNode* node = GetLineCursor(row)->CellToPosition(field, cell, offset);
    if (!node)
        *offset = 0;
    return node;
}

void KaltoEditorModel::ToPhraseStart(DocNode** node, int* offset) const
{
    DocNode* next = *node ? (*node)->Next() : nullptr;
    if (next && next->AsPhrase() && *offset >= PaneLength(PaneString()(*node), paneKind)) {
        *node = next;
        *offset = 0;
    }
}

void KaltoEditorModel::GetCaretPosition(DocNode** node, int* offset)
{
    if (node && offset)
        *node = PositionOfCell(sel.caretRow, sel.caretField, sel.caretCell, offset);
}

void KaltoEditorModel::SetCaretCell(int row, int field, int cell)
{
    if (row >= 0 && row < document->LineCount())
        sel.caretRow = row;
    // A caret left behind by a document that shrank comes back inside.
    sel.caretRow = std::clamp(sel.caretRow, 0, LastRow());
    LineCursor* cursor = GetLineCursor(sel.caretRow);
    int lastField = std::max(cursor->fragments.Count() - 1, 0);
    if (field >= 0)
        sel.caretField = field;
    sel.caretField = std::clamp(sel.caretField, 0, lastField);
    int clamped = cursor->ClampCell(sel.caretField, cell);
    // On a blank line the cell stays, within the row.
    sel.caretCell = clamped >= 0 ? clamped : std::clamp(cell, 0, PageWidth());
    display.CaretMoved();
}

void KaltoEditorModel::SetCaretPosition(DocNode* node, int offset)
{
    if (node)
        DoSetCaretPosition(node, offset);
}

void KaltoEditorModel::DoSetCaretPosition(DocNode* node, int offset)
{
    int row = sel.caretRow;
    int field = -1;
    int cell = 0;
    LocateNodePosition(node, offset, &row, &field, &cell);
    SetCaretCell(row, field, cell);
    sel.stickyCell = cell;
    UpdateSelection();
}

void KaltoEditorModel::GetAnchorPosition(DocNode** node, int* offset)
{
    if (!node || !offset)
        return;
    *node = nullptr;
    *offset = 0;
    if (!IsSelectionEmpty())
        *node = PositionOfCell(sel.anchorRow, sel.anchorField, sel.anchorCell, offset);
}

SelectionRange KaltoEditorModel::CurrentSelection()
{
    SelectionRange now;
    GetCaretPosition(&now.caretNode, &now.caretOffset);
    GetAnchorPosition(&now.anchorNode, &now.anchorOffset);
    return now;
}

void KaltoEditorModel::StartSelection()
{
    sel.AnchorAtCaret(GetLineCursor(sel.caretRow)->GetSection());
    UpdateSelection();
}

void KaltoEditorModel::SetAnchorPosition(DocNode* node, int offset)
{
    if (!node) {
        ClearSelection();
        return;
    }
    DocNode* caretNode = nullptr;
    int caretOffset = 0;
    GetCaretPosition(&caretNode, &caretOffset);
    DoSetCaretPosition(node, offset);
    StartSelection();
    if (caretNode)
        DoSetCaretPosition(caretNode, caretOffset);
}

void KaltoEditorModel::SelectNodeRange(PaneStringGetter getter, DocNode* startNode, int startOffset, DocNode* endNode,
                                       int endOffset, bool caretAtEnd)
{
    const PaneKind kind = paneKind;
    if (startNode && !startNode->AsPhrase()) {
        DocNode* before = startNode->FindPrev(NODE_PHRASE, NODE_START);
        startNode = before;
        startOffset = before ? PaneLength(getter(before), kind) : 0;
    }
    if (endNode && !endNode->AsPhrase()) {
        endNode = endNode->FindNext(NODE_PHRASE, NODE_END);
        endOffset = 0;
    }
    SetCaretPosition(caretAtEnd ? endNode : startNode, caretAtEnd ? endOffset : startOffset);
    SetAnchorPosition(caretAtEnd ? startNode : endNode, caretAtEnd ? startOffset : endOffset);
}

void KaltoEditorModel::MarkManualSelection()
{
    GetCaretPosition(&sel.manualMarkNode, &sel.manualMarkOffset);
}

int KaltoEditorModel::PageIndexOfRow(int row) const
{
    // The last page that starts at or before the row.
    int low = 0;
    int high = document->Pages().Count();
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (document->Pages()[middle]->firstLine <= row)
            low = middle + 1;
        else
            high = middle;
    }
    return low > 0 ? low - 1 : 0;
}

int KaltoEditorModel::LineInPage(int row) const
{
    const PageInfo* page = document->Pages().Count() > 0 ? document->Pages()[PageIndexOfRow(row)] : nullptr;
    return row - (page ? page->firstLine : 0) + 1;
}

void KaltoEditorModel::GetStatusPosition(int* page, int* section, int* field, int* line, int* column)
{
    if (page)
        *page = PageIndexOfRow(sel.caretRow) + 1;
    if (section) {
        const SectionInfo* info = GetLineCursor(sel.caretRow)->GetSection();
        *section = info ? info->ordinal + 1 : 0;
    }
    if (field)
        *field = sel.caretField + 1;
    if (line)
        *line = LineInPage(sel.caretRow);
    if (column)
        *column = sel.caretCell + 1;
}

DocNode* KaltoEditorModel::NodeStartingAtCaret(int steps, int type)
{
    DocNode* node = nullptr;
    int offset = 0;
    GetCaretPosition(&node, &offset);
    if (offset != 0)
        return nullptr;
    // Phrases that show nothing in the pane before the caret are no text
    // between it and the start.
    PaneStringGetter getter = PaneString();
    while (node && node->Prev() && node->Prev()->AsPhrase() && getter(node->Prev()).Length() == 0)
        node = node->Prev();
    DocNode* found = StepsBack(node, steps);
    return found && found->type == type && found->payload ? found : nullptr;
}

DocNode* KaltoEditorModel::GetFieldStartAtCaret()
{
    return NodeStartingAtCaret(2, NODE_COLUMN);
}

DocNode* KaltoEditorModel::GetSectionStartAtCaret()
{
    return NodeStartingAtCaret(3, NODE_SECTION);
}

DocNode* KaltoEditorModel::GetFieldEndAtCaret()
{
    DocNode* node = nullptr;
    int offset = 0;
    GetCaretPosition(&node, &offset);
    PaneStringGetter getter = PaneString();
    if (!node || offset < PaneLength(getter(node), paneKind))
        return nullptr;
    DocNode* next = node->Next();
    // Nor are phrases that show nothing after it.
    while (next && next->AsPhrase() && getter(next).Length() == 0)
        next = next->Next();
    if (next && InsideField(next))
        return nullptr;
    return node->FindPrev(NODE_COLUMN, NODE_START);
}
