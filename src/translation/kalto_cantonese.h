// The Cantonese dictionary engines: braille cut into words by longest match
// over the braille-keyed dictionaries, text cut into words over the
// text-keyed ones and joined into words of the braille dictionary, with the
// stretches neither can read handed to the English engine.
#ifndef KALTO_TRANSLATION_KALTO_CANTONESE_H
#define KALTO_TRANSLATION_KALTO_CANTONESE_H

#include <vector>

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"
#include "translation/kalto_ptree.h"

// ---- Both directions ----

// Length of the longer match of the user and the default dictionary at the
// start of the bytes, cut to length (with pad the byte at bytes[length] is
// read too); 0 when neither matches. candidates (when given) receives the
// value of the longer match, or on matches of equal length the user's value,
// a TAB and the default's.
int MatchUserAndDefault(ByteString* candidates, PtreeReader* user, PtreeReader* dflt, const char* bytes, int length,
                        bool pad);
// The same match without a copy: first receives the value whose candidates
// come first, second the default's value on matches of equal length and null
// otherwise. Both stay valid while the dictionaries stay open.
int MatchUserOrDefault(PtreeReader* user, PtreeReader* dflt, const char* bytes, int length, bool pad,
                       const char*& first, const char*& second);

// ---- Braille to text ----
// previousBlank: a blank stands before the bytes, so an opening mark may
// start them. pad: the input counts as followed by a blank, so dictionary
// keys ending in a blank match at its end and a closing mark may end it.

// Length of the longest match of the user and default braille dictionaries or
// of the punctuation parser at the start; out (when given) receives its
// candidate list. With pad, the byte at bytes[length] is read and must be a
// blank.
int MatchBrailleDictionaries(ByteString* out, const char* bytes, int length, bool previousBlank, bool pad);
// Length of the first word, looking one word ahead so that a shorter first
// word wins when the two words after it cover more; out (when given)
// receives its candidates. Reads only the given bytes.
int SegmentBraille(ByteString* out, const char* bytes, int length, bool previousBlank, bool pad);
// Appends behind after one phrase per separator run (in englishMode) and per
// Cantonese word ('C'), with the stretches that are not Cantonese
// back-translated in englishMode; every byte ends up in some phrase. Returns
// length.
int MixedBrailleToPhrases(TranslationMode englishMode, DocNode* after, const char* bytes, int length,
                          bool previousBlank, bool pad);
// Cells of the unit of Cantonese braille at pos: a syllable, else a
// punctuation mark, else one cell; 0 at or past the end.
int CantoneseUnitCells(const ByteString& braille, int pos);
// Positions in a 'C' phrase: cells of the braille against characters of the
// text, one character per syllable or mark.
int CantoneseBraillePosToTextPos(const Phrase& phrase, int braillePos);
int CantoneseTextPosToBraillePos(const Phrase& phrase, int textPos);
// CantoneseBraillePosToTextPos of every braille position from 0 to the
// braille's length, in one walk over it.
std::vector<int> CantoneseBrailleToTextPositions(const Phrase& phrase);

// ---- Text to braille ----

// Length of the punctuation run or of the longest word of the user and
// default text dictionaries at the start of the text; out receives its
// braille, or the readings (the user's first) separated by TAB.
int MatchTextDictionaries(ByteString& out, const char* bytes, int length);
// Appends behind after one phrase per separator run (in englishMode) and per
// word of the text dictionaries ('C'), up to the first character found
// nowhere, then joins neighbouring phrases into words of the default braille
// dictionary. The bytes turned into phrases. Nodes behind after may be
// replaced: find the chain's end again from after.
int CantoneseTextToPhrases(TranslationMode englishMode, DocNode* after, const char* bytes, int length);
// Replaces runs of phrases from first on by one phrase (in mode) wherever
// their joined braille is a key of the dictionary and one of its words equals
// their joined text. text is the text of the phrases from first on, braille
// their braille put together (length bytes).
void ApplyWordDictionary(DocNode* first, const char* text, const char* braille, int length, PtreeReader* dictionary,
                         TranslationMode mode);
// As CantoneseTextToPhrases, with English stretches translated in englishMode
// and any other character given the braille "???"; returns length.
int MixedTextToPhrases(TranslationMode englishMode, DocNode* after, const char* bytes, int length);

#endif
