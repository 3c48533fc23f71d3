// Page-turn sounds. The window plays through this interface, so tests put a
// recording player in the real one's place.
#ifndef KALTO_APP_KALTO_SOUND_H
#define KALTO_APP_KALTO_SOUND_H

#include <memory>

#include "app/kalto_status_bar.h"
#include "foundation/kalto_string.h"

constexpr const char* kPageUpSoundFile = "page_up.wav";
constexpr const char* kPageDownSoundFile = "page_dn.wav";

class PageTurnPlayer {
public:
    virtual ~PageTurnPlayer() = default;
    // Starts the sound of the turn and returns at once; PageTurn::None plays
    // nothing. A new sound may start while one plays.
    virtual void Play(PageTurn turn) = 0;
    // Stops whatever is playing.
    virtual void Stop() = 0;
};

// The system's sound player (libcanberra) over page_up.wav and page_dn.wav
// in folder (UTF-8, ending in a path separator). A missing file, no sound
// system or no sound device leaves that sound silent, without a message;
// once the sound system cannot be opened the player stays silent for the
// rest of the run.
std::unique_ptr<PageTurnPlayer> NewPageTurnPlayer(const ByteString& folder);

#endif
