// The document file: exact bytes written, what is read back, every bad value
// and damaged input, and saving and opening plain and gzip files.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "doc_fixture.h"
#include "document/kalto_clipboard.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_limits.h"
#include "document/kalto_page_geometry.h"
#include "document/kalto_xml.h"
#include "io_fixture.h"
#include "page_bounds.h"

namespace {

// The file of a new document with the given indent step (which New keeps).
std::string NewDocumentFile(int indent = 2)
{
    // A new document does hold one phrase, but an empty phrase is left out of the file, so the
    // paragraph element is written with nothing inside it. The 40 by 26 page is the default size,
    // and its zero margins are left out as well.
    return kDecl + "\n<klt version='1.0' width='40' height='26' indent='" + std::to_string(indent) +
           "'>\n<section>\n<column>\n<paragraph></paragraph></column></section></klt>";
}
const std::string kNewDocument = NewDocumentFile();

// Links one node in front of another by passing it as both ends of a one-node chain. Given a
// list's end marker, as the builders below do, it adds the node after the content already there,
// so calls in document order build the list in document order.
DocNode* Append(DocNode* before, DocNode* node)
{
    DocNode::InsertBefore(node, node, before);
    return node;
}

// Makes a phrase that belongs to no list until the caller wraps it with DocNode::InitPhrase. The
// strings are taken as C strings, so a NUL byte can't be put in this way; the test of NUL bytes
// uses AssignBytes for that.
Phrase* NewPhrase(const char* braille, const char* text, TranslationMode mode, bool locked = false,
                  const char* bookmark = "")
{
    Phrase* p = new Phrase;
    p->braille.AssignCString(braille);
    p->text.AssignCString(text);
    p->mode = mode;
    p->locked = locked ? 1 : 0;
    p->bookmark.AssignCString(bookmark);
    return p;
}

// A list (start and end marker) of one field holding one phrase.
DocNode* OnePhraseList(int columnWidth, Phrase* phrase)
{
    DocNode* head = DocNode::InitMarker(false);
    DocNode* end = DocNode::InitMarker(true);
    // The two markers are joined first, because Append places nodes in front of the end marker and
    // they must land between the two. The field comes directly under the start marker: a header or
    // footer list has no section node of its own.
    DocNode::InsertAfter(head, end, end);
    ColumnInfo* column = new ColumnInfo;
    column->width = columnWidth;
    Append(end, DocNode::InitColumn(column));
    Append(end, DocNode::InitParagraph(new ParagraphInfo));
    Append(end, DocNode::InitPhrase(phrase));
    return head;
}

// Two sections (the first with a header, a footer and two fields), every
// paragraph setting, a locked phrase, a bookmark, all six modes and the five
// characters XML escapes in braille and in text.
void BuildRichDocument(KltFile& doc)
{
    // The list of the new document is freed and replaced by two bare markers, so the content below
    // doesn't follow the default section. Both pointers have to be set before anything else uses
    // the document, since the old nodes are gone after the first call.
    RawContentFields list(doc);
    FreeNodeList(list.head);
    list.head = DocNode::InitMarker(false);
    list.tail = DocNode::InitMarker(true);
    DocNode::InsertAfter(list.head, list.tail, list.tail);
    int margins[4] = {1, 2, 3, 4};
    doc.SetPageSize(32, 25, margins);
    // The step is written straight into the field, as SetPageSize doesn't take it. The value 3
    // differs from the default of 2, which lets later tests see that a failed read keeps the step
    // while it drops the content.
    RawPageFields(doc).indent = 3;

    SectionInfo* first = new SectionInfo;
    // Page breaks are held as a number and written as a word: 3 becomes 'both' here and the 2 of
    // the second section becomes 'after'.
    first->pageBreak = 3;
    first->pageNumber = 5;
    first->header = OnePhraseList(0, NewPhrase("#e", "#e", TranslationMode::ComputerBraille));
    first->footer = OnePhraseList(10, NewPhrase("ft", "FT", TranslationMode::UsGrade1));
    Append(doc.Tail(), DocNode::InitSection(first));
    ColumnInfo* left = new ColumnInfo;
    left->padding = 2;
    left->width = 18;
    Append(doc.Tail(), DocNode::InitColumn(left));
    ParagraphInfo* para = new ParagraphInfo;
    para->align = ALIGN_CENTRE;
    para->tabStops.Add(new TabStop(4, 'L'));
    para->tabStops.Add(new TabStop(10, 'R'));
    // The three indents are first line, left and right, and the three spacings are before, between
    // and after. The middle value is left at 0 in both, and the file still has to name it to keep
    // the positions: '2,0,1' and '1,0,1'.
    para->indents[0] = 2, para->indents[2] = 1;
    para->spacings[0] = 1, para->spacings[2] = 1;
    Append(doc.Tail(), DocNode::InitParagraph(para));
    // Braille and text are equal here, so the file leaves out the t attribute and the reader has
    // to fill the text from the braille. The phrase "ab" further down has a different text and so
    // covers the other case.
    Append(doc.Tail(), DocNode::InitPhrase(NewPhrase("a'b", "a'b", TranslationMode::UsGrade1)));
    Append(doc.Tail(), DocNode::InitPhrase(NewPhrase("&<>\"'", "&<>\"'", TranslationMode::UsGrade2, true)));
    Append(doc.Tail(), DocNode::InitColumn(new ColumnInfo));
    Append(doc.Tail(), DocNode::InitParagraph(new ParagraphInfo));
    Append(doc.Tail(), DocNode::InitPhrase(NewPhrase("xy", "xy", TranslationMode::UebGrade1, false, "m&1")));
    Append(doc.Tail(), DocNode::InitPhrase(NewPhrase("ab", "<&'\">", TranslationMode::UebGrade2)));
    // An empty phrase in front of the next section, there to show that the writer drops it: six
    // phrases are appended to the main list and five come back from the file.
    Append(doc.Tail(), DocNode::InitPhrase(NewPhrase("", "", TranslationMode::ComputerBraille)));

    SectionInfo* second = new SectionInfo;
    second->pageBreak = 2;
    Append(doc.Tail(), DocNode::InitSection(second));
    Append(doc.Tail(), DocNode::InitColumn(new ColumnInfo));
    ParagraphInfo* right = new ParagraphInfo;
    right->align = ALIGN_RIGHT;
    Append(doc.Tail(), DocNode::InitParagraph(right));
    Append(doc.Tail(), DocNode::InitPhrase(NewPhrase("c8m5", "中文", TranslationMode::Cantonese)));
    // Nodes linked in by hand don't start a layout themselves, so the lines and pages are rebuilt
    // once the list is complete.
    doc.Relayout();
}

// Values at their default are left out, such as the zero width of the header's field or the left
// alignment of a paragraph, while the mode of a phrase is written even when it is C. Sections,
// headers, footers, fields and paragraphs start on a new line, but phrases follow one another
// without any break, since text between them has no place in the format.
const std::string kRichDocument =
    kDecl + "\n<klt version='1.0' width='32' height='25' indent='3' margins='1,2,3,4'>"
            "\n<section pagebreak='both' pagenum='5'>"
            "\n<header>\n<column>\n<paragraph><ph b='#e' m='X'/></paragraph></column></header>"
            "\n<footer>\n<column width='10'>\n<paragraph><ph b='ft' t='FT' m='1'/></paragraph></column></footer>"
            "\n<column padding='2' width='18'>"
            "\n<paragraph align='center' tabstops='4L,10R' indents='2,0,1' spacings='1,0,1'>"
            "<ph b='a&apos;b' m='1'/><ph b='&amp;&lt;&gt;&quot;&apos;' m='2' f='1'/></paragraph></column>"
            "\n<column>\n<paragraph><ph b='xy' m='U' bookmark='m&amp;1'/>"
            "<ph b='ab' t='&lt;&amp;&apos;&quot;&gt;' m='V'/></paragraph></column></section>"
            "\n<section pagebreak='after'>\n<column>\n<paragraph align='right'><ph b='c8m5' t='中文' m='C'/>"
            "</paragraph></column></section></klt>";

TEST(DocumentFile, NewDocumentIsWrittenExactly)
{
    KltFile doc;
    EXPECT_EQ(WriteToString(doc), kNewDocument);
    // The comparison above takes the declaration from kDecl, so its length is checked separately.
    EXPECT_EQ(kDecl.size(), 38u);
}

TEST(DocumentFile, RichDocumentIsWrittenExactlyAndReadsBackTheSame)
{
    KltFile doc;
    BuildRichDocument(doc);
    EXPECT_EQ(WriteToString(doc), kRichDocument);

    KltFile copy;
    // The constant is read here and not the output of the writer, so a mistake made the same way
    // in writing and reading can't cancel itself out.
    ASSERT_TRUE(ReadFromString(copy, kRichDocument));
    EXPECT_EQ(WriteToString(copy), kRichDocument);
    EXPECT_EQ(copy.IndentStep(), 3);
    EXPECT_EQ(RawPageFields(copy).margins[3], 4);
    DocNode* section = copy.Head()->Next();
    ASSERT_TRUE(section->AsSection());
    EXPECT_TRUE(NodeListsEqual(section->AsSection()->header, doc.Head()->Next()->AsSection()->header));
    std::vector<Phrase*> phrases;
    // This walks the main list alone. The phrases "#e" and "ft" live in lists of their own under
    // the section record, so the expected five are the six of the body less the empty one, and
    // index 4 is the Cantonese phrase of the second section.
    for (DocNode* n = copy.Head(); n; n = n->Next())
        if (Phrase* p = n->AsPhrase())
            phrases.push_back(p);
    ASSERT_EQ(phrases.size(), 5u);
    EXPECT_STREQ(phrases[1]->braille.Data(), "&<>\"'");
    EXPECT_STREQ(phrases[1]->text.Data(), "&<>\"'");
    EXPECT_EQ(phrases[1]->locked, 1);
    EXPECT_STREQ(phrases[2]->bookmark.Data(), "m&1");
    EXPECT_STREQ(phrases[3]->text.Data(), "<&'\">");
    EXPECT_EQ(phrases[4]->mode, TranslationMode::Cantonese);
}

TEST(DocumentFile, ReadingLaysOutAndPaginates)
{
    KltFile doc;
    int generation = doc.GetGeneration();
    ASSERT_TRUE(ReadFromString(doc, kRichDocument));
    // A read moves the generation by two, and the failed read below does the same, because it too
    // replaces the content and lays it out. Code that compares generations therefore notices a
    // failed read as well as a good one.
    EXPECT_EQ(doc.GetGeneration(), generation + 2);
    // The first section breaks the page before and after it.
    EXPECT_EQ(doc.Pages().Count(), 2);
    EXPECT_EQ(doc.Pages()[0]->number, 5);
    EXPECT_GT(doc.LineCount(), 1);

    generation = doc.GetGeneration();
    EXPECT_FALSE(ReadFromString(doc, "<klt"));
    EXPECT_EQ(doc.GetGeneration(), generation + 2);
    // The unfinished file leaves a new document behind, whose single empty paragraph fits one
    // page, in place of the two pages read before.
    EXPECT_EQ(doc.Pages().Count(), 1);
}

TEST(DocumentFile, AttributeValuesDecodeCharacterReferences)
{
    // Decoding is one pass: "&amp;amp;" gives "&amp;" and the result isn't decoded again. A
    // reference that names no valid character stays as it was written, which covers zero, the
    // surrogate D800, 110000 as the first value past Unicode, empty digits, unknown names and a
    // missing semicolon. A number too long for an integer must not wrap round to some valid
    // character.
    struct Case {
        const char* raw;
        const char* decoded;
    } cases[] = {
        {"&#65;&#x42;&#x4e2d;", "AB中"},
        {"a&amp;b&lt;&gt;&apos;&quot;", "a&b<>'\""},
        {"&amp;amp;", "&amp;"},
        {"&unknown; &amp &#0; &#xD800; &#x110000; &#; &#x;", "&unknown; &amp &#0; &#xD800; &#x110000; &#; &#x;"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
        {"tail&", "tail&"},
    };
    for (const Case& c : cases) {
        ByteString out;
        DecodeXmlAttribute(c.raw, out);
        EXPECT_STREQ(out.Data(), c.decoded) << c.raw;
    }
}

TEST(DocumentFile, NumbersAreParsedLikeAtoiButSaturate)
{
    // Leading blanks and one sign are taken, then digits up to the first other character, and no
    // digits give 0. Saturation matters to the range checks that follow: a width of 99999999999
    // has to arrive as a huge number and be cut to 10000, where a wrapped value might turn up
    // negative or plausible.
    struct Case {
        const char* text;
        int value;
        // clang-format off
    } cases[] = {
        {"12", 12},     {" \t-7x", -7},       {"+3", 3},          {"abc", 0},        {"", 0},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(ParseFileInt(c.text), c.value) << c.text;
}

// One file with one section, field, paragraph and phrase, with the attributes
// and content given at each level.
struct Shape {
    // The defaults let a case name just the levels it changes. Attribute strings start with a
    // blank, because FileOf joins them directly to the tag name. The default phrase is one the
    // writer gives back unchanged, so it doesn't disturb a comparison.
    Shape(std::string klt = "", std::string section = "", std::string column = "", std::string paragraph = "",
          std::string phrases = "<ph b='a' m='C'/>")
        : klt(klt), section(section), column(column), paragraph(paragraph), phrases(phrases)
    {
    }
    std::string klt;
    std::string section;
    std::string column;
    std::string paragraph;
    std::string phrases;
};

std::string FileOf(const Shape& s)
{
    // Line breaks are placed as the writer places them, so the same function builds both the input
    // and the exact output expected for it.
    return kDecl + "\n<klt version='1.0'" + s.klt + ">\n<section" + s.section + ">\n<column" + s.column +
           ">\n<paragraph" + s.paragraph + ">" + s.phrases + "</paragraph></column></section></klt>";
}

// The geometry a file gets when it names none. The writer puts these three attributes into each
// file, so the expected output has to spell them out even when the input left them out.
const char kGeometry[] = " width='40' height='26' indent='2'";

// Single numbers are repaired: zero or less gives the default and too much gives the limit. Lists
// are stricter: a negative item or a bad tab stop fails the file, while too few margins or indents
// make the list count as absent and extra margins are dropped. A margin also has to fit the page:
// on 40 cells with 2 on the right, a left margin of 4000000 becomes 40 - 2 - 1 = 37.
TEST(DocumentFile, BadValuesFallBackOrFailTheFile)
{
    // A phrase needs its b attribute: without it the file fails, and with an empty one the phrase
    // is dropped. The mode is decoded before its length is judged, so '&#85;' is the one character
    // U, while '12' or no mode at all gives C. Other single characters are kept even when unknown,
    // so saving doesn't lose them. A lock that isn't 0 is written as 1.
    struct Case {
        const char* what;
        // An unknown element is skipped together with what it holds, so a phrase inside it isn't
        // read, and neither is a phrase nested in another phrase.
        Shape in;
        Shape out;  // empty klt: the file fails
    } cases[] = {
        {"width 0", {" width='0'"}, {kGeometry}},
        {"width -5", {" width='-5'"}, {kGeometry}},
        {"width abc", {" width='abc'"}, {kGeometry}},
        {"width beyond the limit", {" width='10001'"}, {" width='10000' height='26' indent='2'"}},
        {"width overflowing", {" width='99999999999'"}, {" width='10000' height='26' indent='2'"}},
        {"width read like atoi", {" width=' 12abc'"}, {" width='12' height='26' indent='2'"}},
        {"height and indent", {" height='0' indent='-1'"}, {kGeometry}},
        {"margins of two items", {" margins='1,2'"}, {kGeometry}},
        {"margins of five items", {" margins='1,2,3,4,5'"}, {std::string(kGeometry) + " margins='1,2,3,4'"}},
        {"margins of a million items, the fifth on negative",
         {" margins='1,2,3,4," + Repeat("-1,", 1000000) + "'"},
         {std::string(kGeometry) + " margins='1,2,3,4'"}},
        {"margins ending in a comma", {" margins='1,2,3,'"}, {std::string(kGeometry) + " margins='1,2,3,0'"}},
        {"negative margin", {" margins='1,-2,3,4'"}, {""}},
        {"margin beyond the limit", {" margins='1,2,3,4000000'"}, {std::string(kGeometry) + " margins='1,2,3,37'"}},
        {"negative margin beyond the range", {" margins='1,-99999999999,3,4'"}, {""}},
        {"pagebreak Before", {"", " pagebreak='Before'"}, {""}},
        {"pagebreak before", {"", " pagebreak='before'"}, {kGeometry, " pagebreak='before'"}},
        {"pagebreak none", {"", " pagebreak='none'"}, {kGeometry}},
        {"pagenum overflowing", {"", " pagenum='99999999999'"}, {kGeometry, " pagenum='1000000'"}},
        {"negative pagenum", {"", " pagenum='-3'"}, {kGeometry}},
        {"pagenum", {"", " pagenum='7'"}, {kGeometry, " pagenum='7'"}},
        {"negative column values", {"", "", " padding='-3' width='-4'"}, {kGeometry}},
        {"column values beyond the limit",
         {"", "", " padding='99999999999' width='10001'"},
         {kGeometry, "", " padding='10000' width='10000'"}},
        {"align justify", {"", "", "", " align='justify'"}, {""}},
        {"align left", {"", "", "", " align='left'"}, {kGeometry}},
        {"tab stop of kind X", {"", "", "", " tabstops='8L,16X'"}, {""}},
        {"negative tab stop", {"", "", "", " tabstops='8L,-1R'"}, {""}},
        {"tab stop without a number", {"", "", "", " tabstops='L'"}, {""}},
        {"tab stop beyond the limit",
         {"", "", "", " tabstops='99999999999L'"},
         {kGeometry, "", "", " tabstops='10000L'"}},
        {"empty tab stops", {"", "", "", " tabstops=''"}, {kGeometry}},
        {"tab stops", {"", "", "", " tabstops='8L,16C'"}, {kGeometry, "", "", " tabstops='8L,16C'"}},
        {"tab stops ending in a comma", {"", "", "", " tabstops='8L,'"}, {""}},
        {"a tab stop followed by more than its kind",
         {"", "", "", " tabstops='8Lx,9R'"},
         {kGeometry, "", "", " tabstops='8L,9R'"}},
        {"as many tab stops as a line has cells",
         {"", "", "", " tabstops='" + Repeat("1L,", kMaxTabStops - 1) + "2R'"},
         {kGeometry, "", "", " tabstops='" + Repeat("1L,", kMaxTabStops - 1) + "2R'"}},
        {"a tab stop more than a line has cells",
         {"", "", "", " tabstops='" + Repeat("1L,", kMaxTabStops) + "2R'"},
         {""}},
        {"indents with empty items", {"", "", "", " indents=',2,'"}, {kGeometry, "", "", " indents='0,2,0'"}},
        {"negative indent", {"", "", "", " indents='1,-1,0'"}, {""}},
        {"indents of two items", {"", "", "", " indents='1,2'"}, {kGeometry}},
        {"spacing beyond the limit",
         {"", "", "", " spacings='0,0,9999999999'"},
         {kGeometry, "", "", " spacings='0,0,10000'"}},
        {"phrase without b", {"", "", "", "", "<ph t='x' m='C'/>"}, {""}},
        {"phrase with empty b", {"", "", "", "", "<ph b='' t='x' m='C'/>"}, {kGeometry, "", "", "", ""}},
        {"mode of two characters", {"", "", "", "", "<ph b='a' m='12'/>"}, {kGeometry}},
        {"missing mode", {"", "", "", "", "<ph b='a'/>"}, {kGeometry}},
        {"mode given by an entity",
         {"", "", "", "", "<ph b='a' m='&#85;'/>"},
         {kGeometry, "", "", "", "<ph b='a' m='U'/>"}},
        {"modes that arrive only as data",
         {"", "", "", "", "<ph b='a' m='M'/><ph b='b' m='m'/><ph b='c' m='P'/>"},
         {kGeometry, "", "", "", "<ph b='a' m='M'/><ph b='b' m='m'/><ph b='c' m='P'/>"}},
        {"modes the program does not know, kept as read",
         {"", "", "", "", "<ph b='a' m='Z'/><ph b='b' m='&amp;'/>"},
         {kGeometry, "", "", "", "<ph b='a' m='Z'/><ph b='b' m='&amp;'/>"}},
        {"lock 0", {"", "", "", "", "<ph b='a' m='C' f='0'/>"}, {kGeometry}},
        {"lock 2", {"", "", "", "", "<ph b='a' m='C' f='2'/>"}, {kGeometry, "", "", "", "<ph b='a' m='C' f='1'/>"}},
        {"lock overflowing",
         {"", "", "", "", "<ph b='a' m='C' f='99999999999'/>"},
         {kGeometry, "", "", "", "<ph b='a' m='C' f='1'/>"}},
        {"unknown elements, attributes and text",
         {" x='1'", "", "", "", "text<b x='y'><ph b='z'/></b><ph b='a' m='C' q='1'>more<ph b='w'/></ph><!-- c -->"},
         {kGeometry}},
    };
    for (const Case& c : cases) {
        KltFile doc;
        // A step of 4 is neither the default nor a value from the table, so it tells the two
        // outcomes apart: a file that reads without an indent attribute gives 2, and a file that
        // fails leaves the 4 in place.
        RawPageFields(doc).indent = 4;
        bool ok = ReadFromString(doc, FileOf(c.in));
        // The empty string can stand for failure because a file that was read is written with its
        // geometry, so the klt attributes of a successful case are not empty.
        if (c.out.klt.empty()) {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_EQ(WriteToString(doc), NewDocumentFile(4)) << c.what;
            EXPECT_EQ(doc.IndentStep(), 4) << c.what;
        } else {
            EXPECT_TRUE(ok) << c.what;
            EXPECT_EQ(WriteToString(doc), FileOf(c.out)) << c.what;
        }
    }
}

// A file holds only what Page Setup can set: the reader takes the nearest
// geometry the dialog accepts, so that the file still opens and every page
// of it is laid out within the page, headers and footers included.
TEST(DocumentFile, EveryPageOfAReadFileLiesWithinItsPage)
{
    const std::string header = "<header><column><paragraph><ph b='left' m='C'/></paragraph></column>"
                               "<column><paragraph><ph b='centre' m='C'/></paragraph></column>"
                               "<column><paragraph><ph b='right' m='C'/></paragraph></column></header>";
    // Builds n short paragraphs, which take at least n lines in a header or footer. With 31 lines,
    // or 20 in each of the two, the page's 26 lines are exceeded, so the layout has to cut them to
    // stay within the page.
    auto lines = [](int n) {
        std::string list = "<column>";
        for (int i = 0; i < n; ++i)
            list += "<paragraph><ph b='h" + std::to_string(i) + "' m='C'/></paragraph>";
        return list + "</column>";
    };
    // The long phrase has 37 characters. It fits the full 40 cells but has to wrap where the side
    // margins leave a single cell, and there it also spreads the body over several pages.
    const std::string body = "<column><paragraph><ph b='ab' m='C'/></paragraph>"
                             "<paragraph><ph b='a long enough line of braille to wrap' m='C'/></paragraph></column>";
    struct Case {
        const char* what;
        std::string klt;
        std::string section;
        // Width, height, the margins as top, right, bottom and left, then the indent step. One
        // cell and one line must remain for text, and the larger margin of a pair gives way, or
        // the left or top one if they are equal. With 9999 and 3 on 30 cells the right margin
        // becomes 30 - 3 - 1 = 26; with 20 and 20 on 40 cells the left becomes 19. The indent step
        // is held to one less than the width.
        PageGeometry expected;
    } const cases[] = {
        {"a page one cell wide with a right margin of two",
         " width='1' margins=',2,,'",
         header,
         {2, 26, {0, 1, 0, 0}, 1}},
        {"a top margin past a five-line page", " height='5' margins='10000,0,0,0'", "", {40, 5, {4, 0, 0, 0}, 2}},
        {"side margins that reach the width", " margins='0,20,0,20'", header, {40, 26, {0, 20, 0, 19}, 2}},
        {"side margins far past the width", " width='30' margins='0,9999,0,3'", header, {30, 26, {0, 26, 0, 3}, 2}},
        {"top and bottom margins that reach the height", " margins='13,0,13,0'", header, {40, 26, {12, 0, 13, 0}, 2}},
        {"an indent step as wide as the page", " indent='40'", "", {40, 26, {0, 0, 0, 0}, 39}},
        {"a header taller than the page",
         " height='26' margins='1,0,1,0'",
         "<header>" + lines(31) + "</header>",
         {40, 26, {1, 0, 1, 0}, 2}},
        {"a header and a footer that fill the page",
         "",
         "<header>" + lines(20) + "</header><footer>" + lines(20) + "</footer>",
         {40, 26, {0, 0, 0, 0}, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KltFile doc;
        ASSERT_TRUE(ReadFromString(doc, kDecl + "\n<klt version='1.0'" + c.klt + "><section>" + c.section + body +
                                            "</section></klt>"));
        // The first check applies the rule for any valid geometry, the second the exact result.
        // Both are needed, since a reader that fell back to the default page would pass the first.
        EXPECT_EQ(CheckPageGeometry(GeometryOf(doc)), PageGeometryFault::None);
        EXPECT_TRUE(GeometryOf(doc) == c.expected)
            << doc.PageWidth() << "x" << doc.PageHeight() << " margins " << RawPageFields(doc).margins[0] << ","
            << RawPageFields(doc).margins[1] << "," << RawPageFields(doc).margins[2] << ","
            << RawPageFields(doc).margins[3] << " indent " << doc.IndentStep();
        EXPECT_EQ(PageOutsideItsBounds(doc), "");
        // What was read is written as read.
        KltFile copy;
        // Reading the repaired file again must change nothing more, or a document would drift a
        // little with each opening and saving.
        ASSERT_TRUE(ReadFromString(copy, WriteToString(doc)));
        EXPECT_EQ(WriteToString(copy), WriteToString(doc));
    }
}

// The first section, field or paragraph record of a list.
DocNode* FirstOf(DocNode* list, int type)
{
    for (DocNode* n = list; n; n = n->Next())
        if (n->type == type && n->payload)
            return n;
    return nullptr;
}
// This and the two functions after it use the result of FirstOf without a test, so the list given
// must hold a record of that type.
SectionInfo& FirstSection(DocNode* list)
{
    return *FirstOf(list, NODE_SECTION)->AsSection();
}
ColumnInfo& FirstColumn(DocNode* list)
{
    return *FirstOf(list, NODE_COLUMN)->AsColumn();
}
ParagraphInfo& FirstParagraph(DocNode* list)
{
    return *FirstOf(list, NODE_PARAGRAPH)->AsParagraph();
}

// SetPageSize takes the four margins together with the page size and judges them as a whole, so
// the present values are copied and one of them is replaced. The result tells whether the setter
// accepted the new set.
bool SetMargin(KltFile& doc, int index, int value)
{
    int margins[4] = {RawPageFields(doc).margins[0], RawPageFields(doc).margins[1], RawPageFields(doc).margins[2],
                      RawPageFields(doc).margins[3]};
    margins[index] = value;
    return doc.SetPageSize(doc.PageWidth(), doc.PageHeight(), margins);
}

// Every number a document holds, with the setter that takes it (none: the
// field is set directly, as the dialogs will) and where it lives: in the
// document's geometry, or in the first record of a node list.
struct NumberField {
    const char* name;
    int limit;
    bool (*set)(KltFile&, int);
    int& (*geometry)(KltFile&);
    int& (*record)(DocNode*);
};

// Margins are indexed as top, right, bottom and left. The tab stop entry uses the second stop, so
// the document must have at least two in its first paragraph. The rich document has them at 4 and
// 10, and raising the second keeps the stops in ascending order.
const NumberField kNumberFields[] = {
    {"page width", kMaxPageWidth,
     [](KltFile& d, int v) { return d.SetPageSize(v, RawPageFields(d).height, RawPageFields(d).margins); },
     [](KltFile& d) -> int& { return RawPageFields(d).width; }, nullptr},
    {"page height", kMaxPageHeight,
     [](KltFile& d, int v) { return d.SetPageSize(RawPageFields(d).width, v, RawPageFields(d).margins); },
     [](KltFile& d) -> int& { return RawPageFields(d).height; }, nullptr},
    {"top margin", kMaxPageMargin, [](KltFile& d, int v) { return SetMargin(d, 0, v); },
     [](KltFile& d) -> int& { return RawPageFields(d).margins[0]; }, nullptr},
    {"right margin", kMaxPageMargin, [](KltFile& d, int v) { return SetMargin(d, 1, v); },
     [](KltFile& d) -> int& { return RawPageFields(d).margins[1]; }, nullptr},
    {"bottom margin", kMaxPageMargin, [](KltFile& d, int v) { return SetMargin(d, 2, v); },
     [](KltFile& d) -> int& { return RawPageFields(d).margins[2]; }, nullptr},
    {"left margin", kMaxPageMargin, [](KltFile& d, int v) { return SetMargin(d, 3, v); },
     [](KltFile& d) -> int& { return RawPageFields(d).margins[3]; }, nullptr},
    {"indent step", kMaxIndentStep, nullptr, [](KltFile& d) -> int& { return RawPageFields(d).indent; }, nullptr},
    {"page number", kMaxPageNumber, nullptr, nullptr, [](DocNode* l) -> int& { return FirstSection(l).pageNumber; }},
    {"field padding", kMaxFieldPadding, nullptr, nullptr, [](DocNode* l) -> int& { return FirstColumn(l).padding; }},
    {"field width", kMaxFieldWidth, nullptr, nullptr, [](DocNode* l) -> int& { return FirstColumn(l).width; }},
    {"first-line indent", kMaxParagraphIndent, nullptr, nullptr,
     [](DocNode* l) -> int& { return FirstParagraph(l).indents[0]; }},
    {"left indent", kMaxParagraphIndent, nullptr, nullptr,
     [](DocNode* l) -> int& { return FirstParagraph(l).indents[1]; }},
    {"right indent", kMaxParagraphIndent, nullptr, nullptr,
     [](DocNode* l) -> int& { return FirstParagraph(l).indents[2]; }},
    {"spacing before", kMaxParagraphSpacing, nullptr, nullptr,
     [](DocNode* l) -> int& { return FirstParagraph(l).spacings[0]; }},
    {"spacing between", kMaxParagraphSpacing, nullptr, nullptr,
     [](DocNode* l) -> int& { return FirstParagraph(l).spacings[1]; }},
    {"spacing after", kMaxParagraphSpacing, nullptr, nullptr,
     [](DocNode* l) -> int& { return FirstParagraph(l).spacings[2]; }},
    {"tab stop", kMaxTabStop, nullptr, nullptr,
     [](DocNode* l) -> int& { return FirstParagraph(l).tabStops[1]->position; }},
};

int& FieldIn(const NumberField& f, KltFile& doc)
{
    return f.geometry ? f.geometry(doc) : f.record(doc.Head());
}

// Whatever can be set is written and read back unchanged, through the file
// and through the clipboard: the largest value each setter takes, and one
// more put in directly, which is written and read as the largest.
TEST(DocumentFile, EveryNumberAtItsLimitSavesAndReopensEqual)
{
    for (const NumberField& f : kNumberFields) {
        // The limit itself has to survive, and the other two values have to come back as the
        // limit. 1000001 lies well beyond the page sizes, whose limit is 10000, and is one more
        // than the largest page number.
        for (int value : {f.limit, f.limit + 1, 1000001}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(value));
            KltFile doc;
            BuildRichDocument(doc);
            // The largest margin and indent step leave a cell and a line of
            // text on the largest page.
            const int none[4] = {0, 0, 0, 0};
            // The entries have no mark for width and height, so they are recognised by the address
            // of the field. Those two can stay on the 32 by 25 page, because a larger size leaves
            // the existing margins valid.
            if (f.geometry && &FieldIn(f, doc) != &RawPageFields(doc).width &&
                &FieldIn(f, doc) != &RawPageFields(doc).height) {
                ASSERT_TRUE(doc.SetPageSize(kMaxPageWidth, kMaxPageHeight, none));
            }
            if (f.set) {
                EXPECT_EQ(f.set(doc, value), value == f.limit);
            }
            // Assigned directly even where a setter exists, since the setter has just refused the
            // values beyond the limit. The layout is then rebuilt by hand, as a plain assignment
            // doesn't do it.
            FieldIn(f, doc) = value;
            doc.Relayout();
            std::string file = WriteToString(doc);
            KltFile copy;
            ASSERT_TRUE(ReadFromString(copy, file));
            EXPECT_EQ(FieldIn(f, copy), f.limit);
            EXPECT_EQ(WriteToString(copy), file);

            // The clipboard carries nodes and no page geometry, so fields of the geometry have
            // nothing to check there.
            if (!f.record)
                continue;
            ByteString xml;
            // Starts after the start marker, so the chain begins at the first section. The nodes
            // that come back belong to this test, which frees them below. FirstOf examines the
            // very node it is given, so it finds a record at the head of the chain too.
            SerializeNodes(xml, doc.Head()->Next());
            DocNode* chain = DeserializeNodes(xml);
            ASSERT_NE(chain, nullptr);
            EXPECT_EQ(f.record(chain), f.limit);
            FreeNodeList(chain);
        }
    }
}

TEST(DocumentFile, MissingLevelsGetDefaultContent)
{
    // Defaults are filled in level by level: a section gets a field, a field gets a paragraph, and
    // the paragraph's empty phrase isn't written. What was given is kept, such as the width of 3.
    // An empty header stays empty and gets no default field. The last header of a section wins
    // even when it follows a field, and it is written before the fields.
    struct Case {
        const char* what;
        std::string body;
        std::string written;
    } cases[] = {
        {"no section", "", "\n<section>\n<column>\n<paragraph></paragraph></column></section>"},
        {"section without columns", "\n<section pagebreak='after'><header/></section>",
         "\n<section pagebreak='after'>\n<header></header>\n<column>\n<paragraph></paragraph></column></section>"},
        {"column without paragraphs", "\n<section>\n<column width='3'/></section>",
         "\n<section>\n<column width='3'>\n<paragraph></paragraph></column></section>"},
        {"paragraph without phrases", "\n<section>\n<column>\n<paragraph/></column></section>",
         "\n<section>\n<column>\n<paragraph></paragraph></column></section>"},
        {"a later header replaces an earlier one",
         "\n<section><header><column><paragraph><ph b='1'/></paragraph></column></header>"
         "<column/><header><column><paragraph><ph b='2' m='C'/></paragraph></column></header></section>",
         "\n<section>\n<header>\n<column>\n<paragraph><ph b='2' m='C'/></paragraph></column></header>"
         "\n<column>\n<paragraph></paragraph></column></section>"},
    };
    for (const Case& c : cases) {
        KltFile doc;
        std::string head = kDecl + "\n<klt version='1.0' width='40' height='26' indent='2'>";
        ASSERT_TRUE(ReadFromString(doc, head + c.body + "</klt>")) << c.what;
        EXPECT_EQ(WriteToString(doc), head + c.written + "</klt>") << c.what;
    }
}

TEST(DocumentFile, DamagedInputLeavesANewDocument)
{
    // Some of these look nearly right: "kltx" begins with the proper root name, and two complete
    // roots follow each other. The bytes C0 80 are an overlong form of NUL and fail the file,
    // although other broken bytes are just removed. The last case gives its length of 14, because
    // a string made from the literal alone would end after nine characters at its NUL.
    const std::string cases[] = {
        "",
        "   ",
        "<?xml version=\"1.0\"?>",
        "<kltx version='1.0'/>",
        "<klt version='1.0'>\n<section>",
        "<klt version='1.0'></section></klt>",
        "<klt version='1.0'><section></column></klt>",
        // Skipped elements close as strictly as read ones.
        "<klt><e></f></klt>",
        "<klt><section><x><y></x></y></section></klt>",
        "<klt><section><x><y/></y></section></klt>",
        "<klt><section><column><paragraph><ph b='a'><q></r></ph></paragraph></column></section></klt>",
        "<klt version='1.0'/><klt version='1.0'/>",
        "<klt width=40/>",
        "<klt b='\xc0\x80'/>",
        std::string("<klt b='a\0b'/>", 14),
    };
    for (const std::string& text : cases) {
        KltFile doc;
        // Starting from a full document shows that a failed read discards the old content and
        // doesn't merely leave an already new document alone. The indent step of 3 is what remains
        // of it.
        BuildRichDocument(doc);
        int before = doc.GetGeneration();
        EXPECT_FALSE(ReadFromString(doc, text)) << text;
        EXPECT_EQ(WriteToString(doc), NewDocumentFile(3)) << text;
        EXPECT_EQ(doc.IndentStep(), 3) << text;
        EXPECT_GT(doc.GetGeneration(), before) << text;
    }
}

TEST(DocumentFile, ChunkBoundariesNeverSplitACharacter)
{
    const std::string zhong = "中";
    // The reader takes 16384 bytes at a time. The filler makes the three-byte character begin at
    // 16384 - split, so one or two of its bytes end the first chunk and the rest open the second.
    // They have to be joined again before parsing, or they would be removed as invalid.
    for (size_t split = 1; split <= 2; ++split) {
        // The first chunk ends after the split-th byte of the character.
        std::string xml = kDecl + "\n<klt version='1.0' width='40' height='26' indent='2'>"
                                  "\n<section>\n<column>\n<paragraph><ph b='ab' t='";
        xml += std::string(16384 - split - xml.size(), 'x') + zhong + std::string(100, 'y');
        xml += "' m='C'/></paragraph></column></section></klt>";
        KltFile doc;
        ASSERT_TRUE(ReadFromString(doc, xml));
        EXPECT_EQ(WriteToString(doc), xml);
    }

    // Exactly 16384 bytes ending in a three-byte character: it is carried and
    // the next read, of 0 bytes, ends the file.
    std::string xml = kDecl + "\n<klt version='1.0' width='40' height='26' indent='2'>";
    // The file ends in an open comment, which the blanks and the closing mark complete. The blanks
    // are counted so that the character after the comment takes up bytes 16382 to 16384.
    std::string body = "\n<section>\n<column>\n<paragraph></paragraph></column></section></klt><!--";
    std::string close = "-->";
    xml += body + std::string(16384 - xml.size() - body.size() - close.size() - zhong.size(), ' ') + close;
    xml += zhong;
    ASSERT_EQ(xml.size(), 16384u);
    KltFile doc;
    StringInput in(xml);
    int last = 0;
    doc.SetReadProgress([](void* data, int value) { *static_cast<int*>(data) = value; }, &last);
    // Text after the root is no element, so the file reads.
    EXPECT_TRUE(doc.ReadXml(in));
    // The first read returns the full chunk and the second returns nothing. The progress value
    // counts bytes taken from the input, so it includes the three that were carried over.
    EXPECT_EQ(in.reads, 2);
    EXPECT_EQ(last, 16384);
}

TEST(DocumentFile, InvalidUtf8IsRemovedBeforeParsing)
{
    Shape in;
    // FF can't start a character, C3 lacks its second byte and E4 B8 lacks its third. Just those
    // bytes go: the y after C3 is kept, as it is a character of its own and not part of the broken
    // one.
    in.phrases = "<ph b='ab' t='x\xff\xc3y\xe4\xb8z' m='C'/>";
    KltFile doc;
    ASSERT_TRUE(ReadFromString(doc, FileOf(in)));
    Shape out{kGeometry};
    out.phrases = "<ph b='ab' t='xyz' m='C'/>";
    EXPECT_EQ(WriteToString(doc), FileOf(out));
}

TEST(DocumentFile, ProgressReportsBytesReadAndNodesWritten)
{
    KltFile doc;
    BuildRichDocument(doc);
    std::string xml = WriteToString(doc);
    std::vector<int> written;
    doc.SetWriteProgress([](void* data, int value) { static_cast<std::vector<int>*>(data)->push_back(value); },
                         &written);
    // The file was written once before the callback was set, so the vector holds the reports of
    // this second run alone. There is one report for each node of the main list, both markers
    // included, with values counting up from 1. The nodes of headers and footers aren't reported.
    WriteToString(doc);
    int nodes = 0;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        ++nodes;
    ASSERT_EQ(written.size(), static_cast<size_t>(nodes));
    for (int i = 0; i < nodes; ++i)
        EXPECT_EQ(written[i], i + 1);

    std::vector<int> read;
    KltFile copy;
    copy.SetReadProgress([](void* data, int value) { static_cast<std::vector<int>*>(data)->push_back(value); }, &read);
    ASSERT_TRUE(ReadFromString(copy, xml));
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), static_cast<int>(xml.size()));
}

// An output that takes a number of bytes and then fails.
class FailingOutput final : public KltOutput {
public:
    explicit FailingOutput(int room) : room_(room) {}
    bool Write(const void*, int n) override
    {
        // The room goes on falling after it is used up, so later writes fail too. Reaching exactly
        // 0 still counts as success, which is why the test below fails with one byte less than the
        // file and passes with its full size.
        room_ -= n;
        return room_ >= 0;
    }

private:
    int room_;
};

TEST(DocumentFile, WriteReportsAFailedOutput)
{
    KltFile doc;
    BuildRichDocument(doc);
    FailingOutput full(static_cast<int>(kRichDocument.size()) - 1);
    EXPECT_FALSE(doc.WriteXml(full));
    FailingOutput room(static_cast<int>(kRichDocument.size()));
    EXPECT_TRUE(doc.WriteXml(room));
}

TEST(DocumentFile, NulBytesAreNeverWrittenSoTheFileStaysReadable)
{
    KltFile doc;
    // A new document ends in an empty phrase just before the end marker, and the bytes go there
    // with an explicit length. The NUL is dropped on writing, giving 'ab'. The text stays empty
    // and so differs from the braille, hence the t=''. Had the NUL been written, the reader would
    // refuse the file.
    doc.Tail()->Prev()->AsPhrase()->braille.AssignBytes("a\0b", 3);
    std::string xml = WriteToString(doc);
    EXPECT_NE(xml.find("<ph b='ab' t='' m='C'/>"), std::string::npos);
    KltFile copy;
    EXPECT_TRUE(ReadFromString(copy, xml));
}

TEST(DocumentFile, SaveAndOpenPlainFiles)
{
    TempFolder folder;
    std::string path = folder.Path("doc.klt");
    KltFile doc;
    BuildRichDocument(doc);
    ASSERT_TRUE(doc.Save(path.c_str()));
    EXPECT_EQ(ReadFileBytes(path), kRichDocument);
    // The document has to be the only entry, so whatever else saving may create beside it must be
    // gone afterwards.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.klt"});

    KltFile copy;
    EXPECT_TRUE(copy.Open(path.c_str()));
    EXPECT_EQ(WriteToString(copy), kRichDocument);

    // The copy holds the rich document at this point, so the failed opening has to clear it, and
    // the step of 3 that it read stays. Further down, saving doesn't create a folder that isn't
    // there.
    EXPECT_FALSE(copy.Open(folder.Path("missing.klt").c_str()));
    EXPECT_EQ(WriteToString(copy), NewDocumentFile(3));
    WriteFileBytes(path, "<klt");
    EXPECT_FALSE(copy.Open(path.c_str()));
    EXPECT_EQ(WriteToString(copy), NewDocumentFile(3));
    EXPECT_FALSE(copy.Save(folder.Path("missing/doc.klt").c_str()));
}

TEST(DocumentFile, FailedSaveLeavesThePreviousFile)
{
    TempFolder folder;
    std::string path = folder.Path("doc.klt");
    WriteFileBytes(path, kNewDocument);
    KltFile doc;
    BuildRichDocument(doc);

    // The rich document is far longer than 100 bytes, so the write breaks off part way. The old
    // file has to keep its bytes and no half-written one may stay in the folder.
    EXPECT_FALSE(UnderFileSizeLimit(100, [&] { return doc.Save(path.c_str()); }));
    EXPECT_EQ(ReadFileBytes(path), kNewDocument);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"doc.klt"});
}

TEST(DocumentFile, GzipRoundTrip)
{
    KltFile doc;
    BuildRichDocument(doc);
    wxMemoryOutputStream mem;
    {
        wxZlibOutputStream zip(mem, 9, wxZLIB_GZIP);
        ZlibOutput out(zip);
        ASSERT_TRUE(doc.WriteXml(out));
        // Closing writes the last compressed data and the gzip trailer into the memory stream, so
        // it must come before the length is taken. The block also ends the compressor before its
        // output is used.
        ASSERT_TRUE(zip.Close());
    }
    std::string gz(mem.GetLength(), '\0');
    mem.CopyTo(&gz[0], gz.size());
    EXPECT_EQ(gz.substr(0, 2), "\x1f\x8b");

    wxMemoryInputStream source(gz.data(), gz.size());
    wxZlibInputStream unzip(source, wxZLIB_AUTO);
    StreamInput in(unzip);
    KltFile copy;
    ASSERT_TRUE(copy.ReadXml(in));
    EXPECT_EQ(WriteToString(copy), kRichDocument);
}

// Line feeds and form feeds are part of braille, and no other byte a phrase
// may hold is changed on the way through a file either.
TEST(DocumentFile, EveryAsciiByteOfAPhraseSurvivesWritingAndReading)
{
    KltFile doc;
    Phrase* phrase = doc.Tail()->Prev()->AsPhrase();
    // Starts at 1 because a NUL isn't written, and stops before 0x80 because a lone higher byte
    // isn't valid UTF-8. Tabs and line ends are the hard ones: an XML parser turns them into
    // blanks in an attribute value unless they are written as character references.
    for (int c = 1; c < 0x80; ++c)
        phrase->braille.AppendChar(static_cast<char>(c));
    phrase->text = phrase->braille;
    // With equal braille and text the file would leave out the t attribute. The added character
    // makes them differ, so both attributes carry the full range of bytes.
    phrase->text.InsertCString(0, "中");
    KltFile copy;
    ASSERT_TRUE(ReadFromString(copy, WriteToString(doc)));
    const Phrase* read = copy.Tail()->Prev()->AsPhrase();
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->braille == phrase->braille);
    EXPECT_TRUE(read->text == phrase->text);
}

TEST(DocumentFile, DamagedCompressedFileFailsEvenWhenItsXmlIsWhole)
{
    const std::string gz = Gzip(kNewDocument);
    std::string badChecksum = gz;
    // A gzip stream ends in eight bytes, four of checksum and four of length. This changes the
    // first checksum byte, and the next case cuts off the length. In both the XML arrives
    // complete, so the reader has to look at the state of the stream at the end and not just at
    // the parser. The third case also loses part of the data.
    badChecksum[gz.size() - 8] ^= 0x55;
    const std::string cases[] = {badChecksum, gz.substr(0, gz.size() - 4), gz.substr(0, gz.size() / 2)};
    wxLogNull quiet;
    for (const std::string& bytes : cases) {
        wxMemoryInputStream source(bytes.data(), bytes.size());
        wxZlibInputStream unzip(source, wxZLIB_AUTO);
        StreamInput in(unzip);
        KltFile doc;
        BuildRichDocument(doc);
        EXPECT_FALSE(doc.ReadXml(in)) << bytes.size();
        EXPECT_EQ(WriteToString(doc), NewDocumentFile(3));
    }
}

TEST(DocumentFile, CompressedBombFailsCleanly)
{
    std::string xml = kNewDocument;
    // The last six bytes are "</klt>", so a megabyte of blanks goes in front of the closing tag,
    // where XML allows them. The document would read normally; what stops it is the limit of half
    // a megabyte given to StreamInput below.
    xml.insert(xml.size() - 6, std::string(1 << 20, ' '));
    std::string gz = Gzip(xml);
    wxMemoryInputStream source(gz.data(), gz.size());
    wxZlibInputStream unzip(source, wxZLIB_AUTO);
    StreamInput in(unzip, 1 << 19);
    KltFile doc;
    BuildRichDocument(doc);
    EXPECT_FALSE(doc.ReadXml(in));
    EXPECT_EQ(WriteToString(doc), NewDocumentFile(3));
}

// Reads gzip bytes as the program opens a compressed document file.
bool ReadGzip(KltFile& doc, const std::string& gz)
{
    wxLogNull quiet;
    wxMemoryInputStream source(gz.data(), gz.size());
    // Each stream reads from the one before it and the first points into gz, so they must stay in
    // this order and within the life of gz. No size limit is given here, so StreamInput uses its
    // default.
    wxZlibInputStream unzip(source, wxZLIB_AUTO);
    StreamInput in(unzip);
    return doc.ReadXml(in);
}

// A file of one section holding the fields, or one field holding the paragraphs.
std::string SectionOf(const std::string& columns, const std::string& klt = "")
{
    return kDecl + "\n<klt version='1.0'" + klt + ">\n<section>" + columns + "</section></klt>";
}
std::string FieldOf(const std::string& paragraphs, const std::string& klt = "")
{
    return SectionOf("\n<column>" + paragraphs + "</column>", klt);
}

// Small files that would build or lay out far more than any real book are
// refused as a damaged file is, before they take memory in proportion.
TEST(DocumentFile, FilesBeyondTheDocumentLimitsAreRefused)
{
    // The sizes multiply: 2,500 paragraphs with 10,000 lines before and after ask for 50 million
    // lines, and 100,000 one-cell lines with 10,000 between them for nearly a billion. The number
    // of paragraphs with tab stops is rounded up by one, so the stops together exceed
    // kMaxDocumentNodes though the paragraphs alone don't. gzipAtMost shows how small such a file
    // can be.
    struct Case {
        const char* what;
        std::string xml;
        size_t gzipAtMost;
    } const cases[] = {
        {"2,500 paragraphs with spacings of 10,000",
         FieldOf(Repeat("<paragraph spacings='10000,10000,10000'><ph b='a'/></paragraph>", 2500)), 1000},
        {"7.4 million empty fields", SectionOf(Repeat("<column/>", 7400000)), 140000},
        {"100,000 lines with spacings between them",
         FieldOf("<paragraph spacings='0,10000,0'>" + Repeat("<ph b='a'/>", 100000) + "</paragraph>", " width='1'"),
         3000},
        {"tab stops, each taking memory as a node does",
         FieldOf(Repeat("<paragraph tabstops='" + Repeat("1L,", kMaxTabStops - 1) + "1L'><ph b='a'/></paragraph>",
                        kMaxDocumentNodes / kMaxTabStops + 1)),
         40000},
        {"headers with spacings",
         Repeat("<section><header><column><paragraph spacings='10000,0,10000'><ph b='a'/></paragraph></column>"
                "</header></section>",
                100),
         1000},
    };
    for (const Case& c : cases) {
        std::string xml = c.xml;
        // The case with headers needs many sections, which SectionOf can't build, so it comes
        // without a root and gets it here.
        if (xml.compare(0, kDecl.size(), kDecl) != 0)
            xml = kDecl + "<klt>" + xml + "</klt>";
        std::string gz = Gzip(xml);
        EXPECT_LE(gz.size(), c.gzipAtMost) << c.what;
        KltFile doc;
        BuildRichDocument(doc);
        EXPECT_FALSE(ReadGzip(doc, gz)) << c.what;
        EXPECT_EQ(WriteToString(doc), NewDocumentFile(3)) << c.what;
    }
}

// n attributes that no element of the format names, which a reader ignores.
std::string UnknownAttributes(int n)
{
    // The name x is repeated in one tag. XML wants attribute names to be unique, but the reader
    // accepts the repetition, as the tests show by reading a tag that is exactly at the limit.
    return Repeat(" x='1'", n);
}

// The parser's time for one tag grows with the square of its attributes: a
// tag with more than any element of the format carries is refused before the
// parser reads it, on whatever element it stands, while tags up to the limit
// read as before.
TEST(DocumentFile, ATagOfFarMoreAttributesThanAnElementCarriesIsRefused)
{
    // Files of one phrase "a", attributes in place of "@" to make the tag's
    // own (own of them already there) n in all.
    const struct {
        const char* shape;
        int own;
    } shapes[] = {
        {"<klt@><section><column><paragraph><ph b='a'/></paragraph></column></section></klt>", 0},
        {"<klt><section@><column><paragraph><ph b='a'/></paragraph></column></section></klt>", 0},
        {"<klt><section><header@/><column><paragraph><ph b='a'/></paragraph></column></section></klt>", 0},
        {"<klt><section><footer@></footer><column><paragraph><ph b='a'/></paragraph></column></section></klt>", 0},
        {"<klt><section><column@><paragraph><ph b='a'/></paragraph></column></section></klt>", 0},
        {"<klt><section><column><paragraph@><ph b='a'/></paragraph></column></section></klt>", 0},
        {"<klt><section><column><paragraph><ph b='a'@/></paragraph></column></section></klt>", 1},
        {"<klt><section><column><paragraph><ph b='a'/><x@/></paragraph></column></section></klt>", 0},
        {"<klt><section><column><paragraph><ph b='a'/><x><y@></y></x></paragraph></column></section></klt>", 0},
    };
    for (const auto& s : shapes) {
        const std::string shape = s.shape;
        const size_t at = shape.find('@');
        // The tag gets n attributes in all, counting its own: for the phrase, which already has b,
        // n - 1 are added. One run is exactly at the limit and the other one past it.
        for (int n : {kMaxXmlAttributes, kMaxXmlAttributes + 1}) {
            KltFile doc;
            BuildRichDocument(doc);
            bool read =
                ReadFromString(doc, kDecl + shape.substr(0, at) + UnknownAttributes(n - s.own) + shape.substr(at + 1));
            if (n <= kMaxXmlAttributes) {
                EXPECT_TRUE(read) << shape;
                // Four steps from the start marker lead over section, field and paragraph to the
                // phrase. The path holds for the shapes with a header or footer too, as those
                // lists hang from the section record and not in the main list.
                EXPECT_STREQ(doc.Head()->Next()->Next()->Next()->Next()->AsPhrase()->braille.Data(), "a") << shape;
            } else {
                EXPECT_FALSE(read) << shape;
                EXPECT_EQ(WriteToString(doc), NewDocumentFile(3)) << shape;
            }
        }
    }
}

// The parser takes blanks, tabs and line ends on either side of "=", and
// values in either quote: a tag of attributes written so is held to the same
// limit, and one within it reads as before.
TEST(DocumentFile, AttributesWithBlanksAroundTheirEqualsSignsCountTowardsTheLimit)
{
    for (const AttributeSpacing& s : kAttributeSpacings) {
        for (int n : {kMaxXmlAttributes, kMaxXmlAttributes + 1}) {
            KltFile doc;
            BuildRichDocument(doc);
            bool read =
                ReadFromString(doc, FieldOf("<paragraph><ph" + SpacedAttributes(s, "b", "a", n) + "/></paragraph>"));
            if (n <= kMaxXmlAttributes) {
                EXPECT_TRUE(read) << s.what;
                EXPECT_STREQ(doc.Head()->Next()->Next()->Next()->Next()->AsPhrase()->braille.Data(), "a") << s.what;
            } else {
                EXPECT_FALSE(read) << s.what;
                EXPECT_EQ(WriteToString(doc), NewDocumentFile(3)) << s.what;
            }
        }
    }
}

// The reported files: one phrase of 60,000 attributes, a kilobyte or two
// compressed, which the parser alone took seconds over, with and without
// blanks around the attributes' "=".
TEST(DocumentFile, ASmallCompressedAttributeFloodIsRefused)
{
    std::vector<std::string> floods = {" b='a'" + UnknownAttributes(60000)};
    for (const AttributeSpacing& s : kAttributeSpacings)
        floods.push_back(SpacedAttributes(s, "b", "a", 60000));
    for (const std::string& flood : floods) {
        const std::string gz = Gzip(FieldOf("<paragraph><ph" + flood + "/></paragraph>"));
        EXPECT_LT(gz.size(), 4096u) << flood.substr(0, 20);
        KltFile doc;
        BuildRichDocument(doc);
        EXPECT_FALSE(ReadGzip(doc, gz)) << flood.substr(0, 20);
        EXPECT_EQ(WriteToString(doc), NewDocumentFile(3)) << flood.substr(0, 20);
    }
}

// Attributes are counted where the parser reads tags: text, comments,
// sections of character data, declarations and attribute values hold none,
// and none of them hides the tags after it.
TEST(DocumentFile, AttributesCountOnlyInTags)
{
    const std::string many = UnknownAttributes(kMaxXmlAttributes + 1);
    // The same flood in double quotes, so that it can stand inside a value in apostrophes without
    // ending it.
    const std::string manyQuoted = Repeat(" x=\"1\"", kMaxXmlAttributes + 1);
    // Two attributes and these make one more than the limit.
    const std::string rest = UnknownAttributes(kMaxXmlAttributes - 1);
    // The cases that read hold the flood where no tag is. Those that fail put a real flooded tag
    // behind something that could mislead a counter about where it ends, such as an apostrophe in
    // a comment or a ">" inside a value; the counter has to find the end just where the parser
    // does.
    struct Case {
        const char* what;
        std::string inside;  // after the paragraph's phrase
        bool read;
    } const cases[] = {
        {"comment", "<!--<x" + many + "/> -->", true},
        {"character data", "<![CDATA[<x" + many + "/> ]] ]>]]>", true},
        {"processing instruction", "<?x" + many + "?>", true},
        {"declaration", "<!x" + many + ">", true},
        {"text", "x=' y='&lt; x=" + many, true},
        {"value in double quotes", "<x y=\"<x" + many + "\"/>", true},
        {"value in apostrophes", "<x y='<x" + manyQuoted + "'/>", true},
        {"flood after a comment with markup", "<!-- <x y=' --><x" + many + "/>", false},
        {"flood after character data", "<![CDATA[ ]>]] ]]><x" + many + "/>", false},
        {"flood after a closing tag with blanks", "<x></x  ><x" + many + "/>", false},
        {"flood after values with markup", "<x y='<z>' z=\"'/>\"" + rest + "/>", false},
        {"flood without blanks between attributes", "<x y=''" + Repeat("x=''", kMaxXmlAttributes) + "/>", false},
        // The parser ends a section of character data at "]]>" only where
        // no bracket stands two before it ("]]]>" does not end it).
        {"character data after three brackets", "<![CDATA[ ]]]><x" + many + "/> ]]]]> ]]>", true},
        {"flood after character data that three brackets did not end", "<![CDATA[ ]]]><x y='>]]><x" + manyQuoted + "/>",
         false},
    };
    for (const Case& c : cases) {
        KltFile doc;
        EXPECT_EQ(ReadFromString(doc, FieldOf("<paragraph><ph b='a'/>" + c.inside + "</paragraph>")), c.read) << c.what;
    }
}

// A document laid out to exactly as many line entries as the limit allows
// still opens; one more line is refused.
TEST(DocumentFile, ADocumentAtTheLineLimitOpens)
{
    // Each paragraph takes 9,999 spacing lines and its text line; tall pages
    // keep the page records few.
    const std::string atLimit =
        Repeat("<paragraph spacings='9999,0,0'><ph b='a'/></paragraph>", kMaxDocumentLines / 10000);
    KltFile doc;
    ASSERT_TRUE(ReadFromString(doc, FieldOf(atLimit, " height='10000'")));
    EXPECT_EQ(doc.LineCount(), kMaxDocumentLines);
    EXPECT_EQ(doc.MeasureFileSize().lines, kMaxDocumentLines);
    // The added paragraph has no spacing and takes one line, the smallest possible step past the
    // limit. The new document left behind has the default step of 2, because the file read before
    // it named none.
    EXPECT_FALSE(ReadFromString(doc, FieldOf(atLimit + "<paragraph><ph b='a'/></paragraph>", " height='10000'")));
    EXPECT_EQ(WriteToString(doc), kNewDocument);
}

}  // namespace
