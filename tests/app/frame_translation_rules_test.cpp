// The translation commands' rules without a window: where Custom
// Translation starts for the caret, and Manual Translate walking a selection
// run by run over the pane model with a scripted user in place of the
// dialog.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../editor/edit_fixture.h"
#include "app/kalto_frame_translation_rules.h"
#include "editor/kalto_editor_names.h"

namespace {

// In this notation a phrase is its braille followed by its text in braces. "gh" therefore has
// cells but no characters, which the cases at the end of the second paragraph depend on.
const char kTwoParagraphs[] = "S\nF\nP : ab{the quick} | cd{ brown}\nP : ef{fox} | gh{}";

using TranslationRulesTest = EditTest;

// Searches the document as it stands now, so it must be called again after an edit that splits or
// joins phrases. The first match wins, so a text has to be unique to name one phrase. A miss
// records a failure without leaving the test, and the caller then gets null.
DocNode* PhraseWithText(KltFile& doc, const std::string& text)
{
    for (DocNode* n : PhraseNodes(doc.Head())) {
        if (Str(n->AsPhrase()->text) == text)
            return n;
    }
    ADD_FAILURE() << "no phrase " << text;
    return nullptr;
}

TEST_F(TranslationRulesTest, CustomTranslationStartsWhereTheCaretIs)
{
    Build(kTwoParagraphs, TranslationMode::UsGrade2);
    const struct {
        const char* name;
        PaneKind pane;
        // Phrases are named by their text and looked up again for each case, so the table holds no
        // node pointers.
        const char* caretPhrase;
        int offset;
        const char* chosenPhrase;
        int chosenOffset;
        // What is left of the chosen phrase from chosenOffset on: "the quick" from 4 gives
        // "quick", and " brown" from 5 gives "n".
        const char* text;
    } cases[] = {
        {"inside a phrase", PaneKind::Text, "the quick", 4, "the quick", 4, "quick"},
        {"at a phrase's end the next phrase", PaneKind::Text, "the quick", 9, " brown", 0, " brown"},
        {"at a paragraph's end its last character", PaneKind::Text, " brown", 6, " brown", 5, "n"},
        {"before a phrase without text the last character", PaneKind::Text, "fox", 3, "fox", 2, "x"},
        {"from braille the whole phrase", PaneKind::Braille, "the quick", 1, "the quick", 0, "the quick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CustomTranslationTarget target;
        // Stops the whole test on a refusal, since the target is only worth reading after a true
        // answer.
        ASSERT_TRUE(ChooseCustomTranslationTarget(c.pane, PhraseWithText(doc, c.caretPhrase), c.offset, target));
        EXPECT_EQ(target.node, PhraseWithText(doc, c.chosenPhrase));
        EXPECT_EQ(target.offset, c.chosenOffset);
        EXPECT_EQ(Str(target.text), c.text);
    }
    CustomTranslationTarget target;
    // A phrase with cells but no text gives nothing to translate, even though the caret can name
    // it.
    EXPECT_FALSE(ChooseCustomTranslationTarget(PaneKind::Text, Find(PaneKind::Braille, "gh"), 0, target))
        << "a phrase without text";
    EXPECT_FALSE(ChooseCustomTranslationTarget(PaneKind::Text, doc.Head(), 0, target)) << "no phrase";
    EXPECT_FALSE(ChooseCustomTranslationTarget(PaneKind::Text, nullptr, 0, target));
}

// The pane model and a user who answers each dialog from a script.
class ScriptedSession : public ManualTranslationSession {
public:
    // Keeps references to the pane and the document, so both must outlive the session. The script
    // is its own copy and is used up from the front.
    ScriptedSession(KaltoEditorModel& pane, KaltoFile& doc, std::deque<ManualDialogAnswer> answers)
        : pane_(pane), doc_(doc), answers_(std::move(answers))
    {
    }

    void GetSelectionRange(DocNode** start, int* startOffset, DocNode** end, int* endOffset) override
    {
        pane_.GetSelectionRange(start, startOffset, end, endOffset);
    }
    void Select(DocNode* anchor, int anchorOffset, DocNode* caret, int caretOffset) override
    {
        pane_.SetAnchorPosition(anchor, anchorOffset);
        pane_.SetCaretPosition(caret, caretOffset);
    }
    bool Ask(const ManualDialogRequest& request, ManualDialogAnswer& answer) override
    {
        // Recorded before the script is consulted, so a cancelled dialog counts as well: two
        // answers can lead to three requests.
        requests.push_back(request);
        if (answers_.empty())
            return false;  // Cancel
        answer = answers_.front();
        answers_.pop_front();
        return true;
    }
    // Success is judged by the document's generation, which has to be read before the edit. A
    // source that does not match the selection leaves it unchanged and gives false. The counter
    // goes up either way, so it counts attempts and not changes.
    bool Apply(const ByteString& source, const ByteString& other, TranslationMode mode) override
    {
        ++applied;
        int generation = doc_.GetGeneration();
        pane_.SetSelectionTranslation(&UndoNames[UNDO_MANUAL_TRANSLATION], source, other, mode);
        return doc_.GetGeneration() != generation;
    }

    std::vector<ManualDialogRequest> requests;
    int applied = 0;

private:
    KaltoEditorModel& pane_;
    KaltoFile& doc_;
    std::deque<ManualDialogAnswer> answers_;
};

// The source is the part of the run the user takes, and chosen is its translation in the other
// script, here braille for a text pane.
ManualDialogAnswer Answer(TranslationMode mode, bool fullWidth, const char* source, const char* chosen)
{
    ManualDialogAnswer answer;
    answer.mode = mode;
    answer.fullWidth = fullWidth;
    answer.source = ByteString(source);
    answer.chosen = ByteString(chosen);
    return answer;
}

TEST_F(TranslationRulesTest, ManualTranslateOpensOneDialogPerRunAcrossParagraphs)
{
    Build(kTwoParagraphs, TranslationMode::UsGrade2);
    // Covers both phrases of the first paragraph but only "fox" in the second, so "gh" stays
    // outside the selection.
    Select(PaneKind::Text, "the quick", 0, "fox", 3);
    // The first part of the first run, the rest of that paragraph, then
    // Cancel on the second paragraph.
    ScriptedSession session(Pane(PaneKind::Text), doc,
                            {Answer(TranslationMode::UebGrade1, true, "the", "!"),
                             Answer(TranslationMode::UebGrade2, true, " quick brown", "")});
    RunManualTranslation(session, PaneKind::Text);

    ASSERT_EQ(session.requests.size(), 3u);
    // Mode and width start from the document's own and then carry over from the answer before:
    // UebGrade1 at full width, given for "the", is what the second dialog opens with. The second
    // run has "the" right before it in its paragraph, so no boundary precedes it; "fox" has "gh"
    // right after it, so none follows.
    const struct {
        const char* source;
        TranslationMode mode;
        bool fullWidth;
        bool preceded;
        bool followed;
    } expected[] = {
        {"the quick brown", TranslationMode::UsGrade2, false, true, true},
        {" quick brown", TranslationMode::UebGrade1, true, false, true},
        {"fox", TranslationMode::UebGrade2, true, true, false},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ManualDialogRequest& request = session.requests[i];
        EXPECT_FALSE(request.brailleToText);
        EXPECT_EQ(Str(request.source), expected[i].source);
        EXPECT_EQ(request.mode, expected[i].mode);
        EXPECT_EQ(request.fullWidth, expected[i].fullWidth);
        EXPECT_EQ(request.precededByBoundary, expected[i].preceded);
        EXPECT_EQ(request.followedByBoundary, expected[i].followed);
    }
    // Each accepted dialog is a locked phrase of its own and its own step;
    // an empty choice becomes one blank; the cancelled run is left alone.
    const Phrase& first = *PhraseWithText(doc, "the")->AsPhrase();
    EXPECT_EQ(Str(first.braille), "!");
    EXPECT_TRUE(first.locked);
    EXPECT_EQ(first.mode, TranslationMode::UebGrade1);
    // The run took the rest of one phrase and all of the next, " quick" and " brown", and they
    // come back as a single phrase.
    const Phrase& second = *PhraseWithText(doc, " quick brown")->AsPhrase();
    EXPECT_EQ(Str(second.braille), " ");
    EXPECT_TRUE(second.locked);
    EXPECT_EQ(second.mode, TranslationMode::UebGrade2);
    EXPECT_FALSE(PhraseWithText(doc, "fox")->AsPhrase()->locked);
    // One step for each of the two accepted answers; the cancelled dialog adds none.
    EXPECT_EQ(doc.UndoStepCount(), 2);
    ExpectWellFormed();
}

TEST_F(TranslationRulesTest, ManualTranslateEndsWhenTheSelectionIsUsedUp)
{
    Build(kTwoParagraphs, TranslationMode::UsGrade2);
    Select(PaneKind::Text, "the quick", 4, "the quick", 9);
    ScriptedSession session(Pane(PaneKind::Text), doc, {Answer(TranslationMode::UsGrade2, false, "quick", "qk")});
    RunManualTranslation(session, PaneKind::Text);
    // The script is empty by now, so a further dialog would have been recorded and then cancelled.
    // A count of one shows that the walk ended by itself.
    ASSERT_EQ(session.requests.size(), 1u);
    EXPECT_EQ(Str(session.requests[0].source), "quick");
    EXPECT_FALSE(session.requests[0].precededByBoundary) << "the run starts inside its phrase";
    EXPECT_EQ(Str(PhraseWithText(doc, "quick")->AsPhrase()->braille), "qk");
    EXPECT_TRUE(Pane(PaneKind::Text).IsSelectionEmpty());
}

TEST_F(TranslationRulesTest, ManualTranslateStopsRatherThanApplyNothing)
{
    Build(kTwoParagraphs, TranslationMode::UsGrade2);
    // Compared once, after both the empty and the mismatched run, so it covers the two together.
    std::string before = Serialized();
    // A part the dialog left empty (a mode that translates nothing).
    Select(PaneKind::Text, "the quick", 0, "fox", 3);
    ScriptedSession empty(Pane(PaneKind::Text), doc, {Answer(TranslationMode::ComputerBraille, false, "", "")});
    RunManualTranslation(empty, PaneKind::Text);
    EXPECT_EQ(empty.requests.size(), 1u);
    EXPECT_EQ(empty.applied, 0);
    // A part that does not match the selection changes nothing, and the same
    // dialog does not come back.
    Select(PaneKind::Text, "the quick", 0, "fox", 3);
    // The second answer would match the selection. It is there to be left unused: asking again
    // would make two requests.
    ScriptedSession mismatch(
        Pane(PaneKind::Text), doc,
        {Answer(TranslationMode::UsGrade2, false, "quack", "x"), Answer(TranslationMode::UsGrade2, false, "the", "x")});
    RunManualTranslation(mismatch, PaneKind::Text);
    EXPECT_EQ(mismatch.requests.size(), 1u);
    EXPECT_EQ(Serialized(), before);
    // Nothing selected that has a character: no dialog at all.
    CaretAt(PaneKind::Text, "the quick", 9);
    ScriptedSession none(Pane(PaneKind::Text), doc, {});
    RunManualTranslation(none, PaneKind::Text);
    EXPECT_TRUE(none.requests.empty());
}

TEST_F(TranslationRulesTest, ManualRunsFollowThePanesScript)
{
    Build(kTwoParagraphs, TranslationMode::UsGrade2);
    // In braille: from the second cell of "ab" to the first of "ef".
    ManualRun run;
    ASSERT_TRUE(
        FindManualRun(Find(PaneKind::Braille, "ab"), 1, Find(PaneKind::Braille, "ef"), 1, PaneKind::Braille, run));
    // Offsets count cells here: "ab" from 1 gives "b", then "cd" follows. The run stops at the
    // paragraph's end, although the selection goes on into "ef".
    EXPECT_EQ(Str(run.source), "bcd");
    EXPECT_EQ(run.end, Find(PaneKind::Braille, "cd"));
    // A run that takes its last phrase whole ends at this marker and not at the phrase's length,
    // 2.
    EXPECT_EQ(run.endOffset, kPhraseEnd);
    EXPECT_FALSE(run.reachesSelectionEnd);
    // A start at the end of a paragraph's last phrase moves on to the next
    // paragraph.
    ASSERT_TRUE(
        FindManualRun(Find(PaneKind::Braille, "cd"), 2, Find(PaneKind::Braille, "gh"), 1, PaneKind::Braille, run));
    EXPECT_EQ(run.start, Find(PaneKind::Braille, "ef"));
    // All of "ef" and the first cell of "gh", where the selection ends.
    EXPECT_EQ(Str(run.source), "efg");
    EXPECT_TRUE(run.reachesSelectionEnd);
    EXPECT_TRUE(run.precededByBoundary);
    EXPECT_FALSE(run.followedByBoundary) << "the selection ends inside its phrase";
    // The start is at the end of the document's last phrase, with no later paragraph to move on
    // to.
    EXPECT_FALSE(
        FindManualRun(Find(PaneKind::Braille, "gh"), 2, Find(PaneKind::Braille, "gh"), 2, PaneKind::Braille, run));
    EXPECT_FALSE(FindManualRun(nullptr, 0, nullptr, 0, PaneKind::Braille, run));
}

}  // namespace
