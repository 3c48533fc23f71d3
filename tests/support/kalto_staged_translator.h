// The program's own translator as the staged tree holds it: the built-in
// dictionaries (there is no word list beside the staged tree) and the staged
// liblouis tables, with Cantonese as the mode for new text. For tests that
// check what a user would see; the engines' tests use the fixture
// dictionaries instead (tests/translation/translator_fixture.h).
#ifndef KALTO_TESTS_SUPPORT_KALTO_STAGED_TRANSLATOR_H
#define KALTO_TESTS_SUPPORT_KALTO_STAGED_TRANSLATOR_H

#include "foundation/kalto_globals.h"
#include "translation/kalto_translator.h"

// False when the translator could not start.
inline bool StartStagedTranslator()
{
    DefaultDocumentMode = TranslationMode::Cantonese;
    DefaultPhraseMode = TranslationMode::Cantonese;
    SetExecutableDirectory(ByteString(KALTO_STAGE_DIR "/"));
    return InitTranslator(DictionaryDirectory, ExecutableDirectory);
}

#endif
