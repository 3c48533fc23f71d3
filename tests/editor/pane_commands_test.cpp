// The pane's commands: one entry for each, and the rules that enable them
// and that they carry out, without a window.
#include "editor/kalto_pane_commands.h"
#include "editor/kalto_pane_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "document/kalto_klt_file.h"
#include "edit_fixture.h"

namespace {

PaneCommand CommandAt(int index)
{
    return static_cast<PaneCommand>(index);
}

TEST(PaneCommands, EveryCommandHasItsOwnEntry)
{
    for (int i = 0; i < kPaneCommandCount; ++i) {
        const PaneCommandEntry& entry = PaneCommandOf(CommandAt(i));
        EXPECT_EQ(entry.command, CommandAt(i)) << i;
        EXPECT_NE(entry.run, nullptr) << i;
    }
}

// The seven items in their order: alignment, the three indents, the three
// spacings.
std::vector<int> ItemsOf(const ParagraphInfo& info)
{
    return {info.align,       info.indents[0],  info.indents[1], info.indents[2],
            info.spacings[0], info.spacings[1], info.spacings[2]};
}

ParagraphInfo Items(int align, int firstIndent)
{
    ParagraphInfo info;
    info.align = align;
    info.indents[0] = firstIndent;
    return info;
}

TEST(PaneCommands, AnAlignmentIsAppliedOnlyWhereItIsNotEveryParagraphsAlready)
{
    struct Case {
        const char* name;
        int align;
        int differs;
        int wanted;
        bool apply;
    };
    const Case cases[] = {
        {"all left, left wanted", ALIGN_LEFT, 0, ALIGN_LEFT, false},
        {"all centred, right wanted", ALIGN_CENTRE, 0, ALIGN_RIGHT, true},
        {"left and centre, left wanted", ALIGN_LEFT, 1, ALIGN_LEFT, true},
        {"centre and left, centre wanted", ALIGN_CENTRE, 1, ALIGN_CENTRE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParagraphInfo gathered = Items(c.align, 2);
        ParagraphInfo differs = Items(c.differs, 1);
        ParagraphInfo values = Items(9, 9);
        ParagraphInfo keep = Items(9, 9);
        ASSERT_EQ(AlignmentToApply(gathered, differs, c.wanted, values, keep), c.apply);
        if (!c.apply)
            continue;
        // Only the alignment is written; indents and spacings are kept.
        EXPECT_EQ(values.align, c.wanted);
        EXPECT_EQ(ItemsOf(keep), (std::vector<int>{0, 1, 1, 1, 1, 1, 1}));
    }
}

class MergeRule : public testing::Test {
protected:
    // Two paragraphs: a b c | d, phrases in the modes given in order.
    void Build(const std::vector<TranslationMode>& modes)
    {
        BuildDocument(doc_, "S\nF\nP : a {A} | b {B} | c {C}\nP : d {D}\n");
        phrases_ = PhraseNodes(doc_.Head());
        for (size_t i = 0; i < phrases_.size() && i < modes.size(); ++i)
            phrases_[i]->AsPhrase()->mode = modes[i];
    }

    KltFile doc_;
    std::vector<DocNode*> phrases_;
};

TEST_F(MergeRule, OnlyRunsOfOneDataModeInOneParagraph)
{
    const TranslationMode cantonese = TranslationMode::Cantonese;
    const TranslationMode grade2 = TranslationMode::UsGrade2;
    const TranslationMode ueb1 = TranslationMode::UebGrade1;
    const TranslationMode dataM = TranslationMode::CantoneseDataM;
    const TranslationMode dataLowerM = TranslationMode::CantoneseDataLowerM;
    const TranslationMode dataP = TranslationMode::CantoneseDataP;
    const struct {
        std::vector<TranslationMode> modes;
        int first;
        int last;
        bool expected;
    } cases[] = {
        {{cantonese, cantonese, cantonese, cantonese}, 0, 1, true},
        {{cantonese, cantonese, cantonese, cantonese}, 0, 2, true},
        {{cantonese, cantonese, cantonese, cantonese}, 1, 1, false},  // inside one phrase
        {{cantonese, cantonese, cantonese, cantonese}, 2, 3, false},  // across a paragraph boundary
        {{cantonese, cantonese, grade2, cantonese}, 0, 2, false},     // mixed modes
        {{grade2, grade2, cantonese, cantonese}, 0, 1, false},        // English
        {{ueb1, ueb1, cantonese, cantonese}, 0, 1, false},
        {{dataM, dataM, cantonese, cantonese}, 0, 1, true},
        {{dataLowerM, dataLowerM, cantonese, cantonese}, 0, 1, true},
        {{dataP, dataP, dataP, cantonese}, 0, 2, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        Build(c.modes);
        EXPECT_EQ(CanMergePhraseRun(phrases_[c.first], phrases_[c.last]), c.expected)
            << "case " << i << ": " << c.first << ".." << c.last;
    }
    Build({cantonese, cantonese, cantonese, cantonese});
    EXPECT_FALSE(CanMergePhraseRun(nullptr, phrases_[1]));
    EXPECT_FALSE(CanMergePhraseRun(phrases_[0], nullptr));
    EXPECT_FALSE(CanMergePhraseRun(doc_.Head(), phrases_[1])) << "the run starts at a phrase";
    EXPECT_FALSE(CanMergePhraseRun(phrases_[1], phrases_[0])) << "the run goes forward";
}

class PaneCommandRules : public EditTest {};

// What the Edit, Format and Options menus show enabled: the commands on a
// selection need one, Merge Phrases a run of phrases of one data mode, the
// others are always enabled. In both panes.
TEST_F(PaneCommandRules, EachCommandIsEnabledAsItsRuleSays)
{
    using C = PaneCommand;
    const std::vector<PaneCommand> onSelection = {C::Cut, C::Copy, C::Clear, C::AutoTranslate};
    struct Case {
        const char* name;
        TranslationMode mode;
        const char* to;  // the phrase the selection ends in; null: only a caret
        int toOffset;
        bool selection;
        bool merge;
    };
    const Case cases[] = {
        {"caret only", TranslationMode::CantoneseDataM, nullptr, 0, false, false},
        {"inside one phrase", TranslationMode::CantoneseDataM, "ab", 2, true, false},
        {"over two data-mode phrases", TranslationMode::CantoneseDataM, "cd", 1, true, true},
        {"over two English phrases", TranslationMode::UsGrade2, "cd", 1, true, false},
    };
    for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kind == PaneKind::Text ? " (text)" : " (braille)"));
            Build("S\nF\nP : ab{ab} | cd{cd} | ef{ef}", c.mode);
            if (c.to)
                Select(kind, "ab", 0, c.to, c.toOffset);
            else
                CaretAt(kind, "ab", 1);
            for (int i = 0; i < kPaneCommandCount; ++i) {
                const PaneCommand command = CommandAt(i);
                bool expected = true;
                if (command == C::MergePhrases)
                    expected = c.merge;
                else if (std::find(onSelection.begin(), onSelection.end(), command) != onSelection.end())
                    expected = c.selection;
                EXPECT_EQ(IsPaneCommandEnabled(Pane(kind), command), expected) << i;
            }
        }
    }
}

// The key the menus show beside Cut, Copy and Paste is the key the pane
// takes for the command: pressed in the pane it does what the command does.
TEST_F(PaneCommandRules, TheKeyTheMenuShowsRunsTheCommandInThePane)
{
    for (PaneCommand command : {PaneCommand::Cut, PaneCommand::Copy, PaneCommand::Paste}) {
        const std::string keyText = PaneCommandKeyText(command);
        SCOPED_TRACE(keyText);
        ASSERT_EQ(keyText.size(), 7u);
        ASSERT_EQ(keyText.substr(0, 6), "\tCtrl+");
        // The document and the clipboard after the key, after the command,
        // or untouched.
        auto outcome = [&](int way) {
            Build("S\nF\nP : ab{ab} | cd{cd} | ef{ef}", TranslationMode::CantoneseDataM);
            textView.clipboardText = "zz";
            Select(PaneKind::Text, "ab", 1, "cd", 1);
            if (way == 0)
                EXPECT_TRUE(Pane(PaneKind::Text).OnKeyDown(PaneKey{PaneLetter(keyText[6]), true, false, false}));
            else if (way == 1)
                RunPaneCommand(Pane(PaneKind::Text), command);
            return Serialized() + "|" + textView.clipboardText;
        };
        const std::string byKey = outcome(0);
        EXPECT_EQ(byKey, outcome(1));
        EXPECT_NE(byKey, outcome(2));
    }
}

}  // namespace
