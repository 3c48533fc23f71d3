// Chinese prose to Cantonese braille phrases, line by line, against liblouis's
// own Hong Kong Cantonese table (character by character) over the same lines;
// and the re-translation one typed character causes in a long paragraph.
//
// The text is the fortunes-zh collection (simplified Chinese), as it stands
// and converted to traditional characters with OpenCC.
#include <liblouis/liblouis.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chinese_prose.h"
#include "document/kalto_node.h"
#include "foundation/kalto_string.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_translator.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

long CountCharacters(const std::vector<std::string>& lines)
{
    long n = 0;
    for (const std::string& line : lines)
        n += ByteString(line.data(), static_cast<int>(line.size())).CharCount();
    return n;
}

std::vector<widechar> Utf32(const std::string& line)
{
    std::vector<widechar> units;
    for (size_t i = 0; i < line.size();) {
        int left = static_cast<int>(line.size() - i);
        int n = Utf8LeadLength(static_cast<unsigned char>(line[i]));
        if (n == 0 || n > left)
            n = 1;
        units.push_back(DecodeUtf8Bytes(line.data() + i, n));
        i += static_cast<size_t>(n);
    }
    return units;
}

// Seconds to translate every line into phrases.
double TranslateLines(const std::vector<std::string>& lines, long& phrases)
{
    phrases = 0;
    auto start = std::chrono::steady_clock::now();
    for (const std::string& line : lines) {
        DocNode* chain = TextToPhrases(line.data(), static_cast<int>(line.size()), TranslationMode::Cantonese);
        for (DocNode* node = chain; node; node = node->Next())
            ++phrases;
        FreeNodeList(chain);
    }
    return Seconds(start);
}

double TranslateLinesWithLiblouis(const char* table, const std::vector<std::string>& lines)
{
    std::vector<std::vector<widechar>> inputs;
    for (const std::string& line : lines)
        inputs.push_back(Utf32(line));
    std::vector<widechar> output;
    lou_checkTable(table);  // loads the table outside the timing, as InitTranslator loads ours
    auto start = std::chrono::steady_clock::now();
    for (const std::vector<widechar>& input : inputs) {
        int inLength = static_cast<int>(input.size());
        output.resize(input.size() * 8 + 8);
        int outLength = static_cast<int>(output.size());
        lou_translate(table, input.data(), &inLength, output.data(), &outLength, nullptr, nullptr, nullptr, nullptr,
                      nullptr, 0);
    }
    return Seconds(start);
}

// The distinct English runs of the lines as the word-level translation hands
// them to liblouis: printable ASCII from a non-blank up to an escape, a
// control character or a character beyond ASCII.
std::set<std::string> EnglishRuns(const std::vector<std::string>& lines)
{
    std::set<std::string> runs;
    for (const std::string& line : lines) {
        for (size_t i = 0; i < line.size();) {
            size_t end = i;
            while (end < line.size() && line[end] >= 0x20 && line[end] < 0x7F)
                ++end;
            while (i < end && line[i] == ' ')
                ++i;
            if (i < end)
                runs.insert(line.substr(i, end - i));
            i = end + 1;
        }
    }
    return runs;
}

// Seconds liblouis's U.S. grade 2 table takes over every distinct English run
// once, with the position maps the word-level translation asks for: the
// least that the English side of a fresh translator costs.
double EnglishRunsWithLiblouis(const std::set<std::string>& runs, long& characters)
{
    std::string table = std::string(KALTO_STAGE_DIR) + "/dict/en-us-g2.ctb";
    std::vector<std::vector<widechar>> inputs;
    characters = 0;
    for (const std::string& run : runs) {
        inputs.push_back(Utf32(run));
        characters += static_cast<long>(run.size());
    }
    std::vector<widechar> output;
    std::vector<int> inputPos, outputPos;
    auto translate = [&](const std::vector<widechar>& input) {
        int inLength = static_cast<int>(input.size());
        output.assign(input.size() * 4, 0);
        inputPos.assign(output.size(), -1);
        outputPos.assign(input.size() + 1, -1);
        int outLength = static_cast<int>(output.size());
        lou_translate(table.c_str(), input.data(), &inLength, output.data(), &outLength, nullptr, nullptr,
                      outputPos.data(), inputPos.data(), nullptr, 0);
    };
    if (!inputs.empty())
        translate(inputs.front());  // compiles the table outside the timing
    auto start = std::chrono::steady_clock::now();
    for (const std::vector<widechar>& input : inputs)
        translate(input);
    return Seconds(start);
}

// Each round starts the translator afresh and has liblouis load its table
// again, so neither side keeps what an earlier round left behind; loading is
// timed on neither side. The best round of each side is the one least
// disturbed by the rest of the machine.
const int kRounds = 5;

bool Compare(const char* name, const std::vector<std::string>& lines, const char* louisTable,
             const ByteString& dictionaries)
{
    long characters = CountCharacters(lines);
    long phrases = 0;
    double ours = 0;
    double louis = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (!InitTranslator(dictionaries, ByteString("/nonexistent/"))) {
            std::printf("the translator does not start over %s\n", dictionaries.Data());
            return false;
        }
        double oursRound = TranslateLines(lines, phrases);
        double louisRound = TranslateLinesWithLiblouis(louisTable, lines);
        CloseTranslator();  // frees liblouis's tables too
        ours = round == 0 || oursRound < ours ? oursRound : ours;
        louis = round == 0 || louisRound < louis ? louisRound : louis;
    }
    double oursRate = characters / ours;
    double louisRate = characters / louis;
    std::printf("%s: %ld lines, %ld characters, %ld phrases (best of %d rounds)\n", name,
                static_cast<long>(lines.size()), characters, phrases, kRounds);
    std::printf("  word-level translation: %.3f s, %.0f characters/s\n", ours, oursRate);
    std::printf("  liblouis zh-hk.ctb:     %.3f s, %.0f characters/s\n", louis, louisRate);
    std::printf("  ratio (ours / liblouis): %.2f\n", oursRate / louisRate);
    long englishCharacters;
    std::set<std::string> runs = EnglishRuns(lines);
    double english = EnglishRunsWithLiblouis(runs, englishCharacters);
    std::printf("  of ours, at least %.3f s is liblouis en-us-g2 over the %zu distinct English runs "
                "(%ld characters, each run once)\n",
                english, runs.size(), englishCharacters);
    lou_free();
    return true;
}

// A paragraph of about 2,000 characters from the text; one character typed in
// its middle re-translates the phrase it falls into and two neighbours on
// each side, as the editor does.
void Keystroke(const std::vector<std::string>& lines)
{
    std::string paragraph;
    for (const std::string& line : lines) {
        if (ByteString(paragraph.data(), static_cast<int>(paragraph.size())).CharCount() >= 2000)
            break;
        paragraph += line;
    }
    DocNode* chain = TextToPhrases(paragraph.data(), static_cast<int>(paragraph.size()), TranslationMode::Cantonese);
    std::vector<DocNode*> nodes;
    for (DocNode* node = chain; node; node = node->Next())
        nodes.push_back(node);
    size_t middle = nodes.size() / 2;
    std::string before, after;
    for (size_t i = middle >= 2 ? middle - 2 : 0; i <= middle; ++i)
        before += nodes[i]->AsPhrase()->text.Data();
    for (size_t i = middle + 1; i < nodes.size() && i <= middle + 2; ++i)
        after += nodes[i]->AsPhrase()->text.Data();
    std::string edited = before + "\xE5\xAD\x97" + after;  // 字 typed at the end of the middle phrase
    const int runs = 20000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        FreeNodeList(TextToPhrases(edited.data(), static_cast<int>(edited.size()), TranslationMode::Cantonese));
    double perKey = Seconds(start) / runs;
    start = std::chrono::steady_clock::now();
    const int wholeRuns = 200;
    for (int i = 0; i < wholeRuns; ++i)
        FreeNodeList(TextToPhrases(paragraph.data(), static_cast<int>(paragraph.size()), TranslationMode::Cantonese));
    double whole = Seconds(start) / wholeRuns;
    std::printf("keystroke in a paragraph of %d characters (%zu phrases): %.1f us for the %d characters "
                "re-translated; the whole paragraph takes %.1f us\n",
                ByteString(paragraph.data(), static_cast<int>(paragraph.size())).CharCount(), nodes.size(),
                perKey * 1e6, ByteString(edited.data(), static_cast<int>(edited.size())).CharCount(), whole * 1e6);
    FreeNodeList(chain);
}

}  // namespace

int main()
{
    std::string simplified = ReadFortunes();
    if (simplified.empty()) {
        std::printf("%s is missing: install fortunes-zh\n", kFortunesPath);
        return 1;
    }
    std::string traditional = ToTraditional(simplified);
    ByteString dictionaries((std::string(KALTO_STAGE_DIR) + "/dict/").c_str());
    const char* louisTable = "zh-hk.ctb";
    if (!Compare("simplified", Lines(simplified), louisTable, dictionaries))
        return 1;
    if (!traditional.empty() && !Compare("traditional", Lines(traditional), louisTable, dictionaries))
        return 1;
    if (!InitTranslator(dictionaries, ByteString("/nonexistent/")))
        return 1;
    Keystroke(Lines(traditional.empty() ? simplified : traditional));
    CloseTranslator();
    return 0;
}
