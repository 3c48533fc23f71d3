// The Manual Translation dialog without its window: the translation step
// over a source, Retry and restart, when the choice may be accepted, the
// mode buttons, and the candidate list the "To" list shows.
#ifndef KALTO_DIALOGS_KALTO_MANUAL_TRANSLATION_RULES_H
#define KALTO_DIALOGS_KALTO_MANUAL_TRANSLATION_RULES_H

#include <functional>
#include <vector>

#include "foundation/kalto_string.h"
#include "foundation/kalto_translation_mode.h"

// Translates the beginning of length bytes in a mode: the candidate list
// goes into candidates and the result is how many bytes it covers, 0 for
// none.
using ManualTranslateFunction =
    std::function<int(ByteString& candidates, const char* bytes, int length, TranslationMode mode)>;

// The translator's own step in one direction: braille to text (with the
// boundary flags of the source) or text to braille.
ManualTranslateFunction TranslatorStep(bool brailleToText, bool precededByBoundary, bool followedByBoundary);

class ManualTranslation {
public:
    ManualTranslation(bool brailleToText, const ByteString& source, ManualTranslateFunction translate);

    // The first step, and every mode or check-box change: the whole source.
    void Restart(TranslationMode mode)
    {
        Rewind();
        Retry(mode);
    }
    // Makes the next step try the whole source (Restart without the step,
    // for a dialog whose step is its own hook).
    void Rewind() { length_ = source_.CharCount() + 1; }
    // One character less than is shown now; after one character, the whole
    // source again.
    void Retry(TranslationMode mode);

    // GetSourceText: the part shown under "From".
    ByteString SourcePart() const;
    int CurrentLength() const { return length_; }
    // The list SetCandidates takes for the part.
    const ByteString& Candidates() const { return candidates_; }
    // Accept and a double click act only on a part: a mode that translates
    // nothing leaves none, and accepting it would insert an empty phrase
    // without moving on.
    bool CanAccept() const { return SourcePart().Length() > 0; }

private:
    void Step(TranslationMode mode);
    // Characters in the first used bytes of chunk, a character the count
    // ends inside taken whole.
    static int CharactersIn(const ByteString& chunk, int used);

    bool brailleToText_;
    ByteString source_;
    ManualTranslateFunction translate_;
    int length_;
    ByteString candidates_;
};

// The mode buttons in the order of kOfferedModes: the index of a mode, -1 for none.
int ModeButtonIndex(TranslationMode mode);
// The button checked when the dialog opens: the initial mode's, or, for a
// mode with no button ('M', 'm', 'P'), the default phrase mode's, since a
// radio group always keeps one button checked.
int InitialModeButton(TranslationMode initialMode, TranslationMode defaultMode);
// GetMode: the mode of the checked button, defaultMode when none is.
TranslationMode ModeOfButton(int index, TranslationMode defaultMode);

// One item of the "To" list.
struct Candidate {
    ByteString word;   // GetChosenText
    ByteString label;  // UTF-8 item text: the word, then " -- " and the hint
};
// The items of a candidate list: pieces between TABs, empty ones skipped;
// in each, the word before the first '|' and the hint after it; a word seen
// before is skipped, so its first hint wins.
std::vector<Candidate> ParseCandidates(const ByteString& list);

#endif
