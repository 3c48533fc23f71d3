// The long document the document benchmarks share: a 40 by 26 page, mixed
// paragraphs (plain, indented, centred, spaced, hyphenated words), several
// sections with headers and footers, one of them with two fields.
#ifndef KALTO_BENCH_DOCUMENT_BENCH_DOCUMENT_H
#define KALTO_BENCH_DOCUMENT_BENCH_DOCUMENT_H

#include "../foundation/bench_timing.h"
#include "document/kalto_klt_file.h"

// Replaces the document by one of the given number of paragraphs in the
// given number of sections (ten unless said), laid out.
void BuildDocument(KltFile& doc, int paragraphs, int sections = 10);
// Paragraphs needed for at least the given number of pages.
int ParagraphsFor(int pages, int sections = 10);

// Raises the generation as pagination does, without paginating: whatever
// caches by it starts cold.
struct GenerationBump {
    explicit GenerationBump(KltFile& doc) { ++doc.generation_; }
};

#endif
