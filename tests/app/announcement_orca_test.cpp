// The mode announcements as Orca, the screen reader, speaks them to a
// transcriber who types on at once: each announcement is said once, as the
// passing message it is, while every key typed 0.1, 0.3 and 0.8 s after
// Insert or Alt+0 reaches the text pane. In English and under the
// Traditional Chinese catalogue; one Orca for both.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "announcement_typing.h"
#include "app/kalto_app_globals.h"
#include "app/kalto_menus.h"
#include "editor/kalto_editor.h"
#include "frame_fixture.h"
#include "kalto_orca.h"
#include "kalto_test_catalogue.h"

namespace {

using kalto_test::Language;
using kalto_test::Occurrences;
using kalto_test::PhrasesText;
using kalto_test::ShownAnnouncement;
using kalto_test::Utf8;
using kalto_test::WaitFor;

// How long Orca may take to speak on a loaded machine.
constexpr int kSpeechMs = kalto_test::kOrcaMs;

class AnnouncementSpeechTest : public MainWindowTest, public ::testing::WithParamInterface<Language> {
protected:
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        orca_ = kalto_test::StartOrcaForTests();
    }
    static void TearDownTestSuite()
    {
        delete orca_;
        orca_ = nullptr;
        MainWindowTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (GetParam() == Language::Chinese) {
            catalogue_ = std::make_unique<kalto_test::StagedChineseCatalogue>();
            ASSERT_TRUE(catalogue_->Loaded());
        }
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        catalogue_.reset();
    }

    static kalto_test::OrcaSession* orca_;
    std::unique_ptr<kalto_test::StagedChineseCatalogue> catalogue_;
};

kalto_test::OrcaSession* AnnouncementSpeechTest::orca_ = nullptr;

TEST_P(AnnouncementSpeechTest, EachAnnouncementIsSaidOnceWhileTheKeysTypedOnReachThePane)
{
    if (!orca_)
        GTEST_SKIP() << "Orca did not start (it runs in programs registered with kalto_test(... ORCA))";
    SetWatchdogDeadline(120000);
    const size_t opening = orca_->Mark();
    Build();
    ASSERT_TRUE(Show());
    const std::string window = Utf8(frame_->GetTitle());
    ASSERT_TRUE(orca_->WaitToSay(opening, window, kSpeechMs)) << orca_->Said(opening);
    KaltoEditor* text = frame_->GetTextPane();
    frame_->ActivateTextPane();
    ASSERT_TRUE(WaitForFocus(text));
    kalto_test::WaitForIdleCallbacks();
    orca_->WaitUntilIdle();
    // Orca takes Insert for its own modifier key: the overwrite toggle is
    // the menu's command here.
    auto overwrite = [this] { frame_->ProcessCommand(CommandId::Overwrite); };
    auto fullWidth = [] { kalto_test::PressKey('0', wxMOD_ALT); };
    const struct {
        std::function<void()> command;
        const char* announcement;
        const char* typed;
    } steps[] = {
        {overwrite, "Overwrite Mode", "abc"},
        {overwrite, "Insert Mode", "def"},
        {fullWidth, "Full-Width", "ghi"},
        {fullWidth, "Half-Width", "jkl"},
    };
    std::string typed;
    for (const auto& step : steps) {
        const std::string shown = Utf8(wxGetTranslation(step.announcement));
        SCOPED_TRACE(shown);
        const size_t since = orca_->Mark();
        kalto_test::TypingOn typing(kalto_test::TypedOn(step.typed));
        typing.After(step.command);
        typed += step.typed;
        ASSERT_TRUE(WaitFor([&] { return typing.Done(); }, 10000));
        EXPECT_TRUE(WaitFor([&] { return PhrasesText(frame_->GetDocument()) == typed; }, 10000))
            << PhrasesText(frame_->GetDocument());
        EXPECT_TRUE(orca_->WaitToSay(since, shown, kSpeechMs)) << orca_->Said(since);
        ASSERT_TRUE(WaitFor([&] { return ShownAnnouncement() == nullptr; }));
        kalto_test::WaitForIdleCallbacks();
        orca_->WaitUntilIdle();
        const std::string said = orca_->Said(since);
        EXPECT_EQ(Occurrences(said, shown), 1u) << said;
        // Neither a dialog nor the window under it, read again when it goes.
        for (const std::string& unwanted : {std::string(" dialog"), std::string("panel"), window})
            EXPECT_EQ(said.find(unwanted), std::string::npos) << "\"" << unwanted << "\" in: " << said;
        EXPECT_EQ(wxWindow::FindFocus(), text);
    }
}

INSTANTIATE_TEST_SUITE_P(English, AnnouncementSpeechTest, ::testing::Values(Language::English));
INSTANTIATE_TEST_SUITE_P(Chinese, AnnouncementSpeechTest, ::testing::Values(Language::Chinese));

}  // namespace
