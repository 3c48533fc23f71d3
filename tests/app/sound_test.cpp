#include "app/kalto_sound.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app_fixture.h"

namespace {

// Whatever the code under test writes to standard error while it lives.
class CapturedStderr {
public:
    CapturedStderr() : file_(std::tmpfile())
    {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~CapturedStderr()
    {
        Restore();
        std::fclose(file_);
    }
    std::string Text()
    {
        Restore();
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    FILE* file_;
    int saved_ = -1;
};

TEST(PageTurnSounds, TheSoundFilesAreStagedBesideTheProgram)
{
    for (const char* name : {kPageUpSoundFile, kPageDownSoundFile}) {
        std::string path = std::string(KALTO_STAGE_DIR) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        char header[12] = {};
        EXPECT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
        std::fclose(f);
        EXPECT_EQ(std::string(header, 4), "RIFF");
        EXPECT_EQ(std::string(header + 8, 4), "WAVE");
    }
}

// Without a sound device (as under test) playing returns at once and says
// nothing; with one, the sounds are heard.
TEST(PageTurnSounds, PlayingWithoutASoundDeviceIsSilentAndReturns)
{
    CapturedStderr err;
    {
        auto player = NewPageTurnPlayer(ByteString(KALTO_STAGE_DIR "/"));
        player->Play(PageTurn::Down);
        player->Play(PageTurn::Up);
        player->Play(PageTurn::None);
        player->Stop();
    }
    EXPECT_EQ(err.Text(), "");
}

TEST(PageTurnSounds, MissingFilesAreSilent)
{
    TempFolder empty;
    CapturedStderr err;
    {
        ByteString folder(empty.Path().utf8_str());
        folder.AppendChar('/');
        auto player = NewPageTurnPlayer(folder);
        player->Play(PageTurn::Up);
        player->Stop();
    }
    EXPECT_EQ(err.Text(), "");
}

}  // namespace
