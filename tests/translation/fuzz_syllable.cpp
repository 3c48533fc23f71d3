// Runs the syllable codec over random bytes, high bytes included.
#include <cstdint>
#include <string>
#include <vector>

#include "translation/kalto_syllable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<char> out(input.size() * 2 + 1);
    syllable_encode_text(out.data(), input.c_str(), InitialCells, FinalCells, ToneCells);
    // Splitting starts at each offset in turn, so it also meets strings that begin mid-syllable or
    // hold one last byte.
    for (size_t i = 0; i < input.size(); ++i) {
        char a, b, c;
        syllable_split_cells(input.c_str() + i, &a, &b, &c);
    }
    // Takes a writable pointer, so it follows the calls that read the input.
    syllable_normalise_braille(&input[0]);
    return 0;
}
