// Header and footer lists: three fields (left, centre, right), one paragraph
// per line, the line's cells in the braille of the paragraph's phrase.
#ifndef KALTO_DOCUMENT_KALTO_HEADER_H
#define KALTO_DOCUMENT_KALTO_HEADER_H

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"

// The lines the list takes on a page: the most lines of its first three
// fields, where a field of one empty line takes none. 0 for null.
int CountHeaderLines(const DocNode* list);
// The left, centre and right texts of the list, lines separated by "\n";
// all empty for null.
void GetHeaderTexts(const DocNode* list, ByteString& left, ByteString& centre, ByteString& right);
// A new list (its start marker) from three texts with "\n" between lines;
// null texts count as empty.
DocNode* MakeHeaderList(const char* left, const char* centre, const char* right);
// Puts the lines of text (null for empty) in place of the lines of one part
// (0 left, 1 centre, 2 right) of list, adding empty parts before it when the
// list has fewer. The part's field record and every other node stay as they
// are.
void SetHeaderPart(DocNode* list, int part, const char* text);

#endif
