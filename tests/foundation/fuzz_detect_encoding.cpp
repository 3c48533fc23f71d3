// Fuzz target: encoding detection over arbitrary file contents.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/kalto_charset.h"

namespace {

// The closed list of answers this target accepts; a name that detection newly returns must be
// added here, or the run aborts.
const char* const kNames[] = {"UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", "BIG5HKSCS", "GBK"};

bool IsKnownName(const char* name)
{
    for (const char* known : kNames) {
        if (std::strcmp(name, known) == 0)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        return 0;
    const char* name = detect_encoding(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // Null is tested first, because strcmp needs a real string.
    if (!name || !IsKnownName(name))
        std::abort();
    return 0;
}
