#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/doc_fixture.h"
#include "dialogs/kalto_number_field.h"
#include "dialogs/kalto_section_rules.h"
#include "document/kalto_header.h"
#include "document/kalto_klt_file.h"
#include "document/kalto_limits.h"

namespace {

std::string Texts(const DocNode* list)
{
    ByteString left, centre, right;
    GetHeaderTexts(list, left, centre, right);
    return std::string(left.Data()) + "|" + centre.Data() + "|" + right.Data();
}

TEST(SectionRules, ASingleSectionShowsItsOwnValues)
{
    SectionInfo values;
    SectionInfo mask;
    values.pageBreak = PAGE_BREAK_AFTER;
    values.pageNumber = 5;
    values.header = MakeHeaderList("", "$page", "");
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    EXPECT_EQ(controls.checkState, SECTION_CHECK_ON);
    EXPECT_TRUE(PageNumberFieldEnabled(controls.checkState));
    EXPECT_STREQ(controls.pageNumberText.Data(), "5");
    EXPECT_EQ(controls.pageBreakButton, 2);
    EXPECT_EQ(controls.headerButton, LIST_BUTTON_CUSTOM);
    EXPECT_EQ(controls.footerButton, LIST_BUTTON_FROM_PREVIOUS);
    EXPECT_TRUE(PreviewEnabled(controls.headerButton));
    EXPECT_FALSE(PreviewEnabled(controls.footerButton));
    // The working lists are copies: the caller's records stay its own.
    EXPECT_NE(model.WorkingList(false), values.header);
    EXPECT_EQ(Texts(model.WorkingList(false)), "|$page|");
    EXPECT_EQ(Texts(model.WorkingList(true)), "||");
}

TEST(SectionRules, ThePreviewShowsPageOneOfACustomHeader)
{
    KltFile document;
    document.New();
    SectionInfo values;
    SectionInfo mask;
    values.header = MakeHeaderList("", "$page", "");
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);

    ByteString preview("stale");
    model.RenderPreview(document, false, controls.headerButton, preview);
    std::string text = preview.Data();
    EXPECT_EQ(text.find("$page"), std::string::npos) << text;
    EXPECT_NE(text.find('1'), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');

    model.RenderPreview(document, true, controls.footerButton, preview);
    EXPECT_EQ(preview.Length(), 0);
    model.RenderPreview(document, false, LIST_BUTTON_UNSPECIFIED, preview);
    EXPECT_EQ(preview.Length(), 0);
}

TEST(SectionRules, PageBreakButtonsAndCodes)
{
    for (int button = 0; button <= kPageBreakUnspecifiedButton; ++button) {
        SectionDialogModel model;
        SectionInfo values;
        SectionInfo mask;
        SectionControls controls = model.Load(values, mask);
        controls.pageBreakButton = button;
        model.Store(controls, values, mask);
        EXPECT_EQ(values.pageBreak, button & 3) << button;
        EXPECT_EQ(mask.pageBreak, button >> 2) << button;
        EXPECT_EQ(model.Load(values, mask).pageBreakButton, button) << button;
    }
    // No button selected leaves both records as they were.
    SectionDialogModel model;
    SectionInfo values;
    SectionInfo mask;
    SectionControls controls = model.Load(values, mask);
    values.pageBreak = 3;
    mask.pageBreak = 1;
    controls.pageBreakButton = -1;
    model.Store(controls, values, mask);
    EXPECT_EQ(values.pageBreak, 3);
    EXPECT_EQ(mask.pageBreak, 1);
}

TEST(SectionRules, PageNumberByCheckState)
{
    const struct {
        int state;
        const char* text;
        int number;
        int mask;
    } cases[] = {
        {SECTION_CHECK_UNDETERMINED, "9", 0, 1}, {SECTION_CHECK_OFF, "9", 0, 0},
        {SECTION_CHECK_ON, "0", 0, 0},           {SECTION_CHECK_ON, "abc", 0, 0},
        {SECTION_CHECK_ON, "-3", 0, 0},          {SECTION_CHECK_ON, " 7", 7, 0},
        {SECTION_CHECK_ON, "12abc", 12, 0},      {SECTION_CHECK_ON, "99999999999", kMaxPageNumber, 0},
    };
    for (const auto& c : cases) {
        SectionDialogModel model;
        SectionInfo values;
        SectionInfo mask;
        SectionControls controls = model.Load(values, mask);
        controls.checkState = c.state;
        controls.pageNumberText = c.text;
        model.Store(controls, values, mask);
        EXPECT_EQ(values.pageNumber, c.number) << c.state << " \"" << c.text << '"';
        EXPECT_EQ(mask.pageNumber, c.mask) << c.state << " \"" << c.text << '"';
    }
    SectionInfo values;
    SectionInfo mask;
    mask.pageNumber = 1;
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    EXPECT_EQ(controls.checkState, SECTION_CHECK_UNDETERMINED);
    EXPECT_FALSE(PageNumberFieldEnabled(controls.checkState));
    EXPECT_STREQ(controls.pageNumberText.Data(), "0");
}

TEST(SectionRules, ARestartBeyondTheLargestPageNumberIsRefused)
{
    SectionControls controls{SECTION_CHECK_ON, ByteString(), 0, 0, 0};
    controls.pageNumberText = FieldNumberText(kMaxPageNumber);
    EXPECT_FALSE(ValidateSectionControls(controls));
    controls.pageNumberText = "2147483648";
    RuleMessage message = ValidateSectionControls(controls);
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, "New page number cannot be greater than %d.");
    EXPECT_EQ(message.args[0], kMaxPageNumber);
    controls.checkState = SECTION_CHECK_OFF;
    EXPECT_FALSE(ValidateSectionControls(controls));
}

TEST(SectionRules, SectionsThatDifferComeBackUnspecified)
{
    SectionInfo values;
    SectionInfo mask;
    mask.pageBreak = 1;
    mask.header = DocNode::InitMarker(false);
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    EXPECT_EQ(controls.pageBreakButton, kPageBreakUnspecifiedButton);
    EXPECT_EQ(controls.headerButton, LIST_BUTTON_UNSPECIFIED);
    EXPECT_FALSE(PreviewEnabled(controls.headerButton));

    SectionInfo outValues;
    SectionInfo outMask;
    model.Store(controls, outValues, outMask);
    EXPECT_EQ(outValues.pageBreak, 0);
    EXPECT_EQ(outMask.pageBreak, 1);
    EXPECT_EQ(outValues.header, nullptr);
    ASSERT_NE(outMask.header, nullptr);
    EXPECT_EQ(outMask.header->type, NODE_START);
    EXPECT_EQ(outMask.footer, nullptr);
    EXPECT_EQ(outValues.footer, nullptr);
}

TEST(SectionRules, CustomGivesACopyOfTheWorkingList)
{
    // With a header of its own, Custom after Unspecified gives that header.
    SectionInfo values;
    SectionInfo mask;
    values.header = MakeHeaderList("a", "", "b");
    mask.header = DocNode::InitMarker(false);
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    controls.headerButton = LIST_BUTTON_CUSTOM;
    SectionInfo outValues;
    SectionInfo outMask;
    model.Store(controls, outValues, outMask);
    ASSERT_NE(outValues.header, nullptr);
    EXPECT_NE(outValues.header, model.WorkingList(false));
    EXPECT_TRUE(NodeListsEqual(outValues.header, values.header));
    EXPECT_EQ(outMask.header, nullptr);

    // Without one, an empty header of three parts.
    controls.footerButton = LIST_BUTTON_CUSTOM;
    model.Store(controls, outValues, outMask);
    EXPECT_EQ(Texts(outValues.footer), "||");
}

TEST(SectionRules, AnEditedHeaderIsReturnedOnlyWhileCustom)
{
    SectionInfo values;
    SectionInfo mask;
    SectionDialogModel model;
    SectionControls controls = model.Load(values, mask);
    model.SetTexts(false, "left", "", "page $page\nsecond");
    controls.headerButton = LIST_BUTTON_CUSTOM;
    ByteString left, centre, right;
    model.GetTexts(false, left, centre, right);
    EXPECT_STREQ(right.Data(), "page $page\nsecond");

    model.Store(controls, values, mask);
    EXPECT_EQ(Texts(values.header), "left||page $page\nsecond");

    // Switched back to From Previous, the result has no header; the records'
    // old lists are freed (the sanitizer reports a leak otherwise).
    controls.headerButton = LIST_BUTTON_FROM_PREVIOUS;
    model.Store(controls, values, mask);
    EXPECT_EQ(values.header, nullptr);
    EXPECT_EQ(mask.header, nullptr);
    EXPECT_EQ(Texts(model.WorkingList(false)), "left||page $page\nsecond");
}

// Lines of n one-cell rows ("a", "b", ...), for as many pages as wanted.
std::string Paragraphs(int n)
{
    std::string lines;
    for (int i = 0; i < n; ++i)
        lines += "P : " + std::string(1, static_cast<char>('a' + i % 26)) + "\n";
    return lines;
}

TEST(SectionRules, AHeaderAndFooterMustLeaveAPageALineOfText)
{
    // A page of 26 lines with margins of 1 above and below: 23 lines at most
    // for the header and footer together.
    KltFile document;
    BuildDocument(document, "S\nF\nP : a\n");
    RawPageFields(document).height = 26;
    RawPageFields(document).margins[KltFile::MARGIN_TOP] = 1;
    RawPageFields(document).margins[KltFile::MARGIN_BOTTOM] = 1;
    const char* kTooTall = "The header and footer take %d lines, more than the %d a page can give them.";
    const struct {
        const char* name;
        int header;  // lines of the custom header, -1 for From Previous, -2 for Unspecified
        int footer;
        SectionListLines kept;
        int taken;  // the lines the message names, 0 when accepted
    } cases[] = {
        {"a header of 31 lines", 31, -1, {}, 31},
        {"a header of 23 lines", 23, -1, {}, 0},
        {"a header of 24 lines", 24, -1, {}, 24},
        {"a header and a footer that share the page", 12, 11, {}, 0},
        {"a header and a footer one line too tall", 12, 12, {}, 24},
        {"a footer beside the tallest header kept elsewhere", -1, 10, {{14, 0}, {0, 0}}, 24},
        {"beside a header kept by the selected sections", -2, 10, {{1, 0}, {14, 0}}, 24},
        {"the selected sections' header goes with From Previous", -1, 10, {{1, 0}, {14, 0}}, 0},
        {"no custom list: nothing new to lay out", -1, -2, {{20, 20}, {20, 20}}, 0},
    };
    auto button = [](int lines) {
        return lines >= 0 ? LIST_BUTTON_CUSTOM : lines == -1 ? LIST_BUTTON_FROM_PREVIOUS : LIST_BUTTON_UNSPECIFIED;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionDialogModel model;
        SectionInfo values;
        SectionInfo mask;
        SectionControls controls = model.Load(values, mask);
        controls.headerButton = button(c.header);
        controls.footerButton = button(c.footer);
        model.SetTexts(true, "", "", OneCellLines(std::max(c.footer, 0)).c_str());
        // The header and footer dialog's OK judges the header typed beside
        // that footer as OK of the section dialog judges both.
        HeaderTextPlace place;
        ByteString typed[3] = {ByteString(OneCellLines(std::max(c.header, 0)).c_str()), ByteString(), ByteString()};
        RuleMessage typedMessage =
            c.header > 0 ? model.ValidateTexts(document, false, typed, controls, c.kept, place) : RuleMessage();
        model.SetTexts(false, typed[0].Data(), "", "");
        RuleMessage message = model.ValidateLists(document, controls, c.kept);
        if (c.header <= 0)
            typedMessage = message;
        if (!c.taken) {
            EXPECT_FALSE(message) << message.text;
            EXPECT_FALSE(typedMessage) << typedMessage.text;
            continue;
        }
        for (const RuleMessage& m : {message, typedMessage}) {
            ASSERT_TRUE(m);
            EXPECT_STREQ(m.text, kTooTall);
            EXPECT_EQ(m.args[0], c.taken);
            EXPECT_EQ(m.args[1], 23);
        }
    }
}

// The header and footer dialog's OK for three parts typed as a new
// section's header ('.' standing for a blank).
RuleMessage TypedHeader(KltFile& document, const char* const (&parts)[3], HeaderTextPlace& place)
{
    SectionDialogModel model;
    SectionInfo values;
    SectionInfo mask;
    SectionControls controls = model.Load(values, mask);
    ByteString typed[3];
    for (int part = 0; part < 3; ++part) {
        std::string text = parts[part];
        std::replace(text.begin(), text.end(), '.', ' ');
        typed[part] = text.c_str();
    }
    return model.ValidateTexts(document, false, typed, controls, SectionListLines(), place);
}

TEST(SectionRules, AHeaderOrFooterHoldsBrailleOnlyAndKeepsItAsTheBraillePaneDoes)
{
    KltFile document;
    BuildDocument(document, "S\nF\nP : a\n");
    const char* kNotBraille = "Headers and footers hold braille only: the selected character is not braille.";
    const struct {
        const char* name;
        const char* parts[3];
        int part;  // where the message points, -1 when the texts are braille
        int offset;
    } cases[] = {
        {"Chinese typed in the centre", {"", "\xE9\xA6\x99\xE6\xB8\xAF\xE4\xB9\x8B\xE6\x97\x85", ""}, 1, 0},
        {"after braille on a second line", {"", "", "ab\ncd\xE2\x80\x94"}, 2, 5},
        {"a control byte", {"a\x01", "", ""}, 0, 1},
        {"DEL", {"", "\x7F", ""}, 1, 0},
        {"every cell of braille ASCII",
         {" !\"#$%&'()*+,-./0123456789:;<=>?", "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", "`{|}~"},
         -1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderTextPlace place;
        RuleMessage message = TypedHeader(document, c.parts, place);
        if (c.part < 0) {
            EXPECT_FALSE(message && std::string(message.text) == kNotBraille);
            continue;
        }
        ASSERT_TRUE(message);
        EXPECT_STREQ(message.text, kNotBraille);
        EXPECT_EQ(place.part, c.part);
        EXPECT_EQ(place.offset, c.offset);
    }
    // Kept as typed braille is: capitals lowered, a TAB two blanks.
    SectionDialogModel model;
    model.SetTexts(false, "PAGE\t$page", "", "");
    EXPECT_EQ(Texts(model.WorkingList(false)), "page  $page||");
}

// A header as a file may hold it, in no form typed braille takes: capitals
// and a TAB on the left, Chinese in the centre, an empty line before the
// right part's text, print that differs from the braille and a field of its
// own width.
DocNode* HeaderAsRead()
{
    DocNode* list = MakeHeaderList("PAGE\t$page", "\xE9\xA6\x99\xE6\xB8\xAF", "\nxyz");  // 香港
    DocNode* left = list->Next();
    left->AsColumn()->width = 12;
    left->Next()->Next()->AsPhrase()->text = "Page";
    return list;
}

// Every node of a list with what the header keeps of it.
std::string Describe(const DocNode* list)
{
    std::string out;
    for (const DocNode* n = list; n; n = n->Next()) {
        out += std::to_string(n->type);
        if (const ColumnInfo* column = n->AsColumn())
            out += " width " + std::to_string(column->width);
        if (const Phrase* phrase = n->AsPhrase())
            out += std::string(" ") + phrase->braille.Data() + "{" + phrase->text.Data() + "}";
        out += "\n";
    }
    return out;
}

TEST(SectionRules, OkWithoutAChangeKeepsAHeaderAsRead)
{
    KltFile document;
    BuildDocument(document, "S\nF\nP : a\n");
    SectionInfo values;
    SectionInfo mask;
    values.header = HeaderAsRead();
    const std::string asRead = Describe(values.header);
    SectionDialogModel model;
    const SectionControls controls = model.Load(values, mask);
    const DocNode* working = model.WorkingList(false);
    ByteString shown[3];
    model.GetTexts(false, shown[0], shown[1], shown[2]);
    EXPECT_EQ(Texts(working), "PAGE\t$page|\xE9\xA6\x99\xE6\xB8\xAF|xyz");

    // The header dialog's OK passes the texts as shown, rewriting none.
    ByteString typed[3] = {shown[0], shown[1], shown[2]};
    HeaderTextPlace place;
    EXPECT_FALSE(model.ValidateTexts(document, false, typed, controls, SectionListLines(), place));
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(typed[part], shown[part]) << part;
    // Nothing typed anew: the working list stays the very list it was.
    EXPECT_FALSE(model.SetTexts(false, shown[0].Data(), shown[1].Data(), shown[2].Data()));
    EXPECT_EQ(model.WorkingList(false), working);

    SectionInfo out;
    SectionInfo outMask;
    model.Store(controls, out, outMask);
    EXPECT_EQ(Describe(out.header), asRead);
}

TEST(SectionRules, APartTypedAnewIsKeptAsTypedBrailleAndTheOthersAsRead)
{
    KltFile document;
    BuildDocument(document, "S\nF\nP : a\n");
    const char* kNotBraille = "Headers and footers hold braille only: the selected character is not braille.";
    const char* kTypedForm = "Braille has no capital letters or tabs: the texts now show capitals as lower case and "
                             "each tab as two blanks, as they will be kept. Choose OK again to keep them.";
    SectionInfo values;
    SectionInfo mask;
    values.header = HeaderAsRead();
    SectionDialogModel model;
    const SectionControls controls = model.Load(values, mask);
    ByteString typed[3];
    model.GetTexts(false, typed[0], typed[1], typed[2]);
    HeaderTextPlace place;

    // Chinese typed into the right part is refused there; the centre's,
    // read from the file, is not.
    typed[2] = "xyz \xE4\xB8\xAD";  // 中
    RuleMessage message = model.ValidateTexts(document, false, typed, controls, SectionListLines(), place);
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, kNotBraille);
    EXPECT_EQ(place.part, 2);
    EXPECT_EQ(place.offset, 4);
    typed[2] = "xyz";

    // Capitals and a TAB typed anew: the texts now show them as kept, and the
    // message says so; the left part, edited only in its capitals, is told
    // about too, and OK then passes.
    typed[0] = "PAGE\t$page of $count";
    message = model.ValidateTexts(document, false, typed, controls, SectionListLines(), place);
    ASSERT_TRUE(message);
    EXPECT_STREQ(message.text, kTypedForm);
    EXPECT_EQ(place.part, 0);
    EXPECT_EQ(place.offset, -1);
    EXPECT_EQ(typed[0], ByteString("page  $page of $count"));
    EXPECT_EQ(typed[1], ByteString("\xE9\xA6\x99\xE6\xB8\xAF"));
    EXPECT_FALSE(model.ValidateTexts(document, false, typed, controls, SectionListLines(), place));

    // Only the part typed anew changes: its field keeps its width, and the
    // centre and the right part (with its empty first line) stay as read.
    EXPECT_TRUE(model.SetTexts(false, typed[0].Data(), typed[1].Data(), typed[2].Data()));
    EXPECT_EQ(Describe(model.WorkingList(false)), "0\n4 width 12\n3\n2 page  $page of $count{}\n"
                                                  "4 width 0\n3\n2 \xE9\xA6\x99\xE6\xB8\xAF{}\n"
                                                  "4 width 0\n3\n2 {}\n3\n2 xyz{}\n1\n");
}

TEST(SectionRules, EveryLineOfAHeaderMustKeepEveryCellOfItsPartsOnEveryPage)
{
    // A line of 20 cells: a page of 24 cells with side margins of 2; 12
    // pages of 3 lines.
    KltFile document;
    BuildDocument(document, "S\nF\n" + Paragraphs(36));
    RawPageFields(document).width = 24;
    RawPageFields(document).height = 3;
    RawPageFields(document).margins[KltFile::MARGIN_LEFT] = 2;
    RawPageFields(document).margins[KltFile::MARGIN_RIGHT] = 2;
    document.Relayout();
    const char* kTooWide = "Line %d does not fit in the %d cells of the line: a part is too long or the parts overlap.";
    const struct {
        const char* name;
        const char* parts[3];
        int line;  // the line the message names, 0 when accepted
    } cases[] = {
        {"three short parts", {"abc", "$page", "xyz"}, 0},
        {"a left part of the whole line", {"abcdefghijklmnopqrst", "", ""}, 0},
        {"a left part one cell too long", {"abcdefghijklmnopqrstu", "", ""}, 1},
        {"a right part one cell too long", {"", "", "abcdefghijklmnopqrstu"}, 1},
        {"a centre part one cell too long", {"", "abcdefghijklmnopqrstu", ""}, 1},
        {"left and right meeting", {"abcdefghij", "", "klmnopqrst"}, 0},
        {"left and right overlapping", {"abcdefghijk", "", "klmnopqrst"}, 1},
        {"the centre over the left", {"abcdefghi", "klm", ""}, 1},
        {"the centre beside the left", {"abcdefgh", "klm", ""}, 0},
        // On pages 10 to 12 the centre is a cell longer and starts a cell
        // sooner, over the left part's last cell.
        {"a page number that grows into the left part", {"abcd", "page.$page.of.$count", ""}, 1},
        {"a page number with room to grow", {"abc", "page.$page.of.$count", ""}, 0},
        {"blanks overlapping blanks", {"ab        ", "", "       xyz"}, 0},
        {"the second line too long", {"a\nabcdefghijklmnopqrstuvw", "", ""}, 2},
    };
    ASSERT_EQ(document.Pages().Count(), 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderTextPlace place;
        RuleMessage message = TypedHeader(document, c.parts, place);
        if (!c.line) {
            EXPECT_FALSE(message) << message.text;
            continue;
        }
        ASSERT_TRUE(message);
        EXPECT_STREQ(message.text, kTooWide);
        EXPECT_EQ(message.args[0], c.line);
        EXPECT_EQ(message.args[1], 20);
        EXPECT_EQ(place.part, -1);
    }
}

TEST(SectionRules, TheListsKeptAreMeasuredInsideAndOutsideTheSelection)
{
    KltFile document;
    BuildDocument(document, "S header=a~b|| footer=x||\nF\nP : a\n"
                            "S header=a~b~c~d||\nF\nP : b\n"
                            "S footer=x~y~z||\nF\nP : c\n"
                            "S\nF\nP : d\n");
    std::vector<DocNode*> sections;
    for (DocNode* n = document.Head(); n; n = n->Next())
        if (n->AsSection())
            sections.push_back(n);
    ASSERT_EQ(sections.size(), 4u);
    // The second and third sections selected, from the second's node to a
    // phrase of the third.
    const DocNode* lastPhrase = sections[3]->Prev();
    SectionListLines lines = MeasureSectionLists(document.Head(), sections[1], lastPhrase);
    EXPECT_EQ(lines.outside[0], 2);
    EXPECT_EQ(lines.outside[1], 1);
    EXPECT_EQ(lines.inside[0], 4);
    EXPECT_EQ(lines.inside[1], 3);
    lines = MeasureSectionLists(document.Head(), sections[0], sections[0]);
    EXPECT_EQ(lines.inside[0], 2);
    EXPECT_EQ(lines.outside[0], 4);
    EXPECT_EQ(lines.outside[1], 3);
}

}  // namespace
