/*
 * Builds, links, searches, copies, compares and frees the doubly linked lists a document is made
 * of. The Init functions return unlinked nodes that own their payload; InsertBefore, InsertAfter
 * and AppendToChain then join them. Walks step through Next and Prev, so they end where the two
 * sides of a link disagree. A section's payload owns header and footer lists built of the same
 * nodes, so cloning or freeing a section recurses into those lists. Removing a node takes two
 * steps in order: Dispose unlinks it, then delete frees it.
 */
#include "document/kalto_node.h"

#include "foundation/kalto_globals.h"

Phrase::Phrase() : locked(0), mode(DefaultPhraseMode), rowMark(-1) {}

Phrase::Phrase(const Phrase& other)
    : braille(other.braille), text(other.text), locked(other.locked), bookmark(other.bookmark),
      lineBreaks(other.lineBreaks), mode(other.mode), rowMark(-1)
{
}

// Leaves rowMark alone: it tells where this object stands in the row index, which new contents do
// not change.
Phrase& Phrase::operator=(const Phrase& other)
{
    if (this == &other)
        return *this;
    braille = other.braille;
    text = other.text;
    mode = other.mode;
    locked = other.locked;
    bookmark = other.bookmark;
    lineBreaks = other.lineBreaks;
    return *this;
}

ParagraphInfo::ParagraphInfo() : align(ALIGN_LEFT), indents{0, 0, 0}, spacings{0, 0, 0} {}

ParagraphInfo::ParagraphInfo(const ParagraphInfo& other) : align(other.align), tabStops(other.tabStops)
{
    for (int i = 0; i < 3; ++i) {
        indents[i] = other.indents[i];
        spacings[i] = other.spacings[i];
    }
}

ParagraphInfo& ParagraphInfo::operator=(const ParagraphInfo& other)
{
    if (this == &other)
        return *this;
    align = other.align;
    tabStops = other.tabStops;
    for (int i = 0; i < 3; ++i) {
        indents[i] = other.indents[i];
        spacings[i] = other.spacings[i];
    }
    return *this;
}

SectionInfo::SectionInfo() : header(nullptr), footer(nullptr), pageBreak(0), pageNumber(0), ordinal(0) {}

SectionInfo::~SectionInfo()
{
    FreeNodeList(header);
    FreeNodeList(footer);
}

void SectionInfo::CopyFrom(const SectionInfo& other)
{
    // Without this test a self-copy would free the lists and then clone the freed nodes.
    if (this == &other)
        return;
    FreeNodeList(header);
    FreeNodeList(footer);
    header = CloneNodeList(other.header);
    footer = CloneNodeList(other.footer);
    pageBreak = other.pageBreak;
    pageNumber = other.pageNumber;
    ordinal = 0;
}

// Frees the payload only. A node still linked must go through Dispose first, or its neighbours
// keep pointing at freed memory.
DocNode::~DocNode()
{
    DestroyPayload();
}

namespace {

// The node takes ownership of payload, whose real class must match type, because DestroyPayload
// picks the delete by type alone.
DocNode* MakeNode(int type, void* payload)
{
    DocNode* node = new DocNode;
    node->type = type;
    node->payload = payload;
    return node;
}

}  // namespace

DocNode* DocNode::InitMarker(bool end)
{
    return MakeNode(end ? NODE_END : NODE_START, nullptr);
}

DocNode* DocNode::InitPhrase(Phrase* phrase)
{
    return MakeNode(NODE_PHRASE, phrase);
}

DocNode* DocNode::InitParagraph(ParagraphInfo* paragraph)
{
    return MakeNode(NODE_PARAGRAPH, paragraph);
}

DocNode* DocNode::InitColumn(ColumnInfo* column)
{
    return MakeNode(NODE_COLUMN, column);
}

DocNode* DocNode::InitSection(SectionInfo* section)
{
    return MakeNode(NODE_SECTION, section);
}

void DocNode::DestroyPayload()
{
    if (!payload)
        return;
    switch (type) {
    case NODE_PHRASE: delete static_cast<Phrase*>(payload); break;
    case NODE_PARAGRAPH: delete static_cast<ParagraphInfo*>(payload); break;
    case NODE_COLUMN: delete static_cast<ColumnInfo*>(payload); break;
    case NODE_SECTION: delete static_cast<SectionInfo*>(payload); break;
    default: break;
    }
    // The destructor calls this again after Dispose; the null makes that second call do nothing.
    payload = nullptr;
}

DocNode* DocNode::Dispose()
{
    DestroyPayload();
    DocNode* oldNext = next;
    // With A, B, C linked and B disposed, A and C end up pointing at each other. A neighbour that
    // does not point back is left untouched.
    DocNode* validPrev = Prev();
    DocNode* validNext = Next();
    if (validPrev)
        validPrev->next = next;
    if (validNext)
        validNext->prev = prev;
    return oldNext;
}

// Puts the chain first to last, already linked inside, in front of p; one node may serve as both
// ends.
void DocNode::InsertBefore(DocNode* first, DocNode* last, DocNode* p)
{
    // Must be read before p->prev changes, since Prev tests that link.
    DocNode* before = p->Prev();
    first->prev = p->prev;
    if (before)
        before->next = first;
    last->next = p;
    p->prev = last;
}

void DocNode::InsertAfter(DocNode* a, DocNode* first, DocNode* last)
{
    DocNode* after = a->Next();
    if (after)
        after->prev = last;
    // Has to precede the change of a->next, or last would point back to first and close a loop.
    // When a ends a chain, last takes over its outer pointer.
    last->next = a->next;
    a->next = first;
    first->prev = a;
}

DocNode* DocNode::FindPrev(int nodeType, int stopType) const
{
    for (DocNode* n = Prev(); n; n = n->Prev()) {
        // Tested before stopType, so a search with both types equal finds that node.
        if (n->type == nodeType)
            return n;
        if (n->type == stopType)
            return nullptr;
    }
    return nullptr;
}

DocNode* DocNode::FindNext(int nodeType, int stopType) const
{
    for (DocNode* n = Next(); n; n = n->Next()) {
        if (n->type == nodeType)
            return n;
        if (n->type == stopType)
            return nullptr;
    }
    return nullptr;
}

DocNode* DocNode::Clone() const
{
    switch (type) {
    case NODE_PHRASE: {
        const Phrase* p = AsPhrase();
        return InitPhrase(p ? new Phrase(*p) : new Phrase);
    }
    case NODE_PARAGRAPH: {
        const ParagraphInfo* p = AsParagraph();
        return InitParagraph(p ? new ParagraphInfo(*p) : new ParagraphInfo);
    }
    case NODE_COLUMN: {
        ColumnInfo* c = new ColumnInfo;
        if (const ColumnInfo* src = AsColumn())
            c->Assign(*src);
        return InitColumn(c);
    }
    case NODE_SECTION: {
        SectionInfo* s = new SectionInfo;
        if (const SectionInfo* src = AsSection())
            s->CopyFrom(*src);
        return InitSection(s);
    }
    // Any type other than NODE_END becomes a start marker.
    default: return InitMarker(type == NODE_END);
    }
}

DocNode* FirstNodeOfList(DocNode* node)
{
    if (!node)
        return nullptr;
    // A damaged list may loop; the walk stops when it comes back round.
    DocNode* first = node;
    while (DocNode* p = first->Prev()) {
        // Valid links pair nodes one to one, so a loop can only close at node itself. In a ring A,
        // B, C entered at B, the walk visits A, then C, and returns C.
        if (p == node)
            break;
        first = p;
    }
    return first;
}

DocNode* AppendToChain(DocNode*& first, DocNode* last, DocNode* node)
{
    if (last)
        DocNode::InsertAfter(last, node, node);
    else
        first = node;
    return node;
}

void FreeNodeList(DocNode* node)
{
    if (!node)
        return;
    // Each Dispose joins node to the neighbour one further out, so Prev yields the next one to
    // free. A ring shrinks until node is its own neighbour, which ends the loop.
    while (DocNode* p = node->Prev()) {
        if (p == node)
            break;
        p->Dispose();
        delete p;
    }
    while (DocNode* n = node->Next()) {
        if (n == node)
            break;
        n->Dispose();
        delete n;
    }
    node->Dispose();
    delete node;
}

DocNode* CloneNodeList(DocNode* node)
{
    DocNode* first = FirstNodeOfList(node);
    if (!first)
        return nullptr;
    DocNode* copy = first->Clone();
    DocNode* tail = copy;
    // The test against first ends the walk on a ring, whose copy is an open chain.
    for (DocNode* n = first->Next(); n && n != first; n = n->Next())
        tail = AppendToChain(copy, tail, n->Clone());
    return copy;
}

bool NodeListsEqual(DocNode* a, DocNode* b)
{
    if (!a || !b)
        return !a && !b;
    a = FirstNodeOfList(a);
    b = FirstNodeOfList(b);
    while (a && b) {
        if (a->type != b->type)
            return false;
        if (a->type == NODE_PHRASE) {
            const Phrase* pa = a->AsPhrase();
            const Phrase* pb = b->AsPhrase();
            // Stands in for a missing payload, so two phrase nodes without one compare equal.
            ByteString empty;
            if (!(pa ? pa->braille : empty).Equals(pb ? pb->braille : empty))
                return false;
        }
        a = a->Next();
        b = b->Next();
    }
    // Both walks must run out together; a list that is merely the beginning of the other is not
    // equal.
    return !a && !b;
}

// Node itself is not tested, so starting from a paragraph node gives that paragraph's first
// phrase.
DocNode* NextPhraseInParagraph(const DocNode* node)
{
    for (DocNode* n = node ? node->Next() : nullptr; n && n->type == NODE_PHRASE; n = n->Next())
        if (n->payload)
            return n;
    return nullptr;
}

DocNode* NextPhraseInField(const DocNode* node)
{
    for (DocNode* n = node ? node->Next() : nullptr; n && InsideField(n); n = n->Next())
        if (n->AsPhrase())
            return n;
    return nullptr;
}

DocNode* PrevPhraseInField(const DocNode* node)
{
    for (DocNode* n = node ? node->Prev() : nullptr; n && InsideField(n); n = n->Prev())
        if (n->AsPhrase())
            return n;
    return nullptr;
}

int LineBreakCount(const DocNode* node)
{
    const Phrase* p = node ? node->AsPhrase() : nullptr;
    return p ? p->lineBreaks.Count() : 0;
}

long long ListLineEntries(const DocNode* node)
{
    // Summed in 64 bits, as the int counts of many phrases could exceed an int.
    long long entries = 0;
    for (const DocNode* n = node; n; n = n->Next())
        entries += LineBreakCount(n);
    return entries;
}

// Node must not be null. Its own type is never compared with stopType; that test begins at the
// node before it.
DocNode* EnclosingNode(DocNode* node, int type, int stopType)
{
    DocNode* n = node->type == type ? node : node->FindPrev(type, stopType);
    // A match without payload is passed over and the search resumes from it, still bounded by
    // stopType.
    while (n && !n->payload)
        n = n->FindPrev(type, stopType);
    return n;
}
