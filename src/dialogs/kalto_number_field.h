// Numbers typed into dialog fields. Every dialog reads its number fields
// here, so they all take the same text the same way.
#ifndef KALTO_DIALOGS_KALTO_NUMBER_FIELD_H
#define KALTO_DIALOGS_KALTO_NUMBER_FIELD_H

#include "foundation/kalto_string.h"

// The number at the start of a field's UTF-8 text, read as the C library's
// atoi reads it: leading white space, an optional sign, decimal digits up to
// the first other byte; no digits read as 0 ("3x" is 3, "x3" is 0). A number
// beyond the range of int is held at INT_MIN or INT_MAX rather than
// overflowing, so it still fails every upper or lower bound.
int ReadFieldNumber(const char* text);
inline int ReadFieldNumber(const ByteString& text)
{
    return ReadFieldNumber(text.Data());
}

// A field that may be left blank: only an empty text is unspecified (a text
// of blanks is not; it reads as 0).
struct OptionalNumber {
    int value;  // 0 when unspecified
    bool unspecified;
};
OptionalNumber ReadOptionalNumber(const ByteString& text);

// value formatted as the dialogs show numbers ("%ld").
ByteString FieldNumberText(long long value);

#endif
