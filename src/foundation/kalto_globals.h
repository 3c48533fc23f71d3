// Process-wide values that start-up sets once and the document and the
// translator read.
#ifndef KALTO_FOUNDATION_KALTO_GLOBALS_H
#define KALTO_FOUNDATION_KALTO_GLOBALS_H

#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

// Translation mode of every phrase created empty or read without a valid mode.
extern TranslationMode DefaultPhraseMode;
// Translation mode for new text that a new or opened document starts with.
extern TranslationMode DefaultDocumentMode;
// Absolute folder of the executable in UTF-8, ending in a path separator.
extern ByteString ExecutableDirectory;
// ExecutableDirectory followed by "dict" and a path separator.
extern ByteString DictionaryDirectory;

// Sets ExecutableDirectory (adding the trailing separator when missing) and
// DictionaryDirectory beside it.
void SetExecutableDirectory(const ByteString& folder);

#endif
