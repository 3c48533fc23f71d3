/*
 * Offers translations for the start of a source text, taking a shorter start on each retry.
 * ManualTranslation keeps the length in characters of the part last translated, and Step uses it
 * to choose the next one, so the results depend on the calls made before. The translator is passed
 * in as a function, which TranslatorStep builds for either direction. The remaining functions map
 * modes to buttons and split a candidate list into entries.
 */
#include "dialogs/kalto_manual_translation_rules.h"

#include <algorithm>

#include "foundation/kalto_text.h"
#include "translation/kalto_translator.h"

ManualTranslateFunction TranslatorStep(bool brailleToText, bool precededByBoundary, bool followedByBoundary)
{
    if (brailleToText) {
        // The flags are captured by value because the function is used after this call has
        // returned. Only the braille to text direction needs them.
        return [precededByBoundary, followedByBoundary](ByteString& out, const char* bytes, int length,
                                                        TranslationMode mode) {
            return BrailleToText(out, bytes, length, mode, precededByBoundary, followedByBoundary);
        };
    }
    return [](ByteString& out, const char* bytes, int length, TranslationMode mode) {
        return TextToBraille(out, bytes, length, mode);
    };
}

ManualTranslation::ManualTranslation(bool brailleToText, const ByteString& source, ManualTranslateFunction translate)
    : brailleToText_(brailleToText), source_(source), translate_(std::move(translate)), length_(0)
{
}

void ManualTranslation::Retry(TranslationMode mode)
{
    Step(mode);
}

ByteString ManualTranslation::SourcePart() const
{
    return source_.CharMid(0, length_);
}

int ManualTranslation::CharactersIn(const ByteString& chunk, int used)
{
    int count = 0;
    // A character that starts before used counts whole: with characters of three bytes, 6 bytes
    // give 2, and so do 4.
    for (int pos = 0; pos < used; ++count)
        pos += CharBytes(chunk.Data() + pos, chunk.Length() - pos);
    return count;
}

void ManualTranslation::Step(TranslationMode mode)
{
    candidates_.Clear();
    int total = source_.CharCount();
    if (total == 0) {
        length_ = 0;
        return;
    }
    // With five characters and length_ at 3, two are tried first. If they give nothing, remaining
    // drops to 3 and length_ to 0, so the whole five are tried next; a failure there ends the loop
    // with no candidates and length_ 0.
    for (int remaining = total; remaining > 0;) {
        // One character fewer than last time; from 0 or 1 it goes round to the whole source, which
        // is also how the first call starts.
        int n = length_ - 1;
        if (n <= 0)
            n = total;
        length_ = n;
        ByteString chunk = source_.CharMid(0, n);
        int used = translate_ ? translate_(candidates_, chunk.Data(), chunk.Length(), mode) : 0;
        // Keeps the count within the chunk, so that CharactersIn cannot run past its end and a
        // negative result counts as nothing used.
        used = std::max(0, std::min(used, chunk.Length()));
        if (mode == TranslationMode::Cantonese && used == 0) {
            // Cantonese always offers something: the first character itself,
            // or "???" for text no dictionary knows.
            used = CharBytes(chunk.Data(), chunk.Length());
            if (brailleToText_)
                candidates_.AssignBytes(chunk.Data(), used);
            else
                candidates_.AssignCString("???");
        }
        if (used > 0) {
            // The translator may use less than it was given. If it takes three of five characters,
            // length_ becomes 3 and the next retry starts from two.
            length_ = CharactersIn(chunk, used);
            return;
        }
        // Drops whatever a failed attempt may have written, before the next one.
        candidates_.Clear();
        remaining -= length_;
        length_ = 0;
    }
}

int ModeButtonIndex(TranslationMode mode)
{
    for (int index = 0; index < kOfferedModeCount; ++index) {
        if (kOfferedModes[index] == mode)
            return index;
    }
    return -1;
}

int InitialModeButton(TranslationMode initialMode, TranslationMode defaultMode)
{
    int index = ModeButtonIndex(initialMode);
    // The result is still -1 when neither mode is among those offered.
    return index >= 0 ? index : ModeButtonIndex(defaultMode);
}

TranslationMode ModeOfButton(int index, TranslationMode defaultMode)
{
    // Any index outside the table gives the default mode, including the -1 that ModeButtonIndex
    // returns for a mode not offered.
    return index >= 0 && index < kOfferedModeCount ? kOfferedModes[index] : defaultMode;
}

std::vector<Candidate> ParseCandidates(const ByteString& list)
{
    std::vector<Candidate> items;
    PtrArray<ByteString> pieces;
    PtrArray<ByteString> parts;
    // Tabs separate the entries and "|" separates a word from its note. "ab|x", "cd" and "ab|y"
    // give the labels "ab -- x" and "cd"; the second "ab" is dropped, because the first entry for
    // a word wins.
    SplitString(pieces, list.Data(), "\t");
    for (int i = 0; i < pieces.Count(); ++i) {
        const ByteString& piece = *pieces.At(i);
        if (piece.Length() == 0)
            continue;
        SplitString(parts, piece.Data(), "|");
        Candidate candidate;
        candidate.word = *parts.At(0);
        bool seen =
            std::any_of(items.begin(), items.end(), [&](const Candidate& item) { return item.word == candidate.word; });
        if (seen)
            continue;
        candidate.label = candidate.word;
        // Only the first note is shown; further parts after another "|" are ignored.
        if (parts.Count() > 1) {
            candidate.label.InsertCString(candidate.label.Length(), " -- ");
            candidate.label.Insert(candidate.label.Length(), *parts.At(1));
        }
        items.push_back(candidate);
    }
    return items;
}
