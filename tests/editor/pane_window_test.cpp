// The pane window under Xvfb: cell metrics in the pane's font, queued
// notifications, rows painted into a bitmap and sampled, the undo entry
// points, the clipboard, screenshots of both panes, and the screen-reader
// object as GTK hands it out: its text, its signals in order, and its safe
// answers after the pane is gone.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "../document/doc_fixture.h"
#include "editor/kalto_pane_accessible.h"
#include "editor_fixture.h"
#include "kalto_gui_test.h"
#include "pane_frame.h"

namespace {

using kalto_test::WaitFor;

// The fixture adds nothing of its own: each test builds its own PaneFrame, so no document or pane
// is carried from one test to the next.
class PaneWindowTest : public kalto_test::GuiTest {};

// The object comes from m_wxwindow, the inner widget wxGTK draws on. GTK keeps ownership of what
// it returns, so callers don't unref it; a test that needs it longer than the pane must take a
// reference first.
AtkObject* AccessibleOf(KaltoEditor* pane)
{
    return gtk_widget_get_accessible(pane->m_wxwindow);
}

// Measures outside the pane as an independent check on its metrics. A memory DC needs a bitmap
// selected before it can measure, and one pixel is enough since nothing is drawn.
int TextWidth(KaltoEditor* pane, const wxString& text)
{
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(pane->GetFont());
    return dc.GetTextExtent(text).GetWidth();
}

TEST_F(PaneWindowTest, CellsAreMeasuredInThePanesFontAndTheScrollRangeFollows)
{
    // Sixty one-phrase rows of 120 cells, which gives the virtual size checked at the end and room
    // to scroll to cell 3, row 5.
    std::string description = "S\nF\n";
    for (int i = 0; i < 60; ++i)
        description += "P : row\n";
    PaneFrame panes(description, 120);
    ASSERT_TRUE(panes.Show());
    KaltoEditorModel& braille = panes.braille->Model();
    // The braille cell holds the widest character a cell can show, and the
    // space between two cells that the caret stands in.
    int widest = 0;
    // The printable ASCII range, 0x20 to 0x7E.
    for (wxChar c = 0x20; c < 0x7F; ++c)
        widest = std::max(widest, TextWidth(panes.braille, wxString(c)));
    EXPECT_EQ(braille.Display().cellWidth, widest + kBrailleCellGap);
    // The text pane's cell is the width of one CJK character with no gap added, unlike the braille
    // cell.
    EXPECT_EQ(panes.text->Model().Display().cellWidth, TextWidth(panes.text, wxString(wxUniChar(0x7530))));
    // Without this the equality above would also hold if both sides measured zero.
    EXPECT_GT(panes.text->Model().Display().cellWidth, 0);

    // The caret inside the view, so that nothing scrolls to it.
    braille.SetCaretCell(8, 0, 3);
    // Scroll takes scroll units, not pixels, and a unit is one cell across and one row down.
    panes.braille->Scroll(3, 5);
    int before = braille.Display().cellWidth;
    wxFont bigger = panes.braille->GetFont();
    // Doubling the size makes the change in cell width too large to be lost in rounding.
    bigger.SetPointSize(bigger.GetPointSize() * 2);
    panes.braille->SetPaneFont(bigger);
    EXPECT_GT(braille.Display().cellWidth, before);
    int unitX = 0;
    int unitY = 0;
    panes.braille->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, braille.Display().cellWidth);
    EXPECT_EQ(unitY, braille.Display().cellHeight);
    EXPECT_EQ(panes.braille->GetVirtualSize(),
              wxSize(120 * braille.Display().cellWidth, 60 * braille.Display().cellHeight));
    int vx = 0;
    int vy = 0;
    // GetViewStart answers in scroll units as well. The pixel offset grows with the font, but 3
    // and 5 must come back unchanged, so the same cell stays at the top left.
    panes.braille->GetViewStart(&vx, &vy);
    EXPECT_EQ(vx, 3) << "the view start stays, in cells and rows";
    EXPECT_EQ(vy, 5);
}

TEST_F(PaneWindowTest, NotificationsAreQueuedWithThePanesId)
{
    PaneFrame panes("S\nF\nP : abc\n");
    ASSERT_TRUE(panes.Show());
    // Drops whatever showing the frame has already reported, so that the count of two below is
    // exact.
    panes.notifications.clear();
    panes.braille->Model().NotifyFrame(CaretMoved);
    panes.text->Model().NotifyFrame(LayoutChanged);
    // Checked before any event is processed: a notification delivered directly would already be in
    // the list.
    EXPECT_TRUE(panes.notifications.empty()) << "never inside the call";
    ASSERT_TRUE(WaitFor([&] { return panes.notifications.size() == 2; }));
    // Each entry pairs the sending pane with the code, and the order is that of the two calls
    // although they came from different panes.
    EXPECT_EQ(panes.notifications[0], std::make_pair(panes.braille, static_cast<int>(CaretMoved)));
    EXPECT_EQ(panes.notifications[1], std::make_pair(panes.text, static_cast<int>(LayoutChanged)));
}

TEST_F(PaneWindowTest, TakingTheFocusMakesThePaneActiveAndTellsTheFrame)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes("S\nF\nP : abc{abc}\n");
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.text));
    EXPECT_EQ(panes.doc->ActivePane(), PaneKind::Text);
    // The list is searched rather than compared whole, because it was not cleared and may hold
    // other notifications.
    EXPECT_TRUE(WaitFor([&] {
        for (const auto& n : panes.notifications)
            if (n == std::make_pair(panes.text, static_cast<int>(PaneFocused)))
                return true;
        return false;
    }));
    ASSERT_TRUE(panes.Focus(panes.braille));
    EXPECT_EQ(panes.doc->ActivePane(), PaneKind::Braille);
    // Focus moving to one pane must also clear the flag in the other, or both would count as
    // focused.
    EXPECT_FALSE(panes.text->Model().Display().hasFocus);
}

// Explicit colours, so that pixels can be told apart.
const wxColour kWindow(255, 255, 255);
const wxColour kText(0, 0, 0);
const wxColour kHighlight(0, 0, 200);
// The same white as kWindow, so white pixels can't tell selected text from plain background; the
// selection is checked by its blue fill instead.
const wxColour kHighlightText(255, 255, 255);

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// How many pixels of the colour a rectangle of the image holds.
int Count(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    int n = 0;
    // GetBottom and GetRight give the last pixel inside the rectangle, hence the + 1. A rectangle
    // with y 40 and height 1 has its bottom at 40, and the loop visits that one row.
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            n += Pixel(image, x, y) == colour;
    return n;
}

TEST_F(PaneWindowTest, RowsPaintedIntoABitmapShowRulesSelectionModesAndTheCaretMark)
{
    // Three rows a page: a section starts on row 2, a page (and a section)
    // on row 3; row 4 has two fields.
    PaneFrame panes("S\nF\nP : abcdef.{abcdef } | ghij{ghij}\nP : kl{kl}\n"
                    "S\nF\nP : mn{mn}\n"
                    "S\nF width=10\nP : op{op}\nF pad=1\nP : qr{qr}\n",
                    20, 3);
    KaltoEditor* pane = panes.braille;
    KaltoEditorModel& model = pane->Model();
    // The rows, counted from 0: abcdef and ghij on 0, kl on 1, mn on 2, and the two fields op and
    // qr side by side on 3. The pixel positions below rest on this.
    ASSERT_EQ(panes.doc->LineCount(), 4);
    // One mode for all phrases, so that a single known colour stands for mode colouring in the
    // whole image.
    for (DocNode* node : PhraseNodes(panes.doc->Head()))
        node->AsPhrase()->mode = TranslationMode::Cantonese;
    PaneColours colours;
    SetPaneColours(colours, wxColour(200, 200, 200), kWindow, kText, kHighlight, kHighlightText,
                   wxColour(128, 128, 128));
    const wxColour cantonese = colours.ModeColour(TranslationMode::Cantonese);
    // The counts below need a mode colour that differs from the text, window and highlight
    // colours.
    ASSERT_EQ(cantonese, wxColour(0, 0x7f, 0));

    model.SetShowModes(true);
    // Row 0, cells 7, 8 and 9; the end cell 10 is not part of the selection, so the filled area is
    // three cells wide.
    SelectCells(model, 0, 7, 0, 10);
    const int cw = model.Display().cellWidth;
    const int ch = model.Display().cellHeight;
    // Twenty cells and 12 pixels of margin. The cells start at x = 6, which is the 6 in the
    // positions below.
    const int width = 20 * cw + 12;
    wxBitmap bitmap(width, 4 * ch);
    {
        // The inner scope ends the DC, which releases the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(bitmap);
        dc.SetFont(pane->GetFont());
        for (int row = 0; row < 4; ++row) {
            RowPaint plan;
            // PlanRow reads the model into a plan and DrawPaneRow draws from the plan and colours
            // alone, so a later change to the model needs a new plan.
            PlanRow(model, row, PaintContext{true}, plan);
            // Keeps each row's drawing inside its own band, so that no row can add pixels to the
            // strip measured for another.
            wxDCClipper clip(dc, 0, row * ch, width, ch);
            DrawPaneRow(dc, plan, colours);
        }
    }
    wxImage image = bitmap.ConvertToImage();

    // The page rule is solid, the section rule dotted, row 1 has none.
    const int ruleFrom = 6;
    // The strip runs from x = 6 to just before width - 8, which is 20 * cw - 2 pixels. With cells
    // of 10 pixels that is 198: a solid rule gives 198 black pixels, a dotted one between 97 and
    // 101.
    const int ruleTo = width - 8;
    const wxRect pageRule(ruleFrom, 3 * ch, ruleTo - ruleFrom, 1);
    EXPECT_EQ(Count(image, pageRule, kText), pageRule.width);
    const wxRect sectionRule(ruleFrom, 2 * ch, ruleTo - ruleFrom, 1);
    int dots = Count(image, sectionRule, kText);
    EXPECT_GE(dots, sectionRule.width / 2 - 2) << "dotted: every other pixel";
    EXPECT_LE(dots, sectionRule.width / 2 + 2);
    // Sampled from cell 12 on, well past the two cells of "kl", so that the text can't be mistaken
    // for a rule.
    EXPECT_EQ(Count(image, wxRect(ruleFrom + 12 * cw, ch, 6 * cw, 1), kText), 0);

    // The selected cells are filled with the highlight and show no mode
    // colour; the unselected text shows it.
    const wxRect selected(6 + 7 * cw, 0, 3 * cw, ch);
    // More than half rather than all, because the glyphs are drawn over the fill in another
    // colour.
    EXPECT_GT(Count(image, selected, kHighlight), selected.width * selected.height / 2);
    EXPECT_EQ(Count(image, selected, cantonese), 0);
    // Cells 0 to 5, which lie before the selection.
    EXPECT_GT(Count(image, wxRect(6, 0, 6 * cw, ch), cantonese), 0);

    // The field borders of the two-field row are dotted lines.
    int border = 6 + 10 * cw - 1;
    // Starts one pixel down, since the row's top line belongs to the solid page rule. In a row 20
    // pixels high, 19 are sampled and 8 to 11 dots pass.
    int borderDots = Count(image, wxRect(border, 3 * ch + 1, 1, ch - 1), kText);
    EXPECT_GE(borderDots, (ch - 1) / 2 - 1);
    EXPECT_LE(borderDots, (ch + 1) / 2 + 1);

    // The caret mark: a bar four pixels wide in the text colour.
    model.ClearSelection();
    model.SetCaretCell(1, 0, 1);
    model.SetCaretMarkVisible(true);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(pane->GetFont());
        RowPaint plan;
        PlanRow(model, 1, PaintContext{true}, plan);
        wxDCClipper clip(dc, 0, ch, width, ch);
        DrawPaneRow(dc, plan, colours);
    }
    // A wxImage is a copy of the pixels, so the earlier one doesn't show the row just redrawn.
    image = bitmap.ConvertToImage();
    int barX = 6 + cw + BarOffset(PaneKind::Braille);
    // Every pixel of the bar must be black, which also proves that it fills the full height of the
    // row.
    EXPECT_EQ(Count(image, wxRect(barX, ch, kCaretWidth, ch), kText), kCaretWidth * ch);
}

// Both panes as a user sees them: mixed modes, paragraph marks, a selection
// in the active pane and the other pane's outline of the phrase under it.
TEST_F(PaneWindowTest, ScreenshotsOfBothPanes)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes(kMixedDocument, 30, 6);
    DecorateMixed(*panes.doc);
    for (KaltoEditor* pane : {panes.braille, panes.text}) {
        pane->Model().SetShowModes(true);
        pane->Model().SetShowMarks(true);
    }
    ASSERT_TRUE(panes.Show());
    ASSERT_TRUE(panes.Focus(panes.braille));
    // The selection runs over a row end, from cell 4 of row 0 to cell 6 of row 1.
    SelectCells(panes.braille->Model(), 0, 4, 1, 6);
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(panes.frame));
    // Checks that a screenshot was saved, not what it looks like; the pictures are for a person to
    // look at.
    EXPECT_FALSE(kalto_test::SaveScreenshot(panes.frame, wxS("panes_braille_active")).empty());

    ASSERT_TRUE(panes.Focus(panes.text));
    SelectCells(panes.text->Model(), 0, 2, 0, 9);
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(panes.frame));
    EXPECT_FALSE(kalto_test::SaveScreenshot(panes.frame, wxS("panes_text_active")).empty());
}

// Counts the undo and redo steps a document tells of.
class HistoryCounter : public DocumentWatcher {
public:
    void OnDocumentChanged(const DocumentChange& change) override
    {
        // The field is a set of flags, so a notice that carries other changes besides the history
        // still counts, and counts once.
        if (change.what & DOCUMENT_HISTORY)
            ++steps;
    }
    int steps = 0;
};

TEST_F(PaneWindowTest, UndoAndRedoAreToldToTheDocumentsWatchersAndThePanesCatchUp)
{
    PaneFrame panes("S\nF\nP : abc | def\n");
    std::vector<DocNode*> phrases = PhraseNodes(panes.doc->Head());
    // Replaces the phrase "abc" by "xyz" and returns the node the caret goes to, which the record
    // below needs for the selection after the edit.
    DocNode* caret = PlaceChain(DetachedChain(": xyz"), phrases[0], phrases[0]);
    ASSERT_TRUE(panes.doc->RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(phrases[0], 0, nullptr, 0),
                                      SelectionRange(caret, 1, nullptr, 0), nullptr));
    EXPECT_TRUE(panes.doc->CanUndo());
    panes.doc->Undo();
    // No event has been processed since the undo, so the pane can't be relying on a queued
    // catch-up here.
    EXPECT_EQ(Str(panes.braille->Model().GetLineText(0)).substr(0, 6), "abcdef") << "synced at once";
    HistoryCounter refreshes;
    // Added after the first undo, so the count starts with the redo: 1 after it, 2 after the undo
    // that follows. One goes through a pane and the other through the document, and both must
    // reach the watchers.
    panes.doc->AddWatcher(&refreshes);
    EXPECT_TRUE(panes.braille->Model().CanRedo());
    panes.braille->Model().Redo();
    EXPECT_EQ(refreshes.steps, 1);
    panes.doc->Undo();
    EXPECT_EQ(refreshes.steps, 2);
    // The counter is destroyed before the document, which would otherwise keep a pointer to it.
    panes.doc->RemoveWatcher(&refreshes);
}

// The panes keep in step through the document by themselves, with no main
// window: the other pane follows every note the active one makes of its
// caret (after an edit, where the edit puts it; after an undo, where the
// history does), and catches up with an edit once its command is over.
TEST_F(PaneWindowTest, TheInactivePaneFollowsAChangeByItself)
{
    PaneFrame panes("S\nF\nP : abc | def\nP : ghi\n", 10);
    KaltoEditorModel& braille = panes.braille->Model();
    KaltoEditorModel& text = panes.text->Model();
    std::vector<DocNode*> phrases = PhraseNodes(panes.doc->Head());
    DocNode* caret = PlaceChain(DetachedChain(": dxf"), phrases[1], phrases[1]);
    // The braille pane is named as the maker of the edit, so the other pane has to learn of it
    // through the document.
    ASSERT_TRUE(panes.doc->RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(phrases[1], 0, nullptr, 0),
                                      SelectionRange(caret, 2, nullptr, 0), &braille));
    braille.SyncWithDocument();
    EXPECT_EQ(text.Display().followPhrase, caret->AsPhrase()) << "the caret's note brings it along";
    EXPECT_EQ(text.Selection().caretRow, braille.Selection().caretRow);
    // Runs the catch-up that was queued, which must not move the pane off the phrase it already
    // follows.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(text.Display().followPhrase, caret->AsPhrase()) << "and its catch-up keeps it there";

    panes.doc->Undo();
    // Nodes are compared by address: the undo brings back the very node that was replaced, not a
    // copy of it.
    EXPECT_EQ(text.Display().followPhrase, phrases[1]->AsPhrase());
    EXPECT_EQ(text.Selection().caretRow, braille.Selection().caretRow);

    // A move of the active pane's caret, which the document relays.
    braille.SetCaretPosition(phrases.back(), 1);
    EXPECT_EQ(text.Display().followPhrase, phrases.back()->AsPhrase());
    EXPECT_EQ(text.Selection().caretRow, braille.Selection().caretRow);
}

TEST_F(PaneWindowTest, CopyPutsTheSelectionOnTheClipboardAsText)
{
    PaneFrame panes("S\nF\nP : abc{abc} | def{def}\n");
    ASSERT_TRUE(panes.Show());
    // Cells 1 to 4 of "abcdef" are b, c, d and e; the selection runs across the border between the
    // two phrases.
    SelectCells(panes.braille->Model(), 0, 1, 0, 5);
    ASSERT_TRUE(panes.braille->Model().CopySelection());
    wxTextDataObject text;
    {
        // The clipboard must be open while it is read; the locker opens it and closes it again at
        // the end of the block.
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        // The pane's own format is offered beside the plain text.
        EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat(wxS("KALTO_BRAILLE"))));
        ASSERT_TRUE(wxTheClipboard->GetData(text));
    }
    EXPECT_EQ(text.GetText(), wxS("bcde"));
}

TEST_F(PaneWindowTest, GtkHandsOutThePanesTextObject)
{
    PaneFrame panes("S\nF\nP : ab.{我們} | cd{今天}\n", 10);
    ASSERT_TRUE(panes.Show());
    AtkObject* braille = AccessibleOf(panes.braille);
    AtkObject* text = AccessibleOf(panes.text);
    ASSERT_TRUE(ATK_IS_TEXT(braille));
    EXPECT_EQ(AccessibleOf(panes.braille), braille) << "one object per pane";
    EXPECT_EQ(atk_object_get_role(braille), ATK_ROLE_TEXT);
    EXPECT_STREQ(atk_object_get_name(braille), "Braille Window");
    EXPECT_STREQ(atk_object_get_name(text), "Text Window");
    // Other windows of the same widget class keep GTK's own objects.
    EXPECT_FALSE(ATK_IS_TEXT(gtk_widget_get_accessible(panes.frame->m_wxwindow)));

    // The braille row counts as its full ten cells and a newline, although the phrases fill fewer.
    // The text pane's row below is not padded.
    EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(braille)), 11);
    gchar* all = atk_text_get_text(ATK_TEXT(text), 0, -1);
    EXPECT_STREQ(all, "我們今天\n") << "the row's print alone";
    g_free(all);
    EXPECT_TRUE(atk_text_set_caret_offset(ATK_TEXT(braille), 4));
    EXPECT_EQ(panes.braille->Model().Selection().caretCell, 4);
    EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(braille)), 4);
    gint start = -1;
    gint end = -1;
    // Offset 1 is the second character of the first phrase, so the answer has to reach back to the
    // phrase's start. The string belongs to the caller, who frees it.
    gchar* word = atk_text_get_string_at_offset(ATK_TEXT(text), 1, ATK_TEXT_GRANULARITY_WORD, &start, &end);
    EXPECT_EQ(std::string(word), "我們") << "Cantonese phrases are words";
    g_free(word);

    AtkStateSet* states = atk_object_ref_state_set(braille);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_EDITABLE));
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_MULTI_LINE));
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_READ_ONLY));
    g_object_unref(states);
    panes.braille->Disable();
    // The set is fetched again because the earlier one describes the pane as it was before
    // Disable; each call hands over a reference to release.
    states = atk_object_ref_state_set(braille);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_READ_ONLY));
    EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_EDITABLE));
    g_object_unref(states);
}

TEST_F(PaneWindowTest, AClientsObjectAnswersSafelyAfterThePaneIsGone)
{
    // Held by pointer so that the panes can be destroyed in the middle of the test.
    std::unique_ptr<PaneFrame> panes(new PaneFrame("S\nF\nP : abc\n"));
    ASSERT_TRUE(panes->Show());
    AtkObject* object = AccessibleOf(panes->braille);
    // The reference a client would hold. It keeps the object alive past its widget and is given
    // back on the last line.
    g_object_ref(object);
    // Shows that the object had text to give, so that the zero after the panes are gone is a real
    // change.
    ASSERT_EQ(atk_text_get_character_count(ATK_TEXT(object)), 41);
    panes.reset();

    AtkText* text = ATK_TEXT(object);
    EXPECT_EQ(atk_text_get_character_count(text), 0);
    gchar* all = atk_text_get_text(text, 0, -1);
    EXPECT_STREQ(all, "");
    g_free(all);
    EXPECT_EQ(atk_text_get_caret_offset(text), 0);
    EXPECT_FALSE(atk_text_set_caret_offset(text, 3));
    EXPECT_FALSE(atk_text_set_selection(text, 0, 1, 2));
    EXPECT_EQ(atk_text_get_n_selections(text), 0);
    // Set to 1 beforehand, so that a width of 0 proves the call wrote its answer.
    gint x = 1;
    gint y = 1;
    gint w = 1;
    gint h = 1;
    atk_text_get_character_extents(text, 2, &x, &y, &w, &h, ATK_XY_SCREEN);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(atk_text_get_offset_at_point(text, 10, 10, ATK_XY_WINDOW), -1);
    gint start = 0;
    gint end = 0;
    gchar* line = atk_text_get_string_at_offset(text, 0, ATK_TEXT_GRANULARITY_LINE, &start, &end);
    // An empty string, not a null pointer: the comparison would fail on null.
    EXPECT_STREQ(line, "");
    g_free(line);
    AtkStateSet* states = atk_object_ref_state_set(object);
    EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
    g_object_unref(states);
    g_object_unref(object);
}

// What the object signals, in the order it signals it.
struct Heard {
    static void Caret(AtkText*, gint offset, gpointer self)
    {
        static_cast<Heard*>(self)->events.push_back("caret " + std::to_string(offset));
    }
    static void Selection(AtkText*, gpointer self) { static_cast<Heard*>(self)->events.push_back("selection"); }
    static void Insert(AtkText*, gint offset, gint length, gchar* text, gpointer self)
    {
        // Offset, length and text: "insert 4+1 x" is one character, x, put in at offset 4.
        static_cast<Heard*>(self)->events.push_back("insert " + std::to_string(offset) + "+" + std::to_string(length) +
                                                    " " + text);
    }
    static void Remove(AtkText*, gint offset, gint length, gchar* text, gpointer self)
    {
        static_cast<Heard*>(self)->events.push_back("remove " + std::to_string(offset) + "+" + std::to_string(length) +
                                                    " " + text);
    }
    void Listen(AtkObject* object)
    {
        g_signal_connect(object, "text-caret-moved", G_CALLBACK(Caret), this);
        g_signal_connect(object, "text-selection-changed", G_CALLBACK(Selection), this);
        g_signal_connect(object, "text-insert", G_CALLBACK(Insert), this);
        g_signal_connect(object, "text-remove", G_CALLBACK(Remove), this);
    }
    std::vector<std::string> events;
};

TEST_F(PaneWindowTest, AnEditIsSignalledBeforeTheCaretMovesAndTheSelectionAfter)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    PaneFrame panes("S\nF\nP : abc | def\nP : ghi\n", 10);
    ASSERT_TRUE(panes.Show());
    AtkObject* object = AccessibleOf(panes.braille);
    ASSERT_TRUE(panes.Focus(panes.braille));
    Heard heard;
    // Connected after the pane has the focus, so that signals sent while it was gained are not in
    // the list.
    heard.Listen(object);
    KaltoEditorModel& model = panes.braille->Model();

    model.MoveCellRight();
    ASSERT_TRUE(WaitFor([&] { return !heard.events.empty(); }));
    EXPECT_EQ(heard.events, std::vector<std::string>({"caret 1"}));

    // An edit as the edit core makes one: the chain goes in, the caret is
    // placed, then the document is told.
    heard.events.clear();
    std::vector<DocNode*> phrases = PhraseNodes(panes.doc->Head());
    DocNode* caret = PlaceChain(DetachedChain(": dxf"), phrases[1], phrases[1]);
    // Caret offset 2 in the new phrase is after "dx". The phrase starts at cell 3, so the caret is
    // expected at 5.
    ASSERT_TRUE(panes.doc->RecordEdit(StepLabel(nullptr, StepRun::First), SelectionRange(phrases[1], 0, nullptr, 0),
                                      SelectionRange(caret, 2, nullptr, 0), &model));
    model.SyncWithDocument();
    ASSERT_TRUE(WaitFor([&] { return heard.events.size() >= 3; }));
    // From "abcdef" to "abcdxf" only offset 4 differs, and the signals cover just that character
    // rather than the whole phrase or row.
    EXPECT_EQ(heard.events, std::vector<std::string>({"remove 4+1 e", "insert 4+1 x", "caret 5"}));

    heard.events.clear();
    model.StartSelection();
    model.MoveRowDown();
    ASSERT_TRUE(WaitFor([&] { return heard.events.size() >= 2; }));
    // Row 0 takes 11 characters, ten cells and a newline, and "ghi" ends 3 cells into row 1: 11 +
    // 3 = 14.
    EXPECT_EQ(heard.events, std::vector<std::string>({"caret 14", "selection"})) << "row 1 ends at its third cell";
}

}  // namespace
