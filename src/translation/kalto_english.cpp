#include "translation/kalto_english.h"

#include <liblouis/liblouis.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/kalto_text.h"
#include "translation/kalto_input_filter.h"
#include "translation/kalto_phrase_chain.h"

const EnglishTable EnglishTables[kEnglishTableCount] = {
    {TranslationMode::UsGrade1, "en-us-g1.ctb"},
    {TranslationMode::UsGrade2, "en-us-g2.ctb"},
    {TranslationMode::UebGrade1, "en-ueb-g1.ctb"},
    {TranslationMode::UebGrade2, "en-ueb-g2.ctb"},
    {TranslationMode::ComputerBraille, "en-us-compbrl.ctb"},
};

namespace {

ByteString TablePaths[kEnglishTableCount];

typedef std::vector<widechar> Units;

// One liblouis call with the buffers it filled. inputPos has an entry per
// output unit (the input unit it came from), outputPos one per input unit.
struct LouisRun {
    Units output;
    int outputLength = 0;
    std::vector<int> inputPos;
    std::vector<int> outputPos;
};

// Runs lou_translate (or lou_backTranslate) over n units with room for four
// times the input, then eight and sixteen times while the output fills its
// room (or, backwards, while input is left over); the third answer is used as
// it stands.
bool RunLouisOnce(bool backward, const char* table, const widechar* input, int n, LouisRun& run)
{
    for (int factor : {4, 8, 16}) {
        int capacity = n > INT_MAX / factor ? INT_MAX / factor : n * factor;
        if (capacity < 1)
            capacity = 1;
        run.output.assign(static_cast<size_t>(capacity), 0);
        run.inputPos.assign(static_cast<size_t>(capacity), -1);
        run.outputPos.assign(static_cast<size_t>(n) + 1, -1);
        int inLength = n;
        int outLength = capacity;
        int ok = backward ? lou_backTranslate(table, input, &inLength, run.output.data(), &outLength, nullptr, nullptr,
                                              run.outputPos.data(), run.inputPos.data(), nullptr, 0)
                          : lou_translate(table, input, &inLength, run.output.data(), &outLength, nullptr, nullptr,
                                          run.outputPos.data(), run.inputPos.data(), nullptr, 0);
        if (!ok)
            return false;
        run.outputLength = outLength < 0 ? 0 : (outLength > capacity ? capacity : outLength);
        bool full = run.outputLength >= capacity || (backward && inLength < n);
        if (!full)
            break;
    }
    return true;
}

// liblouis 3.24 takes time that grows with the square of a run of units
// without a letter ("?", quotes, braille digits: 100,000 "?" take half a
// minute; its UEB tables scan quotation marks across blanks). A long input is
// therefore handed over in pieces that hold at most so many units, and no run
// of more than so many units without a letter. A piece ends where a word
// starts, at a cut found to change nothing that liblouis writes around it;
// only a word longer than a piece, or a run of marks without a blank, is cut
// inside.
LouisPieceLimits PieceLimits = {256, 64};
// Units on each side of a cut that decide whether it changes anything: at a
// word start, the few words over which liblouis's rules look (a capitals or
// grade 1 passage starts at the third word); inside a word or a run of marks,
// its contractions.
const int kWordCutContext = 24;
const int kInsideCutContext = 8;
// Cuts tried per piece, from the limit down.
const int kCutTries = 4;

// A piece's answer appended to the answer of the whole input, the piece being
// the input's units from up to end.
void AppendPiece(LouisRun& whole, const LouisRun& piece, int from, int end)
{
    int base = whole.outputLength;
    whole.output.insert(whole.output.end(), piece.output.begin(), piece.output.begin() + piece.outputLength);
    for (int k = 0; k < piece.outputLength; ++k) {
        int at = piece.inputPos[static_cast<size_t>(k)];
        whole.inputPos.push_back(at < 0 ? -1 : at + from);
    }
    for (int i = from; i < end; ++i) {
        int at = piece.outputPos[static_cast<size_t>(i - from)];
        whole.outputPos[static_cast<size_t>(i)] = at < 0 ? -1 : at + base;
    }
    whole.outputLength += piece.outputLength;
}

void StartPieces(LouisRun& whole, int n)
{
    whole.output.clear();
    whole.inputPos.clear();
    whole.outputPos.assign(static_cast<size_t>(n) + 1, -1);
    whole.outputLength = 0;
}

bool SameAnswer(const LouisRun& a, const LouisRun& b, int n)
{
    size_t cells = static_cast<size_t>(a.outputLength);
    return a.outputLength == b.outputLength &&
           std::equal(a.output.begin(), a.output.begin() + cells, b.output.begin()) &&
           std::equal(a.inputPos.begin(), a.inputPos.begin() + cells, b.inputPos.begin()) &&
           std::equal(a.outputPos.begin(), a.outputPos.begin() + n, b.outputPos.begin());
}

// Whether liblouis gives the units around cut, context on each side but
// none before from, the same cells and positions whole as in two pieces that
// meet at cut.
bool CutChangesNothing(bool backward, const char* table, const Units& input, int from, int cut, int context)
{
    int a = cut - context > from ? cut - context : from;
    int b = cut + context < static_cast<int>(input.size()) ? cut + context : static_cast<int>(input.size());
    LouisRun whole, left, right, joined;
    if (!RunLouisOnce(backward, table, input.data() + a, b - a, whole) ||
        !RunLouisOnce(backward, table, input.data() + a, cut - a, left) ||
        !RunLouisOnce(backward, table, input.data() + cut, b - cut, right))
        return false;
    StartPieces(joined, b - a);
    AppendPiece(joined, left, 0, cut - a);
    AppendPiece(joined, right, cut - a, b - a);
    return SameAnswer(whole, joined, b - a);
}

bool IsWhiteUnit(widechar unit)
{
    return unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r';
}

bool StartsWord(const Units& input, int at)
{
    return !IsWhiteUnit(input[static_cast<size_t>(at)]) && IsWhiteUnit(input[static_cast<size_t>(at - 1)]);
}

bool IsLetterUnit(widechar unit)
{
    return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
}

// A cut between from and limit at a word start: the last one tried whose cut
// changes nothing, else the last one; 0 when no word starts there.
int CutAtWordStart(bool backward, const char* table, const Units& input, int from, int limit, int context)
{
    int last = 0;
    int tries = 0;
    for (int cut = limit; cut > from && tries < kCutTries; --cut) {
        if (!StartsWord(input, cut))
            continue;
        last = last > 0 ? last : cut;
        ++tries;
        if (CutChangesNothing(backward, table, input, from, cut, context))
            return cut;
    }
    return last;
}

// A cut just before limit that changes nothing, else the limit.
int CutInside(bool backward, const char* table, const Units& input, int from, int limit)
{
    for (int cut = limit; cut > from && cut > limit - kCutTries; --cut) {
        if (CutChangesNothing(backward, table, input, from, cut, kInsideCutContext))
            return cut;
    }
    return limit;
}

// Where the piece that starts at from ends.
int PieceEnd(bool backward, const char* table, const Units& input, int from)
{
    int n = static_cast<int>(input.size());
    int limit = from;
    int runStart = from;
    while (limit < n && limit - from < PieceLimits.units && limit - runStart < PieceLimits.runUnits) {
        if (IsLetterUnit(input[static_cast<size_t>(limit)]))
            runStart = limit + 1;
        ++limit;
    }
    if (limit >= n)
        return n;
    // A run of marks too long is cut inside itself (a cut before it would
    // leave the next piece all of it), and looked at closely only: liblouis
    // is slow over it.
    int cut = limit - runStart >= PieceLimits.runUnits
                  ? CutAtWordStart(backward, table, input, runStart, limit, kInsideCutContext)
                  : CutAtWordStart(backward, table, input, from, limit, kWordCutContext);
    return cut > 0 ? cut : CutInside(backward, table, input, from, limit);
}

// The answer of liblouis for the whole input, handed over in pieces when it
// is long; false when a call fails.
bool RunLouis(bool backward, const char* table, const Units& input, LouisRun& run)
{
    int n = static_cast<int>(input.size());
    int end = PieceEnd(backward, table, input, 0);
    if (end >= n)
        return RunLouisOnce(backward, table, input.data(), n, run);
    LouisRun whole, piece;
    StartPieces(whole, n);
    for (int from = 0; from < n; from = end) {
        if (from > 0)
            end = PieceEnd(backward, table, input, from);
        if (!RunLouisOnce(backward, table, input.data() + from, end - from, piece))
            return false;
        AppendPiece(whole, piece, from, end);
    }
    run = std::move(whole);
    return true;
}

// A braille cell as liblouis gave it, as one byte of braille ASCII.
char CellByte(widechar unit)
{
    return unit >= 0x20 && unit <= 0x7F ? static_cast<char>(unit) : '?';
}

// The back-translated text: one character for every unit liblouis wrote, even
// for one that names no character.
ByteString UnitsToText(const Units& units, int count)
{
    ByteString text;
    text.Resize(count < INT_MAX / 4 ? count * 4 : 0);  // room for the longest characters, grown once
    text.Resize(0);
    for (int i = 0; i < count; ++i) {
        unsigned int c = units[static_cast<size_t>(i)];
        if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        AppendUtf8(text, c);
    }
    return text;
}

// liblouis 3.24's U.S. tables can loop for ever on text that holds an escape
// character (",\x1Bs.txt" is enough), so none is ever given to them.
const widechar kEscape = 0x1B;

// Bytes of the run of characters at the start that the English translator
// takes: ASCII and the full-width forms that fold to ASCII, up to an escape.
int FoldableRunLength(const char* bytes, int length)
{
    int i = 0;
    while (i < length && bytes[i] != kEscape && IsFoldableChar(bytes + i, length - i))
        i += static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : 3;
    return i;
}

// One unit per character of the text, as the forward translation sees it:
// full-width forms folded to ASCII, other characters by their code point (0
// for one that names none).
Units TextUnits(const char* bytes, int length)
{
    Units units;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    for (int i = 0; i < length;) {
        int n = CharBytes(bytes + i, length - i);
        int ascii = p[i] < 0x80 ? p[i] : FullWidthToAscii(bytes + i, n);
        units.push_back(ascii >= 0 ? static_cast<widechar>(ascii) : DecodeUtf8Bytes(bytes + i, n));
        i += n;
    }
    return units;
}

// Byte offset of every character of the text, as CharMid counts them, and
// the text's length behind the last: slices of a long text then cost no walk
// from its start.
class CharacterIndex {
public:
    CharacterIndex(const char* bytes, int length) : bytes_(bytes)
    {
        for (int i = 0; i < length; i += CharBytes(bytes + i, length - i))
            offsets_.push_back(i);
        offsets_.push_back(length);
    }
    int Count() const { return static_cast<int>(offsets_.size()) - 1; }
    // Characters from up to end (clamped to the text).
    ByteString Slice(int from, int end) const
    {
        from = from < 0 ? 0 : (from > Count() ? Count() : from);
        end = end < from ? from : (end > Count() ? Count() : end);
        int a = offsets_[static_cast<size_t>(from)];
        return ByteString(bytes_ + a, offsets_[static_cast<size_t>(end)] - a);
    }

private:
    const char* bytes_;
    std::vector<int> offsets_;
};

// The first output position at or after cell whose entry is known; the
// output length behind the last cell.
int KnownOutputPos(const std::vector<int>& outputPos, int cell, int cellCount, int outputLength)
{
    for (int i = cell; i < cellCount; ++i) {
        if (outputPos[static_cast<size_t>(i)] >= 0)
            return outputPos[static_cast<size_t>(i)] > outputLength ? outputLength : outputPos[static_cast<size_t>(i)];
    }
    return outputLength;
}

// Braille ASCII writes some cells in two forms, as it writes the letters:
// "`{|}~" and DEL are the lower-case forms of "@[\]^_". Braille files and
// typists use either, while liblouis's English tables read the letters,
// "`{|}~" and "_" only (a form they do not know reads as another cell, or as
// none) and write those same forms. Each cell is given to them, and compared
// with what they write, in the form they know; one byte for one, so no
// position moves.
unsigned char TableCell(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 'A' + 'a');
    switch (c) {
    case '@': return '`';
    case '[': return '{';
    case '\\': return '|';
    case ']': return '}';
    case '^': return '~';
    case 0x7F: return '_';
    default: return c;
    }
}

// Whether a cell the tables wrote is the cell of a byte of braille.
bool SameCell(widechar written, char braille)
{
    unsigned char cell = static_cast<unsigned char>(braille);
    return written == cell || (written < 0x80 && TableCell(static_cast<unsigned char>(written)) == TableCell(cell));
}

// The cells of back-translation input, in the forms the tables know: blank
// runs collapsed to one blank, with the offset in the braille of each cell
// and the braille length behind them.
struct BrailleCells {
    Units cells;
    std::vector<int> offsets;
};

BrailleCells CollapseBlanks(const char* braille, int length)
{
    BrailleCells b;
    for (int i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(braille[i]);
        if (c == ' ' && i > 0 && braille[i - 1] == ' ')
            continue;
        b.cells.push_back(TableCell(c));
        b.offsets.push_back(i);
    }
    b.offsets.push_back(length);
    return b;
}

// The phrase of one back-translated braille word, the input cells s up to e.
DocNode* InsertPhraseFromSlice(DocNode* node, TranslationMode mode, const char* braille, const BrailleCells& b,
                               const LouisRun& run, const CharacterIndex& text, int s, int e)
{
    int cellCount = static_cast<int>(b.cells.size());
    int a = KnownOutputPos(run.outputPos, s, cellCount, run.outputLength);
    int z = KnownOutputPos(run.outputPos, e, cellCount, run.outputLength);
    ByteString slice = text.Slice(a, z);
    char first = braille[b.offsets[static_cast<size_t>(s)]];
    if (first == '#' || first == ',')
        slice.Erase(0, CountLeadingSpaces(slice));  // a number or capital sign reads no blank in
    int from = b.offsets[static_cast<size_t>(s)];
    int to = b.offsets[static_cast<size_t>(e)];
    return InsertPhraseAfter(node, ByteString(braille + from, to - from), slice, mode, true);
}

// The phrase's text translated again for the position maps. liblouis given
// no more room than the braille it once wrote translates only the part of the
// text that fits with room to spare, so the buffers grow as for a phrase; an
// output longer than the phrase's braille cannot be placed on it.
bool TranslatePhraseText(const Phrase& phrase, const char* table, LouisRun& run)
{
    Units input = TextUnits(phrase.text.Data(), phrase.text.Length());
    if (input.empty() || phrase.braille.Length() < 1)
        return false;
    for (widechar& unit : input) {
        if (unit == kEscape)
            return false;
        if (unit == 0)
            unit = 0xFFFD;
    }
    return RunLouis(false, table, input, run) && run.outputLength <= phrase.braille.Length();
}

int FallbackPos(int pos, int ownCount, int otherCount)
{
    return pos < ownCount ? 0 : otherCount;
}

// One braille word of a translated run with the text it came from.
struct RunPiece {
    ByteString braille;
    ByteString text;
};
typedef std::vector<RunPiece> RunPieces;

// Cuts a run of ASCII and full-width characters into pieces through liblouis;
// false when liblouis fails or writes nothing.
//
// A piece is a braille word with the blanks after it. Its text runs from the
// input position of its first cell to that of the next piece; a piece whose
// text would be empty (liblouis placed two pieces on one character, or went
// back) stays with the piece before, so that the texts of the pieces together
// are the run.
bool TranslateRun(const char* table, const char* bytes, int runLength, RunPieces& pieces)
{
    LouisRun result;
    if (!RunLouis(false, table, TextUnits(bytes, runLength), result) || result.outputLength == 0)
        return false;

    CharacterIndex index(bytes, runLength);
    int characters = index.Count();
    std::vector<int> cellStarts(1, 0);
    std::vector<int> textStarts(1, 0);
    for (int k = 1; k < result.outputLength; ++k) {
        if (result.output[static_cast<size_t>(k)] == ' ' || result.output[static_cast<size_t>(k - 1)] != ' ')
            continue;
        int from = result.inputPos[static_cast<size_t>(k)];
        if (from <= textStarts.back() || from >= characters)
            continue;
        cellStarts.push_back(k);
        textStarts.push_back(from);
    }
    pieces.clear();
    for (size_t piece = 0; piece < cellStarts.size(); ++piece) {
        bool last = piece + 1 == cellStarts.size();
        int cellEnd = last ? result.outputLength : cellStarts[piece + 1];
        int textEnd = last ? characters : textStarts[piece + 1];
        RunPiece p;
        char* cell = p.braille.Resize(cellEnd - cellStarts[piece]);
        for (int k = cellStarts[piece]; k < cellEnd; ++k)
            *cell++ = CellByte(result.output[static_cast<size_t>(k)]);
        p.text = index.Slice(textStarts[piece], textEnd);
        pieces.push_back(std::move(p));
    }
    return true;
}

// liblouis cuts the same run into the same pieces as long as the tables stay
// loaded, and the editor meets the same runs again and again: the neighbours
// that every keystroke translates again, and names, numbers and signs that
// recur through a text. The pieces of runs translated before are kept, up to
// a bound; a long run seldom recurs and is not kept.
class RunCache {
public:
    // The pieces of the run: kept from before, or translated now and kept, or
    // for a long run translated into unkept. Null when liblouis fails.
    const RunPieces* Pieces(TranslationMode mode, const char* table, const char* bytes, int length, RunPieces& unkept)
    {
        if (length > kLongestRun)
            return TranslateRun(table, bytes, length, unkept) ? &unkept : nullptr;
        key_.assign(1, ModeByte(mode));
        key_.append(bytes, static_cast<size_t>(length));
        auto kept = runs_.find(key_);
        if (kept != runs_.end())
            return &kept->second;
        RunPieces pieces;
        if (!TranslateRun(table, bytes, length, pieces))
            return nullptr;
        size_t size = kEntryOverhead + static_cast<size_t>(length);
        for (const RunPiece& piece : pieces)
            size += sizeof(RunPiece) + static_cast<size_t>(piece.braille.Length() + piece.text.Length());
        if (size_ + size > kBudget)
            Clear();
        size_ += size;
        return &runs_.emplace(key_, std::move(pieces)).first->second;
    }

    void Clear()
    {
        runs_.clear();
        size_ = 0;
    }

private:
    static const int kLongestRun = 256;
    static const size_t kBudget = 4 << 20;  // bytes, roughly
    static const size_t kEntryOverhead = 96;

    std::unordered_map<std::string, RunPieces> runs_;
    size_t size_ = 0;
    std::string key_;  // the mode and the run looked up, in a buffer kept between calls
};

RunCache TranslatedRuns;

}  // namespace

bool InitEnglishTables(const ByteString& dictionaryDirectory)
{
    CloseEnglishTables();
    if (dictionaryDirectory.Length() == 0 || std::strchr(dictionaryDirectory.Data(), ','))
        return false;
    ByteString paths[kEnglishTableCount];
    for (int i = 0; i < kEnglishTableCount; ++i) {
        ByteString path(dictionaryDirectory);
        path.InsertCString(path.Length(), EnglishTables[i].file);
        paths[i] = Utf8ToFileName(path);
        struct stat info;
        if (stat(paths[i].Data(), &info) != 0 || !S_ISREG(info.st_mode))
            return false;
    }
    for (int i = 0; i < kEnglishTableCount; ++i) {
        if (!lou_checkTable(paths[i].Data())) {
            lou_free();
            return false;
        }
    }
    for (int i = 0; i < kEnglishTableCount; ++i)
        TablePaths[i] = paths[i];
    return true;
}

void CloseEnglishTables()
{
    for (ByteString& path : TablePaths)
        path.Clear();
    TranslatedRuns.Clear();
    lou_free();
}

LouisPieceLimits SetLouisPieceLimits(LouisPieceLimits limits)
{
    LouisPieceLimits before = PieceLimits;
    PieceLimits.units = limits.units > 1 ? limits.units : 1;
    PieceLimits.runUnits = limits.runUnits > 1 ? limits.runUnits : 1;
    TranslatedRuns.Clear();
    return before;
}

const char* EnglishTablePath(TranslationMode mode)
{
    for (int i = 0; i < kEnglishTableCount; ++i) {
        if (EnglishTables[i].mode == mode)
            return TablePaths[i].Length() > 0 ? TablePaths[i].Data() : nullptr;
    }
    return nullptr;
}

DocNode* InsertPhraseAfter(DocNode* node, const ByteString& braille, const ByteString& text, TranslationMode mode,
                           bool padText)
{
    DocNode* added = AppendPhrase(node, braille, text.Length() > 0 ? text : braille, mode);
    Phrase* phrase = added->AsPhrase();
    if (padText)
        PadTrailingSpaces(phrase->text, phrase->braille);
    else
        PadTrailingSpaces(phrase->braille, phrase->text);
    return added;
}

int EnglishTextToPhrases(TranslationMode mode, DocNode* after, const char* bytes, int length)
{
    const char* table = EnglishTablePath(mode);
    if (!table || !after || !bytes || length <= 0)
        return 0;
    int runLength = FoldableRunLength(bytes, length);
    if (runLength == 0)
        return 0;
    RunPieces unkept;
    const RunPieces* pieces = TranslatedRuns.Pieces(mode, table, bytes, runLength, unkept);
    if (!pieces)
        return 0;
    DocNode* node = after;
    for (const RunPiece& piece : *pieces)
        node = InsertPhraseAfter(node, piece.braille, piece.text, mode, false);
    return runLength;
}

int EnglishBrailleToPhrases(TranslationMode mode, DocNode* after, const char* braille, int length)
{
    const char* table = EnglishTablePath(mode);
    if (!table || !after || !braille || length < 1)
        return 0;
    BrailleCells b = CollapseBlanks(braille, length);
    LouisRun result;
    if (!RunLouis(true, table, b.cells, result))
        return 0;
    int cellCount = static_cast<int>(b.cells.size());
    if (result.outputLength == 0) {
        // Nothing read: the braille stands for itself, in the forms it came in.
        result.output.resize(static_cast<size_t>(cellCount));
        for (int i = 0; i < cellCount; ++i) {
            result.output[static_cast<size_t>(i)] =
                static_cast<unsigned char>(braille[b.offsets[static_cast<size_t>(i)]]);
            result.outputPos[static_cast<size_t>(i)] = i;
        }
        result.outputLength = cellCount;
    }
    result.outputPos[static_cast<size_t>(cellCount)] = result.outputLength;
    ByteString text = UnitsToText(result.output, result.outputLength);
    CharacterIndex characters(text.Data(), text.Length());

    DocNode* node = after;
    int start = 0;
    for (int k = 1; k <= cellCount; ++k) {
        if (k < cellCount && (b.cells[static_cast<size_t>(k)] == ' ' || b.cells[static_cast<size_t>(k - 1)] != ' '))
            continue;
        node = InsertPhraseFromSlice(node, mode, braille, b, result, characters, start, k);
        start = k;
    }
    return length;
}

std::vector<int> EnglishBrailleToTextPositions(const Phrase& phrase)
{
    int cells = phrase.braille.CharCount();
    int characters = phrase.text.CharCount();
    int bytes = phrase.braille.Length();
    std::vector<int> positions(static_cast<size_t>(bytes) + 1);
    for (int pos = 0; pos <= bytes; ++pos)
        positions[static_cast<size_t>(pos)] = FallbackPos(pos, cells, characters);
    const char* table = EnglishTablePath(phrase.mode);
    LouisRun run;
    if (!table || !TranslatePhraseText(phrase, table, run))
        return positions;
    for (int pos = 0; pos < run.outputLength; ++pos) {
        size_t at = static_cast<size_t>(pos);
        int from = run.inputPos[at];
        if (SameCell(run.output[at], phrase.braille.Data()[pos]) && from >= 0)
            positions[at] = from < characters ? from : characters;
    }
    return positions;
}

int EnglishBraillePosToTextPos(const Phrase& phrase, int braillePos)
{
    if (braillePos < 0 || braillePos > phrase.braille.Length())
        return FallbackPos(braillePos, phrase.braille.CharCount(), phrase.text.CharCount());
    return EnglishBrailleToTextPositions(phrase)[static_cast<size_t>(braillePos)];
}

int EnglishTextPosToBraillePos(const Phrase& phrase, int textPos)
{
    int cells = phrase.braille.CharCount();
    int characters = phrase.text.CharCount();
    const char* table = EnglishTablePath(phrase.mode);
    LouisRun run;
    if (table && textPos >= 0 && textPos < characters && TranslatePhraseText(phrase, table, run) &&
        static_cast<size_t>(textPos) < run.outputPos.size()) {
        int p = run.outputPos[static_cast<size_t>(textPos)];
        if (p >= 0 && p < run.outputLength && SameCell(run.output[static_cast<size_t>(p)], phrase.braille.Data()[p]))
            return p;
    }
    return FallbackPos(textPos, characters, cells);
}
