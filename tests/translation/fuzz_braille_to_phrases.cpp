// Random bytes as braille, in mode 'C' and the English modes. The first byte
// picks the mode and the two flags; in mode 'C' every byte must end up in
// some phrase.
#include <string>
#include <vector>

#include "fuzz_translator_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    if (size == 0 || size > 4096)
        return 0;
    TranslationMode mode = FuzzMode(data[0]);
    bool previousBlank = data[0] & 0x40, pad = data[0] & 0x80;
    // An exact-size copy, so that reading past the length is caught.
    std::vector<char> braille(data + 1, data + size);
    int length = static_cast<int>(braille.size());
    DocNode* chain = BrailleToPhrases(braille.data(), length, mode, previousBlank, pad);
    if (mode == TranslationMode::Cantonese &&
        Joined(chain, PaneKind::Braille) != std::string(braille.begin(), braille.end()))
        std::abort();
    CheckPositions(chain);
    FreeNodeList(chain);
    ByteString out;
    BrailleToText(out, braille.data(), length, mode, previousBlank, pad);
    return 0;
}
