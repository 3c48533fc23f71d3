// The four Cantonese dictionaries: two built into the program, two compiled
// from the user's word list. Opened once at start-up, closed at exit.
#ifndef KALTO_TRANSLATION_KALTO_DICTIONARY_H
#define KALTO_TRANSLATION_KALTO_DICTIONARY_H

#include "foundation/kalto_string.h"
#include "translation/kalto_ptree.h"

// Process-wide reader handles; null when that dictionary is not open (a
// match on a null reader finds nothing).
extern PtreeReader* DefaultBrailleDictionary;  // braille -> candidate words
extern PtreeReader* DefaultTextDictionary;     // word -> braille readings
extern PtreeReader* UserBrailleDictionary;
extern PtreeReader* UserTextDictionary;

// True when the word list does not exist, or both compiled files exist and
// the list is not newer than either of them.
bool IsUserDictionaryCurrent(const char* listPath, const char* braillePath, const char* textPath);
// Compiles the user word list when it has changed and opens the four
// dictionaries; true when both default dictionaries are open. Both folders
// are UTF-8 and end in a path separator.
bool LoadDictionaries(const ByteString& dictionaryDirectory, const ByteString& executableDirectory);
// Closes and forgets the four handles.
void CloseDictionaries();

#endif
