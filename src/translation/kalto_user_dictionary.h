// The user word list and its compilation into the two user dictionaries.
#ifndef KALTO_TRANSLATION_KALTO_USER_DICTIONARY_H
#define KALTO_TRANSLATION_KALTO_USER_DICTIONARY_H

#include <cstdio>

#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"
#include "translation/kalto_ptree.h"

// One key of a dictionary being compiled, with its values in the order of
// first appearance and without duplicates.
struct UserDictEntry {
    ByteString key;
    PtrArray<ByteString> values;
};

// Both maps are kept sorted by key in byte order.
struct UserWordList {
    PtrArray<UserDictEntry> brailleMap;  // braille -> words
    PtrArray<UserDictEntry> textMap;     // word -> braille
};

// Adds one line of the word list: braille, TAB, then columns of words
// separated by single blanks. The line is UTF-8 or else Big-5 (HKSCS). The
// braille is taken in the form typed braille has (NormaliseBraille); lines
// without braille, and keys longer than a dictionary holds, are skipped.
void AddWordListLine(UserWordList& list, const ByteString& line);
// Adds every line of the stream.
void ReadWordList(FILE* stream, UserWordList& list);

// Inserts the entries of a map, in descending key order, with their values
// joined by TAB; false when the writer fails.
bool InsertUserDictEntries(PtreeWriter* writer, const PtrArray<UserDictEntry>& map);

// Compiles the word list (all paths in the file-name encoding) into the two
// dictionary files. Each is written under a temporary name and renamed when
// both are complete; on any failure neither file is left, so that the next
// start compiles again. A list that cannot be opened gives two empty
// dictionaries.
bool CompileUserDictionaries(const char* listPath, const char* braillePath, const char* textPath);

#endif
