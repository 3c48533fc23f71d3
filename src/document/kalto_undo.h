// Undo and redo: every edit swaps a detached chain of new nodes into the
// document in place of the nodes it replaces, which the step keeps. Undo and
// redo swap the chains back and forth without copying; continued typing
// extends the top step; compound commands join their steps into one group.
#ifndef KALTO_DOCUMENT_KALTO_UNDO_H
#define KALTO_DOCUMENT_KALTO_UNDO_H

#include "document/kalto_document_size.h"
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
// caret over at a switch), the place in the grid it is at (row, field and
// cell, where the other pane shows its caret) and the phrase the other pane
// outlines (null: none). Good only for the document generation it was noted at.
struct PaneCaret {
    DocNode* node = nullptr;
    int offset = 0;
    PaneKind pane = PaneKind::Braille;
    int row = 0;
    int field = 0;
    int cell = 0;
    Phrase* outline = nullptr;
    int generation = -1;
    bool operator==(const PaneCaret& other) const
    {
        return node == other.node && offset == other.offset && pane == other.pane && row == other.row &&
               field == other.field && cell == other.cell && outline == other.outline && generation == other.generation;
    }
};

// One undoable step, owned by one of the two stacks. Freeing it frees the
// chain it keeps.
struct UndoRecord {
    UndoRecord() : groupId(0), chain(nullptr), modifiedBefore(0), pane(PaneKind::Text) {}
    ~UndoRecord();
    UndoRecord(const UndoRecord&) = delete;
    UndoRecord& operator=(const UndoRecord&) = delete;

    int groupId;     // equal ids next to each other undo together
    DocNode* chain;  // the displaced chain, owned
    unsigned char modifiedBefore;
    PaneKind pane;          // the active pane when the step was made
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
// operations are its own; the history's state stays the history's, and the
// document layer itself never looks at the history. The kept chains
// point at nodes of the document (and of one another), so both stacks are
// cleared before the document's list is replaced or freed; bases go in
// reverse order, so the history goes before the list.
class UndoHistory {
public:
    // defaultLabel names the steps whose edits give no name.
    explicit UndoHistory(KltFile& document, const ByteString& defaultLabel = ByteString("editing"));
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Swaps in the detached chain that holds after.caretNode: as the open
    // run's continuation when label.run lets it and the chain replaces all
    // the run put in, else as a new step named label.name; ends the run when
    // label.run says so; re-lays out what changed and tells the document's
    // watchers (content and modified, from source, with the span put in).
    // False, with nothing changed and nobody told, when the chain does not
    // fit; false, with nothing changed, when the document would then be past
    // a limit of its file (the watchers are told DOCUMENT_REFUSED, from
    // source).
    bool RecordEdit(const StepLabel& label, const SelectionRange& before, const SelectionRange& after,
                    const void* source);
    // The limit of the document's file (kalto_document_size.h) that
    // recording the detached chain that holds node would cross, worked out
    // by laying it in on trial and taking it out again: nothing changes and
    // nobody is told. None when the document would stay within, and for a
    // chain that does not fit. RecordEdit refuses such a chain itself; this
    // lets a dialog say so before it closes.
    DocumentLimit EditLimit(DocNode* node);
    // The run the next edit may continue.
    TypingRun OpenRun() const;
    // The user moved away from where the run types: the next edit starts a
    // step of its own.
    void EndTypingRun() { changedFirst = changedLast = nullptr; }

    // Undo or redo the top group (nothing when the stack is empty), then
    // tell the document's watchers (content, modified and history, from no
    // source): a group of one step with the span it put back, any other
    // with none. A group that would take the document past a limit of its
    // file is not taken at all, and the watchers are told DOCUMENT_REFUSED.
    void Undo();
    void Redo();
    bool CanUndo() const { return undoStack_.Count() > 0; }
    bool CanRedo() const { return redoStack_.Count() > 0; }
    // The steps (records) each stack holds, and the groups they make.
    int UndoStepCount() const { return undoStack_.Count(); }
    int UndoGroupCount() const { return GroupCount(undoStack_); }
    int RedoStepCount() const { return redoStack_.Count(); }
    int RedoGroupCount() const { return GroupCount(redoStack_); }
    // The step on top of the undo stack, or null.
    const UndoRecord* TopStep() const { return undoStack_.At(0); }
    // The top record's label, or the default label when the stack is empty.
    void GetUndoLabel(ByteString& out) const;
    void GetRedoLabel(ByteString& out) const;
    // Frees every record of the undo stack, which ends the run of typing; the
    // redo stack stays.
    void ClearUndo();
    // Frees every record of both stacks and ends the run of typing: before
    // the document's list is replaced, which the records point into.
    void ClearHistory();
    // After a change that no step records (the page setup): the document is
    // modified, and since no step leads back to the file as saved, undoing or
    // redoing any step leaves it modified.
    void MarkChangedOutsideHistory();
    // After the page width changed outside the history (the page setup),
    // whose fields took their share of the new page: the fields of every
    // chain either stack keeps take it the same way, so that undo and redo
    // bring back fields made for the page the document has, as a fresh
    // document on that page would hold them.
    void RescaleKeptFields(int newWidth, int oldWidth);
    // Whether the document differs from its file.
    bool IsModified() const { return modified_ != 0; }
    // The document is as its file holds it, just saved or read (a new
    // document is as no file holds it): not modified.
    void MarkSaved() { modified_ = 0; }

    // A compound command notes this id before its first edit and then joins
    // every step made since into that step's group.
    int GetNextUndoId() const { return nextUndoId_; }
    void JoinUndoGroup(int groupId);

    // The pane the user works in, which a step keeps and its undo and redo
    // bring back.
    PaneKind ActivePane() const { return activePane_; }
    void SetActivePane(PaneKind pane) { activePane_ = pane; }

    // The active pane notes where its caret is, for this generation of the
    // document; the watchers are told (DOCUMENT_CARET, from source) when it
    // differs from the last note, or always. ActiveCaret answers the note
    // while the document has not changed since, else null.
    void NoteActiveCaret(const PaneCaret& caret, const void* source, bool always = false);
    const PaneCaret* ActiveCaret() const;

    // The selection the panes show after an edit, an undo or a redo.
    const SelectionRange* GetRestoredSelection() const { return &restoredSelection_; }
    // The selection the panes show at their next sync, as after an undo: a
    // new document's start, or none before the list the old one points into
    // goes.
    void RestoreSelection(const SelectionRange& range) { restoredSelection_ = range; }

private:
    // Swaps in the detached chain that holds node (also the caret node after
    // the step) as a new step labelled label (the default label when null),
    // frees the redo stack, marks the document modified, re-lays out what
    // changed and returns node. Null, with nothing changed, when the chain's ends do
    // not point at two document nodes with something between them, or when
    // the document would be past a limit of its file (refused says which).
    DocNode* PushUndo(const ByteString* label, const SelectionRange& before, DocNode* node, int caretOffset,
                      DocNode* anchorNode, int anchorOffset, DocumentLimit* refused);
    // Continues the top step with the chain that holds node, when that chain
    // replaces what the top step put in, alone or with document nodes next to
    // it on either side (which the step then keeps as well): the intermediate
    // nodes are freed, so one undo goes back to the state before the first
    // edit of the run. False, with the chain and everything else untouched,
    // when there is no step or the chain replaces something else, or (with
    // refused set) when the document would be past a limit of its file.
    bool ExtendUndo(DocNode* node, int caretOffset, DocNode* anchorNode, int anchorOffset, DocumentLimit* refused);
    // Swaps in the detached chain that holds node and re-lays out what
    // changed, answering the chain it displaced and the span it put in. When
    // the document would then be past a limit of its file, or keep is false,
    // everything goes back as it was, nobody told, and the answer is the
    // limit crossed (None for a trial within them).
    DocumentLimit SwapWithinLimits(DocNode* node, bool keep, DocNode** displaced, ChangedSpan* span);

    // After a push or an extension that put first..last in for record, with
    // the span its layout answered.
    void FinishEdit(const UndoRecord& record, DocNode* first, DocNode* last, const ChangedSpan& span);
    // Re-wraps what a swap touched (the paragraphs from first's to last's, or
    // whole sections when fields or sections are involved on either side)
    // and repaginates; answers what it put in. displaced is the first node of
    // the chain the swap took out, or null.
    ChangedSpan RelayoutRange(DocNode* first, DocNode* last, DocNode* displaced);
    // Swaps the chain of from's top record back in, puts a record keeping
    // what it displaced on top of to and answers what it put back (nothing
    // when from is empty or its top record no longer fits, which goes; and
    // nothing, the record staying, when refused says a limit of the
    // document's file stands in the way).
    ChangedSpan StepAcross(PtrArray<UndoRecord>& from, PtrArray<UndoRecord>& to, bool undoing, DocumentLimit* refused);
    // Steps across while from has a record of the group that was on top at
    // the start, then tells the watchers.
    void GroupAcross(PtrArray<UndoRecord>& from, PtrArray<UndoRecord>& to, bool undoing);

    // The groups of a stack: runs of records that share a group id.
    static int GroupCount(const PtrArray<UndoRecord>& stack);

    KltFile& document_;
    PtrArray<UndoRecord> undoStack_;  // index 0 is the top
    PtrArray<UndoRecord> redoStack_;
    int nextUndoId_ = 1;
    SelectionRange restoredSelection_;
    unsigned char modified_ = 0;
    PaneKind activePane_ = PaneKind::Braille;
    PaneCaret activeCaret_;          // where the active pane's caret is (NoteActiveCaret)
    const ByteString defaultLabel_;  // the name of a step pushed without one
    // The open run of typing: the first and last node the last push or
    // extension put in; null when the run ended.
    DocNode* changedFirst = nullptr;
    DocNode* changedLast = nullptr;
    ChangedSpan recorded_;  // what the last push or extension put in
};

#endif
