// Data entering a pane from the clipboard or a drop: pasting, cutting, the
// drop caret, drops from elsewhere completed later at their drop point, and
// a move inside the pane as one undo step.
#include <algorithm>

#include "document/kalto_clipboard.h"
#include "document/kalto_io.h"
#include "editor/kalto_editor_chain.h"
#include "editor/kalto_editor_edit.h"
#include "editor/kalto_editor_model.h"
#include "foundation/kalto_globals.h"
#include "translation/kalto_translator.h"

namespace {

// A phrase with text and no braille has no cell to show, and no document
// file keeps it. Another program's data may hold such phrases where the
// paste takes them as they stand (a locked one, those amid the pasted run),
// so each comes with the braille of its text, in its own mode.
void GiveTextItsBraille(Phrase& phrase)
{
    DocNode* translated = TextToPhrases(phrase.text.Data(), phrase.text.Length(), phrase.mode);
    for (const DocNode* n = translated; n; n = n->Next()) {
        if (const Phrase* piece = n->AsPhrase())
            phrase.braille.Insert(phrase.braille.Length(), piece->braille);
    }
    FreeNodeList(translated);
}

// Pasted phrases hold only what the pane's own strings hold: no line or page
// breaks (they would read as structure marks in search), braille ASCII in the
// braille, a mode the program knows, and braille for any text.
void CleanPastedPhrases(DocNode* first)
{
    auto keepOnly = [](ByteString& s, bool brailleOnly) {
        ByteString out;
        for (int i = 0; i < s.Length(); ++i) {
            unsigned char c = static_cast<unsigned char>(s.Data()[i]);
            if (c < 0x20 || c == 0x7F || (brailleOnly && c >= 0x80))
                continue;
            out.AppendChar(static_cast<char>(c));
        }
        if (out.Length() != s.Length())
            s = out;
    };
    for (DocNode* n = first; n; n = n->Next()) {
        Phrase* phrase = n->AsPhrase();
        if (!phrase)
            continue;
        keepOnly(phrase->braille, true);
        keepOnly(phrase->text, false);
        keepOnly(phrase->bookmark, false);
        if (!IsKnownMode(phrase->mode))
            phrase->mode = DefaultPhraseMode;
        if (phrase->braille.Length() == 0 && phrase->text.Length() > 0)
            GiveTextItsBraille(*phrase);
    }
}

// Moves (node, offset) by distance pane characters over the phrase nodes
// beside it, stopping at the edge of its run of phrases.
void WalkPhrases(PaneStringGetter getter, PaneKind kind, DocNode*& node, int& offset, long distance)
{
    long remaining = distance < 0 ? -distance : distance;
    while (remaining > 0) {
        int length = PaneLength(getter(node), kind);
        if (distance < 0) {
            if (remaining <= offset) {
                offset -= static_cast<int>(remaining);
                return;
            }
            remaining -= offset;
            DocNode* previous = node->Prev();
            if (!previous || !previous->AsPhrase()) {
                offset = 0;
                return;
            }
            node = previous;
            offset = PaneLength(getter(node), kind);
        } else {
            if (offset + remaining <= length) {
                offset += static_cast<int>(remaining);
                return;
            }
            remaining -= length - offset;
            DocNode* next = node->Next();
            if (!next || !next->AsPhrase()) {
                offset = length;
                return;
            }
            node = next;
            offset = 0;
        }
    }
}

}  // namespace

bool PaneDragDrop::ShowDropCaret(int row, int field, int column)
{
    bool changed = !dropCaretShown || row != dropRow || field != dropField || column != dropCell;
    dropCaretShown = true;
    dropRow = row;
    dropField = field;
    dropCell = column;
    return changed;
}

bool PaneDragDrop::HideDropCaret()
{
    bool shown = dropCaretShown;
    dropCaretShown = false;
    return shown;
}

DocNode* PaneDragDrop::TakeDropPoint(int* offset)
{
    DocNode* node = dropNode;
    *offset = dropOffset;
    dropNode = nullptr;
    return node;
}

void PaneDragDrop::Reset()
{
    EndDrag();
    dropCaretShown = false;
    dropNode = nullptr;
    dropData.Clear();
}

bool KaltoEditorModel::AcceptsData(const PaneData& data) const
{
    // Any program can offer data under the pane's format: what is larger
    // than a document may be is refused unread.
    if (data.payload.Length() > 0) {
        DocNode* nodes = DeserializeNodes(data.payload);
        FreeNodeList(nodes);
        return nodes != nullptr;
    }
    return data.text.Length() > 0 && data.text.Length() <= kMaxDocumentBytes;
}

void KaltoEditorModel::InsertDataObject(const StepLabel& label, const PaneData& data)
{
    if (data.payload.Length() > 0) {
        DocNode* nodes = DeserializeNodes(data.payload);
        if (!nodes)
            return;
        CleanPastedPhrases(nodes);
        ReplaceSelection(label, nodes, 0);
        return;
    }
    if (AcceptsData(data))
        InsertTextAtCaret(label, data.text.Data(), 0, nullptr, nullptr);
}

void KaltoEditorModel::CutSelection()
{
    if (!CopySelection())
        return;
    ReplaceSelection(StepLabel(&UndoNames[UNDO_CUT], StepRun::First), nullptr, 0);
}

PasteLoss BraillePasteLoss(const ByteString& text)
{
    PasteLoss loss;
    bool taken = false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.Data());
    const int n = text.Length();
    for (int i = 0; i < n;) {
        unsigned char c = p[i++];
        if (c >= 0x80) {
            // One character: its lead byte and what continues it.
            for (int k = 1; k < 4 && i < n && (p[i] & 0xC0) == 0x80; ++k)
                ++i;
            ++loss.dropped;
        } else if (c == '\t' || (c >= 0x20 && c < 0x7F)) {
            taken = true;
        } else if (c != '\n' && c != '\r' && c != '\f') {
            ++loss.dropped;
        }
    }
    loss.nothingTaken = loss.dropped > 0 && !taken;
    return loss;
}

void KaltoEditorModel::PasteFromClipboard()
{
    PaneData data;
    pasteLoss = PasteLoss();
    if (!clipboard->GetClipboard(PaneFormatName(paneKind), data))
        return;
    // Print pasted into the braille pane goes, character by character; the
    // user hears how much, and a paste that would leave only empty lines
    // behind changes nothing.
    if (IsBraillePane() && data.payload.Length() == 0 && AcceptsData(data))
        pasteLoss = BraillePasteLoss(data.text);
    if (!pasteLoss.nothingTaken) {
        // What leaves characters out is told by the notice that says so.
        pasteGoingIn = pasteLoss.dropped == 0 ? &data : nullptr;
        InsertDataObject(StepLabel(&UndoNames[UNDO_PASTE], StepRun::Alone), data);
        pasteGoingIn = nullptr;
    }
    if (pasteLoss.dropped > 0)
        NotifyFrame(PasteShortened);
}

void KaltoEditorModel::SetDropPoint(int x, int y)
{
    int row = 0;
    int field = 0;
    int column = 0;
    HitTestCell(x, y, &row, &field, &column);
    if (drag.ShowDropCaret(row, field, column))
        view->Refresh(false);
}

void KaltoEditorModel::HideDropCaret()
{
    if (drag.HideDropCaret())
        view->Refresh(false);
}

PaneDragResult KaltoEditorModel::OnDragOver(int x, int y, PaneDragResult suggested)
{
    int row = 0;
    int field = 0;
    int cell = 0;
    HitTestCell(x, y, &row, &field, &cell);
    if (drag.dragging && !IsSelectionEmpty() && IsPositionSelected(row, field, cell)) {
        HideDropCaret();
        return PANE_DRAG_NONE;
    }
    SetDropPoint(x, y);
    return suggested;
}

void KaltoEditorModel::OnDragLeave()
{
    HideDropCaret();
}

bool KaltoEditorModel::AcceptDrop(int x, int y, PaneDragResult suggested)
{
    if (drag.dragging && suggested == PANE_DRAG_MOVE && IsPointInSelection(x, y)) {
        HideDropCaret();
        drag.dragging = false;
        return false;
    }
    SetDropPoint(x, y);
    HideDropCaret();
    return true;
}

bool KaltoEditorModel::OnDropData(PaneDragResult result, const PaneData& data)
{
    // Data that would insert nothing is refused, so that the drag's source
    // keeps what it offered.
    if (!AcceptsData(data)) {
        drag.dragging = false;
        return false;
    }
    drag.dropData = data;
    int offset = 0;
    DocNode* point = PositionOfCell(drag.dropRow, drag.dropField, drag.dropCell, &offset);
    if (!drag.dragging) {
        drag.dropNode = point;
        drag.dropOffset = point ? offset : 0;
        NotifyFrame(DropReceived);
        return true;
    }
    int group = document->GetNextUndoId();
    if (result != PANE_DRAG_MOVE || !point) {
        drag.dropNode = nullptr;
        CaretToDropPoint();
    } else {
        // How far the drop point lies from the selection, in the pane's
        // characters, so that it can be found again after the deletion.
        const PaneKind kind = paneKind;
        PaneStringGetter getter = PaneString();
        auto [s, so, e, eo] = GetSelectedRange();
        long distance = 0;
        if (point == s && offset < so) {
            distance = offset - so;
        } else if (point == e && offset > eo) {
            distance = offset - eo;
        } else if (s && e) {
            long before = so;
            for (DocNode* n = s->Prev(); n && n->AsPhrase() && !distance; n = n->Prev()) {
                int length = PaneLength(getter(n), kind);
                if (n == point)
                    distance = -(before + length - offset);
                before += length;
            }
            long after = PaneLength(getter(e), kind) - eo;
            for (DocNode* n = e->Next(); n && n->AsPhrase() && !distance; n = n->Next()) {
                if (n == point)
                    distance = after + offset;
                after += PaneLength(getter(n), kind);
            }
        }
        ReplaceSelection(StepLabel(&UndoNames[UNDO_CLEAR], StepRun::Alone), nullptr, 0);
        const UndoRecord* top = document->TopStep();
        bool displaced = top && top->groupId >= group && ChainHolds(top->chain, point);
        if (!displaced) {
            DoSetCaretPosition(point, offset);
        } else {
            DocNode* node = nullptr;
            int at = 0;
            GetCaretPosition(&node, &at);
            if (node) {
                if (distance == 0)
                    at = std::min(offset, PaneLength(getter(node), kind));
                WalkPhrases(getter, kind, node, at, distance);
                DoSetCaretPosition(node, at);
            }
        }
    }
    // The insertion is a step of its own (labelled "drag and drop"), joined
    // to the deletion's group, never an extension of it.
    InsertDataObject(StepLabel(&UndoNames[UNDO_DRAG_AND_DROP], StepRun::Alone), drag.dropData);
    document->JoinUndoGroup(group);
    drag.dropData.Clear();
    drag.dragging = false;
    return true;
}

void KaltoEditorModel::CaretToDropPoint()
{
    ClearSelection();
    int offset = 0;
    DocNode* node = drag.TakeDropPoint(&offset);
    bool found = false;
    if (node) {
        PaneStringGetter getter = PaneString();
        const PaneKind kind = paneKind;
        // Never read the node before it is found among live nodes.
        for (DocNode* n = document->Head(); n && !found; n = n->Next())
            found = n == node;
        if (found) {
            offset = std::clamp(offset, 0, PaneLength(getter(node), kind));
        } else {
            // What the drag's source did since the drop displaced the drop
            // point: find it as far into what replaced that stretch.
            const UndoRecord* top = document->TopStep();
            DocNode* left = top && ChainHolds(top->chain, node) ? top->chain->prev : nullptr;
            for (DocNode* n = document->Head(); left && n && !found; n = n->Next())
                found = n == left;
            if (found) {
                long distance = offset;
                for (DocNode* n = top->chain; n && n != node; n = n->Next())
                    distance += PaneLength(getter(n), kind);
                node = left->Next();
                if (node && !node->AsPhrase())
                    node = node->FindNext(NODE_PHRASE, NODE_END);
                found = node != nullptr;
                offset = 0;
                if (found)
                    WalkPhrases(getter, kind, node, offset, distance);
            }
        }
    }
    if (found) {
        DoSetCaretPosition(node, offset);
        return;
    }
    SetCaretCell(drag.dropRow, drag.dropField, drag.dropCell);
    sel.StickToCaret();
}

void KaltoEditorModel::CompleteDrop()
{
    CaretToDropPoint();
    InsertDataObject(StepLabel(&UndoNames[UNDO_DRAG_AND_DROP], StepRun::Alone), drag.dropData);
    drag.dropData.Clear();
}
