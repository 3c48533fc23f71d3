// Test helpers: text samples in other character sets, made with the C
// library's iconv directly so that they do not depend on the code under test.
#ifndef KALTO_TESTS_FOUNDATION_CHARSET_SAMPLES_H
#define KALTO_TESTS_FOUNDATION_CHARSET_SAMPLES_H

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

#include "foundation/kalto_string.h"

namespace kalto_test {

inline std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

// utf8 in charset; the sample must be fully representable there.
inline std::string Encode(const std::string& utf8, const char* charset)
{
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "no converter to " << charset;
        return std::string();
    }
    std::string out(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* end = &out[0];
    size_t room = out.size();
    if (iconv(cd, &in, &inLeft, &end, &room) == static_cast<size_t>(-1) ||
        iconv(cd, nullptr, nullptr, &end, &room) == static_cast<size_t>(-1))
        ADD_FAILURE() << "sample does not convert to " << charset;
    iconv_close(cd);
    out.resize(out.size() - room);
    return out;
}

}  // namespace kalto_test

#endif
