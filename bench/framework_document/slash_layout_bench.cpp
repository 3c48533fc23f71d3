// The layout of one long English phrase full of print slashes in the
// edition's document, where every slash asks where the print has its slash,
// at phrase lengths that double.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "../translation/bench_translator.h"
#include "document/kalto_node.h"
#include "framework_document/kalto_file.h"
#include "translation/kalto_phrase_chain.h"
#include "translation/kalto_translator.h"

namespace {

// A new document whose only paragraph holds the phrases of the text, put in
// as an edit puts them; the paragraph.
DocNode* HoldOnly(KaltoFile& doc, const std::string& text, TranslationMode mode)
{
    doc.Open(nullptr);
    DocNode* chain = TextToPhrases(text.data(), static_cast<int>(text.size()), mode);
    DocNode* end = ChainTail(chain);
    DocNode* replaced = doc.Tail()->Prev();
    chain->prev = replaced->Prev();
    end->next = doc.Tail();
    doc.RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(), SelectionRange(chain, 0, nullptr, 0), nullptr);
    return chain->Prev();
}

// Milliseconds per layout of the paragraph, the mean of enough rounds to
// take a second or more (at least two).
double LayoutMilliseconds(KaltoFile& doc, DocNode* paragraph)
{
    int rounds = 0;
    auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    while (rounds < 2 || seconds < 1.0) {
        doc.LayoutParagraph(paragraph, doc.PageWidth());
        ++rounds;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds * 1000 / rounds;
}

// A phrase of "yes/no/" over and over (grade 2 "yes_/no_/", a print slash
// every four or five cells) in one paragraph of the edition's document, laid
// out on a 40-cell line. A Replace All relays the paragraph out once per
// match: 512 matches in the 3,000-cell word are 512 such layouts.
void SlashLayouts()
{
    std::unique_ptr<KaltoFile> doc(NewDocument(ByteString("/nonexistent/")));
    std::printf("layout of one grade 2 phrase with a print slash every 4.5 cells, 40-cell lines\n");
    std::printf("%8s %8s %12s %14s %16s\n", "cells", "slashes", "ms/layout", "us/cell", "512 layouts, s");
    for (int cells : {750, 1500, 3000, 6000, 12000}) {
        std::string text;
        while (static_cast<int>(text.size()) * 9 / 7 < cells)
            text += "yes/no/";
        DocNode* paragraph = HoldOnly(*doc, text, TranslationMode::UsGrade2);
        const Phrase* phrase = paragraph->Next()->AsPhrase();
        int length = phrase ? phrase->braille.Length() : 0;
        int slashes = 0;
        for (int i = 0; i < length; ++i)
            slashes += phrase->braille.Data()[i] == '/';
        double ms = LayoutMilliseconds(*doc, paragraph);
        std::printf("%8d %8d %12.3f %14.3f %16.2f\n", length, slashes, ms, ms * 1000 / length, ms * 512 / 1000);
    }
}

}  // namespace

int main()
{
    if (!StartStagedTranslator())
        return 1;
    SlashLayouts();
    CloseTranslator();
    return 0;
}
