// Cantonese braille across phrase boundaries: whether a braille blank
// separates two neighbouring phrases, and where a line may end inside a
// Cantonese phrase.
#ifndef KALTO_TRANSLATION_KALTO_WORD_SPACE_H
#define KALTO_TRANSLATION_KALTO_WORD_SPACE_H

#include "document/kalto_klt_file.h"
#include "document/kalto_node.h"
#include "foundation/kalto_string.h"

// True when the braille reading of the text has a blank right after its first
// syllable or first punctuation mark.
bool FirstSyllableEndsWord(const ByteString& text);
// True when a braille blank must separate the two phrases (at least one of
// them in mode 'C').
bool NeedsCantoneseWordSpace(const Phrase& first, const Phrase& second);
// The edition's phrase-fitting rule, with the contract of KltFile::FitPhrase
// without force: fits as much of the phrase from pos as room allows, moving
// pos on and room down by what fitted and leaving in trailing the blanks that
// close it; true when the rest of the phrase fitted. A 'C' phrase breaks only
// between syllables and marks, keeps the middle and closing marks that begin
// a following 'C' phrase on its line and never ends a line with an opening
// mark; other phrases take the document's base rule, except that a number
// that would fill the line moves down with a following 。 or 、. pos must lie
// before the end of the phrase's braille.
bool WrapCantonesePhrase(KltFile& document, DocNode* node, int& pos, int& room, int& trailing);

#endif
