// Fuzz target: the bytes of a plain file as opening or importing decodes them
// (encoding guess, stray NUL bytes, conversion). The text must come out as
// well-formed UTF-8 without NUL bytes.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/kalto_plain_file.h"
#include "foundation/kalto_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(kMaxPlainFileBytes))
        return 0;
    ByteString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!DecodePlainText(text))
        std::abort();
    if (std::memchr(text.Data(), '\0', static_cast<size_t>(text.Length())))
        std::abort();
    ByteString checked(text);
    ValidateUtf8(checked);
    if (checked != text)
        std::abort();
    return 0;
}
