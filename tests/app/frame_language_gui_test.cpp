// The main window as a user of one interface language meets it. The whole
// program runs under the language the build names (KALTO_TEST_LANG), set
// before the toolkit starts as a desktop sets it: under zh_TW.UTF-8
// fontconfig maps the braille pane's "Courier New" and the text pane's
// "Arial" to CJK faces, and GTK gives the panes the XIM input method, whose
// window is a native one; under en_US.UTF-8 neither happens. Either way the
// panes repaint after a menu closes, the braille caret is drawn where the
// status bar says it is, a full braille row stays inside its page, and rows
// of Chinese fit their rows.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../document/doc_fixture.h"
#include "app/kalto_startup.h"
#include "app/kalto_status_bar.h"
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
        doc.width = width;
        doc.height = height;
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
    ASSERT_TRUE(WaitFor([&] { return braille->Model().Selection().caretColumn == 4; }));
    PressKey(WXK_HOME);
    const KaltoEditorModel& model = braille->Model();
    for (int column = 1; column <= 4; ++column) {
        SCOPED_TRACE(column);
        StatusPosition shown;
        shown.row = 1;
        shown.column = column;
        ASSERT_TRUE(WaitFor([&] { return StatusText(KaltoStatusBar::RowField) == RowFieldText(shown); }))
            << StatusText(KaltoStatusBar::RowField);
        // The status bar counts cells from 1; the caret stands before that cell.
        const int expected = kPaneMargin + (column - 1) * model.Display().cellWidth;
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
    ASSERT_EQ(model.Document()->lineCount, 4);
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
    ASSERT_EQ(model.Document()->lineCount, 3);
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

}  // namespace
