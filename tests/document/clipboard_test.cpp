// Copying ranges, the clipboard XML both ways, and plain text.
#include "document/kalto_clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "document/kalto_limits.h"
#include "io_fixture.h"

namespace {

// A phrase copied whole keeps its braille, its text and its "!" mark. One cut at either end keeps
// only the characters of the chosen pane between the offsets and loses the other pane's string and
// the mark: offsets 2 to 4 of "abcdef=xyz!" give "cd=". Phrases between the ends are copied whole.
TEST(Clipboard, CloneNodeRangeCutsTheEndPhrases)
{
    struct Case {
        const char* chain;
        // Indexes of the first and last node in the chain, each with an offset into that phrase.
        // An end past the phrase, as 99, stops at its length; an end before the start, as 3 to 2,
        // leaves one empty phrase, written "~".
        int first, start, last, end;
        // Offsets count characters of this pane, not bytes: 1 to 2 of the three Chinese characters
        // gives the middle one, though each takes three bytes in UTF-8.
        PaneKind pane;
        const char* copy;
    } cases[] = {
        {"abcdef=xyz!", 0, 2, 0, 4, PaneKind::Braille, "cd="},
        {"abcdef=xyz!", 0, 0, 0, 6, PaneKind::Braille, "abcdef=xyz!"},
        {"abcdef=xyz!", 0, 0, 0, 99, PaneKind::Braille, "abcdef=xyz!"},
        {"abcdef=xyz!", 0, 3, 0, 2, PaneKind::Braille, "~"},
        {"abcdef=uvw! ghi=jk", 0, 3, 1, 0, PaneKind::Braille, "def= ~"},
        {"ab=xy P cd=zw P ef", 0, 1, 2, 1, PaneKind::Braille, "b= P c="},
        {"ab=xy P cd=zw", 0, 0, 2, 2, PaneKind::Braille, "ab=xy P cd=zw"},
        {"c8m5=中文字", 0, 1, 0, 2, PaneKind::Text, "=文"},
        {"c8m5=中文字!", 0, 0, 0, 3, PaneKind::Text, "c8m5=中文字!"},
    };
    for (const Case& c : cases) {
        DocNode* source = BuildChain(c.chain);
        DocNode* copy = CloneNodeRange(NodeAt(source, c.first), c.start, NodeAt(source, c.last), c.end, c.pane);
        EXPECT_EQ(DescribeChain(copy), c.copy) << c.chain << " " << c.start << ".." << c.end;
        // Cutting happens on the copy alone; the source must still describe as it was built.
        EXPECT_EQ(DescribeChain(source), c.chain);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->prev, nullptr);
        FreeNodeList(copy);
        FreeNodeList(source);
    }
    EXPECT_EQ(CloneNodeRange(nullptr, 0, nullptr, 0, PaneKind::Braille), nullptr);
}

// A range given back to front (its last node before its first) runs to the
// list's end, and never takes the end marker along.
TEST(Clipboard, CloneNodeRangeNeverCopiesTheEndMarker)
{
    // The list opens with a begin marker as node 0, so "ab" is node 4 and "cd" node 5. Starting at
    // offset 1 of "cd" leaves "d", then the second paragraph and "ef" follow: phrase, paragraph,
    // phrase.
    DocNode* head = BuildList("S\nF\nP : ab | cd\nP : ef");
    DocNode* copy = CloneNodeRange(NodeAt(head, 5), 1, NodeAt(head, 4), 2, PaneKind::Braille);
    std::string kinds;
    // The node type serves as an index into this string, so an end marker taken along would show
    // up as ">".
    for (DocNode* n = copy; n; n = n->Next())
        kinds += "<>pPFS"[n->type];
    EXPECT_EQ(kinds, "pPp");
    FreeNodeList(copy);
    FreeNodeList(head);
}

TEST(Clipboard, CopiedSectionsKeepTheirHeaders)
{
    DocNode* source = BuildChain("S F P ab");
    source->AsSection()->header = BuildChain("F P hd");
    DocNode* copy = CloneNodeRange(source, 0, NodeAt(source, 3), 2, PaneKind::Braille);
    ASSERT_TRUE(copy && copy->AsSection());
    EXPECT_EQ(DescribeChain(copy->AsSection()->header), "F P hd");
    // The header needs a list of its own: copy and source are freed separately, and a shared one
    // would be left to two sections.
    EXPECT_NE(copy->AsSection()->header, source->AsSection()->header);
    FreeNodeList(copy);
    FreeNodeList(source);
}

TEST(Clipboard, SerializeWritesFlatElements)
{
    DocNode* chain = BuildChain("P ab=xy ~");
    ByteString xml;
    SerializeNodes(xml, chain);
    // Elements stand side by side: a phrase follows its paragraph's closed element and is not
    // nested in it. The empty phrase at the end writes nothing.
    EXPECT_EQ(Str(xml), kDecl + "\n<serialize>\n<paragraph></paragraph><ph b='ab' t='xy' m='C'/></serialize>");
    SerializeNodes(xml, nullptr);
    // Serializing no nodes clears what the string held from the call before, so output is replaced
    // and not appended to.
    EXPECT_EQ(xml.Length(), 0);
    FreeNodeList(chain);
}

// A faulty element can be dropped or ignored while its neighbours survive, but malformed markup, a
// wrong root, or a result with no nodes gives null. An empty phrase is put between two adjacent
// paragraphs, none after the last. A phrase needs its b attribute, though b may be empty. A chain
// may not begin with a column, yet one after a phrase is accepted.
TEST(Clipboard, DeserializeIsLenientWithinElementsAndStrictAboutTheWhole)
{
    struct Case {
        // A std::string, since the last case holds a zero byte that a C string would end at; its
        // length of 35 is given by hand. The literals are split after "\x01" and "\xff" because
        // the following "b" would be read as another hex digit.
        std::string xml;
        const char* chain;  // null: none
    } cases[] = {
        {"<serialize><paragraph/><paragraph/></serialize>", "P ~ P"},
        {"<serialize><section/><column/><paragraph/><ph b='a'/></serialize>", "S F P a"},
        {"<serialize><ph b='a'/><paragraph/></serialize>", "a P"},
        {"<serialize><section pagebreak='x'/><paragraph align='bad'/><ph t='x'/><ph b='' t='q'/>"
         "<column padding='-1'/></serialize>",
         "=q F"},
        {"<serialize><ph b='a'><ph b='b'/></ph><x><ph b='c'/></x>text</serialize>", "a"},
        {"<serialize><ph b='a'><q></r></ph></serialize>", nullptr},
        {"<serialize><x><y></x></y></serialize>", nullptr},
        {"<serialize><ph b='&amp;&apos;' t='&#x4e2d;'/></serialize>", "&'=中"},
        {"<serialize><ph b='a\x01"
         "b\tc\nd\fe\x7f' t='x\ry' bookmark='\x02'/></serialize>",
         "abc\nd\fe\x7f=xy"},
        {"<serialize><ph b='a\xff"
         "b'/></serialize>",
         "ab"},
        {"<other><ph b='a'/></other>", nullptr},
        {"", nullptr},
        {"plain text", nullptr},
        {"<serialize>", nullptr},
        {"<serialize></serialize>", nullptr},
        {"<serialize><column/><paragraph/><ph b='a'/></serialize>", nullptr},
        {"<serialize><ph b='a'></serialize>", nullptr},
        {"<serialize><ph b=a/></serialize>", nullptr},
        {"<serialize/><serialize><ph b='a'/></serialize>", nullptr},
        {std::string("<serialize><ph b='a\0'/></serialize>", 35), nullptr},
    };
    for (const Case& c : cases) {
        DocNode* chain = DeserializeNodes(ByteString(c.xml.data(), static_cast<int>(c.xml.size())));
        if (!c.chain) {
            EXPECT_EQ(chain, nullptr) << c.xml;
        } else {
            EXPECT_EQ(DescribeChain(chain), c.chain) << c.xml;
        }
        // Outside the branches, so that a chain returned where null was expected is freed too.
        if (chain) {
            EXPECT_EQ(chain->prev, nullptr);
            FreeNodeList(chain);
        }
    }
}

// Clipboard data of more nodes than a document may hold is refused before
// it fills memory, however small it would be compressed.
TEST(Clipboard, DeserializeRefusesMoreNodesThanADocumentHolds)
{
    std::string xml = "<serialize>";
    // The "<=" makes one section more than the limit.
    for (int i = 0; i <= kMaxDocumentNodes; ++i)
        xml += "<section/>";
    xml += "</serialize>";
    EXPECT_EQ(DeserializeNodes(ByteString(xml.data(), static_cast<int>(xml.size()))), nullptr);

    // Tab stops count as nodes: each takes memory as one does.
    std::string stops;
    for (int i = 0; i < kMaxTabStops; ++i)
        stops += i ? ",1L" : "1L";
    xml = "<serialize>";
    // Rounding down and adding one paragraph takes the stops past the limit: with limits of 10
    // nodes and 4 stops, 10 / 4 + 1 = 3 paragraphs hold 12 stops. The paragraphs alone are far
    // fewer, so only counting the stops refuses this.
    for (int i = 0; i <= kMaxDocumentNodes / kMaxTabStops; ++i)
        xml += "<paragraph tabstops='" + stops + "'/>";
    xml += "</serialize>";
    EXPECT_EQ(DeserializeNodes(ByteString(xml.data(), static_cast<int>(xml.size()))), nullptr);
}

// Pasted data goes through the same XML reader as a file, and a tag of far
// more attributes than any element carries is refused the same way.
TEST(Clipboard, DeserializeRefusesATagOfFarMoreAttributesThanAnElementCarries)
{
    // n attributes in all, the braille's among them.
    for (int n : {kMaxXmlAttributes, kMaxXmlAttributes + 1, 60000}) {
        std::string xml = "<serialize><paragraph/><ph b='a'";
        // Starts at 1 because b is already one of the n. The repeated name x is no reason for
        // refusal, so the count alone decides.
        for (int i = 1; i < n; ++i)
            xml += " x='1'";
        xml += "/></serialize>";
        DocNode* chain = DeserializeNodes(ByteString(xml.data(), static_cast<int>(xml.size())));
        EXPECT_EQ(chain != nullptr, n <= kMaxXmlAttributes) << n;
        FreeNodeList(chain);
    }
}

// Blanks, tabs and line ends around "=" and either quote: pasted data is held
// to the limit as a file is, and data within it pastes as before.
TEST(Clipboard, DeserializeCountsAttributesWithBlanksAroundTheirEqualsSigns)
{
    for (const AttributeSpacing& s : kAttributeSpacings) {
        for (int n : {kMaxXmlAttributes, kMaxXmlAttributes + 1, 60000}) {
            const std::string xml =
                kDecl + "<serialize><paragraph/><ph" + SpacedAttributes(s, "b", "a", n) + "/></serialize>";
            DocNode* chain = DeserializeNodes(ByteString(xml.data(), static_cast<int>(xml.size())));
            // A refused paste returns null, which DescribeChain gives as an empty string.
            EXPECT_EQ(DescribeChain(chain), n <= kMaxXmlAttributes ? "P a" : "") << s.what << " " << n;
            FreeNodeList(chain);
        }
    }
}

TEST(Clipboard, DeserializeReadsBackWhatSerializeWrote)
{
    DocNode* chain = BuildChain("S F P ab=xy ~ P P cd! P");
    SectionInfo* section = chain->AsSection();
    section->pageBreak = 1;
    section->pageNumber = 3;
    section->header = BuildChain("F P hd");
    ColumnInfo* column = NodeAt(chain, 1)->AsColumn();
    column->padding = 1;
    column->width = 5;
    ParagraphInfo* paragraph = NodeAt(chain, 2)->AsParagraph();
    paragraph->align = ALIGN_RIGHT;
    paragraph->tabStops.Add(new TabStop(6, 'C'));
    paragraph->indents[1] = 2;
    paragraph->spacings[2] = 1;
    Phrase* phrase = NodeAt(chain, 3)->AsPhrase();
    phrase->bookmark.AssignCString("here");
    phrase->mode = TranslationMode::UebGrade2;

    ByteString first;
    SerializeNodes(first, chain);
    DocNode* copy = DeserializeNodes(first);
    ASSERT_TRUE(copy);
    // The empty phrase after "ab" was not written, so it is gone; the one between the two adjacent
    // paragraphs was put in by the reader.
    EXPECT_EQ(DescribeChain(copy), "S F P ab=xy P ~ P cd! P");
    // The header set above does not cross the clipboard.
    EXPECT_EQ(copy->AsSection()->header, nullptr);
    ByteString second;
    SerializeNodes(second, copy);
    // Writing the copy again and comparing checks the section, column, paragraph and phrase
    // settings at once, as far as they are written.
    EXPECT_EQ(Str(second), Str(first));
    EXPECT_NE(Str(first).find("<section pagebreak='before' pagenum='3'></section>"), std::string::npos);
    FreeNodeList(copy);
    FreeNodeList(chain);
}

// The clipboard carries a phrase's mode as its byte, whatever the byte:
// pasting decides what a mode the program does not know becomes.
TEST(Clipboard, EveryModeByteCrossesTheClipboardAsItIs)
{
    DocNode* chain = BuildChain("P ab cd ef gh");
    const TranslationMode modes[] = {TranslationMode::CantoneseDataM, TranslationMode::CantoneseDataLowerM,
                                     TranslationMode::CantoneseDataP, ModeOfByte('Z')};
    // Node 0 is the paragraph, so phrase i is node i + 1.
    for (int i = 0; i < 4; ++i)
        NodeAt(chain, i + 1)->AsPhrase()->mode = modes[i];
    ByteString xml;
    SerializeNodes(xml, chain);
    EXPECT_NE(Str(xml).find("<ph b='ab' m='M'/><ph b='cd' m='m'/><ph b='ef' m='P'/><ph b='gh' m='Z'/>"),
              std::string::npos)
        << Str(xml);
    DocNode* copy = DeserializeNodes(xml);
    ASSERT_TRUE(copy);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(NodeAt(copy, i + 1)->AsPhrase()->mode, modes[i]) << i;
    FreeNodeList(copy);
    FreeNodeList(chain);
}

TEST(Clipboard, ExtractPlainTextBreaksParagraphsWithCrLf)
{
    DocNode* chain = BuildChain("a=x P b=y c=z");
    ByteString out;
    // The return value is the last node of the chain, here "c". Phrases of one paragraph join
    // without a separator, and only a paragraph node adds a line break.
    EXPECT_EQ(ExtractPlainText(out, chain, PaneKind::Braille), NodeAt(chain, 3));
    EXPECT_STREQ(out.Data(), "a\r\nbc");
    ExtractPlainText(out, chain, PaneKind::Text);
    EXPECT_STREQ(out.Data(), "x\r\nyz");
    // Starting on the paragraph node itself gives a leading line break, even with no text before
    // it.
    ExtractPlainText(out, NodeAt(chain, 1), PaneKind::Braille);
    EXPECT_STREQ(out.Data(), "\r\nbc");
    EXPECT_EQ(ExtractPlainText(out, nullptr, PaneKind::Braille), nullptr);
    EXPECT_EQ(out.Length(), 0);
    FreeNodeList(chain);
}

}  // namespace
