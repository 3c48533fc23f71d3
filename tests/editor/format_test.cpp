// The format commands: what each does to sections, fields and paragraphs,
// what it refuses, and that each is one undo step given back byte for byte.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"

namespace {

// Wraps each format command in one of two checks, by whether it should take effect or be refused.
// The commands report this through their bool result, and the document's serialized form and undo
// count confirm it.
class FormatTest : public EditTest {
public:
    // Runs a command that must record one step, and checks Undo and Redo.
    void ExpectOneStep(const std::function<bool()>& command)
    {
        std::string before = Serialized();
        int steps = doc.UndoStepCount();
        // Asserted and not merely expected: if the command did nothing, the Undo below would take
        // back an older step and the later messages would mislead.
        ASSERT_TRUE(command());
        ExpectWellFormed();
        std::string after = Serialized();
        EXPECT_EQ(doc.UndoStepCount(), steps + 1);
        doc.Undo();
        EXPECT_EQ(Serialized(), before);
        // The Redo leaves the document in its edited state, so what a test checks afterwards is
        // the redone document and not only the first result.
        doc.Redo();
        EXPECT_EQ(Serialized(), after);
    }
    // A command that must change nothing and record nothing.
    void ExpectRefused(const std::function<bool()>& command)
    {
        // The bool alone is not enough: a command could refuse after changing part of the
        // document, or leave an empty step behind.
        std::string before = Serialized();
        int steps = doc.UndoStepCount();
        EXPECT_FALSE(command());
        EXPECT_EQ(Serialized(), before);
        EXPECT_EQ(doc.UndoStepCount(), steps);
    }
    // Collects the nodes of one type that carry a payload, in document order. They point into the
    // live list, and a command with its Undo and Redo may replace nodes, so tests gather them
    // again after each command.
    std::vector<DocNode*> Nodes(int type)
    {
        std::vector<DocNode*> out;
        for (DocNode* n = doc.Head(); n; n = n->Next())
            if (n->type == type && n->payload)
                out.push_back(n);
        return out;
    }
    // Builds a layout from pairs of start and width in cells. The start counts from the left
    // margin and not from the field before, so the padding a command stores is a difference: {0,
    // 20}, {22, 18} gives the second field a padding of 2.
    static PtrArray<ColumnInfo> Layout(const std::vector<std::pair<int, int>>& fields)
    {
        PtrArray<ColumnInfo> layout;
        for (const auto& f : fields) {
            ColumnInfo* c = new ColumnInfo;
            c->x = f.first;
            c->actualWidth = f.second;
            layout.Add(c);
        }
        return layout;
    }
};

TEST_F(FormatTest, ANewHeaderGoesToTheFirstSelectedSectionAndTheOthersInheritIt)
{
    Build("S header=a|b|c\nF\nP : one{one}\nS header=x||\nF\nP : two{two}\nS\nF\nP : three{three}",
          TranslationMode::UsGrade2);
    // Runs from the first section into the last, so all three sections are under the selection.
    Select(PaneKind::Text, "one", 0, "three", 5);
    SectionInfo values;
    DocNode* header = BuildList("P : left{left}");
    values.header = header;
    // Marks what the command must leave alone: a number that is not zero, or a list that is not
    // null. The header stays null here and is thus the one value applied.
    SectionInfo keep;
    keep.pageNumber = 1;
    keep.pageBreak = 1;
    keep.footer = DocNode::InitMarker(false);
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplySectionProperties(values, keep); });
    std::vector<DocNode*> sections = Nodes(NODE_SECTION);
    ASSERT_EQ(sections.size(), 3u);
    ASSERT_NE(sections[0]->AsSection()->header, nullptr);
    // Compares the contents of the lists, since the section need not hold the very list passed in.
    EXPECT_TRUE(NodeListsEqual(sections[0]->AsSection()->header, header));
    // The second section had a header of its own. A null one means that it now inherits, so the
    // old one must be gone and not replaced by a copy.
    EXPECT_EQ(sections[1]->AsSection()->header, nullptr);
    EXPECT_EQ(sections[2]->AsSection()->header, nullptr);
    // The list is freed here by hand, so values has to let go of it first. Otherwise it would go
    // out of scope still holding a freed pointer.
    values.header = nullptr;
    FreeNodeList(header);
    FreeNodeList(keep.footer);
    keep.footer = nullptr;
}

TEST_F(FormatTest, SectionValuesOutOfRangeAreRefused)
{
    Build("S\nF\nP : one{one}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "one", 1);
    SectionInfo values;
    SectionInfo keep;
    // Header and footer are both marked as kept, so the null lists in values cannot count as a
    // change and only the page number and page break are on trial.
    keep.header = DocNode::InitMarker(false);
    keep.footer = DocNode::InitMarker(false);
    values.pageNumber = -3;
    ExpectRefused([&] { return Pane(PaneKind::Text).ApplySectionProperties(values, keep); });
    // Puts the number back in range, so the page break is the only reason left for the second
    // refusal.
    values.pageNumber = 0;
    values.pageBreak = 9;
    ExpectRefused([&] { return Pane(PaneKind::Text).ApplySectionProperties(values, keep); });
    FreeNodeList(keep.header);
    FreeNodeList(keep.footer);
    keep.header = keep.footer = nullptr;
}

TEST_F(FormatTest, TheLastFieldReachingTheMarginTakesTheRestOfTheLine)
{
    Build("S\nF\nP : one{one}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "one", 1);
    // On a page of 40 cells 22 + 18 reaches the margin exactly, so the second field is stored with
    // width 0, which stands for the rest of the line.
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplyFieldLayout(Layout({{0, 20}, {22, 18}})); });
    std::vector<DocNode*> columns = Nodes(NODE_COLUMN);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->AsColumn()->width, 20);
    EXPECT_EQ(columns[1]->AsColumn()->padding, 2);
    EXPECT_EQ(columns[1]->AsColumn()->width, 0);
    // One cell short of the margin keeps its width.
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplyFieldLayout(Layout({{0, 20}, {22, 17}})); });
    EXPECT_EQ(Nodes(NODE_COLUMN)[1]->AsColumn()->width, 17);
    // Beyond the margin, as a narrowed page leaves it, it takes the rest of
    // the line too.
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplyFieldLayout(Layout({{0, 20}, {30, 20}})); });
    // The padding still follows from the starts, 30 - 20 = 10, although 30 + 20 runs past the 40
    // cells.
    EXPECT_EQ(Nodes(NODE_COLUMN)[1]->AsColumn()->padding, 10);
    EXPECT_EQ(Nodes(NODE_COLUMN)[1]->AsColumn()->width, 0);
}

TEST_F(FormatTest, FieldLayoutsLayoutWouldHaveToRepairAreRefused)
{
    Build("S\nF\nP : one{one}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "one", 1);
    const std::vector<std::vector<std::pair<int, int>>> refused = {
        {},                      // empty
        {{0, -1}},               // negative width
        {{0, 0}, {10, 10}},      // 0 before the last field
        {{0, 20}, {15, 10}},     // overlapping
        {{0, 20}, {30, 10001}},  // wider than any field
        {{0, 20}, {10030, 9}},   // further off than any padding
        {{-2, 10}},              // before the margin
        {{0, 10}, {40, 0}},      // a last field with no room
    };
    // A refused layout leaves the document as it was, so one Build serves the whole list.
    for (const auto& layout : refused)
        ExpectRefused([&] { return Pane(PaneKind::Text).ApplyFieldLayout(Layout(layout)); });
}

TEST_F(FormatTest, ATwoFieldLayoutOverThreeFieldsDropsAnEmptyThirdAndJoinsTextToTheSecond)
{
    // The third field holds only an empty phrase.
    Build("S\nF width=10\nP : a{a}\nF pad=1 width=10\nP : b{b}\nF pad=1\nP : {}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "a", 0);
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplyFieldLayout(Layout({{0, 10}, {11, 29}})); });
    EXPECT_EQ(Nodes(NODE_COLUMN).size(), 2u);
    // Only a and b are left: the empty phrase went with its field and was not moved in behind b.
    EXPECT_EQ(Nodes(NODE_PHRASE).size(), 2u);

    // The same fields again, but with text in the third, which must not be lost.
    Build("S\nF width=10\nP : a{a}\nF pad=1 width=10\nP : b{b}\nF pad=1\nP : c{c}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "a", 0);
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplyFieldLayout(Layout({{0, 10}, {11, 29}})); });
    ASSERT_EQ(Nodes(NODE_COLUMN).size(), 2u);
    // c now follows b in the second field.
    DocNode* second = Nodes(NODE_COLUMN)[1];
    EXPECT_EQ(second->FindNext(NODE_PHRASE, NODE_END), Find(PaneKind::Text, "b"));
    EXPECT_EQ(Find(PaneKind::Text, "c")->FindPrev(NODE_COLUMN, NODE_START), second);
}

TEST_F(FormatTest, AThreeFieldLayoutOverOneFieldAppendsEmptyFields)
{
    Build("S\nF\nP : a{a}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "a", 0);
    // The fields end at 10, 22 and 40, so the last one reaches the margin.
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplyFieldLayout(Layout({{0, 10}, {12, 10}, {24, 16}})); });
    EXPECT_EQ(Nodes(NODE_COLUMN).size(), 3u);
    EXPECT_EQ(Nodes(NODE_PARAGRAPH).size(), 3u);
    // The two new fields each get a paragraph and a phrase of their own, because a field without
    // them would break the order of nodes that the list keeps.
    EXPECT_EQ(Nodes(NODE_PHRASE).size(), 3u);
}

TEST_F(FormatTest, IndentsChangeWithinTheFieldAndNoChangeRecordsNothing)
{
    Build("S\nF\nP : a{a}\nP indent=2,0,0 : b{b}", TranslationMode::UsGrade2);
    Select(PaneKind::Text, "a", 0, "b", 1);
    // The first paragraph has no indent to give up. The command then changes neither paragraph,
    // although b has 2 cells on its first line.
    ExpectRefused([&] { return Pane(PaneKind::Text).ChangeIndent(-2, -2); });
    // Adds 2 cells to what each paragraph has and does not set both alike: 0 becomes 2, and 2
    // becomes 4.
    ExpectOneStep([&] { return Pane(PaneKind::Text).IndentFirstLineMore(); });
    std::vector<DocNode*> paragraphs = Nodes(NODE_PARAGRAPH);
    EXPECT_EQ(paragraphs[0]->AsParagraph()->indents[0], 2);
    EXPECT_EQ(paragraphs[1]->AsParagraph()->indents[0], 4);
    // An indent that would leave the field is not taken.
    ExpectRefused([&] { return Pane(PaneKind::Text).ChangeIndent(100, 0); });
}

TEST_F(FormatTest, ParagraphValuesAreSetUnlessKeptAndBadOnesAreRefused)
{
    Build("S\nF\nP align=1 indent=2,2,0 : a{a}\nP : b{b}", TranslationMode::UsGrade2);
    Select(PaneKind::Text, "a", 0, "b", 1);
    ParagraphInfo values;
    ParagraphInfo keep;
    values.align = ALIGN_RIGHT;
    // The indents and spacings are kept, while the keep flag of the alignment stays 0, so only the
    // alignment is taken from values.
    std::fill(keep.indents, keep.indents + 3, 1);
    std::fill(keep.spacings, keep.spacings + 3, 1);
    ExpectOneStep([&] { return Pane(PaneKind::Text).ApplyParagraphProperties(values, keep); });
    for (DocNode* p : Nodes(NODE_PARAGRAPH))
        EXPECT_EQ(p->AsParagraph()->align, ALIGN_RIGHT);
    // The indent of 2 has outlived the 0 in values, which shows that the keep flag was heeded.
    EXPECT_EQ(Nodes(NODE_PARAGRAPH)[0]->AsParagraph()->indents[0], 2);
    // Starts from fresh values with nothing kept, so the negative spacing is judged and not passed
    // over.
    values = ParagraphInfo();
    keep = ParagraphInfo();
    values.spacings[1] = -1;
    ExpectRefused([&] { return Pane(PaneKind::Text).ApplyParagraphProperties(values, keep); });
    // With the spacing valid again, the alignment of 7 is the only thing left to refuse.
    values.spacings[1] = 0;
    values.align = 7;
    ExpectRefused([&] { return Pane(PaneKind::Text).ApplyParagraphProperties(values, keep); });
    ExpectOneStep([&] { return Pane(PaneKind::Text).RemoveFormat(); });
    EXPECT_EQ(Nodes(NODE_PARAGRAPH)[0]->AsParagraph()->indents[0], 0);
}

TEST_F(FormatTest, InsertFieldSplitsTheActualWidth)
{
    Build("S\nF pad=0\nP : abc.def{abc def}\nF pad=1 width=0\nP : ghi.jkl{ghi jkl}", TranslationMode::UsGrade2);
    // The second field is 40 - 1 - its start; make the first 30 wide so the
    // second has 9 cells.
    Nodes(NODE_COLUMN)[0]->AsColumn()->width = 30;
    // The width was written straight into the node, so actualWidth is out of date until the layout
    // runs: 40 - 30 - 1 = 9.
    doc.Relayout();
    ASSERT_EQ(Nodes(NODE_COLUMN)[1]->AsColumn()->actualWidth, 9);
    // The pane did not see the new layout happen, so it starts afresh before the caret is placed.
    Pane(PaneKind::Text).ResetForNewDocument();
    CaretAt(PaneKind::Text, "ghi jkl", 4);
    ExpectOneStep([&] { return Pane(PaneKind::Text).InsertField(); });
    std::vector<DocNode*> columns = Nodes(NODE_COLUMN);
    ASSERT_EQ(columns.size(), 3u);
    // One of the 9 cells becomes the padding of the new field and the other 8 are halved: 4 + 1 +
    // 4 = 9. The new last field has width 0 and so takes its 4 as the rest of the line.
    EXPECT_EQ(columns[1]->AsColumn()->width, 4);
    EXPECT_EQ(columns[2]->AsColumn()->padding, 1);
    EXPECT_EQ(columns[2]->AsColumn()->width, 0);
    // What stood behind the caret moves into the new field.
    EXPECT_EQ(Find(PaneKind::Text, "jkl")->FindPrev(NODE_COLUMN, NODE_START), columns[2]);
}

// The file does not keep an empty phrase, so one beside others in its
// paragraph would lay out otherwise once the document is saved and opened
// again: splitting a field where one side reads as nothing leaves that side
// no phrase of its own.
TEST_F(FormatTest, InsertFieldLeavesNoEmptyPhraseBesideOthers)
{
    // The split falls next to a locked phrase or among blanks, places where one side can come out
    // with nothing in it.
    struct Case {
        const char* what;
        const char* document;
        PaneKind pane;
        const char* caretPhrase;
        int caretOffset;
        const char* locked;
    } cases[] = {
        {"after a locked phrase, braille", "S\nF\nP : abc.{abc } | def{def}", PaneKind::Braille, "def", 0, "abc "},
        {"after a locked phrase, text", "S\nF\nP : abc.{abc } | def{def}", PaneKind::Text, "def", 0, "abc "},
        {"in a phrase's trailing blanks", "S\nF\nP : abc..{abc  } | def{def}", PaneKind::Braille, "abc..", 4, nullptr},
        {"before a locked phrase", "S\nF\nP : abc.{abc } | def{def}", PaneKind::Text, "def", 0, "def"},
    };
    for (const Case& c : cases) {
        Build(c.document, TranslationMode::UsGrade2);
        // The phrase is found by its string in the text pane, even when the split itself is made
        // in the braille pane.
        if (c.locked)
            Lock(PaneKind::Text, c.locked);
        CaretAt(c.pane, c.caretPhrase, c.caretOffset);
        ExpectOneStep([&] { return Pane(c.pane).InsertField(); });
        for (DocNode* phrase : PhraseNodes(doc.Head())) {
            // An empty phrase is fine as the only one in its paragraph, which needs a phrase to
            // stand on. Only one with a neighbour counts as stray.
            const bool alone = !phrase->Prev()->AsPhrase() && !(phrase->Next() && phrase->Next()->AsPhrase());
            EXPECT_TRUE(alone || phrase->AsPhrase()->braille.Length() > 0 || phrase->AsPhrase()->text.Length() > 0)
                << c.what << ": " << Serialized();
        }
    }
}

TEST_F(FormatTest, CtrlEnterInABodyParagraphKeepsTheBodyFormatForTheTail)
{
    Build("S\nF\nP align=1 : title{title}\nP indent=2,0,0 : body.text{body text}", TranslationMode::UsGrade2);
    // Offset 5 stands behind the blank, so text is the tail that moves to the new section.
    CaretAt(PaneKind::Text, "body text", 5);
    ExpectOneStep([&] { return Pane(PaneKind::Text).OnKeyDown(PaneKey{PANE_KEY_ENTER, true, false, false}); });
    std::vector<DocNode*> sections = Nodes(NODE_SECTION);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[1]->AsSection()->pageBreak, PAGE_BREAK_BEFORE);
    // The title is centred by align=1 and has no indent, so left alignment with an indent of 2 can
    // only come from the body paragraph that was split, not from the first paragraph of the old
    // section.
    DocNode* paragraph = sections[1]->FindNext(NODE_PARAGRAPH, NODE_END);
    EXPECT_EQ(paragraph->AsParagraph()->align, ALIGN_LEFT);
    EXPECT_EQ(paragraph->AsParagraph()->indents[0], 2);
    EXPECT_NE(Joined(PaneKind::Text).find("text"), std::string::npos);
}

TEST_F(FormatTest, DeleteSectionJoinsItsFieldsToThePreviousSection)
{
    Build("S\nF width=10\nP : a{a}\nF pad=1\nP : b{b}\nS\nF width=10\nP : c{c}\nF pad=1\nP : d{d}",
          TranslationMode::UsGrade2);
    // The caret is in the second section, which is the one to be removed.
    CaretAt(PaneKind::Text, "c", 0);
    ExpectOneStep([&] { return Pane(PaneKind::Text).DeleteSection(); });
    EXPECT_EQ(Nodes(NODE_SECTION).size(), 1u);
    // Fields are joined by their position: the first field's c goes behind a, and the second
    // field's d goes behind b.
    EXPECT_EQ(Find(PaneKind::Text, "c")->FindPrev(NODE_COLUMN, NODE_START),
              Find(PaneKind::Text, "a")->FindPrev(NODE_COLUMN, NODE_START));
    EXPECT_EQ(Find(PaneKind::Text, "d")->FindPrev(NODE_COLUMN, NODE_START),
              Find(PaneKind::Text, "b")->FindPrev(NODE_COLUMN, NODE_START));
    // Only one section is left now, with none before it to take its fields.
    ExpectRefused([&] { return Pane(PaneKind::Text).DeleteSection(); });
}

TEST_F(FormatTest, MergeFieldInFieldZeroMergesTheFirstTwo)
{
    Build("S\nF width=10\nP : a{a}\nF pad=1 width=10\nP : b{b}\nF pad=1\nP : c{c}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "a", 0);
    // The caret's field has no field before it, so it is joined with the one after it.
    ExpectOneStep([&] { return Pane(PaneKind::Text).MergeField(); });
    std::vector<DocNode*> columns = Nodes(NODE_COLUMN);
    ASSERT_EQ(columns.size(), 2u);
    // The merged field covers both fields and the gap between them: 10 + 1 + 10 = 21.
    EXPECT_EQ(columns[0]->AsColumn()->width, 21);
    EXPECT_EQ(Find(PaneKind::Text, "b")->FindPrev(NODE_COLUMN, NODE_START), columns[0]);
}

TEST_F(FormatTest, TabPastTheLastFieldAddsARowOfTheSameFields)
{
    Build("S\nF width=10\nP : a{a}\nF pad=1\nP : b{b}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "b", 1);
    // The caret is in the last field of the last section, so Tab has nowhere to go and makes a new
    // section with the same two fields.
    Pane(PaneKind::Text).OnKeyDown(PaneKey{PANE_KEY_TAB, false, false, false});
    EXPECT_EQ(Nodes(NODE_SECTION).size(), 2u);
    EXPECT_EQ(Nodes(NODE_COLUMN).size(), 4u);
    // The caret has moved from the second field to the first one of the new row.
    EXPECT_EQ(Pane(PaneKind::Text).Selection().caretField, 0);
    // In a single field Alt+Right grows nothing.
    Build("S\nF\nP : a{a}", TranslationMode::UsGrade2);
    CaretAt(PaneKind::Text, "a", 1);
    Pane(PaneKind::Text).OnKeyDown(PaneKey{PANE_KEY_RIGHT, false, false, true});
    EXPECT_EQ(Nodes(NODE_SECTION).size(), 1u);
}

TEST_F(FormatTest, ResetForNewDocumentGoesToTheStartWithoutASelection)
{
    Build("S\nF\nP : a{a} | b{b}", TranslationMode::UsGrade2);
    // Leaves a selection across two phrases of the first document, so that the reset has something
    // to clear.
    Select(PaneKind::Text, "a", 0, "b", 1);
    Build("S\nF\nP : x{x}\nP : y{y}", TranslationMode::UsGrade2);
    Pane(PaneKind::Text).ResetForNewDocument();
    EXPECT_TRUE(Pane(PaneKind::Text).IsSelectionEmpty());
    EXPECT_EQ(Pane(PaneKind::Text).Selection().caretRow, 0);
    EXPECT_EQ(Pane(PaneKind::Text).Selection().caretCell, 0);
}

}  // namespace

namespace {

// A phrase without braille that shares its paragraph with another: the
// writer leaves it out and the reader does not make it again, so the
// document would open with other phrases, and another layout.
std::string StrayEmptyPhrase(KltFile& doc)
{
    for (DocNode* n = doc.Head(); n; n = n->Next()) {
        const Phrase* p = n->AsPhrase();
        // Looks at the braille alone, so a phrase that has text but no braille counts as empty
        // here.
        if (!p || p->braille.Length() > 0)
            continue;
        const DocNode* before = n->Prev();
        // A phrase on either side makes the empty one stray. The message names the one before it
        // if there is one, else the one after, and the search ends at the first stray phrase.
        if (NextPhraseInParagraph(n) || (before && before->AsPhrase()))
            return "an empty phrase beside " +
                   Str((before && before->AsPhrase() ? before : NextPhraseInParagraph(n))->AsPhrase()->braille);
    }
    return std::string();
}

// A split at any place of a phrase that ends in blanks, in either pane.
TEST_F(FormatTest, SplittingFieldsAndSectionsLeavesNoEmptyPhraseBesideOthers)
{
    const struct {
        const char* what;
        std::function<bool(KaltoEditorModel&)> split;
    } commands[] = {{"Insert Field", [](KaltoEditorModel& pane) { return pane.InsertField(); }},
                    {"Insert Section", [](KaltoEditorModel& pane) { return pane.InsertSection(false); }}};
    for (const auto& command : commands) {
        for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
            // The phrase is six characters long in both panes, so this covers its start, each
            // place in the word, the edge of the blanks at 4, the middle of them at 5 and the end.
            // With two commands and two panes that makes 28 splits.
            for (int offset = 0; offset <= 6; ++offset) {
                SCOPED_TRACE(std::string(command.what) + (kind == PaneKind::Text ? " in text at " : " in braille at ") +
                             std::to_string(offset));
                // Built anew for each split, since the one before has changed the document and its
                // Redo left it changed.
                Build("S\nF\nP : k_)4{\xE4\xBB\x8A\xE5\xA4\xA9}\nP space=1,0,1 : jump..{jump  } | ov{over}\n",
                      TranslationMode::UsGrade2);
                CaretAt(kind, kind == PaneKind::Text ? "jump  " : "jump..", offset);
                // Undo and Redo are checked first, so the search for stray phrases below looks at
                // the redone document.
                ExpectOneStep([&] { return command.split(Pane(kind)); });
                EXPECT_EQ(StrayEmptyPhrase(doc), "");
            }
        }
    }
}

}  // namespace
