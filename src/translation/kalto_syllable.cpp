#include "translation/kalto_syllable.h"

#include <cctype>
#include <cstring>

const char* const InitialCells[SYLLABLE_INITIAL_COUNT + 1] = {
    "",
    "p",  // b
    "&",  // p
    "m",  // m
    "f",  // f
    "t",  // d
    ")",  // t
    "n",  // n
    "l",  // l
    "k",  // g
    "r",  // k
    "g",  // ng
    "h",  // h
    "q",  // gw
    "]",  // kw
    "w",  // w
    "c",  // z
    "x",  // c
    "s",  // s
    "j",  // j
};

const char* const FinalCells[SYLLABLE_FINAL_COUNT + 1] = {
    "",
    "b",   // aa
    "e",   // e
    "i",   // i
    "o",   // o
    ":",   // oe
    "u",   // u
    "?",   // yu
    "+",   // aai
    "%",   // ai
    "h",   // ei
    "<",   // oi
    "\\",  // ui
    "/",   // aau
    "*",   // au
    "y",   // iu
    "v",   // ou
    "j",   // eoi
    ">",   // aam
    "_",   // am
    "6",   // im
    "^",   // aan
    "$",   // an
    "4",   // in
    "n",   // on
    "s",   // eon
    "!",   // un
    "2",   // yun
    "c",   // aang
    "g",   // ang
    "7",   // eng
    "0",   // ing
    ";",   // ong
    "3",   // oeng
    "8",   // ung
    "p",   // aap
    "5",   // ap
    "&",   // ip
    "t",   // aat
    "9",   // at
    ")",   // it
    "f",   // ot
    "x",   // eot
    "z",   // ut
    "(",   // yut
    "k",   // aak
    ".",   // ak
    "w",   // ek
    "r",   // ik
    "]",   // ok
    "[",   // oek
    "q",   // uk
};

const char* const ToneCells[SYLLABLE_TONE_COUNT + 1] = {
    "", "", "a", "@", "'", ",", "1", "", "\"", "'",
};

namespace {

const int kInitialW = 15;
const int kInitialJ = 19;
const int kFinalsAfterW[] = {6, 12, 26, 43};                     // u ui un ut
const int kFinalsAfterJ[] = {3, 7, 15, 20, 23, 27, 37, 40, 44};  // i yu iu im in yun ip it yut

bool IsCheckedFinal(int final)
{
    return final > SYLLABLE_LAST_OPEN_FINAL;
}

// Every component inside its table, at least an initial or a final, and a
// tone that suits the final: 1 to 6 for open finals, 7 to 9 for checked ones.
bool IsValidSyllable(int initial, int final, int tone)
{
    if (initial < 0 || initial > SYLLABLE_INITIAL_COUNT || final < 0 || final > SYLLABLE_FINAL_COUNT)
        return false;
    if (initial == 0 && final == 0)
        return false;
    return IsCheckedFinal(final) ? tone >= 7 && tone <= 9 : tone >= 1 && tone <= 6;
}

template <size_t N>
bool Contains(const int (&list)[N], int value)
{
    for (int item : list)
        if (item == value)
            return true;
    return false;
}

// Length of entry when the input starts with it (comparing the input in
// lower case), or -1. Never reads past the input's NUL.
int StartsWith(const unsigned char* input, const char* entry)
{
    int i = 0;
    for (; entry[i]; ++i) {
        if (input[i] == 0 || std::tolower(input[i]) != static_cast<unsigned char>(entry[i]))
            return -1;
    }
    return i;
}

// The highest index from top down to 1 whose non-empty entry starts the
// input, or 0; length receives the entry's length.
int FindComponent(const unsigned char* input, const char* const* table, int top, int& length)
{
    for (int i = top; i >= 1; --i) {
        if (!table[i][0])
            continue;
        length = StartsWith(input, table[i]);
        if (length > 0)
            return i;
    }
    length = 0;
    return 0;
}

// The first tone from high down to low whose entry starts the input (an empty
// entry always does), or 0.
int FindTone(const unsigned char* input, const char* const* tones, int high, int low, int& length)
{
    for (int t = high; t >= low; --t) {
        length = StartsWith(input, tones[t]);
        if (length >= 0)
            return t;
    }
    length = 0;
    return 0;
}

// Parses the syllable at input; the number of bytes it consumes, or 0.
int ParseSyllable(const unsigned char* input, const char* const* initials, const char* const* finals,
                  const char* const* tones, Syllable& syllable)
{
    if (*input >= 0x80)
        return 0;
    int length;
    int initial = FindComponent(input, initials, SYLLABLE_INITIAL_COUNT, length);
    const unsigned char* p = input + length;
    int final = FindComponent(p, finals, SYLLABLE_FINAL_COUNT, length);
    if (final) {
        p += length;
    } else if (!initial) {
        return 0;
    } else {
        // The initial's cell may itself be a final with no initial before it.
        final = FindComponent(input, finals, SYLLABLE_FINAL_COUNT, length);
        if (final) {
            initial = 0;
            p = input + length;
        }
    }
    int high = IsCheckedFinal(final) ? 9 : 6;
    int low = IsCheckedFinal(final) ? 7 : 1;
    int tone = FindTone(p, tones, high, low, length);
    if (!tone)
        return 0;
    p += length;
    if (syllable_drops_initial(initial, final))
        initial = 0;
    syllable.initial = initial;
    syllable.final = final;
    syllable.tone = tone;
    return static_cast<int>(p - input);
}

// The syllable at the start of up to three bytes of braille, as its code
// reads back, and its cells; the number of cells, 0 when no syllable starts
// there.
int CellsOfSyllable(const char* braille, char cells[3])
{
    unsigned char copy[4] = {0, 0, 0, 0};
    for (int i = 0; i < 3 && braille[i]; ++i)
        copy[i] = static_cast<unsigned char>(braille[i]);
    Syllable s;
    char code[2];
    if (!ParseSyllable(copy, InitialCells, FinalCells, ToneCells, s) || !syllable_make_code(s, code) ||
        !syllable_read_code(code, s))
        return 0;
    cells[0] = InitialCells[s.initial][0];
    cells[1] = FinalCells[s.final][0];
    cells[2] = ToneCells[s.tone][0];
    return (cells[0] != 0) + (cells[1] != 0) + (cells[2] != 0);
}

char FoldBrailleCase(char c)
{
    switch (c) {
    case '`': return '@';
    case '{': return '[';
    case '|': return '\\';
    case '}': return ']';
    case '~': return '^';
    case 0x7F: return '_';
    default: return c;
    }
}

}  // namespace

void syllable_encode_text(char* out, const char* input, const char* const* initials, const char* const* finals,
                          const char* const* tones)
{
    if (!out)
        return;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(input ? input : "");
    char* o = out;
    while (*s) {
        Syllable syllable;
        int consumed = ParseSyllable(s, initials, finals, tones, syllable);
        if (consumed == 0 || !syllable_make_code(syllable, o)) {
            *o++ = static_cast<char>(*s++);
            continue;
        }
        o += 2;
        s += consumed;
    }
    *o = 0;
}

bool syllable_make_code(const Syllable& syllable, char code[2])
{
    int initial = syllable.initial, final = syllable.final, tone = syllable.tone;
    if (!IsValidSyllable(initial, final, tone))
        return false;
    if (initial == 0 && final == SYLLABLE_FINAL_ANG && tone >= 4) {
        initial = SYLLABLE_INITIAL_NG;
        final = 0;
    }
    int stored = IsCheckedFinal(final) ? tone - 6 : tone;
    code[0] = static_cast<char>(0x80 | initial << 2 | final >> 4);
    code[1] = static_cast<char>(0x80 | (final & 15) << 3 | stored);
    return true;
}

bool syllable_read_code(const char* bytes, Syllable& syllable)
{
    if (!bytes)
        return false;
    unsigned first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x80)
        return false;
    unsigned second = static_cast<unsigned char>(bytes[1]);
    if (second < 0x80)
        return false;
    int initial = static_cast<int>(first >> 2 & 31);
    int final = static_cast<int>((first & 3) << 4 | (second >> 3 & 15));
    int tone = static_cast<int>(second & 7);
    if (IsCheckedFinal(final))
        tone += 6;
    if (!IsValidSyllable(initial, final, tone))
        return false;
    syllable.initial = initial;
    syllable.final = final;
    syllable.tone = tone;
    return true;
}

bool syllable_drops_initial(int initial, int final)
{
    return (initial == kInitialW && Contains(kFinalsAfterW, final)) ||
           (initial == kInitialJ && Contains(kFinalsAfterJ, final));
}

int syllable_split_cells(const char* braille, char* initialCell, char* finalCell, char* toneCell)
{
    char cells[3] = {0, 0, 0};
    int count = braille ? CellsOfSyllable(braille, cells) : 0;
    if (count == 0)
        cells[0] = cells[1] = cells[2] = 0;
    if (initialCell)
        *initialCell = cells[0];
    if (finalCell)
        *finalCell = cells[1];
    if (toneCell)
        *toneCell = cells[2];
    return count;
}

void syllable_normalise_braille(char* braille)
{
    if (!braille)
        return;
    char* p = braille;
    while (*p) {
        char folded[4] = {0, 0, 0, 0};
        for (int i = 0; i < 3 && p[i]; ++i)
            folded[i] = FoldBrailleCase(p[i]);
        char cells[3];
        int count = CellsOfSyllable(folded, cells);
        if (count == 0) {
            ++p;
            continue;
        }
        std::memcpy(p, folded, static_cast<size_t>(count));
        p += count;
    }
}
