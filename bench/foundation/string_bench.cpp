// Building long texts a piece at a time, as page rendering, export and the
// readers do: a byte at a time, a 41-byte row at a time, and two texts built
// side by side (so that neither block can simply be extended in place). The
// time per byte stays the same from size to size when building is linear;
// the number of times the block changed shows how often it was copied.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_timing.h"
#include "foundation/kalto_string.h"

namespace {

const int kRuns = 3;

struct Built {
    double ms = 0;
    int growths = 0;
};

// Builds texts of the given length with add(text), which appends to it, and
// counts the block changes of the first.
template <typename Add>
Built Measure(int length, int texts, Add add)
{
    Built built;
    built.ms = Best(kRuns, [&] {
        std::vector<ByteString> s(static_cast<size_t>(texts));
        built.growths = 0;
        while (s[0].Length() < length) {
            for (ByteString& text : s) {
                int before = text.Capacity();
                add(text);
                if (&text == &s[0])
                    built.growths += text.Capacity() != before;
            }
        }
    });
    return built;
}

void Report(const char* how, int length, const Built& built)
{
    std::printf("  %-24s %9d bytes  %9.2f ms  %7.2f ns/byte  %7d block changes\n", how, length, built.ms,
                built.ms * 1e6 / length, built.growths);
}

}  // namespace

int main(int argc, char** argv)
{
    // Sizes from the command line (bytes), or 64 KB to 16 MB.
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1 << 16, 1 << 18, 1 << 20, 1 << 22, 1 << 24};
    static const char kRow[] = "abcdefghijklmnopqrstuvwxyzabcdefghijklmn\n";
    std::printf("Building one text, best of %d:\n", kRuns);
    for (int length : sizes)
        Report("a byte at a time", length, Measure(length, 1, [](ByteString& s) { s.AppendChar('a'); }));
    for (int length : sizes)
        Report("a row at a time", length,
               Measure(length, 1, [](ByteString& s) { s.InsertBytes(s.Length(), kRow, 41); }));
    std::printf("Building two texts side by side (each of the size):\n");
    for (int length : sizes)
        Report("a byte at a time", length, Measure(length, 2, [](ByteString& s) { s.AppendChar('a'); }));
    return 0;
}
