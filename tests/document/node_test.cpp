/*
 * Exercises the doubly linked node list that a document is made of: walking, splicing, searching,
 * cloning, comparing and freeing it. The tests build lists by hand and reach nodes by counting raw
 * next links, so three links from the start marker lie the paragraph and four the first phrase.
 * The next and prev fields are the stored links, while Next() and Prev() follow a link only when
 * the neighbour points back, and several checks rest on that difference. Each test frees the lists
 * it builds, and a node taken out with Dispose has to be deleted separately.
 */
#include "document/kalto_node.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/kalto_header.h"
#include "foundation/kalto_globals.h"

namespace {

DocNode* MakePhrase(const char* braille, const char* text = "")
{
    Phrase* p = new Phrase;
    p->braille.AssignCString(braille);
    p->text.AssignCString(text);
    return DocNode::InitPhrase(p);
}

// Links nodes into one list in the given order and returns the first.
DocNode* Link(const std::vector<DocNode*>& nodes)
{
    // Only links between neighbours are set; the first node's prev and the last one's next keep
    // what they held. The vector must not be empty, since front() needs an element.
    for (size_t i = 1; i < nodes.size(); ++i) {
        nodes[i - 1]->next = nodes[i];
        nodes[i]->prev = nodes[i - 1];
    }
    return nodes.front();
}

// start, section, column, paragraph, phrases..., end
DocNode* MakeDocument(const std::vector<const char*>& phrases)
{
    std::vector<DocNode*> nodes = {DocNode::InitMarker(false), DocNode::InitSection(new SectionInfo),
                                   DocNode::InitColumn(new ColumnInfo), DocNode::InitParagraph(new ParagraphInfo)};
    for (const char* b : phrases)
        nodes.push_back(MakePhrase(b));
    nodes.push_back(DocNode::InitMarker(true));
    return Link(nodes);
}

// Walks with Next() and not the raw field, so the result ends at the first link that is not
// returned.
std::vector<int> Kinds(DocNode* first)
{
    std::vector<int> kinds;
    for (DocNode* n = first; n; n = n->Next())
        kinds.push_back(n->type);
    return kinds;
}

TEST(DocNode, WalksStopAtLinksThatDoNotPointBack)
{
    DocNode* doc = MakeDocument({"ab", "cd"});
    DocNode* para = doc->next->next->next;
    // A detached chain whose ends still point into the document.
    DocNode* a = MakePhrase("x");
    DocNode* b = MakePhrase("y");
    Link({a, b});
    a->prev = para;
    b->next = para->next;
    // The paragraph's next is still the phrase "ab" and that phrase's prev is still the paragraph.
    // Neither points back at a or b, so both walks end although the raw links are set.
    EXPECT_EQ(a->Prev(), nullptr);
    EXPECT_EQ(b->Next(), nullptr);
    EXPECT_EQ(Kinds(a), (std::vector<int>{NODE_PHRASE, NODE_PHRASE}));

    // Disposing a node whose neighbours do not point back leaves them alone.
    DocNode* oldNext = b->next;
    // Dispose returns the stored next even though that node does not point back. It unlinks
    // without freeing, hence the delete below.
    EXPECT_EQ(b->Dispose(), oldNext);
    EXPECT_EQ(para->next->prev, para);
    delete b;
    // Ends the chain at a, so that freeing it cannot run on into the document, which is freed on
    // its own.
    a->next = nullptr;
    FreeNodeList(a);
    FreeNodeList(doc);
}

TEST(DocNode, InsertBeforeAndAfterSpliceChains)
{
    DocNode* doc = MakeDocument({"p1"});
    DocNode* p1 = doc->next->next->next->next;
    DocNode* x = MakePhrase("x");
    DocNode* y = MakePhrase("y");
    Link({x, y});
    // The chain is given by its first and last node, already linked to each other. InsertBefore
    // takes the place last and InsertAfter takes it first; a single node is both ends of its
    // chain.
    DocNode::InsertBefore(x, y, p1);
    DocNode* z = MakePhrase("z");
    DocNode::InsertAfter(p1, z, z);
    std::vector<const char*> expected = {"x", "y", "p1", "z"};
    // Stepping with Next() checks both directions at once: a splice that set only one of the two
    // links would end the walk early and fail the null check.
    DocNode* n = doc->next->next->next->Next();
    for (const char* b : expected) {
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->AsPhrase()->braille.EqualsCString(b));
        n = n->Next();
    }
    EXPECT_EQ(n->type, NODE_END);
    FreeNodeList(p1);
}

TEST(DocNode, FindPrevStopsAtStopType)
{
    DocNode* doc = MakeDocument({"a", "b"});
    DocNode* para = doc->next->next->next;
    DocNode* phrase = para->next->next;
    EXPECT_EQ(phrase->FindPrev(NODE_PARAGRAPH, NODE_COLUMN), para);
    // The section lies behind the phrase, so the stop type is not met on the way forward and the
    // search reaches the end marker.
    EXPECT_EQ(phrase->FindNext(NODE_END, NODE_SECTION)->type, NODE_END);
    // Without its paragraph the walk reaches the column and gives up.
    DocNode* first = para->next;
    // Dispose joins the column to the first phrase, which is why the walk back from that phrase
    // now meets the column.
    para->Dispose();
    delete para;
    EXPECT_EQ(first->FindPrev(NODE_PARAGRAPH, NODE_COLUMN), nullptr);
    FreeNodeList(doc);
}

TEST(DocNode, CloneGivesDefaultPayloads)
{
    TranslationMode saved = DefaultPhraseMode;
    // The mode is a global, set to a known value to show that a clone without a source payload
    // takes it from there, and put back at the end for the tests that follow.
    DefaultPhraseMode = TranslationMode::UebGrade2;
    DocNode bare;
    bare.type = NODE_PHRASE;
    DocNode* copy = bare.Clone();
    ASSERT_NE(copy->AsPhrase(), nullptr);
    EXPECT_EQ(copy->AsPhrase()->mode, TranslationMode::UebGrade2);
    EXPECT_EQ(copy->AsPhrase()->braille.Length(), 0);
    delete copy;
    for (int kind : {NODE_PARAGRAPH, NODE_COLUMN, NODE_SECTION}) {
        DocNode empty;
        empty.type = kind;
        DocNode* c = empty.Clone();
        EXPECT_EQ(c->type, kind);
        EXPECT_NE(c->payload, nullptr);
        delete c;
    }
    DefaultPhraseMode = saved;
}

TEST(DocNode, PhraseCopyOwnsItsLineBreaks)
{
    Phrase source;
    source.braille.AssignCString("abc");
    source.locked = 1;
    source.mode = TranslationMode::ComputerBraille;
    source.bookmark.AssignCString("mark");
    source.lineBreaks.Add(new LineBreak(0, 2, false));
    Phrase copy(source);
    // One break is changed and one added in the copy only. If the two phrases shared their breaks,
    // the source would show an indent of 9 or a count of 2.
    copy.lineBreaks.At(0)->indent = 9;
    copy.lineBreaks.Add(new LineBreak(3, 0, true));
    EXPECT_EQ(source.lineBreaks.Count(), 1);
    EXPECT_EQ(source.lineBreaks.At(0)->indent, 2);
    EXPECT_EQ(copy.mode, TranslationMode::ComputerBraille);
    EXPECT_EQ(copy.locked, 1);
    EXPECT_TRUE(copy.bookmark.EqualsCString("mark"));
    EXPECT_TRUE(copy.GetString(PaneKind::Braille).EqualsCString("abc"));
}

TEST(DocNode, CloneNodeListCopiesWholeListWithHeaders)
{
    DocNode* doc = MakeDocument({"a", "b"});
    SectionInfo* section = doc->next->AsSection();
    section->header = MakeDocument({"h"});
    section->pageNumber = 4;
    section->ordinal = 7;
    // The clone is asked for from the first phrase, yet must come back from the start marker with
    // all seven nodes.
    DocNode* middle = doc->next->next->next->next;
    DocNode* copy = CloneNodeList(middle);
    ASSERT_EQ(copy->type, NODE_START);
    EXPECT_EQ(Kinds(copy), Kinds(doc));
    SectionInfo* copied = copy->next->AsSection();
    ASSERT_NE(copied->header, nullptr);
    // The header must be a list of its own with equal content, since both documents are freed
    // below.
    EXPECT_NE(copied->header, section->header);
    EXPECT_TRUE(NodeListsEqual(copied->header, section->header));
    EXPECT_EQ(copied->pageNumber, 4);
    // The page number is carried over but the ordinal is not: 7 in the source becomes 0 in the
    // copy.
    EXPECT_EQ(copied->ordinal, 0);
    EXPECT_EQ(copied->footer, nullptr);
    FreeNodeList(doc);
    FreeNodeList(copy);
}

TEST(DocNode, NodeListsEqualComparesKindsAndBraille)
{
    struct Case {
        std::vector<const char*> a, b;
        bool equal;
    };
    const Case cases[] = {
        {{"ab"}, {"ab"}, true},
        {{"ab"}, {"ab", "cd"}, false},
        {{"ab"}, {"ac"}, false},
    };
    for (const Case& c : cases) {
        DocNode* a = MakeDocument(c.a);
        DocNode* b = MakeDocument(c.b);
        EXPECT_EQ(NodeListsEqual(a, b), c.equal);
        FreeNodeList(a);
        FreeNodeList(b);
    }
    DocNode* a = MakeDocument({"ab"});
    DocNode* b = MakeDocument({"ab"});
    // Only the text of the first phrase changes, its braille stays "ab", so the lists still count
    // as equal.
    b->next->next->next->next->AsPhrase()->text.AssignCString("different text");
    EXPECT_TRUE(NodeListsEqual(a, b));
    EXPECT_TRUE(NodeListsEqual(nullptr, nullptr));
    EXPECT_FALSE(NodeListsEqual(a, nullptr));
    FreeNodeList(a);
    FreeNodeList(b);

    // Header lists with the same texts but a trailing empty line differ.
    DocNode* header = MakeHeaderList("a", "", "$page");
    DocNode* longer = MakeHeaderList("a\n", "", "$page");
    DocNode* same = MakeHeaderList("a", "", "$page");
    EXPECT_FALSE(NodeListsEqual(header, longer));
    // The second list is passed from its third node and still compares equal, so the comparison
    // goes back to the start of the list first.
    EXPECT_TRUE(NodeListsEqual(header, same->next->next));
    FreeNodeList(header);
    FreeNodeList(longer);
    FreeNodeList(same);
}

}  // namespace
