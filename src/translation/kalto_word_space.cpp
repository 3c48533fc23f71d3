/*
 * Decides whether a blank separates Cantonese braille from its neighbour and where a line may end
 * inside a phrase. Between two 'C' phrases the characters on both sides of the boundary are looked
 * up together, and a blank in their reading after the first syllable or mark calls for one.
 * Wrapping walks the braille unit by unit and, at the last unit, looks ahead into the next phrase
 * for cells that must stay on the same line. The caller's pos, room and trailing move with each
 * unit that fits, so they also tell how far a line got when the rest did not fit.
 */
#include "translation/kalto_word_space.h"

#include "foundation/kalto_text.h"
#include "translation/kalto_cantonese.h"
#include "translation/kalto_phrase_chain.h"
#include "translation/kalto_punctuation.h"
#include "translation/kalto_syllable.h"

namespace {

const char kFullStop[] = "\xE3\x80\x82";          // 。
const char kEnumerationComma[] = "\xE3\x80\x81";  // 、
const char kFullWidthComma[] = "\xEF\xBC\x8C";    // ，
const char kOpenParenthesis[] = "\xEF\xBC\x88";   // （
const char kCloseParenthesis[] = "\xEF\xBC\x89";  // ）

ByteString LastCharacter(const ByteString& text)
{
    return text.CharMid(-1, -1);
}

ByteString FirstCharacter(const ByteString& text)
{
    return text.CharMid(0, 1);
}

bool IsAsciiDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool StartsWithFullStopOrComma(const ByteString& text)
{
    return MatchPrefix(text.Data(), text.Length(), kFullStop) > 0 ||
           MatchPrefix(text.Data(), text.Length(), kEnumerationComma) > 0;
}

// A number that ends one phrase stays with the 。 or 、 that begins a 'C' one.
bool NumberBeforeStop(const Phrase& first, const Phrase& second)
{
    const ByteString& text = first.text;
    // Looking at the last byte is enough: in UTF-8 a byte from '0' to '9' is never part of a
    // longer character.
    return text.Length() > 0 && IsAsciiDigit(text.At(text.Length() - 1)) && StartsWithFullStopOrComma(second.text);
}

// Looks up the full-width parenthesis together with the next character, even when the first phrase
// ended in an ASCII one.
bool AfterCloseParenthesis(const Phrase& second)
{
    ByteString joined(kCloseParenthesis);
    joined.Insert(joined.Length(), FirstCharacter(second.text));
    return FirstSyllableEndsWord(joined);
}

// The cells that the middle and closing marks beginning the next phrase's
// text take in its braille, added to width one after the other; false as soon
// as the total passes room.
bool LeadingMarksFit(const Phrase& next, int width, int room)
{
    const ByteString& text = next.text;
    const ByteString& braille = next.braille;
    // t counts bytes of text and b cells of braille; they advance separately, mark by mark. With
    // width 2 and room 4, two marks of one cell each still fit, and a third makes 5 and fails.
    int t = 0;
    int b = 0;
    for (;;) {
        int mark = MatchMiddleOrClosingMark(text.Data() + t, text.Length() - t);
        if (mark == 0)
            return true;
        int cells = MatchPunctuationBraille(braille.Data() + b, braille.Length() - b);
        if (cells == 0)
            return true;
        width += cells;
        if (width > room)
            return false;
        t += mark;
        b += cells;
    }
}

bool EndsWithOpeningMark(const ByteString& text)
{
    ByteString last = LastCharacter(text);
    return MatchOpeningMark(last.Data(), last.Length()) > 0;
}

bool WrapCantonese(const Phrase& phrase, const Phrase* next, int& pos, int& room, int& trailing)
{
    const ByteString& braille = phrase.braille;
    int length = braille.Length();
    trailing = 0;
    if (pos < 0)
        pos = 0;
    if (pos >= length)
        return true;
    while (room > 0) {
        int unit = CantoneseUnitCells(braille, pos);
        // pos, room and trailing still describe the last unit that fitted, so the line ends there.
        if (unit > room)
            return false;
        int blanks = BlanksAt(braille, pos + unit);
        // The last unit stays on this line only if the marks that begin the next phrase fit behind
        // it: with room 3, a unit of 2 cells and two marks of one cell each need 4, so the unit
        // moves down with them.
        if (pos + unit + blanks >= length && next && next->mode == TranslationMode::Cantonese) {
            if (!LeadingMarksFit(*next, unit, room))
                return false;
            // An opening mark also needs room for the next phrase's first syllable, or it would
            // end the line alone.
            if (EndsWithOpeningMark(phrase.text) &&
                unit + syllable_split_cells(next->braille.Data(), nullptr, nullptr, nullptr) > room)
                return false;
        }
        pos += unit + blanks;
        // Only the unit has to fit; its blanks may run past the margin. With room 3, a unit of 3
        // cells and one blank leave room at -1 and trailing at 1, and the loop ends.
        room -= unit + blanks;
        trailing = blanks;
        if (pos >= length)
            return true;
    }
    return false;
}

}  // namespace

bool FirstSyllableEndsWord(const ByteString& text)
{
    ByteString reading;
    int matched = MatchTextDictionaries(reading, text.Data(), text.Length());
    if (matched == 0)
        return false;
    // The match covers just the first character, so its reading cannot show what follows. The
    // reading of the rest is added behind it; a longer match already includes the next character.
    if (matched == FirstCharacter(text).Length()) {
        ByteString rest;
        MatchTextDictionaries(rest, text.Data() + matched, text.Length() - matched);
        reading.Insert(reading.Length(), rest);
    }
    // k is the number of cells in the first syllable, or in the first punctuation mark when no
    // syllable begins the reading. After three cells, for example, the blank is looked for at
    // index 3.
    int k = syllable_split_cells(reading.Data(), nullptr, nullptr, nullptr);
    if (k == 0)
        k = MatchPunctuationBraille(reading.Data(), reading.Length());
    return k > 0 && reading.At(k) == ' ';
}

bool NeedsCantoneseWordSpace(const Phrase& first, const Phrase& second)
{
    bool firstC = first.mode == TranslationMode::Cantonese;
    bool secondC = second.mode == TranslationMode::Cantonese;
    if (firstC && secondC) {
        ByteString pair = LastCharacter(first.text);
        pair.Insert(pair.Length(), FirstCharacter(second.text));
        return FirstSyllableEndsWord(pair);
    }
    if (firstC) {
        // The number sign counts only outside computer braille, where a leading # still gets the
        // blank.
        if (second.mode != TranslationMode::ComputerBraille && second.braille.At(0) == '#')
            return false;  // a number follows
        ByteString last = LastCharacter(first.text);
        return !last.EqualsCString(kFullWidthComma) && !last.EqualsCString(kOpenParenthesis);
    }
    if (secondC) {
        // Must come before the general answer below, which would put a blank between a number and
        // its stop.
        if (NumberBeforeStop(first, second))
            return false;
        ByteString last = LastCharacter(first.text);
        if (last.EqualsCString(")") || last.EqualsCString(kCloseParenthesis))
            return AfterCloseParenthesis(second);
        return true;
    }
    return false;
}

bool WrapCantonesePhrase(KltFile& document, DocNode* node, int& pos, int& room, int& trailing)
{
    Phrase* phrase = node ? node->AsPhrase() : nullptr;
    if (!phrase)
        return document.FitPhraseAtBreaks(node, pos, room, trailing, false);
    DocNode* following = node->Next();
    // Only the node directly behind is looked at; if it is no phrase, the look-ahead rules do not
    // apply.
    const Phrase* next = following ? following->AsPhrase() : nullptr;
    if (phrase->mode == TranslationMode::Cantonese)
        return WrapCantonese(*phrase, next, pos, room, trailing);

    // The first attempt changes all three, and a second one must start from the same state.
    int savedPos = pos;
    int savedRoom = room;
    int savedTrailing = trailing;
    if (!document.FitPhraseAtBreaks(node, pos, room, trailing, false))
        return false;
    if (room > 0 || !next || next->mode != TranslationMode::Cantonese || !NumberBeforeStop(*phrase, *next))
        return true;
    // The number filled the line exactly: fit it again one cell short, so that
    // it moves to the next line together with the mark.
    pos = savedPos;
    trailing = savedTrailing;
    room = savedRoom - 1;
    bool fitted = document.FitPhraseAtBreaks(node, pos, room, trailing, false);
    // Gives back the cell held back for the second attempt. If a number of 5 cells filled a room
    // of 5, it is tried with 4; when nothing fits, the caller sees 5 again.
    room += 1;
    return fitted;
}
