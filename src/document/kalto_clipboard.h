// Pieces of a document on the clipboard: copying a range of nodes with its
// end phrases cut, the clipboard XML written and read back as a detached
// chain, and the plain text of a chain.
#ifndef KALTO_DOCUMENT_KALTO_CLIPBOARD_H
#define KALTO_DOCUMENT_KALTO_CLIPBOARD_H

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"

// A new detached chain (both ends null) copying the nodes from first to last
// (last is first or follows it in the same list; else up to the list's end
// marker, which is never copied). The end phrases keep only
// the characters from startOffset and up to endOffset of the string that the
// pane shows; a phrase so cut loses its lock and its other string,
// so that pasting it translates it afresh. Null when first is null.
DocNode* CloneNodeRange(DocNode* first, int startOffset, DocNode* last, int endOffset, PaneKind pane);

// out becomes the clipboard XML of the nodes from first to the end of its
// list or chain (header and footer lists are not written); empty for null.
void SerializeNodes(ByteString& out, DocNode* first);

// A new detached chain (both ends null) read from clipboard XML, which may
// come from any program. Elements with bad values are skipped; phrases lose
// control bytes the editor does not use. Null for text that is not clipboard
// XML, for an empty chain, for a chain that starts with a field and for one
// of more nodes than a document may hold (kMaxDocumentNodes).
DocNode* DeserializeNodes(const ByteString& xml);

// out becomes the pane's strings of the phrases from first to the end of its
// list or chain, with CR LF for every paragraph. Returns the last node
// visited (null for null).
DocNode* ExtractPlainText(ByteString& out, DocNode* first, PaneKind pane);

#endif
