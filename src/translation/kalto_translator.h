// The translation front end: text or braille of any translation mode turned
// into detached chains of new phrase nodes or into strings, positions mapped
// between the braille and the text of one phrase, the word-space rule between
// neighbouring phrases, and the start and stop of the whole translator.
//
// Translation modes: '1' Grade 1 U.S. English, '2' Grade 2 U.S. English, 'U'
// Grade 1 UEB, 'V' Grade 2 UEB, 'X' Computer Braille, 'C' Cantonese; 'M', 'm'
// and 'P' arrive only as data: their text is translated as 'C' and their
// braille yields no phrases.
//
// A detached chain's first node has no prev and its last no next; every node
// and its Phrase are new and belong to the caller, who splices the chain into
// a document or frees it (FreeNodeList). The translator is single-threaded:
// the dictionary readers keep their last match.
#ifndef KALTO_TRANSLATION_KALTO_TRANSLATOR_H
#define KALTO_TRANSLATION_KALTO_TRANSLATOR_H

#include <vector>

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

// Braille (braille ASCII, one byte per cell) to phrases. previousBlank: a
// blank precedes the bytes; pad: treat them as followed by a blank (both only
// in mode 'C'). Length 0 gives one empty phrase in DefaultPhraseMode; null
// when nothing could be translated (braille in 'M', 'm' or 'P', or braille
// that liblouis refuses in an English mode).
DocNode* BrailleToPhrases(const char* braille, int length, TranslationMode mode, bool previousBlank, bool pad);
// UTF-8 text to phrases. Cantonese is tried first at every position in every
// mode; English stretches take the mode's table ('2' for 'C', 'M', 'm' and
// 'P'). The texts of the chain's phrases put together are the input. Length 0
// gives one empty phrase in DefaultPhraseMode.
DocNode* TextToPhrases(const char* text, int length, TranslationMode mode);
// The candidates of the first braille segment (mode 'C') or the text of the
// first back-translated phrase; the braille bytes it covers, 0 with out empty
// when nothing was translated.
int BrailleToText(ByteString& out, const char* braille, int length, TranslationMode mode, bool previousBlank, bool pad);
// The braille of the first phrase (in mode 'C' all readings of the word when
// the text dictionaries match exactly that text); the text bytes it covers, 0
// with out empty when nothing was translated.
int TextToBraille(ByteString& out, const char* text, int length, TranslationMode mode);
// Positions in characters between the braille (cells) and the text (UTF-8
// characters) of one phrase; 0 maps to 0 and the end to the end.
int BrailleToTextPos(const Phrase& phrase, int braillePos);
int TextToBraillePos(const Phrase& phrase, int textPos);
// BrailleToTextPos of every braille position from 0 to the braille's length
// in bytes, at the cost of one: the English modes translate the text once.
std::vector<int> BrailleToTextPositions(const Phrase& phrase);
// True when a braille blank must separate the two neighbouring phrase nodes.
bool NeedsWordSpace(const DocNode* first, const DocNode* second);
// One new unlocked 'C' phrase node holding the braille and the texts of every
// phrase node of the chain from first on, or null when first is not a 'C'
// phrase. The chain stays the caller's.
DocNode* MergePhraseRun(const DocNode* first);

// Starts the translator: the five liblouis tables in dictionaryDirectory must
// exist and compile, the dictionaries open (the user word list lies in
// executableDirectory), and the punctuation list is built. Both folders are
// UTF-8 and end in a path separator. False at the first step that fails.
bool InitTranslator(const ByteString& dictionaryDirectory, const ByteString& executableDirectory);
// Releases the liblouis tables, the dictionaries and the punctuation list.
void CloseTranslator();

#endif
