// RowIndex: where the rows of each field begin, built by pagination. A line
// cursor placed on a row, or on the row of a document position, starts from
// the indexed line start nearest before it instead of its section's first
// row, so the cost stays that of a paragraph however long the section is.
#ifndef KALTO_DOCUMENT_KALTO_ROW_INDEX_H
#define KALTO_DOCUMENT_KALTO_ROW_INDEX_H

#include <vector>

#include "document/kalto_node.h"

class RowIndex {
public:
    // A phrase with line entries: its first entry stands on row `row` of its
    // field (rows counted within the field, as the cursor's fragments count
    // them). Every paragraph's first such phrase is marked, and within a long
    // paragraph one every kMarkSpacing phrases.
    struct Mark {
        DocNode* phrase;  // not owned
        int row;
        int field;  // into fields
    };
    struct Field {
        DocNode* column;  // not owned
        // Where a cursor's fragment stands on the field's first row, and past
        // its last one: the first and the last phrase with entries, or the
        // field's first phrase (if any) when none has entries.
        DocNode* firstLine;
        DocNode* lastLine;
        int rows;  // line entries of the field
        int firstMark;
        int endMark;
        int section;  // into sections
    };
    struct Section {
        DocNode* node;  // not owned
        int firstField;
        int endField;
        int entries;  // of its longest field, as SectionEntryCount counts
    };

    static const int kMarkSpacing = 16;

    RowIndex() : current_(false) {}

    // Drops the index; cursors walk until the next Finish. Layout calls it
    // whenever line entries change.
    void Invalidate() { current_ = false; }
    // Starts a new index (not current until Finish).
    void Clear();
    // Indexes the fields of a section with fields, in row order (so that a
    // section's ordinal is its place), and gives what SectionEntryCount
    // gives: the section's entry count and, in next, the next section with
    // fields. A null section (a document without one) adds nothing.
    int AddSection(DocNode* section, DocNode** next);
    void Finish() { current_ = true; }
    bool IsCurrent() const { return current_; }
    // The line entries of every field indexed.
    long long EntryCount() const { return entries_; }

    // The indexed section with this ordinal and node, or null.
    const Section* FindSection(const DocNode* node) const;
    // The mark of a phrase node, or null when it has none.
    const Mark* MarkOf(const DocNode* node) const;
    // The phrase and entry a cursor's fragment has on a row of a field (the
    // state a walk from the field's first row leaves, also past its end).
    void PlaceOnRow(const Field& field, int row, DocNode** phrase, int* breakIndex) const;

    // The field whose paragraphs hold node, from the nearest mark or column
    // node before it, so that an edit need not walk back to its field's
    // start; -1 when the index does not hold it. Only while the index is
    // current and the nodes before node are those it indexed.
    int FieldOf(const DocNode* node) const;
    // After the paragraphs from..to of a field (from FieldOf) were laid out
    // again, and nothing else changed since the index was current: indexes
    // those paragraphs anew and moves the marks and rows after them, leaving
    // what AddSection over the whole document would build, and is current
    // again. The cost is that of the paragraphs and of the marks after them.
    // False, with nothing changed, where the index cannot tell: the caller
    // builds it anew.
    bool ReindexParagraphs(int field, DocNode* from, DocNode* to);

    std::vector<Section> sections;
    std::vector<Field> fields;
    std::vector<Mark> marks;

private:
    // The nearest indexed position before node among its field's nodes.
    struct Before {
        int field;  // -1: none
        int mark;   // the mark found, or -1 at the field's column node
        int rows;   // line entries of the phrases from the mark up to node
    };
    Before FindBefore(const DocNode* node) const;

    bool current_;
    long long entries_ = 0;
};

#endif
