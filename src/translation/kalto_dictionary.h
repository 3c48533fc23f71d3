// The four Cantonese dictionaries: two built into the program, two compiled
// from the user's word list. Opened once at start-up, closed at exit.
#ifndef KALTO_TRANSLATION_KALTO_DICTIONARY_H
#define KALTO_TRANSLATION_KALTO_DICTIONARY_H

#include <cstddef>
#include <cstdint>

#include "foundation/kalto_string.h"
#include "translation/kalto_ptree.h"

// Process-wide reader handles; null when that dictionary is not open (a
// match on a null reader finds nothing).
extern PtreeReader* DefaultBrailleDictionary;  // braille -> candidate words
extern PtreeReader* DefaultTextDictionary;     // word -> braille readings
extern PtreeReader* UserBrailleDictionary;
extern PtreeReader* UserTextDictionary;

// Defined here so that the build-time generator writes the titles the
// program checks.
constexpr char DefaultBrailleTitle[] = "KAlto default braille dictionary";
constexpr char DefaultTextTitle[] = "KAlto default text dictionary";
constexpr char UserBrailleTitle[] = "KAlto user braille dictionary";
constexpr char UserTextTitle[] = "KAlto user text dictionary";
constexpr char UserWordListName[] = "user_dic.txt";     // beside the executable
constexpr char UserBrailleFileName[] = "user_brl.dic";  // in the dictionary folder
constexpr char UserTextFileName[] = "user_txt.dic";     // in the dictionary folder

// A dictionary block held in memory, with the filter of its key prefixes
// that the build made (null: the reader builds it at its first match).
struct DictionaryBlock {
    const void* data;
    size_t size;
    const uint64_t* filter = nullptr;
    size_t filterWords = 0;
};

// The blocks built into the program.
DictionaryBlock DefaultBrailleBlock();
DictionaryBlock DefaultTextBlock();

// True when the word list does not exist, or both compiled files exist and
// the list is not newer than either of them.
bool IsUserDictionaryCurrent(const char* listPath, const char* braillePath, const char* textPath);
// Compiles the user word list when it has changed and opens the four
// dictionaries; true when both default dictionaries are open. Both folders
// are UTF-8 and end in a path separator. When the dictionary folder cannot
// take the compiled files, they go to the per-user data folder and are read
// from there.
bool LoadDictionaries(const ByteString& dictionaryDirectory, const ByteString& executableDirectory);
// LoadDictionaries over the given default blocks, with fallbackDirectory
// (UTF-8, ending in a separator; empty for none) in place of the per-user
// data folder.
bool OpenDictionaries(const DictionaryBlock& braille, const DictionaryBlock& text,
                      const ByteString& dictionaryDirectory, const ByteString& executableDirectory,
                      const ByteString& fallbackDirectory);
// Closes and forgets the four handles.
void CloseDictionaries();

#endif
