// The main window as start-up makes it, over a temporary configuration, with
// the staged dictionaries and a recording page-turn player.
#ifndef KALTO_TESTS_APP_FRAME_FIXTURE_H
#define KALTO_TESTS_APP_FRAME_FIXTURE_H

#include <string>

#include <wx/toplevel.h>

#include "app/kalto_frame.h"
#include "kalto_gui_test.h"
#include "recording_player.h"

class MainWindowTest : public kalto_test::GuiTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Saves a document (doc_fixture's description) as a file of the test's
    // own and returns its path.
    std::string SaveDocument(const std::string& description, const std::string& name = "story.klt");
    // Builds the main window with NewFrame, opening path when given, and
    // puts a recording player in place of the sounds.
    KaltoFrame* Build(const std::string& path = std::string());
    // Shows the window and waits until it is drawn and the braille pane has
    // the focus.
    bool Show();
    // Destroys the window as closing it would.
    void Close();
    // Waits until the pane has the keyboard focus and the window took its
    // report.
    bool WaitForFocus(KaltoEditor* pane);
    wxString StatusText(int field) const;

    kalto_test::TempConfig config_;
    std::string folder_;
    KaltoFrame* frame_ = nullptr;
    RecordingPageTurnPlayer* sounds_ = nullptr;
};

// The shown top-level dialog of class T, as a command made it; null when
// there is none.
template <class T>
T* ShownDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        T* dialog = dynamic_cast<T*>(window);
        if (dialog && dialog->IsShown())
            return dialog;
    }
    return nullptr;
}

#endif
