// Undo and redo: every edit of a table undoes to the bytes before it and
// redoes to the bytes after it, with the layout of a fresh document; typing
// runs, groups, labels, the modified flag and the active pane.
#include "document/kalto_undo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_header.h"
#include "document/kalto_klt_file.h"
#include "io_fixture.h"

namespace {

const char kDocument[] = R"(
S header=..|..|#page
F
P : abc.def. | ghi.
P indent=2,0,0 : jkl
S before
F width=10
P : mno
F pad=2
P space=1,0,1 : pqr. | stu
)";
// Node indexes in kDocument's list: 0 start, 1 S, 2 F, 3 P, 4 abc.def.,
// 5 ghi., 6 P, 7 jkl, 8 S, 9 F, 10 P, 11 mno, 12 F, 13 P, 14 pqr., 15 stu, 16 end.

// The rows a freshly read copy of the document lays out.
std::vector<std::string> FreshRows(KltFile& doc)
{
    KltFile fresh;
    ReadFromString(fresh, WriteToString(doc));
    return AllRows(fresh);
}

// Records the placed chain that holds caret as a step of its own; caret, or
// null when it fits nowhere.
DocNode* Push(UndoHistory& history, const ByteString* label, const SelectionRange& before, DocNode* caret,
              int caretOffset)
{
    const SelectionRange after(caret, caretOffset, nullptr, 0);
    return history.RecordEdit(StepLabel(label, StepRun::First), before, after, nullptr) ? caret : nullptr;
}

// Records the placed chain that holds node as typing: true when the open run
// took it in, false when it became a step of its own.
bool Continue(UndoHistory& history, DocNode* node, int caretOffset)
{
    const int steps = history.UndoStepCount();
    EXPECT_TRUE(
        history.RecordEdit(StepLabel(), SelectionRange(), SelectionRange(node, caretOffset, nullptr, 0), nullptr));
    return history.UndoStepCount() == steps;
}

// Replaces document nodes first..last (indexes) by the chain described.
DocNode* Edit(KltFile& doc, UndoHistory& history, int first, int last, const std::string& chain,
              const char* label = nullptr)
{
    DocNode* caret = PlaceChain(DetachedChain(chain), NodeAt(doc.Head(), first), NodeAt(doc.Head(), last));
    ByteString name(label ? label : "");
    return Push(history, label ? &name : nullptr, SelectionRange(NodeAt(doc.Head(), first), 0, nullptr, 0), caret, 1);
}

class History : public ::testing::Test {
protected:
    History() : history(doc) { BuildDocument(doc, kDocument); }

    DocNode* Edit(int first, int last, const std::string& chain, const char* label = nullptr)
    {
        return ::Edit(doc, history, first, last, chain, label);
    }

    KltFile doc;
    UndoHistory history;
};

TEST_F(History, EveryEditUndoesAndRedoesToTheSameBytesAndLayout)
{
    struct Case {
        const char* what;
        int first, last;
        const char* chain;
    } cases[] = {
        {"typing in a phrase", 4, 4, ": abc.xdef."},
        {"splitting a paragraph", 5, 5, ": gh\nP : i."},
        {"joining paragraphs", 5, 7, ": ghi.jkl"},
        {"a section break", 7, 7, ": jk\nS\nF\nP : l"},
        {"removing a section break", 7, 11, ": jklmno"},
        {"a field's width", 12, 12, "F pad=4 width=8"},
        {"a section's header", 8, 8, "S header=x|y|z"},
        {"a paragraph's spacing", 13, 13, "P space=3,0,0"},
        {"a whole section replaced", 8, 15, "S\nF\nP : new"},
    };
    for (const Case& c : cases) {
        BuildDocument(doc, kDocument);
        std::string before = WriteToString(doc);
        DocNode* caret = Edit(c.first, c.last, c.chain);
        ASSERT_TRUE(caret) << c.what;
        std::string after = WriteToString(doc);
        EXPECT_NE(after, before) << c.what;
        EXPECT_EQ(AllRows(doc), FreshRows(doc)) << c.what;

        history.Undo();
        EXPECT_EQ(WriteToString(doc), before) << c.what;
        EXPECT_EQ(AllRows(doc), FreshRows(doc)) << c.what;
        history.Redo();
        EXPECT_EQ(WriteToString(doc), after) << c.what;
        EXPECT_EQ(AllRows(doc), FreshRows(doc)) << c.what;
        EXPECT_EQ(history.GetRestoredSelection()->caretNode, caret) << c.what;
        history.Undo();
        EXPECT_EQ(WriteToString(doc), before) << c.what;
        history.ClearHistory();
    }
}

TEST_F(History, TypingExtendsTheTopStepUntilTheRunEnds)
{
    std::string original = WriteToString(doc);
    SelectionRange start(NodeAt(doc.Head(), 4), 3, nullptr, 0);
    DocNode* one = PlaceChain(DetachedChain(": abcx"), NodeAt(doc.Head(), 4), NodeAt(doc.Head(), 4));
    Push(history, nullptr, start, one, 4);
    // Each keystroke replaces exactly what the run put in so far.
    for (const char* text : {"abcxy", "abcxyz"}) {
        DocNode* next =
            PlaceChain(DetachedChain(std::string(": ") + text), history.OpenRun().first, history.OpenRun().last);
        EXPECT_TRUE(Continue(history, next, 5));
    }
    std::string typed = WriteToString(doc);
    EXPECT_NE(typed.find("abcxyz"), std::string::npos);
    EXPECT_EQ(history.UndoStepCount(), 1);

    // A chain that replaces something else starts a step of its own.
    DocNode* elsewhere = PlaceChain(DetachedChain(": q"), NodeAt(doc.Head(), 5), NodeAt(doc.Head(), 5));
    EXPECT_FALSE(Continue(history, elsewhere, 1));
    EXPECT_EQ(history.UndoStepCount(), 2);

    history.Undo();
    EXPECT_EQ(WriteToString(doc), typed);
    history.Undo();
    EXPECT_EQ(WriteToString(doc), original);
    EXPECT_EQ(history.GetRestoredSelection()->caretNode, NodeAt(doc.Head(), 4));
    EXPECT_EQ(history.GetRestoredSelection()->caretOffset, 3);
    EXPECT_EQ(history.OpenRun().first, nullptr);
    history.Redo();
    EXPECT_EQ(WriteToString(doc), typed);

    // Without a step there is no run to continue. (A history of its own
    // document: two histories over one list would free each other's nodes.)
    KltFile other;
    BuildDocument(other, kDocument);
    UndoHistory empty(other);
    DocNode* lone = PlaceChain(DetachedChain(": w"), NodeAt(other.Head(), 5), NodeAt(other.Head(), 5));
    EXPECT_FALSE(Continue(empty, lone, 1));
}

// Layout follows what the document held just before: a field that the run
// put in and the extension takes out again gives its room back.
TEST_F(History, ExtendingLaysOutAgainWhatTheReplacedChainChanged)
{
    std::string original = WriteToString(doc);
    Edit(11, 11, ": mn\nF width=5\nP : o");
    std::vector<std::string> withField = AllRows(doc);
    EXPECT_EQ(withField, FreshRows(doc));
    DocNode* joined = PlaceChain(DetachedChain(": mno"), history.OpenRun().first, history.OpenRun().last);
    ASSERT_TRUE(Continue(history, joined, 3));
    EXPECT_NE(AllRows(doc), withField);
    EXPECT_EQ(WriteToString(doc), original);
    EXPECT_EQ(AllRows(doc), FreshRows(doc));
}

// A step that was undone may point at what the top step put in. An undo ends
// the run, so typing over that step afterwards is a step of its own, which
// drops the redo steps before anything they point at goes.
TEST_F(History, TypingAfterAnUndoIsAStepOfItsOwnAndDropsTheRedoSteps)
{
    std::string original = WriteToString(doc);
    Edit(4, 4, ": x");
    std::string typedX = WriteToString(doc);
    Edit(5, 5, ": y");  // its chain's ends point at x
    history.Undo();
    DocNode* again = PlaceChain(DetachedChain(": xx"), NodeAt(doc.Head(), 4), NodeAt(doc.Head(), 4));
    EXPECT_FALSE(Continue(history, again, 2));
    EXPECT_FALSE(history.CanRedo());
    std::string extended = WriteToString(doc);
    EXPECT_NE(extended.find("'xx'"), std::string::npos);
    history.Undo();
    EXPECT_EQ(WriteToString(doc), typedX);
    history.Undo();
    EXPECT_EQ(WriteToString(doc), original);
    history.Redo();
    history.Redo();
    EXPECT_EQ(WriteToString(doc), extended);
}

// Typing that reads neighbours of the run again with it (or deletes the
// paragraph break beside it) continues the run: the step keeps those
// neighbours too, and one undo gives back the document from before the run.
TEST_F(History, AnExtensionThatTakesNeighboursAlongKeepsThemInTheStep)
{
    std::string original = WriteToString(doc);
    DocNode* one = PlaceChain(DetachedChain(": ghix."), NodeAt(doc.Head(), 5), NodeAt(doc.Head(), 5));
    Push(history, nullptr, SelectionRange(NodeAt(doc.Head(), 5), 3, nullptr, 0), one, 4);
    // abc.def. before the run, and the paragraph break and jkl after it.
    DocNode* wider = PlaceChain(DetachedChain(": abc.def.ghixy.jkl"), NodeAt(doc.Head(), 4), NodeAt(doc.Head(), 7));
    ASSERT_TRUE(Continue(history, wider, 5));
    EXPECT_EQ(history.UndoStepCount(), 1);
    EXPECT_NE(WriteToString(doc).find("ghixy"), std::string::npos);
    EXPECT_EQ(AllRows(doc), FreshRows(doc));
    history.Undo();
    EXPECT_EQ(WriteToString(doc), original);
    EXPECT_EQ(AllRows(doc), FreshRows(doc));
    history.Redo();
    EXPECT_NE(WriteToString(doc).find("ghixy"), std::string::npos);

    // A chain that reaches over one end of the run but not the other
    // replaces something else.
    history.ClearHistory();
    BuildDocument(doc, kDocument);
    one = PlaceChain(DetachedChain(": ghix."), NodeAt(doc.Head(), 5), NodeAt(doc.Head(), 5));
    Push(history, nullptr, SelectionRange(NodeAt(doc.Head(), 5), 3, nullptr, 0), one, 4);
    DocNode* before = PlaceChain(DetachedChain(": abc.def.x"), NodeAt(doc.Head(), 4), NodeAt(doc.Head(), 4));
    EXPECT_FALSE(Continue(history, before, 1));
    EXPECT_EQ(history.UndoStepCount(), 2);
}

// Records what the document tells.
class Told : public DocumentWatcher {
public:
    void OnDocumentChanged(const DocumentChange& change) override { heard.push_back(change); }
    std::vector<DocumentChange> heard;
};

// The history decides whether an edit continues the run of typing, by how
// the edit says it joins, whether a run is open and whether the chain
// replaces what the run put in; it tells the watchers once, with the span.
TEST_F(History, AnEditJoinsTheRunAsItsLabelAndTheRunAllow)
{
    struct Case {
        StepRun run;
        bool runOpen;    // the first edit's run is still open
        bool overRun;    // the edit replaces what the run put in (else the next phrase)
        int steps;       // undo steps afterwards
        bool openAfter;  // a run is open afterwards
    } cases[] = {
        {StepRun::Continue, true, true, 1, true},  {StepRun::Continue, false, true, 2, true},
        {StepRun::Continue, true, false, 2, true}, {StepRun::Last, true, true, 1, false},
        {StepRun::Last, true, false, 2, false},    {StepRun::First, true, true, 2, true},
        {StepRun::First, false, false, 2, true},   {StepRun::Alone, true, true, 2, false},
        {StepRun::Alone, false, false, 2, false},
    };
    const int source = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "run " << static_cast<int>(c.run) << " open " << c.runOpen << " over "
                                        << c.overRun);
        history.ClearHistory();
        history.EndTypingRun();
        BuildDocument(doc, kDocument);
        std::string original = WriteToString(doc);
        DocNode* typed = PlaceChain(DetachedChain(": abcx"), NodeAt(doc.Head(), 4), NodeAt(doc.Head(), 4));
        ASSERT_TRUE(history.RecordEdit(StepLabel(), SelectionRange(), SelectionRange(typed, 4, nullptr, 0), nullptr));
        ASSERT_EQ(history.OpenRun().first, typed);
        EXPECT_NE(history.OpenRun().replaced, nullptr);
        if (!c.runOpen)
            history.EndTypingRun();

        Told told;
        doc.AddWatcher(&told);
        DocNode* at = NodeAt(doc.Head(), c.overRun ? 4 : 5);
        DocNode* caret = PlaceChain(DetachedChain(": abcxy"), at, at);
        ASSERT_TRUE(history.RecordEdit(StepLabel(nullptr, c.run), SelectionRange(),
                                       SelectionRange(caret, 5, nullptr, 0), &source));
        doc.RemoveWatcher(&told);
        EXPECT_EQ(history.UndoStepCount(), c.steps);
        ASSERT_EQ(told.heard.size(), 1u);
        EXPECT_EQ(told.heard[0].what, unsigned(DOCUMENT_CONTENT | DOCUMENT_MODIFIED));
        EXPECT_EQ(told.heard[0].source, &source);
        EXPECT_EQ(told.heard[0].span.first, caret);
        EXPECT_EQ(told.heard[0].span.last, caret);
        EXPECT_FALSE(told.heard[0].span.sections);
        EXPECT_EQ(history.OpenRun().first, c.openAfter ? caret : nullptr);
        EXPECT_EQ(AllRows(doc), FreshRows(doc));
        for (int i = 0; i < c.steps; ++i)
            history.Undo();
        EXPECT_EQ(WriteToString(doc), original);
    }
}

// The active pane's note of its caret is told when it moves, and holds only
// until the document changes: its nodes may leave the list with the change.
TEST_F(History, TheActiveCaretsNoteIsToldWhenItMovesAndHoldsUntilAChange)
{
    const int source = 0;
    Told told;
    doc.AddWatcher(&told);
    PaneCaret caret;
    caret.node = NodeAt(doc.Head(), 4);
    caret.offset = 1;
    caret.row = 0;
    caret.cell = 3;
    caret.outline = caret.node->AsPhrase();
    history.NoteActiveCaret(caret, &source);
    history.NoteActiveCaret(caret, &source);
    caret.cell = 4;
    history.NoteActiveCaret(caret, &source);
    doc.RemoveWatcher(&told);
    ASSERT_EQ(told.heard.size(), 2u) << "the same place again is not told";
    for (const DocumentChange& change : told.heard) {
        EXPECT_EQ(change.what, unsigned(DOCUMENT_CARET));
        EXPECT_EQ(change.source, &source);
    }
    ASSERT_NE(history.ActiveCaret(), nullptr);
    EXPECT_EQ(history.ActiveCaret()->cell, 4);
    EXPECT_EQ(history.ActiveCaret()->outline, caret.outline);

    Edit(4, 4, ": xyz");
    EXPECT_EQ(history.ActiveCaret(), nullptr) << "a change leaves no note to follow";
    history.NoteActiveCaret(caret, &source);
    EXPECT_NE(history.ActiveCaret(), nullptr) << "noted again after it";
}

TEST_F(History, AnEditThatFitsNowhereIsNeitherRecordedNorTold)
{
    std::string original = WriteToString(doc);
    Told told;
    doc.AddWatcher(&told);
    DocNode* loose = DetachedChain(": a");
    for (StepRun run : {StepRun::Continue, StepRun::Alone})
        EXPECT_FALSE(history.RecordEdit(StepLabel(nullptr, run), SelectionRange(), SelectionRange(loose, 0, nullptr, 0),
                                        nullptr));
    doc.RemoveWatcher(&told);
    EXPECT_TRUE(told.heard.empty());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(WriteToString(doc), original);
    FreeNodeList(loose);

    // A section put in lays out whole sections, and the span says so.
    DocNode* caret = PlaceChain(DetachedChain(": jk\nS\nF\nP : l"), NodeAt(doc.Head(), 7), NodeAt(doc.Head(), 7));
    doc.AddWatcher(&told);
    ASSERT_TRUE(history.RecordEdit(StepLabel(), SelectionRange(), SelectionRange(caret, 1, nullptr, 0), nullptr));
    doc.RemoveWatcher(&told);
    ASSERT_EQ(told.heard.size(), 1u);
    EXPECT_EQ(told.heard[0].span.first, caret);
    EXPECT_TRUE(told.heard[0].span.sections);
}

TEST_F(History, ChainsThatFitNowhereArePushedNowhere)
{
    std::string original = WriteToString(doc);
    DocNode* loose = DetachedChain(": a");
    EXPECT_EQ(Push(history, nullptr, SelectionRange(), loose, 0), nullptr);
    // Neighbours with nothing between them: nothing would be replaced.
    loose->prev = NodeAt(doc.Head(), 4);
    loose->next = NodeAt(doc.Head(), 5);
    EXPECT_EQ(Push(history, nullptr, SelectionRange(), loose, 0), nullptr);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(WriteToString(doc), original);
    FreeNodeList(loose);
}

TEST_F(History, GroupsUndoAndRedoInOneStep)
{
    std::string original = WriteToString(doc);
    Edit(11, 11, ": one");
    std::string afterFirst = WriteToString(doc);
    int group = history.GetNextUndoId();
    Edit(4, 4, ": a");
    Edit(5, 5, ": b");
    Edit(7, 7, ": c");
    std::string afterAll = WriteToString(doc);

    history.JoinUndoGroup(group + 100);  // no record has it
    history.JoinUndoGroup(group + 2);    // the top record: nothing to join
    EXPECT_EQ(history.UndoGroupCount(), 4) << "nothing joined";

    history.JoinUndoGroup(group);
    history.Undo();
    EXPECT_EQ(WriteToString(doc), afterFirst);
    EXPECT_EQ(history.RedoStepCount(), 3);
    history.Redo();
    EXPECT_EQ(WriteToString(doc), afterAll);
    history.Undo();
    history.Undo();
    EXPECT_EQ(WriteToString(doc), original);
    EXPECT_FALSE(history.CanUndo());
    history.Undo();
    EXPECT_EQ(WriteToString(doc), original);
    history.Redo();
    EXPECT_EQ(WriteToString(doc), afterFirst) << "a step of its own goes alone";
    // A new edit drops whatever could still be redone.
    Edit(4, 4, ": z");
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, ModifiedFlagFollowsTheSteps)
{
    struct Step {
        const char* op;
        int modified;
        // clang-format off
    } steps[] = {
        {"push", 1}, {"push", 1}, {"undo", 1}, {"undo", 0}, {"redo", 1}, {"save", 0},
        // A redo pending before the save is still there and marks the document.
        {"redo", 1},
        // Its undo restores what it kept from before the save.
        {"undo", 1}, {"save", 0}, {"push", 1}, {"undo", 0}, {"redo", 1},
    };
    // clang-format on
    EXPECT_FALSE(history.IsModified());
    int index = 4;
    for (const Step& s : steps) {
        std::string op = s.op;
        if (op == "push")
            Edit(index, index, ": p" + std::to_string(index)), index = index == 4 ? 5 : 4;
        else if (op == "undo")
            history.Undo();
        else if (op == "redo")
            history.Redo();
        else {
            history.MarkSaved();
            history.ClearUndo();
            EXPECT_FALSE(history.CanUndo());
        }
        EXPECT_EQ(history.IsModified(), s.modified == 1) << op;
    }
}

TEST_F(History, LabelsPanesAndSelections)
{
    ByteString label;
    history.GetUndoLabel(label);
    EXPECT_STREQ(label.Data(), "editing");
    UndoHistory german(doc, ByteString("bearbeiten"));
    german.SetActivePane(PaneKind::Text);
    ::Edit(doc, german, 4, 4, ": a", "typing");
    ::Edit(doc, german, 5, 5, ": b");
    german.GetUndoLabel(label);
    EXPECT_STREQ(label.Data(), "bearbeiten");
    german.SetActivePane(PaneKind::Braille);
    german.Undo();
    german.Undo();
    EXPECT_EQ(german.ActivePane(), PaneKind::Text);
    EXPECT_EQ(german.GetRestoredSelection()->caretNode, NodeAt(doc.Head(), 4));
    german.GetRedoLabel(label);
    EXPECT_STREQ(label.Data(), "typing");
    german.GetUndoLabel(label);
    EXPECT_STREQ(label.Data(), "bearbeiten");
}

// The framework document is a KltFile that is its own history.
class DocumentWithHistory : public KltFile, public UndoHistory {
public:
    DocumentWithHistory() : UndoHistory(static_cast<KltFile&>(*this)) {}
};

TEST(DocumentWithHistory, GoesWithRecordsOnBothStacksBeforeItsList)
{
    std::unique_ptr<DocumentWithHistory> doc(new DocumentWithHistory);
    BuildDocument(*doc, kDocument);
    doc->SetActivePane(PaneKind::Text);
    ASSERT_TRUE(Edit(*doc, *doc, 4, 4, ": a"));
    ASSERT_TRUE(Edit(*doc, *doc, 5, 5, ": b"));
    doc->Undo();
    EXPECT_TRUE(doc->CanUndo());
    EXPECT_TRUE(doc->CanRedo());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->TopStep()->pane, PaneKind::Text);
    // Both stacks' chains point at nodes of the list, which must still be
    // there when they are freed.
    doc.reset();
}

}  // namespace
