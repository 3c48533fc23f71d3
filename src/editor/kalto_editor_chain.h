// Small operations on detached chains of new nodes that the edit core, the
// translation commands and the format commands share. A chain being built
// has null ends until it is fitted to the document.
#ifndef KALTO_EDITOR_KALTO_EDITOR_CHAIN_H
#define KALTO_EDITOR_KALTO_EDITOR_CHAIN_H

#include "document/kalto_node.h"
#include "editor/kalto_editor_nodes.h"
#include "foundation/kalto_string.h"
#include "translation/kalto_phrase_chain.h"

// The characters [from, from + count) of a pane string (count < 0: to its
// end), cells in braille, UTF-8 characters in text.
ByteString PaneMid(const ByteString& s, int from, int count, PaneKind pane);
// Unlinks a node from its chain (its neighbours close up) and frees it.
void FreeNode(DocNode* node);
// Links the detached chain starting at first behind last.
void LinkChains(DocNode* last, DocNode* first);
// Puts node (one node) in front of the chain that starts at first; the new first.
DocNode* PrependNode(DocNode* first, DocNode* node);
// Builds a detached chain from pieces (each a detached chain, or null) in
// front of an end marker of its own, which CopyParagraphRun copies before.
// What is not taken is freed with the appender.
class ChainAppender {
public:
    ChainAppender() : marker_(DocNode::InitMarker(true)) {}
    ~ChainAppender() { FreeNodeList(marker_); }
    ChainAppender(const ChainAppender&) = delete;
    ChainAppender& operator=(const ChainAppender&) = delete;

    // Appends the chain that holds piece; its last node, or null for null.
    DocNode* Add(DocNode* piece);
    DocNode* Marker() const { return marker_; }
    // The chain so far, unlinked from the marker (both ends null); null when
    // nothing was added. The appender is empty afterwards.
    DocNode* Take();

private:
    DocNode* marker_;
};
// A new paragraph node with default settings.
DocNode* NewParagraph();
// Puts the detached chain replacement where node stands in its chain and
// frees node.
void SpliceOver(DocNode* node, DocNode* replacement);
// The phrase node takes the pane strings of up to count phrases after it
// (forward) or before it, which go; it stops at a non-phrase, at stopAt and,
// in the braille pane, at a locked phrase.
void AbsorbNeighbours(PaneStringGetter getter, DocNode* node, bool forward, PaneKind pane, int count,
                      const DocNode* stopAt);
// Puts in front of the chain what it lacks to open a section: a section
// node, its first field and that field's first paragraph, copies of those of
// section with their settings, or default ones without a section. The new
// first node.
DocNode* PrependSectionHead(DocNode* chain, const DocNode* section);
// A section, field, paragraph and empty phrase that continue what stands at
// node in a section of the same settings (its page numbering not restarted).
DocNode* ContinuationOf(DocNode* node);
// Gives every section of the chain a field, every field a paragraph and
// every paragraph a phrase, as the document's list needs (pasted data need
// not have them).
void CompleteStructure(DocNode* first);
// Drops every phrase of the chain, but its first and last node, that shows
// nothing in either pane and shares its paragraph with another phrase: the
// file leaves such a phrase out and the reader does not make it again, so
// the document would open with other phrases, and laid out otherwise.
void DropEmptyPhrasesBesideOthers(DocNode* chain);
// An edit replaces at least one node: when start..end is empty (start comes
// right after end), the phrase before joins the run and its copy the chain
// (its pane string in front of prefix; an empty one is dropped when the chain
// starts with a phrase), or else the node after.
void KeepRangeNonEmpty(PaneStringGetter getter, DocNode*& chain, DocNode*& start, DocNode*& end, ByteString* prefix);

#endif
