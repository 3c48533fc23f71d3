/*
 * Chooses between the Cantonese and the English engine by translation mode and brings their
 * results into one shape. Both directions let an engine append phrase nodes behind a temporary
 * anchor and then cut the chain loose. The string functions build such a chain and keep its first
 * phrase, except for braille in mode 'C', which goes to the segmenter. Position lookups ask the
 * blank rules first, take an engine's answer where those give a negative one, and clamp that
 * answer to the phrase.
 */
#include "translation/kalto_translator.h"

#include "translation/kalto_cantonese.h"
#include "translation/kalto_english.h"
#include "translation/kalto_input_filter.h"
#include "translation/kalto_word_space.h"

namespace {

DocNode* NewEmptyPhraseNode()
{
    return DocNode::InitPhrase(new Phrase);
}

// The chain the engines appended behind the anchor, detached from it; the
// anchor is freed.
DocNode* TakeChain(DocNode* anchor)
{
    // The head must be read while the anchor still exists. It is null when the engine appended
    // nothing, and the callers pass that null on.
    DocNode* first = anchor->Next();
    anchor->Dispose();
    delete anchor;
    return first;
}

// The engines count braille in bytes; braille read from a damaged file may
// hold bytes that are no cells, and a position must still lie in the phrase.
int ClampPosition(int pos, int count)
{
    // The end itself is a valid position: with count 5, 5 stays, 7 becomes 5 and -1 becomes 0.
    return pos < 0 ? 0 : (pos > count ? count : pos);
}

}  // namespace

DocNode* BrailleToPhrases(const char* braille, int length, TranslationMode mode, bool previousBlank, bool pad)
{
    if (!braille || length <= 0)
        return NewEmptyPhraseNode();
    DocNode* anchor = DocNode::InitMarker(false);
    if (mode == TranslationMode::Cantonese)
        MixedBrailleToPhrases(TranslationMode::UsGrade2, anchor, braille, length, previousBlank, pad);
    else
        EnglishBrailleToPhrases(mode, anchor, braille, length);
    return TakeChain(anchor);
}

DocNode* TextToPhrases(const char* text, int length, TranslationMode mode)
{
    if (!text || length <= 0)
        return NewEmptyPhraseNode();
    // The modes of the Cantonese group name no English table, so their English stretches fall back
    // to Grade 2 U.S. English.
    TranslationMode englishMode = IsCantoneseGroup(mode) ? TranslationMode::UsGrade2 : mode;
    DocNode* anchor = DocNode::InitMarker(false);
    MixedTextToPhrases(englishMode, anchor, text, length);
    return TakeChain(anchor);
}

int BrailleToText(ByteString& out, const char* braille, int length, TranslationMode mode, bool previousBlank, bool pad)
{
    if (mode == TranslationMode::Cantonese)
        return SegmentBraille(&out, braille, length, previousBlank, pad);
    out.Clear();
    // Both flags matter only in mode 'C', which has already returned above.
    DocNode* chain = BrailleToPhrases(braille, length, mode, false, false);
    if (!chain)
        return 0;
    // first points into the chain, so its text and length must be taken before the list is freed.
    const Phrase* first = chain->AsPhrase();
    int covered = first ? first->braille.Length() : 0;
    if (first)
        out = first->text;
    FreeNodeList(chain);
    return covered;
}

int TextToBraille(ByteString& out, const char* text, int length, TranslationMode mode)
{
    out.Clear();
    DocNode* chain = TextToPhrases(text, length, mode);
    if (!chain)
        return 0;
    const Phrase* first = chain->AsPhrase();
    int covered = first ? first->text.Length() : 0;
    if (first)
        out = first->braille;
    FreeNodeList(chain);
    // In mode 'C' the phrase's braille gives way to the dictionary readings only when both cover
    // the same bytes: for a phrase of 6 bytes a match of 6 replaces it, a match of 3 does not. The
    // test for covered > 0 keeps two zeros from counting as such a match.
    if (mode == TranslationMode::Cantonese && covered > 0) {
        ByteString readings;
        if (MatchTextDictionaries(readings, text, length) == covered)
            out = readings;
    }
    return covered;
}

std::vector<int> BrailleToTextPositions(const Phrase& phrase)
{
    std::vector<int> positions = BlankBrailleToTextPositions(phrase);
    // Indexed in step with positions, so it must hold at least as many entries; only the negative
    // ones are replaced from it.
    std::vector<int> inside = phrase.mode == TranslationMode::Cantonese ? CantoneseBrailleToTextPositions(phrase)
                                                                        : EnglishBrailleToTextPositions(phrase);
    int characters = phrase.text.CharCount();
    for (size_t pos = 0; pos < positions.size(); ++pos) {
        if (positions[pos] < 0)
            positions[pos] = ClampPosition(inside[pos], characters);
    }
    return positions;
}

int BrailleToTextPos(const Phrase& phrase, int braillePos)
{
    // The ends and the trailing blanks need no translation.
    int pos = BlankBrailleToTextPos(phrase, braillePos);
    if (pos >= 0)
        return pos;
    pos = phrase.mode == TranslationMode::Cantonese ? CantoneseBraillePosToTextPos(phrase, braillePos)
                                                    : EnglishBraillePosToTextPos(phrase, braillePos);
    return ClampPosition(pos, phrase.text.CharCount());
}

int TextToBraillePos(const Phrase& phrase, int textPos)
{
    int pos = BlankTextToBraillePos(phrase, textPos);
    if (pos >= 0)
        return pos;
    pos = phrase.mode == TranslationMode::Cantonese ? CantoneseTextPosToBraillePos(phrase, textPos)
                                                    : EnglishTextPosToBraillePos(phrase, textPos);
    return ClampPosition(pos, phrase.braille.CharCount());
}

bool NeedsWordSpace(const DocNode* first, const DocNode* second)
{
    const Phrase* a = first ? first->AsPhrase() : nullptr;
    const Phrase* b = second ? second->AsPhrase() : nullptr;
    if (!a || !b)
        return false;
    // Two different modes of the Cantonese group get a blank whatever their texts are. Past this
    // test a 'C' phrase has either another 'C' phrase or one from outside the group beside it.
    if (a->mode != b->mode && IsCantoneseGroup(a->mode) && IsCantoneseGroup(b->mode))
        return true;
    if (a->mode == TranslationMode::Cantonese || b->mode == TranslationMode::Cantonese)
        return NeedsCantoneseWordSpace(*a, *b);
    return false;
}

DocNode* MergePhraseRun(const DocNode* first)
{
    const Phrase* head = first ? first->AsPhrase() : nullptr;
    // Only the head's mode is tested; later phrases of another mode are merged too and become part
    // of the 'C' phrase.
    if (!head || head->mode != TranslationMode::Cantonese)
        return nullptr;
    Phrase* merged = new Phrase;
    merged->mode = TranslationMode::Cantonese;
    // Runs to the end of the list and passes over nodes that are no phrases, so the caller must
    // detach the run first if more nodes follow it.
    for (const DocNode* node = first; node; node = node->Next()) {
        if (const Phrase* phrase = node->AsPhrase()) {
            merged->braille.Insert(merged->braille.Length(), phrase->braille);
            merged->text.Insert(merged->text.Length(), phrase->text);
        }
    }
    return DocNode::InitPhrase(merged);
}
