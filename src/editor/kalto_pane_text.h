// KaltoPaneText: a pane as a screen reader reads it, without a display. The
// pane's text is its rows, each padded to the page width and followed by
// "\n", counted in characters (offset = row x (width + 1) + cell, the
// toolkit's scheme, in the braille pane); the braille pane's blank cells are
// ' ', the text pane's U+3000. Print beside contracted braille may take more
// characters than the page has cells: such a row of the text pane keeps them
// all, and the rows after it start that much later. It answers the text, the characters, words and lines around
// an offset, the caret and the selection, where a character lies in the
// window, and, while tracking, how the text changed since it last said so.
// Every offset a client gives is clamped into the text.
#ifndef KALTO_EDITOR_KALTO_PANE_TEXT_H
#define KALTO_EDITOR_KALTO_PANE_TEXT_H

#include <string>
#include <vector>

#include "editor/kalto_edit_control.h"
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
const char* PaneAccessibleName(bool braillePane);

// One change of the text: at offset, text (UTF-8, length characters long)
// inserted or removed.
struct TextChange {
    bool inserted = false;
    long offset = 0;
    long length = 0;
    ByteString text;
};

class KaltoPaneText {
public:
    explicit KaltoPaneText(KaltoEditorModel& pane);

    // Characters per row of the page width, the line end included.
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

    // The caret's offset; a cell past the row's end counts as the line end.
    long CaretOffset();
    // Puts the caret at the offset's cell, in the field that holds it, and
    // drops the selection.
    void SetCaretOffset(long offset);
    // 1 while something is selected, else 0.
    int SelectionCount();
    // The selection's range; false, both 0, when nothing is selected.
    bool GetSelection(long* start, long* end);
    // Selects [start, end): anchor at start, caret at end. Equal offsets
    // place the caret.
    void SetSelection(long start, long end);
    void RemoveSelection();

    // Editing as a screen reader's client asks it, each one "paste" step,
    // as an edit control's replacement of its selection is. Text is UTF-8;
    // bytes that are not well-formed UTF-8 are dropped. InsertText puts the
    // text in at the offset and answers the caret's offset after it;
    // DeleteText removes [start, end).
    long InsertText(long offset, const ByteString& text);
    void DeleteText(long start, long end);

    // Where the character at offset lies in the pane's window, in client
    // pixels: from the margin and the cell size, less the scroll.
    void CharacterExtents(long offset, int* x, int* y, int* width, int* height);
    // The offset of the character under a client point; -1 outside the rows.
    long OffsetAtPoint(int x, int y);

    // ---- Change tracking ----
    // Keeps the text as it is now; from then on TakeChanges reports how it
    // changed. Costs one rendering of every row.
    void StartTracking();
    void StopTracking();
    bool Tracking() const { return tracking_; }
    // Right after an edit that re-laid out the document once: the first and
    // last nodes the edit put in (the history's changed range). Only rows
    // around them are compared then; without it every row is.
    void NoteEdit(DocNode* first, DocNode* last);
    // How the text changed since the last report, as changes to apply in
    // order: what lies between the common prefix and suffix of the old and
    // the new text is removed and inserted. Rows keep their width, so text
    // typed into a row pushes blanks out at its end: that is told as the
    // insertion and then the blanks' removal (a deletion as the removal and
    // then the blanks that fill the row). False when the text is unchanged
    // or nothing is tracked.
    bool TakeChanges(std::vector<TextChange>& changes);

private:
    // One rendered row: its characters and, for each, the Cantonese phrase
    // it belongs to (null outside Cantonese phrases).
    struct Row {
        int row = -1;
        int generation = 0;
        std::u32string text;
        std::vector<const Phrase*> words;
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
    // The caret at a cell, in the field that holds it.
    void PlaceCaret(long offset);
    // The row a node's phrase (the first phrase at or after it) starts on.
    int RowOfNode(DocNode* node);
    // The rows an edit can have changed, in the new text.
    bool EditedRows(DocNode* first, DocNode* last, int* from, int* to);
    void RenderAll(std::vector<std::u32string>& rows);
    void DiffRows(const std::vector<std::u32string>& fresh, int from, int to, int shift,
                  std::vector<TextChange>& changes);
    // The changes that turn removed into inserted at offset.
    void Describe(long offset, const std::u32string& removed, const std::u32string& inserted,
                  std::vector<TextChange>& changes);

    KaltoEditorModel& pane_;
    KaltoEditControl control_;  // the toolkit's scheme
    std::vector<Row> cache_;  // a few recently read rows
    // One more than the rows (the end); empty until first measured.
    mutable std::vector<long> rowStarts_;
    mutable int measuredGeneration_ = 0;
    size_t nextSlot_ = 0;

    bool tracking_ = false;
    std::vector<std::u32string> image_;
    int imageGeneration_ = 0;
    long imageWidth_ = 0;
    bool hinted_ = false;
    int hintGeneration_ = 0;
    int hintFrom_ = 0;
    int hintTo_ = 0;
};

#endif
