// KaltoEditorModel: everything a pane knows and decides without a window.
// It holds the caret, the selection and a cache of line cursors over one
// shared document, converts between cells and document positions, moves,
// selects, answers the text-control queries, goes to pages, searches, reads
// the selection's properties and copies it. It reaches the window only
// through a KaltoEditorView, and the clipboard and drags through the
// KaltoPaneClipboard the view is too. Its state is its own, in named pieces (the
// caret and selection, drag and drop, the line-cursor cache, how the pane
// shows itself); the window, the painter, the reader text, the search and
// tests read them through const views and change them only through the
// model's operations.
//
// The cell grid: row r is body line r of the whole laid-out document; every
// row is the page width in cells and holds one field per column of its
// section; a cell position is (row, field, cell), the cell counted from the
// row's left edge. A document position is (node, offset), the offset
// counting characters of the node's pane string (kalto_editor_nodes.h).
#ifndef KALTO_EDITOR_KALTO_EDITOR_MODEL_H
#define KALTO_EDITOR_KALTO_EDITOR_MODEL_H

#include <cstdlib>

#include "document/kalto_line_cursor.h"
#include "document/kalto_node.h"
#include "document/kalto_progress.h"
#include "editor/kalto_editor_names.h"
#include "editor/kalto_editor_nodes.h"
#include "editor/kalto_editor_view.h"
#include "editor/kalto_pane_cursor_cache.h"
#include "editor/kalto_pane_input.h"
#include "editor/kalto_pane_selection.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"
#include "framework_document/kalto_file.h"

// The left (and right) margin of a pane's rows, in pixels.
const int kPaneMargin = 6;

// A press that may start a drag, a drag from the pane, and where a drag
// over the pane would drop.
struct PaneDragDrop {
    // The button went down inside the selection at the point.
    void Press(int x, int y)
    {
        dragPending = true;
        pressX = x;
        pressY = y;
    }
    // The point lies at least dx (dy) pixels across (down) from the press.
    bool FarFromPress(int x, int y, int dx, int dy) const
    {
        return std::abs(x - pressX) >= dx || std::abs(y - pressY) >= dy;
    }
    // No press waits and no drag from this pane runs.
    void EndDrag()
    {
        dragPending = false;
        dragging = false;
    }
    // The drop caret on the cell; false when it stood there already.
    bool ShowDropCaret(int row, int field, int column);
    // False when it was hidden already.
    bool HideDropCaret();
    // The drop point of data from elsewhere, which no longer waits.
    DocNode* TakeDropPoint(int* offset);
    // No press, no drag, no drop caret, nothing waiting to be dropped.
    void Reset();

    bool dragPending = false;  // the button went down inside the selection
    bool dragging = false;     // a drag from this pane runs
    int pressX = 0;
    int pressY = 0;
    bool dropCaretShown = false;
    int dropRow = 0;
    int dropField = 0;
    int dropCell = 0;
    // The drop point of data from elsewhere, as a document position, so that
    // it survives what the drag's source does to the layout before the drop
    // is completed; null when none waits.
    DocNode* dropNode = nullptr;  // not owned
    int dropOffset = 0;
    PaneData dropData;
};

// The run of typing this pane's last edit made or extended: its undo step
// (identified by address and group, as a freed step's address may come
// again) and what the run left alone at the ends of what the step keeps.
struct PaneTypingRun {
    const UndoRecord* step = nullptr;  // not owned
    int group = 0;
    UnchangedEnds unchanged;
};

// How the pane shows itself: the cell, the focus and the caret to place,
// the display flags and the other pane's phrase it outlines.
struct PaneDisplay {
    // The caret or the window under it moved: while the pane has the
    // focus, the window places its caret again at the next paint.
    void CaretMoved()
    {
        if (hasFocus)
            caretDirty = true;
    }

    int cellWidth = 1;   // at least 1
    int cellHeight = 1;  // at least 1
    bool caretDirty = true;
    bool hasFocus = false;
    bool showMarks = false;
    bool showModes = false;
    bool caretMarkVisible = false;
    Phrase* followPhrase = nullptr;  // under the other pane's caret; not owned
};

// What a paste into the braille pane leaves out of the text it was given:
// the characters a braille pane cannot hold (print, control characters),
// and whether that leaves nothing but line and page breaks, in which case
// the paste takes nothing at all.
struct PasteLoss {
    int dropped = 0;
    bool nothingTaken = false;
};
// The loss of pasting UTF-8 text into the braille pane, which keeps blanks,
// braille ASCII, TAB and the line and page breaks.
PasteLoss BraillePasteLoss(const ByteString& text);

struct EditContext;

class KaltoEditorModel {
public:
    static constexpr int kNearRows = 4;  // rows around the newest cursor tried before a seek

    // Neither the document nor the view is owned; both outlive the model.
    KaltoEditorModel(KaltoFile* document, PaneKind paneKind, KaltoEditorView* view);
    virtual ~KaltoEditorModel();
    KaltoEditorModel(const KaltoEditorModel&) = delete;
    KaltoEditorModel& operator=(const KaltoEditorModel&) = delete;

    // Measures the cell, sets up the scroll bars and places the caret: the
    // window calls it once it can answer the view's questions.
    void Initialise();
    PaneKind Kind() const { return paneKind; }
    bool IsBraillePane() const { return paneKind == PaneKind::Braille; }
    // The pane is the document's active one.
    bool IsActivePane() const { return document->ActivePane() == paneKind; }
    PaneStringGetter PaneString() const { return PaneStringOf(paneKind); }

    // ---- Edition hooks ----
    // After an edit is translated, before it is recorded: may give new
    // phrases of the chain that stand in the unchanged ends of oldFirst..
    // oldLast (confirmed: the chain still has that pane text where it stood)
    // the content of the old ones there, splitting a new phrase that took
    // unchanged old cells along (the chain's first node stays its first).
    // Nothing here; the edit core keeps the phrases that stand exactly where
    // they stood after the hook, in either pane.
    virtual void KeepUnchangedPhrases(DocNode* newFirst, DocNode* oldFirst, DocNode* oldLast,
                                      const UnchangedEnds& unchanged);
    // Typed or pasted text before translation, given the insertion point.
    // Unchanged here.
    virtual ByteString FilterInput(const ByteString& text, DocNode* node, int offset);
    // Ctrl+Left and Ctrl+Right: a cell here.
    virtual bool WordLeft();
    virtual bool WordRight();
    // Widens the selection: field, section, run of multi-field sections,
    // document; posts the code of the step (FieldSelected ... DocumentSelected).
    virtual void SelectAll();

    // ---- Line cursors and positions ----
    // The cached cursor standing on the row (clamped into the document), in
    // the pane's view. Valid until the next call of GetLineCursor or of any
    // operation that places the caret or locates a position; never across a
    // document change.
    LineCursor* GetLineCursor(int row);
    // The cell of a document position: where LineCursor::Seek puts it, the
    // row from the section index. Field and cell are left as they were and
    // the row is 0 when the node leads to no field.
    void LocateNodePosition(DocNode* node, int offset, int* row, int* field, int* cell);
    // The phrase and character offset under a cell; null and 0 when the cell
    // stands on no text.
    DocNode* PositionOfCell(int row, int field, int cell, int* offset);
    // A position at the end of a phrase that another phrase follows becomes
    // offset 0 of that phrase.
    void ToPhraseStart(DocNode** node, int* offset) const;
    // The caret's (anchor's) phrase and offset; null when it stands on no
    // text. The anchor is null and 0 while nothing is selected.
    void GetCaretPosition(DocNode** node, int* offset);
    void GetAnchorPosition(DocNode** node, int* offset);
    void SetCaretPosition(DocNode* node, int offset);
    void DoSetCaretPosition(DocNode* node, int offset);
    // Puts the caret on a cell: the row when it is in the document, the field
    // clamped into the row's (a negative one keeps the caret's), the cell
    // clamped into the field's line. stickyCell is the caller's.
    void SetCaretCell(int row, int field, int cell);
    // Vertical moves aim for the caret's cell from now on.
    void StickToCaretCell() { sel.StickToCaret(); }
    // Anchor := caret.
    void StartSelection();
    // The caret and the anchor as document positions (no anchor node while
    // nothing is selected), as an undo record keeps them.
    SelectionRange CurrentSelection();
    // Anchor at the position, caret where it was; a null node clears it.
    void SetAnchorPosition(DocNode* node, int offset);
    // Selects between two positions of a search match given with marks, the
    // start before the end: a start on a mark stands for the end of the
    // phrase before it, an end on a mark for the start of the phrase after
    // it. The caret goes to the end (caretAtEnd) or to the start, the anchor
    // to the other.
    void SelectNodeRange(PaneStringGetter getter, DocNode* startNode, int startOffset, DocNode* endNode, int endOffset,
                         bool caretAtEnd);
    void MarkManualSelection();
    // All 1-based; each output optional.
    void GetStatusPosition(int* page, int* section, int* field, int* line, int* column);
    // The field (section) node when the caret stands at its very start; the
    // field node when it stands at the end of the field's last phrase.
    // Phrases that show nothing in the pane do not part the caret from
    // either.
    DocNode* GetFieldStartAtCaret();
    DocNode* GetSectionStartAtCaret();
    DocNode* GetFieldEndAtCaret();
    // The index into the document's pages of the page holding the row (0
    // when none does), and the 1-based line of the row on that page.
    int PageIndexOfRow(int row) const;
    int LineInPage(int row) const;

    // ---- Movement and selection ----
    bool MoveCellLeft();
    bool MoveCellRight();
    bool MoveRowUp();
    bool MoveRowDown();
    bool MovePageUp();
    bool MovePageDown();
    bool MoveToField(int n);
    bool MoveToFieldEnd(int n);
    bool MoveToPreviousField();
    bool MoveToPreviousParagraph();
    bool MoveToNextParagraph();
    bool MoveToPreviousSection();
    bool MoveToNextSection();
    bool MoveToDocumentStart();
    bool MoveToDocumentEnd();
    // Pixel x of a cell, unscrolled, without the left margin.
    int GetCaretX(int row, int field, int cell);
    // Where the characters of a pane string stand: widths[k] is the x of
    // character k from the string's start, one entry more than characters.
    // Braille cells stand on the grid, every cellWidth pixels, whatever each
    // glyph's own width in the font (a fallback face may draw some wider
    // than others); text goes by the font's own widths.
    void CellExtents(const ByteString& text, std::vector<int>& widths) const;
    void EnsureCaretVisible();
    // Ends every move: scroll, repaint, notify, normalise the selection.
    void UpdateSelection();
    void RealizeManualSelection();
    // After the document changed: drops the selection, restores the caret
    // the document saved (active pane) or goes to the start, resets the
    // scroll bars. Nothing when it has seen the document's generation
    // already (ResetForNewDocument makes it sync after a new document).
    void SyncWithDocument();

    // ---- Text image and text-control queries (toolkit positions
    // x + y x (width + 1); characters, not bytes) ----
    int GetNumberOfLines() const;
    bool IsEmpty() const;
    int GetLineLength(long line) const;
    // The rendered row without a line end; empty outside the document.
    ByteString GetLineText(long line);
    // Not range-tested; -1 when the position does not fit a long.
    long XYToPosition(long x, long y) const;
    bool PositionToXY(long position, long* x, long* y) const;
    long GetLastPosition() const;
    // 1-based, relative to the caret's page.
    long GetInsertionPoint() const;
    void GetSelection(long* from, long* to);
    // The whole text image, freshly rendered: every row and CR LF.
    void GetValue(ByteString& out);
    ByteString GetRange(long from, long to);
    void Redo();
    bool CanRedo() const;

    // ---- Go to and search ----
    // Page, line and column 1-based as the status bar shows them.
    bool GotoPosition(int page, int line, int column);
    bool MoveToPreviousPage();
    bool MoveToNextPage();
    // Selects the next (previous) exact byte match of UTF-8 text in the
    // pane's strings with marks that the pane can select as it is, exactly
    // its characters and marks; false, changing nothing, when there is none.
    bool FindNext(const char* text);
    bool FindPrevious(const char* text);

    // ---- Selection read-out and copy ----
    // The selection as positions normalised at phrase boundaries; the caret
    // twice when nothing is selected. Nodes may be null on a blank line.
    void GetSelectionRange(DocNode** startNode, int* startOffset, DocNode** endNode, int* endOffset);
    // The same, as one value.
    PaneRange GetSelectedRange();
    void GetSelectedText(ByteString& out);
    // payload := the copy's clipboard XML, text := its plain text; false,
    // leaving both, when the copy is empty.
    bool FillDataObject(ByteString& payload, ByteString& text);
    // Puts the selection on the clipboard. False, leaving the clipboard
    // alone, when nothing is selected or the clipboard cannot be opened.
    bool CopySelection();
    bool IsPositionSelected(int row, int field, int cell);
    // Values of the first selected section (lists deep-copied) and a differs
    // record: page number and break 1 where sections disagree, a lone start
    // marker as header or footer where their lists differ.
    void GetSectionProperties(SectionInfo& values, SectionInfo& differs);
    // The field layout all selected sections share, or empty.
    void GetFieldLayout(PtrArray<ColumnInfo>& out);
    void GetParagraphProperties(ParagraphInfo& values, ParagraphInfo& differs);

    // ---- Editing ----
    // A label names the step with an entry of UndoNames (null: the
    // document's default) and says how it joins the typing before it.
    // Replaces the selection (or inserts at the caret) with the detached
    // chain that holds chain (the document takes it), re-translating the
    // seams, as one undo step or an extension of the typing before it. A null
    // chain deletes the selection. caretBack: characters at the end of the new
    // material that end up after the caret.
    void ReplaceSelection(const StepLabel& label, DocNode* chain, int caretBack);
    // Fits a built chain in place of start..end and records it; the caret
    // goes where caretText, walked over the chain, ends. Null anchor: no
    // selection afterwards. edited: the stretch of the document the edit
    // changes (the selection it replaces), by which the edition knows which
    // phrases around it the edit left alone; null nodes: not known.
    void CommitEdit(const StepLabel& label, DocNode* chain, DocNode* start, DocNode* end, ByteString& caretText,
                    DocNode* afterAnchorNode, int afterAnchorOffset, const PaneRange& edited);
    // UTF-8 text (braille ASCII in the braille pane) in place of the
    // selection, filtered, split into paragraphs at line feeds and into
    // sections at form feeds, and translated. With locked set, every phrase
    // the text becomes is locked and none of the user's others. Null or empty
    // text deletes the selection. progress (optional) hears the byte position
    // of every line.
    void InsertTextAtCaret(const StepLabel& label, const char* text, unsigned char locked = 0,
                           ProgressCallback progress = nullptr, void* progressData = nullptr);
    // The lines of a plain file put in at the caret (opened or imported), as
    // InsertTextAtCaret puts them, each a paragraph of its own as when the
    // file is opened: text of the caret's paragraph before the selection
    // (after it) stays in a paragraph of its own.
    void InsertParagraphsAtCaret(const StepLabel& label, const char* text, unsigned char locked,
                                 ProgressCallback progress, void* progressData);
    // Typing in overwrite mode: the text replaces the selection and the cell
    // after it; at the end of a paragraph it is inserted.
    void OverwriteText(const char* text);

    // ---- Clipboard and drag and drop ----
    // Nodes (payload) or else text from the clipboard or a drop, in place of
    // the selection. A payload that does not read as the pane's own nodes,
    // or is too large, changes nothing; so does empty data.
    void InsertDataObject(const StepLabel& label, const PaneData& data);
    // Copies the selection, then deletes it ("cut"); nothing is deleted when
    // the copy did not reach the clipboard.
    void CutSelection();
    // Pastes what the clipboard holds for this pane ("paste"). Text that
    // would lose characters in the braille pane goes in without them, and
    // text of which it could take only line and page breaks changes
    // nothing; either way PasteShortened is posted, and LastPasteLoss says
    // what was left out.
    void PasteFromClipboard();
    const PasteLoss& LastPasteLoss() const { return pasteLoss; }
    // What the clipboard gave a paste that goes in whole, while it goes in
    // (its change reaches the document's watchers then); null otherwise. A
    // pane's screen reader tells such a paste as a paste.
    const PaneData* PasteGoingIn() const { return pasteGoingIn; }
    // The drop target's questions, points in window pixels. A drag over the
    // pane's own dragged selection is refused; elsewhere the drop caret
    // follows the point.
    PaneDragResult OnDragOver(int x, int y, PaneDragResult suggested);
    void OnDragLeave();
    // Before the data is fetched: false when a move would drop the dragged
    // selection onto itself (the drag then ends with nothing done).
    bool AcceptDrop(int x, int y, PaneDragResult suggested);
    // Whether InsertDataObject would take the data: a payload that reads as
    // nodes, or text, neither larger than a document may be.
    bool AcceptsData(const PaneData& data) const;
    // The data arrived at the drop point. From elsewhere it waits for
    // CompleteDrop (DropReceived is posted); from this pane it is moved or
    // copied at once, a move undoing as one "drag and drop" step. False,
    // changing nothing, for data that would insert nothing: the drop is then
    // refused, so that a moving source keeps its text.
    bool OnDropData(PaneDragResult result, const PaneData& data);
    // Inserts the data of an outside drop at its drop point.
    void CompleteDrop();

    // ---- Translation commands on the selection ----
    void AutoTranslateSelection();
    // The selection's start becomes one locked phrase of the mode whose pane
    // string is paneString (which must be what the selection starts with) and
    // whose other script is other; nothing without a selection.
    void SetSelectionTranslation(const StepLabel& label, const ByteString& paneString, const ByteString& other,
                                 TranslationMode mode);
    // Locks the selected phrases, or every phrase when nothing is selected.
    void LockTranslation();
    // The selected Cantonese phrases become one locked phrase; false when
    // the first of them is not Cantonese.
    bool MergePhrases();

    // ---- Format commands (each one undo step; false: nothing recorded) ----
    // Any of them is refused, nothing changed, when the document would be
    // past a limit of its file (UndoHistory::RecordEdit). The three that a
    // dialog answers try the answer instead when given trial: nothing is
    // recorded or changed, and trial receives the limit the change would
    // cross (None when it would stay within, or change nothing).
    // keep: a non-zero page number or break, or a non-null header or footer,
    // leaves that property of every selected section as it is.
    bool ApplySectionProperties(const SectionInfo& values, const SectionInfo& keep, DocumentLimit* trial = nullptr);
    // Fields at x (from the page's left edge) of actualWidth cells each, for
    // every selected section. Refused: an empty layout, a negative width, a
    // width of 0 before the last field, fields that overlap or leave the line.
    bool ApplyFieldLayout(const PtrArray<ColumnInfo>& layout, DocumentLimit* trial = nullptr);
    // keep: a non-zero entry leaves that value of every selected paragraph.
    // Refused: a value to set that is negative or too large, an unknown
    // alignment.
    bool ApplyParagraphProperties(const ParagraphInfo& values, const ParagraphInfo& keep,
                                  DocumentLimit* trial = nullptr);
    bool RemoveFormat();
    bool InsertSection(bool pageBreakBefore);
    // Tab and Alt+Right: the next field, the next multi-field section, or a
    // new row of the same fields after the last one.
    bool MoveToNextField();
    bool DeleteSection();
    bool DeleteSectionAtCaret();
    bool InsertField();
    bool MergeField();
    // Adds to the first-line and other-line indents of the selected
    // paragraphs; a paragraph whose indents would leave its field keeps them.
    bool ChangeIndent(int dFirst, int dOther);
    bool IndentParagraphMore() { return ChangeIndent(document->IndentStep(), document->IndentStep()); }
    bool IndentParagraphLess() { return ChangeIndent(-document->IndentStep(), -document->IndentStep()); }
    bool IndentFirstLineMore() { return ChangeIndent(document->IndentStep(), 0); }
    bool IndentFirstLineLess() { return ChangeIndent(-document->IndentStep(), 0); }
    // After a new or opened document: caches dropped, selection dropped, the
    // caret at the document's start.
    void ResetForNewDocument();

    // ---- Keyboard and mouse (kalto_pane_input.h) ----
    // Runs what the key map (kalto_pane_keys.h) gives the key; false, doing
    // nothing, when the map passes it on.
    bool OnKeyDown(const PaneKey& key);
    void OnKeyUp(const PaneKey& key);
    // A typed character (a code point); control characters are passed on.
    bool OnChar(const PaneKey& key, uint32_t character);
    // What keys of the map do. Before a move: with extend the selection
    // grows from where the caret stands, otherwise it is dropped.
    void StartKeyMove(bool extend);
    // The start (end) of the caret's field on its row; on a blank line the
    // row's start (end).
    bool MoveToRowFieldStart();
    bool MoveToRowFieldEnd();
    // Backspace and Delete: the selection, an indent, a section break at a
    // field's edge, or one cell.
    bool DeleteByKey(bool backward);
    // Tab (back: Shift+Tab): to the next (previous) field of a multi-field
    // row, else at a paragraph's start an indent more (less).
    bool TabKey(bool back);
    // False passes the event on (the right button, for the context menu).
    bool OnMouse(const PaneMouse& mouse);
    void OnMouseCaptureLost();
    // Drags the selection from the pane through the view (a press inside the
    // selection and a move start it); a move elsewhere deletes it as one
    // "drag and drop" step.
    void StartDrag();
    // The cell under a window point: the row clamped into the document and
    // moved to the nearest one with text in the field, the cell on the
    // nearest character boundary.
    void HitTestCell(int x, int y, int* row, int* field, int* cell);
    // The text-control position of the cell under the point; always on text.
    bool HitTest(int x, int y, long* position);
    void SetCaretFromPoint(int x, int y);
    bool IsPointInSelection(int x, int y);

    // ---- Following the active pane ----
    // The panes follow each other through the document: the active pane
    // notes where its caret is (UndoHistory::NoteActiveCaret), the document
    // tells its watchers, and the inactive pane follows the note; neither
    // reads the other's model.
    // On the active pane: notes the caret's cell and place, and the phrase
    // the other pane outlines: the one under the caret or, for a caret
    // between phrases, the neighbour an end of the selection reaches. Every
    // move notes it (UpdateSelection); the document tells of it when it
    // moved, or always.
    void NoteCaret(bool always = false);
    // On the inactive pane: brings it up to date with the document, drops
    // its selection, puts the caret on the noted row, field and cell
    // (clamped into this pane's line), outlines the noted phrase and
    // scrolls to the caret. False, with the caret left where the document
    // put it, when no note is of this generation of the document. The
    // window freezes itself around it.
    bool Follow();
    // The switch to this pane (F6): the caret goes to the same place of the
    // same phrase as the active pane's note, its offset carried across the
    // two strings, and no selection is kept.
    void TakeNotedCaret();

    // ---- Flags, focus and notifications ----
    void NotifyFrame(int code);
    // The pane took the focus: it becomes the document's active pane and
    // notes its caret, for the other pane to follow.
    void OnSetFocus();
    void SetShowMarks(bool show);
    void SetShowModes(bool show);
    void SetOverwrite(bool on) { overwrite = on; }
    void SetCaretMarkVisible(bool visible);
    void SetContextPhraseCount(int count) { contextPhraseCount = count; }
    // Takes the cell metrics from the view (at least 1 x 1 pixel) and sets
    // the scroll bars up again.
    void UpdateCellMetrics();
    void ClearSelection();
    // Nothing selected: no anchor, or anchor and caret at one place of the
    // document, though on two cells.
    bool IsSelectionEmpty();
    // The whole document as plain text of the pane's kind.
    void GetPlainText(ByteString& out);

    // ---- Focus and the caret the window draws ----
    // The pane lost the focus; the window repaints it.
    void OnKillFocus() { display.hasFocus = false; }
    // The window moved under the caret (a scroll, a new size): while the
    // pane has the focus, the caret is placed again at the next paint.
    void InvalidateCaret() { display.CaretMoved(); }
    // The window placed its caret where the model says.
    void CaretPlaced() { display.caretDirty = false; }

    // ---- Read-only views of the state, for the window, the painter, the
    // reader text, the search and tests ----
    const PaneSelection& Selection() const { return sel; }
    const PaneDragDrop& DragDrop() const { return drag; }
    const PaneDisplay& Display() const { return display; }
    KaltoFile* Document() const { return document; }
    const KaltoEditorView& View() const { return *view; }

protected:
    // A detached copy of the selected nodes (from the section node when the
    // start was widened to a multi-field section), or null; the caller frees.
    DocNode* CloneSelection();
    // Text-pane blank rules between neighbouring phrases of a chain fitted
    // after left; the kept phrases (old ones the edit did not touch) keep
    // their braille.
    void FixBrailleBlanks(DocNode* chain, DocNode* left, const std::vector<const DocNode*>& kept);
    // The run of typing an edit labelled so may continue: the open one, or
    // none for a step of its own.
    TypingRun RunToContinue(const StepLabel& label) const;
    // Whether the fitted chain lies inside what the run put in; then the
    // chain is widened to replace all of that.
    bool ExtendsTyping(DocNode*& chain, DocNode*& afterAnchorNode, const TypingRun& run);
    // The edition's keep-unchanged walk of a chain that continues the run of
    // typing, against what stood there before the run began: a phrase whose
    // braille the whole run left as it was keeps its old content, though a
    // key on the way read it into another phrase. unchanged: what this edit
    // left alone of the chain's stretch. Answers what the whole run left
    // alone of what its step keeps once the chain extends it.
    UnchangedEnds KeepUnchangedOverRun(DocNode* chain, const UnchangedEnds& unchanged,
                                       std::vector<const DocNode*>* kept);
    // The phrases of the chain that the edit of oldFirst..oldLast did not
    // touch, standing in its unchanged ends, stay the old ones: the edition's
    // hook first, then every pane in every mode. Answers the ends as far as
    // the chain still has them. recut: new phrases cut otherwise than the
    // old ones there go back to the old cut (nodes of the chain after its
    // first may be freed). kept (when given) receives the nodes that hold
    // old phrases.
    UnchangedEnds KeepUnchanged(DocNode* chain, DocNode* oldFirst, DocNode* oldLast, const UnchangedEnds& unchanged,
                                bool recut, std::vector<const DocNode*>* kept = nullptr);
    // The step on top of the undo stack is the run of typing this pane's
    // last edit made or extended, which left unchanged alone of what it keeps.
    void NoteTypingRun(const UnchangedEnds& unchanged);
    // A phrase that the run of typing going on put in itself (the typed
    // cells as last read), not one it kept of what it replaced: such a
    // phrase is read again with the next key whatever its mode, so that
    // cells typed one by one are read together in the mode for new text.
    bool MadeByTypingRun(const DocNode* node, const TypingRun& run);
    // The drop point's cell from a window point.
    void SetDropPoint(int x, int y);
    void HideDropCaret();
    // The caret to the stored drop point: its document position when that is
    // still in the document, else its cell.
    void CaretToDropPoint();
    // Copy-and-replace of the property commands: copies of first..last with
    // the caret and anchor carried over, modified by change (false: nothing
    // to record), pushed as one step.
    template <typename Change>
    bool ReplaceRun(const ByteString* label, DocNode* first, DocNode* last, bool keepCaretInRun, Change change,
                    DocumentLimit* trial = nullptr);
    // Records a built chain fitted between the document nodes around it as a
    // step of its own, then re-synchronises; false (chain freed) when it does
    // not fit or is refused. With trial, only tries it (chain freed, false).
    bool PushChain(const ByteString* label, DocNode* chain, DocNode* caretNode, int caretOffset,
                   DocNode* anchorNode = nullptr, int anchorOffset = 0, DocumentLimit* trial = nullptr);
    // The end of the structural commands: the run from (start, startOffset)
    // to (end, endOffset) trimmed to what it covers, the chain's empty ends
    // merged, fitted and pushed with the caret after paragraphCopy.
    bool FitAndPush(const ByteString* label, DocNode* chain, DocNode* start, int startOffset, DocNode* end,
                    int endOffset, DocNode* paragraphCopy);
    // The two selection ends at the first node of type at or before the start
    // and the selection's end node.
    bool SelectedRun(int type, DocNode** first, DocNode** last);
    // The two ends of the selection as document positions normalised at
    // phrase boundaries; false (nothing selected) when there is no anchor or
    // both ends are one place, so that a selection always runs forward.
    bool SelectedEnds(DocNode** s, int* sOffset, DocNode** e, int* eOffset);
    // The pane text a structural command gathered on one side of the split
    // point (at, offset), read again, and kept where its braille agrees with
    // the phrases it came from: the split changes no cell.
    DocNode* TranslateSide(const EditContext& context, DocNode* at, int offset, bool left);
    bool MoveToRowFieldEdge(bool end);
    void MoveCaretByMouse(const PaneMouse& mouse);

    int PageWidth() const;
    int LastRow() const { return document->LineCount() > 0 ? document->LineCount() - 1 : 0; }
    // Moves the ends of a selection that leaves a multi-field section to
    // that section's edges.
    void WidenSelection();
    // The line a position lies on, as its phrase and line entry, and its cell
    // from the field's start; false when the position needs a seek.
    bool LineOfPosition(DocNode* node, int offset, DocNode** linePhrase, int* entry, int* cell) const;
    // LocateNodePosition from a cached cursor on the position's line (or a
    // few rows from the newest one); false when none stands there.
    bool LocateNear(DocNode* node, int offset, int* row, int* field, int* cell);
    // Empties the cache when the document's generation moved.
    void DropStaleCursors();
    // A fresh cursor of the pane's view standing on the row.
    LineCursor PlaceCursor(int row) const;
    bool MoveRow(bool down);
    // Left and Right move by one place of the text, skipping a cell that is
    // the same place as the one the caret left; Step moves by one cell.
    bool MoveCell(bool right);
    bool StepCellLeft();
    bool StepCellRight();
    bool MoveToParagraph(bool forward);
    // The start of the first (end of the last) line of field n in the
    // caret's section.
    bool MoveToFieldEdge(int n, bool atEnd);
    // The first phrase of the section, or the document's end (start) when
    // there is none.
    bool MoveToSectionStart(DocNode* section, bool forward, const PaneCell& before);
    // Rows the window shows, at least 1.
    int RowsPerPage() const;
    // Puts the caret on a cell of its row, which becomes the sticky cell.
    bool KeepStickyCell(int sticky);
    // The field or section node that starts right before the caret: the
    // node steps links before it, when the caret stands at offset 0.
    DocNode* NodeStartingAtCaret(int steps, int type);
    // Renders rows first .. last (in the document), each followed by ending.
    void RenderRows(ByteString& out, int first, int last, const char* ending);
    // The sections (paragraphs) at or before the selection's two ends.
    void SelectedNodesOfType(int type, DocNode** first, DocNode** last);
    // The phrase-level search, forward or backward.
    bool Find(const char* text, bool forward);

private:
    PaneSelection sel;
    PaneDragDrop drag;
    PaneCursorCache cache;
    PaneDisplay display;
    PaneTypingRun typingRun;
    int syncedGeneration;  // generation SyncWithDocument last saw
    bool overwrite;
    int contextPhraseCount;
    KaltoFile* document;  // not owned
    PaneKind paneKind;
    KaltoEditorView* view;          // not owned
    KaltoPaneClipboard* clipboard;  // the view's
    PasteLoss pasteLoss;            // of the last paste
    const PaneData* pasteGoingIn = nullptr;
};

#endif
