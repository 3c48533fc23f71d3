// A document held to the limits its file is read with, on every road a user
// can take to make it larger: a Format dialog's answer is refused by the
// dialog's check (the dialog stays open with the message), and a command, a
// key or pasted data is refused by the document (the window shows the same
// message); nothing changes either way. What stays within saves and opens
// again to the same lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "../document/doc_fixture.h"
#include "../editor/edit_fixture.h"
#include "app/kalto_frame_format_rules.h"
#include "dialogs/kalto_document_limit_rules.h"
#include "dialogs/kalto_paragraph_rules.h"
#include "document/kalto_clipboard.h"
#include "document/kalto_header.h"
#include "document/kalto_page_geometry.h"
#include "editor/kalto_editor_names.h"
#include "editor/kalto_editor_nodes.h"
#include "editor/kalto_pane_commands.h"

namespace {

std::string Lines(const std::string& line, int n);

std::string Repeat(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

std::string Lines(const std::string& line, int n)
{
    return Repeat(line + "\n", n);
}

// A file of the system's temporary folder, removed when the object goes.
struct TempFile {
    TempFile()
    {
        char pattern[] = "/tmp/kalto-limits-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        path = pattern;
    }
    ~TempFile() { std::remove(path.c_str()); }
    void Write(const std::string& bytes) const
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
        std::fclose(file);
    }
    std::string path;
};

class LimitsOnPaneTest : public EditTest {
protected:
    // Documents of some two million lines on tall pages, which keep the
    // page records few.
    void BuildTall(const std::string& description)
    {
        const int margins[4] = {0, 0, 0, 0};
        doc.SetPageSize(KltFile::kDefaultWidth, 10000, margins);
        Build(description, TranslationMode::UsGrade2);
    }

    // The active pane's selection: its start and end.
    struct Place {
        DocNode* start = nullptr;
        int startOffset = 0;
        DocNode* end = nullptr;
        int endOffset = 0;
        bool operator==(const Place& o) const
        {
            return start == o.start && startOffset == o.startOffset && end == o.end && endOffset == o.endOffset;
        }
    };
    Place Selection()
    {
        Place place;
        Pane(doc.ActivePane()).GetSelectionRange(&place.start, &place.startOffset, &place.end, &place.endOffset);
        return place;
    }
    // What a refused change must leave as it was.
    struct Kept {
        std::string file;
        int steps;
        bool modified;
        int generation;
        PageGeometry page;
        Place selection;
    };
    Kept Keep()
    {
        return Kept{Serialized(),        doc.UndoStepCount(), doc.IsModified(),
                    doc.GetGeneration(), GeometryOf(doc),     Selection()};
    }
    void ExpectKept(const Kept& kept)
    {
        EXPECT_EQ(Serialized(), kept.file);
        EXPECT_EQ(doc.UndoStepCount(), kept.steps);
        EXPECT_EQ(doc.IsModified(), kept.modified);
        EXPECT_EQ(doc.GetGeneration(), kept.generation);
        EXPECT_EQ(GeometryOf(doc), kept.page);
        EXPECT_TRUE(Selection() == kept.selection);
    }
    // Saved and opened again: the same file, laid out to the same lines.
    void ExpectReopensTheSame()
    {
        TempFile saved;
        ASSERT_TRUE(doc.WriteGzip(saved.path.c_str()));
        KaltoFile reopened(ByteString("/tmp/"));
        ASSERT_TRUE(reopened.Load(saved.path.c_str()));
        ByteString file;
        SerializeNodes(file, reopened.Head());
        EXPECT_EQ(std::string(file.Data(), static_cast<size_t>(file.Length())), Serialized());
        EXPECT_EQ(reopened.LineEntryCount(), doc.LineEntryCount());
        EXPECT_EQ(reopened.LineCount(), doc.LineCount());
    }
};

// The reported sequence and its neighbours: one-line paragraphs, Select
// All, Paragraph Properties with spacings before and after.
TEST_F(LimitsOnPaneTest, SpacingsGivenToManyParagraphs)
{
    struct Case {
        int paragraphs;
        int before;
        int after;
        long long lines;
        bool refused;
    } const cases[] = {
        {101, 10000, 10000, 2020101, true},  // as reported
        {100, 10000, 10000, 2000100, true},  // one paragraph less
        {101, 9999, 9999, 2019899, true},    // the spacings one less
        {100, 9999, 10000, 2000000, false},  // exactly the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.paragraphs) + " paragraphs, spacings " + std::to_string(c.before) + " and " +
                     std::to_string(c.after));
        BuildTall("S\nF\n" + Lines("P : a{a}", c.paragraphs));
        doc.SetActivePane(PaneKind::Text);
        KaltoEditorModel& pane = Pane(PaneKind::Text);
        RunPaneCommand(pane, PaneCommand::SelectAll);
        LastChangeSpan told(doc);

        // The dialog as the command fills it, the two spacings typed in.
        ParagraphInfo gathered;
        ParagraphInfo differs;
        pane.GetParagraphProperties(gathered, differs);
        ParagraphFields fields = ParagraphFieldTexts(gathered, differs);
        fields.spacings[0] = ByteString(std::to_string(c.before).c_str());
        fields.spacings[2] = ByteString(std::to_string(c.after).c_str());
        ParagraphInfo answer;
        ParagraphInfo unspecified;
        ReadParagraphFields(fields, answer, unspecified);
        DocNode* start = nullptr;
        DocNode* end = nullptr;
        pane.GetSelectionRange(&start, nullptr, &end, nullptr);
        EXPECT_FALSE(ValidateParagraph(answer, unspecified, ParagraphRooms(AtOrBefore(start, NODE_PARAGRAPH), end)));
        ASSERT_TRUE(ParagraphAnswerChanges(gathered, differs, answer, unspecified));

        // OK's check tries the answer: the message keeps the dialog open.
        const Kept kept = Keep();
        DocumentLimit tried = DocumentLimit::None;
        pane.ApplyParagraphProperties(answer, unspecified, &tried);
        const RuleMessage message = DocumentLimitMessage(tried);
        EXPECT_EQ(message.text, DocumentLimitMessage(c.refused ? DocumentLimit::Lines : DocumentLimit::None).text);
        ExpectKept(kept);
        EXPECT_EQ(told.what, 0u);

        // The document holds to it whatever asks.
        const bool applied = pane.ApplyParagraphProperties(answer, unspecified);
        EXPECT_EQ(applied, !c.refused);
        if (c.refused) {
            ExpectKept(kept);
            EXPECT_EQ(told.what, unsigned{DOCUMENT_REFUSED});
            EXPECT_EQ(told.source, &pane);
            EXPECT_EQ(doc.LastRefusal(), DocumentLimit::Lines);
            continue;
        }
        EXPECT_EQ(doc.LineEntryCount(), c.lines);
        EXPECT_EQ(doc.UndoStepCount(), kept.steps + 1);
        ExpectReopensTheSame();
    }
}

// Ten lines short of the limit: 1,990,000 lines in a first section, and a
// second one of three paragraphs (9,978 lines, a full line of words with
// 9,999 spacing lines between wrapped lines, and 11 lines) where each road
// is taken.
const std::string kWords = "aaaaaaaaa.aaaaaaaaa.aaaaaaaaa.aaaaaaaaa";
std::string NearTheLimit()
{
    return "S\nF\n" + Lines("P space=9999,0,0 : a", 199) + "S\nF\nP space=9977,0,0 : b\nP space=0,9999,0 : " + kWords +
           "\nP space=0,0,10 : c\n";
}

TEST_F(LimitsOnPaneTest, EveryRoadToMoreLinesIsRefusedWithNothingChanged)
{
    BuildTall(NearTheLimit());
    ASSERT_EQ(doc.LineEntryCount(), kMaxDocumentLines - 10);
    KaltoEditorModel& pane = Pane(PaneKind::Braille);
    const int words = static_cast<int>(kWords.size());
    const int margins[4] = {0, 0, 0, 0};
    // Where each road starts, and the road taken.
    struct Road {
        const char* what;
        const char* phrase;
        int offset;
        std::function<void()> take;
    } const roads[] = {
        {"typing a word that wraps the line", kWords.c_str(), words,
         [&] { pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], " aaaa"); }},
        {"Enter in a paragraph of 11 lines", "c", 1,
         [&] {
             pane.OnKeyDown(PaneKey{PANE_KEY_ENTER, false, false, false});
         }},
        {"Indent More over a full line", kWords.c_str(), 0, [&] { RunPaneCommand(pane, PaneCommand::IndentMore); }},
        {"Insert Section in a spaced paragraph", "b", 1, [&] { RunPaneCommand(pane, PaneCommand::InsertSection); }},
        {"pasting a spaced paragraph", "c", 1,
         [&] {
             DocNode* list = BuildList("P space=20,0,0 : zz{zz}");
             PaneData data;
             SerializeNodes(data.payload, list);
             FreeNodeList(list);
             pane.InsertDataObject(&UndoNames[UNDO_PASTE], data);
         }},
        {"a narrower field", "c", 0,
         [&] {
             PtrArray<ColumnInfo> layout;
             ColumnInfo* field = new ColumnInfo;
             field->actualWidth = 30;
             layout.Add(field);
             pane.ApplyFieldLayout(layout);
         }},
        {"a header of eleven lines", "c", 0,
         [&] {
             SectionInfo values;
             SectionInfo keep;
             keep.pageNumber = keep.pageBreak = 1;
             keep.footer = DocNode::InitMarker(false);
             values.header = MakeHeaderList(Lines("x", 10).append("x").c_str(), "", "");
             pane.ApplySectionProperties(values, keep);
         }},
        {"a narrower page", "c", 0,
         [&] {
             PageGeometry page = GeometryOf(doc);
             page.width = 30;
             page.indent = 3;
             doc.ApplyPageSetup(page);
         }},
        {"a narrower page as SetPageSize takes it", "c", 0, [&] { doc.SetPageSize(30, doc.PageHeight(), margins); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        CaretAt(PaneKind::Braille, road.phrase, road.offset);
        LastChangeSpan told(doc);
        const Kept kept = Keep();
        road.take();
        ExpectKept(kept);
        EXPECT_EQ(doc.IndentStep(), int{KltFile::kDefaultIndent});
        EXPECT_EQ(told.what, unsigned{DOCUMENT_REFUSED});
        EXPECT_EQ(doc.LastRefusal(), DocumentLimit::Lines);
        EXPECT_EQ(doc.LineEntryCount(), kMaxDocumentLines - 10);
    }

    // The dialogs' checks say so before anything is tried for real.
    PageGeometry narrow = GeometryOf(doc);
    narrow.width = 30;
    EXPECT_EQ(doc.PageLimit(narrow), DocumentLimit::Lines);

    // Within the limit: Enter in a paragraph of one line, the spacings put
    // back; typing within the line.
    CaretAt(PaneKind::Braille, kWords, 3);
    pane.InsertTextAtCaret(&UndoNames[UNDO_TYPING], "a");
    EXPECT_EQ(doc.LineEntryCount(), kMaxDocumentLines - 10);
    ExpectReopensTheSame();
}

// Nodes: a document whose paragraphs hold the most tab stops a paragraph
// may, each counted as a node, 9,596 nodes short of the limit; Enter in one
// of them copies its stops into a new paragraph, and pasted data may bring
// as many.
TEST_F(LimitsOnPaneTest, EnterAndPastesPastTheNodeLimitAreRefused)
{
    const std::string stops = " tabstops='" + Repeat("1L,", kMaxTabStops - 1) + "1L'";
    auto paragraphs = [](const std::string& attributes, int n) {
        return Repeat("<paragraph" + attributes + "><ph b='a'/></paragraph>", n);
    };
    DropPanes();
    doc.ClearHistory();
    TempFile file;
    file.Write("<klt version='1.0' height='10000'><section><column>" + paragraphs(stops, 199) + paragraphs("", 1) +
               "</column></section></klt>");
    ASSERT_TRUE(doc.Load(file.path.c_str()));
    MakePanes(2);
    ASSERT_EQ(doc.ExactFileSize().nodes, kMaxDocumentNodes - 9596);
    KaltoEditorModel& pane = Pane(PaneKind::Braille);
    doc.SetActivePane(PaneKind::Braille);
    auto caretAt = [&](DocNode* phrase) {
        pane.ClearSelection();
        pane.DoSetCaretPosition(phrase, 1);
        doc.EndTypingRun();
    };
    auto pasteParagraph = [&](int tabStops) {
        DocNode* list = BuildList("P : zz{zz}");
        for (int i = 0; i < tabStops; ++i)
            list->Next()->AsParagraph()->tabStops.Add(new TabStop(1, 'L'));
        PaneData data;
        SerializeNodes(data.payload, list);
        FreeNodeList(list);
        pane.InsertDataObject(&UndoNames[UNDO_PASTE], data);
    };
    DocNode* first = doc.Head()->FindNext(NODE_PHRASE, NODE_END);
    DocNode* last = doc.Tail()->FindPrev(NODE_PHRASE, NODE_START);
    struct Road {
        const char* what;
        DocNode* phrase;
        std::function<void()> take;
    } const roads[] = {
        {"Enter in a paragraph of 10,000 stops", first,
         [&] {
             pane.OnKeyDown(PaneKey{PANE_KEY_ENTER, false, false, false});
         }},
        {"pasting a paragraph of 10,000 stops", last, [&] { pasteParagraph(kMaxTabStops); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        caretAt(road.phrase);
        LastChangeSpan told(doc);
        const Kept kept = Keep();
        road.take();
        ExpectKept(kept);
        EXPECT_EQ(told.what, unsigned{DOCUMENT_REFUSED});
        EXPECT_EQ(doc.LastRefusal(), DocumentLimit::Nodes);
    }
    EXPECT_EQ(DocumentLimitMessage(DocumentLimit::Nodes).args[0], kMaxDocumentNodes);

    // Fewer stops go in, and the document opens again.
    const int steps = doc.UndoStepCount();
    caretAt(last);
    pasteParagraph(9000);
    EXPECT_EQ(doc.UndoStepCount(), steps + 1);
    EXPECT_LE(doc.ExactFileSize().nodes, kMaxDocumentNodes);
    ExpectReopensTheSame();
}

}  // namespace
