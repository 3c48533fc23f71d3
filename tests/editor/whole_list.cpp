/*
 * One forward pass over the raw next links checks the list and returns at the first fault, naming
 * the node by kind and position. Checks made early in a step let later ones follow links freely,
 * so their order matters. The end marker is remembered rather than ending the walk, so whatever
 * hangs behind it is still seen.
 */
#include "whole_list.h"

#include <cstring>

namespace {

// Far beyond the small documents the tests and fuzz targets build: a walk
// this long has gone round a cycle.
const long kMostNodes = 1000000;

const char* Name(const DocNode* n)
{
    // Indexed by the type value itself, so the order must match the node type constants; a type
    // outside the range gets the fallback text.
    static const char* const names[] = {"start marker", "end marker", "phrase", "paragraph", "field", "section"};
    return n->type >= NODE_START && n->type <= NODE_SECTION ? names[n->type] : "node of no known type";
}

}  // namespace

std::string WholeListFault(const KltFile& doc)
{
    if (!doc.Head() || doc.Head()->type != NODE_START)
        return "the list does not start with its start marker";
    if (!doc.Head()->next || doc.Head()->next->type != NODE_SECTION)
        return "no section after the start marker";
    const DocNode* end = nullptr;
    long count = 0;
    for (const DocNode* n = doc.Head(); n; n = n->next) {
        std::string at = std::string(Name(n)) + " " + std::to_string(count);
        // A node entered from two places fails the back-link check below, so a lasting loop must
        // close on the head, and this limit ends it.
        if (++count > kMostNodes)
            return "the links go round";
        const DocNode* next = n->next;
        if (next && next->prev != n)
            return "the " + at + " has a successor that does not point back";
        if (n->type == NODE_START) {
            if (n != doc.Head())
                return "a second start marker, " + at;
            continue;
        }
        if (n->type == NODE_END) {
            if (end)
                return "a second end marker, " + at;
            end = n;
            // The prev link is usable here: the step that led to this node found it pointing back.
            if (n->prev->type != NODE_PHRASE)
                return "the end marker follows a " + std::string(Name(n->prev));
            continue;
        }
        if (end)
            return "a " + at + " after the end marker";
        if (!n->payload)
            return "the " + at + " has no payload";
        if (!next)
            return "the list stops at the " + at + " before its end marker";
        // A phrase gives -1, which lets any kind of node follow it.
        int needs = n->type == NODE_SECTION     ? NODE_COLUMN
                    : n->type == NODE_COLUMN    ? NODE_PARAGRAPH
                    : n->type == NODE_PARAGRAPH ? NODE_PHRASE
                                                : -1;
        if (needs >= 0 && next->type != needs)
            return "the " + at + " is followed by a " + Name(next);
        if (const Phrase* p = n->AsPhrase()) {
            for (const ByteString* s : {&p->braille, &p->text})
                for (char mark : {'\n', '\v', '\f', '\r'})
                    if (std::memchr(s->Data(), mark, static_cast<size_t>(s->Length())))
                        return "the " + at + " holds a break";
        }
    }
    if (!end)
        return "no end marker";
    // The document keeps its own tail pointer, which can disagree with the links.
    if (end != doc.Tail())
        return "the end marker is not the document's tail";
    return std::string();
}
