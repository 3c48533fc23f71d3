// English braille through liblouis: one table per English translation mode,
// text and braille cut into one phrase per word with the position maps that
// liblouis returns, and positions mapped inside an English phrase.
#ifndef KALTO_TRANSLATION_KALTO_ENGLISH_H
#define KALTO_TRANSLATION_KALTO_ENGLISH_H

#include <vector>

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

// The table file of each English mode, in the folder given to InitEnglishTables.
struct EnglishTable {
    TranslationMode mode;
    const char* file;
};
const int kEnglishTableCount = 5;
extern const EnglishTable EnglishTables[kEnglishTableCount];

// Keeps the paths of the five tables in the dictionary folder (UTF-8, ending
// in a path separator). True only when every table exists there and compiles:
// a table that does not compile would turn all English into nothing. A folder
// whose name holds a comma is refused, since liblouis reads a comma as the
// separator of a table list. On failure no path is kept.
bool InitEnglishTables(const ByteString& dictionaryDirectory);
// Forgets the paths and releases every table liblouis has loaded.
void CloseEnglishTables();
// The table path of an English mode; null for any other mode or before
// InitEnglishTables.
const char* EnglishTablePath(TranslationMode mode);

// The most units (characters or cells) handed to liblouis in one call, and
// the most of them in a row without a letter: a longer input goes in pieces
// that end where the cut changes nothing liblouis writes (256 and 64 unless
// set). The tests raise both above any input to compare with liblouis over
// the whole. Forgets the runs kept; the limits before.
struct LouisPieceLimits {
    int units;
    int runUnits;
};
LouisPieceLimits SetLouisPieceLimits(LouisPieceLimits limits);

// Translates the run of ASCII and full-width characters at the start of the
// text and appends one phrase per braille word behind after. The bytes of
// text taken (0 when none: no table for the mode, no such run, or liblouis
// failed).
int EnglishTextToPhrases(TranslationMode mode, DocNode* after, const char* bytes, int length);
// Back-translates the braille and appends one phrase per braille word behind
// after; the braille of the phrases is the input unchanged. The braille
// length, or 0 with no phrase when there is no table or liblouis failed.
int EnglishBrailleToPhrases(TranslationMode mode, DocNode* after, const char* braille, int length);
// A new phrase node behind node with the braille, the text (the braille when
// the text is empty) and the mode. The braille is padded with blanks until it
// ends in as many blanks as the text, or with padText the text until it ends
// in as many as the braille. The new node.
DocNode* InsertPhraseAfter(DocNode* node, const ByteString& braille, const ByteString& text, TranslationMode mode,
                           bool padText);

// Positions in characters inside an English phrase, by translating its text
// again; a position liblouis cannot place maps to 0 before the end of its
// side and to the other side's length at the end.
int EnglishBraillePosToTextPos(const Phrase& phrase, int braillePos);
int EnglishTextPosToBraillePos(const Phrase& phrase, int textPos);
// EnglishBraillePosToTextPos of every braille position from 0 to the
// braille's length in bytes, from one translation of the text.
std::vector<int> EnglishBrailleToTextPositions(const Phrase& phrase);

#endif
