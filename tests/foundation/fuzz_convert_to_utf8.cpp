// Fuzz target: conversion of imported text to UTF-8. The first byte picks the
// source character set among the names detection returns and the word list's
// "BIG5-HKSCS"; the rest is the text. The result must be well-formed UTF-8.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "foundation/kalto_charset.h"
#include "foundation/kalto_text.h"

namespace {

const char* const kSources[] = {"UTF-8",    "UTF-16LE",  "UTF-16BE", "UTF-32LE",
                                "UTF-32BE", "BIG5HKSCS", "GBK",      "BIG5-HKSCS"};
const size_t kSourceCount = sizeof kSources / sizeof kSources[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > INT_MAX)
        return 0;
    const char* from = kSources[data[0] % kSourceCount];
    ByteString text(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    if (!ConvertToUtf8(text, from))
        std::abort();
    ByteString checked(text);
    ValidateUtf8(checked);
    if (checked != text)
        std::abort();
    return 0;
}
