// Layout, pagination and page rendering of a long document: a 40 by 26 page,
// mixed paragraphs (plain, indented, centred, spaced, hyphenated words),
// several sections with headers and footers, one of them with two fields.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_document.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_render.h"

namespace {

void LayoutAll(KltFile& doc)
{
    for (DocNode* n = doc.Head(); n; n = n->Next())
        if (n->type == NODE_SECTION)
            doc.LayoutSection(n);
}

// The pointers still belong to the document, and building it again would delete the nodes behind
// them.
std::vector<DocNode*> Paragraphs(KltFile& doc)
{
    std::vector<DocNode*> paragraphs;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        if (n->type == NODE_PARAGRAPH)
            paragraphs.push_back(n);
    return paragraphs;
}

void RenderAll(KltFile& doc, ByteString& page, long long& bytes)
{
    // One renderer serves all the pages in rising order, in contrast to the separate RenderPage
    // calls timed in main.
    PageRenderer renderer(doc);
    for (int n = 1; n <= doc.Pages().Count(); ++n) {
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
    std::printf("document: %d pages, %d lines, %zu paragraphs, page %dx%d\n", doc.Pages().Count(), doc.LineCount(),
                Paragraphs(doc).size(), doc.PageWidth(), doc.PageHeight());

    std::printf("full layout (every section):        %8.2f ms\n", Best(5, [&] { LayoutAll(doc); }));
    std::printf("full pagination:                    %8.2f ms\n", Best(5, [&] { doc.Paginate(); }));

    // One edit: a word added to a phrase of one paragraph, then that paragraph
    // laid out again and the whole document repaginated.
    std::vector<DocNode*> paragraphs = Paragraphs(doc);
    // An odd number of samples, 101, gives a true middle one: index 50 after sorting.
    std::vector<double> edits;
    Random random;
    for (int i = 0; i < 101; ++i) {
        DocNode* paragraph = paragraphs[static_cast<size_t>(random.Next(static_cast<int>(paragraphs.size())))];
        // The search goes back no further than the section; BuildDocument adds a column before any
        // paragraph, so there is one to find.
        DocNode* column = paragraph->FindPrev(NODE_COLUMN, NODE_SECTION);
        // BuildDocument puts at least one phrase directly behind each paragraph, so the next node
        // is a phrase.
        Phrase* phrase = paragraph->Next()->AsPhrase();
        // The trailing space keeps the added word apart from the first one. The insertion itself
        // is not timed.
        phrase->braille.InsertCString(0, "edit ");
        // Each edit is timed once, because the spread over different paragraphs is what the median
        // and worst describe.
        edits.push_back(Best(1, [&] {
            // The paragraph's new lines must exist before the pages are placed from them.
            doc.LayoutParagraph(paragraph, column->AsColumn()->actualWidth);
            doc.Paginate();
        }));
    }
    std::sort(edits.begin(), edits.end());
    std::printf("relayout+repagination after 1 edit: %8.2f ms median, %.2f ms worst of %zu\n", edits[edits.size() / 2],
                edits.back(), edits.size());

    ByteString page;
    long long bytes = 0;
    std::printf("render all pages (PageRenderer):    %8.2f ms\n", Best(3, [&] { RenderAll(doc, page, bytes); }));
    double single = Best(1, [&] {
        for (int n = 1; n <= doc.Pages().Count(); ++n)
            doc.RenderPage(page, n);
    });
    std::printf("render all pages (RenderPage each): %8.2f ms  (walks from the start every page)\n", single);

    std::printf("rendering all pages by page count:\n");
    for (int pages : {250, 500, 1000, 2000}) {
        KltFile sized;
        // Multiplying before dividing keeps the precision: 5,051 paragraphs per thousand pages
        // give 1,262 for 250. The pages reached are only close to the target, so the figures below
        // divide by the real count.
        BuildDocument(sized, perThousand * pages / 1000);
        double ms = Best(3, [&] { RenderAll(sized, page, bytes); });
        double paginate = Best(3, [&] { sized.Paginate(); });
        // Milliseconds times 1,000 over the pages gives microseconds per page: 5 ms for 1,000
        // pages is 5 us. A steady figure across the sizes means the cost grows in line with the
        // pages.
        std::printf("  %5d pages: %8.2f ms, %.2f us per page (pagination alone %.2f us per page)\n",
                    sized.Pages().Count(), ms, 1000.0 * ms / sized.Pages().Count(),
                    1000.0 * paginate / sized.Pages().Count());
    }
    // The bytes rendered are added up over all runs, and a total of zero makes the program fail.
    return bytes > 0 ? 0 : 1;
}
