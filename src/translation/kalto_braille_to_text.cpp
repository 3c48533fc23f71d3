#include <cstring>

#include "foundation/kalto_text.h"
#include "translation/kalto_cantonese.h"
#include "translation/kalto_dictionary.h"
#include "translation/kalto_english.h"
#include "translation/kalto_phrase_chain.h"
#include "translation/kalto_punctuation.h"
#include "translation/kalto_syllable.h"

namespace {

// Length of the longest key of the dictionary that the bytes start with, cut
// to length; value receives its candidates.
int MatchDictionary(PtreeReader* dictionary, const char* bytes, int length, bool pad, const char*& value)
{
    value = "";
    int matched = ptree_match(dictionary, bytes, pad ? length + 1 : length);
    if (matched <= 0)
        return 0;
    if (const char* v = ptree_matched_value(dictionary))
        value = v;
    return matched < length ? matched : length;
}

// SegmentBraille over bytes that are followed by a readable blank whenever
// pad is set, as the padded copy of a whole call provides.
int SegmentPadded(ByteString* out, const char* bytes, int length, bool previousBlank, bool pad)
{
    int r = MatchBrailleDictionaries(out, bytes, length, previousBlank, pad);
    if (r < 2 || r >= length)
        return r;
    ByteString shorter;
    int a = MatchBrailleDictionaries(out ? &shorter : nullptr, bytes, r - 1, previousBlank, false);
    if (a == 0)
        return r;
    int f = MatchBrailleDictionaries(nullptr, bytes + r, length - r, bytes[r - 1] == ' ', pad);
    int g = MatchBrailleDictionaries(nullptr, bytes + a, length - a, bytes[a - 1] == ' ', pad);
    if (a + g <= r + f)
        return r;
    if (out)
        *out = shorter;
    return a;
}

// The Cantonese step of MixedBrailleToPhrases, over bytes that are followed
// by a readable blank whenever pad is set: appends behind last one phrase per
// separator run (in englishMode) and per Cantonese word ('C'), up to the
// first byte no word starts at, and returns the bytes it turned into phrases.
// last follows the chain's end and previousBlank the byte last consumed.
int CantoneseBrailleToPhrases(TranslationMode englishMode, DocNode*& last, const char* bytes, int length,
                              bool& previousBlank, bool pad)
{
    int pos = 0;
    while (pos < length) {
        int blanks;
        int consumed = SeparatorRun(bytes + pos, length - pos, blanks);
        if (consumed > 0) {
            last = AppendPhrase(last, ByteString(bytes + pos, consumed), ByteString(' ', blanks), englishMode);
        } else {
            ByteString candidates;
            consumed = SegmentPadded(&candidates, bytes + pos, length - pos, previousBlank, pad);
            if (consumed == 0)
                break;
            KeepFirstCandidate(candidates);
            last = AppendPhrase(last, ByteString(bytes + pos, consumed), candidates, TranslationMode::Cantonese);
        }
        pos += consumed;
        previousBlank = bytes[pos - 1] == ' ';
    }
    return pos;
}

bool StartsWith(const char* bytes, int length, const char* word)
{
    return MatchPrefix(bytes, length, word) > 0;
}

// Whether the braille word at bytes reads as Cantonese: up to three words of
// the dictionaries from its start, ending at its end, a blank or a line feed.
// The English word "to" standing alone is never Cantonese; with pad the blank
// behind the bytes, readable in the padded copy, ends it too.
bool WordReadsAsCantonese(const char* bytes, int length, bool precededByBlank, bool pad)
{
    int readable = pad ? length + 1 : length;
    if (precededByBlank && (StartsWith(bytes, readable, "to ") || StartsWith(bytes, readable, "c> ")))
        return false;
    int pos = 0;
    bool previousBlank = precededByBlank;
    for (int step = 0; step < 3; ++step) {
        int r = SegmentPadded(nullptr, bytes + pos, length - pos, previousBlank, pad);
        if (r == 0)
            return false;
        pos += r;
        if (pos >= length || bytes[pos] == ' ' || bytes[pos] == '\n')
            return true;
        previousBlank = bytes[pos - 1] == ' ';
    }
    return true;
}

// Length of the English stretch at the start: up to a line feed, or up to the
// first word after a break (a blank, an ideographic space or the cell "7")
// that reads as Cantonese.
int EnglishRunLength(const char* bytes, int length, bool previousBlank, bool pad)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    bool afterBreak = false;
    for (int i = 0; i < length; ++i) {
        unsigned char c = p[i];
        if (c >= 0x80 && c <= 0xBF)
            continue;
        if (c == '\n')
            return i;
        if (c == ' ' || c == '7' || (length - i >= 3 && c == 0xE3 && p[i + 1] == 0x80 && p[i + 2] == 0x80)) {
            afterBreak = true;
            continue;
        }
        if (!afterBreak)
            continue;
        bool precededByBlank = i > 0 ? p[i - 1] == ' ' : previousBlank;
        if (WordReadsAsCantonese(bytes + i, length - i, precededByBlank, pad))
            return i;
        afterBreak = false;
    }
    return length;
}

// The bytes, followed by one blank when pad is set: the one copy a call makes.
const char* PaddedBytes(ByteString& copy, const char* bytes, int length, bool pad)
{
    if (!pad)
        return bytes;
    copy.AssignBytes(bytes, length);
    copy.AppendChar(' ');
    return copy.Data();
}

}  // namespace

int MatchUserOrDefault(PtreeReader* user, PtreeReader* dflt, const char* bytes, int length, bool pad,
                       const char*& first, const char*& second)
{
    const char* userValue;
    const char* defaultValue;
    int u = MatchDictionary(user, bytes, length, pad, userValue);
    int d = MatchDictionary(dflt, bytes, length, pad, defaultValue);
    first = u >= d ? userValue : defaultValue;
    second = u == d && u > 0 ? defaultValue : nullptr;
    return u > d ? u : d;
}

int MatchUserAndDefault(ByteString* candidates, PtreeReader* user, PtreeReader* dflt, const char* bytes, int length,
                        bool pad)
{
    const char* first;
    const char* second;
    int m = MatchUserOrDefault(user, dflt, bytes, length, pad, first, second);
    if (m > 0 && candidates) {
        candidates->AssignCString(first);
        if (second) {
            candidates->AppendChar('\t');
            candidates->InsertCString(candidates->Length(), second);
        }
    }
    return m;
}

int MatchBrailleDictionaries(ByteString* out, const char* bytes, int length, bool previousBlank, bool pad)
{
    if (!bytes || length <= 0) {
        if (out)
            out->Clear();
        return 0;
    }
    ByteString value;
    int m = MatchUserAndDefault(out ? &value : nullptr, UserBrailleDictionary, DefaultBrailleDictionary, bytes, length,
                                pad);
    int p = MatchBraillePunctuation(out, bytes, length, previousBlank, pad);
    // A punctuation run longer than any word wins alone: its text is what the
    // longer stretch of braille says.
    if (m == 0 || p > m)
        return p;
    if (!out)
        return m;
    if (p == m) {
        out->AppendChar('\t');
        out->Insert(out->Length(), value);
    } else {
        *out = value;
    }
    return m;
}

int SegmentBraille(ByteString* out, const char* bytes, int length, bool previousBlank, bool pad)
{
    if (!bytes || length <= 0) {
        if (out)
            out->Clear();
        return 0;
    }
    ByteString copy;
    return SegmentPadded(out, PaddedBytes(copy, bytes, length, pad), length, previousBlank, pad);
}

int MixedBrailleToPhrases(TranslationMode englishMode, DocNode* after, const char* bytes, int length,
                          bool previousBlank, bool pad)
{
    if (!after || !bytes || length <= 0)
        return 0;
    ByteString copy;
    const char* p = PaddedBytes(copy, bytes, length, pad);
    DocNode* last = after;
    int pos = 0;
    for (;;) {
        // Where the Cantonese engine stops it would stop again at once, so
        // the English stretch follows directly.
        pos += CantoneseBrailleToPhrases(englishMode, last, p + pos, length - pos, previousBlank, pad);
        if (pos >= length)
            break;
        int run = EnglishRunLength(p + pos, length - pos, previousBlank, pad);
        int n = run > 0 ? EnglishBrailleToPhrases(englishMode, last, p + pos, run) : 0;
        if (n > 0) {
            last = ChainTail(last);
        } else {
            last = AppendPhrase(last, ByteString(p + pos, 1), ByteString(), englishMode);
            n = 1;
        }
        pos += n;
        previousBlank = p[pos - 1] == ' ';
        if (pos >= length)
            break;
    }
    return length;
}

int CantoneseUnitCells(const ByteString& braille, int pos)
{
    if (pos < 0 || pos >= braille.Length())
        return 0;
    const char* at = braille.Data() + pos;
    int n = syllable_split_cells(at, nullptr, nullptr, nullptr);
    if (n > 0)
        return n;
    n = MatchPunctuationBraille(at, braille.Length() - pos);
    return n > 0 ? n : 1;
}

std::vector<int> CantoneseBrailleToTextPositions(const Phrase& phrase)
{
    const ByteString& braille = phrase.braille;
    int length = braille.Length();
    int characters = phrase.text.CharCount();
    std::vector<int> positions(static_cast<size_t>(length) + 1);
    // A position maps to the number of units (with the blanks after each)
    // that end at or before it. Leading blanks belong to no character: they
    // are the space before an opening mark, and text position 0 maps behind
    // them.
    int pos = BlanksAt(braille, 0);
    int units = 0;
    int at = 0;
    auto fillTo = [&](int end) {
        for (; at < end && at <= length; ++at)
            positions[static_cast<size_t>(at)] = units < characters ? units : characters;
    };
    while (pos < length) {
        int cells = CantoneseUnitCells(braille, pos);
        int end = pos + cells + BlanksAt(braille, pos + cells);
        fillTo(end);
        ++units;
        pos = end;
    }
    fillTo(length + 1);
    return positions;
}

int CantoneseBraillePosToTextPos(const Phrase& phrase, int braillePos)
{
    int length = phrase.braille.Length();
    int at = braillePos < 0 ? 0 : (braillePos > length ? length : braillePos);
    return CantoneseBrailleToTextPositions(phrase)[static_cast<size_t>(at)];
}

int CantoneseTextPosToBraillePos(const Phrase& phrase, int textPos)
{
    const ByteString& braille = phrase.braille;
    int pos = BlanksAt(braille, 0);
    for (int unit = 0; unit < textPos && pos < braille.Length(); ++unit) {
        int cells = CantoneseUnitCells(braille, pos);
        pos += cells + BlanksAt(braille, pos + cells);
    }
    return pos;
}
