/*
 * Builds a document from a description, lays two panes over it and places carets and selections by
 * phrase, so that an edit test starts from a known state. Build drops the old panes before the
 * list under them is replaced and makes new ones last; TearDown likewise drops them before the
 * base class cleans up. The remaining helpers read the document back as text or walk its node list
 * to check the links.
 */
#include "edit_fixture.h"

#include "../document/doc_fixture.h"
#include "document/kalto_clipboard.h"
#include "editor/kalto_editor_nodes.h"

EditTest::EditTest() {}

void EditTest::SetUp()
{
    TranslatorTest::SetUp();
    Build("S\nF\nP : {}", TranslationMode::Cantonese);
}

void EditTest::TearDown()
{
    DropPanes();
    TranslatorTest::TearDown();
}

void EditTest::Build(const std::string& description, TranslationMode mode)
{
    DropPanes();
    // The kept chains point into the list that goes.
    doc.ClearHistory();
    BuildDocument(doc, description);
    // The description is built without a mode, so each phrase gets it here.
    for (DocNode* n : PhraseNodes(doc.Head()))
        n->AsPhrase()->mode = mode;
    doc.SetNewTextMode(mode);
    doc.EndTypingRun();
    doc.SetActivePane(PaneKind::Braille);
    doc.RestoreSelection(SelectionRange());
    MakePanes(2);
}

void EditTest::CaretAt(PaneKind kind, const std::string& phrase, int offset)
{
    doc.SetActivePane(kind);
    Pane(kind).ClearSelection();
    Pane(kind).DoSetCaretPosition(Find(kind, phrase), offset);
    doc.EndTypingRun();
}

void EditTest::Select(PaneKind kind, const std::string& from, int fromOffset, const std::string& to, int toOffset)
{
    // The caret goes first, since CaretAt clears the selection; an anchor set before it would be
    // lost.
    CaretAt(kind, to, toOffset);
    Pane(kind).SetAnchorPosition(Find(kind, from), fromOffset);
}

void EditTest::Lock(PaneKind kind, const std::string& phrase)
{
    Find(kind, phrase)->AsPhrase()->locked = 1;
}

std::string EditTest::Serialized()
{
    ByteString out;
    SerializeNodes(out, doc.Head());
    return Str(out);
}

std::string EditTest::Joined(PaneKind kind)
{
    std::string out;
    for (DocNode* n : PhraseNodes(doc.Head())) {
        const ByteString& own = n->AsPhrase()->GetString(kind);
        out += kind == PaneKind::Braille ? Dots(own) : Str(own);
    }
    return out;
}

void EditTest::ExpectWellFormed()
{
    ASSERT_EQ(doc.Head()->type, NODE_START);
    int count = 0;
    DocNode* previous = doc.Head();
    for (DocNode* n = doc.Head()->Next(); n; n = n->Next()) {
        ASSERT_EQ(n->Prev(), previous) << "node " << count;
        // The bound ends the walk should the links run in a ring.
        ASSERT_LT(++count, 10000000);
        if (n->type == NODE_END)
            break;
        DocNode* next = n->Next();
        ASSERT_NE(next, nullptr) << "the list ends before its end marker";
        ASSERT_NE(n->payload, nullptr);
        if (n->type == NODE_SECTION) {
            EXPECT_EQ(next->type, NODE_COLUMN) << "node " << count;
        }
        if (n->type == NODE_COLUMN) {
            EXPECT_EQ(next->type, NODE_PARAGRAPH) << "node " << count;
        }
        if (n->type == NODE_PARAGRAPH) {
            EXPECT_EQ(next->type, NODE_PHRASE) << "node " << count;
        }
        if (const Phrase* p = n->AsPhrase()) {
            for (const ByteString* s : {&p->braille, &p->text}) {
                std::string str = Str(*s);
                EXPECT_EQ(str.find_first_of("\n\v\f\r"), std::string::npos) << str;
            }
        }
        previous = n;
    }
    // The loop breaks before previous moves onto the end marker, so previous is still the node in
    // front of it.
    EXPECT_EQ(previous->Next(), doc.Tail());
    EXPECT_EQ(doc.Head()->Next()->type, NODE_SECTION);
}
