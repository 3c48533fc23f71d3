// 100 KB of text or braille in one piece through the front end, in every
// translation mode: long runs of marks, on which liblouis's own time grows
// with the square of the run, and the English of fortunes-zh with its braille.
// The target is under 0.5 s for each.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_translator.h"
#include "document/kalto_node.h"
#include "translation/kalto_translator.h"

namespace {

const char kFortunes[] = "/usr/share/games/fortunes/chinese";
const size_t kSize = 100000;
const double kTarget = 0.5;

std::string Repeated(const std::string& unit)
{
    std::string s;
    while (s.size() < kSize)
        s += unit;
    s.resize(kSize);
    return s;
}

// The stretches of printable ASCII of the file (its English, with code and
// addresses), each on a line of its own, up to the size.
std::string EnglishOfFortunes()
{
    std::ifstream file(kFortunes, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string text;
    std::string stretch;
    for (char c : all) {
        if (text.size() >= kSize)
            break;
        if (c >= 0x20 && c < 0x7F) {
            stretch += c;
            continue;
        }
        if (stretch.find_first_not_of(' ') != std::string::npos)
            text += stretch + "\n";
        stretch.clear();
    }
    if (text.size() > kSize)
        text.resize(kSize);
    return text;
}

std::string JoinedBraille(DocNode* chain)
{
    std::string braille;
    for (DocNode* node = chain; node; node = node->Next()) {
        if (const Phrase* phrase = node->AsPhrase())
            braille.append(phrase->braille.Data(), static_cast<size_t>(phrase->braille.Length()));
    }
    return braille;
}

struct Input {
    const char* name;
    std::string bytes;
    bool braille;
};

double Seconds(const Input& input, TranslationMode mode)
{
    auto start = std::chrono::steady_clock::now();
    int length = static_cast<int>(input.bytes.size());
    DocNode* chain = input.braille ? BrailleToPhrases(input.bytes.data(), length, mode, false, true)
                                   : TextToPhrases(input.bytes.data(), length, mode);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    FreeNodeList(chain);
    return seconds;
}

}  // namespace

int main()
{
    if (!StartStagedTranslator())
        return 1;
    std::string english = EnglishOfFortunes();
    DocNode* translated = TextToPhrases(english.data(), static_cast<int>(english.size()), TranslationMode::UsGrade2);
    std::string englishBraille = JoinedBraille(translated);
    FreeNodeList(translated);
    englishBraille.resize(englishBraille.size() < kSize ? englishBraille.size() : kSize);

    const std::vector<Input> inputs = {
        {"text ?", Repeated("?"), false},          {"text \"", Repeated("\""), false},
        {"text \"+blank", Repeated("\" "), false}, {"text \"a\"+blank", Repeated("\"a\" "), false},
        {"text A+blank", Repeated("A "), false},   {"text English of fortunes", english, false},
        {"braille 7", Repeated("7"), true},        {"braille 34", Repeated("34"), true},
        {"braille 7+blank", Repeated("7 "), true}, {"braille English of fortunes", englishBraille, true},
    };
    std::printf("seconds for 100 KB in one piece, by mode (target under %.1f s)\n", kTarget);
    std::printf("%-30s", "");
    for (TranslationMode mode : kOfferedModes)
        std::printf("%8c", ModeByte(mode));
    std::printf("\n");
    double worst = 0;
    for (const Input& input : inputs) {
        std::printf("%-30s", input.name);
        for (TranslationMode mode : kOfferedModes) {
            double seconds = Seconds(input, mode);
            worst = seconds > worst ? seconds : worst;
            std::printf("%8.3f", seconds);
        }
        std::printf("   (%zu bytes)\n", input.bytes.size());
    }
    std::printf("slowest: %.3f s, %s\n", worst, worst < kTarget ? "under the target" : "OVER THE TARGET");
    CloseTranslator();
    return 0;
}
