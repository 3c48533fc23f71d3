// Random bytes as text, in mode 'C' and the English modes. The first byte
// picks the mode; the texts of the phrases put together must be the input.
#include <string>
#include <vector>

#include "fuzz_translator_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzTranslator translator;
    if (size == 0 || size > 4096)
        return 0;
    TranslationMode mode = FuzzMode(data[0]);
    // An exact-size copy, so that reading past the length is caught.
    std::vector<char> text(data + 1, data + size);
    int length = static_cast<int>(text.size());
    DocNode* chain = TextToPhrases(text.data(), length, mode);
    if (!chain || Joined(chain, PaneKind::Text) != std::string(text.begin(), text.end()))
        std::abort();
    CheckPositions(chain);
    for (const DocNode* node = chain; node && node->Next(); node = node->Next())
        NeedsWordSpace(node, node->Next());
    FreeNodeList(chain);
    ByteString out;
    TextToBraille(out, text.data(), length, mode);
    return 0;
}
