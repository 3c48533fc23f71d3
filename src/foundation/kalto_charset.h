// Character sets of imported and exported text: conversion to and from UTF-8
// through iconv, and a guess at the encoding of a text file.
#ifndef KALTO_FOUNDATION_KALTO_CHARSET_H
#define KALTO_FOUNDATION_KALTO_CHARSET_H

#include "foundation/kalto_string.h"

// Replaces text (in the character set named from, as iconv spells it) by its
// UTF-8 form. Input that is invalid in the source set is dropped. Big-5 text
// ("BIG5HKSCS" or "BIG5-HKSCS", any case) first has 33 double-byte codes
// rewritten to the standard codes of the same characters. Returns false, with
// text unchanged, when no converter opens or the output cannot be allocated.
bool ConvertToUtf8(ByteString& text, const char* from);

// Replaces UTF-8 text by its form in the character set named to; characters
// that set cannot hold are dropped. Returns false, with text unchanged, when
// no converter opens or the output cannot be allocated.
bool ConvertFromUtf8(ByteString& text, const char* to);

#endif
