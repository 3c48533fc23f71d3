// How large a document's file is, counted as the document reader counts it
// against its limits (kMaxDocumentNodes and kMaxDocumentLines in
// kalto_limits.h, kMaxDocumentBytes in kalto_io.h). Every change to a
// document is held to them (the undo history's edits, undo and redo, the
// page size), so that whatever the program lets the user make, it saves and
// opens again.
#ifndef KALTO_DOCUMENT_KALTO_DOCUMENT_SIZE_H
#define KALTO_DOCUMENT_KALTO_DOCUMENT_SIZE_H

#include "document/kalto_node.h"

struct DocumentSize {
    // The nodes the reader makes and counts: the two markers of the list,
    // every section (with the markers and nodes of its header and footer),
    // field, paragraph with its tab stops, and phrase.
    long long nodes = 0;
    // The line entries layout gives every field, header and footer.
    long long lines = 0;
    // The bytes of the XML the writer writes, before compression.
    long long bytes = 0;
};

// The limits of a document file, in the order a change is checked against
// them.
enum class DocumentLimit : unsigned char { None, Nodes, Lines, Bytes };

// The first limit that a document going from before to after crosses, or
// grows further past: a measure that is already past its limit may stay or
// shrink, so that a document made elsewhere can be brought back within it.
DocumentLimit LimitCrossed(const DocumentSize& before, const DocumentSize& after);

// The nodes and bytes that the nodes from first up to end (not included;
// null: to the end of first's chain) add to a document file: each node as
// the writer writes its element, with its closing tag, and as the reader
// counts it, a section with its header and footer. Phrases count one each,
// so the count is the reader's or more: the writer leaves out an empty
// phrase, which the reader makes again only alone in its paragraph (an empty
// phrase beside others counts once too often). Lines stay 0.
DocumentSize MeasureNodes(const DocNode* first, const DocNode* end);

#endif
