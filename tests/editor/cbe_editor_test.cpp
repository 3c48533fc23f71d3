// The Cantonese edition's hooks: word moves, input filters, the phrases an
// edit keeps, and the neighbour test of the edit core.
#include <string>

#include "../document/doc_fixture.h"
#include "editor/kalto_editor_edit.h"
#include "editor_fixture.h"
#include "translation/kalto_input_filter.h"

namespace {

class CbeEditorTest : public PaneTest {
protected:
    // Every phrase gets the mode (new phrases start in the default mode).
    void SetModes(TranslationMode mode)
    {
        for (DocNode* n : PhraseNodes(doc.Head()))
            n->AsPhrase()->mode = mode;
    }

    // The caret of a pane as "phrase braille@offset".
    std::string Caret(KaltoEditorModel& pane)
    {
        DocNode* node = nullptr;
        int offset = 0;
        pane.GetCaretPosition(&node, &offset);
        return (node ? Dots(node->AsPhrase()->braille) : std::string("-")) + "@" + std::to_string(offset);
    }
};

// Right stops before the next word, left after the blank before the word;
// U+3000 is a blank like ' '.
TEST_F(CbeEditorTest, WordMovesAcrossBlanksAndIdeographicSpaces)
{
    Build("S\nF\nP : xy.ab.cd{xy ab\u3000cd}");
    SetModes(TranslationMode::UsGrade2);
    const struct {
        bool right;
        int from;
        const char* to;
    } cases[] = {
        {true, 0, "xy.ab.cd@3"},
        {true, 1, "xy.ab.cd@3"},
        // On the blank itself: the next word, not the phrase's end.
        {true, 2, "xy.ab.cd@3"},
        {true, 3, "xy.ab.cd@6"},
        {true, 5, "xy.ab.cd@6"},
        {true, 6, "xy.ab.cd@8"},
        {false, 8, "xy.ab.cd@6"},
        // Right after the ideographic space: the start of the word before.
        {false, 6, "xy.ab.cd@3"},
        {false, 4, "xy.ab.cd@3"},
        {false, 3, "xy.ab.cd@0"},
        {false, 1, "xy.ab.cd@0"},
    };
    for (const auto& c : cases) {
        text->DoSetCaretPosition(Phrase("xy.ab.cd"), c.from);
        EXPECT_TRUE(c.right ? text->WordRight() : text->WordLeft());
        EXPECT_EQ(Caret(*text), c.to) << (c.right ? "right" : "left") << " from " << c.from;
    }
}

TEST_F(CbeEditorTest, ACantonesePhraseIsOneWord)
{
    Build("S\nF\nP : ab.cd.ef | gh");
    Phrase("ab.cd.ef")->AsPhrase()->mode = TranslationMode::Cantonese;
    braille->DoSetCaretPosition(Phrase("ab.cd.ef"), 3);
    EXPECT_TRUE(braille->WordRight());
    EXPECT_EQ(Caret(*braille), "ab.cd.ef@8");
    braille->DoSetCaretPosition(Phrase("ab.cd.ef"), 4);
    EXPECT_TRUE(braille->WordLeft());
    EXPECT_EQ(Caret(*braille), "ab.cd.ef@0");
}

TEST_F(CbeEditorTest, WordMovesCrossPhrasesAndParagraphs)
{
    Build("S\nF\nP : ab | cd.ef\nP : gh\nS\nF\nP : ij");
    SetModes(TranslationMode::UsGrade2);
    braille->DoSetCaretPosition(Phrase("ab"), 2);
    EXPECT_TRUE(braille->WordRight());
    EXPECT_EQ(Caret(*braille), "cd.ef@3");
    braille->DoSetCaretPosition(Phrase("cd.ef"), 5);
    EXPECT_TRUE(braille->WordRight());
    EXPECT_EQ(Caret(*braille), "gh@0");
    braille->DoSetCaretPosition(Phrase("gh"), 2);
    EXPECT_TRUE(braille->WordRight());
    EXPECT_EQ(Caret(*braille), "ij@0");
    braille->DoSetCaretPosition(Phrase("ij"), 2);
    EXPECT_FALSE(braille->WordRight());

    braille->DoSetCaretPosition(Phrase("ij"), 0);
    EXPECT_TRUE(braille->WordLeft());
    EXPECT_EQ(Caret(*braille), "gh@2");
    braille->DoSetCaretPosition(Phrase("gh"), 0);
    EXPECT_TRUE(braille->WordLeft());
    EXPECT_EQ(Caret(*braille), "cd.ef@5");
    braille->DoSetCaretPosition(Phrase("ab"), 0);
    EXPECT_FALSE(braille->WordLeft());
}

TEST_F(CbeEditorTest, TheFrameworkWordMovesAreCellMoves)
{
    Build("S\nF\nP : ab.cd");
    KaltoEditorModel plain(&doc, PaneKind::Braille, &brailleView);
    plain.Initialise();
    EXPECT_TRUE(plain.WordRight());
    EXPECT_EQ(CaretCell(plain), Cell(0, 0, 1));
    EXPECT_TRUE(plain.WordLeft());
    EXPECT_EQ(CaretCell(plain), Cell(0, 0, 0));
    ByteString typed("Abc");
    EXPECT_EQ(Str(plain.FilterInput(typed, Phrase("ab.cd"), 0)), "Abc");
}

TEST_F(CbeEditorTest, TextIsFilteredByThePhraseBeforeTheInsertionPoint)
{
    Build("S\nF\nP : abc{中} | de.{de } | fg{fg}\nP : hi{hi}");
    SetModes(TranslationMode::UsGrade2);
    Phrase("abc")->AsPhrase()->mode = TranslationMode::Cantonese;
    doc.SetNewTextMode(TranslationMode::Cantonese);
    ByteString point(".");
    ByteString bracket("\xE3\x80\x8C");  // a corner bracket
    // After a Cantonese phrase whose braille ends without a blank: wide.
    EXPECT_EQ(Str(text->FilterInput(point, Phrase("abc"), 1)), "\xE3\x80\x82");
    EXPECT_EQ(Str(text->FilterInput(point, Phrase("de.")->Prev()->Next(), 0)), "\xE3\x80\x82");
    // After a phrase of another mode without a blank: Latin.
    EXPECT_EQ(Str(text->FilterInput(bracket, Phrase("fg"), 2)), "'");
    // After a blank, at a paragraph's start, or without a node: none.
    EXPECT_EQ(Str(text->FilterInput(bracket, Phrase("fg"), 0)), Str(bracket));
    EXPECT_EQ(Str(text->FilterInput(bracket, Phrase("hi"), 0)), Str(bracket));
    EXPECT_EQ(Str(text->FilterInput(point, nullptr, 0)), ".");
    // In a document of another mode the Cantonese rules are off.
    doc.SetNewTextMode(TranslationMode::UsGrade2);
    EXPECT_EQ(Str(text->FilterInput(point, Phrase("abc"), 1)), ".");
    // The braille pane lowers capitals.
    EXPECT_EQ(Str(braille->FilterInput(ByteString("AB\tc"), Phrase("abc"), 0)), "ab  c");
}

// A new phrase node holding the braille, the text and the mode.
DocNode* NewPhrase(const char* braille, const char* text, TranslationMode mode)
{
    Phrase* p = new Phrase;
    p->braille = braille;
    p->text = text;
    p->mode = mode;
    return DocNode::InitPhrase(p);
}

DocNode* Chain(std::initializer_list<DocNode*> nodes)
{
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    for (DocNode* n : nodes)
        last = AppendToChain(first, last, n);
    return first;
}

std::string Texts(DocNode* first)
{
    std::string out;
    for (DocNode* n = first; n; n = n->Next())
        out += Str(n->AsPhrase()->text) + (n->AsPhrase()->locked ? "*" : "") +
               (n->AsPhrase()->bookmark.Length() ? "#" : "") + " ";
    return out;
}

class KeepUnchangedTest : public CbeEditorTest {
protected:
    void SetUp() override
    {
        Build("S\nF\nP : aa{A} | bb{B} | cc{C} | dd{D}");
        doc.SetNewTextMode(TranslationMode::Cantonese);
        SetModes(TranslationMode::Cantonese);
        Phrase("bb")->AsPhrase()->locked = 1;
        Phrase("bb")->AsPhrase()->bookmark = "mark";
        Phrase("dd")->AsPhrase()->bookmark = "mark";
    }
};

UnchangedEnds Ends(int before, int after)
{
    UnchangedEnds ends;
    ends.before = before;
    ends.after = after;
    return ends;
}

TEST_F(KeepUnchangedTest, EdgePhrasesWithUnchangedBrailleKeepTheirContent)
{
    DocNode* chain =
        Chain({NewPhrase("bb", "b", TranslationMode::Cantonese), NewPhrase("xx", "x", TranslationMode::Cantonese),
               NewPhrase("cc", "c", TranslationMode::Cantonese)});
    braille->KeepUnchangedPhrases(chain, Phrase("bb"), Phrase("cc"), Ends(2, 2));
    EXPECT_EQ(Texts(chain), "B*# x C ");
    FreeNodeList(chain);
}

TEST_F(KeepUnchangedTest, NothingChangesInTheTextPaneOrAnotherMode)
{
    DocNode* chain = Chain({NewPhrase("bb", "b", TranslationMode::Cantonese)});
    text->KeepUnchangedPhrases(chain, Phrase("bb"), Phrase("bb"), Ends(2, 0));
    EXPECT_EQ(Texts(chain), "b ");
    doc.SetNewTextMode(TranslationMode::UsGrade2);
    braille->KeepUnchangedPhrases(chain, Phrase("bb"), Phrase("bb"), Ends(2, 0));
    EXPECT_EQ(Texts(chain), "b ");
    FreeNodeList(chain);
}

// A locked new phrase ends the walk; an old phrase whose cells the edit left
// alone stays whole, whatever its braille reads as now.
TEST_F(KeepUnchangedTest, ALockedNewPhraseStopsAndAnotherReadingGivesWay)
{
    DocNode* locked = NewPhrase("bb", "b", TranslationMode::Cantonese);
    locked->AsPhrase()->locked = 1;
    DocNode* chain = Chain({locked, NewPhrase("cc", "c", TranslationMode::UsGrade2)});
    braille->KeepUnchangedPhrases(chain, Phrase("bb"), Phrase("cc"), Ends(2, 2));
    EXPECT_EQ(Texts(chain), "b* C ");
    FreeNodeList(chain);
}

// New material takes nothing of the phrases beside it, whatever their
// braille: the cells typed are read as they are.
TEST_F(KeepUnchangedTest, NewMaterialTakesNothingOfItsNeighbours)
{
    DocNode* chain =
        Chain({NewPhrase("cc", "c", TranslationMode::Cantonese), NewPhrase("dd", "d", TranslationMode::Cantonese)});
    braille->KeepUnchangedPhrases(chain, Phrase("cc"), Phrase("cc"), Ends(2, 0));
    EXPECT_EQ(Texts(chain), "C d ");
    FreeNodeList(chain);
    chain = Chain({NewPhrase("bb", "b", TranslationMode::Cantonese), NewPhrase("cc", "c", TranslationMode::Cantonese)});
    braille->KeepUnchangedPhrases(chain, Phrase("cc"), Phrase("cc"), Ends(0, 2));
    EXPECT_EQ(Texts(chain), "b C ");
    FreeNodeList(chain);
}

// Of two phrases of the same braille the one the edit changed goes and the
// other stays, on the side where the edit left it; where the edit lies is
// not known, neither is kept.
TEST_F(KeepUnchangedTest, TheEditsPlaceTellsWhichOfTwoLikePhrasesItChanged)
{
    Build("S\nF\nP : ???{X} | ???{Y}");
    doc.SetNewTextMode(TranslationMode::Cantonese);
    SetModes(TranslationMode::Cantonese);
    DocNode* first = PhraseNodes(doc.Head())[0];
    DocNode* second = PhraseNodes(doc.Head())[1];
    const struct {
        UnchangedEnds unchanged;
        const char* texts;
    } cases[] = {
        {Ends(0, 3), "Y "},
        {Ends(3, 0), "X "},
        {Ends(0, 0), "ththth "},
    };
    for (const auto& c : cases) {
        DocNode* chain = Chain({NewPhrase("???", "ththth", TranslationMode::UsGrade2)});
        braille->KeepUnchangedPhrases(chain, first, second, c.unchanged);
        EXPECT_EQ(Texts(chain), c.texts) << c.unchanged.before << ", " << c.unchanged.after;
        FreeNodeList(chain);
    }
}

TEST(IsUnlockedPhraseOfMode, NeedsAnUnlockedPhraseOfTheMode)
{
    ::Phrase p;
    p.mode = TranslationMode::Cantonese;
    EXPECT_TRUE(IsUnlockedPhraseOfMode(&p, PaneKind::Braille, TranslationMode::Cantonese));
    EXPECT_FALSE(IsUnlockedPhraseOfMode(&p, PaneKind::Text, TranslationMode::UsGrade2));
    p.locked = 1;
    EXPECT_FALSE(IsUnlockedPhraseOfMode(&p, PaneKind::Text, TranslationMode::Cantonese));
    EXPECT_FALSE(IsUnlockedPhraseOfMode(nullptr, PaneKind::Text, TranslationMode::Cantonese));
}

}  // namespace
