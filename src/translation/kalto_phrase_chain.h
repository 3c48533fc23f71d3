// Building the detached phrase chains that the translation engines return:
// new phrase nodes appended one behind the other, and the separator runs of
// blanks that both Cantonese directions turn into phrases of their own.
#ifndef KALTO_TRANSLATION_KALTO_PHRASE_CHAIN_H
#define KALTO_TRANSLATION_KALTO_PHRASE_CHAIN_H

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

// A new unlinked phrase node: not locked, no bookmark, no line breaks.
DocNode* NewPhraseNode(ByteString braille, ByteString text, TranslationMode mode);
// A new phrase node linked right behind after; the new node.
DocNode* AppendPhrase(DocNode* after, ByteString braille, ByteString text, TranslationMode mode);
// The last node reached from node over valid next links (node itself when
// nothing follows).
DocNode* ChainTail(DocNode* node);
// Bytes of the run of blanks and ideographic spaces (U+3000) at the start,
// with the continuation bytes inside it; 0 when the bytes do not start with
// one. characters receives the number of blanks and ideographic spaces.
int SeparatorRun(const char* bytes, int length, int& characters);
// Number of blanks from pos on.
int BlanksAt(const ByteString& s, int pos);
// Bytes of the character at the start: its lead byte and the continuation
// bytes that follow, within length.
int CharacterLength(const char* bytes, int length);

#endif
