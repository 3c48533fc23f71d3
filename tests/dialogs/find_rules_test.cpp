/*
 * Checks how a typed search is decoded, stored and run. FakePane takes the place of an editing
 * pane: it holds text, caret and anchor, and records edit labels, joins and questions asked. Tests
 * of a run build a StoredSearch, pass it with the pane to RunSearch, then compare the returned
 * count and message with what the pane recorded. RunSearch also changes the stored search, so a
 * Replace All command reads as plain Replace afterwards.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "dialogs/kalto_find_rules.h"
#include "fake_search_pane.h"

namespace {

// Decoding goes from left to right and a doubled sign is consumed first: in "<<<p>" the first two
// characters give "<" and the remaining "<p>" gives the line feed, while "<<p>" leaves a literal
// "<p>". A sign that starts neither form stays as typed, and UTF-8 bytes around a mark pass
// through unchanged.
TEST(FindRules, UnescapesMarksAndLessThanSigns)
{
    const struct {
        const char* typed;
        const char* searched;
    } cases[] = {
        {"a<p>b", "a\nb"}, {"a<P>b", "a\nb"}, {"<<", "<"},
        {"<<p>", "<p>"},   {"<<<p>", "<\n"},  {"<", "<"},
        {"a<", "a<"},      {"<p", "<p"},      {"<x>", "<x>"},
        {"<p>", "\n"},     {"", ""},          {"\xe4\xb8\xad<p>\xe6\x96\x87", "\xe4\xb8\xad\n\xe6\x96\x87"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(UnescapeSearchText(ByteString(c.typed)).Data(), c.searched) << c.typed;
}

TEST(FindRules, ABlankTargetIsRefusedAndNothingStored)
{
    StoredSearch search;
    // Replacement, command and direction all differ from the defaults of a new StoredSearch, so a
    // refusal that had stored any of them would show below.
    RuleMessage message = StoreSearch(search, ByteString(), ByteString("x"), wxID_REPLACE, true);
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, "Target string cannot be blank.");
    EXPECT_EQ(search.command, wxID_FIND);
    EXPECT_FALSE(search.backwards);
    EXPECT_EQ(search.replacement.Length(), 0);

    // A single space counts as a target: blank here means empty, not whitespace.
    EXPECT_FALSE(StoreSearch(search, ByteString(" "), ByteString("x"), wxID_REPLACE, true));
    EXPECT_STREQ(search.target.Data(), " ");
    EXPECT_STREQ(search.replacement.Data(), "x");
    EXPECT_EQ(search.command, wxID_REPLACE);
    EXPECT_TRUE(search.backwards);
    EXPECT_STREQ(FindNextLabel(search), "Replace &Next");
    search.command = wxID_FIND;
    EXPECT_STREQ(FindNextLabel(search), "Find &Next");
}

// Builds a search that must be accepted. A refusal is reported as a failure, but the search is
// still returned and the calling test goes on.
StoredSearch Search(const char* target, const char* replacement, int command, bool backwards = false)
{
    StoredSearch search;
    EXPECT_FALSE(StoreSearch(search, ByteString(target), ByteString(replacement), command, backwards));
    return search;
}

// The ASSERT leaves only this helper, not the calling test; it keeps the text from being compared
// when there is no message.
void ExpectMessage(const RuleMessage& message, const char* text)
{
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, text);
}

TEST(FindRules, ReplaceAllReplacesEveryMatchAsOneStep)
{
    FakePane pane("a cat, a cat, a cat.");
    // The caret stands just after the first "cat", yet all three are replaced and no question is
    // asked: a forward Replace All does not begin at the caret.
    pane.caret = 5;
    StoredSearch search = Search("cat", "dog", wxID_REPLACE_ALL);
    SearchOutcome outcome = RunSearch(pane, search);
    EXPECT_EQ(outcome.count, 3);
    // The text keeps its "%d": the number travels separately in args, and formatting is left to
    // whoever shows the message.
    ExpectMessage(outcome.message, "A total of %d target strings were replaced.");
    EXPECT_EQ(outcome.message.argCount, 1);
    EXPECT_EQ(outcome.message.args[0], 3);
    EXPECT_EQ(pane.text, "a dog, a dog, a dog.");
    // Each replacement is an edit of its own with the same label; the single entry in joined is
    // what binds the three into one step.
    EXPECT_EQ(pane.labels, std::vector<std::string>(3, "replace all"));
    EXPECT_EQ(pane.joined, std::vector<int>{100});
    EXPECT_EQ(pane.typingRunsEnded, 1);
    EXPECT_TRUE(pane.questions.empty());
    // Running the search again therefore replaces one match, not all of them.
    EXPECT_EQ(search.command, wxID_REPLACE);
}

// Working from the end, the first "ab" is replaced last, so the final selection is the "xyz" at
// position 0.
TEST(FindRules, ReplaceAllBackwardsWorksFromTheEnd)
{
    FakePane pane("ab ab ab");
    StoredSearch search = Search("ab", "xyz", wxID_REPLACE_ALL, true);
    SearchOutcome outcome = RunSearch(pane, search);
    EXPECT_EQ(outcome.count, 3);
    EXPECT_EQ(pane.text, "xyz xyz xyz");
    EXPECT_EQ(pane.Selected(), "xyz");
    EXPECT_EQ(pane.Start(), 0);
}

// Each case could keep a careless loop running or make it miscount. The run must continue after
// what was inserted: with "a" replaced by "aa", searching inside the new text would find "a"
// forever, whereas "aaa" must end as six letters after three steps.
TEST(FindRules, ReplaceAllEndsWhateverTheReplacementBecomes)
{
    struct Case {
        const char* name;
        const char* text;
        const char* target;
        const char* replacement;
        // Applied by the pane to text being inserted, so what lands in the document can differ
        // from the replacement asked for.
        std::function<std::string(const std::string&)> filter;
        const char* afterEdit;
        bool ignoresSelection;
        int count;
        const char* result;
    };
    // Changes only "b". Replacing "a" by "ab" in "xab" inserts "aB" before the old "b", which
    // gives "xaBb".
    auto upper = [](const std::string& s) {
        std::string out = s;
        std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c == 'b' ? 'B' : c; });
        return out;
    };
    auto same = [](const std::string& s) { return s; };
    const Case cases[] = {
        {"contains the target", "cat cat cat", "cat", "concatenate", same, "", false, 3,
         "concatenate concatenate concatenate"},
        {"doubles the target", "aaa", "a", "aa", same, "", false, 3, "aaaaaa"},
        {"is empty", "catcat cat", "cat", "", same, "", false, 3, " "},
        {"is changed by the pane", "xab xab", "a", "ab", upper, "", false, 2, "xaBb xaBb"},
        // What an edit adds beyond the replacement counts as inserted, so
        // the next step starts after it.
        {"comes with more text", "cat", "cat", "dog", same, " cat", false, 1, "dog cat"},
        // A pane that finds the same match again brings the run no nearer
        // the end: it stops after that step.
        {"is found again", "cat", "cat", "cat", same, "", true, 2, "cat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePane pane(c.text);
        pane.filter = c.filter;
        pane.afterEdit = c.afterEdit;
        pane.ignoresSelection = c.ignoresSelection;
        StoredSearch search = Search(c.target, c.replacement, wxID_REPLACE_ALL);
        SearchOutcome outcome = RunSearch(pane, search);
        EXPECT_EQ(outcome.count, c.count);
        EXPECT_EQ(pane.text, c.result);
    }
}

TEST(FindRules, AReplacementIsSelectedByPositionAndTheNextStepFollowsIt)
{
    // The pane turns "b" into "B": searching for the replacement would miss it.
    FakePane pane("b-a-a");
    pane.filter = [](const std::string& s) { return s == "b" ? std::string("B") : s; };
    StoredSearch search = Search("a", "b", wxID_REPLACE);
    RunSearch(pane, search);
    EXPECT_EQ(pane.text, "b-B-a");
    // The selection covers just the inserted "B", from 2 to 3. The "b" at position 0 is there to
    // catch a lookup by text, which would select that one instead.
    EXPECT_EQ(pane.anchor, 2);
    EXPECT_EQ(pane.caret, 3);
    RunSearch(pane, search);
    EXPECT_EQ(pane.text, "b-B-B");
    EXPECT_EQ(pane.labels, std::vector<std::string>(2, "replace"));
    // Single replacements stay separate steps; joining belongs to Replace All.
    EXPECT_TRUE(pane.joined.empty());
}

TEST(FindRules, ReplaceSearchesAfterTheSelectedMatch)
{
    FakePane pane("one two one two");
    // Selects the first "one", as an earlier Find would. Replace then leaves that match alone and
    // changes the next one, hence "one two 1 two".
    ASSERT_TRUE(pane.FindNext(ByteString("one")));
    StoredSearch search = Search("one", "1", wxID_REPLACE);
    SearchOutcome outcome = RunSearch(pane, search);
    EXPECT_EQ(outcome.count, 1);
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(pane.text, "one two 1 two");
}

TEST(FindRules, AnEmptyReplacementLeavesNoSelection)
{
    FakePane pane("xcatx");
    StoredSearch search = Search("cat", "", wxID_REPLACE);
    RunSearch(pane, search);
    EXPECT_EQ(pane.text, "xx");
    // An anchor of -1 means no selection. The caret stays at 1, where the removed text began.
    EXPECT_EQ(pane.anchor, -1);
    EXPECT_EQ(pane.caret, 1);
}

// With the caret at the start, a forward search has already covered the whole text, so there is
// nothing to wrap to and the failure is reported directly.
TEST(FindRules, FromTheStartAMissingTargetAsksNothing)
{
    FakePane pane("no match here");
    StoredSearch search = Search("cat", "", wxID_FIND);
    SearchOutcome outcome = RunSearch(pane, search);
    EXPECT_EQ(outcome.count, 0);
    ExpectMessage(outcome.message, "Unable to find target string.");
    EXPECT_TRUE(pane.questions.empty());
}

// Answering no ends the run with a count of 1 and no message, although nothing matched, so a
// nonzero count does not prove a match. Answering yes searches on from the other end, and only
// when that fails too does the count become 0 and the message appear.
TEST(FindRules, ElsewhereTheWrapQuestionComesFirst)
{
    struct Case {
        bool backwards;
        bool yes;
        const char* question;
        int count;
        const char* message;
    };
    const char* endQuestion = "Reached end of file.  Continue from start of file?";
    const char* startQuestion = "Reached start of file.  Continue from end of file?";
    const Case cases[] = {
        {false, false, endQuestion, 1, nullptr},
        {false, true, endQuestion, 0, "Unable to find target string."},
        {true, false, startQuestion, 1, nullptr},
        {true, true, startQuestion, 0, "Unable to find target string."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "backwards " << c.backwards << " yes " << c.yes);
        FakePane pane("no match here");
        // A selection away from both ends makes the question come up in either direction.
        pane.anchor = 3;
        pane.caret = 5;
        pane.answers.push_back(c.yes);
        StoredSearch search = Search("cat", "", wxID_FIND, c.backwards);
        SearchOutcome outcome = RunSearch(pane, search);
        EXPECT_EQ(pane.questions, std::vector<std::string>{c.question});
        EXPECT_EQ(outcome.count, c.count);
        if (c.message)
            ExpectMessage(outcome.message, c.message);
        else
            EXPECT_FALSE(outcome.message);
        // The caret is unmoved in all four cases, even after the search has wrapped and failed.
        EXPECT_EQ(pane.caret, 5);
    }
}

TEST(FindRules, YesContinuesFromTheOtherEnd)
{
    FakePane pane("cat dog");
    // The caret is before "dog", so "cat" can be found only by wrapping to the start.
    pane.caret = 4;
    pane.answers.push_back(true);
    StoredSearch search = Search("cat", "", wxID_FIND);
    SearchOutcome outcome = RunSearch(pane, search);
    EXPECT_EQ(outcome.count, 1);
    EXPECT_FALSE(outcome.message);
    EXPECT_EQ(pane.Selected(), "cat");
}

TEST(FindRules, AFruitlessReplaceAllGivesThePaneItsSelectionBack)
{
    FakePane pane("nothing to replace");
    // The anchor lies after the caret on purpose: putting the selection back with its ends in
    // ascending order would fail here.
    pane.anchor = 8;
    pane.caret = 3;
    StoredSearch search = Search("cat", "dog", wxID_REPLACE_ALL);
    SearchOutcome outcome = RunSearch(pane, search);
    EXPECT_EQ(outcome.count, 0);
    ExpectMessage(outcome.message, "Unable to find target string.");
    EXPECT_EQ(pane.anchor, 8);
    EXPECT_EQ(pane.caret, 3);
    EXPECT_TRUE(pane.joined.empty());
    // The command falls back to Replace even when nothing was replaced.
    EXPECT_EQ(search.command, wxID_REPLACE);
}

// The mark is still "<p>" when the search is stored from typed text, but it must reach the pane as
// a line feed to match across the two paragraphs.
TEST(FindRules, AParagraphMarkFindsAcrossParagraphs)
{
    FakePane pane("end\nstart");
    StoredSearch search = Search("d<p>s", "", wxID_FIND);
    RunSearch(pane, search);
    EXPECT_EQ(pane.Selected(), "d\ns");
}

}  // namespace
