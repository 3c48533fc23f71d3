// Clean-up of typed, pasted and imported input before translation, and the
// small phrase helpers that every translation mode shares.
#ifndef KALTO_TRANSLATION_KALTO_INPUT_FILTER_H
#define KALTO_TRANSLATION_KALTO_INPUT_FILTER_H

#include <vector>

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"

// Two blanks: what both filters put in place of a TAB.
extern const ByteString TabSpaces;

// The character before the text filter's current position.
enum TextContext {
    CONTEXT_BLANK = -1,  // a blank, a line feed, or no neighbour to go by
    CONTEXT_LATIN = 0,   // letters, ASCII punctuation, other narrow characters
    CONTEXT_WIDE = 1,    // Chinese characters and full-width forms
};

// Braille input reduced to what a braille pane holds: TAB becomes two blanks,
// line feed, form feed and 0x20-0x7F stay (capitals lowered), the rest goes.
ByteString NormaliseBraille(const char* bytes, int length);
// Text input without invisible characters and typographic quotes; with the
// Cantonese flag, ASCII punctuation after Chinese text becomes full-width and
// corner brackets after Latin text become ASCII quotes. context is a
// TextContext describing the character before the text.
ByteString NormaliseText(const char* bytes, int length, bool cantonese, int context);
// True when the character at the start is ASCII or a full-width form that
// FromFullWidth folds.
bool IsFoldableChar(const char* bytes, int length);
// Turns the text of every phrase of node's chain full-width; the chain's last
// node (null for null).
DocNode* PhrasesToFullWidth(DocNode* node);
// Folds imported Cantonese braille in place (syllable_normalise_braille).
void NormaliseCantoneseBraille(ByteString& braille);
// Positions (in characters) at the ends of a phrase and inside its trailing
// blanks, which map one for one from the end; -1 for any other position.
int BlankBrailleToTextPos(const Phrase& phrase, int braillePos);
int BlankTextToBraillePos(const Phrase& phrase, int textPos);
// BlankBrailleToTextPos of every braille position from 0 to the braille's
// length in bytes.
std::vector<int> BlankBrailleToTextPositions(const Phrase& phrase);

#endif
