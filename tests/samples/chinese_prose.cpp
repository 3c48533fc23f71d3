/*
 * Loads the sample text as raw bytes, converts it with OpenCC and re-encodes it through
 * ByteString. The first two steps report failure only as an empty string, so a caller has to test
 * for that.
 */
#include "chinese_prose.h"

#include <opencc.h>

#include <fstream>
#include <iterator>

#include "foundation/kalto_charset.h"
#include "foundation/kalto_string.h"

const char kFortunesPath[] = "/usr/share/games/fortunes/chinese";

std::string ReadFortunes()
{
    std::ifstream file(kFortunesPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string ToTraditional(const std::string& simplified)
{
    opencc_t converter = opencc_open("s2t.json");
    // opencc_open signals failure with the handle -1, so a test for null would let it through to
    // the conversion.
    if (converter == reinterpret_cast<opencc_t>(-1))
        return std::string();
    char* converted = opencc_convert_utf8(converter, simplified.data(), simplified.size());
    std::string out = converted ? converted : "";
    opencc_convert_utf8_free(converted);
    opencc_close(converter);
    return out;
}

std::string InCharset(const std::string& utf8, const char* charset)
{
    ByteString text(utf8.data(), static_cast<int>(utf8.size()));
    ConvertFromUtf8(text, charset);
    return std::string(text.Data(), static_cast<size_t>(text.Length()));
}
