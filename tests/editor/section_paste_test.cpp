// Pieces that hold section and field breaks, pasted and dropped: a section
// break goes in exactly at the caret, and a piece put in front of a
// multi-field section gives every paragraph a phrase.
#include <string>

#include "../document/doc_fixture.h"
#include "edit_fixture.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_globals.h"
#include "marked_text.h"

namespace {

// The node list as letters: S section, F field, P paragraph, p phrase.
std::string Kinds(KaltoFile& doc)
{
    std::string kinds;
    for (DocNode* n = doc.Head()->Next(); n && n != doc.Tail(); n = n->Next())
        kinds += "??pPFS"[n->type];
    return kinds;
}

class SectionPasteTest : public EditTest {
public:
    void Key(PaneKind kind, PaneKeyCode code, bool ctrl = false, bool shift = false)
    {
        Pane(kind).OnKeyDown(PaneKey{code, ctrl, shift, false});
    }
    // Data from another window or program dropped at a position of the pane.
    void DropAt(PaneKind kind, const std::string& phrase, int offset, const PaneData& data)
    {
        KaltoEditorModel& pane = Pane(kind);
        int row = 0;
        int field = 0;
        int column = 0;
        pane.LocateNodePosition(Find(kind, phrase), offset, &row, &field, &column);
        int x = kPaneMargin + pane.GetCaretX(row, field, column) + 1;
        int y = row * View(kind).cellHeight + 1;
        ASSERT_TRUE(pane.AcceptDrop(x, y, PANE_DRAG_COPY));
        ASSERT_TRUE(pane.OnDropData(PANE_DRAG_COPY, data));
        pane.CompleteDrop();
    }
};

// Caret at the end of the first section's text, Shift+Right into the next
// section, copy: the piece is a section break. Pasted or dropped anywhere in
// the first section (or the second), the text before the caret stays in its
// paragraph and section and the rest starts the pasted section. Computer
// braille shows the same characters in both panes.
TEST_F(SectionPasteTest, ASectionBreakGoesInAtTheCaret)
{
    const char kDocument[] = "S number=5\nF\nP : one{one} | two{two}\nP : three{three}\nS before\nF\nP : four{four}";
    const struct {
        PaneKind kind;
        const char* phrase;
        int offset;
        bool drop;
        const char* expected;
        const char* caretAt;  // the phrase the caret starts after the paste
    } cases[] = {
        {PaneKind::Text, "two", 1, false, "§¦¶onet§¦¶wo¶three§¦¶four", "wo"},
        {PaneKind::Braille, "two", 1, false, "§¦¶onet§¦¶wo¶three§¦¶four", "wo"},
        {PaneKind::Text, "one", 1, false, "§¦¶o§¦¶netwo¶three§¦¶four", "netwo"},
        {PaneKind::Braille, "one", 0, false, "§¦¶§¦¶onetwo¶three§¦¶four", "one"},
        {PaneKind::Text, "two", 0, false, "§¦¶one§¦¶two¶three§¦¶four", "two"},
        {PaneKind::Text, "two", 3, false, "§¦¶onetwo§¦¶¶three§¦¶four", ""},
        {PaneKind::Braille, "three", 0, false, "§¦¶onetwo¶§¦¶three§¦¶four", "three"},
        {PaneKind::Text, "three", 5, false, "§¦¶onetwo¶three§¦¶§¦¶four", ""},
        {PaneKind::Braille, "four", 2, false, "§¦¶onetwo¶three§¦¶fo§¦¶ur", "ur"},
        {PaneKind::Text, "four", 0, false, "§¦¶onetwo¶three§¦¶§¦¶four", "four"},
        {PaneKind::Text, "two", 1, true, "§¦¶onet§¦¶wo¶three§¦¶four", "wo"},
        {PaneKind::Braille, "three", 0, true, "§¦¶onetwo¶§¦¶three§¦¶four", "three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.drop ? "drop" : "paste") + " in pane " + std::to_string(PaneCode(c.kind)) + " at " +
                     c.phrase + "@" + std::to_string(c.offset));
        Build(kDocument, TranslationMode::ComputerBraille);
        const std::string before = Serialized();
        CaretAt(c.kind, "three", 5);
        Key(c.kind, PANE_KEY_RIGHT, false, true);
        Key(c.kind, PaneLetter('C'), true);
        ASSERT_EQ(View(c.kind).clipboardFormat, Str(c.kind == PaneKind::Braille ? BrailleFormatName : TextFormatName));
        CaretAt(c.kind, c.phrase, c.offset);
        if (c.drop) {
            PaneData data;
            data.payload = ByteString(View(c.kind).clipboardPayload.c_str());
            DropAt(c.kind, c.phrase, c.offset, data);
        } else {
            Key(c.kind, PaneLetter('V'), true);
        }
        ExpectWellFormed();
        EXPECT_EQ(MarkedText(doc, PaneKind::Text), c.expected);
        EXPECT_EQ(MarkedText(doc, PaneKind::Braille), c.expected);
        // The first section keeps its settings; the pasted one brings the
        // second's.
        const SectionInfo* kept = doc.Head()->Next()->AsSection();
        DocNode* pasted = doc.Head()->Next()->FindNext(NODE_SECTION, NODE_END);
        const SectionInfo* brought = pasted ? pasted->AsSection() : nullptr;
        EXPECT_TRUE(kept && kept->pageNumber == 5);
        EXPECT_TRUE(brought && brought->pageBreak == 1);
        DocNode* caret = nullptr;
        int offset = -1;
        Pane(c.kind).GetCaretPosition(&caret, &offset);
        EXPECT_EQ(caret ? Str(caret->AsPhrase()->text) : "(none)", c.caretAt);
        EXPECT_EQ(offset, 0);
        doc.Undo();
        EXPECT_EQ(Serialized(), before);
    }
}

// A piece that opens with a paragraph or a field, put in front of a
// multi-field section that follows another multi-field section (or none),
// gets a section and a field of its own in front, never a second paragraph:
// every paragraph keeps a phrase (a file reader would give a paragraph
// without one an empty phrase, a blank row the panes did not show).
TEST_F(SectionPasteTest, APiecePutInFrontOfAMultiFieldSectionLeavesNoParagraphWithoutAPhrase)
{
    // Keys in either pane: End, Shift+Ctrl+End, Ctrl+C, Ctrl+End, Ctrl+V,
    // Ctrl+End, Ctrl+V. The second paste goes in front of the last section,
    // which now follows the first pasted two-field section.
    for (PaneKind kind : {PaneKind::Text, PaneKind::Braille}) {
        SCOPED_TRACE("keys in pane " + std::to_string(PaneCode(kind)));
        Build("S\nF\nP : ab{ab}\nP : gh{gh}\nS\nF width=10\nP : cd{cd}\nF\nP : ef{ef}",
              TranslationMode::ComputerBraille);
        CaretAt(kind, "ab", 0);
        Key(kind, PANE_KEY_END);
        Key(kind, PANE_KEY_END, true, true);
        Key(kind, PaneLetter('C'), true);
        Key(kind, PANE_KEY_END, true);
        Key(kind, PaneLetter('V'), true);
        EXPECT_EQ(MarkedText(doc, kind), "§¦¶ab¶gh¶gh§¦¶cd¦¶ef§¦¶cd¦¶ef");
        Key(kind, PANE_KEY_END, true);
        Key(kind, PaneLetter('V'), true);
        ExpectWellFormed();
        EXPECT_EQ(Kinds(doc), "SFPpPpPpSFPpFPpSFPpSFPpFPpSFPpFPp");
        EXPECT_EQ(MarkedText(doc, PaneKind::Text), "§¦¶ab¶gh¶gh§¦¶cd¦¶ef§¦¶gh§¦¶cd¦¶ef§¦¶cd¦¶ef");
        EXPECT_EQ(MarkedText(doc, PaneKind::Braille), MarkedText(doc, PaneKind::Text));
    }

    // Another program offers a paragraph and a field under the braille
    // pane's own format; pasted at the start of a first section of two
    // fields.
    const struct {
        const char* payload;
        const char* kinds;
        const char* marked;
    } offers[] = {
        {"<serialize><paragraph/><column/></serialize>", "SFPpFPpSFPpFPpSFPp", "§¦¶¦¶§¦¶ab¦¶cd§¦¶ef"},
        {"<serialize><paragraph/><ph b='x'/><column/></serialize>", "SFPpFPpSFPpFPpSFPp", "§¦¶x¦¶§¦¶ab¦¶cd§¦¶ef"},
    };
    for (const auto& offer : offers) {
        SCOPED_TRACE(offer.payload);
        Build("S\nF width=10\nP : ab{ab}\nF\nP : cd{cd}\nS\nF\nP : ef{ef}", TranslationMode::ComputerBraille);
        const std::string before = Serialized();
        brailleView.clipboardFormat = Str(BrailleFormatName);
        brailleView.clipboardPayload = offer.payload;
        CaretAt(PaneKind::Braille, "ab", 0);
        Key(PaneKind::Braille, PaneLetter('V'), true);
        ExpectWellFormed();
        EXPECT_EQ(Kinds(doc), offer.kinds);
        EXPECT_EQ(MarkedText(doc, PaneKind::Braille), offer.marked);
        EXPECT_EQ(MarkedText(doc, PaneKind::Text), offer.marked);
        doc.Undo();
        EXPECT_EQ(Serialized(), before);
    }
}

}  // namespace
