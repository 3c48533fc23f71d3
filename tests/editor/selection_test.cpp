// The selection as positions, its text and clipboard copy, and the section,
// field-layout and paragraph read-outs.
#include <string>

#include "../document/doc_fixture.h"
#include "editor_fixture.h"

namespace {

class SelectionTest : public PaneTest {};

// A position on the boundary between two phrases has two spellings. A range's start takes the
// later phrase and its end the earlier: aaa@3 reads as bb@0 and ccc@0 as bb@2. With nothing
// selected, both ends take the start's spelling.
TEST_F(SelectionTest, PhraseBoundariesStartTheLaterPhraseAndEndTheEarlier)
{
    Build("S\nF\nP : aaa | bb | ccc");
    braille->DoSetCaretPosition(Phrase("ccc"), 0);
    braille->SetAnchorPosition(Phrase("aaa"), 3);
    EXPECT_EQ(Range(*braille), "bb@0-bb@2");
    // Moving the caret keeps the anchor, so without this the next move would leave a range instead
    // of a bare caret.
    braille->ClearSelection();
    braille->DoSetCaretPosition(Phrase("aaa"), 3);
    EXPECT_EQ(Range(*braille), "bb@0-bb@0");
}

TEST_F(SelectionTest, SelectedTextRunsAcrossPhrasesAndRows)
{
    Build("S\nF\nP : abc{甲乙丙} | de{丁}\nP : fgh{戊己}", 10, 10);
    text->DoSetCaretPosition(Phrase("fgh"), 1);
    text->SetAnchorPosition(Phrase("abc"), 1);
    ByteString out;
    text->GetSelectedText(out);
    // Offsets count characters, not bytes: from abc@1 come 乙丙, then 丁 with no separator because
    // the phrases share a row, then CR LF for the new row and 戊 up to fgh@1.
    EXPECT_EQ(Str(out), "乙丙丁\r\n戊");
    braille->DoSetCaretPosition(Phrase("fgh"), 2);
    braille->SetAnchorPosition(Phrase("abc"), 1);
    // The same string is passed again without being emptied. The call replaces its content, so no
    // text from the other pane precedes "bcde".
    braille->GetSelectedText(out);
    EXPECT_EQ(Str(out), "bcde\r\nfg");
}

TEST_F(SelectionTest, CopyPutsThePanesFormatAndTextOnTheClipboard)
{
    Build("S\nF\nP : abc{甲乙丙} | de{丁}");
    // With no selection the copy fails before it touches the clipboard, so whatever was there
    // stays.
    EXPECT_FALSE(braille->CopySelection());
    EXPECT_EQ(brailleView.clipboardWrites, 0);

    braille->DoSetCaretPosition(Phrase("de"), 1);
    braille->SetAnchorPosition(Phrase("abc"), 2);
    EXPECT_TRUE(braille->CopySelection());
    EXPECT_EQ(brailleView.clipboardFormat, "KALTO_BRAILLE");
    // The range runs from abc@2 to de@1, which takes the last cell of one phrase and the first of
    // the next.
    EXPECT_EQ(brailleView.clipboardText, "cd");
    EXPECT_NE(brailleView.clipboardPayload.find("<serialize"), std::string::npos);

    text->DoSetCaretPosition(Phrase("de"), 1);
    text->SetAnchorPosition(Phrase("abc"), 1);
    EXPECT_TRUE(text->CopySelection());
    EXPECT_EQ(textView.clipboardFormat, "KALTO_TEXT");
    EXPECT_EQ(textView.clipboardText, "乙丙丁");

    // A clipboard that does not open is reported, so cut can keep the text.
    textView.clipboardOpens = false;
    // The selection from the copy above is still in place, so this false can only come from the
    // clipboard.
    EXPECT_FALSE(text->CopySelection());
}

// The anchor lies in the second field of a two-field section and the caret in the section after
// it. The start then widens to the whole section, so its mark and its first field, "left", go into
// the payload although the anchor is past them.
TEST_F(SelectionTest, ACopyOfAWidenedStartCarriesTheSectionAndItsFields)
{
    Build("S\nF\nP : top\nS number=3\nF width=10\nP : left\nF\nP : right\nS\nF\nP : after", 30, 30);
    braille->DoSetCaretPosition(Phrase("after"), 2);
    braille->SetAnchorPosition(Phrase("right"), 1);
    ByteString payload;
    ByteString plain;
    ASSERT_TRUE(braille->FillDataObject(payload, plain));
    std::string xml = Str(payload);
    EXPECT_NE(xml.find("<section"), std::string::npos);
    EXPECT_LT(xml.find("<section"), xml.find("left"));
    EXPECT_NE(xml.find("<column"), std::string::npos);
}

TEST_F(SelectionTest, BothEndsOfTheSelectionCountAsInside)
{
    // The phrases take columns 0-3, 3-6 and 6-9 of one row. The selection set below, abc@2 to
    // ghi@1, is therefore columns 2 to 7, with 7 itself counted as inside.
    Build("S\nF\nP : abc | def | ghi");
    EXPECT_FALSE(braille->IsPositionSelected(0, 0, 4));
    braille->DoSetCaretPosition(Phrase("ghi"), 1);
    braille->SetAnchorPosition(Phrase("abc"), 2);
    EXPECT_FALSE(braille->IsPositionSelected(0, 0, 1));
    EXPECT_TRUE(braille->IsPositionSelected(0, 0, 2));
    EXPECT_TRUE(braille->IsPositionSelected(0, 0, 3));
    EXPECT_TRUE(braille->IsPositionSelected(0, 0, 5));
    EXPECT_TRUE(braille->IsPositionSelected(0, 0, 7));
    EXPECT_FALSE(braille->IsPositionSelected(0, 0, 8));
}

TEST_F(SelectionTest, SectionPropertiesAndWhereSectionsDiffer)
{
    Build("S after number=2 header=a|b|c\nF\nP : one\n"
          "S after number=4\nF\nP : two\n"
          "S after number=4 header=x||\nF\nP : three\n",
          30, 30);
    braille->DoSetCaretPosition(Phrase("one"), 1);
    SectionInfo values;
    SectionInfo differs;
    braille->GetSectionProperties(values, differs);
    EXPECT_EQ(values.pageNumber, 2);
    EXPECT_EQ(values.pageBreak, PAGE_BREAK_AFTER);
    ASSERT_NE(values.header, nullptr);
    // The read-out holds a copy of the header: other nodes with equal content, not the document's
    // own list.
    EXPECT_NE(values.header, doc.Head()->Next()->AsSection()->header);
    EXPECT_TRUE(NodeListsEqual(values.header, doc.Head()->Next()->AsSection()->header));
    EXPECT_EQ(std::make_tuple(differs.pageNumber, differs.pageBreak), std::make_tuple(0, 0));
    EXPECT_EQ(differs.header, nullptr);

    // The second section inherits its header: only the numbers differ.
    braille->DoSetCaretPosition(Phrase("two"), 1);
    braille->SetAnchorPosition(Phrase("one"), 0);
    braille->GetSectionProperties(values, differs);
    // In differs a nonzero number marks a property that is not the same throughout the selection:
    // page numbers 2 and 4 differ, while both sections break after.
    EXPECT_EQ(std::make_tuple(differs.pageNumber, differs.pageBreak), std::make_tuple(1, 0));
    EXPECT_EQ(differs.header, nullptr);
    EXPECT_NE(values.header, nullptr);

    // The third brings a header of its own.
    braille->DoSetCaretPosition(Phrase("three"), 1);
    // The anchor is still at "one", so this reads all three sections. Both structures are reused,
    // and the header left in values by the previous call has to be gone.
    braille->GetSectionProperties(values, differs);
    ASSERT_NE(differs.header, nullptr);
    // A differing header is flagged by a list with only its start node, since null already means
    // no difference.
    EXPECT_EQ(differs.header->type, NODE_START);
    EXPECT_EQ(differs.header->Next(), nullptr);
    EXPECT_EQ(values.header, nullptr);
    EXPECT_EQ(differs.footer, nullptr);
}

TEST_F(SelectionTest, FieldLayoutIsSharedOnlyByTheSameCells)
{
    Build("S\nF width=10\nP : a\nF\nP : b\n"
          "S\nF width=10\nP : c\nF width=30\nP : d\n"
          "S\nF width=10\nP : e\nF width=10\nP : f\nF\nP : g\n",
          40, 30);
    braille->DoSetCaretPosition(Phrase("d"), 1);
    braille->SetAnchorPosition(Phrase("a"), 0);
    PtrArray<ColumnInfo> layout;
    braille->GetFieldLayout(layout);
    ASSERT_EQ(layout.Count(), 2);
    // On a page 40 cells wide, the first section's unsized second field gets the remaining 30
    // cells from column 10. That equals the second section's explicit width=30, so the two layouts
    // count as one.
    EXPECT_EQ(std::make_tuple(layout[1]->x, layout[1]->actualWidth), std::make_tuple(10, 30));
    braille->DoSetCaretPosition(Phrase("g"), 1);
    braille->GetFieldLayout(layout);
    // The anchor has stayed at "a", so the third section now joins the range. Its three fields
    // match neither of the others, and the layout from the previous call is emptied.
    EXPECT_EQ(layout.Count(), 0);

    PtrArray<ColumnInfo> empty;
    PtrArray<ColumnInfo> other;
    EXPECT_TRUE(FieldLayoutsEqual(empty, other));
    CopyFieldLayout(other, Phrase("a")->FindPrev(NODE_SECTION, NODE_START));
    EXPECT_FALSE(FieldLayoutsEqual(empty, other));
    CopyFieldLayout(layout, Phrase("c")->FindPrev(NODE_SECTION, NODE_START));
    other[1]->padding = 5;
    // Padding takes no part in the comparison, whereas moving a field from column 10 to 11 makes
    // the layouts differ.
    EXPECT_TRUE(FieldLayoutsEqual(layout, other));
    other[1]->x = 11;
    EXPECT_FALSE(FieldLayoutsEqual(layout, other));
}

TEST_F(SelectionTest, ParagraphPropertiesAndWhereParagraphsDiffer)
{
    Build("S\nF\nP align=1 indent=2,0,0 space=1,0,0 : one\nP align=1 indent=2,4,0 : two\nP align=2 : three", 40, 30);
    // The steps from the head pass the section and the field to reach the paragraph of "one".
    doc.Head()->Next()->Next()->Next()->AsParagraph()->tabStops.Add(new TabStop(5, 'L'));
    braille->DoSetCaretPosition(Phrase("one"), 1);
    ParagraphInfo values;
    ParagraphInfo differs;
    braille->GetParagraphProperties(values, differs);
    EXPECT_EQ(values.align, 1);
    EXPECT_EQ(values.indents[0], 2);
    EXPECT_EQ(values.spacings[0], 1);
    ASSERT_EQ(values.tabStops.Count(), 1);
    EXPECT_EQ(values.tabStops[0]->position, 5);
    EXPECT_EQ(differs.align + differs.indents[0] + differs.indents[1] + differs.spacings[0], 0);

    braille->DoSetCaretPosition(Phrase("two"), 1);
    braille->SetAnchorPosition(Phrase("one"), 0);
    braille->GetParagraphProperties(values, differs);
    // Both paragraphs have align 1 and first indent 2. The second indent is 0 against 4 and the
    // first spacing 1 against 0, so just those two are flagged.
    EXPECT_EQ(std::make_tuple(differs.align, differs.indents[0], differs.indents[1], differs.spacings[0]),
              std::make_tuple(0, 0, 1, 1));
    braille->DoSetCaretPosition(Phrase("three"), 1);
    braille->GetParagraphProperties(values, differs);
    // The range still starts at "one", so align 1 now meets align 2.
    EXPECT_EQ(differs.align, 1);
}

}  // namespace
