// The long document the document benchmarks share: a 40 by 26 page, mixed
// paragraphs (plain, indented, centred, spaced, hyphenated words), several
// sections with headers and footers, one of them with two fields.
#ifndef KALTO_BENCH_DOCUMENT_BENCH_DOCUMENT_H
#define KALTO_BENCH_DOCUMENT_BENCH_DOCUMENT_H

#include <algorithm>
#include <chrono>

#include "document/kalto_klt_file.h"

// A small deterministic generator, so every run builds the same document.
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

// Replaces the document by one of the given number of paragraphs in the
// given number of sections (ten unless said), laid out.
void BuildDocument(KltFile& doc, int paragraphs, int sections = 10);
// Paragraphs needed for at least the given number of pages.
int ParagraphsFor(int pages, int sections = 10);

// The best time, in milliseconds, of the given number of calls of f.
template <typename F>
double Best(int runs, F f)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        f();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

#endif
