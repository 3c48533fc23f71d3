// The main window as a user of one interface language meets it. The whole
// program runs under the language the build names (KALTO_TEST_LANG), set
// before the toolkit starts as a desktop sets it: under zh_TW.UTF-8
// fontconfig maps the braille pane's "Courier New" and the text pane's
// "Arial" to CJK faces, and GTK gives the panes the XIM input method, whose
// window is a native one; under en_US.UTF-8 neither happens. Either way the
// panes repaint after a menu closes.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../document/doc_fixture.h"
#include "app/kalto_startup.h"
#include "app/kalto_status.h"
#include "document/kalto_framework_file.h"
#include "editor/kalto_editor.h"
#include "foundation/kalto_globals.h"
#include "frame_fixture.h"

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
    braille->InsertTextAtCaret(nullptr, "ab cd");
    frame_->RefreshViews();
    // The panes drawn (the caret where it stands after the typing) and still.
    const wxPoint caret = braille->CalcScrolledPosition(braille->GetCaretPoint());
    PanePixels before;
    ASSERT_TRUE(WaitFor([&] {
        PanePixels now = CapturePanes(frame_);
        bool settled = SamePixels(now, before) &&
                       CaretBarX(now.braille, caret.y, braille->Model().cellHeight, braille->Colours().text) == caret.x;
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

}  // namespace
