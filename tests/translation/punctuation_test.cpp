/*
 * Checks the tables that pair punctuation marks with braille, the list built from them, and the
 * matching from text to braille and back. The fixture builds the global PunctuationList before
 * each test and frees it afterwards, so no test depends on a list left by another. Lengths are in
 * bytes, so a full-width mark in the text counts as three. ReferenceParse, a plain recursion over
 * the same tables, supplies the expected results for the run parser on random strings.
 */
#include "translation/kalto_punctuation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/kalto_globals.h"
#include "translation/kalto_input_filter.h"

namespace {

std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

class Punctuation : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BuildPunctuationList()); }
    void TearDown() override { FreePunctuationList(); }
};

TEST_F(Punctuation, ListHoldsEveryNamedBrailleForm)
{
    const std::pair<const char*, const char*> expected[] = {
        {"^", "、|頓號"},
        {"--", "－－|破折號"},
        {"-'", "－|連接號"},
        {"-", "，|逗號"},
        {";2", "·|間隔號"},
        {",7", "【|開方括號"},
        {"7", "（|開圓括號\t）|關圓括號"},
        {",<", "〈|開單書名號"},
        {"<", "《|開雙書名號"},
        {",8", "『|開雙引號"},
        {"8", "「|開單引號\t？|問號"},
        {"_", "[|開名號"},
        {"(", "{|開著重號"},
        {"'''", "……|省略號"},
        {"=", "。|句號"},
        {"5", "；|分號"},
        {"3", "：|冒號"},
        {"!", "！|感嘆號"},
        {"7'", "】|關方括號"},
        {">'", "〉|關單書名號"},
        {">", "》|關雙書名號"},
        {"0'", "』|關雙引號"},
        {"0", "」|關單引號"},
        {"z", "]|關名號"},
        {"]", "}|關著重號"},
    };
    // Order counts as well as content, since the list is walked in step with the expected rows and
    // must end with them. A braille form with two readings is one node whose text joins them with
    // a tab, as for "7".
    DocNode* node = PunctuationList;
    for (const auto& e : expected) {
        ASSERT_TRUE(node) << e.first;
        ASSERT_TRUE(node->AsPhrase());
        EXPECT_EQ(Str(node->AsPhrase()->braille), e.first);
        EXPECT_EQ(Str(node->AsPhrase()->text), e.second);
        EXPECT_EQ(node->AsPhrase()->mode, DefaultPhraseMode);
        node = node->Next();
    }
    EXPECT_EQ(node, nullptr);
    DocNode* first = PunctuationList;
    EXPECT_TRUE(BuildPunctuationList());  // a second call keeps the list
    EXPECT_EQ(PunctuationList, first);
}

// No row hides behind an earlier one whose text or braille is a proper prefix
// of its own, since the first matching row wins.
TEST_F(Punctuation, TablesListLongerFormsFirst)
{
    for (const PunctuationEntry* table : {MiddleMarks, ClosingMarks, OpeningMarks}) {
        for (const PunctuationEntry* row = table; row->text; ++row) {
            EXPECT_TRUE(*row->text && *row->braille);
            for (const PunctuationEntry* earlier = table; earlier != row; ++earlier) {
                for (auto field : {&PunctuationEntry::text, &PunctuationEntry::braille}) {
                    size_t n = std::strlen(earlier->*field);
                    // Only a strictly shorter earlier form counts. If "-" stood ahead of "-'", the
                    // input "-'" would stop at "-" and the longer row would never be reached.
                    bool shadows = n < std::strlen(row->*field) && std::strncmp(earlier->*field, row->*field, n) == 0;
                    EXPECT_FALSE(shadows) << row->text << " behind " << earlier->text;
                }
            }
        }
    }
}

TEST_F(Punctuation, MatchTextPunctuation)
{
    // consumed counts bytes of the text, not of the braille. For "。  「中" it is 3 + 2 + 3 = 8,
    // while the braille is "=", the two blanks, and " 8" for the opening mark.
    struct Case {
        const char* text;
        int consumed;
        const char* braille;
    } cases[] = {
        {"。 a", 3, "= "},                                                // the blank is left for the caller
        {"、", 3, "^"},                                                   // row 1 wins over row 3
        {"－－", 6, "--"},                                                // the dash before the hyphen
        {"－x", 3, "-'"},  {"……", 6, " '''"},                             // an opening mark starting a run
        {"…", 3, " '''"},  {"。「", 6, "= 8"}, {"。  「中", 8, "=   8"},  // blanks inside a run are kept
        {"「中", 3, " 8"}, {"，」", 6, "-0 "}, {"）。", 6, "7= "},
        {"｛中", 3, " ("},  // full-width forms the text filter makes
        {"中｝", 0, ""},   {"｝", 3, "] "},    {"abc", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        ByteString out("stale");
        EXPECT_EQ(MatchTextPunctuation(out, c.text, static_cast<int>(std::strlen(c.text))), c.consumed) << c.text;
        EXPECT_EQ(Str(out), c.braille) << c.text;
    }
    ByteString out;
    // Four bytes hold one whole "－" and a third of the next, so the match falls back from the
    // six-byte dash to the three-byte hyphen.
    EXPECT_EQ(MatchTextPunctuation(out, "－－", 4), 3);  // the dash must lie within the length
    EXPECT_EQ(Str(out), "-'");
    EXPECT_EQ(MatchTextPunctuation(out, nullptr, 3), 0);
}

TEST_F(Punctuation, BracesFromTheTextFilterStayCantonese)
{
    const char input[] = "{中}";
    ByteString text = NormaliseText(input, static_cast<int>(std::strlen(input)), true, CONTEXT_BLANK);
    ASSERT_EQ(Str(text), "｛中｝");
    ByteString braille;
    EXPECT_EQ(MatchTextPunctuation(braille, text.Data(), text.Length()), 3);
    EXPECT_EQ(Str(braille), " (");
    EXPECT_EQ(MatchTextPunctuation(braille, text.Data() + 6, 3), 3);
    EXPECT_EQ(Str(braille), "] ");
}

TEST_F(Punctuation, MatchBraillePunctuation)
{
    // The blanks around a mark decide its reading. With pad, the end of the input stands for the
    // blank that a mark needs after it, so "=" alone gives 1 with pad and 0 without. A single mark
    // offers its named forms split by tabs, while a run such as "= 8" gives plain text.
    struct Case {
        const char* braille;
        bool previousBlank, pad;
        int consumed;
        const char* text;
    } cases[] = {
        {"=", false, true, 1, "。|句號\t="},
        {"=", false, false, 0, ""},
        {"= ", false, false, 2, "。|句號"},
        {"=  ", false, true, 1, "。|句號\t="},
        {"7abc", false, false, 0, ""},
        {"7abc", true, false, 1, "（|開圓括號\t）|關圓括號\t7"},
        {"ab7 ", false, false, 0, ""},
        {"7 ", false, false, 2, "）|關圓括號\t（|開圓括號"},
        {" 7a", false, false, 2, "（|開圓括號\t）|關圓括號"},
        {" 7a", true, false, 0, ""},
        {"= 8", false, false, 3, "。「"},
        {"8", false, true, 1, "？|問號\t「|開單引號\t8"},
        {"~", false, false, 1, "、"},  // a variant form has no list of its own
        {"-'a", false, false, 2, "－|連接號"},
        {"-a", false, false, 1, "，|逗號\t-"},
        {"=  8a", false, false, 4, "。 「"},
        {"'''a", true, false, 3, "……|省略號"},
        {"x", true, true, 0, ""},
        {"", true, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.braille + "\"" + (c.previousBlank ? " previous-blank" : "") +
                     (c.pad ? " pad" : ""));
        ByteString out("stale");
        int length = static_cast<int>(std::strlen(c.braille));
        EXPECT_EQ(MatchBraillePunctuation(&out, c.braille, length, c.previousBlank, c.pad), c.consumed);
        EXPECT_EQ(Str(out), c.text);
        EXPECT_EQ(MatchBraillePunctuation(nullptr, c.braille, length, c.previousBlank, c.pad), c.consumed);
    }
}

TEST_F(Punctuation, SingleMarkLookups)
{
    // The first two lookups read text and the third reads braille, so a row that suits one side
    // expects 0 from the other.
    struct Case {
        const char* bytes;
        int middleOrClosing, opening, braille;
    } cases[] = {
        {"-'", 0, 0, 2},                                     // row 5 of the middle marks
        {"-a", 0, 0, 1},                                     // row 8
        {"'''", 0, 0, 3}, {",7", 0, 0, 2}, {"7'", 0, 0, 1},  // the opening "7" is found before the closing "7'"
        {"，x", 3, 0, 0}, {"。", 3, 0, 0}, {"「", 0, 3, 0}, {"……", 0, 6, 0}, {"－－", 6, 0, 0}, {"x", 0, 0, 0},
    };
    for (const Case& c : cases) {
        int n = static_cast<int>(std::strlen(c.bytes));
        EXPECT_EQ(MatchMiddleOrClosingMark(c.bytes, n), c.middleOrClosing) << c.bytes;
        EXPECT_EQ(MatchOpeningMark(c.bytes, n), c.opening) << c.bytes;
        EXPECT_EQ(MatchPunctuationBraille(c.bytes, n), c.braille) << c.bytes;
    }
    EXPECT_EQ(MatchPunctuationBraille("-'", 1), 1);
    EXPECT_EQ(MatchPunctuationBraille(nullptr, 3), 0);
}

// The parse as one recursion per mark, kept here to show that the parser's
// explicit stack gives the same results.
bool ReferenceParse(std::string& out, int& consumed, int& marks, int prev, const std::string& s, size_t at, bool first,
                    bool pad)
{
    // The index is the kind of mark: 1 middle, 2 closing, 3 opening. prev and c use the same
    // numbers, with 0 for no mark before or for the end of the run, and together they index
    // PunctuationSpacing.
    const PunctuationEntry* tables[4] = {nullptr, MiddleMarks, ClosingMarks, OpeningMarks};
    int len = static_cast<int>(s.size() - at);
    int b = 0;
    while (b < len && s[at + b] == ' ')
        ++b;
    // Opening marks are tried first and the end of the run last, so a run goes on when it can. If
    // the rest fails after one kind, the next is tried, which lets "7" be read as opening and then
    // as closing.
    for (int c : {3, 2, 1, 0}) {
        int offset = 0, textBlanks = 0;
        if (prev == 0 && first) {
            if (c == 0)
                return false;
        } else if (c == 0 && pad && b == len) {
            // With pad, reaching the end of the input finishes a run that has at least one mark.
            // Trailing blanks are not added to consumed.
            return prev != 0;
        } else if (!PunctuationSpacing[prev][c]) {
            if (c == 0)
                return prev != 0;
            // These kinds need no blank between them, so the blanks found there all go into the
            // text. With no mark before, offset stays 0 and a leading blank rules this kind out.
            if (prev != 0)
                offset = textBlanks = b;
        } else {
            if (b == 0)
                continue;
            if (c == 0) {
                consumed += 1;
                return true;
            }
            // One blank belongs to the braille spacing and the rest to the text, so the two in "=
            // 8" leave one. With no mark before, a single blank is taken, and a mark behind two
            // leading blanks is not reached.
            offset = prev == 0 ? 1 : b;
            textBlanks = offset - 1;
        }
        const PunctuationEntry* row = tables[c];
        while (row->text && s.compare(at + offset, std::strlen(row->braille), row->braille) != 0)
            ++row;
        if (!row->text)
            continue;
        int n = static_cast<int>(std::strlen(row->braille));
        // Nothing is written until the rest of the run has succeeded, so a failed branch leaves
        // out and the counts unchanged. The last mark writes first, hence each level puts its text
        // in front.
        if (!ReferenceParse(out, consumed, marks, c, s, at + offset + n, false, pad))
            continue;
        out = std::string(textBlanks, ' ') + row->text + out;
        consumed += offset + n;
        marks += 1;
        return true;
    }
    return false;
}

TEST_F(Punctuation, ParserMatchesRecursiveDefinition)
{
    // The blank is listed twice to make spacing cases more frequent.
    const char cells[] = {' ', ' ', '7', '8', '=', '-', '\'', ',', '<', '>', '0', '^', 'a', ';', '2', '_'};
    std::mt19937 rng(5);
    for (int round = 0; round < 20000; ++round) {
        std::string s(rng() % 9, ' ');
        for (char& c : s)
            c = cells[rng() % sizeof cells];
        for (int flags = 0; flags < 4; ++flags) {
            bool first = flags & 1, pad = flags & 2;
            std::string expected;
            int expectedConsumed = 0, expectedMarks = 0;
            bool ok = ReferenceParse(expected, expectedConsumed, expectedMarks, 0, s, 0, first, pad);
            ByteString out;
            int consumed = 0, marks = 0;
            ASSERT_EQ(
                ParseBraillePunctuation(&out, consumed, marks, 0, s.data(), static_cast<int>(s.size()), first, pad), ok)
                << "\"" << s << "\" " << flags;
            ASSERT_EQ(Str(out), expected) << "\"" << s << "\" " << flags;
            ASSERT_EQ(consumed, expectedConsumed) << "\"" << s << "\" " << flags;
            ASSERT_EQ(marks, expectedMarks) << "\"" << s << "\" " << flags;
        }
    }
}

// Pasted braille may hold very long runs of marks; the parse must neither
// exhaust the stack nor take time quadratic in the run.
TEST_F(Punctuation, LongRunsOfMarks)
{
    const int n = 200000;
    std::string equals(n, '=');
    EXPECT_EQ(MatchBraillePunctuation(nullptr, equals.data(), n, false, true), n);
    // Without pad a final "=" needs a blank after it. This run has none anywhere, so it cannot end
    // at any point.
    EXPECT_EQ(MatchBraillePunctuation(nullptr, equals.data(), n, false, false), 0);
    // The "=" meets "x" instead of a blank, so the parse must give it up and end after the last
    // "7". Each mark is one byte, which makes consumed and marks both n.
    std::string sevens = std::string(n, '7') + "=x";
    ByteString out;
    int consumed = 0, marks = 0;
    EXPECT_TRUE(ParseBraillePunctuation(&out, consumed, marks, PUNCTUATION_NONE, sevens.data(),
                                        static_cast<int>(sevens.size()), true, false));
    EXPECT_EQ(consumed, n);
    EXPECT_EQ(marks, n);
    std::string mixed;
    for (int i = 0; i < n / 4; ++i)
        mixed += "7 8=";
    EXPECT_GT(MatchBraillePunctuation(nullptr, mixed.data(), static_cast<int>(mixed.size()), true, true), 0);
}

TEST_F(Punctuation, ParseKeepsOutAndCountsOnFailureAndPrepends)
{
    ByteString out("tail");
    // Nonzero starting values show that the parser adds to the counts instead of setting them: "=
    // " is two bytes and one mark, so 5 becomes 7 and 2 becomes 3.
    int consumed = 5, marks = 2;
    EXPECT_FALSE(ParseBraillePunctuation(&out, consumed, marks, PUNCTUATION_NONE, "x", 1, false, false));
    EXPECT_EQ(Str(out), "tail");
    EXPECT_EQ(consumed, 5);
    EXPECT_EQ(marks, 2);
    EXPECT_TRUE(ParseBraillePunctuation(&out, consumed, marks, PUNCTUATION_NONE, "= ", 2, false, false));
    EXPECT_EQ(Str(out), "。tail");
    EXPECT_EQ(consumed, 7);
    EXPECT_EQ(marks, 3);
    // After a closing mark, blanks before a middle mark belong to the text.
    out.Clear();
    consumed = marks = 0;
    EXPECT_TRUE(ParseBraillePunctuation(&out, consumed, marks, PUNCTUATION_CLOSING, "  -", 3, false, true));
    EXPECT_EQ(Str(out), "  ，");
    EXPECT_EQ(consumed, 3);
    // 7 is not a kind of mark, and the parser must refuse it rather than use it as a table index.
    EXPECT_FALSE(ParseBraillePunctuation(&out, consumed, marks, 7, "=", 1, false, true));
    EXPECT_FALSE(ParseBraillePunctuation(&out, consumed, marks, 0, nullptr, 1, false, true));
}

}  // namespace
