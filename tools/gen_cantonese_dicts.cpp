// Builds the two default Cantonese dictionaries from the Jyutping data of
// rime-cantonese (characters, words and a word-frequency list), with the
// simplified forms from OpenCC, and writes them as prefix-tree blocks with the
// program's own writer. Prints a summary of what it kept and dropped.
//
// Text dictionary: a word of 1 to 5 Chinese characters -> its braille
// readings, most common first, separated by TAB. Every character is there;
// a longer word when it has more than one reading (so that the others can be
// offered), or when longest-match over the shorter keys would not give its
// first reading.
// Braille dictionary: a reading (2 to 63 cells) -> the words read so,
// traditional first, most common first; a single character carries "|" and
// the most common word in which it has that reading.
//
// Which reading comes first, and which of the words read alike, follows the
// data set's own evidence: the weights (percentages) it gives a character's
// readings; its frequency list of words and phrases, where a phrase that is
// not a listed word counts for the listed words it is made of; and how the
// longer listed words that hold a character or word read it. The word list
// carries no weights, and its order (by Jyutping, then by code point) says
// nothing about which reading is usual.
//
// Outputs are rewritten only when their bytes change, so that the build does
// not re-embed identical blocks.

#include <opencc/opencc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/kalto_text.h"
#include "translation/kalto_dictionary.h"
#include "translation/kalto_ptree.h"
#include "translation/kalto_syllable.h"

namespace {

const size_t kMaxTextKeyChars = 5;
const size_t kMinBrailleKeyCells = 2;
const size_t kMaxBrailleKeyCells = 63;

// Jyutping spellings in the order of the codec's cell tables.
const char* const kInitials[SYLLABLE_INITIAL_COUNT + 1] = {
    "", "b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "ng", "h", "gw", "kw", "w", "z", "c", "s", "j",
};
const char* const kFinals[SYLLABLE_FINAL_COUNT + 1] = {
    "",    "aa",  "e",    "i",   "o",   "oe",  "u",   "yu",   "aai", "ai",  "ei", "oi",  "ui",
    "aau", "au",  "iu",   "ou",  "eoi", "aam", "am",  "im",   "aan", "an",  "in", "on",  "eon",
    "un",  "yun", "aang", "ang", "eng", "ing", "ong", "oeng", "ung", "aap", "ap", "ip",  "aat",
    "at",  "it",  "ot",   "eot", "ut",  "yut", "aak", "ak",   "ek",  "ik",  "ok", "oek", "uk",
};
const int kInitialM = 3;

// ---------------------------------------------------------------------------
// Counters for the summary.

struct Counts {
    std::map<std::string, int> dropped;  // reason -> readings dropped
    int mappedCheckedTones = 0;          // checked syllables on tone 4 or 5 read as tone 9
    int charRows = 0, charReadings = 0, charsWithoutReading = 0;
    int wordRows = 0, wordReadings = 0, wordsWithoutReading = 0, wordsWithOtherCharacters = 0;
    int simplifiedChars = 0, simplifiedWords = 0, simplifiedSkipped = 0;
    int wordSpaceReadings = 0, wordSpaceAdded = 0, wordSpaceRejected = 0;
    int textKeysByLength[kMaxTextKeyChars + 1] = {};
    int textMultiReading = 0;
    int textWordsOmitted = 0;
    int textWordsForOtherReadings = 0;
    int phrasesCounted = 0;
    int brailleKeys = 0, brailleCandidates = 0, brailleHints = 0, brailleKeysWithBlank = 0,
        brailleKeysEndingInBlank = 0;
    int brailleTooShort = 0, brailleTooLong = 0;
};

Counts counts;

// ---------------------------------------------------------------------------
// UTF-8 characters.

std::vector<std::string> SplitChars(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // A stray continuation byte stands alone.
        size_t n = static_cast<size_t>(std::max(1, Utf8LeadLength(static_cast<unsigned char>(text[i]))));
        if (i + n > text.size())
            n = text.size() - i;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// CJK ideographs (unified, extensions, compatibility) and the ideographic zero.
bool IsChineseCharacter(const std::string& c)
{
    unsigned u = DecodeUtf8Bytes(c.data(), static_cast<int>(c.size()));
    return (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0x20000 && u <= 0x3FFFF) || u == 0x3007;
}

bool IsChineseText(const std::vector<std::string>& chars)
{
    if (chars.empty())
        return false;
    for (const std::string& c : chars)
        if (!IsChineseCharacter(c))
            return false;
    return true;
}

std::string StripBlanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// The parts from..from + count joined.
std::string JoinParts(const std::vector<std::string>& parts, size_t from, size_t count)
{
    std::string joined;
    for (size_t k = from; k < from + count; ++k)
        joined += parts[k];
    return joined;
}

// ---------------------------------------------------------------------------
// Jyutping to braille cells.

int IndexOf(const char* const* table, int count, const std::string& spelling)
{
    for (int i = 1; i <= count; ++i)
        if (spelling == table[i])
            return i;
    return 0;
}

// The cells of one syllable, or false with the reason it cannot be written.
bool SyllableCells(const std::string& syllable, std::string& cells, std::string& reason)
{
    size_t n = syllable.size();
    if (n < 2 || syllable[n - 1] < '1' || syllable[n - 1] > '6') {
        reason = "malformed syllable";
        return false;
    }
    std::string body = syllable.substr(0, n - 1);
    for (char c : body) {
        if (c < 'a' || c > 'z') {
            reason = "malformed syllable";
            return false;
        }
    }
    int tone = syllable[n - 1] - '0';
    if (body == "m" || body == "ng") {
        cells = std::string(InitialCells[body == "m" ? kInitialM : SYLLABLE_INITIAL_NG]) + ToneCells[tone];
        return true;
    }
    if (body == "hm" || body == "hng") {
        reason = "syllabic hm, hng";
        return false;
    }
    // The longest initial first, so that "ngaa" is ng + aa; no final starts
    // with the letter of an initial, so the rest must be the final.
    int initial = 0;
    std::string rest = body;
    for (size_t length = 2; length >= 1 && !initial; --length) {
        if (body.size() > length)
            initial = IndexOf(kInitials, SYLLABLE_INITIAL_COUNT, body.substr(0, length));
        if (initial)
            rest = body.substr(length);
    }
    int final = IndexOf(kFinals, SYLLABLE_FINAL_COUNT, rest);
    if (!final) {
        reason = "final " + rest;
        return false;
    }
    if (final > SYLLABLE_LAST_OPEN_FINAL) {
        // Checked syllables have three tones in braille: high, mid and low.
        switch (tone) {
        case 1: tone = 7; break;
        case 3: tone = 8; break;
        case 6: tone = 9; break;
        case 4:
        case 5:
            tone = 9;
            ++counts.mappedCheckedTones;
            break;
        default:
            // The rising tone lies as near the high as the mid tone: no
            // nearest braille tone, so the reading goes.
            reason = "checked syllable on tone 2";
            return false;
        }
    }
    if (syllable_drops_initial(initial, final))
        initial = 0;
    cells = std::string(InitialCells[initial]) + FinalCells[final] + ToneCells[tone];
    return true;
}

// A reading: its cells and the cells of each syllable (without word spaces).
struct Reading {
    std::string cells;
    std::vector<std::string> syllables;
};

// Jyutping syllables separated by blanks; in word-space readings a "/" marks
// where braille writes a blank. False with the reason when a syllable cannot
// be written.
bool ConvertReading(const std::string& jyutping, Reading& reading, std::string& reason, bool allowSpaces)
{
    std::istringstream in(jyutping);
    std::string token;
    reading = Reading();
    while (in >> token) {
        if (allowSpaces && token == "/") {
            if (reading.syllables.empty()) {
                reason = "word space before the first syllable";
                return false;
            }
            reading.cells += ' ';
            continue;
        }
        std::string cells;
        if (!SyllableCells(token, cells, reason))
            return false;
        reading.cells += cells;
        reading.syllables.push_back(cells);
    }
    if (reading.syllables.empty()) {
        reason = "no syllable";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The lexicon: every character and word with its readings.

struct Entry {
    std::string text;
    std::vector<std::string> chars;
    std::vector<Reading> readings;
    std::vector<double> weights;  // of each reading, from the data set's percentages
    double frequency = 0;         // from the frequency list, its own and that of phrases made of it
    bool simplified = false;
    int source = -1;  // the traditional entry a simplified one comes from
};

std::vector<Entry> entries;
std::unordered_map<std::string, int> entryIndex;

int FindOrAddEntry(const std::string& text)
{
    auto it = entryIndex.find(text);
    if (it != entryIndex.end())
        return it->second;
    Entry e;
    e.text = text;
    e.chars = SplitChars(text);
    entries.push_back(e);
    entryIndex[text] = static_cast<int>(entries.size()) - 1;
    return static_cast<int>(entries.size()) - 1;
}

void AddReading(Entry& e, const Reading& r, double weight)
{
    for (size_t i = 0; i < e.readings.size(); ++i) {
        if (e.readings[i].cells == r.cells) {
            e.weights[i] = std::max(e.weights[i], weight);
            return;
        }
    }
    e.readings.push_back(r);
    e.weights.push_back(weight);
}

// Readings without a percentage are the usual ones; a percentage ranks the
// others; 0% still ranks above nothing.
double WeightOf(const std::string& column)
{
    if (column.empty())
        return 100;
    double w = std::atof(column.c_str());
    return w > 0 ? w : 0.5;
}

// The lines of a data file without their line ends; false, said on stderr,
// when the file cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "gen_cantonese_dicts: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// The rows of a Rime dictionary: the lines after "...", split at TAB.
bool ReadRimeRows(const std::string& path, std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return false;
    bool body = false;
    for (const std::string& line : lines) {
        if (!body) {
            body = line == "...";
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> row;
        std::string::size_type start = 0;
        for (;;) {
            std::string::size_type tab = line.find('\t', start);
            row.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (row.size() >= 2)
            rows.push_back(row);
    }
    return true;
}

// The frequency list: text TAB count, in the order of the file.
typedef std::vector<std::pair<std::string, double>> FrequencyList;

bool ReadFrequencies(const std::string& path, FrequencyList& frequencies)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return false;
    for (const std::string& line : lines) {
        std::string::size_type tab = line.find('\t');
        if (tab != std::string::npos)
            frequencies.emplace_back(line.substr(0, tab), std::atof(line.c_str() + tab + 1));
    }
    return true;
}

// The entry of a row's key, with the row's reading when braille can write
// it (false, and the reason counted, when it cannot).
bool AddRow(const std::vector<std::string>& row, double weight)
{
    int index = FindOrAddEntry(row[0]);
    Reading reading;
    std::string reason;
    if (!ConvertReading(row[1], reading, reason, false)) {
        ++counts.dropped[reason];
        return false;
    }
    AddReading(entries[index], reading, weight);
    return true;
}

bool LoadCharacters(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    if (!ReadRimeRows(path, rows))
        return false;
    for (const auto& row : rows) {
        std::vector<std::string> chars = SplitChars(row[0]);
        if (chars.size() != 1 || !IsChineseCharacter(chars[0]))
            continue;
        ++counts.charRows;
        if (AddRow(row, WeightOf(row.size() > 2 ? row[2] : "")))
            ++counts.charReadings;
    }
    return true;
}

bool LoadWords(const std::string& path)
{
    std::vector<std::vector<std::string>> rows;
    if (!ReadRimeRows(path, rows))
        return false;
    for (const auto& row : rows) {
        ++counts.wordRows;
        std::vector<std::string> chars = SplitChars(row[0]);
        if (chars.size() < 2 || !IsChineseText(chars)) {
            // Punctuation inside a key would shadow the punctuation tables.
            ++counts.wordsWithOtherCharacters;
            continue;
        }
        if (AddRow(row, 100))
            ++counts.wordReadings;
    }
    return true;
}

// word TAB Jyutping, "/" where braille writes a word space. The reading takes
// the place of the same reading without blanks, or comes first.
bool ApplyWordSpaces(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return false;
    for (size_t number = 1; number <= lines.size(); ++number) {
        const std::string& line = lines[number - 1];
        if (line.empty() || line[0] == '#')
            continue;
        std::string::size_type tab = line.find('\t');
        std::string word = line.substr(0, tab);
        Reading reading;
        std::string reason;
        bool written = false;
        if (tab == std::string::npos)
            reason = "no TAB";
        else if (!IsChineseText(SplitChars(word)))
            reason = "not Chinese characters";
        else
            written = ConvertReading(line.substr(tab + 1), reading, reason, true);
        if (!written) {
            std::fprintf(stderr, "%s:%zu: word space reading ignored: %s\n", path.c_str(), number, reason.c_str());
            ++counts.wordSpaceRejected;
            continue;
        }
        std::string plain = StripBlanks(reading.cells);
        Entry& e = entries[FindOrAddEntry(word)];
        ++counts.wordSpaceReadings;
        bool replaced = false;
        for (Reading& r : e.readings) {
            if (r.cells == plain) {
                r = reading;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            e.readings.insert(e.readings.begin(), reading);
            e.weights.insert(e.weights.begin(), e.weights.empty() ? 100 : e.weights.front());
            ++counts.wordSpaceAdded;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Ordering.

// Each listed text takes its frequency. A phrase that is no listed word shows
// the words it is made of in use: cut from the left into the longest listed
// words (of two characters or more), it adds its frequency to each of them.
void ApplyFrequencies(const FrequencyList& frequencies)
{
    size_t longest = 0;
    for (const Entry& e : entries)
        longest = std::max(longest, e.chars.size());
    for (const auto& f : frequencies) {
        auto listed = entryIndex.find(f.first);
        if (listed != entryIndex.end()) {
            entries[listed->second].frequency += f.second;
            continue;
        }
        std::vector<std::string> chars = SplitChars(f.first);
        bool counted = false;
        for (size_t i = 0; i < chars.size();) {
            size_t n = std::min(longest, chars.size() - i);
            for (; n >= 2; --n) {
                auto word = entryIndex.find(JoinParts(chars, i, n));
                if (word != entryIndex.end() && !entries[word->second].readings.empty()) {
                    entries[word->second].frequency += f.second;
                    counted = true;
                    break;
                }
            }
            i += n >= 2 ? n : 1;
        }
        counts.phrasesCounted += counted;
    }
}

// How often each character, and each word of several readings, is read each
// way inside the longer listed words that hold it: the frequencies of those
// whose readings agree there (one whose readings differ there says nothing
// about it). Keyed by the text and its syllables joined.
typedef std::map<std::pair<std::string, std::string>, double> Usage;

Usage UsageInWords()
{
    Usage usage;
    for (const Entry& e : entries) {
        std::vector<const Reading*> readings;
        for (const Reading& r : e.readings) {
            if (r.syllables.size() == e.chars.size())
                readings.push_back(&r);
        }
        if (e.chars.size() < 2 || e.frequency <= 0 || readings.empty())
            continue;
        for (size_t n = 1; n < e.chars.size() && n <= kMaxTextKeyChars; ++n) {
            for (size_t i = 0; i + n <= e.chars.size(); ++i) {
                std::string text = JoinParts(e.chars, i, n);
                if (n > 1) {
                    auto word = entryIndex.find(text);
                    if (word == entryIndex.end() || entries[word->second].readings.size() < 2)
                        continue;
                }
                std::string syllables = JoinParts(readings.front()->syllables, i, n);
                bool agreed = true;
                for (const Reading* r : readings)
                    agreed = agreed && JoinParts(r->syllables, i, n) == syllables;
                if (agreed)
                    usage[{text, syllables}] += e.frequency;
            }
        }
    }
    return usage;
}

template <typename Less>
void SortReadings(Entry& e, Less less)
{
    std::vector<size_t> order(e.readings.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<Reading> readings;
    std::vector<double> weights;
    for (size_t i : order) {
        readings.push_back(e.readings[i]);
        weights.push_back(e.weights[i]);
    }
    e.readings.swap(readings);
    e.weights.swap(weights);
}

// How usual a reading is, by the data set's evidence, most telling first.
// A word: how often the longer listed words that hold it read it so; then the
// product over its characters of the weight the data gives each syllable for
// the character (a word's characters weigh the same in each of its readings,
// so the product ranks its readings as the characters' shares would); then
// the product of how often each character is read so in words. A character:
// the weight of the reading, then how often it is read so in words.
struct Usualness {
    double evidence = 0;
    double weight = 1;
    double use = 1;
    bool operator>(const Usualness& o) const
    {
        if (evidence != o.evidence)
            return evidence > o.evidence;
        return weight != o.weight ? weight > o.weight : use > o.use;
    }
};

// A syllable that the character list does not give the character (a changed
// tone of a word, say) weighs less than its rarest listed reading.
const double kUnlistedWeight = 0.25;

double UseOf(const Usage& usage, const std::string& text, const std::string& syllables)
{
    auto used = usage.find({text, syllables});
    return used == usage.end() ? 0 : used->second;
}

Usualness UsualnessOf(const Entry& e, size_t index, const Usage& usage)
{
    const Reading& reading = e.readings[index];
    Usualness u;
    if (e.chars.size() == 1) {
        // A character's reading of two syllables (浬 hoi2 lei5) is its own.
        u.weight = e.weights[index];
        u.use = UseOf(usage, e.text, StripBlanks(reading.cells)) + 1;
        return u;
    }
    if (reading.syllables.size() != e.chars.size())
        return Usualness{0, 0, 0};
    u.evidence = UseOf(usage, e.text, StripBlanks(reading.cells));
    for (size_t i = 0; i < e.chars.size(); ++i) {
        const std::string& syllable = reading.syllables[i];
        double weight = kUnlistedWeight;
        auto c = entryIndex.find(e.chars[i]);
        if (c != entryIndex.end()) {
            const Entry& character = entries[c->second];
            for (size_t k = 0; k < character.readings.size(); ++k) {
                const std::vector<std::string>& own = character.readings[k].syllables;
                if (own.size() == 1 && own.front() == syllable)
                    weight = std::max(weight, character.weights[k]);
            }
        }
        u.weight *= weight;
        u.use *= UseOf(usage, e.chars[i], syllable) + 1;
    }
    return u;
}

// The more usual reading first; equally usual ones in the data set's order.
void OrderReadings(const Usage& usage)
{
    for (Entry& e : entries) {
        std::vector<Usualness> usual;
        for (size_t r = 0; r < e.readings.size(); ++r)
            usual.push_back(UsualnessOf(e, r, usage));
        SortReadings(e, [&](size_t a, size_t b) { return usual[a] > usual[b]; });
    }
}

// ---------------------------------------------------------------------------
// Simplified forms.

class Simplifier {
public:
    explicit Simplifier(const std::string& config) : od_(opencc_open(config.c_str())) {}
    ~Simplifier()
    {
        if (ok())
            opencc_close(od_);
    }
    bool ok() const { return od_ != reinterpret_cast<opencc_t>(-1); }
    std::string operator()(const std::string& text) const
    {
        char* out = opencc_convert_utf8(od_, text.data(), text.size());
        if (!out)
            return text;
        std::string s(out);
        opencc_convert_utf8_free(out);
        return s;
    }

private:
    opencc_t od_;
};

// Each traditional key's simplified form gets the same readings unless it is
// a key already; the more frequent traditional key claims a shared form.
void AddSimplifiedForms(const Simplifier& simplify)
{
    std::vector<int> order;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].readings.empty())
            order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return entries[a].frequency > entries[b].frequency; });
    for (int i : order) {
        std::string s = simplify(entries[i].text);
        if (s == entries[i].text || entryIndex.count(s))
            continue;
        std::vector<std::string> chars = SplitChars(s);
        if (chars.size() != entries[i].chars.size() || !IsChineseText(chars)) {
            ++counts.simplifiedSkipped;
            continue;
        }
        Entry e = entries[i];
        e.text = s;
        e.chars = chars;
        e.simplified = true;
        e.source = i;
        entries.push_back(e);
        entryIndex[s] = static_cast<int>(entries.size()) - 1;
        ++(chars.size() == 1 ? counts.simplifiedChars : counts.simplifiedWords);
    }
}

// ---------------------------------------------------------------------------
// Text dictionary.

std::string JoinReadings(const Entry& e)
{
    std::string value;
    for (const Reading& r : e.readings) {
        if (!value.empty())
            value += '\t';
        value += r.cells;
    }
    return value;
}

// What longest match over the text keys gives for the characters: the first
// reading of each matched key joined; false when a character is in no key.
bool LongestMatchReading(const std::vector<std::string>& chars, const std::unordered_map<std::string, int>& keys,
                         std::string& braille)
{
    braille.clear();
    for (size_t i = 0; i < chars.size();) {
        size_t longest = std::min(kMaxTextKeyChars, chars.size() - i);
        bool found = false;
        for (size_t n = longest; n >= 1 && !found; --n) {
            auto it = keys.find(JoinParts(chars, i, n));
            if (it == keys.end())
                continue;
            braille += entries[it->second].readings.front().cells;
            i += n;
            found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

std::map<std::string, std::string> BuildTextDictionary()
{
    std::unordered_map<std::string, int> keys;
    std::vector<int> words;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.readings.empty() || e.chars.size() > kMaxTextKeyChars)
            continue;
        if (e.chars.size() == 1)
            keys[e.text] = static_cast<int>(i);
        else
            words.push_back(static_cast<int>(i));
    }
    // Shorter words first: a word's own reading is compared with what the
    // shorter keys already give.
    std::stable_sort(words.begin(), words.end(),
                     [](int a, int b) { return entries[a].chars.size() < entries[b].chars.size(); });
    for (int i : words) {
        std::string braille;
        bool matched =
            LongestMatchReading(entries[i].chars, keys, braille) && braille == entries[i].readings.front().cells;
        if (matched && entries[i].readings.size() == 1) {
            ++counts.textWordsOmitted;
            continue;
        }
        counts.textWordsForOtherReadings += matched;
        keys[entries[i].text] = i;
    }
    std::map<std::string, std::string> text;
    for (const auto& key : keys) {
        const Entry& e = entries[key.second];
        text[key.first] = JoinReadings(e);
        ++counts.textKeysByLength[e.chars.size()];
        if (e.readings.size() > 1)
            ++counts.textMultiReading;
    }
    return text;
}

// ---------------------------------------------------------------------------
// Braille dictionary.

struct Hint {
    double frequency = -1;
    size_t length = 0;
    std::string word;
};

// For each character and syllable, the most frequent traditional word in
// which the character has that syllable; shorter words win ties.
std::map<std::pair<std::string, std::string>, Hint> FindHints()
{
    std::map<std::pair<std::string, std::string>, Hint> hints;
    for (const Entry& e : entries) {
        if (e.simplified || e.chars.size() < 2)
            continue;
        for (const Reading& r : e.readings) {
            if (r.syllables.size() != e.chars.size())
                continue;
            for (size_t i = 0; i < e.chars.size(); ++i) {
                Hint& h = hints[{e.chars[i], r.syllables[i]}];
                if (e.frequency > h.frequency || (e.frequency == h.frequency && e.chars.size() < h.length)) {
                    h.frequency = e.frequency;
                    h.length = e.chars.size();
                    h.word = e.text;
                }
            }
        }
    }
    return hints;
}

struct Candidate {
    int entry;
    size_t reading;
    double commonness;
};

// How common the entry is under this reading. A word: its frequency, less
// for its later readings. A character: its own frequency (as a word alone)
// shared out by the weights of its readings, plus the frequencies of the
// words in which it is read so (a character is met far more inside words
// than alone, and a word the dictionaries do not hold reaches the braille
// reader as its characters).
double Commonness(const Entry& e, size_t reading, const Usage& usage)
{
    if (e.chars.size() != 1)
        return (e.frequency + 1) / static_cast<double>(1 + reading);
    double total = 0;
    for (double w : e.weights)
        total += w;
    double share = total > 0 ? e.weights[reading] / total : 1;
    const Entry& traditional = e.simplified ? entries[e.source] : e;
    return e.frequency * share + UseOf(usage, traditional.text, StripBlanks(e.readings[reading].cells)) + 1;
}

std::map<std::string, std::string> BuildBrailleDictionary(const Simplifier& simplify, const Usage& usage)
{
    std::map<std::string, std::vector<Candidate>> keys;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        for (size_t r = 0; r < e.readings.size(); ++r) {
            const std::string& cells = e.readings[r].cells;
            if (cells.size() < kMinBrailleKeyCells) {
                ++counts.brailleTooShort;
                continue;
            }
            if (cells.size() > kMaxBrailleKeyCells) {
                ++counts.brailleTooLong;
                continue;
            }
            keys[cells].push_back({static_cast<int>(i), r, Commonness(e, r, usage)});
        }
    }
    auto hints = FindHints();
    std::map<std::string, std::string> braille;
    for (auto& key : keys) {
        std::vector<Candidate>& list = key.second;
        std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
            if (entries[a.entry].simplified != entries[b.entry].simplified)
                return !entries[a.entry].simplified;
            return a.commonness > b.commonness;
        });
        std::string value;
        std::set<std::string> seen;
        for (const Candidate& c : list) {
            const Entry& e = entries[c.entry];
            if (!seen.insert(e.text).second)
                continue;
            std::string candidate = e.text;
            if (e.chars.size() == 1) {
                const Entry& traditional = e.simplified ? entries[e.source] : e;
                auto h = hints.find({traditional.text, StripBlanks(e.readings[c.reading].cells)});
                if (h != hints.end()) {
                    candidate += '|';
                    candidate += e.simplified ? simplify(h->second.word) : h->second.word;
                    ++counts.brailleHints;
                }
            }
            if (!value.empty())
                value += '\t';
            value += candidate;
            ++counts.brailleCandidates;
        }
        braille[key.first] = value;
        ++counts.brailleKeys;
        if (key.first.find(' ') != std::string::npos)
            ++counts.brailleKeysWithBlank;
        if (key.first.back() == ' ')
            ++counts.brailleKeysEndingInBlank;
    }
    return braille;
}

// ---------------------------------------------------------------------------
// Readings changed since the last build.

struct ReadingChanges {
    bool compared = false;
    int characters = 0;
    int words = 0;
};

// What longest match over the text dictionary gives for the text, each
// matched key taking its first reading; empty when a part matches no key.
std::string ReadingFromText(PtreeReader* reader, const std::string& text)
{
    std::string braille;
    for (size_t at = 0; at < text.size();) {
        int n = ptree_match(reader, text.c_str() + at, static_cast<int>(text.size() - at));
        if (n <= 0)
            return std::string();
        std::string readings = ptree_matched_value(reader);
        braille += readings.substr(0, readings.find('\t'));
        at += static_cast<size_t>(n);
    }
    return braille;
}

// How many characters and words of the text dictionary's reach (1 to 5
// characters) now read otherwise from text than with the text dictionary
// that the output file held before; not compared when it held none.
ReadingChanges CompareWithEarlier(const std::string& path)
{
    ReadingChanges changes;
    PtreeReader* earlier = ptree_open_file(path.c_str(), DefaultTextTitle);
    if (!earlier)
        return changes;
    changes.compared = true;
    for (const Entry& e : entries) {
        if (e.readings.empty() || e.chars.size() > kMaxTextKeyChars)
            continue;
        if (ReadingFromText(earlier, e.text) != e.readings.front().cells)
            ++(e.chars.size() == 1 ? changes.characters : changes.words);
    }
    ptree_close(earlier);
    return changes;
}

// ---------------------------------------------------------------------------
// Output.

// The block of a dictionary, checked by reading it back; empty on failure.
std::string BuildBlock(const std::map<std::string, std::string>& dictionary, const char* title)
{
    PtreeWriter* writer = ptree_writer_open_memory(title);
    if (!writer)
        return std::string();
    for (const auto& entry : dictionary) {
        if (!ptree_insert(writer, entry.first.c_str(), entry.second.c_str())) {
            std::fprintf(stderr, "gen_cantonese_dicts: cannot insert the key \"%s\"\n", entry.first.c_str());
            ptree_writer_close(writer);
            return std::string();
        }
    }
    uint32_t length = 0;
    const unsigned char* data = ptree_writer_data(writer, &length);
    std::string block(reinterpret_cast<const char*>(data), length);
    ptree_writer_close(writer);

    PtreeReader* reader = ptree_open_memory(block.data(), block.size(), title);
    bool sound = reader && ptree_verify(reader);
    for (auto it = dictionary.begin(); sound && it != dictionary.end(); ++it) {
        int n = static_cast<int>(it->first.size());
        sound = ptree_match(reader, it->first.c_str(), n) == n && it->second == ptree_matched_value(reader);
    }
    ptree_close(reader);
    if (!sound) {
        std::fprintf(stderr, "gen_cantonese_dicts: the %s does not read back\n", title);
        return std::string();
    }
    return block;
}

// The filter of key prefixes that a reader builds over the block, as bytes
// in this machine's order, for the program to take instead of building it;
// empty on failure.
std::string FilterOf(const std::string& block, const char* title)
{
    PtreeReader* reader = ptree_open_memory(block.data(), block.size(), title);
    size_t count = 0;
    const uint64_t* words = ptree_filter_words(reader, &count);
    std::string bytes;
    if (words)
        bytes.assign(reinterpret_cast<const char*>(words), count * sizeof(uint64_t));
    ptree_close(reader);
    if (bytes.empty())
        std::fprintf(stderr, "gen_cantonese_dicts: no filter for the %s\n", title);
    return bytes;
}

// Writes the bytes unless the file holds them already.
bool WriteIfChanged(const std::string& path, const std::string& bytes)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes)
                return true;
        }
    }
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "gen_cantonese_dicts: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "gen_cantonese_dicts: cannot write %s\n", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string Summary(size_t textBytes, size_t brailleBytes, const ReadingChanges& changes)
{
    std::ostringstream s;
    s << "Cantonese dictionaries from jyut6ping3 and OpenCC\n";
    s << "  characters: " << counts.charRows << " rows, " << counts.charReadings << " readings kept";
    int noReading = 0, words = 0, wordsNoReading = 0;
    for (const Entry& e : entries) {
        if (e.simplified)
            continue;
        if (e.chars.size() == 1)
            noReading += e.readings.empty();
        else {
            ++words;
            wordsNoReading += e.readings.empty();
        }
    }
    s << ", " << noReading << " characters left without a reading\n";
    s << "  words: " << counts.wordRows << " rows, " << counts.wordReadings << " readings kept, "
      << counts.wordsWithOtherCharacters << " rows with other characters dropped, " << wordsNoReading << " of " << words
      << " words left without a reading\n";
    int dropped = 0;
    for (const auto& d : counts.dropped)
        dropped += d.second;
    s << "  readings dropped: " << dropped;
    const char* separator = " (";
    for (const auto& d : counts.dropped) {
        s << separator << d.first << ": " << d.second;
        separator = ", ";
    }
    s << (dropped ? ")" : "") << "\n";
    s << "  checked syllables on tone 4 or 5 written with the low checked tone: " << counts.mappedCheckedTones << "\n";
    s << "  frequencies: " << counts.phrasesCounted << " phrases counted for the words they are made of\n";
    s << "  simplified forms added: " << counts.simplifiedChars << " characters, " << counts.simplifiedWords
      << " words (" << counts.simplifiedSkipped << " forms of another length skipped)\n";
    s << "  word-space readings: " << counts.wordSpaceReadings << " applied (" << counts.wordSpaceAdded << " new), "
      << counts.wordSpaceRejected << " rejected\n";
    int textKeys = 0;
    for (size_t n = 1; n <= kMaxTextKeyChars; ++n)
        textKeys += counts.textKeysByLength[n];
    s << "  text dictionary: " << textKeys << " entries (";
    for (size_t n = 1; n <= kMaxTextKeyChars; ++n)
        s << (n > 1 ? ", " : "") << counts.textKeysByLength[n] << " of " << n;
    s << " characters), " << counts.textMultiReading << " with more than one reading, " << counts.textWordsOmitted
      << " words left to longest match, " << counts.textWordsForOtherReadings << " kept only for their other readings, "
      << textBytes << " bytes\n";
    s << "  braille dictionary: " << counts.brailleKeys << " entries, " << counts.brailleCandidates << " candidates ("
      << counts.brailleHints << " with a hint), " << counts.brailleKeysWithBlank << " keys with a blank ("
      << counts.brailleKeysEndingInBlank << " ending in one), " << brailleBytes
      << " bytes; readings not used as keys: " << counts.brailleTooShort << " under " << kMinBrailleKeyCells
      << " cells, " << counts.brailleTooLong << " over " << kMaxBrailleKeyCells << "\n";
    if (changes.compared)
        s << "  first readings changed since the text dictionary built before: " << changes.characters
          << " characters, " << changes.words << " words\n";
    else
        s << "  first readings changed: no text dictionary built before to compare with\n";
    return s.str();
}

struct Options {
    std::string chars, words, frequencies, wordSpaces, opencc, brailleOut, textOut, brailleFilterOut, textFilterOut,
        summaryOut;
};

bool ParseOptions(int argc, char** argv, Options& o)
{
    // clang-format off
    std::map<std::string, std::string*> names = {
        {"--chars", &o.chars},           {"--words", &o.words},       {"--frequencies", &o.frequencies},
        {"--word-spaces", &o.wordSpaces}, {"--opencc", &o.opencc},     {"--braille-out", &o.brailleOut},
        {"--text-out", &o.textOut},      {"--summary-out", &o.summaryOut},
        {"--braille-filter-out", &o.brailleFilterOut}, {"--text-filter-out", &o.textFilterOut},
    };
    // clang-format on
    for (int i = 1; i < argc; i += 2) {
        auto it = names.find(argv[i]);
        if (it == names.end() || i + 1 >= argc)
            return false;
        *it->second = argv[i + 1];
    }
    return !o.chars.empty() && !o.words.empty() && !o.opencc.empty() && !o.brailleOut.empty() && !o.textOut.empty() &&
           !o.brailleFilterOut.empty() && !o.textFilterOut.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: gen_cantonese_dicts --chars FILE --words FILE [--frequencies FILE] "
                             "[--word-spaces FILE] --opencc CONFIG --braille-out FILE --text-out FILE "
                             "--braille-filter-out FILE --text-filter-out FILE [--summary-out FILE]\n");
        return 2;
    }
    Simplifier simplify(o.opencc);
    if (!simplify.ok()) {
        std::fprintf(stderr, "gen_cantonese_dicts: OpenCC cannot open %s: %s\n", o.opencc.c_str(), opencc_error());
        return 1;
    }
    FrequencyList frequencies;
    if (!LoadCharacters(o.chars) || !LoadWords(o.words) ||
        (!o.frequencies.empty() && !ReadFrequencies(o.frequencies, frequencies)))
        return 1;
    ApplyFrequencies(frequencies);
    if (!o.wordSpaces.empty() && !ApplyWordSpaces(o.wordSpaces))
        return 1;
    Usage usage = UsageInWords();
    OrderReadings(usage);
    AddSimplifiedForms(simplify);

    std::string textBlock = BuildBlock(BuildTextDictionary(), DefaultTextTitle);
    std::string brailleBlock = BuildBlock(BuildBrailleDictionary(simplify, usage), DefaultBrailleTitle);
    if (textBlock.empty() || brailleBlock.empty())
        return 1;
    std::string textFilter = FilterOf(textBlock, DefaultTextTitle);
    std::string brailleFilter = FilterOf(brailleBlock, DefaultBrailleTitle);
    if (textFilter.empty() || brailleFilter.empty())
        return 1;
    std::string summary = Summary(textBlock.size(), brailleBlock.size(), CompareWithEarlier(o.textOut));
    if (!WriteIfChanged(o.textOut, textBlock) || !WriteIfChanged(o.brailleOut, brailleBlock) ||
        !WriteIfChanged(o.textFilterOut, textFilter) || !WriteIfChanged(o.brailleFilterOut, brailleFilter) ||
        (!o.summaryOut.empty() && !WriteIfChanged(o.summaryOut, summary)))
        return 1;
    std::fputs(summary.c_str(), stdout);
    return 0;
}
