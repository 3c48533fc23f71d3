// The Format commands' rules without a window: when a property dialog's
// answer changes anything, and the room fields have; then the section and
// alignment rules carried out on a pane over a real document, as the
// commands carry them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../document/doc_fixture.h"
#include "../editor/edit_fixture.h"
#include "app/kalto_export.h"
#include "app/kalto_frame_format_rules.h"
#include "dialogs/kalto_field_layout_rules.h"
#include "dialogs/kalto_paragraph_rules.h"
#include "dialogs/kalto_section_rules.h"
#include "document/kalto_header.h"
#include "editor/kalto_editor_nodes.h"
#include "editor/kalto_pane_commands.h"

namespace {

// A paragraph record from its seven items in their order.
ParagraphInfo Items(const std::vector<int>& items)
{
    ParagraphInfo info;
    for (int i = 0; i < kParagraphItemCount; ++i)
        ParagraphItem(info, i) = items[static_cast<size_t>(i)];
    return info;
}

std::vector<int> ItemsOf(const ParagraphInfo& info)
{
    std::vector<int> items;
    for (int i = 0; i < kParagraphItemCount; ++i)
        items.push_back(ParagraphItem(info, i));
    return items;
}

TEST(FormatRules, ParagraphItemsInTheirOrder)
{
    ParagraphInfo info;
    info.align = 1;
    info.indents[0] = 2;
    info.indents[1] = 3;
    info.indents[2] = 4;
    info.spacings[0] = 5;
    info.spacings[1] = 6;
    info.spacings[2] = 7;
    EXPECT_EQ(ItemsOf(info), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(FormatRules, AParagraphAnswerChangesOnlyWhatItGivesAnew)
{
    // Two paragraphs: centred both, first-line indents that differ, the
    // rest shared.
    const ParagraphInfo gathered = Items({1, 2, 0, 0, 1, 0, 0});
    const ParagraphInfo differs = Items({0, 1, 0, 0, 0, 0, 0});
    struct Case {
        const char* name;
        std::vector<int> answer;
        std::vector<int> unspecified;
        bool changes;
    };
    const Case cases[] = {
        {"confirmed as shown", {1, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, false},
        {"everything left unspecified", {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1}, false},
        {"a shared item given anew", {2, 0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, true},
        {"a shared spacing changed", {1, 0, 0, 0, 1, 0, 3}, {0, 1, 0, 0, 0, 0, 0}, true},
        // The first paragraph's own value typed where they differ: every
        // paragraph is to take it.
        {"a value where they differ", {1, 2, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, true},
        {"a shared item made unspecified", {0, 0, 0, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParagraphAnswerChanges(gathered, differs, Items(c.answer), Items(c.unspecified)), c.changes);
    }
}

// A section record: page number, page break, and header and footer texts
// ("" none; "?" in a mask a marker; else "left|centre|right").
struct SectionSpec {
    int pageNumber;
    int pageBreak;
    const char* header;
    const char* footer;
};

DocNode* ListOf(const char* spec)
{
    std::string s(spec);
    if (s.empty())
        return nullptr;
    if (s == "?")
        return DocNode::InitMarker(false);
    size_t a = s.find('|');
    size_t b = s.find('|', a + 1);
    return MakeHeaderList(s.substr(0, a).c_str(), s.substr(a + 1, b - a - 1).c_str(), s.substr(b + 1).c_str());
}

void Fill(SectionInfo& info, const SectionSpec& spec)
{
    info.pageNumber = spec.pageNumber;
    info.pageBreak = spec.pageBreak;
    info.header = ListOf(spec.header);
    info.footer = ListOf(spec.footer);
}

TEST(FormatRules, ASectionAnswerChangesOnlyWhatItGivesAnewAndLeavesTheRestAlone)
{
    struct Case {
        const char* name;
        SectionSpec gathered, mask, answer, answerMask;
        bool changes;
        SectionSpec applied;  // the answer's mask as the pane receives it
    };
    // clang-format off
    const Case cases[] = {
        {"one section confirmed as shown", {5, 2, "a|$page|", ""}, {0, 0, "", ""}, {5, 2, "a|$page|", ""},
         {0, 0, "", ""}, false, {1, 1, "?", "?"}},
        {"sections that differ confirmed as shown", {3, 0, "a||", ""}, {1, 1, "?", ""}, {0, 0, "", ""},
         {1, 1, "?", ""}, false, {1, 1, "?", "?"}},
        // Two page numbers and a new page break: the numbers stay.
        {"only the page break", {3, 0, "", ""}, {1, 0, "", ""}, {0, 1, "", ""}, {1, 0, "", ""}, true,
         {1, 0, "?", "?"}},
        {"a restart where the numbers differ", {3, 0, "", ""}, {1, 0, "", ""}, {4, 0, "", ""}, {0, 0, "", ""}, true,
         {0, 1, "?", "?"}},
        {"a restart turned off", {3, 0, "", ""}, {0, 0, "", ""}, {0, 0, "", ""}, {0, 0, "", ""}, true,
         {0, 1, "?", "?"}},
        {"the same header, a copy of it", {0, 0, "|$page|", ""}, {0, 0, "", ""}, {0, 0, "|$page|", ""},
         {0, 0, "", ""}, false, {1, 1, "?", "?"}},
        {"a new centre part", {0, 0, "|$page|", ""}, {0, 0, "", ""}, {0, 0, "|$count|", ""}, {0, 0, "", ""}, true,
         {1, 1, "", "?"}},
        {"a custom header taken back to the previous one", {0, 0, "|$page|", ""}, {0, 0, "", ""}, {0, 0, "", ""},
         {0, 0, "", ""}, true, {1, 1, "", "?"}},
        {"headers that differ given one", {0, 0, "", ""}, {0, 0, "?", ""}, {0, 0, "||x", ""}, {0, 0, "", ""}, true,
         {1, 1, "", "?"}},
        {"a footer of its own", {0, 0, "", ""}, {0, 0, "", ""}, {0, 0, "", "$page||"}, {0, 0, "", ""}, true,
         {1, 1, "?", ""}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionInfo gathered, mask, answer, answerMask;
        Fill(gathered, c.gathered);
        Fill(mask, c.mask);
        Fill(answer, c.answer);
        Fill(answerMask, c.answerMask);
        EXPECT_EQ(SectionAnswerChanges(gathered, mask, answer, answerMask), c.changes);
        EXPECT_EQ(answerMask.pageNumber, c.applied.pageNumber);
        EXPECT_EQ(answerMask.pageBreak, c.applied.pageBreak);
        EXPECT_EQ(answerMask.header != nullptr, *c.applied.header == '?');
        EXPECT_EQ(answerMask.footer != nullptr, *c.applied.footer == '?');
    }
}

TEST(FormatRules, FieldsHaveThePageLessItsSideMargins)
{
    struct Case {
        int width;
        int margins[4];
        FieldArea area;
    };
    const Case cases[] = {
        {40, {0, 0, 0, 0}, {0, 40}},
        {40, {1, 2, 1, 3}, {3, 35}},
        {10, {0, 8, 0, 5}, {5, 0}},
    };
    for (const Case& c : cases) {
        KltFile doc;
        doc.New();
        RawPageFields(doc).width = c.width;
        for (int i = 0; i < 4; ++i)
            RawPageFields(doc).margins[i] = c.margins[i];
        FieldArea area = UsableFieldArea(doc);
        EXPECT_EQ(area.left, c.area.left) << c.width;
        EXPECT_EQ(area.width, c.area.width) << c.width;
    }
}

// The rules carried out on a pane, as the commands carry them out.
class FormatRulesOnPaneTest : public EditTest {
protected:
    int Steps() { return doc.UndoStepCount(); }
    std::vector<SectionInfo*> Sections()
    {
        std::vector<SectionInfo*> out;
        for (DocNode* n = doc.Head(); n; n = n->Next())
            if (SectionInfo* s = n->AsSection())
                out.push_back(s);
        return out;
    }
};

TEST_F(FormatRulesOnPaneTest, APageBreakGivenToTwoSectionsKeepsTheirPageNumbers)
{
    Build("S number=3\nF\nP : one{one}\nS number=7\nF\nP : two{two}", TranslationMode::UsGrade2);
    Select(PaneKind::Text, "one", 0, "two", 3);
    SectionInfo gathered, mask;
    Pane(PaneKind::Text).GetSectionProperties(gathered, mask);
    ASSERT_EQ(mask.pageNumber, 1);
    // What the dialog gives back when only "Before" was chosen.
    SectionInfo answer, answerMask;
    answer.pageBreak = PAGE_BREAK_BEFORE;
    answerMask.pageNumber = 1;
    ASSERT_TRUE(SectionAnswerChanges(gathered, mask, answer, answerMask));
    ASSERT_TRUE(Pane(PaneKind::Text).ApplySectionProperties(answer, answerMask));
    EXPECT_EQ(Steps(), 1);
    std::vector<SectionInfo*> sections = Sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->pageNumber, 3);
    EXPECT_EQ(sections[1]->pageNumber, 7);
    EXPECT_EQ(sections[0]->pageBreak, PAGE_BREAK_BEFORE);
    EXPECT_EQ(sections[1]->pageBreak, PAGE_BREAK_BEFORE);
}

TEST_F(FormatRulesOnPaneTest, LeftOverLeftAndCentreIsOneStepAndThenNone)
{
    Build("S\nF\nP indent=2,0,0 : a{a}\nP align=1 space=1,0,0 : b{b}", TranslationMode::UsGrade2);
    Select(PaneKind::Text, "a", 0, "b", 1);
    auto alignLeft = [&] {
        ParagraphInfo gathered, differs, values, keep;
        Pane(PaneKind::Text).GetParagraphProperties(gathered, differs);
        return AlignmentToApply(gathered, differs, ALIGN_LEFT, values, keep) &&
               Pane(PaneKind::Text).ApplyParagraphProperties(values, keep);
    };
    ASSERT_TRUE(alignLeft());
    EXPECT_EQ(Steps(), 1);
    std::vector<int> seen;
    for (DocNode* n = doc.Head(); n; n = n->Next())
        if (const ParagraphInfo* p = n->AsParagraph())
            for (int item : ItemsOf(*p))
                seen.push_back(item);
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_FALSE(alignLeft());
    EXPECT_EQ(Steps(), 1);
}

// The braille cells of a text other than blanks and line and page ends, in
// their order.
std::string Cells(const ByteString& text)
{
    std::string cells;
    for (char c : Str(text))
        if (c != ' ' && c != '\r' && c != '\n' && c != '\f' && c != '\x1A')
            cells += c;
    return cells;
}

// Every indent the Paragraph Properties dialog accepts keeps every cell of
// the paragraphs in print preview and in the formatted braille export, in
// a wide field and in a narrow one, whatever the alignment; the refused
// ones are those that would lose cells.
TEST_F(FormatRulesOnPaneTest, EveryAcceptedIndentKeepsEveryCellInPreviewAndExport)
{
    Build("S\nF\nP : the.quick.{the quick }|brown.fox{brown fox}\nP : jumps{jumps}\n"
          "S\nF width=12\nP : over.the.lazy.dog{over the lazy dog}",
          TranslationMode::UsGrade2);
    std::string cells;
    for (DocNode* n : PhraseNodes(doc.Head()))
        cells += Cells(n->AsPhrase()->braille);
    int accepted = 0;
    int refused = 0;
    for (int align = ALIGN_LEFT; align <= ALIGN_RIGHT; ++align)
        for (int first : {0, 3, 11, 12, 39, 10000})
            for (int left : {0, 11, 27})
                for (int right : {0, 1, 28, 39}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "align " << align << ", indents " << first << ", " << left << ", " << right);
                    Select(PaneKind::Text, "the quick ", 0, "over the lazy dog", 17);
                    DocNode* start = nullptr;
                    DocNode* end = nullptr;
                    Pane(PaneKind::Text).GetSelectionRange(&start, nullptr, &end, nullptr);
                    ParagraphInfo values = Items({align, first, left, right, 0, 1, 0});
                    ParagraphInfo differs;
                    if (ValidateParagraph(values, differs, ParagraphRooms(AtOrBefore(start, NODE_PARAGRAPH), end))) {
                        ++refused;
                        continue;
                    }
                    ++accepted;
                    ASSERT_TRUE(Pane(PaneKind::Text).ApplyParagraphProperties(values, differs));
                    ByteString exported;
                    ASSERT_TRUE(BuildExportContent(doc, ExportKind::FormattedBraille, exported));
                    EXPECT_EQ(Cells(exported), cells);
                    std::string previewed;
                    for (int page = 1; page <= doc.Pages().Count(); ++page) {
                        ByteString text;
                        doc.RenderPage(text, page);
                        previewed += Cells(text);
                    }
                    EXPECT_EQ(previewed, cells);
                }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

// Every header and footer the Section Properties dialog accepts shows every
// cell of its parts, its variables put in, on every page of print preview
// and of the formatted braille export, each page keeping its height; the
// refused ones would lose cells or make pages taller. Each section starts a page of its own, so a
// page shows its header, its section's one phrase and its footer.
TEST_F(FormatRulesOnPaneTest, EveryAcceptedHeaderAndFooterKeepsEveryCellInPreviewAndExport)
{
    std::string description;
    std::vector<std::string> bodies;
    for (int i = 0; i < 11; ++i) {
        const std::string cells(2, static_cast<char>('a' + i));
        bodies.push_back(cells);
        description += std::string(i ? "S before" : "S") + "\nF\nP : " + cells + "{" + cells + "}\n";
    }
    Build(description, TranslationMode::UsGrade2);
    ASSERT_EQ(doc.Pages().Count(), 11);
    const int height = doc.PageHeight();
    struct Case {
        const char* name;
        std::string header[3];
        std::string footer[3];
        bool accepted;
    };
    const std::string full(40, 'f');
    const Case cases[] = {
        {"three parts", {"left", "$page", "right"}, {"", "", ""}, true},
        {"every variable", {"$r_page", "$t_page of $t_count", "$count"}, {"$blank$r_count", "", "$page"}, true},
        {"two lines and a footer", {"a\nb", "", "$page"}, {"", "foot", ""}, true},
        {"a whole line", {full, "", ""}, {"", "", ""}, true},
        {"a part longer than the line", {"", "", full + "g"}, {"", "", ""}, false},
        {"parts that overlap", {"twenty.cells.of.left", "", "and.twenty-one.rights"}, {"", "", ""}, false},
        {"a header the page cannot hold", {OneCellLines(height), "", ""}, {"", "", ""}, false},
        {"a header and footer the page cannot hold",
         {OneCellLines(height / 2), "", ""},
         {OneCellLines(height / 2), "", ""},
         false},
    };
    int accepted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(PaneKind::Text, bodies.front(), 0, bodies.back(), 2);
        SectionInfo gathered, mask;
        Pane(PaneKind::Text).GetSectionProperties(gathered, mask);
        SectionDialogModel model;
        SectionControls controls = model.Load(gathered, mask);
        controls.headerButton = LIST_BUTTON_CUSTOM;
        controls.footerButton = LIST_BUTTON_CUSTOM;
        DocNode* start = nullptr;
        DocNode* end = nullptr;
        Pane(PaneKind::Text).GetSelectionRange(&start, nullptr, &end, nullptr);
        const SectionListLines kept = MeasureSectionLists(doc.Head(), AtOrBefore(start, NODE_SECTION), end);
        // Typed into the header's dialog, then the footer's, then OK.
        bool refused = false;
        for (bool footer : {false, true}) {
            const std::string* parts = footer ? c.footer : c.header;
            ByteString typed[3];
            for (int k = 0; k < 3; ++k) {
                std::string text = parts[k];
                std::replace(text.begin(), text.end(), '.', ' ');
                typed[k] = text.c_str();
            }
            HeaderTextPlace place;
            if (model.ValidateTexts(doc, footer, typed, controls, kept, place)) {
                refused = true;
                break;
            }
            model.SetTexts(footer, typed[0].Data(), typed[1].Data(), typed[2].Data());
        }
        refused = refused || model.ValidateLists(doc, controls, kept);
        EXPECT_EQ(!refused, c.accepted);
        if (refused)
            continue;
        ++accepted;
        SectionInfo values, valuesMask;
        model.Store(controls, values, valuesMask);
        ASSERT_TRUE(SectionAnswerChanges(gathered, mask, values, valuesMask));
        ASSERT_TRUE(Pane(PaneKind::Text).ApplySectionProperties(values, valuesMask));
        ASSERT_EQ(doc.Pages().Count(), 11);

        // What each page must show: its header's parts, its phrase, its
        // footer's parts, variables put in for the page.
        std::vector<std::string> expected;
        for (int page = 1; page <= doc.Pages().Count(); ++page) {
            std::string cells;
            auto addParts = [&](const std::string* parts) {
                std::vector<std::vector<std::string>> lines(3);
                size_t count = 0;
                for (int k = 0; k < 3; ++k) {
                    std::string text = parts[k];
                    std::replace(text.begin(), text.end(), '.', ' ');
                    ByteString part(text.c_str());
                    doc.SubstituteVariables(part, doc.Pages()[page - 1]->number);
                    lines[k] = TextLines(part);
                    count = std::max(count, text.empty() ? 0 : lines[k].size());
                }
                for (size_t line = 0; line < count; ++line)
                    for (int k = 0; k < 3; ++k)
                        if (line < lines[k].size() && !parts[k].empty())
                            cells += Cells(ByteString(lines[k][line].c_str()));
            };
            addParts(c.header);
            cells += bodies[static_cast<size_t>(page - 1)];
            addParts(c.footer);
            expected.push_back(cells);
        }
        ByteString exported;
        ASSERT_TRUE(BuildExportContent(doc, ExportKind::FormattedBraille, exported));
        std::vector<std::string> exportedPages;
        std::string page;
        for (int i = 0; i < exported.Length(); ++i) {
            if (exported.At(i) == '\f') {
                exportedPages.push_back(Cells(ByteString(page.c_str())));
                page.clear();
            } else {
                page += exported.At(i);
            }
        }
        EXPECT_EQ(exportedPages, expected);
        std::vector<std::string> previewed;
        for (int n = 1; n <= doc.Pages().Count(); ++n) {
            ByteString text;
            doc.RenderPage(text, n);
            previewed.push_back(Cells(text));
            EXPECT_EQ(TextLines(text).size(), static_cast<size_t>(height)) << "page " << n;
        }
        EXPECT_EQ(previewed, expected);
        doc.Undo();
    }
    EXPECT_GT(accepted, 0);
}

}  // namespace

TEST_F(FormatRulesOnPaneTest, FieldsOfANarrowedPageTakeTheLayoutTheUserGives)
{
    // Two fields of 20 cells set on a page of 40, then the page narrowed to
    // 30: the second field runs past the right margin.
    Build("S\nF width=20\nP : a{a}\nF width=20\nP : b{b}", TranslationMode::UsGrade2);
    RawPageFields(doc).width = 30;
    doc.Relayout();
    CaretAt(PaneKind::Text, "a", 0);
    PtrArray<ColumnInfo> gathered;
    Pane(PaneKind::Text).GetFieldLayout(gathered);
    ASSERT_EQ(gathered.Count(), 2);
    struct Case {
        const char* name;
        int selected;                               // the field the user works on
        std::vector<std::pair<int, int>> padWidth;  // the fields stored
    };
    // Deleting the second field gives its cells, past the margin, to the
    // first, which then takes the rest of the line; narrowing the first
    // leaves the second where it was, ending past the margin.
    const Case cases[] = {
        {"the field past the margin deleted", 1, {{0, 0}}},
        {"the first field narrowed", 0, {{0, 10}, {10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldArea area = UsableFieldArea(doc);
        FieldLayoutModel dialog(area.left, area.width);
        dialog.SetFields(gathered);
        dialog.Select(c.selected);
        if (c.selected == 1)
            dialog.Delete();
        else
            dialog.ApplyEdit(ReadFieldProperties(ByteString("1"), ByteString("10")));
        ASSERT_FALSE(dialog.ValidateOk());
        PtrArray<ColumnInfo> answer;
        dialog.GetFields(answer);
        ASSERT_FALSE(FieldLayoutsEqual(gathered, answer));
        const int steps = Steps();
        ASSERT_TRUE(Pane(PaneKind::Text).ApplyFieldLayout(answer));
        EXPECT_EQ(Steps(), steps + 1);
        std::vector<std::pair<int, int>> stored;
        for (DocNode* n = doc.Head(); n; n = n->Next())
            if (const ColumnInfo* column = n->AsColumn())
                stored.emplace_back(column->padding, column->width);
        EXPECT_EQ(stored, c.padWidth);
        doc.Undo();
    }
}
