// The row index changes how a line cursor reaches a row, never where it lands:
// cursors that use it are compared with cursors that walk their sections from
// the start, on every row and at every position of varied documents, in both
// views.
#include "document/kalto_row_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/kalto_line_cursor.h"
#include "document/kalto_undo.h"

namespace {

// The nodes of the main list numbered in order, so that states read as
// positions rather than addresses.
class NodeNumbers {
public:
    explicit NodeNumbers(KltFile& doc)
    {
        int i = 0;
        for (DocNode* n = doc.Head(); n; n = n->Next())
            numbers_[n] = i++;
    }
    int operator()(const DocNode* node) const
    {
        std::map<const DocNode*, int>::const_iterator it = numbers_.find(node);
        return it == numbers_.end() ? -1 : it->second;
    }

private:
    std::map<const DocNode*, int> numbers_;
};

// Where a cursor stands, fragment by fragment, and what its row shows.
std::string State(LineCursor& cursor, const NodeNumbers& number, int width)
{
    std::ostringstream out;
    out << "section " << number(cursor.GetSectionNode()) << " row " << cursor.GetSectionRow() << " line " << cursor.line
        << ":";
    for (int i = 0; i < cursor.fragments.Count(); ++i) {
        const LineFragment* f = cursor.fragments[i];
        out << " " << number(f->column) << "/" << number(f->phrase) << "/" << f->breakIndex;
    }
    ByteString row;
    cursor.RenderLine(row, width);
    out << " [" << row.Data() << "]";
    return out.str();
}

// Placed on a row as the panes place a cursor far from any other: on its
// section's first row, then moved on within the section.
LineCursor PlacedOnRow(KltFile& doc, PaneKind view, int row)
{
    int index = doc.SectionIndexAtRow(row);
    LineCursor cursor(*doc.GetLineCursor());
    cursor.SetView(view);
    if (index < 0)
        return cursor;
    const SectionRow& entry = doc.SectionRows()[static_cast<size_t>(index)];
    cursor.section = entry.section;
    cursor.ResetToSection();
    cursor.AdvanceFragments(row - entry.firstRow);
    cursor.line = row;
    return cursor;
}

// Every row reached through the index, and every move within a section,
// against the walk.
void ExpectRowsAlike(KltFile& doc, PaneKind view)
{
    NodeNumbers number(doc);
    int width = doc.PageWidth();
    std::vector<std::string> walked;
    LineCursor walk;
    walk.SetView(view);
    walk.SeekFirstRow(doc.Head());
    do {
        walked.push_back(State(walk, number, width));
    } while (walk.NextLine());
    ASSERT_EQ(static_cast<int>(walked.size()), doc.LineCount());

    for (int row = 0; row < doc.LineCount(); ++row) {
        LineCursor placed = PlacedOnRow(doc, view, row);
        EXPECT_EQ(State(placed, number, width), walked[static_cast<size_t>(row)]) << "placed on row " << row;
    }
    // The document's cursor crosses sections through the index both ways.
    LineCursor indexed(*doc.GetLineCursor());
    indexed.SetView(view);
    for (int row = 1; row < doc.LineCount(); ++row) {
        ASSERT_TRUE(indexed.NextLine());
        EXPECT_EQ(State(indexed, number, width), walked[static_cast<size_t>(row)]) << "next to row " << row;
    }
    EXPECT_FALSE(indexed.NextLine());
    for (int row = doc.LineCount() - 2; row >= 0; --row) {
        ASSERT_TRUE(indexed.PrevLine());
        EXPECT_EQ(State(indexed, number, width), walked[static_cast<size_t>(row)]) << "back to row " << row;
    }
    EXPECT_FALSE(indexed.PrevLine());

    // Moves from every row of a section: short ones, growing ones, to its
    // last row and past its end.
    for (size_t i = 0; i < doc.SectionRows().size(); ++i) {
        DocNode* section = doc.SectionRows()[i].section;
        if (!section)
            continue;
        int rows = doc.SectionEndRow(static_cast<int>(i)) - doc.SectionRows()[i].firstRow;
        for (int from = 0; from <= rows; ++from) {
            std::vector<int> lengths = {rows - 1 - from, rows - from, rows + 2 - from};
            for (int n = 1; n < rows - from; n = n < 6 ? n + 1 : n * 2)
                lengths.push_back(n);
            for (int n : lengths) {
                if (n < 1)
                    continue;
                LineCursor plain;
                LineCursor fast(&doc.FieldRowIndex());
                std::string states[2];
                bool lines[2];
                int k = 0;
                for (LineCursor* cursor : {&plain, &fast}) {
                    cursor->SetView(view);
                    cursor->section = section;
                    cursor->ResetToSection();
                    cursor->AdvanceFragments(from);
                    lines[k] = cursor->AdvanceFragments(n);
                    states[k++] = State(*cursor, number, width);
                }
                EXPECT_EQ(states[1], states[0]) << "section " << i << " row " << from << " on " << n;
                EXPECT_EQ(lines[1], lines[0]) << "section " << i << " row " << from << " on " << n;
            }
        }
    }
}

// Every position of the main list sought through the index and by the walk:
// the same row, field and cell. Nodes other than phrases stand for the next
// phrase.
void ExpectPositionsAlike(KltFile& doc, PaneKind view)
{
    NodeNumbers number(doc);
    int width = doc.PageWidth();
    for (DocNode* node = doc.Head(); node; node = node->Next()) {
        const Phrase* p = node->AsPhrase();
        int length = p ? ViewLength(*p, view) : 0;
        for (int offset = 0; offset <= length; ++offset) {
            LineCursor plain;
            LineCursor fast(&doc.FieldRowIndex());
            std::string states[2];
            int k = 0;
            for (LineCursor* cursor : {&plain, &fast}) {
                cursor->SetView(view);
                int field = -1;
                int cell = -1;
                cursor->Seek(node, offset, &field, &cell);
                states[k++] =
                    State(*cursor, number, width) + " field " + std::to_string(field) + " cell " + std::to_string(cell);
            }
            EXPECT_EQ(states[1], states[0]) << "node " << number(node) << " at " << offset;
        }
    }
}

void ExpectCursorsAlike(KltFile& doc, std::mt19937& random)
{
    for (PaneKind view : {PaneKind::Braille, PaneKind::Text}) {
        SCOPED_TRACE(view == PaneKind::Braille ? "braille view" : "text view");
        ExpectRowsAlike(doc, view);
        ExpectPositionsAlike(doc, view);
        // Texts of other lengths than the braille matter in the text view only.
        if (view == PaneKind::Braille)
            GiveRandomTexts(doc, random);
    }
}

// A paragraph of many short phrases, some empty or without payload, so that
// the index marks phrases inside it.
std::string LongParagraph(std::mt19937& random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const items[] = {"ab", "c.", "defg", "", "h.i.", "jk-l", "!"};
    std::string paragraph = "P space=0," + std::to_string(pick(2)) + ",0 :";
    for (int k = 17 + pick(30); k > 0; --k)
        paragraph += std::string(paragraph.back() == ':' ? " " : " | ") + items[pick(7)];
    return paragraph;
}

// Sections with page breaks, headers and footers, one to three fields of
// unequal widths, spacing, long paragraphs; now and then a section or a
// paragraph without fields or payload.
std::string RandomDocument(std::mt19937& random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string description;
    for (int sections = 1 + pick(4); sections > 0; --sections) {
        description += pick(12) == 0 ? "S-" : "S";
        if (pick(3) == 0)
            description += " before";
        if (pick(4) == 0)
            description += " after";
        if (pick(3) == 0)
            description += " header=x|.|$page~y";
        if (pick(4) == 0)
            description += " footer=..z";
        description += "\n";
        if (pick(8) == 0)
            continue;
        int fields = 1 + pick(3);
        for (int f = 0; f < fields; ++f) {
            if (pick(15) == 0)
                description += "F-\nP : lost.field\n";
            int fieldWidth = f == fields - 1 ? 0 : 3 + pick(10);
            description += "F pad=" + std::to_string(pick(2)) + " width=" + std::to_string(fieldWidth) + "\n";
            for (int paragraphs = pick(4) + (f == 0 ? 1 : 0); paragraphs > 0; --paragraphs) {
                int kind = pick(10);
                if (kind < 2)
                    description += LongParagraph(random) + "\n";
                else if (kind == 2)
                    description += "P- : no.record | x\n";
                else
                    description += RandomParagraph(random) + "\n";
            }
        }
    }
    return description;
}

TEST(RowIndex, IndexedCursorsLandWhereTheWalkLandsInRandomDocuments)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        std::string description = RandomDocument(random);
        KltFile doc;
        RawPageFields(doc).width = 8 + static_cast<int>(random() % 24);
        RawPageFields(doc).height = 3 + static_cast<int>(random() % 10);
        BuildDocument(doc, description);
        SCOPED_TRACE(description + "page " + std::to_string(doc.PageWidth()) + "x" + std::to_string(doc.PageHeight()));
        ASSERT_TRUE(doc.FieldRowIndex().IsCurrent());
        ExpectCursorsAlike(doc, random);
    }
}

// Fixed documents the random ones may miss: the first field shorter than the
// second, a section without fields between two with fields, a document of
// one empty phrase and one whose only field has no phrase.
TEST(RowIndex, IndexedCursorsLandWhereTheWalkLandsInEdgeDocuments)
{
    std::mt19937 random(5);
    const char* const documents[] = {
        "S\nF width=6\nP : a\nF\nP : b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z\n",
        "S header=a|b|c\nF\nP : one.two.three\nS\nS after\nF width=4\nP space=1,1,1 : four.five | six\nF\nP :\n",
        "S\nF\nP : |\n",
        "S\nF\nP :\n",
    };
    for (const char* description : documents) {
        KltFile doc;
        RawPageFields(doc).width = 10;
        BuildDocument(doc, description);
        SCOPED_TRACE(description);
        ExpectCursorsAlike(doc, random);
    }
}

// Between a layout and the pagination after it the index is out of date:
// cursors walk, and find the rows the new layout gives.
TEST(RowIndex, LayoutDropsTheIndexUntilPagination)
{
    std::mt19937 random(9);
    KltFile doc;
    RawPageFields(doc).width = 12;
    BuildDocument(doc, "S\nF\nP : a.b.c.d.e.f.g.h.i.j | k.l.m.n.o\nP : p.q.r.s.t | u.v.w.x.y.z\n"
                       "P : aa.bb.cc.dd.ee.ff.gg.hh\n");
    ASSERT_TRUE(doc.FieldRowIndex().IsCurrent());
    DocNode* first = doc.Head()->Next()->Next()->Next();
    ASSERT_EQ(first->type, NODE_PARAGRAPH);
    first->Next()->AsPhrase()->braille.InsertCString(0, "more.and.more.words.");
    doc.LayoutParagraph(first, first->Prev()->AsColumn()->actualWidth);
    EXPECT_FALSE(doc.FieldRowIndex().IsCurrent());
    ExpectPositionsAlike(doc, PaneKind::Braille);

    doc.Paginate();
    EXPECT_TRUE(doc.FieldRowIndex().IsCurrent());
    ExpectCursorsAlike(doc, random);
}

// Everything pagination leaves, written with node numbers: the index with
// the marks the phrases point at, the pages, the sections' first rows and
// ordinals, and where the document's own cursor stands.
std::string Paginated(KltFile& doc)
{
    NodeNumbers number(doc);
    std::ostringstream out;
    const RowIndex& index = doc.FieldRowIndex();
    out << "current " << index.IsCurrent() << " rows " << doc.LineCount() << "\nsections";
    for (const RowIndex::Section& s : index.sections)
        out << " " << number(s.node) << ":" << s.firstField << "-" << s.endField << "/" << s.entries << "#"
            << (s.node->AsSection() ? s.node->AsSection()->ordinal : -1);
    out << "\nfields";
    for (const RowIndex::Field& f : index.fields)
        out << " " << number(f.column) << ":" << number(f.firstLine) << "-" << number(f.lastLine) << "/" << f.rows
            << " marks " << f.firstMark << "-" << f.endMark << " in " << f.section;
    out << "\nmarks";
    for (size_t i = 0; i < index.marks.size(); ++i) {
        const RowIndex::Mark& m = index.marks[i];
        out << " " << number(m.phrase) << "@" << m.row << "/" << m.field;
        if (index.MarkOf(m.phrase) != &m)
            out << " (phrase points elsewhere)";
    }
    out << "\npages";
    for (int i = 0; i < doc.Pages().Count(); ++i) {
        const PageInfo& page = *doc.Pages()[i];
        out << " " << page.number << ":" << page.firstLine << "/" << page.capacity << " " << (page.header != nullptr)
            << (page.footer != nullptr);
    }
    out << "\nsection rows";
    for (const SectionRow& row : doc.SectionRows())
        out << " " << number(row.section) << "@" << row.firstRow;
    out << "\n" << State(*doc.GetLineCursor(), number, doc.PageWidth());
    return out.str();
}

// Ten to forty paragraphs in one field, many of them long: the marks of one
// field shift after every edit.
std::string LongSection(std::mt19937& random)
{
    std::string description = "S header=x|.|$page\nF\n";
    for (int k = 10 + static_cast<int>(random() % 30); k > 0; --k)
        description += (random() % 2 ? LongParagraph(random) : RandomParagraph(random)) + "\n";
    return description;
}

// An edit inside the paragraphs of a field, as typing, a replacement or a
// paragraph break gives: one to three nodes from a random phrase, none of
// them a field or a section, replaced by phrases, maybe with a paragraph
// node among them. Null when the drawn phrase starts no such run.
DocNode* EditParagraphs(KltFile& doc, UndoHistory& history, std::mt19937& random)
{
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<DocNode*> phrases = PhraseNodes(doc.Head());
    if (phrases.empty())
        return nullptr;
    DocNode* first = phrases[static_cast<size_t>(pick(static_cast<int>(phrases.size())))];
    DocNode* last = first;
    for (int more = pick(3); more > 0 && last->Next() && InsideField(last->Next()); --more)
        last = last->Next();
    const char* const chains[] = {
        ": ab.cd",
        ": a | b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w",
        ": x\nP : y.z | w",
        ": \nP space=1,1,1 : q",
        ": lo-ng/word.with.breaks | ., | !",
        ": |",
    };
    DocNode* caret = PlaceChain(DetachedChain(chains[pick(6)]), first, last);
    const StepLabel step(nullptr, StepRun::First);
    return history.RecordEdit(step, SelectionRange(first, 0, nullptr, 0), SelectionRange(caret, 0, nullptr, 0), nullptr)
               ? caret
               : nullptr;
}

// Edits inside paragraphs index only those paragraphs again and move what
// follows: after every edit, undo and redo the index, pages and section rows
// are those a whole pagination builds.
TEST(RowIndex, EditsInsideParagraphsLeaveWhatAWholePaginationBuilds)
{
    std::mt19937 random(77);
    for (int round = 0; round < 40; ++round) {
        std::string description = round % 2 ? RandomDocument(random) : LongSection(random);
        KltFile doc;
        RawPageFields(doc).width = 8 + static_cast<int>(random() % 24);
        RawPageFields(doc).height = 3 + static_cast<int>(random() % 10);
        BuildDocument(doc, description);
        SCOPED_TRACE(description + "page " + std::to_string(doc.PageWidth()) + "x" + std::to_string(doc.PageHeight()));
        UndoHistory history(doc);
        for (int step = 0; step < 30; ++step) {
            int action = static_cast<int>(random() % 6);
            std::string what = action == 0 ? "undo" : action == 1 ? "redo" : "edit";
            if (action == 0)
                history.Undo();
            else if (action == 1)
                history.Redo();
            else
                EditParagraphs(doc, history, random);
            std::string kept = Paginated(doc);
            doc.Paginate();
            ASSERT_EQ(kept, Paginated(doc)) << what << " at step " << step;
        }
        ExpectRowsAlike(doc, PaneKind::Braille);
    }
}

}  // namespace
