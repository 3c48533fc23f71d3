// Text utilities over ByteString shared by the document, the translator and
// the panes: split and join, blanks, UTF-8 decoding and clean-up, line ends,
// full-width folding, wide strings and the debug trace.
#ifndef KALTO_FOUNDATION_KALTO_TEXT_H
#define KALTO_FOUNDATION_KALTO_TEXT_H

#include <string>

#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

int SplitString(PtrArray<ByteString>& target, const char* text, const char* separator);
void JoinStrings(ByteString& target, const PtrArray<ByteString>& parts, const char* separator);
ByteString& TrimSpaces(ByteString& s);
int CountLeadingSpaces(const ByteString& s);
int CountTrailingSpaces(const ByteString& s);
void PadTrailingSpaces(ByteString& target, const ByteString& model);
int MatchPrefix(const char* bytes, int length, const char* prefix);
// Bytes of a candidate list (NUL-terminated) before its first TAB or "|":
// the first candidate's word or reading.
int FirstCandidateLength(const char* candidates);
void KeepFirstCandidate(ByteString& candidates);

// Code point of the first character, or 0 for an empty, malformed or overlong one.
unsigned int DecodeUtf8(const ByteString& s);
unsigned int DecodeUtf8Bytes(const char* bytes, int length);
// Appends the UTF-8 form of a code point (the caller keeps it valid).
void AppendUtf8(ByteString& out, unsigned int codePoint);
// Byte count a lead byte announces by its top bits (1 for ASCII, up to 6 for
// the old long forms), or 0 for a byte that cannot start a sequence.
int Utf8LeadLength(unsigned char lead);
int StripInvalidUtf8Buffer(char* bytes, int length);
void StripInvalidUtf8(ByteString& s);
void UnifyLineEnds(ByteString& s);
// Empties the string unless it is well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
void ValidateUtf8(ByteString& s);
// Drops every byte that is not part of a well-formed UTF-8 character in the
// sense of ValidateUtf8, keeping the rest in order.
void StripIllFormedUtf8(ByteString& s);
// UTF-16 for accessibility clients; characters above U+FFFF become surrogate pairs.
std::u16string Utf8ToBstr(const ByteString& s);
// The path in the file system's encoding; UTF-8 systems take it unchanged.
ByteString Utf8ToFileName(const ByteString& path);

ByteString ToFullWidth(const char* bytes, int length);
ByteString FromFullWidth(const char* bytes, int length);
// The ASCII character that FromFullWidth folds the character at the start
// into (a full-width form, or the ideographic space into a blank), or -1.
int FullWidthToAscii(const char* bytes, int length);

void EnableDebugTrace();
bool IsDebugTraceEnabled();
[[gnu::format(printf, 1, 2)]] void DebugPrint(const char* format, ...);

#endif
