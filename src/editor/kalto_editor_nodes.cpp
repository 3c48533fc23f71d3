/*
 * Reads the document's node list as pane strings and makes small changes to it. The getters give a
 * node's string by reference, and PaneBytes turns a character offset in such a string into a byte
 * offset. Range trimming, the search for a text's end and the merging of empty phrases take the
 * pane's string through these getters. The remaining helpers walk a section's fields, clone
 * paragraph runs and link translated phrases into the list.
 */
#include "editor/kalto_editor_nodes.h"

#include <algorithm>

#include "editor/kalto_editor_edit.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_input_filter.h"
#include "translation/kalto_phrase_chain.h"
#include "translation/kalto_translator.h"

namespace {

// The getters return references, so the empty string and the marks need storage that outlives the
// call.
const ByteString kEmpty;
const ByteString kParagraphMark("\n");
const ByteString kFieldMark("\v");
const ByteString kSectionMark("\f");

const ByteString& Mark(const DocNode* node)
{
    if (node->AsParagraph())
        return kParagraphMark;
    if (node->AsColumn())
        return kFieldMark;
    if (node->AsSection())
        return kSectionMark;
    return kEmpty;
}

// Links a detached chain from first after node.
DocNode* LinkAfter(DocNode* node, DocNode* first)
{
    if (!first)
        return nullptr;
    DocNode::InsertAfter(node, first, ChainTail(first));
    return first;
}

}  // namespace

const ByteString& GetNodeBraille(const DocNode* node)
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    return phrase ? phrase->braille : kEmpty;
}

const ByteString& GetNodeText(const DocNode* node)
{
    const Phrase* phrase = node ? node->AsPhrase() : nullptr;
    return phrase ? phrase->text : kEmpty;
}

const ByteString& GetNodeBrailleWithMarks(const DocNode* node)
{
    if (!node)
        return kEmpty;
    return node->type == NODE_PHRASE ? GetNodeBraille(node) : Mark(node);
}

const ByteString& GetNodeTextWithMarks(const DocNode* node)
{
    if (!node)
        return kEmpty;
    return node->type == NODE_PHRASE ? GetNodeText(node) : Mark(node);
}

PaneStringGetter PaneStringOf(PaneKind pane)
{
    return pane == PaneKind::Braille ? GetNodeBraille : GetNodeText;
}

PaneKind PaneOfGetter(PaneStringGetter getter)
{
    // Compares function addresses: a getter other than the two braille ones counts as text.
    return getter == GetNodeBraille || getter == GetNodeBrailleWithMarks ? PaneKind::Braille : PaneKind::Text;
}

DocNode* AtOrBefore(DocNode* node, int type)
{
    if (!node)
        return nullptr;
    return node->type == type ? node : node->FindPrev(type, NODE_START);
}

PaneStringGetter PaneStringWithMarksOf(PaneKind pane)
{
    return pane == PaneKind::Braille ? GetNodeBrailleWithMarks : GetNodeTextWithMarks;
}

int PaneBytes(const ByteString& s, int count, PaneKind pane)
{
    if (count <= 0)
        return 0;
    if (pane == PaneKind::Braille)
        return std::min(count, s.Length());
    const char* bytes = s.Data();
    int length = s.Length();
    int at = 0;
    // Steps over whole characters, so the result never counts bytes as characters: for "é!" a
    // count of 1 gives 2 bytes and a count of 2 gives 3.
    for (int n = 0; n < count && at < length; ++n)
        at += CharBytes(bytes + at, length - at);
    return at;
}

void TrimRangeToPhrases(PaneStringGetter getter, DocNode*& first, int startOffset, DocNode*& last, int endOffset)
{
    if (!first || !last)
        return;
    // Returning here keeps the endOffset test below from moving last back a second time.
    if (first == last && getter(first).Length() == 0) {
        last = last->Prev();
        return;
    }
    if (endOffset == 0)
        last = last->Prev();
    // The test for a start above 0 keeps an empty first node in the run, since its offset 0 equals
    // its length. With a caret at the end of a 5-character phrase (both offsets 5), first moves
    // past last and nothing is replaced.
    if (startOffset > 0 && startOffset == PaneLength(getter(first), PaneOfGetter(getter)))
        first = first->Next();
}

// Only lengths are compared, never the bytes themselves, so the text must be what the nodes
// already show. With phrases "abc" and "defgh" side by side, the text "abcde" uses up 3 bytes on
// the first, and the 2 left end at offset 2 of the second.
bool LocateTextEnd(PaneKind pane, const ByteString& text, DocNode* start, DocNode** node, int* offset)
{
    DocNode* at = start;
    DocNode* lastPhrase = nullptr;
    int found = 0;
    bool reached = false;
    const char* bytes = text.Data();
    int length = text.Length();
    int pos = 0;
    while (at && pos < length) {
        char c = bytes[pos];
        if (c == '\r') {
            ++pos;
            continue;
        }
        if (c == '\n') {
            if (DocNode* next = at->FindNext(NODE_PHRASE, NODE_END))
                at = next;
            ++pos;
            continue;
        }
        if (!at->AsPhrase()) {
            DocNode* next = at->FindNext(NODE_PHRASE, NODE_END);
            if (!next) {
                // The text outlasts the phrases: the end of the last one.
                if (lastPhrase) {
                    at = lastPhrase;
                    found = PaneLength(PaneStringOf(pane)(at), pane);
                }
                break;
            }
            at = next;
        }
        lastPhrase = at;
        const ByteString& s = PaneStringOf(pane)(at);
        int remaining = length - pos;
        // An exact fit counts as reached, so the end lies at the end of this phrase and not at the
        // start of the next.
        if (s.Length() >= remaining) {
            found = PaneLength(ByteString(bytes + pos, remaining), pane);
            reached = true;
            break;
        }
        DocNode* next = at->Next();
        if (!next) {
            found = PaneLength(s, pane);
            break;
        }
        at = next;
        pos += s.Length();
    }
    // When the loop runs out of text instead of breaking off, found is still 0: after a closing LF
    // that is the start of the node stepped to, and the result is false.
    if (node)
        *node = at;
    if (offset)
        *offset = found;
    return reached;
}

std::vector<DocNode*> SectionFields(const DocNode* node)
{
    std::vector<DocNode*> columns;
    const DocNode* section = !node || node->AsSection() ? node : node->FindPrev(NODE_SECTION, NODE_START);
    // Fields are taken by node type alone. A column without payload is counted here, though
    // CopyFieldLayout passes over it.
    for (DocNode* n = section ? section->Next() : nullptr; n && !EndsSection(n); n = n->Next())
        if (n->type == NODE_COLUMN)
            columns.push_back(n);
    return columns;
}

int CountSectionFields(const DocNode* node)
{
    return static_cast<int>(SectionFields(node).size());
}

bool SelectionEndFallsBefore(const DocNode* section)
{
    const DocNode* previous = section ? section->FindPrev(NODE_SECTION, NODE_START) : nullptr;
    if (!previous)
        return false;
    int previousFields = CountSectionFields(previous);
    // Field counts of 1 and 1 give false; 1 and 3 differ and give true; 2 and 2 give true because
    // the earlier section has several fields.
    return previousFields >= 2 || previousFields != CountSectionFields(section);
}

void MergeEmptyEdgePhrases(PaneStringGetter getter, DocNode*& newFirst, DocNode*& oldFirst, DocNode*& oldLast,
                           ByteString* prefix)
{
    if (!newFirst || !oldFirst || !oldLast)
        return;
    DocNode* newLast = ChainTail(newFirst);
    DocNode* before = oldFirst->Prev();
    // The copy carries the neighbour's content into the chain, so the old node can join the
    // replaced run without loss.
    if (IsContentless(newFirst) && before && before->AsPhrase()) {
        *newFirst->AsPhrase() = *before->AsPhrase();
        oldFirst = before;
        if (prefix)
            prefix->Insert(0, getter(before));
    }
    DocNode* after = oldLast->Next();
    // In a chain of one phrase newLast is newFirst. If the step above gave it content, this test
    // fails and the right neighbour does not overwrite it.
    if (IsContentless(newLast) && after && after->AsPhrase()) {
        *newLast->AsPhrase() = *after->AsPhrase();
        oldLast = after;
    }
    // The neighbours are read again because the run may have grown. An empty one needs no copy and
    // adds nothing to prefix.
    before = oldFirst->Prev();
    if (newFirst->type == NODE_PHRASE && IsContentless(before))
        oldFirst = before;
    after = oldLast->Next();
    if (newLast->type == NODE_PHRASE && IsContentless(after))
        oldLast = after;
}

DocNode* CopyParagraphRun(DocNode* before, DocNode* source, DocNode*& tracked, bool& trackedDone)
{
    if (!before || !source)
        return nullptr;
    DocNode* first = nullptr;
    for (DocNode* n = source; n;) {
        if (DocNode* clone = n->Clone()) {
            // Each clone goes directly before the same node, which keeps the clones in source
            // order.
            DocNode::InsertBefore(clone, clone, before);
            if (!first)
                first = clone;
            // The caller owns the flag, so over several calls only the first match redirects
            // tracked.
            if (!trackedDone && n == tracked) {
                tracked = clone;
                trackedDone = true;
            }
        }
        DocNode* next = n->Next();
        // The run stops at the first node that lies outside a field or lacks a payload; source
        // itself is cloned without this test.
        n = next && InsideField(next) && next->payload ? next : nullptr;
    }
    return first;
}

DocNode* InsertTextPhrasesAfter(KaltoFile* document, DocNode* node, const ByteString& text)
{
    if (!document || !node)
        return nullptr;
    return LinkAfter(node, TranslatePaneText(text, PaneKind::Text, document, false, false));
}

DocNode* InsertBraillePhrasesAfter(KaltoFile* document, DocNode* node, const ByteString& braille)
{
    if (!document || !node)
        return nullptr;
    return LinkAfter(node, TranslatePaneText(braille, PaneKind::Braille, document, false, false));
}

void CopyFieldLayout(PtrArray<ColumnInfo>& out, const DocNode* section)
{
    out.Clear();
    for (DocNode* n : SectionFields(section)) {
        if (const ColumnInfo* column = n->AsColumn()) {
            // New objects keep out from sharing a ColumnInfo with the document's nodes.
            ColumnInfo* copy = new ColumnInfo;
            copy->Assign(*column);
            out.Add(copy);
        }
    }
}

bool FieldLayoutsEqual(const PtrArray<ColumnInfo>& a, const PtrArray<ColumnInfo>& b)
{
    // The counts must agree before the loop may index b with a's range. Only x and actualWidth are
    // compared, so layouts that differ in another member still count as equal.
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (a[i]->x != b[i]->x || a[i]->actualWidth != b[i]->actualWidth)
            return false;
    return true;
}
