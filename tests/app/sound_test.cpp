/*
 * The page-turn sound files are checked for presence and format, and the player is run with and
 * without them while standard error is captured. Sound is an extra, so a missing device or file
 * must leave no message.
 */
#include "app/kalto_sound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app_fixture.h"
#include "captured_stderr.h"

namespace {

TEST(PageTurnSounds, TheSoundFilesAreStagedBesideTheProgram)
{
    for (const char* name : {kPageUpSoundFile, kPageDownSoundFile}) {
        std::string path = std::string(KALTO_STAGE_DIR) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        // A WAVE file starts with "RIFF", a four-byte size and then "WAVE", so twelve bytes are
        // enough and the second tag is at offset 8.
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
        // The inner block destroys the player before the captured text is read, so output from its
        // destructor counts too.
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
