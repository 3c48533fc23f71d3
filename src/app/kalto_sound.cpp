#include "app/kalto_sound.h"

#include <alsa/asoundlib.h>
#include <canberra.h>
#include <unistd.h>

#include <string>

namespace {

// Every page-turn sound shares one id, so Stop cancels whichever plays.
constexpr uint32_t kSoundId = 1;

// The sound system's ALSA back end reports every failed device lookup on
// standard error (a machine without a sound card fails on each sound); a
// missing device only means silence here.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class CanberraPlayer : public PageTurnPlayer {
public:
    explicit CanberraPlayer(const ByteString& folder)
        : up_(Readable(folder, kPageUpSoundFile)), down_(Readable(folder, kPageDownSoundFile))
    {
    }

    ~CanberraPlayer() override
    {
        if (context_)
            ca_context_destroy(context_);
    }

    void Play(PageTurn turn) override
    {
        const std::string& path = turn == PageTurn::Up ? up_ : down_;
        if (turn == PageTurn::None || path.empty() || !Open())
            return;
        // Asynchronous: the call queues the sound and returns.
        ca_context_play(context_, kSoundId, CA_PROP_MEDIA_FILENAME, path.c_str(), CA_PROP_MEDIA_ROLE, "event", nullptr);
    }

    void Stop() override
    {
        if (context_)
            ca_context_cancel(context_, kSoundId);
    }

private:
    // The path when the file can be read now; empty otherwise.
    static std::string Readable(const ByteString& folder, const char* name)
    {
        std::string path = std::string(folder.Data(), folder.Length()) + name;
        return access(path.c_str(), R_OK) == 0 ? path : std::string();
    }

    // Connects to the sound system once; a failure is final.
    bool Open()
    {
        if (context_)
            return true;
        if (failed_)
            return false;
        failed_ = true;
        snd_lib_error_set_handler(IgnoreAlsaError);
        if (ca_context_create(&context_) != CA_SUCCESS)
            return false;
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Kalto", CA_PROP_APPLICATION_ID, "kalto", nullptr);
        if (ca_context_open(context_) != CA_SUCCESS) {
            ca_context_destroy(context_);
            context_ = nullptr;
            return false;
        }
        failed_ = false;
        return true;
    }

    std::string up_;
    std::string down_;
    ca_context* context_ = nullptr;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<PageTurnPlayer> NewPageTurnPlayer(const ByteString& folder)
{
    return std::make_unique<CanberraPlayer>(folder);
}
