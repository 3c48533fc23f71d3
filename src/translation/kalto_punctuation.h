// Chinese punctuation in Cantonese braille: the three tables of marks, the
// spacing rule between marks, the parsers that both translation directions run
// before any dictionary, and the list of candidate texts per braille form.
#ifndef KALTO_TRANSLATION_KALTO_PUNCTUATION_H
#define KALTO_TRANSLATION_KALTO_PUNCTUATION_H

#include "document/kalto_node.h"
#include "foundation/kalto_string.h"

// One row of a punctuation table; name is null for a variant form of a mark
// that another row names. Each table ends with a row whose text is null.
struct PunctuationEntry {
    const char* text;     // UTF-8
    const char* braille;  // braille ASCII
    const char* name;     // UTF-8, or null
};

enum PunctuationClass {
    PUNCTUATION_NONE = 0,  // the end of a run of marks
    PUNCTUATION_MIDDLE = 1,
    PUNCTUATION_CLOSING = 2,
    PUNCTUATION_OPENING = 3,
};

extern const PunctuationEntry MiddleMarks[];
extern const PunctuationEntry ClosingMarks[];
extern const PunctuationEntry OpeningMarks[];
// [previous class][class]: 1 when one braille blank separates the two.
extern const unsigned char PunctuationSpacing[4][4];

// Braille form -> candidate texts: a detached chain of phrase nodes whose
// braille is a form and whose text lists "mark|name" for every named row with
// that braille, separated by TAB. Built once at start-up; null before.
extern DocNode* PunctuationList;

// Bytes of text taken by a run of marks at its start (0 when it starts with
// none); out receives the run's braille with its spacing.
int MatchTextPunctuation(ByteString& out, const char* text, int length);
// Parses a run of marks in braille after a mark of previousClass (a
// PunctuationClass). True when a run was parsed: its text is put in front of
// *out (when out is given) and consumed and marks grow by the bytes and marks
// taken. first: a blank stood before the bytes, so an opening mark may start
// them; pad: treat the input as followed by a blank.
bool ParseBraillePunctuation(ByteString* out, int& consumed, int& marks, int previousClass, const char* braille,
                             int length, bool first, bool pad);
// Bytes of braille taken by a run of marks at its start (0 when none); out,
// when given, receives the run's text or, for a single mark, its candidate
// list from the PunctuationList.
int MatchBraillePunctuation(ByteString* out, const char* braille, int length, bool previousBlank, bool pad);
// Text length of the first middle or closing mark (or opening mark) with
// which the text starts; 0 when none.
int MatchMiddleOrClosingMark(const char* text, int length);
int MatchOpeningMark(const char* text, int length);
// Braille length of the first mark (middle, then opening, then closing) with
// which the braille starts; 0 when none.
int MatchPunctuationBraille(const char* braille, int length);

// Builds the PunctuationList unless it exists; always true.
bool BuildPunctuationList();
void FreePunctuationList();

#endif
