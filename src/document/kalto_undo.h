// Undo and redo: every edit swaps a detached chain of new nodes into the
// document in place of the nodes it replaces, which the step keeps. Undo and
// redo swap the chains back and forth without copying; continued typing
// extends the top step; compound commands join their steps into one group.
#ifndef KALTO_DOCUMENT_KALTO_UNDO_H
#define KALTO_DOCUMENT_KALTO_UNDO_H

#include "document/kalto_document_watch.h"
#include "document/kalto_node.h"
#include "document/kalto_pane_kind.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

class KltFile;

// A selection to show: the caret's phrase node and offset, and the anchor's
// (no anchor node: no selection). No caret node leaves the caret where it is.
struct SelectionRange {
    SelectionRange() : caretNode(nullptr), caretOffset(0), anchorNode(nullptr), anchorOffset(0) {}
    SelectionRange(DocNode* caret, int caretAt, DocNode* anchor, int anchorAt)
        : caretNode(caret), caretOffset(caretAt), anchorNode(anchor), anchorOffset(anchorAt)
    {
    }

    DocNode* caretNode;
    int caretOffset;
    DocNode* anchorNode;
    int anchorOffset;
};

// Where the active pane's caret is, which the other pane follows: the caret's
// node and offset (in the noting pane's units, for the pane that takes the
// caret over at a switch), the cell it is in (row, field and column, which
// the other pane shows its caret at) and the phrase the other pane outlines
// (null: none). Good only for the document generation it was noted at.
struct PaneCaret {
    DocNode* node = nullptr;
    int offset = 0;
    PaneKind pane = PaneKind::Braille;
    int row = 0;
    int field = 0;
    int column = 0;
    Phrase* outline = nullptr;
    int generation = -1;
};

// One undoable step, owned by one of the two stacks. Freeing it frees the
// chain it keeps.
struct UndoRecord {
    UndoRecord() : groupId(0), chain(nullptr), modifiedBefore(0), pane(0) {}
    ~UndoRecord();
    UndoRecord(const UndoRecord&) = delete;
    UndoRecord& operator=(const UndoRecord&) = delete;

    int groupId;     // equal ids next to each other undo together
    DocNode* chain;  // the displaced chain, owned
    unsigned char modifiedBefore;
    unsigned char pane;     // the active pane when the step was made: 1 braille, 0 text
    SelectionRange before;  // shown after undoing the step
    SelectionRange after;   // shown after the step and after redoing it
    ByteString label;       // the step's name for the Undo and Redo commands
};

// How an edit joins the run of typing before it.
enum class StepRun : unsigned char {
    Continue,  // continues the open run when it replaces all the run put in; else starts one
    Last,      // as Continue, and the run ends with it (Enter)
    First,     // a step of its own that typing may continue (deleting the selection by key, Cut)
    Alone,     // a step of its own; no run goes on before or after it
};

// An edit's name for the Undo and Redo commands (null: the history's default)
// and how it joins the typing. A name alone converts, so that a plain edit
// continues the run.
struct StepLabel {
    StepLabel(const ByteString* name = nullptr, StepRun run = StepRun::Continue) : name(name), run(run) {}
    const ByteString* name;
    StepRun run;
};

// The run of typing still open: the nodes it put in so far (first..last) and
// the chain its step keeps, what stood there before the run began. No first
// node: no run is open.
struct TypingRun {
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    const DocNode* replaced = nullptr;
};

// The history of one document, which both panes share. The framework
// document takes it as its second base, after KltFile, so that the history's
// fields (the stacks, modified, activePane, ...) and operations are its own;
// the document layer itself never looks at the history. The kept chains
// point at nodes of the document (and of one another), so both stacks are
// cleared before the document's list is replaced or freed; bases go in
// reverse order, so the history goes before the list.
class UndoHistory {
public:
    explicit UndoHistory(KltFile& document);
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Swaps in the detached chain that holds after.caretNode: as the open
    // run's continuation when label.run lets it and the chain replaces all
    // the run put in, else as a new step named label.name; ends the run when
    // label.run says so; re-lays out what changed and tells the document's
    // watchers (content and modified, from source, with the span put in).
    // False, with nothing changed and nobody told, when the chain does not
    // fit.
    bool RecordEdit(const StepLabel& label, const SelectionRange& before, const SelectionRange& after,
                    const void* source);
    // The run the next edit may continue.
    TypingRun OpenRun() const;
    // The user moved away from where the run types: the next edit starts a
    // step of its own.
    void EndTypingRun() { changedFirst = changedLast = nullptr; }

    // Undo or redo the top group (nothing when the stack is empty).
    void Undo();
    void Redo();
    // Undo or redo the top record (nothing when the stack is empty).
    void UndoStep();
    void RedoStep();
    bool CanUndo() const { return undoStack.Count() > 0; }
    bool CanRedo() const { return redoStack.Count() > 0; }
    // The step on top of the undo stack, or null.
    const UndoRecord* TopStep() const { return undoStack.At(0); }
    // The top record's label, or defaultLabel when the stack is empty.
    void GetUndoLabel(ByteString& out) const;
    void GetRedoLabel(ByteString& out) const;
    // Frees every record of the undo stack, which ends the run of typing; the
    // redo stack stays.
    void ClearUndo();
    // After a change that no step records (the page setup): the document is
    // modified, and since no step leads back to the file as saved, undoing or
    // redoing any step leaves it modified.
    void MarkChangedOutsideHistory();

    // A compound command notes this id before its first edit and then joins
    // every step made since into that step's group.
    int GetNextUndoId() const { return nextUndoId; }
    void JoinUndoGroup(int groupId);

    // The active pane notes where its caret is, for this generation of the
    // document; the watchers are told (DOCUMENT_CARET, from source) when it
    // differs from the last note, or always. ActiveCaret answers the note
    // while the document has not changed since, else null.
    void NoteActiveCaret(const PaneCaret& caret, const void* source, bool always = false);
    const PaneCaret* ActiveCaret() const;

    // The selection the panes show after an edit, an undo or a redo.
    const SelectionRange* GetRestoredSelection() const { return &restoredSelection; }

    PtrArray<UndoRecord> redoStack;  // index 0 is the top
    PtrArray<UndoRecord> undoStack;
    int nextUndoId;
    SelectionRange restoredSelection;
    unsigned char modified;
    unsigned char activePane;  // 1 braille pane, 0 text pane
    PaneCaret activeCaret;     // where the active pane's caret is (NoteActiveCaret)
    ByteString defaultLabel;   // the name of a step pushed without one

private:
    // Swaps in the detached chain that holds node (also the caret node after
    // the step) as a new step labelled label (defaultLabel when null), frees
    // the redo stack, marks the document modified, re-lays out what changed
    // and returns node. Null, with nothing changed, when the chain's ends do
    // not point at two document nodes with something between them.
    DocNode* PushUndo(const ByteString* label, const SelectionRange& before, DocNode* node, int caretOffset,
                      DocNode* anchorNode, int anchorOffset);
    // Continues the top step with the chain that holds node, when that chain
    // replaces what the top step put in, alone or with document nodes next to
    // it on either side (which the step then keeps as well): the intermediate
    // nodes are freed, so one undo goes back to the state before the first
    // edit of the run. False, with the chain and everything else untouched,
    // when there is no step or the chain replaces something else.
    bool ExtendUndo(DocNode* node, int caretOffset, DocNode* anchorNode, int anchorOffset);

    // After a push or an extension that put first..last in for record in
    // place of the chain replaced.
    void FinishEdit(const UndoRecord& record, DocNode* first, DocNode* last, DocNode* replaced);
    // Re-wraps what a swap touched (the paragraphs from first's to last's, or
    // whole sections when fields or sections are involved on either side)
    // and repaginates; answers what it put in. displaced is the first node of
    // the chain the swap took out, or null.
    ChangedSpan RelayoutRange(DocNode* first, DocNode* last, DocNode* displaced);
    // Swaps the chain of from's top record back in and puts a record keeping
    // what it displaced on top of to.
    void StepAcross(PtrArray<UndoRecord>& from, PtrArray<UndoRecord>& to, bool undoing);
    // Takes step (UndoStep or RedoStep) while from, the stack it takes its
    // records from, has a record of the group that was on top at the start.
    void GroupAcross(const PtrArray<UndoRecord>& from, void (UndoHistory::*step)());

    KltFile& document_;
    // The open run of typing: the first and last node the last push or
    // extension put in; null when the run ended.
    DocNode* changedFirst = nullptr;
    DocNode* changedLast = nullptr;
    ChangedSpan recorded_;  // what the last push or extension put in
};

#endif
