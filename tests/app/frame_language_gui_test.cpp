// The main window as a user of one interface language meets it. The whole
// program runs under the language the build names (KALTO_TEST_LANG), set
// before the toolkit starts as a desktop sets it: under zh_TW.UTF-8
// fontconfig maps the braille pane's "Courier New" and the text pane's
// "Arial" to CJK faces, and GTK gives the panes the XIM input method, whose
// window is a native one; under en_US.UTF-8 neither happens. Either way the
// panes repaint after a menu closes, the braille caret is drawn where the
// status bar says it is, between two cells and over no glyph, a full braille
// row stays inside its page, rows of Chinese fit their rows, the panes'
// captions stand clear of the window's edge, and Section Properties shows
// its header as wide as the page's line.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../dialogs/dialog_test_support.h"
#include "../document/doc_fixture.h"
#include "app/kalto_menus.h"
#include "app/kalto_startup.h"
#include "app/kalto_status_bar.h"
#include "dialogs/kalto_instant_message_dialog.h"
#include "dialogs/kalto_section_dialog.h"
#include "editor/kalto_editor.h"
#include "foundation/kalto_globals.h"
#include "frame_fixture.h"
#include "framework_document/kalto_file.h"

namespace {

using kalto_test::CaptureOnScreen;
using kalto_test::PressKey;
using kalto_test::WaitFor;

// GTK and fontconfig read the language once, when the toolkit starts.
[[maybe_unused]] bool languageSet = [] {
    setenv("LANG", KALTO_TEST_LANG, 1);
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(name);
    return true;
}();

class LanguageWindowTest : public MainWindowTest {
protected:
    static void SetUpTestSuite()
    {
        // As start-up does, before any window exists.
        catalogue_ =
            LoadInterfaceCatalogue(ChooseInterfaceLanguage(), wxS(KALTO_STAGE_DIR "/locale"), wxS("kalto")).release();
        MainWindowTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        MainWindowTest::TearDownTestSuite();
        delete catalogue_;
        catalogue_ = nullptr;
    }

    // Saves a document on a page of the size and opens it in a shown window.
    bool ShowDocument(const std::string& description, int width, int height)
    {
        KaltoFile doc(ExecutableDirectory);
        RawPageFields(doc).width = width;
        RawPageFields(doc).height = height;
        BuildDocument(doc, description);
        std::string path = folder_ + "/page.klt";
        if (!doc.SaveFile(path.c_str()))
            return false;
        Build(path);
        return Show();
    }

    wxString Shot(const char* name) const { return wxString::Format("%s_%s", name, KALTO_TEST_LANG).BeforeFirst('.'); }

    static InterfaceCatalogue* catalogue_;
};

InterfaceCatalogue* LanguageWindowTest::catalogue_ = nullptr;

bool SameColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

// The left edge of the caret bar on a row of a pane's capture: the first
// column whose pixels are all in the text colour from the row's second pixel
// row to its last (glyphs and dotted borders never are); -1 when none is.
int CaretBarX(const wxImage& image, int top, int height, const wxColour& text)
{
    for (int x = 0; x < image.GetWidth(); ++x) {
        bool bar = true;
        for (int y = top + 1; y < top + height && bar; ++y)
            bar = SameColour(image, x, y, text);
        if (bar)
            return x;
    }
    return -1;
}

// Both panes side by side as the screen shows them.
struct PanePixels {
    wxImage braille;
    wxImage text;
};

PanePixels CapturePanes(KaltoFrame* frame)
{
    return {CaptureOnScreen(frame->GetBraillePane()), CaptureOnScreen(frame->GetTextPane())};
}

bool SamePixels(const PanePixels& a, const PanePixels& b)
{
    return SamePixels(a.braille, b.braille) && SamePixels(a.text, b.text);
}

TEST_F(LanguageWindowTest, TheFileMenuLeavesNoTraceOnThePanes)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    braille->Model().InsertTextAtCaret(nullptr, "ab cd");
    // The panes catch up once the edit's command is over.
    wxTheApp->ProcessPendingEvents();
    // The panes drawn (the caret where it stands after the typing) and still.
    const wxPoint caret = braille->CalcScrolledPosition(braille->GetCaretPoint());
    PanePixels before;
    ASSERT_TRUE(WaitFor([&] {
        PanePixels now = CapturePanes(frame_);
        bool settled = SamePixels(now, before) && CaretBarX(now.braille, caret.y, braille->Model().Display().cellHeight,
                                                            braille->Colours().text) == caret.x;
        before = now;
        return settled;
    }));
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("panes_before_menu")).empty());

    PressKey('F', wxMOD_ALT);
    ASSERT_TRUE(WaitFor([&] { return !SamePixels(CapturePanes(frame_), before); })) << "the menu is drawn";
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("panes_menu_open")).empty());
    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return SamePixels(CapturePanes(frame_), before); }))
        << "the panes are repainted as they were";
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("panes_after_menu")).empty());
}

TEST_F(LanguageWindowTest, TheBrailleCaretIsDrawnWhereTheStatusBarSaysItIs)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    KaltoEditor* braille = frame_->GetBraillePane();
    for (int key : {'A', 'B', 'C', 'D'})
        PressKey(key);
    ASSERT_TRUE(WaitFor([&] { return braille->Model().Selection().caretCell == 4; }));
    PressKey(WXK_HOME);
    const KaltoEditorModel& model = braille->Model();
    for (int column = 1; column <= 4; ++column) {
        SCOPED_TRACE(column);
        StatusPosition shown;
        shown.row = 1;
        shown.column = column;
        ASSERT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::RowField) == RowFieldText(shown); }))
            << StatusText(KaltoStatusBar::RowField);
        // The status bar counts cells from 1; the caret stands astride the
        // boundary before that cell.
        const int expected = kPaneMargin + (column - 1) * model.Display().cellWidth + BarOffset(PaneKind::Braille);
        int drawn = -1;
        EXPECT_TRUE(WaitFor([&] {
            drawn = CaretBarX(CaptureOnScreen(braille), 0, model.Display().cellHeight, braille->Colours().text);
            return drawn == expected;
        })) << "drawn at "
            << drawn << ", cell " << column << " starts at " << expected;
        if (column == 4) {
            EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("braille_caret_col_4")).empty());
        }
        PressKey(WXK_RIGHT);
    }
}

// Waits until the screen shows the pane painted: its lower right corner,
// below and beside the rows, in the face colour (a native window GTK has
// just made is black until its first paint).
bool WaitUntilPaneDrawn(KaltoEditor* pane)
{
    return WaitFor([&] {
        wxImage shot = CaptureOnScreen(pane);
        return shot.IsOk() && SameColour(shot, shot.GetWidth() - 1, shot.GetHeight() - 1, pane->Colours().face);
    });
}

// Ink: every pixel of a row that is not the row's background, its rule or its
// field borders.
struct Ink {
    int left = -1;
    int right = -1;  // the last inked column
    bool any() const { return left >= 0; }
};

Ink InkIn(const wxImage& image, int left, int right, int top, int bottom, const wxColour& background)
{
    Ink ink;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (!SameColour(image, x, y, background)) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

TEST_F(LanguageWindowTest, AFullBrailleRowKeepsEveryCellInItsPlaceInsideThePageRule)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // Three short rows fill page 1; the full row opens page 2 under its rule.
    // It alternates letters with blanks and ends in two letters: 40 cells.
    std::string row;
    for (int i = 0; i < 19; ++i)
        row += "w.";
    row += "ww";
    ASSERT_EQ(row.size(), 40u);
    ASSERT_TRUE(ShowDocument("S\nF\nP : a\nP : b\nP : c\nP : " + row + "\n", 40, 3));
    KaltoEditor* braille = frame_->GetBraillePane();
    const KaltoEditorModel& model = braille->Model();
    ASSERT_EQ(model.Document()->LineCount(), 4);
    const int cw = model.Display().cellWidth;
    const int ch = model.Display().cellHeight;
    const int top = 3 * ch;
    ASSERT_GT(braille->GetClientSize().GetWidth(), 40 * cw + 2 * kPaneMargin) << "the whole row is in view";
    const wxColour text = braille->Colours().text;
    const wxColour background = braille->Colours().window;
    const int fieldLeft = kPaneMargin;
    const int fieldRight = kPaneMargin + 40 * cw;
    wxImage shot;
    ASSERT_TRUE(WaitFor([&] {
        shot = CaptureOnScreen(braille);
        return shot.IsOk() && shot.GetHeight() > top + ch && SameColour(shot, fieldRight - 2, top - 1, background) &&
               SameColour(shot, fieldRight - 2, top, text);
    })) << "the rows are drawn";
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("braille_full_row")).empty());

    // The page rule runs over all 40 cells.
    for (int x = fieldLeft; x < fieldRight; ++x)
        ASSERT_TRUE(SameColour(shot, x, top, text)) << "rule pixel " << x;
    // Below the rule, each letter's ink lies in its own cell and the blank
    // cells stay empty; the field's dotted borders are left out.
    Ink whole = InkIn(shot, fieldLeft + 1, fieldRight - 1, top + 1, top + ch, background);
    ASSERT_TRUE(whole.any());
    EXPECT_LT(whole.right, fieldRight - 1) << "the last inked pixel lies inside the page";
    for (int cell = 0; cell < 40; ++cell) {
        SCOPED_TRACE(cell);
        int left = std::max(fieldLeft + cell * cw, fieldLeft + 1);
        int right = std::min(fieldLeft + (cell + 1) * cw, fieldRight - 1);
        Ink ink = InkIn(shot, left, right, top + 1, top + ch, background);
        EXPECT_EQ(ink.any(), row[static_cast<size_t>(cell)] == 'w');
    }
}

TEST_F(LanguageWindowTest, RowsOfChineseAreTallEnoughForTheirGlyphs)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    // Three rows of text: Chinese alone, Chinese among Latin, and Latin with
    // descenders.
    const char* texts[] = {"田園風光", "香港 Hong Kong 田", "gypsy jug"};
    ASSERT_TRUE(ShowDocument(std::string("S\nF\n") + "P : ab{" + texts[0] + "}\nP : cd{" + texts[1] + "}\nP : ef{" +
                                 texts[2] + "}\n",
                             40, 26));
    KaltoEditor* pane = frame_->GetTextPane();
    const KaltoEditorModel& model = pane->Model();
    ASSERT_EQ(model.Document()->LineCount(), 3);
    const int ch = model.Display().cellHeight;
    const wxColour background = pane->Colours().window;

    // Each text as the pane's font draws it, unclipped, from the top of a
    // row: no ink may reach the next row's box.
    for (const char* utf8 : texts) {
        SCOPED_TRACE(utf8);
        wxString line = wxString::FromUTF8(utf8);
        wxBitmap bitmap(40 * model.Display().cellWidth, 4 * ch);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(background));
            dc.Clear();
            dc.SetFont(pane->GetFont());
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(line, 0, ch);
        }
        wxImage image = bitmap.ConvertToImage();
        int first = -1;
        int last = -1;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (!SameColour(image, x, y, background)) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0);
        EXPECT_GE(first, ch) << "no ink above the row";
        EXPECT_LT(last, 2 * ch) << "no ink in the next row's box: the glyphs are " << last - ch + 1
                                << " pixels down, the row " << ch;
    }
    frame_->ActivateTextPane();
    ASSERT_TRUE(WaitForFocus(pane));
    ASSERT_TRUE(WaitUntilPaneDrawn(pane));
    ASSERT_TRUE(WaitUntilPaneDrawn(frame_->GetBraillePane()));
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("text_rows_of_chinese")).empty());
}

// A caret that the screen shows at a cell boundary of a braille row, with
// its capture: its left edge, -1 until it is drawn.
int DrawnCaretX(KaltoEditor* braille, wxImage& shot)
{
    int x = -1;
    WaitFor([&] {
        shot = CaptureOnScreen(braille);
        const KaltoEditorModel& model = braille->Model();
        x = shot.IsOk() ? CaretBarX(shot, 0, model.Display().cellHeight, braille->Colours().text) : -1;
        const wxPoint expected = braille->CalcScrolledPosition(braille->GetCaretPoint());
        return x >= 0 && x == expected.x;
    });
    return x;
}

// The caret stands between two braille cells and covers no glyph: at the
// start of a row it leaves the stem of "h" whole (it made "h" look like
// "n"), and wherever it stands on the row, the pixels it covers are
// background where the caret is not.
TEST_F(LanguageWindowTest, TheBrailleCaretStandsBetweenCellsAndCoversNoGlyph)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    ASSERT_TRUE(ShowDocument("S\nF\nP : hello.world\n", 40, 26));
    KaltoEditor* braille = frame_->GetBraillePane();
    const KaltoEditorModel& model = braille->Model();
    const int cw = model.Display().cellWidth;
    const int ch = model.Display().cellHeight;
    const wxColour background = braille->Colours().window;
    const int fieldLeft = kPaneMargin;
    const int fieldRight = kPaneMargin + 40 * cw;

    // The caret at each place of the row, the row at its end as it looks
    // with the caret elsewhere.
    std::vector<int> bars;
    wxImage shot;
    wxImage withCaretAtStart;
    wxImage withCaretAtEnd;
    for (int column = 0; column <= 11; ++column) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(WaitFor([&] { return model.Selection().caretCell == column; }));
        const int x = DrawnCaretX(braille, shot);
        ASSERT_GE(x, 0) << "the caret is drawn";
        bars.push_back(x);
        if (column == 0) {
            withCaretAtStart = shot;
            EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("braille_caret_row_start")).empty());
        }
        if (column == 11)
            withCaretAtEnd = shot;
        else
            PressKey(WXK_RIGHT);
    }
    for (int column = 0; column <= 11; ++column) {
        SCOPED_TRACE(column);
        const wxImage& elsewhere = column < 6 ? withCaretAtEnd : withCaretAtStart;
        // The field's dotted borders are no glyph.
        for (int x = bars[static_cast<size_t>(column)]; x < bars[static_cast<size_t>(column)] + kCaretWidth; ++x) {
            if (x == fieldLeft || x == fieldRight - 1)
                continue;
            for (int y = 1; y < ch; ++y)
                ASSERT_TRUE(SameColour(elsewhere, x, y, background))
                    << "the caret covers ink at x " << x << ", y " << y << "; cells are " << cw << " pixels";
        }
    }
    // At the row's start the caret stands wholly before the first glyph.
    Ink first = InkIn(withCaretAtEnd, fieldLeft + 1, fieldLeft + cw, 1, ch, background);
    ASSERT_TRUE(first.any());
    EXPECT_LE(bars[0] + kCaretWidth, first.left);
}

// Each pane's caption stands clear of the window's left edge, as the labels
// of the dialogs' groups do.
TEST_F(LanguageWindowTest, ThePaneCaptionsStandClearOfTheWindowsEdge)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    for (KaltoEditor* pane : {frame_->GetBraillePane(), frame_->GetTextPane()}) {
        // The box around the pane, whose caption the screen shows at its
        // top left.
        wxWindow* box = nullptr;
        for (wxWindow* child : pane->GetParent()->GetChildren())
            if (child->IsKindOf(wxCLASSINFO(wxStaticBox)))
                box = child;
        ASSERT_NE(box, nullptr);
        const wxPoint inFrame = frame_->ScreenToClient(box->GetScreenPosition());
        EXPECT_GE(inFrame.x, 5) << "the box of " << pane->GetName();
    }
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("pane_captions")).empty());
}

// Where the screen shows a top-level window, as X has it: the toolkit's own
// note of a borderless window's place may keep the window manager's frame
// offset instead.
wxRect ShownRect(wxWindow* top)
{
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(top->GetHandle()), &x, &y);
    return wxRect(wxPoint(x, y), top->GetSize());
}

// A mode's announcement shows its whole message in the interface's
// language, over the middle of the window, while the pane keeps the focus.
TEST_F(LanguageWindowTest, AnAnnouncementShowsItsWholeMessageOverTheWindow)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    Build();
    ASSERT_TRUE(Show());
    PressKey(WXK_INSERT);
    KaltoInstantMessageDialog* box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = ShownDialog<KaltoInstantMessageDialog>()) != nullptr; }));
    EXPECT_EQ(box->GetTitle(), wxGetTranslation("Overwrite Mode"));
    ASSERT_TRUE(kalto_test::WaitUntilDrawn(box, false));
    wxStaticText* text = kalto_test::Child<wxStaticText>(box);
    ASSERT_NE(text, nullptr);
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    const wxSize message = dc.GetTextExtent(box->GetTitle());
    EXPECT_GE(text->GetSize().x, message.x) << "the whole message is in view";
    EXPECT_GE(text->GetSize().y, message.y);
    EXPECT_TRUE(frame_->GetScreenRect().Contains(ShownRect(box)));
    EXPECT_EQ(wxWindow::FindFocus(), frame_->GetBraillePane());
    EXPECT_FALSE(kalto_test::SaveScreenshot(box, Shot("announcement")).empty());
    EXPECT_FALSE(kalto_test::SaveScreenshot(frame_, Shot("announcement_over_window")).empty());
    EXPECT_TRUE(WaitFor([&] { return !box->IsShown(); }));
}

// Section Properties shows the header as page 1 renders it, 40 cells to a
// line: the preview is as wide as the line, so the page number at the
// line's right end is at the preview's right edge, not in its middle.
TEST_F(LanguageWindowTest, TheSectionHeaderPreviewIsAsWideAsTheLine)
{
    KALTO_REQUIRE_WINDOW_MANAGER();
    ASSERT_TRUE(ShowDocument("S header=title||$page\nF\nP : hello.world\n", 40, 26));
    bool shown = false;
    kalto_test::WhenModalShown look([&](GtkWindow* window) {
        KaltoSectionDialog* dialog = ShownDialog<KaltoSectionDialog>();
        ASSERT_NE(dialog, nullptr);
        wxTextCtrl* header = kalto_test::Child<wxTextCtrl>(dialog, "text", 0);
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(kalto_test::WaitUntilDrawn(window));
        EXPECT_FALSE(kalto_test::SaveScreenshot(window, Shot("section_properties")).empty());
        // The line as the preview's font lays it out.
        wxClientDC dc(header);
        dc.SetFont(header->GetFont());
        const wxString line = header->GetLineText(0);
        EXPECT_EQ(line.length(), 40u) << line;
        const int lineWidth = dc.GetTextExtent(line).GetWidth();
        const int inside = header->GetClientSize().GetWidth();
        EXPECT_GE(inside, lineWidth) << "the whole line is in view";
        EXPECT_LE(inside, lineWidth + lineWidth / 10) << "the preview is no wider than its line";
        shown = true;
        kalto_test::PressKey(WXK_ESCAPE);
    });
    frame_->ProcessCommand(CommandId::SectionProperties);
    EXPECT_TRUE(look.Ran());
    EXPECT_TRUE(shown);
}

}  // namespace
