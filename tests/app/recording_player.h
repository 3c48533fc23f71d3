// A page-turn player that records what it was asked to play instead of
// playing it.
#ifndef KALTO_TESTS_APP_RECORDING_PLAYER_H
#define KALTO_TESTS_APP_RECORDING_PLAYER_H

#include <vector>

#include "app/kalto_sound.h"

class RecordingPageTurnPlayer : public PageTurnPlayer {
public:
    void Play(PageTurn turn) override
    {
        if (turn != PageTurn::None)
            played_.push_back(turn);
    }
    void Stop() override { ++stops_; }

    const std::vector<PageTurn>& Played() const { return played_; }
    int Stops() const { return stops_; }

private:
    std::vector<PageTurn> played_;
    int stops_ = 0;
};

#endif
