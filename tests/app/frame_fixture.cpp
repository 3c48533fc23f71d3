#include "frame_fixture.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <memory>

#include "../document/doc_fixture.h"
#include "app/kalto_app_globals.h"
#include "app/kalto_frame.h"
#include "app/kalto_status_bar.h"
#include "editor/kalto_editor.h"
#include "foundation/kalto_globals.h"
#include "framework_document/kalto_file.h"
#include "kalto_staged_translator.h"
#include "translation/kalto_translator.h"

using kalto_test::WaitFor;

void MainWindowTest::SetUpTestSuite()
{
    ASSERT_TRUE(StartStagedTranslator());
    // The first window a test process shows can be mapped at the 2 by 1
    // pixels the toolkit realizes it with, before it knows the size of the
    // window manager's frame; one window shown first lets the main window
    // come up as it does in the program, which shows no window before it.
    wxFrame* first = new wxFrame(nullptr, wxID_ANY, wxS("first"));
    first->Show();
    kalto_test::WaitUntilDrawn(first);
    delete first;
}

void MainWindowTest::TearDownTestSuite()
{
    CloseTranslator();
}

void MainWindowTest::SetUp()
{
    GuiTest::SetUp();
    AppConfig = &config_.Config();
    SetAppDisplayName("Kalto");
    folder_ = std::string(wxFileName(config_.Path()).GetPath().utf8_str());
    ShowParagraphMarks = false;
    ShowPhraseModes = false;
    PageFlipSound = true;
    OverwriteMode = false;
}

void MainWindowTest::TearDown()
{
    if (frame_)
        Close();
    GuiTest::TearDown();
    AppConfig = nullptr;
    ReleaseAppDisplayName();
}

std::string MainWindowTest::SaveDocument(const std::string& description, const std::string& name)
{
    KaltoFile doc(ExecutableDirectory);
    BuildDocument(doc, description);
    std::string path = folder_ + "/" + name;
    EXPECT_TRUE(doc.SaveFile(path.c_str()));
    return path;
}

namespace {

const wxSize kWindowSize(800, 500);

}  // namespace

KaltoFrame* MainWindowTest::Build(const std::string& path)
{
    frame_ = NewFrame(wxString::FromUTF8(path.c_str()), kWindowSize);
    auto player = std::make_unique<RecordingPageTurnPlayer>();
    sounds_ = player.get();
    frame_->SetPageTurnPlayer(std::move(player));
    return frame_;
}

bool MainWindowTest::Show()
{
    frame_->Show();
    if (!kalto_test::WaitUntilDrawn(frame_))
        return false;
    // The window manager sizes the frame in its own time: on a busy machine
    // after the first paint.
    EXPECT_TRUE(WaitFor([&] { return frame_->GetSize() == kWindowSize; }))
        << frame_->GetSize().x << "x" << frame_->GetSize().y;
    return WaitForFocus(frame_->GetBraillePane());
}

void MainWindowTest::Close()
{
    delete frame_;
    frame_ = nullptr;
    sounds_ = nullptr;
}

bool MainWindowTest::WaitForFocus(KaltoEditor* pane)
{
    return WaitFor([&] {
        return wxWindow::FindFocus() == pane && frame_->GetActivePane() == pane &&
               StatusText(KaltoStatusBar::PaneField) == PaneFieldText(pane->Model().Kind());
    });
}

wxString MainWindowTest::StatusText(int field) const
{
    return frame_->GetStatusBar()->GetStatusText(field);
}
