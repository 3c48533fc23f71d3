/*
 * Defines the process-wide translation defaults and derives the dictionary folder from the
 * executable's, so both folders end in a slash.
 */
#include "foundation/kalto_globals.h"

TranslationMode DefaultPhraseMode = TranslationMode::Cantonese;
TranslationMode DefaultDocumentMode = TranslationMode::Cantonese;
ByteString ExecutableDirectory;
ByteString DictionaryDirectory;

void SetExecutableDirectory(const ByteString& folder)
{
    ExecutableDirectory = folder;
    // An empty folder becomes "/", which makes the dictionary folder "/dict/".
    if (ExecutableDirectory.Length() == 0 || ExecutableDirectory.At(ExecutableDirectory.Length() - 1) != '/')
        ExecutableDirectory.AppendChar('/');
    DictionaryDirectory = ExecutableDirectory;
    DictionaryDirectory.InsertCString(DictionaryDirectory.Length(), "dict/");
}
