#include <cstring>
#include <string>
#include <utility>

#include "foundation/kalto_text.h"
#include "translation/kalto_cantonese.h"
#include "translation/kalto_dictionary.h"
#include "translation/kalto_english.h"
#include "translation/kalto_phrase_chain.h"
#include "translation/kalto_punctuation.h"

namespace {

const char kUnknownBraille[] = "???";

// The phrases from node on that together hold exactly cells cells of braille:
// the node after them, and their text length in textBytes; textBytes is -1
// when their braille ends before cells or goes past it.
DocNode* CoverCells(DocNode* node, int cells, int& textBytes)
{
    int sum = 0;
    textBytes = 0;
    while (node && sum < cells) {
        if (Phrase* phrase = node->AsPhrase()) {
            sum += phrase->braille.Length();
            textBytes += phrase->text.Length();
        }
        node = node->Next();
    }
    if (sum != cells)
        textBytes = -1;
    return node;
}

// The longest braille of whole phrases from node on that is shorter than
// cells; 0 when the first phrase alone is as long.
int PhraseEndBelow(DocNode* node, int cells)
{
    int sum = 0;
    for (; node; node = node->Next()) {
        const Phrase* phrase = node->AsPhrase();
        int next = sum + (phrase ? phrase->braille.Length() : 0);
        if (next >= cells)
            break;
        sum = next;
    }
    return sum;
}

// The fewest cells a word at node can hold. Above the floor a word ends where a
// phrase ends, so it holds the next phrase's braille as well; with no floor
// it holds at least the braille of the phrase at node.
int ShortestWord(const DocNode* node, int floor)
{
    const DocNode* counted = floor > 0 ? node->Next() : node;
    const Phrase* phrase = counted ? counted->AsPhrase() : nullptr;
    int cells = floor + (phrase ? phrase->braille.Length() : 0);
    return cells > 0 ? cells : 1;
}

// The first candidate of a braille dictionary value whose word is exactly the
// text (the candidate up to its "|"); its length, or 0.
int FindWord(const char* value, const char* text, int textBytes)
{
    for (const char* candidate = value; *candidate;) {
        const char* tab = std::strchr(candidate, '\t');
        int length = tab ? static_cast<int>(tab - candidate) : static_cast<int>(std::strlen(candidate));
        const char* bar = static_cast<const char*>(std::memchr(candidate, '|', static_cast<size_t>(length)));
        int word = bar ? static_cast<int>(bar - candidate) : length;
        if (word > 0 && word == textBytes && std::memcmp(candidate, text, static_cast<size_t>(word)) == 0)
            return word;
        if (!tab)
            break;
        candidate = tab + 1;
    }
    return 0;
}

// Puts one new phrase in place of the phrases from first up to (not
// including) end; the node that holds it. A phrase at first lends its node,
// made over as a new phrase.
DocNode* ReplaceRun(DocNode* first, DocNode* end, ByteString braille, ByteString text, TranslationMode mode)
{
    DocNode* joined = first;
    if (Phrase* phrase = first->AsPhrase()) {
        phrase->braille = std::move(braille);
        phrase->text = std::move(text);
        phrase->mode = mode;
        phrase->locked = 0;
        phrase->bookmark.Clear();
        phrase->lineBreaks.Clear();
        first = first->Next();
    } else {
        joined = NewPhraseNode(std::move(braille), std::move(text), mode);
        DocNode::InsertBefore(joined, joined, first);
    }
    for (DocNode* node = first; node && node != end;) {
        DocNode* next = node->Next();
        node->Dispose();
        delete node;
        node = next;
    }
    return joined;
}

// The braille of the word at the start of the text: its first reading, as
// MatchTextDictionaries and KeepFirstCandidate give it, with nothing else
// copied.
int MatchFirstReading(ByteString& reading, const char* bytes, int length)
{
    int p = MatchTextPunctuation(reading, bytes, length);
    if (p > 0) {
        KeepFirstCandidate(reading);
        return p;
    }
    const char* first;
    const char* second;
    int m = MatchUserOrDefault(UserTextDictionary, DefaultTextDictionary, bytes, length, false, first, second);
    reading.AssignBytes(first, m > 0 ? FirstCandidateLength(first) : 0);
    return m;
}

// CantoneseTextToPhrases; last receives the chain's end.
int CantoneseText(TranslationMode englishMode, DocNode* after, const char* bytes, int length, DocNode*& last)
{
    last = after;
    std::string braille;  // grows by a word at a time over a whole line
    int pos = 0;
    while (pos < length) {
        int blanks;
        int consumed = SeparatorRun(bytes + pos, length - pos, blanks);
        if (consumed > 0) {
            braille.append(static_cast<size_t>(blanks), ' ');
            last = AppendPhrase(last, ByteString(' ', blanks), ByteString(bytes + pos, consumed), englishMode);
        } else {
            ByteString reading;
            consumed = MatchFirstReading(reading, bytes + pos, length - pos);
            if (consumed == 0)
                break;
            braille.append(reading.Data(), static_cast<size_t>(reading.Length()));
            last =
                AppendPhrase(last, std::move(reading), ByteString(bytes + pos, consumed), TranslationMode::Cantonese);
        }
        pos += consumed;
    }
    if (pos > 0) {
        ApplyWordDictionary(after->Next(), bytes, braille.data(), static_cast<int>(braille.size()),
                            DefaultBrailleDictionary, TranslationMode::Cantonese);
        last = ChainTail(after);
    }
    return pos;
}

}  // namespace

int MatchTextDictionaries(ByteString& out, const char* bytes, int length)
{
    out.Clear();
    if (!bytes || length <= 0)
        return 0;
    int p = MatchTextPunctuation(out, bytes, length);
    if (p > 0)
        return p;
    return MatchUserAndDefault(&out, UserTextDictionary, DefaultTextDictionary, bytes, length, false);
}

int CantoneseTextToPhrases(TranslationMode englishMode, DocNode* after, const char* bytes, int length)
{
    if (!after || !bytes || length <= 0)
        return 0;
    DocNode* last;
    return CantoneseText(englishMode, after, bytes, length, last);
}

void ApplyWordDictionary(DocNode* first, const char* text, const char* braille, int length, PtreeReader* dictionary,
                         TranslationMode mode)
{
    DocNode* cur = first;
    int t = 0;
    int b = 0;
    int left = length;
    while (left > 0 && cur) {
        DocNode* joinedEnd = nullptr;
        int word = 0;
        // A word that is only the phrase at cur, already in the mode, would
        // change nothing, so the search stops above that phrase's braille.
        const Phrase* atCur = cur->AsPhrase();
        int floor = atCur && atCur->mode == mode ? atCur->braille.Length() : 0;
        // Most places start no word, and the dictionary says so at less cost
        // than a match.
        int shortest = ShortestWord(cur, floor);
        int m = shortest <= left && ptree_may_have_prefix(dictionary, braille + b, shortest) ? left : 0;
        while (m > floor) {
            m = ptree_match(dictionary, braille + b, m);
            if (m <= floor)
                break;
            const char* value = ptree_matched_value(dictionary);
            int textBytes;
            DocNode* end = CoverCells(cur, m, textBytes);
            // Only phrases whose texts make up the word exactly are joined: a
            // word of another length would lose or repeat text.
            if (value && *value && textBytes > 0 && (word = FindWord(value, text + t, textBytes)) > 0) {
                joinedEnd = end;
                break;
            }
            // A shorter word can only end where a phrase ends.
            m = PhraseEndBelow(cur, m);
        }
        if (word > 0) {
            // The floor keeps out the phrase at cur alone in the mode, so
            // every word found changes the chain.
            cur = ReplaceRun(cur, joinedEnd, ByteString(braille + b, m), ByteString(text + t, word), mode);
            b += m;
            t += word;
            left -= m;
            cur = cur->Next();
            continue;
        }
        if (Phrase* phrase = cur->AsPhrase()) {
            b += phrase->braille.Length();
            left -= phrase->braille.Length();
            t += phrase->text.Length();
        }
        cur = cur->Next();
    }
}

int MixedTextToPhrases(TranslationMode englishMode, DocNode* after, const char* bytes, int length)
{
    if (!after || !bytes || length <= 0)
        return 0;
    DocNode* last = after;
    int pos = 0;
    for (;;) {
        // Where the Cantonese engine stops it would stop again at once.
        int n = CantoneseText(englishMode, last, bytes + pos, length - pos, last);
        pos += n;
        if (pos >= length)
            break;
        n = EnglishTextToPhrases(englishMode, last, bytes + pos, length - pos);
        if (n > 0) {
            last = ChainTail(last);
        } else {
            n = CharacterLength(bytes + pos, length - pos);
            last =
                AppendPhrase(last, ByteString(kUnknownBraille), ByteString(bytes + pos, n), TranslationMode::Cantonese);
        }
        pos += n;
        if (pos >= length)
            break;
    }
    return length;
}
