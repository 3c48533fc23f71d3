// Parses random braille as a run of punctuation marks. The first byte picks
// the flags and the class of the mark before the run.
#include <cstdint>
#include <vector>

#include "translation/kalto_punctuation.h"

namespace {

struct ListGuard {
    ListGuard() { BuildPunctuationList(); }
    ~ListGuard() { FreePunctuationList(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ListGuard list;
    if (size == 0)
        return 0;
    bool previousBlank = data[0] & 1, pad = data[0] & 2;
    int previousClass = data[0] >> 2 & 3;
    // An exact-size copy, so that reading past the length is caught.
    std::vector<char> braille(data + 1, data + size);
    int length = static_cast<int>(braille.size());
    ByteString out;
    MatchBraillePunctuation(&out, braille.data(), length, previousBlank, pad);
    int consumed = 0, marks = 0;
    ParseBraillePunctuation(&out, consumed, marks, previousClass, braille.data(), length, previousBlank, pad);
    MatchPunctuationBraille(braille.data(), length);
    ByteString text;
    MatchTextPunctuation(text, braille.data(), length);
    return 0;
}
