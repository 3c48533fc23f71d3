/*
 * Pins down how raw braille and text are cleaned, when characters change between ASCII and
 * full-width forms, and how positions map between the two sides of a phrase. Most tests walk a
 * table of cases and print the input or position on failure, which identifies the row. Phrase
 * chains are linked by hand and released with FreeNodeList from their first node.
 */
#include "translation/kalto_input_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies by length, so a stray zero byte in a result shows up as a mismatch instead of cutting the
// comparison short.
std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

TEST(InputFilter, NormaliseBraille)
{
    // The input is a std::string because one row holds a zero byte, which a plain C string would
    // end at. In the first row the capitals are lowered, the tab becomes two blanks, and byte 0x80
    // and the carriage return are dropped.
    struct Case {
        std::string input;
        const char* expected;
    } cases[] = {
        {"AB\tc\x80\r", "ab  c"},
        {std::string("a\0b", 3), "ab"},
        {"\n\f\x7f~", "\n\f\x7f~"},
        {"\x01\x1b\xff", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(NormaliseBraille(c.input.data(), static_cast<int>(c.input.size()))), c.expected) << c.input;
    // A null pointer gives an empty result even when the length is positive.
    EXPECT_EQ(Str(NormaliseBraille(nullptr, 5)), "");
}

TEST(InputFilter, NormaliseText)
{
    const bool C = true;  // the Cantonese mode
    // The context stands for whatever comes just before the input, so a lone mark can be tested
    // without its neighbour.
    const int none = CONTEXT_BLANK, latin = CONTEXT_LATIN, wide = CONTEXT_WIDE;
    // The context moves along with the input: in 中1.5 the digit ends the wide context and the
    // point stays, while in 中.5 the point directly follows 中 and becomes U+3002. A converted mark
    // keeps the context wide, so all three marks in 中)!? change. Literals are split where a hex
    // digit follows an escape, because \x would otherwise take that digit in.
    struct Case {
        const char* input;
        bool cantonese;
        int context;
        const char* expected;
        // clang-format off
    } cases[] = {
        // Typographic quotes and invisible characters, in every mode.
        {"\xE2\x80\x9Cword\xE2\x80\x9D", false, none, "\"word\""},
        {"\xE2\x80\x9Cword\xE2\x80\x9D", C, none, "\"word\""},
        {"\xE2\x80\x98it\xE2\x80\x99s", C, latin, "'it's"},
        {"\xEF\xBB\xBF" "abc", false, none, "abc"},               // byte-order mark
        {"a\xE2\x81\xA0" "b", false, none, "ab"},                  // word joiner
        {"a\xC2\xA0" "b\xE2\x80\xAF" "c", false, none, "a b c"},   // no-break spaces
        {"a\xC2\x85" "b\x01\tc\r\n", false, none, "ab  c\n"},      // controls and TAB
        // Full-width punctuation after Chinese text.
        {"\xE4\xB8\xAD" "1.5", C, none, "\xE4\xB8\xAD" "1.5"},     // 中1.5 keeps its point
        {"\xE4\xB8\xAD.", C, none, "\xE4\xB8\xAD\xE3\x80\x82"},    // 中. -> 中。
        {"\xE4\xB8\xAD,", C, none, "\xE4\xB8\xAD\xEF\xBC\x8C"},    // 中, -> 中，
        {"\xE4\xB8\xAD.5", C, none, "\xE4\xB8\xAD\xE3\x80\x82" "5"},
        {"\xE4\xB8\xAD)!?", C, none, "\xE4\xB8\xAD\xEF\xBC\x89\xEF\xBC\x81\xEF\xBC\x9F"},
        {";:'\">", C, wide, "\xEF\xBC\x9B\xEF\xBC\x9A\xEF\xBC\x87\xEF\xBC\x82\xEF\xBC\x9E"},  // ；：＇＂＞
        {"\xE4\xB8\xAD}", C, none, "\xE4\xB8\xAD\xEF\xBD\x9D"},    // 中} -> 中｝
        {"\xE4\xB8\xAD{", C, none, "\xE4\xB8\xAD{"},               // { only before Chinese
        {"\xE4\xB8\xAD,", false, none, "\xE4\xB8\xAD,"},
        {".", C, wide, "\xE3\x80\x82"},                            // the neighbour decides
        {".", C, latin, "."},
        {"1.5", C, wide, "1.5"},
        {"\xE4\xB8\xAD .", C, none, "\xE4\xB8\xAD ."},             // a blank ends the context
        {"\xE4\xB8\xAD\xE3\x80\x80.", C, none, "\xE4\xB8\xAD\xE3\x80\x80."},  // so does U+3000
        {"a.", C, wide, "a."},
        // Brackets before Chinese text.
        {"(\xE4\xB8\xAD", C, none, "\xEF\xBC\x88\xE4\xB8\xAD"},    // (中 -> （中
        {"(\xE4\xB8\xAD", false, none, "(\xE4\xB8\xAD"},
        {"{\xE4\xB8\xAD", C, latin, "\xEF\xBD\x9B\xE4\xB8\xAD"},   // {中 -> ｛中
        {"<\xE4\xB8\xAD" ",", C, none, "\xEF\xBC\x9C\xE4\xB8\xAD\xEF\xBC\x8C"},
        {"(\xE4\xB8", C, none, "(\xE4\xB8"},                       // a cut character is not wide
        {"(a", C, none, "(a"},
        // Corner brackets after Latin text.
        {"a\xE3\x80\x8C,", C, none, "a'\xEF\xBC\x8C"},             // a「, -> a'，
        {"a\xE3\x80\x8E" "b", C, none, "a\"b"},                    // a『b
        // Only the first bracket after Latin text: it makes the context wide.
        {"a\xEF\xBD\xA2\xEF\xB9\x81\xE3\x80\x8D", C, none, "a'\xEF\xB9\x81\xE3\x80\x8D"},  // a｢﹁」
        {"\xEF\xBD\xA2", C, latin, "'"},                        // ｢
        {"\xEF\xB9\x81", C, latin, "'"},                        // ﹁
        {"\xE3\x80\x8D", C, latin, "'"},                        // 」
        {"\xEF\xBD\xA3", C, latin, "'"},                        // ｣
        {"\xEF\xB9\x82", C, latin, "'"},                        // ﹂
        {"\xEF\xB9\x83", C, latin, "\""},                       // ﹃
        {"\xE3\x80\x8F", C, latin, "\""},                       // 』
        {"\xEF\xB9\x84", C, latin, "\""},                       // ﹄
        {"\xE3\x80\x8C", C, none, "\xE3\x80\x8C"},                 // not after a blank
        {"a\xE3\x80\x8C", false, none, "a\xE3\x80\x8C"},
        {"", C, none, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The length leaves out the terminator, so the row with the cut character really ends
        // after two of the three bytes of 中.
        ByteString out = NormaliseText(c.input, static_cast<int>(std::strlen(c.input)), c.cantonese, c.context);
        EXPECT_EQ(Str(out), c.expected) << c.input << (c.cantonese ? " C" : "") << " " << c.context;
    }
    EXPECT_EQ(Str(NormaliseText(nullptr, 3, true, none)), "");
    EXPECT_EQ(Str(NormaliseText("abc", 0, true, none)), "");
}

TEST(InputFilter, IsFoldableChar)
{
    // The rows sit on the edges of the accepted ranges: U+FF5E is in and U+FF5F is out, and U+FE32
    // is refused although both its neighbours pass. The length counts as well as the bytes: U+FF01
    // is refused when only two of its three bytes are given.
    struct Case {
        const char* bytes;
        int length;
        bool foldable;
    } cases[] = {
        {"a", 1, true},
        {"\xE3\x80\x80", 3, true},   // U+3000
        {"\xEF\xBC\x81", 3, true},   // U+FF01
        {"\xEF\xBD\x9E", 3, true},   // U+FF5E
        {"\xEF\xBD\x9F", 3, false},  // U+FF5F
        {"\xEF\xB8\xB1", 3, true},   // U+FE31
        {"\xEF\xB8\xB2", 3, false},
        {"\xEF\xB8\xB3", 3, true},   // U+FE33
        {"\xE4\xB8\xAD", 3, false},  // 中
        {"\xEF\xBC\x81", 2, false},  // cut short
        {"", 0, false},
        {nullptr, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFoldableChar(c.bytes, c.length), c.foldable) << (c.bytes ? c.bytes : "null");
}

// Sets only the text side; the caller links the node into a chain and frees it through
// FreeNodeList.
DocNode* NewPhrase(const char* text)
{
    Phrase* p = new Phrase;
    p->text = text;
    return DocNode::InitPhrase(p);
}

TEST(InputFilter, PhrasesToFullWidth)
{
    DocNode* a = NewPhrase("ab");
    DocNode* b = DocNode::InitParagraph(new ParagraphInfo);
    DocNode* c = NewPhrase("1 \xE4\xB8\xAD");
    a->next = b, b->prev = a, b->next = c, c->prev = b;
    // The call gets the middle node, yet the phrases on both sides of it are converted and the
    // last node is returned. The paragraph node has no text to widen and must not stop the walk.
    EXPECT_EQ(PhrasesToFullWidth(b), c);
    EXPECT_EQ(Str(a->AsPhrase()->text), "\xEF\xBD\x81\xEF\xBD\x82");
    // The digit 1 (U+0031) becomes U+FF11 and the blank becomes U+3000, while 中 is already wide
    // and stays.
    EXPECT_EQ(Str(c->AsPhrase()->text), "\xEF\xBC\x91\xE3\x80\x80\xE4\xB8\xAD");
    EXPECT_EQ(PhrasesToFullWidth(nullptr), nullptr);
    FreeNodeList(a);
}

// A new chain's ends may already point at the document's phrases, which do
// not point back: those phrases are not part of the chain and stay as they are.
TEST(InputFilter, PhrasesToFullWidthStopsAtDetachedEnds)
{
    DocNode* before = NewPhrase("x");
    DocNode* after = NewPhrase("y");
    DocNode* a = NewPhrase("a");
    DocNode* b = NewPhrase("b");
    a->next = b, b->prev = a;
    // These links go one way only: before->next and after->prev are not set to point back.
    a->prev = before, b->next = after;
    // The result is the chain's own last node, not the phrase its next pointer leads to.
    EXPECT_EQ(PhrasesToFullWidth(b), b);
    EXPECT_EQ(Str(a->AsPhrase()->text), "\xEF\xBD\x81");
    EXPECT_EQ(Str(before->AsPhrase()->text), "x");
    EXPECT_EQ(Str(after->AsPhrase()->text), "y");
    // The outward links are cut before freeing; otherwise freeing from a could run on into after,
    // which is freed separately below.
    a->prev = nullptr, b->next = nullptr;
    FreeNodeList(a);
    FreeNodeList(before);
    FreeNodeList(after);
}

TEST(InputFilter, NormaliseCantoneseBraille)
{
    // The string is changed in place: each tilde becomes a caret and the opening brace a square
    // bracket, while the backtick stays.
    ByteString braille("k~ ~~ {`");
    NormaliseCantoneseBraille(braille);
    EXPECT_EQ(Str(braille), "k^ ^^ [`");
}

TEST(InputFilter, BlankPositions)
{
    // Both sides end in two blanks, which start at cell 2 and at character 1. From there positions
    // run in step, so cell 3 pairs with character 2. Cell 1 lies inside ab and has no counterpart,
    // hence -1. Positions outside the phrase are clamped: -2 gives 0, and 9 gives the end, 3 in
    // the text or 4 in the braille.
    Phrase phrase;
    phrase.braille = "ab  ";
    phrase.text = "x  ";
    struct Case {
        int pos, toText, toBraille;
    } cases[] = {
        {-2, 0, 0}, {0, 0, 0}, {1, -1, 2}, {2, 1, 3}, {3, 2, 4}, {4, 3, 4}, {9, 3, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlankBrailleToTextPos(phrase, c.pos), c.toText) << c.pos;
        EXPECT_EQ(BlankTextToBraillePos(phrase, c.pos), c.toBraille) << c.pos;
    }
    // Text positions count UTF-8 characters.
    phrase.braille = "c8s_ ";
    // The text is seven bytes but three characters, so its blank is at position 2 and pairs with
    // cell 4. Position 1 falls between the two Chinese characters and gives -1.
    phrase.text = "\xE4\xB8\xAD\xE5\xBF\x83 ";
    EXPECT_EQ(BlankBrailleToTextPos(phrase, 4), 2);
    EXPECT_EQ(BlankTextToBraillePos(phrase, 2), 4);
    EXPECT_EQ(BlankTextToBraillePos(phrase, 1), -1);
}

}  // namespace
