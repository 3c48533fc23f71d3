// The line-cursor cache, the rows found through the section index, and the
// conversions between cells and document positions.
#include <algorithm>
#include <random>
#include <set>

#include "../document/doc_fixture.h"
#include "document/kalto_line_cursor.h"
#include "editor_fixture.h"

namespace {

// A damaged list: nodes without payload among the good ones.
const char kDamaged[] = "S\n"
                        "F\n"
                        "P : abc.def{a} | ! | ghi{g}\n"
                        "P- : jkl{j}\n"
                        "S-\n"
                        "F\n"
                        "P : mno{m}\n"
                        "S\n"
                        "F-\n"
                        "F\n"
                        "P : pqr.stu.vwx.yz{p}\n";

// Texts longer and shorter than their braille across wrapped lines: in the
// text view a position can lie past its line's text.
const char kUnevenText[] = "S\n"
                           "F width=12\n"
                           "P : ab.cd.ef.gh.ij.kl.mn{the longer text of a short braille phrase} | op{o}\n"
                           "P : qr.st.uv.wx.yz.ab.cd.ef{\u7532} | gh.ij{longer than its braille}\n"
                           "F\n"
                           "P : a.b.c.d.e.f.g.h.i.j.k.l.m{abcdefghijklmnopqrstuvwxyz}\n";

// The row of a position counted as the walk back to the document's start
// gives it, with the field and cell Seek gives.
void WalkedPosition(DocNode* node, int offset, PaneKind view, int* row, int* field, int* cell)
{
    LineCursor cursor;
    cursor.SetView(view);
    *field = -1;
    *cell = 0;
    cursor.Seek(node, offset, field, cell);
    *row = 0;
    while (cursor.PrevLine())
        ++*row;
}

// The fragments' places, as a walk from row 0 leaves them.
std::string FragmentState(const LineCursor& cursor)
{
    std::string out;
    for (int i = 0; i < cursor.fragments.Count(); ++i)
        out += std::to_string(reinterpret_cast<uintptr_t>(cursor.fragments[i]->phrase)) + ":" +
               std::to_string(cursor.fragments[i]->breakIndex) + " ";
    return out;
}

class CursorTest : public PaneTest {};

TEST_F(CursorTest, TheSameRowTwiceGivesTheSameCursor)
{
    Build(kMixedDocument, 30, 6);
    LineCursor* first = braille->GetLineCursor(3);
    EXPECT_EQ(braille->GetLineCursor(3), first);
    EXPECT_EQ(first->line, 3);
}

TEST_F(CursorTest, RowsAskedForPastTheCachesSizeStandWhereAsked)
{
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "P : p" + std::to_string(i) + "\n";
    Build("S\nF\n" + many, 40, 10);
    // Recycled cursors, copied from their neighbours, both ways.
    for (int row : {0, 58, 2, 30, 59, 1, 57})
        for (int again = row; again < 60 && again < row + 2 * PaneCursorCache::kSize; again += 2)
            EXPECT_EQ(braille->GetLineCursor(again)->line, again);
    EXPECT_EQ(braille->GetLineCursor(0)->line, 0);
}

TEST_F(CursorTest, AGenerationChangeRebuildsTheCacheFromTheDocumentsCursor)
{
    Build(kMixedDocument, 30, 6);
    braille->GetLineCursor(5);
    braille->GetLineCursor(2);
    doc.Paginate();
    LineCursor* row4 = braille->GetLineCursor(4);
    EXPECT_EQ(row4->line, 4);
}

TEST_F(CursorTest, ARowOutsideTheDocumentIsClamped)
{
    Build(kMixedDocument, 30, 6);
    EXPECT_EQ(braille->GetLineCursor(-3)->line, 0);
    EXPECT_EQ(braille->GetLineCursor(doc.LineCount() + 5)->line, doc.LineCount() - 1);
}

// Cursors reached through the cache, whatever the order of the requests and
// whichever way the cache reaches them, stand where a walk from row 0 does.
TEST_F(CursorTest, CachedCursorsMatchAWalkFromTheStartInAnyOrder)
{
    std::string doc2;
    for (int s = 0; s < 6; ++s) {
        doc2 += s % 2 ? "S\nF width=10\nP : " : "S before\nF\nP : ";
        for (int p = 0; p < 8; ++p)
            doc2 += std::string(p ? " | " : "") + "word" + std::to_string(s) + std::to_string(p) + ".more.text";
        doc2 += s % 2 ? "\nF pad=1\nP : x.y.z\n" : "\n";
    }
    for (PaneKind kind : {PaneKind::Braille, PaneKind::Text}) {
        Build(doc2, 24, 7);
        std::vector<std::string> rows;
        std::vector<std::string> states;
        LineCursor walk(*doc.GetLineCursor());
        walk.SetView(kind);
        ByteString row;
        do {
            rows.push_back(Str(walk.RenderLine(row, doc.PageWidth())));
            states.push_back(FragmentState(walk));
        } while (walk.NextLine());
        ASSERT_EQ(static_cast<int>(rows.size()), doc.LineCount());
        std::mt19937 random(7);
        for (int i = 0; i < 300; ++i) {
            int r = static_cast<int>(random() % rows.size());
            LineCursor* cursor = Pane(kind).GetLineCursor(r);
            ASSERT_EQ(cursor->line, r);
            EXPECT_EQ(Str(cursor->RenderLine(row, doc.PageWidth())), rows[static_cast<size_t>(r)]) << "row " << r;
            EXPECT_EQ(FragmentState(*cursor), states[static_cast<size_t>(r)]) << "row " << r;
        }
    }
}

// The section index gives every position the row the walk back to the
// document's start counts, in both views, also in a damaged list.
TEST_F(CursorTest, LocatingThroughTheIndexEqualsCountingRowsBack)
{
    for (const char* description : {kMixedDocument, kDamaged, kUnevenText}) {
        for (PaneKind kind : {PaneKind::Braille, PaneKind::Text}) {
            Build(description, 30, 6);
            DecorateMixed(doc);
            for (DocNode* node = doc.Head(); node; node = node->Next()) {
                int length = node->AsPhrase() ? PaneLength(Pane(kind).PaneString()(node), kind) : 0;
                for (int offset = 0; offset <= length; ++offset) {
                    int row = -1;
                    int field = -1;
                    int cell = 0;
                    Pane(kind).LocateNodePosition(node, offset, &row, &field, &cell);
                    int wantRow = -1;
                    int wantField = -1;
                    int wantCell = 0;
                    WalkedPosition(node, offset, kind, &wantRow, &wantField, &wantCell);
                    EXPECT_EQ(std::make_tuple(row, field, cell), std::make_tuple(wantRow, wantField, wantCell))
                        << "kind " << int(PaneCode(kind)) << " node type " << node->type << " offset " << offset;
                }
            }
        }
    }
}

// Every cell of every line: hit -> position -> caret gives a cell naming the
// same position. It is the cell itself, except where two cells name one text
// position (a wrapped line's end and the next line's start, or a line that
// shows none of its phrase's text): the caret then takes the earlier line's
// end, as placement does.
TEST_F(CursorTest, EveryCellRoundTripsThroughItsPosition)
{
    for (PaneKind kind : {PaneKind::Braille, PaneKind::Text}) {
        Build(kMixedDocument, 30, 6);
        DecorateMixed(doc);
        KaltoEditorModel& pane = Pane(kind);
        int cells = 0;
        for (int row = 0; row < doc.LineCount(); ++row) {
            int fields = pane.GetLineCursor(row)->fragments.Count();
            for (int field = 0; field < fields; ++field) {
                int first = 0;
                int end = 0;
                if (!pane.GetLineCursor(row)->GetLineExtent(field, &first, &end, nullptr))
                    continue;
                for (int cell = first; cell <= end; ++cell) {
                    int offset = 0;
                    DocNode* node = pane.GetLineCursor(row)->CellToPosition(field, cell, &offset);
                    ASSERT_NE(node, nullptr);
                    pane.DoSetCaretPosition(node, offset);
                    DocNode* back = nullptr;
                    int backOffset = 0;
                    pane.GetCaretPosition(&back, &backOffset);
                    EXPECT_EQ(back, node)
                        << "kind " << int(PaneCode(kind)) << " cell " << row << "," << field << "," << cell;
                    EXPECT_EQ(backOffset, offset)
                        << "kind " << int(PaneCode(kind)) << " cell " << row << "," << field << "," << cell;
                    if (CaretCell(pane) == Cell(row, field, cell)) {
                        ++cells;
                        continue;
                    }
                    // Only the start of a line may give way, to the end of an
                    // earlier line of the same field.
                    int caretEnd = 0;
                    EXPECT_EQ(cell, first)
                        << "kind " << int(PaneCode(kind)) << " cell " << row << "," << field << "," << cell;
                    EXPECT_LT(pane.Selection().caretRow, row);
                    EXPECT_EQ(pane.Selection().caretField, field);
                    ASSERT_TRUE(pane.GetLineCursor(pane.Selection().caretRow)
                                    ->GetLineExtent(field, nullptr, &caretEnd, nullptr));
                    EXPECT_EQ(pane.Selection().caretCell, caretEnd);
                }
            }
        }
        EXPECT_GT(cells, 90);
    }
}

TEST_F(CursorTest, CaretAndAnchorPositionsAndNullOutputs)
{
    Build("S\nF\nP : abc | def\nP : ghi");
    braille->DoSetCaretPosition(Phrase("def"), 1);
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 4));
    DocNode* node = nullptr;
    int offset = 0;
    braille->GetCaretPosition(&node, nullptr);
    braille->GetCaretPosition(nullptr, &offset);
    braille->GetAnchorPosition(&node, &offset);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(offset, 0);

    braille->SetAnchorPosition(Phrase("ghi"), 2);
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 4));
    braille->GetAnchorPosition(&node, &offset);
    EXPECT_EQ(node, Phrase("ghi"));
    EXPECT_EQ(offset, 2);

    // A null node clears the anchor and repaints; with none set, nothing.
    int refreshes = brailleView.refreshes;
    braille->SetAnchorPosition(nullptr, 0);
    EXPECT_EQ(braille->Selection().anchorSection, nullptr);
    EXPECT_EQ(brailleView.refreshes, refreshes + 1);
    braille->SetAnchorPosition(nullptr, 0);
    EXPECT_EQ(brailleView.refreshes, refreshes + 1);
    braille->SetCaretPosition(nullptr, 3);
    EXPECT_EQ(CaretCell(*braille), Cell(0, 0, 4));
}

TEST_F(CursorTest, SelectNodeRangeTakesParagraphMarksAsTheirEdges)
{
    Build("S\nF\nP : abc | def\nP : ghi | jkl\nP : mno");
    DocNode* second = Phrase("ghi")->Prev();
    DocNode* third = Phrase("mno")->Prev();
    braille->SelectNodeRange(GetNodeBrailleWithMarks, second, 0, third, 0, true);
    DocNode* node = nullptr;
    int offset = 0;
    braille->GetAnchorPosition(&node, &offset);
    EXPECT_EQ(node, Phrase("def"));
    EXPECT_EQ(offset, 3);
    braille->GetCaretPosition(&node, &offset);
    EXPECT_EQ(node, Phrase("mno"));
    EXPECT_EQ(offset, 0);
}

TEST_F(CursorTest, StatusPositionIsOneBasedOnTheCaretsPage)
{
    std::string lines;
    for (int i = 0; i < 9; ++i)
        lines += "P : line" + std::to_string(i) + "\n";
    Build("S\nF\n" + lines + "S number=7\nF width=10\nP : a\nF\nP : b", 40, 4);
    braille->DoSetCaretPosition(Phrase("line6"), 2);
    int page = 0, section = 0, field = 0, line = 0, column = 0;
    braille->GetStatusPosition(&page, &section, &field, &line, &column);
    EXPECT_EQ(std::make_tuple(page, section, field, line, column), std::make_tuple(2, 1, 1, 3, 3));
    EXPECT_EQ(braille->GetInsertionPoint(), braille->XYToPosition(3, 3));
    braille->DoSetCaretPosition(Phrase("b"), 1);
    braille->GetStatusPosition(&page, &section, nullptr, &line, nullptr);
    braille->GetStatusPosition(nullptr, nullptr, &field, nullptr, &column);
    EXPECT_EQ(std::make_tuple(page, section, field, line, column), std::make_tuple(3, 2, 2, 2, 12));
}

TEST_F(CursorTest, StructureQueriesAtTheCaret)
{
    Build("S\nF\nP : abc | def\nS\nF width=10\nP : ghi\nF\nP : jkl | mno");
    braille->DoSetCaretPosition(Phrase("abc"), 0);
    EXPECT_EQ(braille->GetSectionStartAtCaret(), doc.Head()->Next());
    EXPECT_EQ(braille->GetFieldStartAtCaret(), doc.Head()->Next()->Next());
    braille->DoSetCaretPosition(Phrase("def"), 2);
    EXPECT_EQ(braille->GetFieldEndAtCaret(), nullptr);
    EXPECT_EQ(braille->GetSectionStartAtCaret(), nullptr);
    braille->DoSetCaretPosition(Phrase("def"), 3);
    EXPECT_EQ(braille->GetFieldEndAtCaret(), doc.Head()->Next()->Next());
    braille->DoSetCaretPosition(Phrase("jkl"), 0);
    EXPECT_EQ(braille->GetFieldStartAtCaret(), Phrase("jkl")->Prev()->Prev());
    EXPECT_EQ(braille->GetSectionStartAtCaret(), nullptr);
    braille->DoSetCaretPosition(Phrase("mno"), 3);
    EXPECT_EQ(braille->GetFieldEndAtCaret(), Phrase("jkl")->Prev()->Prev());
}

}  // namespace
