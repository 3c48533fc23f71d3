/*
 * Rewrites input bytes in one forward pass and maps positions across the blank ends of a phrase.
 * The braille filter judges each byte alone, while the text filter settles tabs, control bytes,
 * continuation bytes and invisible characters first and hands what is left to CantoneseStep when
 * its flag is set. That step carries a context from one character to the next, which decides
 * whether punctuation turns full-width or ASCII. The position functions share BlankEnds, which
 * counts both strings once and can then answer many positions.
 */
#include "translation/kalto_input_filter.h"

#include <cstring>

#include "foundation/kalto_text.h"
#include "translation/kalto_syllable.h"

const ByteString TabSpaces("  ");

namespace {

// Unsigned, so that comparisons with 0x80 and above hold where plain char is signed.
typedef const unsigned char* Bytes;

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// A three-byte character at p that the filter treats as wide: U+2026 to
// U+203F, U+2E80 to U+2FFF, and U+3000 and above, with all three bytes present.
bool IsWideChar(Bytes p, int left)
{
    if (left < 3)
        return false;
    // Four-byte lead bytes pass here too, with three bytes in reach being enough.
    if (p[0] >= 0xE3)
        return true;
    if (p[0] != 0xE2)
        return false;
    // The second byte settles U+2E80 (E2 BA 80) onwards, while U+2026 (E2 80 A6) needs the third
    // byte as well.
    return (p[1] >= 0xBA && p[1] <= 0xBF) || (p[1] == 0x80 && p[2] >= 0xA6 && p[2] <= 0xBF);
}

bool Starts(Bytes p, int left, const char* sequence)
{
    return MatchPrefix(reinterpret_cast<const char*>(p), left, sequence) > 0;
}

// Invisible and typographic characters that every mode replaces, and what
// takes their place (null: dropped); the number of bytes they take, or 0.
int MatchInvisible(Bytes p, int left, const char*& replacement)
{
    replacement = nullptr;
    if (left >= 3) {
        if (Starts(p, left, "\xEF\xBB\xBF") || Starts(p, left, "\xE2\x81\xA0"))
            return 3;  // byte-order mark, word joiner
        if (p[0] == 0xE2 && p[1] == 0x80 && p[2] >= 0x98 && p[2] <= 0x9F) {
            // Third bytes 98 to 9B are the single quotes U+2018 to U+201B, 9C to 9F the double
            // ones.
            replacement = p[2] <= 0x9B ? "'" : "\"";
            return 3;
        }
        if (Starts(p, left, "\xE2\x80\xAF")) {
            replacement = " ";  // narrow no-break space
            return 3;
        }
    }
    if (left >= 2 && p[0] == 0xC2) {
        if (p[1] >= 0x80 && p[1] <= 0x9F)
            return 2;  // C1 controls
        if (p[1] == 0xA0) {
            replacement = " ";
            return 2;
        }
    }
    return 0;
}

// Corner brackets that become ASCII quotes after Latin text.
const struct {
    // Three bytes in every entry: CantoneseStep consumes a fixed 3 on a match.
    const char* bracket;
    const char* quote;
} kCornerBrackets[] = {
    {"\xE3\x80\x8C", "'"},  {"\xEF\xBD\xA2", "'"},  {"\xEF\xB9\x81", "'"},   // 「 ｢ ﹁
    {"\xE3\x80\x8D", "'"},  {"\xEF\xBD\xA3", "'"},  {"\xEF\xB9\x82", "'"},   // 」 ｣ ﹂
    {"\xE3\x80\x8E", "\""}, {"\xEF\xB9\x83", "\""}, {"\xE3\x80\x8F", "\""},  // 『 ﹃ 』
    {"\xEF\xB9\x84", "\""},                                                  // ﹄
};

const char* MatchCornerBracket(Bytes p, int left)
{
    for (const auto& c : kCornerBrackets) {
        if (Starts(p, left, c.bracket))
            return c.quote;
    }
    return nullptr;
}

void AppendFullWidth(ByteString& out, unsigned char c)
{
    char ascii = static_cast<char>(c);
    out.Insert(out.Length(), ToFullWidth(&ascii, 1));
}

// One step of the Cantonese rules at byte i; the number of bytes consumed.
int CantoneseStep(ByteString& out, Bytes p, int i, int length, int& context)
{
    unsigned char c = p[i];
    int left = length - i;
    // An opening bracket takes its width from what follows, whatever the context; left > 3 leaves
    // room for the bracket and a three-byte character.
    if ((c == '(' || c == '{' || c == '<') && left > 3 && IsWideChar(p + i + 1, left - 1)) {
        AppendFullWidth(out, c);
        context = CONTEXT_WIDE;
        return 1;
    }
    if (context == CONTEXT_WIDE && c == '.') {
        // Digits keep the context, so in 第3.5 the dot still sees CONTEXT_WIDE, and the digits on
        // both sides keep it a decimal point. Without a digit after it, the dot becomes 。 instead.
        if (i > 0 && left > 1 && IsDigit(p[i - 1]) && IsDigit(p[i + 1])) {
            out.AppendChar('.');
            context = CONTEXT_LATIN;
        } else {
            out.InsertCString(out.Length(), "\xE3\x80\x82");  // 。
        }
        return 1;
    }
    // strchr also finds the terminating NUL, so this relies on NormaliseText dropping zero bytes
    // beforehand.
    if (context == CONTEXT_WIDE && c < 0x80 && std::strchr(",;:'\"!?)}>", c)) {
        AppendFullWidth(out, c);
        return 1;
    }
    if (context == CONTEXT_LATIN) {
        // In A「B」 the first bracket becomes ' and sets CONTEXT_WIDE, B sets CONTEXT_LATIN again,
        // and the second bracket becomes ' too. In A「「 the second one stays as it is.
        if (const char* quote = MatchCornerBracket(p + i, left)) {
            out.InsertCString(out.Length(), quote);
            context = CONTEXT_WIDE;
            return 3;
        }
    }
    // For a multi-byte character only the lead byte goes out here. NormaliseText copies the
    // continuation bytes without calling this step, so they leave the context set below alone.
    out.AppendChar(static_cast<char>(c));
    if (IsDigit(c))
        return 1;  // digits belong to whatever they stand in
    if (c == ' ' || c == '\n' || Starts(p + i, left, "\xE3\x80\x80"))
        context = CONTEXT_BLANK;  // the last one is the ideographic space
    else
        context = IsWideChar(p + i, left) ? CONTEXT_WIDE : CONTEXT_LATIN;
    return 1;
}

// Maps a position at the ends or inside the trailing blanks of from to the
// same place in to; what it needs of the two strings is counted once.
class BlankEnds {
public:
    BlankEnds(const ByteString& from, const ByteString& to)
        : n_(from.CharCount()), m_(to.CharCount()), fromBlanks_(CountTrailingSpaces(from)),
          toBlanks_(CountTrailingSpaces(to))
    {
    }
    int Map(int pos) const
    {
        if (pos <= 0)
            return 0;
        if (pos >= n_)
            return m_;
        // With 4 characters and 2 trailing blanks in from, and 4 and 1 in to, position 3 is 1 from
        // the end and maps to 3. Position 2 is 2 from the end, is held to the single blank and
        // also maps to 3. Position 1 lies before the blanks and gives -1.
        int fromEnd = n_ - pos;
        if (fromBlanks_ < fromEnd)
            return -1;
        return m_ - (toBlanks_ < fromEnd ? toBlanks_ : fromEnd);
    }

private:
    int n_;
    int m_;
    int fromBlanks_;
    int toBlanks_;
};

int BlankPos(const ByteString& from, const ByteString& to, int pos)
{
    return BlankEnds(from, to).Map(pos);
}

}  // namespace

// Bytes of multi-byte characters are all 0x80 or above and so vanish, as does a carriage return:
// "A\r\n" becomes "a\n".
ByteString NormaliseBraille(const char* bytes, int length)
{
    ByteString out;
    if (!bytes || length <= 0)
        return out;
    for (int i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\t')
            out.Insert(out.Length(), TabSpaces);
        else if (c >= 'A' && c <= 'Z')
            out.AppendChar(static_cast<char>(c - 'A' + 'a'));
        else if (c == '\n' || c == '\f' || (c >= 0x20 && c <= 0x7F))
            out.AppendChar(static_cast<char>(c));
    }
    return out;
}

ByteString NormaliseText(const char* bytes, int length, bool cantonese, int context)
{
    ByteString out;
    if (!bytes || length <= 0)
        return out;
    Bytes p = reinterpret_cast<Bytes>(bytes);
    for (int i = 0; i < length;) {
        unsigned char c = p[i];
        // Has to come before the control-byte test, which would drop the TAB.
        if (c == '\t') {
            out.Insert(out.Length(), TabSpaces);
            ++i;
            continue;
        }
        if (c < 0x20 && c != '\n' && c != '\f') {
            ++i;
            continue;
        }
        if (c >= 0x80 && c <= 0xBF) {
            out.AppendChar(static_cast<char>(c));
            ++i;
            continue;
        }
        const char* replacement;
        // The replacement goes straight out and the context stays, so a curly quote after Chinese
        // text ends as an ASCII quote, not a full-width one.
        if (int n = MatchInvisible(p + i, length - i, replacement)) {
            if (replacement)
                out.InsertCString(out.Length(), replacement);
            i += n;
            continue;
        }
        if (!cantonese) {
            out.AppendChar(static_cast<char>(c));
            ++i;
            continue;
        }
        i += CantoneseStep(out, p, i, length, context);
    }
    return out;
}

bool IsFoldableChar(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return false;
    Bytes p = reinterpret_cast<Bytes>(bytes);
    if (p[0] < 0x80)
        return true;
    return FullWidthToAscii(bytes, length) >= 0;
}

DocNode* PhrasesToFullWidth(DocNode* node)
{
    if (!node)
        return nullptr;
    // Back to the head first, so that phrases before the given node are converted too.
    while (DocNode* prev = node->Prev())
        node = prev;
    DocNode* last = node;
    for (; node; node = node->Next()) {
        last = node;
        if (Phrase* phrase = node->AsPhrase())
            phrase->text = ToFullWidth(phrase->text.Data(), phrase->text.Length());
    }
    return last;
}

void NormaliseCantoneseBraille(ByteString& braille)
{
    // Resizing to the present length yields writable bytes; the length is not adjusted after the
    // folding.
    char* bytes = braille.Resize(braille.Length());
    syllable_normalise_braille(bytes);
}

int BlankBrailleToTextPos(const Phrase& phrase, int braillePos)
{
    return BlankPos(phrase.braille, phrase.text, braillePos);
}

std::vector<int> BlankBrailleToTextPositions(const Phrase& phrase)
{
    BlankEnds ends(phrase.braille, phrase.text);
    // Sized in bytes although Map counts characters; positions past the last character give the
    // text's character count.
    std::vector<int> positions(static_cast<size_t>(phrase.braille.Length()) + 1);
    for (size_t pos = 0; pos < positions.size(); ++pos)
        positions[pos] = ends.Map(static_cast<int>(pos));
    return positions;
}

int BlankTextToBraillePos(const Phrase& phrase, int textPos)
{
    return BlankPos(phrase.text, phrase.braille, textPos);
}
