// The translator as the fuzz targets run it, set up once per process:
// punctuation list, staged liblouis tables and the fixture dictionaries, or
// the program's own built-in dictionaries.
#ifndef KALTO_TESTS_TRANSLATION_FUZZ_TRANSLATOR_SETUP_H
#define KALTO_TESTS_TRANSLATION_FUZZ_TRANSLATOR_SETUP_H

#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/kalto_node.h"
#include "fixture_dictionaries.h"
#include "foundation/kalto_globals.h"
#include "translation/kalto_english.h"
#include "translation/kalto_punctuation.h"
#include "translation/kalto_translator.h"

struct FuzzTranslator {
    FuzzTranslator() : dictionaries(FixtureTextEntries(), FixtureBrailleEntries())
    {
        BuildPunctuationList();
        if (!InitEnglishTables(ByteString(StagedDictionaryFolder().c_str())))
            std::abort();  // a run without English would miss half of the engines
    }
    ~FuzzTranslator()
    {
        CloseEnglishTables();
        FreePunctuationList();
    }
    InstalledDictionaries dictionaries;
};

// The translator as the program runs it: the built-in dictionaries (no word
// list lies beside the staged program) and the staged liblouis tables.
struct ProgramTranslator {
    ProgramTranslator()
    {
        SetExecutableDirectory(ByteString(StagedProgramFolder().c_str()));
        if (!InitTranslator(DictionaryDirectory, ExecutableDirectory))
            std::abort();
    }
    ~ProgramTranslator() { CloseTranslator(); }
};

// The modes a first input byte selects: Cantonese and each English mode.
inline TranslationMode FuzzMode(uint8_t selector)
{
    static const TranslationMode modes[] = {TranslationMode::Cantonese, TranslationMode::UsGrade1,
                                            TranslationMode::UsGrade2,  TranslationMode::UebGrade1,
                                            TranslationMode::UebGrade2, TranslationMode::ComputerBraille};
    return modes[selector % 6];
}

// The braille (or the text) of the chain's phrases put together.
inline std::string Joined(const DocNode* chain, PaneKind pane)
{
    std::string joined;
    for (const DocNode* node = chain; node; node = node->Next()) {
        const ByteString& side = node->AsPhrase()->GetString(pane);
        joined.append(side.Data(), static_cast<size_t>(side.Length()));
    }
    return joined;
}

// Maps every position of every phrase both ways, which must stay inside the
// phrase.
inline void CheckPositions(const DocNode* chain)
{
    for (const DocNode* node = chain; node; node = node->Next()) {
        const Phrase* phrase = node->AsPhrase();
        if (!phrase)
            std::abort();
        int cells = phrase->braille.CharCount();
        int characters = phrase->text.CharCount();
        for (int pos = 0; pos <= cells; ++pos) {
            int t = BrailleToTextPos(*phrase, pos);
            if (t < 0 || t > characters)
                std::abort();
        }
        for (int pos = 0; pos <= characters; ++pos) {
            int b = TextToBraillePos(*phrase, pos);
            if (b < 0 || b > cells)
                std::abort();
        }
    }
}

#endif
