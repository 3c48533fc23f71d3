// LineCursor: walks the laid-out rows of a document. A row belongs to one
// section and spans all of its fields; for each field the cursor keeps a
// LineFragment standing on that field's line of the row. Cursors are values:
// copy them freely, and drop them when the document's generation moves.
#ifndef KALTO_DOCUMENT_KALTO_LINE_CURSOR_H
#define KALTO_DOCUMENT_KALTO_LINE_CURSOR_H

#include <vector>

#include "document/kalto_node.h"
#include "document/kalto_pane_kind.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

class RowIndex;

// One field's part of the cursor's current row.
struct LineFragment {
    LineFragment(DocNode* column, DocNode* phrase);

    // A blank spacing line, or no line at all (the field has fewer rows).
    bool IsBlankLine() const;
    // The entry's indent; 0 past the end.
    int GetIndent() const;
    // The layout entry that starts this line, or null past the end.
    const LineBreak* GetEntry() const;
    const ColumnInfo& GetField() const;
    // Appends s and, for each of its characters (bytes in braille view, UTF-8
    // characters in text view), the phrase it was cut from.
    void AppendText(const ByteString& s, Phrase* from, PaneKind view);

    ByteString text;
    int cellCount;
    unsigned char endsParagraph;
    DocNode* column;  // not owned
    DocNode* phrase;  // the phrase whose entry starts this line; not owned
    int breakIndex;
    std::vector<Phrase*> cellPhrases;  // one per character of text; not owned
};

class LineCursor {
public:
    LineCursor();
    // A cursor that, while the index is current, starts its placements from
    // the indexed line start nearest the row instead of walking its section
    // from the start; the rows and cells it gives are the same. Copies share
    // the index. The document's own cursor has its document's index.
    explicit LineCursor(const RowIndex* index);
    // A braille-view cursor placed on the row holding offset 0 of node.
    static LineCursor LineCursorAt(DocNode* node);

    // The braille view shows Phrase::braille, the text view Phrase::text (the
    // braille view unless set). Both cut a phrase's string at the offsets
    // where its text lines start (layout counts them in braille cells);
    // spacing lines cut nothing, so the last text line of a paragraph shows
    // the rest of its text, however long.
    void SetView(PaneKind view);
    PaneKind View() const { return view_; }
    // One fresh fragment per field of section, on the section's first row.
    void ResetToSection();
    // Moves every fragment n rows on within its field; true when some fragment
    // still has a line.
    bool AdvanceFragments(int n);
    // The next (previous) row, crossing sections; false, with the cursor left
    // where it was, at the document's last (first) row.
    bool NextLine();
    bool PrevLine();
    // Places the cursor on the row holding (node, offset); field and cell, when
    // given, receive the field index and the absolute cell of the position. A
    // node that leads to no phrase of a field leaves the cursor empty.
    void Seek(DocNode* node, int offset, int* field = nullptr, int* cell = nullptr);
    // Places the cursor on the first row of the list that start begins, with
    // line 0.
    void SeekFirstRow(DocNode* start);

    // Fills the fragments for the current row, once per row and view.
    void BuildLine();
    // The row as one string of width characters (empty without fragments).
    ByteString& RenderLine(ByteString& out, int width);
    int FieldAtCell(int cell);
    // The field whose cells hold the cell, so that where one field ends and
    // the next starts the cell is the next one's first; a cell that no
    // field holds (a gap, or outside the row) as FieldAtCell gives it.
    int FieldHoldingCell(int cell);
    bool GetLineExtent(int index, int* first, int* end, bool* endsParagraph);
    int ClampCell(int index, int cell);
    // The phrase and character offset under a cell of a fragment, or null.
    DocNode* CellToPosition(int index, int cell, int* offset);
    SectionInfo* GetSection() const;
    DocNode* GetSectionNode() const { return section; }
    // The row within the current section: 0 on its first row.
    int GetSectionRow() const { return sectionRow_; }

    PtrArray<LineFragment> fragments;
    DocNode* section;  // not owned
    unsigned char built;
    // Row number kept for the owner: NextLine adds 1, PrevLine subtracts 1,
    // Seek sets 0. On the document's own cursor and its copies it is the
    // 0-based row in the document.
    int line;

private:
    void Clear();
    bool HasRowAfter() const;
    void MoveToSection(DocNode* node);
    // The index while it is current, else null.
    const RowIndex* CurrentIndex() const;
    // Puts every fragment on row of the section through the index; false,
    // with nothing changed, when the index does not hold the section.
    bool PlaceFragments(int row, bool* hasLine);

    PaneKind view_;
    int sectionRow_;            // row within the current section
    const RowIndex* rowIndex_;  // not owned; null: walk
};

// The sections that have rows: the next (previous) section node after (before)
// node, which may be any node of a section, that holds a field with payload,
// or null at the list's end (start). Sections without fields are passed over.
DocNode* NextSectionWithFields(const DocNode* node);
DocNode* PrevSectionWithFields(const DocNode* node);
// The line entries of a section's longest field: the rows it takes; 0 when
// no field has any, though such a section still stands on one row. next,
// when given, receives what NextSectionWithFields(section) gives, found on
// the same walk.
int SectionEntryCount(const DocNode* section, DocNode** next = nullptr);

// The entry of the phrase's line that holds offset, or -1 when the position
// lies on a line that began in an earlier phrase. A position at the start
// offset of a line belongs to the end of the line before it, except that
// offset 0 of a phrase that starts a line belongs to that line.
int EntryHolding(const PtrArray<LineBreak>& entries, int offset);

// Cuts text to its first n characters, or appends filler until it has n. A
// one-byte filler counts bytes (braille cells), a longer one UTF-8 characters.
void PadToWidth(ByteString& text, const char* filler, int n);

// The characters [start, end) of the phrase's string in the given view,
// clamped to the string; and the string's length in characters.
ByteString ViewPart(const Phrase& phrase, PaneKind view, int start, int end);
int ViewLength(const Phrase& phrase, PaneKind view);

#endif
