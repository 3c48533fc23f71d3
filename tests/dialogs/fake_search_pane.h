// A SearchPane over a plain string for the find tests.
#ifndef KALTO_TESTS_DIALOGS_FAKE_SEARCH_PANE_H
#define KALTO_TESTS_DIALOGS_FAKE_SEARCH_PANE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/kalto_find_rules.h"

// A pane over a byte string, one byte per character, with an undo history
// that only counts. The wrap-around question is answered from a script, or
// by whoever ask names (the real question box in window tests).
class FakePane : public SearchPane {
public:
    explicit FakePane(std::string text) : text(std::move(text)) {}
    // Checked on destruction, so any test that uses a pane also verifies that its freezes were
    // paired.
    ~FakePane() override { EXPECT_EQ(frozen, 0) << "Freeze and Thaw unpaired"; }

    void GetSelection(long long& a, long long& c) override
    {
        a = anchor;
        c = caret;
    }
    void SetSelection(long long a, long long c) override
    {
        // Any negative anchor becomes -1, meaning no selection, and the caret is held within the
        // text: with 5 bytes, (9, -2) becomes anchor 5 and caret 0.
        long long length = TextLength();
        anchor = a < 0 ? -1 : std::min(a, length);
        caret = std::max(0LL, std::min(c, length));
    }
    long long TextLength() override { return static_cast<long long>(text.size()); }
    bool FindNext(const ByteString& target) override
    {
        std::string t(target.Data(), static_cast<size_t>(target.Length()));
        if (t.empty())
            return false;
        // Starting from the end of the selection keeps a match that is already selected from being
        // found again.
        size_t at = text.find(t, ignoresSelection ? 0 : static_cast<size_t>(End()));
        return Select(at, t.size());
    }
    bool FindPrevious(const ByteString& target) override
    {
        std::string t(target.Data(), static_cast<size_t>(target.Length()));
        long long start = Start();
        // Without this test the unsigned subtraction below would wrap round, and rfind would
        // search from the end of the text.
        if (t.empty() || start < static_cast<long long>(t.size()))
            return false;
        // rfind takes the highest index at which a match may begin, so the match ends at or before
        // the selection: in "cat cat" with start 4 the limit is 1, and the "cat" at 0 is found.
        size_t at = text.rfind(t, static_cast<size_t>(start) - t.size());
        return Select(at, t.size());
    }
    void ReplaceSelection(const char* label, const ByteString& replacement) override
    {
        EXPECT_GT(frozen, 0) << "an edit outside a frozen step";
        if (labels.size() >= 1000) {
            // A run that does not end: leave nothing to find so that it does.
            ADD_FAILURE() << "the run does not end";
            text.clear();
            anchor = -1;
            caret = 0;
            return;
        }
        // The filter stands for a pane that changes or drops part of what is put in; the caret
        // below follows the filtered length, not the replacement's.
        std::string inserted = filter(std::string(replacement.Data(), static_cast<size_t>(replacement.Length())));
        long long start = Start();
        text.replace(static_cast<size_t>(start), static_cast<size_t>(End() - start), inserted);
        // Lets a test make the document grow with each edit, which could keep a replace run going
        // for ever.
        text += afterEdit;
        anchor = -1;
        // The caret goes behind the inserted text with nothing selected, so a following FindNext
        // does not match inside the replacement.
        caret = start + static_cast<long long>(inserted.size());
        labels.push_back(label);
    }
    bool AskContinue(const char* question) override
    {
        EXPECT_EQ(frozen, 0) << "asked while frozen";
        questions.push_back(question);
        // When ask is set it decides, and the scripted answers are left untouched.
        if (ask)
            return ask(question);
        // An exhausted script answers No, so an unplanned question does not send the search round
        // again.
        bool yes = answers.empty() ? false : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    void Freeze() override { ++frozen; }
    void Thaw() override { --frozen; }
    void EndTypingRun() override { ++typingRunsEnded; }
    // Starts at 100 and goes up by one with each recorded edit, so a group number taken before an
    // edit differs from one taken after it.
    int NextUndoGroup() override { return static_cast<int>(labels.size()) + 100; }
    void JoinUndoGroup(int group) override { joined.push_back(group); }

    // Start and End order the two positions, as the anchor may lie behind the caret; without a
    // selection both are the caret.
    long long Start() const { return anchor < 0 ? caret : std::min(anchor, caret); }
    long long End() const { return anchor < 0 ? caret : std::max(anchor, caret); }
    std::string Selected() const
    {
        return text.substr(static_cast<size_t>(Start()), static_cast<size_t>(End() - Start()));
    }

    std::string text;
    long long anchor = -1;
    long long caret = 0;
    int frozen = 0;
    int typingRunsEnded = 0;
    std::function<std::string(const std::string&)> filter = [](const std::string& s) { return s; };
    std::string afterEdit;          // what every edit also adds at the document's end
    bool ignoresSelection = false;  // FindNext always from the document start
    std::deque<bool> answers;
    std::function<bool(const char*)> ask;
    std::vector<std::string> questions;
    std::vector<std::string> labels;
    std::vector<int> joined;

private:
    bool Select(size_t at, size_t length)
    {
        if (at == std::string::npos)
            return false;
        anchor = static_cast<long long>(at);
        // The caret is put at the match's end for searches in both directions.
        caret = static_cast<long long>(at + length);
        return true;
    }
};

#endif
