// What Orca, the screen reader, says of the panes: run headless with its
// speech logged, in a session of its own.
#include <gtest/gtest.h>

#include "../document/doc_fixture.h"
#include "kalto_gui_test.h"
#include "kalto_orca.h"
#include "pane_frame.h"

namespace {

class PaneOrcaTest : public kalto_test::GuiTest {};

const char kDocument[] =
    "S\nF\n"
    "P : hello.world{hello world}\n"
    "P : ngo.mun.{我們} | gam.tin{今天}\n";

TEST_F(PaneOrcaTest, OrcaNamesEachPaneAndReadsTheLineAtItsCaret)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kDocument, 20);
    for (DocNode* node : PhraseNodes(panes.doc->head))
        node->AsPhrase()->mode = node->AsPhrase()->text.Length() > 3 && node->AsPhrase()->text.At(0) >= 0x80 ? 'C' : '2';
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.braille));
    kalto_test::OrcaSession orca;
    ASSERT_TRUE(orca.Start());
    EXPECT_TRUE(orca.WaitToSay(0, "Braille Window")) << orca.Said(0);
    EXPECT_TRUE(orca.WaitToSay(0, "hello world")) << orca.Said(0);

    size_t mark = orca.Mark();
    panes.text->Model().MoveRowDown();
    ASSERT_TRUE(panes.Focus(panes.text));
    EXPECT_TRUE(orca.WaitToSay(mark, "Text Window")) << orca.Said(mark);
    EXPECT_TRUE(orca.WaitToSay(mark, "我們今天")) << orca.Said(mark);
}

}  // namespace
