// Node-list helpers of the panes: the string a pane shows of a node, and the
// small list operations that the edit core and the format commands share.
// Pane offsets count characters of a pane string: cells (bytes) in the
// braille pane, UTF-8 characters in the text pane.
#ifndef KALTO_EDITOR_KALTO_EDITOR_NODES_H
#define KALTO_EDITOR_KALTO_EDITOR_NODES_H

#include <vector>

#include "document/kalto_node.h"
#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

class KaltoFile;

// A stretch of the document between two positions.
struct PaneRange {
    DocNode* start;
    int startOffset;
    DocNode* end;
    int endOffset;
};

// Of the pane strings of a run of nodes an edit replaces, put together: how
// many characters at its start and at its end the edit left as they were.
// Both 0 when that is not known.
struct UnchangedEnds {
    int before = 0;
    int after = 0;
};

// The string of a node that a pane works on.
typedef const ByteString& (*PaneStringGetter)(const DocNode* node);

// A phrase's braille (text); the empty string for any other node and for a
// phrase without payload.
const ByteString& GetNodeBraille(const DocNode* node);
const ByteString& GetNodeText(const DocNode* node);
// The same, with "\n" for a paragraph, "\v" for a field and "\f" for a
// section node that has a payload: the stream that search runs over.
const ByteString& GetNodeBrailleWithMarks(const DocNode* node);
const ByteString& GetNodeTextWithMarks(const DocNode* node);
PaneStringGetter PaneStringOf(PaneKind pane);
// The pane whose strings the getter reads (with or without marks).
PaneKind PaneOfGetter(PaneStringGetter getter);
// The node itself when it is of the type, else the nearest one of the type
// before it; null for null or when there is none.
DocNode* AtOrBefore(DocNode* node, int type);
PaneStringGetter PaneStringWithMarksOf(PaneKind pane);
// Bytes of the first count characters of a pane string (clamped).
int PaneBytes(const ByteString& s, int count, PaneKind pane);

// Turns a selection given as two positions into the run of nodes it covers
// before an edit replaces it: a collapsed position in an empty phrase leaves
// last before first (nothing to replace); an end at offset 0 leaves its node
// out; a start at the very end of its node leaves that node out.
void TrimRangeToPhrases(PaneStringGetter getter, DocNode*& first, int startOffset, DocNode*& last, int endOffset);
// Where a plain text read from start on ends: CR is skipped, LF steps to the
// next phrase, other bytes consume pane strings whole. False when the nodes
// or the text run out first.
bool LocateTextEnd(PaneKind pane, const ByteString& text, DocNode* start, DocNode** node, int* offset);
// The field (column) nodes of the section that holds node, or of node when
// it is a section, in order; none before the first section.
std::vector<DocNode*> SectionFields(const DocNode* node);
// How many there are.
int CountSectionFields(const DocNode* node);
// Whether a selection from an earlier section that reaches only the first
// position of this section ends in the section before it instead: it does
// unless both are single fields.
bool SelectionEndFallsBefore(const DocNode* section);
// Keeps empty phrases from piling up where the chain from newFirst replaces
// oldFirst..oldLast (a phrase is empty when neither pane shows anything of
// it, so a phrase whose other script alone holds text is never lost): an
// empty end phrase of the chain takes a copy of the
// neighbouring old phrase, which joins the replaced run (the pane string of a
// neighbour before it goes in front of prefix, when given); an old empty
// neighbour phrase joins the run and goes.
void MergeEmptyEdgePhrases(PaneStringGetter getter, DocNode*& newFirst, DocNode*& oldFirst, DocNode*& oldLast,
                           ByteString* prefix);

// Clones source and the paragraph and phrase nodes with payload that follow
// it, each inserted before the node before. The first time the tracked node
// is cloned, tracked becomes its clone and trackedDone is set. The first
// clone, or null.
DocNode* CopyParagraphRun(DocNode* before, DocNode* source, DocNode*& tracked, bool& trackedDone);
// Translates the text (braille) in the document's mode and links the new
// phrases after node; the first new node, or null (nothing changed) without
// a document or node. What the translator cannot take is linked as one
// untranslated phrase. Back-translated text is turned full-width when the
// document asks for it.
DocNode* InsertTextPhrasesAfter(KaltoFile* document, DocNode* node, const ByteString& text);
DocNode* InsertBraillePhrasesAfter(KaltoFile* document, DocNode* node, const ByteString& braille);

// out becomes copies of the ColumnInfo of every field of the section.
void CopyFieldLayout(PtrArray<ColumnInfo>& out, const DocNode* section);
// Both empty, or the same count with equal laid-out starts and widths.
bool FieldLayoutsEqual(const PtrArray<ColumnInfo>& a, const PtrArray<ColumnInfo>& b);

#endif
