/*
 * Fills a document with random sections, fields, paragraphs and phrases, and finds how many
 * paragraphs a wanted number of pages takes. BuildDocument empties the chain between its end
 * markers, then adds each node before the tail, so the order of the calls alone places phrases
 * under their paragraph, field and section. Layout runs once, after the last node. ParagraphsFor
 * rebuilds a probe document at least twice, so it is costly and belongs outside timed code.
 */
#include "bench_document.h"

#include "document/kalto_header.h"

namespace {

ByteString Word(Random& random)
{
    static const char kCells[] = "abcdefghijklmnopqrstuvwxyz";
    ByteString word;
    int length = 2 + random.Next(7);
    for (int i = 0; i < length; ++i)
        word.AppendChar(kCells[random.Next(26)]);
    // About one word in twelve gets a hyphen and a second word, which may itself grow the same
    // way.
    if (random.Next(12) == 0) {
        word.AppendChar('-');
        word.Insert(word.Length(), Word(random));
    }
    return word;
}

void Add(KltFile& doc, DocNode* node)
{
    DocNode::InsertBefore(node, node, doc.Tail());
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

}  // namespace

// Sections of equal share; the fourth of every ten has two fields, the
// others one, and every third starts a new page and brings its own header.
void BuildDocument(KltFile& doc, int paragraphs, int sections)
{
    // The document's markers stay; everything between them goes.
    for (DocNode* n = doc.Head()->Next(); n != doc.Tail(); n = doc.Head()->Next()) {
        // The loop asks the head for its next node again after each delete, so n must have left
        // the chain by then.
        n->Dispose();
        delete n;
    }
    Random random;
    for (int s = 0; s < sections; ++s) {
        SectionInfo* info = new SectionInfo;
        if (s % 3 == 0) {
            info->pageBreak = PAGE_BREAK_BEFORE;
            info->header = MakeHeaderList("", "", "$page");
        }
        if (s == 5)
            info->footer = MakeHeaderList("$count", "", "");
        Add(doc, DocNode::InitSection(info));
        int fields = s % 10 == 3 ? 2 : 1;
        for (int f = 0; f < fields; ++f) {
            ColumnInfo* column = new ColumnInfo;
            if (fields == 2 && f == 0)
                column->width = 18;
            if (f == 1)
                column->padding = 2;
            Add(doc, DocNode::InitColumn(column));
            // The shorter second field holds a third of the paragraphs.
            int share = paragraphs / sections / (f == 1 ? 3 : 1);
            // With 2,000 paragraphs in ten sections a field gets 200, and the one second field
            // 2000 / 10 / 3 = 66, so 2,066 are added in all.
            for (int p = 0; p < share; ++p)
                AddParagraph(doc, random);
        }
    }
    doc.Relayout();
}

int ParagraphsFor(int pages, int sections)
{
    KltFile probe;
    BuildDocument(probe, 2000, sections);
    // A first estimate by proportion: if 2,000 paragraphs fill 400 pages, 1,000 pages start at
    // 5,000.
    int paragraphs = static_cast<int>(2000.0 * pages / probe.Pages().Count());
    for (;;) {
        BuildDocument(probe, paragraphs, sections);
        if (probe.Pages().Count() >= pages)
            return paragraphs;
        // Grows by about 1%, as from 5,000 to 5,051; the added 1 keeps counts below 100 moving.
        paragraphs += paragraphs / 100 + 1;
    }
}
