// Longest-prefix matching over a prefix-tree dictionary of 200,000 random
// braille keys, the size of the default braille dictionary.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "translation/kalto_ptree.h"

namespace {

const int kKeys = 200000;
const int kMatches = 2000000;
// Braille ASCII cells, as the dictionary keys use them.
const char kCells[] = " !\"$%&'()*+,./0123456789:;<>?@[\\]^_abcefghijklmnopqrstuvwxyz";

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main()
{
    std::mt19937 rng(2024);
    std::uniform_int_distribution<size_t> cell(0, sizeof kCells - 2);
    std::uniform_int_distribution<int> length(2, 12);
    auto randomCells = [&](int n) {
        std::string s(static_cast<size_t>(n), ' ');
        for (char& c : s)
            c = kCells[cell(rng)];
        return s;
    };
    std::set<std::string> keys;
    while (static_cast<int>(keys.size()) < kKeys)
        keys.insert(randomCells(length(rng)));

    // Inserted in descending order, as the word list compiler does.
    auto start = std::chrono::steady_clock::now();
    PtreeWriter* writer = ptree_writer_open_memory("bench");
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        ptree_insert(writer, it->c_str(), "\xe4\xb8\xad|\xe4\xb8\xad\xe5\x9c\x8b\t\xe5\xae\x97");
    uint32_t size = 0;
    const unsigned char* block = ptree_writer_data(writer, &size);
    std::vector<unsigned char> bytes(block, block + size);
    ptree_writer_close(writer);
    double buildSeconds = Seconds(start);

    PtreeReader* reader = ptree_open_memory(bytes.data(), bytes.size(), "bench");
    if (!reader) {
        std::fprintf(stderr, "bench_ptree: cannot open the block\n");
        return 1;
    }

    // Inputs as segmentation meets them: the rest of a line of braille, half
    // of them starting with a stored key.
    std::vector<std::string> keyList(keys.begin(), keys.end());
    std::vector<std::string> inputs;
    for (int i = 0; i < 4096; ++i) {
        std::string rest = randomCells(48);
        inputs.push_back(i % 2 ? keyList[rng() % keyList.size()] + rest : rest);
    }

    start = std::chrono::steady_clock::now();
    long matched = 0, hits = 0;
    for (int i = 0; i < kMatches; ++i) {
        const std::string& input = inputs[static_cast<size_t>(i) & 4095];
        int n = ptree_match(reader, input.data(), static_cast<int>(input.size()));
        matched += n;
        hits += n > 0;
    }
    double matchSeconds = Seconds(start);
    ptree_close(reader);

    std::printf("dictionary: %d keys, %u bytes, built in %.3f s (%.2f us per insertion)\n", kKeys, size, buildSeconds,
                buildSeconds * 1e6 / kKeys);
    std::printf("longest-prefix matching: %d matches in %.3f s, %.0f matches per second, %.3f us per match\n", kMatches,
                matchSeconds, kMatches / matchSeconds, matchSeconds * 1e6 / kMatches);
    std::printf("(%ld of them found a key; %ld bytes matched in all)\n", hits, matched);
    return 0;
}
