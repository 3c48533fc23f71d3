/*
 * Measures, reads, builds and edits the node list of a header or footer, whose first three fields
 * are its left, centre and right parts. A part's text is stored as one paragraph with one braille
 * phrase per line. MakeHeaderList and SetHeaderPart both write lines through InsertHeaderLines,
 * and the field walks all step with NextColumn.
 */
#include "document/kalto_header.h"

#include <algorithm>

#include "foundation/kalto_text.h"

namespace {

// The next field node after node, or null at the list's end.
DocNode* NextColumn(const DocNode* node)
{
    for (DocNode* n = node->Next(); n && !EndsSection(n); n = n->Next())
        if (n->type == NODE_COLUMN)
            return n;
    return nullptr;
}

// A paragraph is a line, but a single paragraph counts only if the node right after it is a phrase
// with braille. An unused part, which still holds one empty paragraph, therefore takes no line,
// while two empty paragraphs count as 2.
int CountFieldLines(const DocNode* column)
{
    int paragraphs = 0;
    DocNode* firstParagraph = nullptr;
    for (DocNode* n = column->Next(); n && n->type != NODE_COLUMN && !EndsSection(n); n = n->Next()) {
        if (n->type != NODE_PARAGRAPH)
            continue;
        if (!firstParagraph)
            firstParagraph = n;
        ++paragraphs;
    }
    if (paragraphs != 1)
        return paragraphs;
    const DocNode* phrase = firstParagraph->Next();
    const Phrase* p = phrase ? phrase->AsPhrase() : nullptr;
    return p && p->braille.Length() > 0 ? 1 : 0;
}

}  // namespace

// The parts share the same lines, so the tallest decides: fields of 1, 3 and 0 lines give 3.
int CountHeaderLines(const DocNode* list)
{
    int lines = 0;
    const DocNode* column = list;
    for (int part = 0; part < 3 && column; ++part) {
        column = NextColumn(column);
        if (column)
            lines = std::max(lines, CountFieldLines(column));
    }
    return lines;
}

// Parts the list lacks come back empty. Lines "", "A", "", "B" are read as "A\n\nB": only the
// empty lines in front are lost.
void GetHeaderTexts(const DocNode* list, ByteString& left, ByteString& centre, ByteString& right)
{
    ByteString* parts[3] = {&left, &centre, &right};
    for (ByteString* part : parts)
        part->Clear();
    const DocNode* at = list;
    for (int i = 0; i < 3 && at; ++i) {
        const DocNode* column = NextColumn(at);
        if (!column)
            return;
        ByteString& text = *parts[i];
        at = column;
        for (DocNode* n = column->Next(); n; n = n->Next()) {
            if (n->AsParagraph()) {
                // Empty lines before the first text are not kept.
                if (text.Length() > 0)
                    text.AppendChar('\n');
            } else if (const Phrase* p = n->AsPhrase()) {
                text.Insert(text.Length(), p->braille);
            } else {
                break;
            }
        }
    }
}

namespace {

// One paragraph of one phrase per line of text, before node p.
void InsertHeaderLines(const char* text, DocNode* p)
{
    PtrArray<ByteString> lines;
    // Even null or empty text must give one line, so that the field keeps a paragraph and a
    // phrase.
    if (SplitString(lines, text ? text : "", "\n") == 0)
        lines.Add(new ByteString);
    for (int i = 0; i < lines.Count(); ++i) {
        DocNode* paragraph = DocNode::InitParagraph(new ParagraphInfo);
        Phrase* phrase = new Phrase;
        phrase->braille = *lines[i];
        DocNode* phraseNode = DocNode::InitPhrase(phrase);
        DocNode::InsertBefore(paragraph, paragraph, p);
        DocNode::InsertBefore(phraseNode, phraseNode, p);
    }
}

// The node that ends the list from node on: its end marker, or the last node
// before a broken link.
DocNode* ListEnd(DocNode* node)
{
    while (node->type != NODE_END && node->Next())
        node = node->Next();
    return node;
}

}  // namespace

// Inserting everything before the end marker keeps the parts in the order left, centre, right.
DocNode* MakeHeaderList(const char* left, const char* centre, const char* right)
{
    DocNode* start = DocNode::InitMarker(false);
    DocNode* end = DocNode::InitMarker(true);
    DocNode::InsertAfter(start, end, end);
    for (const char* text : {left, centre, right}) {
        DocNode* column = DocNode::InitColumn(new ColumnInfo);
        DocNode::InsertBefore(column, column, end);
        InsertHeaderLines(text, end);
    }
    return start;
}

// Parts count from 0. Asking for part 2 of a list with one field first adds two empty fields, so
// the text lands at the right position. A list without an end marker is not extended.
void SetHeaderPart(DocNode* list, int part, const char* text)
{
    if (!list || part < 0)
        return;
    DocNode* column = list;
    for (int i = 0; i <= part; ++i) {
        DocNode* next = NextColumn(column);
        if (!next) {
            // A part the list lacks is added empty, as a new list has it.
            DocNode* end = ListEnd(column);
            if (end->type != NODE_END)
                return;
            next = DocNode::InitColumn(new ColumnInfo);
            DocNode::InsertBefore(next, next, end);
            InsertHeaderLines("", end);
        }
        column = next;
    }
    for (DocNode* n = column->Next(); n && InsideField(n);) {
        // The next node is fetched first because this one is deleted.
        DocNode* following = n->Next();
        n->Dispose();
        delete n;
        n = following;
    }
    // The node that stopped the loop now follows the field, so the new lines go before it and
    // later parts keep their places.
    if (DocNode* after = column->Next())
        InsertHeaderLines(text, after);
}
