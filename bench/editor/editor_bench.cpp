// The pane model on long documents: caret moves, the status position, placing
// the caret from a document position and rebuilding the cursor cache after an
// edit, all at the last page, for documents of 10, 100 and 1,000 pages. For
// comparison, the row of the caret found by counting rows back to the
// document's start.
#include <chrono>
#include <cstdio>
#include <vector>

#include "../../tests/editor/fixed_width_view.h"
#include "../document/bench_document.h"
#include "document/kalto_line_cursor.h"
#include "editor/kalto_editor_model.h"
#include "framework_document/kalto_file.h"

namespace {

// Microseconds per call of op: the best of seven rounds of n calls, each
// round after setup.
template <typename Setup, typename Op>
double Micros(int n, Setup setup, Op op)
{
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        setup();
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i)
            op(i);
        std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / n);
    }
    return best;
}

// The first phrase of the last page with a few cells to move in.
DocNode* PhraseOnLastPage(KaltoFile& doc, KaltoEditorModel& pane)
{
    int firstLine = doc.Pages()[doc.Pages().Count() - 1]->firstLine;
    DocNode* found = nullptr;
    for (DocNode* n = doc.Tail(); n; n = n->Prev()) {
        const Phrase* p = n->AsPhrase();
        if (!p || p->braille.Length() < 6)
            continue;
        int row = 0;
        int field = -1;
        int cell = 0;
        pane.LocateNodePosition(n, 0, &row, &field, &cell);
        if (row < firstLine)
            break;
        found = n;
    }
    return found;
}

const char* const kNames[] = {
    "caret right, cell after cell",
    "caret up, row after row",
    "caret up, page after page",
    "status position",
    "caret placed from (node, offset), row cached",
    "caret placed from (node, offset), cold cache",
    "cache rebuilt after an edit (sync, 25 rows)",
    "reference: rows counted back to the start",
};
const int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

// The figures of one document, in the order of kNames.
std::vector<double> Measure(int pages, int sections, int* pageCount)
{
    KaltoFile doc(ByteString("/tmp/"));
    BuildDocument(doc, ParagraphsFor(pages, sections), sections);
    *pageCount = doc.Pages().Count();
    // A window of 80 by 25 cells.
    FixedWidthView view;
    view.clientWidth = 800;
    view.clientHeight = 25 * view.cellHeight;
    KaltoEditorModel pane(&doc, PaneKind::Braille, &view);
    pane.Initialise();
    DocNode* phrase = PhraseOnLastPage(doc, pane);
    if (!phrase)
        return std::vector<double>(kCount, -1);
    auto atPhrase = [&]() { pane.DoSetCaretPosition(phrase, 0); };
    auto atEnd = [&]() { pane.MoveToDocumentEnd(); };
    std::vector<double> row;
    row.push_back(Micros(100, atPhrase, [&](int) { pane.MoveCellRight(); }));
    row.push_back(Micros(100, atEnd, [&](int) { pane.MoveRowUp(); }));
    // Each page up reaches rows no cached cursor stands on.
    row.push_back(Micros(std::min(8, doc.LineCount() / 25 - 1), atEnd, [&](int) { pane.MovePageUp(); }));
    int values[5];
    row.push_back(Micros(1000, atPhrase, [&](int) {
        pane.GetStatusPosition(&values[0], &values[1], &values[2], &values[3], &values[4]);
    }));
    row.push_back(Micros(100, atPhrase, [&](int i) { pane.DoSetCaretPosition(phrase, 1 + i % 4); }));
    // No cursor near the phrase: the line cursor seeks it in its section.
    auto cold = [&]() {
        GenerationBump{doc};
        pane.MoveToDocumentStart();
    };
    row.push_back(Micros(1, cold, [&](int) { pane.DoSetCaretPosition(phrase, 2); }));
    doc.RestoreSelection(SelectionRange(phrase, 3, nullptr, 0));
    row.push_back(Micros(50, atPhrase, [&](int) {
        // What pagination after an edit does to the pane: a new generation.
        GenerationBump{doc};
        pane.SyncWithDocument();
        int top = 0;
        int left = 0;
        view.GetViewStart(&left, &top);
        for (int r = top; r < top + 25; ++r)
            pane.GetLineCursor(r);
    }));
    row.push_back(Micros(3, atPhrase, [&](int) {
        LineCursor cursor;
        cursor.Seek(phrase, 3);
        int rows = 0;
        while (cursor.PrevLine())
            ++rows;
        if (rows != pane.Selection().caretRow)
            std::printf("rows differ: %d and %d\n", rows, pane.Selection().caretRow);
    }));
    return row;
}

}  // namespace

int main()
{
    // Ten sections, so that a section grows with the document, and sections
    // of about ten pages.
    for (int shape : {0, 1}) {
        std::vector<std::vector<double>> figures;
        std::vector<int> pageCounts;
        for (int pages : {10, 100, 1000}) {
            int sections = shape == 0 ? 10 : std::max(1, pages / 10);
            int pageCount = 0;
            figures.push_back(Measure(pages, sections, &pageCount));
            pageCounts.push_back(pageCount);
        }
        std::printf("%s\n",
                    shape == 0 ? "ten sections (a section grows with the document)" : "sections of about ten pages");
        std::printf("  %-46s %6d pp %6d pp %6d pp\n", "microseconds per operation at the last page", pageCounts[0],
                    pageCounts[1], pageCounts[2]);
        for (int k = 0; k < kCount; ++k) {
            std::printf("  %-46s", kNames[k]);
            for (const std::vector<double>& column : figures)
                std::printf(" %9.2f", column[static_cast<size_t>(k)]);
            std::printf("\n");
        }
    }
    return 0;
}
