#include "document/kalto_undo.h"

#include "document/kalto_klt_file.h"

UndoRecord::~UndoRecord()
{
    if (chain)
        FreeNodeList(chain);
}

namespace {

// The ends of a detached chain and the document nodes it fits between.
struct ChainPlace {
    DocNode* first;  // of the chain
    DocNode* last;
    DocNode* left;   // the document node before the stretch the chain replaces
    DocNode* right;  // the document node after it
};

ChainPlace FindPlace(DocNode* node)
{
    ChainPlace place;
    place.first = place.last = node;
    while (DocNode* p = place.first->Prev())
        place.first = p;
    while (DocNode* n = place.last->Next())
        place.last = n;
    place.left = place.first->prev;
    place.right = place.last->next;
    return place;
}

// The first node now between left and right, or null when nothing is.
DocNode* CurrentStretch(const ChainPlace& place)
{
    DocNode* current = place.left ? place.left->Next() : nullptr;
    return current && current != place.right ? current : nullptr;
}

// A chain that fits between two document nodes that have something between
// them, which it would replace.
bool CanSwapIn(const ChainPlace& place)
{
    return place.left && place.right && CurrentStretch(place) && place.right->Prev();
}

// Links the chain in with two pointer writes; the nodes it replaces stay
// linked among themselves and still point at left and right, a detached
// chain of their own, which is returned.
DocNode* SwapIn(const ChainPlace& place)
{
    DocNode* displaced = CurrentStretch(place);
    place.left->next = place.first;
    place.right->prev = place.last;
    return displaced;
}

// The nodes and bytes of a file of size once in replaces out.
DocumentSize Changed(const DocumentSize& size, const DocumentSize& in, const DocumentSize& out)
{
    DocumentSize changed = size;
    changed.nodes += in.nodes - out.nodes;
    changed.bytes += in.bytes - out.bytes;
    return changed;
}

bool IsStructure(const DocNode* n)
{
    return n->AsColumn() || n->AsSection();
}

}  // namespace

UndoHistory::UndoHistory(KltFile& document, const ByteString& defaultLabel)
    : document_(document), defaultLabel_(defaultLabel)
{
}

DocumentLimit UndoHistory::SwapWithinLimits(DocNode* node, bool keep, DocNode** displaced, ChangedSpan* span)
{
    const ChainPlace place = FindPlace(node);
    // Nodes and bytes follow from what goes in and what comes out; the lines
    // only from laying it out.
    const DocumentSize in = MeasureNodes(place.first, nullptr);
    const DocumentSize out = MeasureNodes(CurrentStretch(place), place.right);
    bool exact = false;
    DocumentSize before = document_.FileSize(&exact);
    DocumentSize after = Changed(before, in, out);
    DocumentLimit limit = LimitCrossed(before, after);
    // A size bounded from above that comes past a limit is measured.
    if (limit != DocumentLimit::None && !exact) {
        before = document_.ExactFileSize();
        after = Changed(before, in, out);
        limit = LimitCrossed(before, after);
        exact = true;
    }
    if (limit != DocumentLimit::None)
        return limit;
    LayoutTrial trial(document_);
    DocNode* taken = SwapIn(place);
    const ChangedSpan changed = RelayoutRange(place.first, place.last, taken);
    after.lines = document_.LineEntryCount();
    limit = trial.Exhausted() ? DocumentLimit::Lines : LimitCrossed(before, after);
    if (!keep || limit != DocumentLimit::None) {
        // The nodes taken out still point at left and right: two pointer
        // writes put them back, and the chain is detached again.
        DocNode* takenLast = FindPlace(taken).last;
        place.left->next = taken;
        place.right->prev = takenLast;
        // Where only paragraphs were laid out again, the paragraphs that now
        // hold the nodes put back are the same ones, and laying them out
        // again is enough; anything more takes the whole document.
        if (changed.first && !changed.sections)
            trial.RestoreBy([&] { RelayoutRange(taken, takenLast, place.first); });
        else
            trial.Restore();
        return limit;
    }
    document_.NoteFileSize(after, exact);
    *displaced = taken;
    *span = changed;
    return DocumentLimit::None;
}

DocNode* UndoHistory::PushUndo(const ByteString* label, const SelectionRange& before, DocNode* node, int caretOffset,
                               DocNode* anchorNode, int anchorOffset, DocumentLimit* refused)
{
    if (!node)
        return nullptr;
    ChainPlace place = FindPlace(node);
    if (!CanSwapIn(place))
        return nullptr;
    DocNode* displaced = nullptr;
    ChangedSpan span;
    *refused = SwapWithinLimits(node, true, &displaced, &span);
    if (*refused != DocumentLimit::None)
        return nullptr;
    UndoRecord* record = new UndoRecord;
    record->groupId = nextUndoId_++;
    record->modifiedBefore = modified_;
    record->pane = activePane_;
    record->before = before;
    record->after = SelectionRange(node, caretOffset, anchorNode, anchorOffset);
    record->label = label ? *label : defaultLabel_;
    record->chain = displaced;
    undoStack_.Insert(record, 0);
    FinishEdit(*record, place.first, place.last, span);
    return node;
}

bool UndoHistory::ExtendUndo(DocNode* node, int caretOffset, DocNode* anchorNode, int anchorOffset,
                             DocumentLimit* refused)
{
    UndoRecord* top = undoStack_.At(0);
    if (!top || !top->chain || !node)
        return false;
    ChainPlace place = FindPlace(node);
    ChainPlace kept = FindPlace(top->chain);
    if (!CanSwapIn(place))
        return false;
    // The stretch the chain replaces holds all the run put in: its neighbours
    // are the run's, or lie inside the stretch (nodes the run left alone,
    // which the step then keeps as well).
    bool leftFound = kept.left == place.left;
    bool rightFound = kept.right == place.right;
    if (!leftFound || !rightFound) {
        for (DocNode* n = CurrentStretch(place); n && n != place.right; n = n->Next()) {
            if (n == kept.left)
                leftFound = true;
            // The run's end inside the stretch comes after its start.
            if (n == kept.right && !rightFound) {
                if (!leftFound)
                    return false;
                rightFound = true;
            }
        }
    }
    if (!leftFound || !rightFound || kept.left->next == kept.right)
        return false;
    DocNode* replaced = nullptr;
    ChangedSpan span;
    *refused = SwapWithinLimits(node, true, &replaced, &span);
    if (*refused != DocumentLimit::None)
        return false;
    top->after = SelectionRange(node, caretOffset, anchorNode, anchorOffset);
    // The layout is that of what the run put in so far, not of what the step
    // keeps: a field the run added and this edit takes out gives its room back.
    FinishEdit(*top, place.first, place.last, span);
    // The nodes before and after the run's own go to the step around what it
    // keeps; the run's own are freed.
    DocNode* runFirst = kept.left == place.left ? replaced : kept.left->next;
    DocNode* runLast = kept.right == place.right ? FindPlace(replaced).last : kept.right->prev;
    if (kept.left != place.left) {
        kept.left->next = kept.first;
        top->chain = replaced;
    }
    if (kept.right != place.right)
        kept.right->prev = kept.last;
    runFirst->prev = nullptr;
    runLast->next = nullptr;
    FreeNodeList(runFirst);
    return true;
}

void UndoHistory::NoteActiveCaret(const PaneCaret& caret, const void* source, bool always)
{
    PaneCaret noted = caret;
    noted.generation = document_.GetGeneration();
    if (noted == activeCaret_ && !always)
        return;
    activeCaret_ = noted;
    document_.NotifyWatchers(DocumentChange{DOCUMENT_CARET, source});
}

const PaneCaret* UndoHistory::ActiveCaret() const
{
    return activeCaret_.generation == document_.GetGeneration() ? &activeCaret_ : nullptr;
}

bool UndoHistory::RecordEdit(const StepLabel& label, const SelectionRange& before, const SelectionRange& after,
                             const void* source)
{
    const bool mayContinue = label.run == StepRun::Continue || label.run == StepRun::Last;
    DocumentLimit refused = DocumentLimit::None;
    bool recorded = mayContinue && changedFirst &&
                    ExtendUndo(after.caretNode, after.caretOffset, after.anchorNode, after.anchorOffset, &refused);
    // A chain too large to continue the run is as large as a step of its own.
    if (!recorded && refused == DocumentLimit::None)
        recorded = PushUndo(label.name, before, after.caretNode, after.caretOffset, after.anchorNode,
                            after.anchorOffset, &refused) != nullptr;
    if (refused != DocumentLimit::None) {
        document_.RefuseChange(refused, source);
        return false;
    }
    if (!recorded)
        return false;
    const ChangedSpan span = recorded_;
    if (label.run == StepRun::Last || label.run == StepRun::Alone)
        EndTypingRun();
    document_.NotifyWatchers(DocumentChange{DOCUMENT_CONTENT | DOCUMENT_MODIFIED, source, span});
    return true;
}

DocumentLimit UndoHistory::EditLimit(DocNode* node)
{
    if (!node || !CanSwapIn(FindPlace(node)))
        return DocumentLimit::None;
    DocNode* displaced = nullptr;
    ChangedSpan span;
    return SwapWithinLimits(node, false, &displaced, &span);
}

TypingRun UndoHistory::OpenRun() const
{
    const UndoRecord* top = undoStack_.At(0);
    if (!changedFirst || !changedLast || !top)
        return TypingRun();
    return TypingRun{changedFirst, changedLast, top->chain};
}

void UndoHistory::FinishEdit(const UndoRecord& record, DocNode* first, DocNode* last, const ChangedSpan& span)
{
    // A step that could be redone may point at what an extended run put in
    // so far, so the redo stack goes before the caller frees those nodes.
    redoStack_.Clear();
    modified_ = 1;
    changedFirst = first;
    changedLast = last;
    recorded_ = span;
    restoredSelection_ = record.after;
}

ChangedSpan UndoHistory::StepAcross(PtrArray<UndoRecord>& from, PtrArray<UndoRecord>& to, bool undoing,
                                    DocumentLimit* refused)
{
    *refused = DocumentLimit::None;
    UndoRecord* record = from.At(0);
    if (!record)
        return ChangedSpan();
    // A record whose chain no longer fits the document cannot be applied.
    if (!record->chain || !CanSwapIn(FindPlace(record->chain))) {
        from.Delete(0);
        return ChangedSpan();
    }
    DocNode* displaced = nullptr;
    ChangedSpan span;
    *refused = SwapWithinLimits(record->chain, true, &displaced, &span);
    if (*refused != DocumentLimit::None)
        return ChangedSpan();
    // The record moves across keeping what its chain displaced: the kept
    // chain now belongs to the document.
    from.Remove(0);
    record->chain = displaced;
    to.Insert(record, 0);
    modified_ = undoing ? record->modifiedBefore : 1;
    activePane_ = record->pane;
    restoredSelection_ = undoing ? record->before : record->after;
    EndTypingRun();
    return span;
}

void UndoHistory::GroupAcross(PtrArray<UndoRecord>& from, PtrArray<UndoRecord>& to, bool undoing)
{
    // A group is taken across whole or not at all: a step past a limit of
    // the document's file takes the steps before it back, and the trial
    // gives back the generation as though nothing had been laid out.
    LayoutTrial trial(document_);
    const unsigned char modified = modified_;
    const PaneKind pane = activePane_;
    const SelectionRange selection = restoredSelection_;
    DocNode* const runFirst = changedFirst;
    DocNode* const runLast = changedLast;
    const int movedBefore = to.Count();
    ChangedSpan span;
    DocumentLimit refused = DocumentLimit::None;
    int steps = 0;
    if (from.Count() > 0) {
        const int group = from[0]->groupId;
        while (refused == DocumentLimit::None && from.Count() > 0 && from[0]->groupId == group) {
            span = StepAcross(from, to, undoing, &refused);
            ++steps;
        }
    }
    if (refused != DocumentLimit::None) {
        const int moved = to.Count() - movedBefore;
        DocumentLimit back = DocumentLimit::None;
        for (int i = 0; i < moved; ++i)
            StepAcross(to, from, !undoing, &back);
        modified_ = modified;
        activePane_ = pane;
        restoredSelection_ = selection;
        changedFirst = runFirst;
        changedLast = runLast;
        if (moved > 0)
            trial.Restore();
        document_.RefuseChange(refused, nullptr);
        return;
    }
    // The spans of several steps are not one span: the watchers look
    // everywhere.
    if (steps != 1)
        span = ChangedSpan();
    document_.NotifyWatchers(DocumentChange{DOCUMENT_CONTENT | DOCUMENT_MODIFIED | DOCUMENT_HISTORY, nullptr, span});
}

void UndoHistory::Undo()
{
    GroupAcross(undoStack_, redoStack_, true);
}

void UndoHistory::Redo()
{
    GroupAcross(redoStack_, undoStack_, false);
}

void UndoHistory::GetUndoLabel(ByteString& out) const
{
    out = CanUndo() ? undoStack_[0]->label : defaultLabel_;
}

void UndoHistory::GetRedoLabel(ByteString& out) const
{
    out = CanRedo() ? redoStack_[0]->label : defaultLabel_;
}

void UndoHistory::MarkChangedOutsideHistory()
{
    modified_ = 1;
    for (PtrArray<UndoRecord>* stack : {&undoStack_, &redoStack_}) {
        for (int i = 0; i < stack->Count(); ++i)
            stack->At(i)->modifiedBefore = 1;
    }
}

void UndoHistory::RescaleKeptFields(int newWidth, int oldWidth)
{
    for (PtrArray<UndoRecord>* stack : {&undoStack_, &redoStack_}) {
        for (int i = 0; i < stack->Count(); ++i) {
            if (DocNode* chain = stack->At(i)->chain)
                RescaleFields(FindPlace(chain).first, newWidth, oldWidth);
        }
    }
}

void UndoHistory::ClearUndo()
{
    // The run's step is gone: typing after this starts a step of its own.
    undoStack_.Clear();
    EndTypingRun();
}

void UndoHistory::ClearHistory()
{
    undoStack_.Clear();
    redoStack_.Clear();
    EndTypingRun();
}

int UndoHistory::GroupCount(const PtrArray<UndoRecord>& stack)
{
    int groups = 0;
    for (int i = 0; i < stack.Count(); ++i) {
        if (i == 0 || stack[i]->groupId != stack[i - 1]->groupId)
            ++groups;
    }
    return groups;
}

void UndoHistory::JoinUndoGroup(int groupId)
{
    for (int k = 0; k < undoStack_.Count(); ++k) {
        if (undoStack_[k]->groupId != groupId)
            continue;
        for (int i = 0; i < k; ++i)
            undoStack_[i]->groupId = groupId;
        return;
    }
}

ChangedSpan UndoHistory::RelayoutRange(DocNode* first, DocNode* last, DocNode* displaced)
{
    if (!first || !last) {
        document_.Relayout();
        return ChangedSpan();
    }
    // Fields and sections change how whole sections are laid out (and a
    // section may bring another header or footer).
    bool sections = false;
    for (DocNode* n = first; n && !sections; n = n == last ? nullptr : n->Next())
        sections = IsStructure(n);
    for (DocNode* n = displaced; n && !sections; n = n->Next())
        sections = IsStructure(n);
    if (!sections && document_.RelayoutParagraphs(first, last))
        return ChangedSpan{first, last, false};
    DocNode* firstSection = EnclosingNode(first, NODE_SECTION, NODE_START);
    DocNode* lastSection = EnclosingNode(last, NODE_SECTION, NODE_START);
    if (!firstSection || !lastSection) {
        document_.Relayout();
        return ChangedSpan{first, last, true};
    }
    for (DocNode* n = firstSection; n; n = n == lastSection ? nullptr : n->Next()) {
        if (n->AsSection())
            document_.LayoutSection(n);
    }
    document_.Paginate();
    return ChangedSpan{first, last, true};
}
