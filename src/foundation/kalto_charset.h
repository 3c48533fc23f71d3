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
// that set cannot hold are dropped, and dropped (when given) becomes how
// many were. Returns false, with text unchanged, when no converter opens or
// the output cannot be allocated.
bool ConvertFromUtf8(ByteString& text, const char* to, int* dropped = nullptr);

// Guesses the encoding of a text file's bytes from its byte-order mark or, in
// the first 128,000 bytes, its byte patterns. Returns one of the constant names
// "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", "BIG5HKSCS", "GBK",
// which iconv understands. Never fails; an empty buffer gives "UTF-8".
const char* detect_encoding(const char* buffer, int size);

#endif
