// Cantonese syllable codec: braille cells parsed into syllables of initial,
// final and tone, each packed into a two-byte code with the top bits set.
#ifndef KALTO_TRANSLATION_KALTO_SYLLABLE_H
#define KALTO_TRANSLATION_KALTO_SYLLABLE_H

const int SYLLABLE_INITIAL_COUNT = 19;
const int SYLLABLE_FINAL_COUNT = 51;
const int SYLLABLE_TONE_COUNT = 9;
// Finals above this one are the checked finals (ending in p, t or k), which
// take tones 7 to 9; the others take tones 1 to 6.
const int SYLLABLE_LAST_OPEN_FINAL = 34;
const int SYLLABLE_INITIAL_NG = 11;
const int SYLLABLE_FINAL_ANG = 29;

// Braille cells of each component, indexed by its number in a code; entry 0
// is the empty string (no component). Every non-empty entry is one cell.
extern const char* const InitialCells[SYLLABLE_INITIAL_COUNT + 1];
extern const char* const FinalCells[SYLLABLE_FINAL_COUNT + 1];
extern const char* const ToneCells[SYLLABLE_TONE_COUNT + 1];

// A SyllableCode is two bytes, both with the top bit set so that a code is
// never taken for braille ASCII: 0x80 | initial << 2 | final >> 4, then
// 0x80 | (final & 15) << 3 | stored tone (the tone, less 6 for checked finals).

// One decoded syllable; 0 means no initial or no final.
struct Syllable {
    int initial;
    int final;
    int tone;
};

// Writes the codes of the syllables of input, copying every byte that starts
// none, followed by a NUL; out needs two bytes per input byte plus one. The
// tables must have the sizes of the three cell tables above. Only bytes below
// 0x80 start a syllable; a copied high byte can look like a code, so a code is
// read only where the input held a byte below 0x80.
void syllable_encode_text(char* out, const char* input, const char* const* initials, const char* const* finals,
                          const char* const* tones);

// Packs a syllable into its two code bytes (a syllabic ng, final ang with no
// initial on tone 4 to 6, becomes initial ng with no final); false when a
// component lies outside its table or the tone does not suit the final.
bool syllable_make_code(const Syllable& syllable, char code[2]);
// Reads the code at the start of bytes (two readable bytes, or a NUL first);
// false when it is not a code or names a component outside its table.
bool syllable_read_code(const char* bytes, Syllable& syllable);

// True when braille writes no initial before this final: w before u, ui, un
// and ut, j before i, yu, iu, im, in, yun, ip, it and yut.
bool syllable_drops_initial(int initial, int final);

// Number of cells of the syllable at the start of braille (0 when none starts
// there), reading at most three bytes or up to a NUL. The cells of its
// initial, final and tone go to the out bytes (0 for a component without a
// cell); a dropped initial (w before u, j before i) is neither given nor counted.
int syllable_split_cells(const char* braille, char* initialCell, char* finalCell, char* toneCell);

// Folds the lower-case forms of braille ASCII ("`{|}~" and 0x7F) inside
// syllables to the cells the tables use; other bytes stay. In place.
void syllable_normalise_braille(char* braille);

#endif
