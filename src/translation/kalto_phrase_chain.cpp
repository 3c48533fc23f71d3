/*
 * Creates phrase nodes, links them into chains and measures blanks and characters in UTF-8 bytes.
 * AppendPhrase returns the node it linked, so a caller can pass that as the next after and grow a
 * chain in order. The measuring functions stay within the given length and return 0 for empty
 * input.
 */
#include "translation/kalto_phrase_chain.h"

#include <utility>

namespace {

bool IsContinuation(unsigned char c)
{
    return c >= 0x80 && c <= 0xBF;
}

bool IsIdeographicSpace(const unsigned char* p, int left)
{
    return left >= 3 && p[0] == 0xE3 && p[1] == 0x80 && p[2] == 0x80;
}

}  // namespace

DocNode* NewPhraseNode(ByteString braille, ByteString text, TranslationMode mode)
{
    Phrase* phrase = new Phrase;
    phrase->braille = std::move(braille);
    phrase->text = std::move(text);
    phrase->mode = mode;
    return DocNode::InitPhrase(phrase);
}

DocNode* AppendPhrase(DocNode* after, ByteString braille, ByteString text, TranslationMode mode)
{
    DocNode* node = NewPhraseNode(std::move(braille), std::move(text), mode);
    DocNode::InsertAfter(after, node, node);
    return node;
}

DocNode* ChainTail(DocNode* node)
{
    if (!node)
        return nullptr;
    while (DocNode* next = node->Next())
        node = next;
    return node;
}

int SeparatorRun(const char* bytes, int length, int& characters)
{
    characters = 0;
    if (!bytes || length <= 0)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    // Without this test, stray continuation bytes at the start would count as a run.
    if (p[0] != ' ' && !IsIdeographicSpace(p, length))
        return 0;
    int i = 0;
    while (i < length) {
        if (p[i] == ' ') {
            ++i;
            ++characters;
        } else if (IsIdeographicSpace(p + i, length - i)) {
            i += 3;
            ++characters;
        } else if (IsContinuation(p[i])) {
            // Adds to the bytes but not to characters.
            ++i;
        } else {
            break;
        }
    }
    return i;
}

int CharacterLength(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    // Starting at 1 takes even a stray continuation byte as a character, so a caller stepping by
    // the result advances. E4 BD A0 41 gives 3.
    int n = 1;
    while (n < length && IsContinuation(p[n]))
        ++n;
    return n;
}

int BlanksAt(const ByteString& s, int pos)
{
    int n = 0;
    if (pos < 0)
        return 0;
    while (pos + n < s.Length() && s.Data()[pos + n] == ' ')
        ++n;
    return n;
}
