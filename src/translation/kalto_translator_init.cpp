/*
 * Starts and stops the English tables, the dictionaries and the punctuation list together.
 */
#include "translation/kalto_dictionary.h"
#include "translation/kalto_english.h"
#include "translation/kalto_punctuation.h"
#include "translation/kalto_translator.h"

bool InitTranslator(const ByteString& dictionaryDirectory, const ByteString& executableDirectory)
{
    // A step that fails keeps the later ones from running; nothing is released here.
    return InitEnglishTables(dictionaryDirectory) && LoadDictionaries(dictionaryDirectory, executableDirectory) &&
           BuildPunctuationList();
}

void CloseTranslator()
{
    CloseEnglishTables();
    CloseDictionaries();
    FreePunctuationList();
}
