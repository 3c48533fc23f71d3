// Layout, pagination and page rendering of a long document: a 40 by 26 page,
// mixed paragraphs (plain, indented, centred, spaced, hyphenated words),
// several sections with headers and footers, one of them with two fields.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "document/kalto_file.h"
#include "document/kalto_header.h"
#include "document/kalto_render.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A small deterministic generator, so every run lays out the same document.
struct Random {
    unsigned state = 2463534242u;
    int Next(int n)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % static_cast<unsigned>(n));
    }
};

ByteString Word(Random& random)
{
    static const char kCells[] = "abcdefghijklmnopqrstuvwxyz";
    ByteString word;
    int length = 2 + random.Next(7);
    for (int i = 0; i < length; ++i)
        word.AppendChar(kCells[random.Next(26)]);
    if (random.Next(12) == 0) {
        word.AppendChar('-');
        word.Insert(word.Length(), Word(random));
    }
    return word;
}

void Add(KltFile& doc, DocNode* node)
{
    DocNode::InsertBefore(node, node, doc.tail);
}

void AddParagraph(KltFile& doc, Random& random)
{
    ParagraphInfo* info = new ParagraphInfo;
    switch (random.Next(6)) {
    case 0: info->indents[0] = 2; break;
    case 1: info->align = ALIGN_CENTRE; break;
    case 2: info->spacings[2] = 1; break;
    case 3: info->indents[1] = 2; break;
    default: break;
    }
    Add(doc, DocNode::InitParagraph(info));
    int phrases = 1 + random.Next(12);
    for (int k = 0; k < phrases; ++k) {
        Phrase* phrase = new Phrase;
        int words = 1 + random.Next(3);
        for (int w = 0; w < words; ++w) {
            phrase->braille.Insert(phrase->braille.Length(), Word(random));
            phrase->braille.AppendChar(' ');
        }
        Add(doc, DocNode::InitPhrase(phrase));
    }
}

// Ten sections of equal share; the fourth has two fields, the others one,
// and every third starts a new page and brings its own header.
void BuildDocument(KltFile& doc, int paragraphs)
{
    FreeNodeList(doc.head);
    doc.head = DocNode::InitMarker(false);
    doc.tail = DocNode::InitMarker(true);
    DocNode::InsertAfter(doc.head, doc.tail, doc.tail);
    Random random;
    const int sections = 10;
    for (int s = 0; s < sections; ++s) {
        SectionInfo* info = new SectionInfo;
        if (s % 3 == 0) {
            info->pageBreak = PAGE_BREAK_BEFORE;
            info->header = MakeHeaderList("", "", "$page");
        }
        if (s == 5)
            info->footer = MakeHeaderList("$count", "", "");
        Add(doc, DocNode::InitSection(info));
        int fields = s == 3 ? 2 : 1;
        for (int f = 0; f < fields; ++f) {
            ColumnInfo* column = new ColumnInfo;
            if (fields == 2 && f == 0)
                column->width = 18;
            if (f == 1)
                column->padding = 2;
            Add(doc, DocNode::InitColumn(column));
            // The shorter second field holds a third of the paragraphs.
            int share = paragraphs / sections / (f == 1 ? 3 : 1);
            for (int p = 0; p < share; ++p)
                AddParagraph(doc, random);
        }
    }
    doc.Relayout();
}

void LayoutAll(KltFile& doc)
{
    for (DocNode* n = doc.head; n; n = n->Next())
        if (n->type == NODE_SECTION)
            doc.LayoutSection(n);
}

std::vector<DocNode*> Paragraphs(KltFile& doc)
{
    std::vector<DocNode*> paragraphs;
    for (DocNode* n = doc.head; n; n = n->Next())
        if (n->type == NODE_PARAGRAPH)
            paragraphs.push_back(n);
    return paragraphs;
}

template <typename F>
double Best(int runs, F f)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        f();
        best = std::min(best, Millis(start));
    }
    return best;
}

// Paragraphs needed for at least the given number of pages.
int ParagraphsFor(int pages)
{
    KltFile probe;
    BuildDocument(probe, 2000);
    int paragraphs = static_cast<int>(2000.0 * pages / probe.pages.Count());
    for (;;) {
        BuildDocument(probe, paragraphs);
        if (probe.pages.Count() >= pages)
            return paragraphs;
        paragraphs += paragraphs / 100 + 1;
    }
}

void RenderAll(KltFile& doc, ByteString& page, long long& bytes)
{
    PageRenderer renderer(doc);
    for (int n = 1; n <= doc.pages.Count(); ++n) {
        renderer.RenderPage(page, n);
        bytes += page.Length();
    }
}

}  // namespace

int main()
{
    const int perThousand = ParagraphsFor(1000);
    KltFile doc;
    BuildDocument(doc, perThousand);
    std::printf("document: %d pages, %d lines, %zu paragraphs, page %dx%d\n", doc.pages.Count(), doc.lineCount,
                Paragraphs(doc).size(), doc.width, doc.height);

    std::printf("full layout (every section):        %8.2f ms\n", Best(5, [&] { LayoutAll(doc); }));
    std::printf("full pagination:                    %8.2f ms\n", Best(5, [&] { doc.Paginate(); }));

    // One edit: a word added to a phrase of one paragraph, then that paragraph
    // laid out again and the whole document repaginated.
    std::vector<DocNode*> paragraphs = Paragraphs(doc);
    std::vector<double> edits;
    Random random;
    for (int i = 0; i < 101; ++i) {
        DocNode* paragraph = paragraphs[static_cast<size_t>(random.Next(static_cast<int>(paragraphs.size())))];
        DocNode* column = paragraph->FindPrev(NODE_COLUMN, NODE_SECTION);
        Phrase* phrase = paragraph->Next()->AsPhrase();
        phrase->braille.InsertCString(0, "edit ");
        Clock::time_point start = Clock::now();
        doc.LayoutParagraph(paragraph, column->AsColumn()->actualWidth);
        doc.Paginate();
        edits.push_back(Millis(start));
    }
    std::sort(edits.begin(), edits.end());
    std::printf("relayout+repagination after 1 edit: %8.2f ms median, %.2f ms worst of %zu\n",
                edits[edits.size() / 2], edits.back(), edits.size());

    ByteString page;
    long long bytes = 0;
    std::printf("render all pages (PageRenderer):    %8.2f ms\n", Best(3, [&] { RenderAll(doc, page, bytes); }));
    double single = Best(1, [&] {
        for (int n = 1; n <= doc.pages.Count(); ++n)
            doc.RenderPage(page, n);
    });
    std::printf("render all pages (RenderPage each): %8.2f ms  (walks from the start every page)\n", single);

    std::printf("rendering all pages by page count:\n");
    for (int pages : {250, 500, 1000, 2000}) {
        KltFile sized;
        BuildDocument(sized, perThousand * pages / 1000);
        double ms = Best(3, [&] { RenderAll(sized, page, bytes); });
        double paginate = Best(3, [&] { sized.Paginate(); });
        std::printf("  %5d pages: %8.2f ms, %.2f us per page (pagination alone %.2f us per page)\n",
                    sized.pages.Count(), ms, 1000.0 * ms / sized.pages.Count(),
                    1000.0 * paginate / sized.pages.Count());
    }
    return bytes > 0 ? 0 : 1;
}
