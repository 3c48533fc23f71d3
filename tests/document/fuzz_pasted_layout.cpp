// Fuzz target: clipboard XML from any program, spliced into a document where
// a paste could put it, can leave the node list in any shape (paragraphs
// without phrases, fields without paragraphs, phrases before a field, huge
// indents and spacings). Layout, pagination, the line cursor and page
// rendering must finish and keep every page line to the page width.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "document/kalto_clipboard.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_line_cursor.h"
#include "document/kalto_render.h"

namespace {

DocNode* AddAfter(DocNode* at, DocNode* node)
{
    DocNode::InsertAfter(at, node, node);
    return node;
}

DocNode* AddPhrase(DocNode* at, const char* braille)
{
    Phrase* phrase = new Phrase;
    phrase->braille.AssignCString(braille);
    return AddAfter(at, DocNode::InitPhrase(phrase));
}

// A second section with two fields after the new document's one, so that a
// chain pasted after the first phrase has a section after it and one before.
DocNode* AddTwoFieldSection(DocNode* at)
{
    SectionInfo* info = new SectionInfo;
    info->pageBreak = PAGE_BREAK_BEFORE;
    at = AddAfter(at, DocNode::InitSection(info));
    ColumnInfo* first = new ColumnInfo;
    first->width = 5;
    at = AddAfter(at, DocNode::InitColumn(first));
    at = AddAfter(at, DocNode::InitParagraph(new ParagraphInfo));
    at = AddPhrase(at, "left field");
    at = AddAfter(at, DocNode::InitColumn(new ColumnInfo));
    at = AddAfter(at, DocNode::InitParagraph(new ParagraphInfo));
    return AddPhrase(at, "right");
}

void CheckPage(const ByteString& page, int width)
{
    int start = 0;
    for (int i = 0; i <= page.Length(); ++i) {
        if (i < page.Length() && page.At(i) != '\n')
            continue;
        if (i - start != width)
            std::abort();
        start = i + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        return 0;
    ByteString xml(reinterpret_cast<const char*>(data), static_cast<int>(size));
    DocNode* chain = DeserializeNodes(xml);
    if (!chain)
        return 0;
    DocNode* last = chain;
    while (last->Next())
        last = last->Next();

    KltFile doc;
    DocNode* phrase = doc.Tail()->Prev();
    phrase->AsPhrase()->braille.AssignCString("ab cd-ef");
    AddTwoFieldSection(phrase);
    DocNode::InsertAfter(phrase, chain, last);
    const int none[4] = {0, 0, 0, 0};
    doc.SetPageSize(4 + static_cast<int>(size % 37), 1 + static_cast<int>(size % 26), none);
    doc.Relayout();

    // Rows forward and back: the same count both ways, the document's.
    LineCursor cursor(*doc.GetLineCursor());
    int forward = 1;
    while (cursor.NextLine())
        ++forward;
    int back = 1;
    while (cursor.PrevLine())
        ++back;
    if (forward != doc.LineCount() || back != forward)
        std::abort();

    ByteString row;
    for (DocNode* n = doc.Head(); n; n = n->Next()) {
        const Phrase* p = n->AsPhrase();
        int length = p ? p->braille.Length() : 0;
        for (int offset = 0; offset <= length; ++offset) {
            LineCursor seek;
            int field = -1;
            int cell = -1;
            seek.Seek(n, offset, &field, &cell);
            int at = 0;
            seek.CellToPosition(field, cell, &at);
            if (seek.RenderLine(row, doc.PageWidth()).Length() != (seek.fragments.Count() ? doc.PageWidth() : 0))
                std::abort();
        }
    }

    PageRenderer renderer(doc);
    ByteString page;
    for (int n = 1; n <= doc.Pages().Count(); ++n) {
        renderer.RenderPage(page, n);
        CheckPage(page, doc.PageWidth());
    }
    ByteString single;
    doc.RenderPage(single, doc.Pages().Count());
    if (single != page)
        std::abort();
    return 0;
}
