// Guessing the encoding of the whole fortunes-zh collection as a file in each
// encoding the program detects. The guess is printed beside its time, so a
// wrong guess shows here too.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "chinese_prose.h"
#include "foundation/kalto_charset.h"

namespace {

const int kRuns = 50;

void MeasureGuess(const char* what, const std::string& bytes)
{
    const char* name = "";
    const double took = Best(kRuns, [&] { name = detect_encoding(bytes.data(), static_cast<int>(bytes.size())); });
    std::printf("  %-10s %8zu bytes  guessed %-9s  %6.3f ms\n", what, bytes.size(), name, took);
}

}  // namespace

int main()
{
    const std::string simplified = ReadFortunes();
    if (simplified.empty()) {
        std::printf("%s is missing: install fortunes-zh\n", kFortunesPath);
        return 1;
    }
    const std::string traditional = ToTraditional(simplified);
    std::printf("Guessing the encoding of the whole collection (best of %d):\n", kRuns);
    MeasureGuess("UTF-8", simplified);
    MeasureGuess("UTF-16LE", "\xFF\xFE" + InCharset(simplified, "UTF-16LE"));
    MeasureGuess("UTF-16BE", "\xFE\xFF" + InCharset(simplified, "UTF-16BE"));
    MeasureGuess("Big-5", InCharset(traditional, "BIG5-HKSCS"));
    MeasureGuess("GBK", InCharset(simplified, "GBK"));
    return 0;
}
