// The document's node list: sections, fields (columns), paragraphs and
// phrases in one doubly linked list, bracketed by marker nodes, and the
// payload records each kind carries.
#ifndef KALTO_DOCUMENT_KALTO_NODE_H
#define KALTO_DOCUMENT_KALTO_NODE_H

#include "document/kalto_pane_kind.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

enum NodeType {
    NODE_START = 0,
    NODE_END = 1,
    NODE_PHRASE = 2,
    NODE_PARAGRAPH = 3,
    NODE_COLUMN = 4,
    NODE_SECTION = 5,
};

// One line start inside a phrase, written by layout.
struct LineBreak {
    LineBreak(int offset, int indent, bool blank) : offset(offset), indent(indent), blank(blank ? 1 : 0) {}
    int offset;           // in the phrase's braille; may equal its length
    int indent;           // cells from the column's x
    unsigned char blank;  // a spacing line that shows no text
};

struct Phrase {
    Phrase();
    Phrase(const Phrase& other);
    Phrase& operator=(const Phrase& other);

    // The string a pane of that kind shows.
    const ByteString& GetString(PaneKind pane) const { return pane == PaneKind::Braille ? braille : text; }
    ByteString& GetString(PaneKind pane) { return pane == PaneKind::Braille ? braille : text; }

    ByteString braille;
    ByteString text;
    unsigned char locked;
    ByteString bookmark;
    PtrArray<LineBreak> lineBreaks;
    TranslationMode mode;
    // The phrase's place among the marks of the document's row index, written
    // by pagination and checked against the index before use; a copy starts
    // with none (-1).
    int rowMark;
};

struct TabStop {
    TabStop(int position, int kind) : position(position), kind(kind) {}
    void Assign(const TabStop& other) { position = other.position, kind = other.kind; }
    int position;
    int kind;  // 'L', 'R' or 'C'
};

enum ParagraphAlign { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

struct ParagraphInfo {
    ParagraphInfo();
    ParagraphInfo(const ParagraphInfo& other);
    ParagraphInfo& operator=(const ParagraphInfo& other);

    int align;
    PtrArray<TabStop> tabStops;
    int indents[3];   // first line, other lines, right side
    int spacings[3];  // before, between lines, after
};

// Whether indents of a paragraph (first line, other lines, right side) leave
// every line of its field, fieldWidth cells wide, a cell for text. Indent
// More and Paragraph Properties refuse indents that do not; layout makes
// such indents give way.
inline bool IndentsLeaveACell(long long first, long long other, long long right, long long fieldWidth)
{
    return (first > other ? first : other) + right < fieldWidth;
}

struct ColumnInfo {
    ColumnInfo() : padding(0), width(0), x(0), actualWidth(0) {}
    void Assign(const ColumnInfo& other) { *this = other; }

    int padding;
    int width;  // 0: the rest of the room
    int x;      // computed by layout
    int actualWidth;
};

struct DocNode;

enum PageBreakFlags { PAGE_BREAK_BEFORE = 1, PAGE_BREAK_AFTER = 2 };

struct SectionInfo {
    SectionInfo();
    ~SectionInfo();
    SectionInfo(const SectionInfo&) = delete;
    SectionInfo& operator=(const SectionInfo&) = delete;
    // Deep copy of the header and footer lists; the ordinal starts at 0.
    void CopyFrom(const SectionInfo& other);

    DocNode* header;  // owned start marker, or null: inherited
    DocNode* footer;
    int pageBreak;
    int pageNumber;  // > 0 restarts numbering
    int ordinal;     // written by pagination
};

struct PageInfo {
    int number;
    int firstLine;
    int capacity;
    DocNode* header;  // not owned
    DocNode* footer;
    // The lines the page gives its header and footer: all their lines, or as
    // many as fit above and below one body line.
    int headerLines;
    int footerLines;
};

// A link counts only when its target points back (see Next and Prev), so a
// detached chain whose ends still point into the document is a closed list.
struct DocNode {
    DocNode() : prev(nullptr), next(nullptr), type(NODE_START), payload(nullptr) {}
    ~DocNode();
    DocNode(const DocNode&) = delete;
    DocNode& operator=(const DocNode&) = delete;

    static DocNode* InitMarker(bool end);
    static DocNode* InitPhrase(Phrase* phrase);
    static DocNode* InitParagraph(ParagraphInfo* paragraph);
    static DocNode* InitColumn(ColumnInfo* column);
    static DocNode* InitSection(SectionInfo* section);

    // The neighbour across a valid link, or null.
    DocNode* Next() const { return next && next->prev == this ? next : nullptr; }
    DocNode* Prev() const { return prev && prev->next == this ? prev : nullptr; }

    // Typed payloads; null for another kind or a missing payload.
    Phrase* AsPhrase() const { return type == NODE_PHRASE ? static_cast<Phrase*>(payload) : nullptr; }
    ParagraphInfo* AsParagraph() const
    {
        return type == NODE_PARAGRAPH ? static_cast<ParagraphInfo*>(payload) : nullptr;
    }
    ColumnInfo* AsColumn() const { return type == NODE_COLUMN ? static_cast<ColumnInfo*>(payload) : nullptr; }
    SectionInfo* AsSection() const { return type == NODE_SECTION ? static_cast<SectionInfo*>(payload) : nullptr; }

    // Destroys the payload and unlinks the node from neighbours that point
    // back; returns the old next. The node itself is the caller's to free.
    DocNode* Dispose();

    static void InsertBefore(DocNode* first, DocNode* last, DocNode* p);
    static void InsertAfter(DocNode* a, DocNode* first, DocNode* last);

    // Walks back (or forward) from the neighbour; the first node of type, or
    // null after a node of stopType or at an invalid link.
    DocNode* FindPrev(int nodeType, int stopType) const;
    DocNode* FindNext(int nodeType, int stopType) const;

    // An unlinked deep copy; content nodes without payload get a default one.
    DocNode* Clone() const;

    DocNode* prev;
    DocNode* next;
    int type;
    void* payload;

private:
    void DestroyPayload();
};

// Disposes and frees the whole list that node belongs to.
void FreeNodeList(DocNode* node);
// Deep copy of the whole list that node belongs to, from its first node.
DocNode* CloneNodeList(DocNode* node);
// Same kinds at every position and equal phrase braille.
bool NodeListsEqual(DocNode* a, DocNode* b);
// The first node of the list node belongs to (walking back over valid links).
DocNode* FirstNodeOfList(DocNode* node);
// Links node after last, the end of a detached chain, or starts the chain in
// first when last is null; returns node, the chain's new end.
DocNode* AppendToChain(DocNode*& first, DocNode* last, DocNode* node);

// Whether node closes the nodes of a section, or of a header or footer list:
// a section node or an end marker.
inline bool EndsSection(const DocNode* node)
{
    return node->type == NODE_SECTION || node->type == NODE_END;
}
// Whether node belongs to a field's paragraphs: a paragraph or a phrase node.
inline bool InsideField(const DocNode* node)
{
    return node->type == NODE_PHRASE || node->type == NODE_PARAGRAPH;
}

// Phrase walks of layout and the line cursor. A phrase node without payload
// counts as absent, so a damaged list is walked past it instead of ending
// there. The next phrase of the same paragraph: the phrase nodes that follow
// directly.
DocNode* NextPhraseInParagraph(const DocNode* node);
// The next (previous) phrase of the same field: paragraph nodes are crossed,
// a field, section or marker node ends the walk.
DocNode* NextPhraseInField(const DocNode* node);
DocNode* PrevPhraseInField(const DocNode* node);
// The number of line entries layout left in a phrase node; 0 for any other node.
int LineBreakCount(const DocNode* node);
// The line entries of the phrases of the list that node starts, up to its
// end: of a header or footer list from its start marker. 0 for null.
long long ListLineEntries(const DocNode* node);
// The node itself when it is of that type with a payload, else the nearest
// such node before it; null when a node of stopType or the list start comes
// first.
DocNode* EnclosingNode(DocNode* node, int type, int stopType);

#endif
