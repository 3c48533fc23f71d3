// KaltoPaneText: a pane as a screen reader reads it, without a display. The
// pane's text is its rows, each followed by "\n", counted in characters.
// The braille pane's rows are its cells, padded with ' ' to the page width
// (offset = row x (width + 1) + cell, the toolkit's scheme). The text pane's
// rows hold only print: each field's whole line, however long (print beside
// contracted braille may take more characters than the field has cells),
// the fields of a row parted by one ' ', a row without print empty; the
// blanks that place print on the page are for the caret's geometry, not for
// speech. It answers the text, the characters, words and lines around an
// offset, the caret and the selection (an offset lies in the field the
// caret is in), where a character lies in the window and which one lies
// under a point, and, while tracking, how the text changed since it last
// said so. Every offset a client gives is clamped into the text.
#ifndef KALTO_EDITOR_KALTO_PANE_TEXT_H
#define KALTO_EDITOR_KALTO_PANE_TEXT_H

#include <string>
#include <vector>

#include "document/kalto_document_watch.h"
#include "editor/kalto_editor_model.h"

// Kinds of text unit, as screen readers ask for them (their numbering is
// the accessibility toolkit's). Sentences and paragraphs are lines here.
enum TextBoundary {
    BOUNDARY_CHAR = 0,
    BOUNDARY_WORD_START,
    BOUNDARY_WORD_END,
    BOUNDARY_SENTENCE_START,
    BOUNDARY_SENTENCE_END,
    BOUNDARY_LINE_START,
    BOUNDARY_LINE_END,
};
enum TextGranularity {
    GRANULARITY_CHAR = 0,
    GRANULARITY_WORD,
    GRANULARITY_SENTENCE,
    GRANULARITY_LINE,
    GRANULARITY_PARAGRAPH,
};
enum TextSide { TEXT_BEFORE, TEXT_AT, TEXT_AFTER };

// What a screen reader is told of a pane besides its text.
struct PaneStates {
    bool editable;
    bool readOnly;
    bool multiLine;
    bool focusable;
    bool focused;
};
// A pane is an editable multi-line text; read-only when it (or a window
// around it) is disabled; focused when it has the keyboard focus.
PaneStates PaneAccessibleStates(bool enabled, bool focused);
// The pane's name, untranslated: "Braille Window" or "Text Window".
const char* PaneAccessibleName(PaneKind pane);

// One change of the text: at offset, text (UTF-8, length characters long)
// inserted or removed.
struct TextChange {
    bool inserted = false;
    long offset = 0;
    long length = 0;
    ByteString text;
};

// The text a screen reader finds on the clipboard after a paste of the data:
// the text, or the plain text of the pane's own nodes (which travel only
// between panes of one kind, with that text beside them).
ByteString ClipboardTextOfPaste(const PaneData& data, PaneKind pane);
// What a pane's screen reader must still be told of a paste that it told as
// these changes, untranslated: null when Orca names them a paste itself, as
// it does after Ctrl+V for one insertion of at most 1000 characters (it
// passes over longer ones in a text) that is the clipboard's text, or, when
// that text has several lines, a part of it (its trailing blanks aside) with
// words where the text has them; else "Pasted contents from clipboard.",
// Orca's own words. A pane's rows break long print into lines, so a paste
// of more than a row is told with line ends the clipboard lacks.
const char* PasteAnnouncement(const std::vector<TextChange>& told, const ByteString& clipboardText);

// Where a text-pane row of the reader's text holds a field's print: from
// start (counted in the row) for length characters, drawn from cell base on.
struct ReaderField {
    long start = 0;
    long length = 0;
    int base = 0;
};

class KaltoPaneText {
public:
    explicit KaltoPaneText(KaltoEditorModel& pane);

    // Characters per braille row: the page width and the line end.
    long Stride() const;
    long CharacterCount() const;
    // The characters [start, end) as UTF-8; end < 0 (or past the text)
    // reaches the end; an empty string when end is not after start.
    ByteString GetText(long start, long end);
    // The character at offset; 0 outside the text.
    char32_t CharacterAt(long offset);
    // The unit of the boundary's kind before, at or after offset, with its
    // range, as the toolkit's own text views answer: a word from its start
    // reaches the next word's start (WORD_START) or from the previous word's
    // end to its own end (WORD_END); a line from its start to the next
    // line's (LINE_START) or from the previous line end to its own
    // (LINE_END). A Cantonese phrase is one word; ' ', U+3000 and the line
    // end are blanks.
    ByteString TextAtBoundary(long offset, TextBoundary boundary, TextSide side, long* start, long* end);
    // The unit at offset by granularity: a character, the word (start to the
    // next word's start), or the line with its end.
    ByteString StringAtOffset(long offset, TextGranularity granularity, long* start, long* end);

    // The caret's offset, in its field's print on its row; a cell past the
    // print counts as its end.
    long CaretOffset();
    // Puts the caret at the offset, in the field whose print (or cells)
    // holds it, and drops the selection. Where one field's cells end and the
    // next one's start, the braille pane's offset is the next one's first.
    void SetCaretOffset(long offset);
    // 1 while something is selected, else 0.
    int SelectionCount();
    // The selection's range, start first; false, both 0, when nothing is
    // selected.
    bool GetSelection(long* start, long* end);
    // Selects [start, end): anchor at start, caret at end. Equal offsets
    // place the caret.
    void SetSelection(long start, long end);
    void RemoveSelection();

    // Editing as a screen reader's client asks it, each one "paste" step,
    // as an edit control's replacement of its selection is. Text is UTF-8;
    // bytes that are not well-formed UTF-8 are dropped. InsertText puts the
    // text in at the offset and answers the caret's offset after it;
    // DeleteText removes [start, end). CopyText and CutText select
    // [start, end) and copy (cut) it to the clipboard; PasteText puts the
    // caret at the offset and pastes there.
    long InsertText(long offset, const ByteString& text);
    void DeleteText(long start, long end);
    void CopyText(long start, long end);
    void CutText(long start, long end);
    void PasteText(long offset);

    // Where the character at offset lies in the pane's window, in client
    // pixels, less the scroll: the braille pane's from the margin and the
    // cell size, the text pane's where the print is drawn (the end of a
    // field's print as wide as the caret; print the field has no room to
    // show at its right edge, without width).
    void CharacterExtents(long offset, int* x, int* y, int* width, int* height);
    // The offset of the character under a client point, a point past a
    // field's print giving its end; -1 outside the rows.
    long OffsetAtPoint(int x, int y);

    // ---- Cells and window points, from the margin and the cell size less
    // the scroll (no measuring) ----
    // The client point of a cell's left edge and top.
    void PointFromCell(long row, long cell, int* x, int* y) const;
    // The cell under a client point; false in the margin or outside the rows.
    bool CellFromPoint(int x, int y, long* row, long* cell) const;

    // ---- Change tracking ----
    // Keeps the text as it is now; from then on TakeChanges reports how it
    // changed. Costs one rendering of every row.
    void StartTracking();
    // Forgets the kept text.
    void StopTracking();
    bool Tracking() const { return tracking_; }
    // A pane without the focus tells its reader nothing, but its kept text
    // outlives the focus: when the pane takes the focus again, the text is
    // rendered afresh only if it is no longer the document's. Describing
    // starts tracking; while off, TakeChanges reports nothing.
    void SetDescribing(bool on);
    bool Describing() const { return describing_; }
    // The kept text is the document's as it is now, at its page width.
    bool IsCurrent() const;
    // Right after a change that re-laid out the document once (an edit, an
    // undo or a redo): the span of nodes it put in. Only rows around them
    // are compared then; without a span every row is. A span with sections
    // widens to the whole sections around it. anchor: where an edit began in
    // the text as last reported (the caret, or the start of the selection it
    // replaced), or -1 when the reader was not told. While not describing,
    // the kept text takes the rows around the span up at once, a cost of a
    // few rows; a change without a span leaves it stale, for the focus to
    // render afresh.
    void NoteChange(const ChangedSpan& span, long anchor = -1);
    // How the text changed since the last report, as changes to apply in
    // order: what lies between the common prefix and suffix of the old and
    // the new text is removed and inserted. Braille rows keep their width,
    // so cells typed into a row push blanks out at its end: that is told as
    // the insertion and then the blanks' removal (a deletion as the removal
    // and then the blanks that fill the row). A change is told from the
    // edit's anchor on, as a text view tells a paste or a typed character
    // at its cursor, even where text just after the anchor repeats what went
    // in. False when the text is unchanged or nothing is tracked.
    bool TakeChanges(std::vector<TextChange>& changes);

private:
    // One rendered row: its characters and, for each, the Cantonese phrase
    // it belongs to (null outside Cantonese phrases); in the text pane, its
    // fields' print.
    struct Row {
        int row = -1;
        int generation = 0;
        std::u32string text;
        std::vector<const Phrase*> words;
        std::vector<ReaderField> fields;
    };

    const Row& RowAt(int row);
    void RenderRow(int row, Row& out);
    int RowCount() const;
    int Width() const;
    // Where each row starts, worked out once per document generation.
    void MeasureRows() const;
    long RowStart(long row) const;
    // A row's characters, its line end not counted.
    long RowLength(long row) const;
    // The row an offset lies on (its line end included).
    long RowOf(long offset) const;
    long Clamp(long offset) const;
    // Character attributes over the whole text, as a line breaker gives them.
    bool IsBlank(long offset);
    // The Cantonese phrase a character belongs to, or null.
    const Phrase* WordPhraseAt(long offset);
    bool IsWordStart(long offset);
    bool IsWordEnd(long offset);
    bool IsInsideWord(long offset);
    long MoveWords(long offset, int count);
    void WordAround(long offset, TextBoundary boundary, TextSide side, long* start, long* end);
    void LineAround(long offset, TextBoundary boundary, TextSide side, long* start, long* end);
    // The cell of an offset, in the field that holds it; on a text-pane row
    // without print, the caret's field when it stands on the row.
    void CellOfOffset(long offset, int* row, int* field, int* cell);
    // The offset of a cell of a field on a row (the caret's, an end of the
    // selection).
    long OffsetOfCell(int row, int field, int cell);
    // The caret at an offset's cell.
    void PlaceCaret(long offset);
    // The row a node's phrase (the first phrase at or after it) starts on.
    int RowOfNode(DocNode* node);
    // The rows a change can have changed, in the new text.
    bool EditedRows(const ChangedSpan& span, int* from, int* to);
    // Brings the kept text up to the document: the hinted rows when the
    // hint holds, else every row, but only when changes is not null (while
    // describing), which then tells how the text changed.
    void CatchUp(std::vector<TextChange>* changes);
    // The hinted rows, when the rows just outside them are as they were.
    bool CatchUpHinted(std::vector<TextChange>* changes);
    void RenderAll(std::vector<std::u32string>& rows);
    // Rows from..to of the new text against the image; a change found just
    // past anchor (an offset of the image; -1: none) is told from there.
    void DiffRows(const std::vector<std::u32string>& fresh, int from, int to, int shift, long anchor,
                  std::vector<TextChange>& changes);
    // The changes that turn removed into inserted at offset.
    void Describe(long offset, const std::u32string& removed, const std::u32string& inserted,
                  std::vector<TextChange>& changes);

    KaltoEditorModel& pane_;
    std::vector<Row> cache_;  // a few recently read rows
    // One more than the rows (the end); empty until first measured.
    mutable std::vector<long> rowStarts_;
    mutable int measuredGeneration_ = 0;
    size_t nextSlot_ = 0;

    bool tracking_ = false;
    bool describing_ = false;
    std::vector<std::u32string> image_;
    int imageGeneration_ = 0;
    long imageWidth_ = 0;
    bool hinted_ = false;
    int hintGeneration_ = 0;
    int hintFrom_ = 0;
    int hintTo_ = 0;
    long anchor_ = -1;  // of the one edit since the image, or -1
};

#endif
