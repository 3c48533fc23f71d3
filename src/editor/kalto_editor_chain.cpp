/*
 * Builds and reshapes doubly linked runs of document nodes, as an edit needs before its new nodes
 * take the place of old ones. Most helpers rest on LinkChains, which sets both directions of a
 * link at once, and on FreeNode, which closes the gap a removed node leaves. Structure is added
 * from the inside out: a phrase gets a paragraph in front, then a field, then a section.
 * ChainAppender gathers pieces in front of a marker until Take hands the finished chain to its
 * caller.
 */
#include "editor/kalto_editor_chain.h"

#include "editor/kalto_editor_edit.h"
#include "translation/kalto_phrase_chain.h"

ByteString PaneMid(const ByteString& s, int from, int count, PaneKind kind)
{
    // Offsets count characters, so both ends are turned into bytes, the second measured on the
    // rest: in the text "aéb", from 1 and count 1 give start 1 and keep the two bytes of "é".
    int start = PaneBytes(s, from, kind);
    ByteString rest(s.Data() + start, s.Length() - start);
    if (count < 0)
        return rest;
    rest.Keep(0, PaneBytes(rest, count, kind));
    return rest;
}

DocNode* NewEmptyPhrase()
{
    return DocNode::InitPhrase(new Phrase);
}

DocNode* NewParagraph()
{
    return DocNode::InitParagraph(new ParagraphInfo);
}

bool IsContentless(const DocNode* node)
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    return phrase && phrase->braille.Length() == 0 && phrase->text.Length() == 0;
}

// Compares addresses only and never reads node, so a pointer to a node that may be gone can be
// looked up.
bool ChainHolds(DocNode* first, const DocNode* node)
{
    for (DocNode* n = first; n; n = n->Next())
        if (n == node)
            return true;
    return false;
}

void FreeNode(DocNode* node)
{
    if (!node)
        return;
    node->Dispose();
    delete node;
}

void LinkChains(DocNode* last, DocNode* first)
{
    if (!last || !first)
        return;
    last->next = first;
    first->prev = last;
}

DocNode* PrependNode(DocNode* first, DocNode* node)
{
    // Read before LinkChains overwrites it, so that the new first node keeps the old one's link
    // backwards.
    node->prev = first ? first->prev : nullptr;
    LinkChains(node, first);
    return node;
}

void SpliceOver(DocNode* node, DocNode* replacement)
{
    DocNode* previous = node->Prev();
    DocNode* next = node->Next();
    DocNode* last = ChainTail(replacement);
    // Where there is no neighbour, the raw end link passes on to the replacement.
    replacement->prev = previous ? previous : node->prev;
    last->next = next ? next : node->next;
    if (previous)
        previous->next = replacement;
    if (next)
        next->prev = last;
    // Cleared first, so that freeing node cannot close up its old neighbours over the replacement.
    node->prev = nullptr;
    node->next = nullptr;
    FreeNode(node);
}

void DropEmptyPhrasesBesideOthers(DocNode* chain)
{
    // Starting at the second node and stopping before the last spares both ends.
    DocNode* n = chain ? chain->Next() : nullptr;
    while (n && n->Next()) {
        DocNode* previous = n->Prev();
        DocNode* next = n->Next();
        // The neighbours are read anew for each node, so of two empty phrases alone in a paragraph
        // the first goes and the second, now between non-phrases, stays.
        if (IsContentless(n) && (previous->AsPhrase() || next->AsPhrase())) {
            LinkChains(previous, next);
            n->prev = n->next = nullptr;
            FreeNode(n);
        }
        n = next;
    }
}

void AbsorbNeighbours(PaneStringGetter getter, DocNode* node, bool forward, PaneKind kind, int count,
                      const DocNode* stopAt)
{
    Phrase* into = node ? node->AsPhrase() : nullptr;
    if (!into)
        return;
    ByteString& own = into->GetString(kind);
    for (int i = 0; i < count; ++i) {
        // FreeNode closes the gap, so the nearest neighbour is a new one each time. Backwards, "C"
        // takes "B" and then "A", each at its front, and becomes "ABC".
        DocNode* other = forward ? node->Next() : node->Prev();
        const Phrase* phrase = other ? other->AsPhrase() : nullptr;
        if (!phrase || other == stopAt || (kind == PaneKind::Braille && phrase->locked))
            break;
        if (forward)
            own.Insert(own.Length(), getter(other));
        else
            own.Insert(0, getter(other));
        FreeNode(other);
    }
}

DocNode* PrependSectionHead(DocNode* chain, const DocNode* section)
{
    DocNode* column = section ? section->FindNext(NODE_COLUMN, NODE_SECTION) : nullptr;
    DocNode* paragraph = column ? column->FindNext(NODE_PARAGRAPH, NODE_COLUMN) : nullptr;
    // The tests run in turn on the growing chain: one that starts with a phrase gets all three
    // nodes, one that starts with a field only the section.
    if (chain->type == NODE_PHRASE)
        chain = PrependNode(chain, paragraph ? paragraph->Clone() : NewParagraph());
    if (chain->type == NODE_PARAGRAPH)
        chain = PrependNode(chain, column ? column->Clone() : DocNode::InitColumn(new ColumnInfo));
    return PrependNode(chain, section ? section->Clone() : DocNode::InitSection(new SectionInfo));
}

DocNode* ContinuationOf(DocNode* node)
{
    DocNode* first = PrependSectionHead(NewEmptyPhrase(), AtOrBefore(node, NODE_SECTION));
    // A restart of the page numbers belongs to where the section began.
    first->AsSection()->pageNumber = 0;
    return first;
}

void KeepRangeNonEmpty(PaneStringGetter getter, DocNode*& chain, DocNode*& start, DocNode*& end, ByteString* prefix)
{
    // Only an empty range, with start right behind end, needs widening.
    if (!start || !end || end->Next() != start)
        return;
    DocNode* before = start->Prev();
    if (before && before->AsPhrase()) {
        // The range is now the single phrase before, as end already stands on it.
        start = before;
        // An empty phrase goes, unless what comes in its place cannot end
        // its paragraph.
        if (!IsContentless(before) || chain->type != NODE_PHRASE) {
            chain = PrependNode(chain, before->Clone());
            if (prefix)
                prefix->Insert(0, getter(before));
        }
        return;
    }
    // With no phrase before, the range becomes the node after, and its copy closes the chain
    // unless it is an empty phrase.
    end = start;
    if (!IsContentless(start))
        LinkChains(ChainTail(chain), start->Clone());
}

void CompleteStructure(DocNode* first)
{
    // The loop goes on to each filler it has put in, so a lone section gets a field, then a
    // paragraph, then a phrase.
    for (DocNode* n = first; n; n = n->Next()) {
        int needed = n->type == NODE_SECTION     ? NODE_COLUMN
                     : n->type == NODE_COLUMN    ? NODE_PARAGRAPH
                     : n->type == NODE_PARAGRAPH ? NODE_PHRASE
                                                 : -1;
        DocNode* next = n->Next();
        if (needed < 0 || (next && next->type == needed))
            continue;
        DocNode* filler = needed == NODE_COLUMN      ? DocNode::InitColumn(new ColumnInfo)
                          : needed == NODE_PARAGRAPH ? NewParagraph()
                                                     : NewEmptyPhrase();
        // The filler takes over the link onwards before LinkChains overwrites it in n.
        filler->next = n->next;
        if (next)
            next->prev = filler;
        LinkChains(n, filler);
    }
}

DocNode* ChainAppender::Add(DocNode* piece)
{
    if (!piece)
        return nullptr;
    DocNode* last = ChainTail(piece);
    DocNode::InsertBefore(FirstNodeOfList(piece), last, marker_);
    return last;
}

DocNode* ChainAppender::Take()
{
    DocNode* last = marker_->Prev();
    if (!last)
        return nullptr;
    DocNode* first = FirstNodeOfList(last);
    first->prev = nullptr;
    last->next = nullptr;
    // With the marker standing alone, the destructor frees only the marker; the chain now belongs
    // to the caller.
    marker_->prev = nullptr;
    return first;
}
