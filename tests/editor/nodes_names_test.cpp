// The node-list helpers the edit core shares, the undo action names, and the
// pane's display flags.
#include <cstring>
#include <string>

#include "../document/doc_fixture.h"
#include "editor/kalto_editor_names.h"
#include "editor/kalto_editor_nodes.h"
#include "editor_fixture.h"

namespace {

class NodeHelperTest : public PaneTest {};

// The plain getters answer with an empty string for a node that is not a phrase, and for null. The
// getters with marks give sections, fields and paragraphs one control character each, but the head
// node still gives nothing.
TEST_F(NodeHelperTest, PaneStringsWithAndWithoutMarks)
{
    Build("S\nF\nP : ab{甲}");
    DocNode* section = doc.Head()->Next();
    EXPECT_EQ(Str(GetNodeBraille(Phrase("ab"))), "ab");
    EXPECT_EQ(Str(GetNodeText(Phrase("ab"))), "甲");
    EXPECT_EQ(Str(GetNodeBraille(section)), "");
    EXPECT_EQ(Str(GetNodeTextWithMarks(section)), "\f");
    EXPECT_EQ(Str(GetNodeBrailleWithMarks(section->Next())), "\v");
    EXPECT_EQ(Str(GetNodeBrailleWithMarks(section->Next()->Next())), "\n");
    EXPECT_EQ(Str(GetNodeBrailleWithMarks(doc.Head())), "");
    EXPECT_EQ(Str(GetNodeBraille(nullptr)), "");
    // Counts are in characters and the result in bytes: one Chinese character takes 3 bytes in
    // UTF-8. A count past the end is held to the string's length, so 5 of "ab" gives 2.
    EXPECT_EQ(PaneBytes(ByteString("甲乙"), 1, PaneKind::Text), 3);
    EXPECT_EQ(PaneBytes(ByteString("ab"), 5, PaneKind::Braille), 2);
}

TEST_F(NodeHelperTest, TrimRangeToPhrases)
{
    Build("S\nF\nP : abc | {} | def");
    DocNode* empty = Phrase("abc")->Next();
    // The range begins and ends at offset 0 of the empty phrase. The end steps back to the phrase
    // before, so last comes out ahead of first; callers have to expect that order when the range
    // holds no text.
    DocNode* first = empty;
    DocNode* last = empty;
    TrimRangeToPhrases(GetNodeBraille, first, 0, last, 0);
    EXPECT_EQ(first, empty);
    EXPECT_EQ(last, Phrase("abc"));

    first = Phrase("abc");
    last = Phrase("def");
    // A start behind the last character of "abc" moves on to the next phrase, and an end before
    // the first of "def" moves back to the one before. Both meet at the empty phrase.
    TrimRangeToPhrases(GetNodeBraille, first, 3, last, 0);
    EXPECT_EQ(first, empty);
    EXPECT_EQ(last, empty);
}

TEST_F(NodeHelperTest, LocateTextEnd)
{
    Build("S\nF\nP : ab | cd\nP : ef{甲乙}");
    DocNode* node = nullptr;
    int offset = -1;
    // "ab" uses up the first phrase, and the remaining "c" ends at offset 1 of the next one. In
    // the text pane the offset counts characters as well, so one Chinese character gives 1, not 3.
    EXPECT_TRUE(LocateTextEnd(PaneKind::Braille, ByteString("abc"), Phrase("ab"), &node, &offset));
    EXPECT_EQ(node, Phrase("cd"));
    EXPECT_EQ(offset, 1);
    // CR LF is one paragraph step.
    EXPECT_TRUE(LocateTextEnd(PaneKind::Text, ByteString("\r\n甲"), Phrase("cd"), &node, &offset));
    EXPECT_EQ(node, Phrase("ef"));
    EXPECT_EQ(offset, 1);
    // More text than the document holds: the end of its last phrase.
    EXPECT_FALSE(LocateTextEnd(PaneKind::Braille, ByteString("abcdefghij"), Phrase("ab"), &node, &offset));
    EXPECT_EQ(node, Phrase("ef"));
    EXPECT_EQ(offset, 2);
    // The outputs are written on failure too: the offset goes from 2 to 0 here.
    EXPECT_FALSE(LocateTextEnd(PaneKind::Braille, ByteString("ab\r\n"), Phrase("ab"), &node, &offset));
    EXPECT_EQ(offset, 0);
}

TEST_F(NodeHelperTest, CountSectionFields)
{
    Build("S\nF width=10\nP : ab\nF\nP : cd\nS\nF\nP : ef", 30, 10);
    // The head node lies before the first section and so has no fields to count. For other nodes
    // the whole section is counted, also the fields after the node, and a section node counts its
    // own fields.
    EXPECT_EQ(CountSectionFields(doc.Head()), 0);
    EXPECT_EQ(CountSectionFields(Phrase("cd")), 2);
    EXPECT_EQ(CountSectionFields(Phrase("ef")), 1);
    EXPECT_EQ(CountSectionFields(doc.Head()->Next()), 2);
}

TEST_F(NodeHelperTest, MergeEmptyEdgePhrases)
{
    Build("S\nF\nP : ab{A} | {} | cd | ef");
    Phrase("ab")->AsPhrase()->bookmark = "mark";
    // An empty first phrase takes the phrase before the run in full.
    DocNode* chain = DocNode::InitPhrase(new ::Phrase);
    DocNode* oldFirst = Phrase("cd");
    DocNode* oldLast = Phrase("cd");
    DocNode* empty = Phrase("ab")->Next();
    ByteString prefix("x");
    // In the text pane "{}", "cd" and "ef" are all empty. The run grows by one phrase on each side
    // and stops before "ab". The phrase taken in front has no text, so the prefix stays "x".
    MergeEmptyEdgePhrases(GetNodeText, chain, oldFirst, oldLast, &prefix);
    EXPECT_EQ(oldFirst, empty);
    EXPECT_EQ(oldLast, Phrase("ef"));
    EXPECT_EQ(Str(prefix), "x");
    FreeNodeList(chain);

    // Not empty at its ends: only empty neighbours join the run.
    ::Phrase* p = new ::Phrase;
    p->braille = "zz";
    chain = DocNode::InitPhrase(p);
    oldFirst = Phrase("cd");
    oldLast = Phrase("cd");
    // The new phrase has braille of its own, so a neighbour with content must stay out: "{}" joins
    // in front, while "ef" behind does not.
    MergeEmptyEdgePhrases(GetNodeBraille, chain, oldFirst, oldLast, nullptr);
    EXPECT_EQ(oldFirst, empty);
    EXPECT_EQ(oldLast, Phrase("cd"));
    EXPECT_EQ(Str(chain->AsPhrase()->braille), "zz");
    FreeNodeList(chain);

    // The :: picks the global type, because inside these tests Phrase is the fixture's lookup
    // function.
    chain = DocNode::InitPhrase(new ::Phrase);
    oldFirst = empty;
    oldLast = empty;
    prefix = "x";
    // Now the phrase before the run is "ab", which is not empty. The new phrase is, so it absorbs
    // it: the bookmark moves over, and the text "A" goes in front of the prefix, giving "Ax".
    MergeEmptyEdgePhrases(GetNodeText, chain, oldFirst, oldLast, &prefix);
    EXPECT_EQ(oldFirst, Phrase("ab"));
    EXPECT_EQ(Str(chain->AsPhrase()->bookmark), "mark");
    EXPECT_EQ(Str(prefix), "Ax");
    FreeNodeList(chain);
}

TEST_F(NodeHelperTest, CopyParagraphRunStopsAtTheField)
{
    Build("S\nF width=10\nP : ab | cd\nP : ef\nF\nP : gh", 30, 10);
    // Two markers linked to each other make a separate list. The copies are put in before its end
    // marker, so the document itself is not changed.
    DocNode* anchor = DocNode::InitMarker(false);
    DocNode* end = DocNode::InitMarker(true);
    DocNode::InsertAfter(anchor, end, end);
    DocNode* tracked = Phrase("ef");
    bool done = false;
    // The copy starts at the paragraph node before "ab". tracked is passed by reference and comes
    // back as the copy of the node it named, so a caller can follow a position into the new list.
    DocNode* first = CopyParagraphRun(end, Phrase("ab")->Prev(), tracked, done);
    EXPECT_EQ(first, anchor->Next());
    EXPECT_TRUE(done);
    EXPECT_NE(tracked, Phrase("ef"));
    EXPECT_EQ(Str(tracked->AsPhrase()->braille), "ef");
    std::string kinds;
    for (DocNode* n = anchor->Next(); n != end; n = n->Next())
        kinds += std::to_string(n->type);
    // The types read paragraph, phrase, phrase, paragraph, phrase: both paragraphs are copied with
    // their own nodes, and "gh", behind the field node, is not.
    EXPECT_EQ(kinds, "32232");
    FreeNodeList(anchor);
}

TEST(UndoNames, TwentyOneNamesBuiltOnceThroughTheTranslator)
{
    InitUndoNames();
    EXPECT_EQ(Str(UndoNames[UNDO_TYPING]), "typing");
    EXPECT_EQ(Str(UndoNames[UNDO_LOCK_TRANSLATION]), "lock translation");
    EXPECT_EQ(Str(UndoNames[UNDO_IMPORT_FILE]), "import file");
    EXPECT_EQ(UNDO_NAME_COUNT, 21);

    MessageTranslator saved = TranslateUndoName;
    // strcmp gives 0 for equal strings, so "cut" alone gets the Chinese name and every other name
    // passes through unchanged.
    TranslateUndoName = [](const char* english) { return ByteString(std::strcmp(english, "cut") ? english : "剪下"); };
    // The names are already built, so this call does nothing and the new translator is not asked.
    // Clearing the flag is what makes the next call build them again.
    InitUndoNames();
    EXPECT_EQ(Str(UndoNames[UNDO_CUT]), "cut");
    UndoNamesBuilt = false;
    InitUndoNames();
    EXPECT_EQ(Str(UndoNames[UNDO_CUT]), "剪下");
    // The translator, the flag and the names are globals, so they are put back for tests that run
    // later in the same process.
    TranslateUndoName = saved;
    UndoNamesBuilt = false;
    InitUndoNames();
    EXPECT_EQ(Str(BrailleFormatName), "KALTO_BRAILLE");
    EXPECT_EQ(Str(TextFormatName), "KALTO_TEXT");
}

class FlagTest : public PaneTest {};

TEST_F(FlagTest, DisplayFlagsRepaintOnlyWhenTheyChange)
{
    int refreshes = brailleView.refreshes;
    // The first three flags are already false, so setting them again must not repaint; the
    // overwrite flag and the phrase count must not either.
    braille->SetShowMarks(false);
    braille->SetShowModes(false);
    braille->SetCaretMarkVisible(false);
    braille->SetOverwrite(true);
    braille->SetContextPhraseCount(2);
    EXPECT_EQ(brailleView.refreshes, refreshes);
    braille->SetShowMarks(true);
    braille->SetShowModes(true);
    EXPECT_EQ(brailleView.refreshes, refreshes + 2);
    // Showing the caret mark is counted as an immediate refresh, apart from the ordinary ones.
    braille->SetCaretMarkVisible(true);
    EXPECT_EQ(brailleView.immediateRefreshes, 1);
    EXPECT_TRUE(braille->Display().showMarks && braille->Display().showModes && braille->Display().caretMarkVisible);
}

TEST_F(FlagTest, SelectionClearsAndTheWholeTextReadsOut)
{
    Build("S\nF\nP : ab{甲} | cd{乙}\nP : ef{丙}");
    EXPECT_TRUE(braille->IsSelectionEmpty());
    // Starting a selection only sets its anchor at the caret. It stays empty until a move takes
    // the caret away from there.
    braille->StartSelection();
    EXPECT_TRUE(braille->IsSelectionEmpty());
    braille->MoveCellRight();
    EXPECT_FALSE(braille->IsSelectionEmpty());
    int refreshes = brailleView.refreshes;
    // Clearing repaints once, and a second call with nothing selected leaves the count as it is.
    braille->ClearSelection();
    EXPECT_TRUE(braille->IsSelectionEmpty());
    EXPECT_EQ(brailleView.refreshes, refreshes + 1);
    braille->ClearSelection();
    EXPECT_EQ(brailleView.refreshes, refreshes + 1);
    ByteString out;
    // Phrases are joined with nothing between them and paragraphs with CR LF; no line break
    // follows the last one.
    braille->GetPlainText(out);
    EXPECT_EQ(Str(out), "abcd\r\nef");
    text->GetPlainText(out);
    EXPECT_EQ(Str(out), "甲乙\r\n丙");
}

}  // namespace
