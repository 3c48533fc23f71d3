// What Orca, the screen reader, says of the panes: run headless with its
// speech logged, in a session of its own. The panes are focused and moved
// through as a blind user does: Down to the next row, Right over a
// character, Ctrl+Right over a word.
#include <gtest/gtest.h>

#include "../document/doc_fixture.h"
#include "kalto_gui_test.h"
#include "kalto_orca.h"
#include "pane_frame.h"

namespace {

using kalto_test::PressKey;

class PaneOrcaTest : public kalto_test::GuiTest {};

const char kDocument[] =
    "S\nF\n"
    "P : hello.world{hello world}\n"
    "P : second.line{second line}\n"
    "P : ngo.mun.{我們} | gam.tin{今天} | .hou{好}\n";

// English phrases in Grade 2, Chinese ones in Cantonese.
void SetModes(KltFile& doc)
{
    for (DocNode* node : PhraseNodes(doc.head)) {
        Phrase* phrase = node->AsPhrase();
        phrase->mode = static_cast<unsigned char>(phrase->text.At(0)) >= 0x80 ? 'C' : '2';
    }
}

TEST_F(PaneOrcaTest, OrcaReadsBothPanesRowByRowCharacterByCharacterAndWordByWord)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kDocument, 20);
    SetModes(*panes.doc);
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.braille));
    kalto_test::OrcaSession orca;
    ASSERT_TRUE(orca.Start());
    EXPECT_TRUE(orca.WaitToSay(0, "Braille Window")) << orca.Said(0);
    EXPECT_TRUE(orca.WaitToSayExactly(0, "hello world")) << orca.Said(0);

    size_t mark = orca.Mark();
    PressKey(WXK_DOWN);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "second line")) << "the next row: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_RIGHT);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "e")) << "the character: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "second")) << "the word moved over: " << orca.Said(mark);

    // The text pane: a Chinese row, and a Cantonese phrase as one word.
    mark = orca.Mark();
    ASSERT_TRUE(panes.Focus(panes.text));
    EXPECT_TRUE(orca.WaitToSay(mark, "Text Window")) << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_DOWN);
    PressKey(WXK_DOWN);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "我們今天好")) << "the Chinese row: " << orca.Said(mark);
    mark = orca.Mark();
    PressKey(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_TRUE(orca.WaitToSayExactly(mark, "我們")) << "the phrase as one word: " << orca.Said(mark);
}

}  // namespace
