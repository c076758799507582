#include "game/base/GameClock.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

struct ClockState {
    float timeScale = 1.0f;
    int pauseCount = 0;
};

ClockState& State() {
    static ClockState s;
    return s;
}

struct GameTimeClock final : engine::Clock {
    float DeltaTime() const override { return GameClock::GetDeltaTime(); }
};

void ApplyCounter() {
    State().timeScale = State().pauseCount > 0 ? 0.0f : 1.0f;
}

} // namespace

void GameClock::SetPause(bool pause) {
    auto& s = State();
    if (pause) {
        if (s.pauseCount < std::numeric_limits<int>::max()) ++s.pauseCount;
    } else {
        s.pauseCount = std::max(0, s.pauseCount - 1);
    }
    ApplyCounter();
}

bool GameClock::IsPaused() {
    return State().pauseCount > 0;
}

void GameClock::ResetPause() {
    State().pauseCount = 0;
    ApplyCounter();
}

float GameClock::GetDeltaTime() {
    return engine::Time::DeltaTime() * State().timeScale;
}

void GameClock::SetTimeScale(float scale) {
    State().timeScale = scale;
}
float GameClock::TimeScale() {
    return State().timeScale;
}
int GameClock::PauseCount() {
    return State().pauseCount;
}

int GameClock::FrameCount() {
    const auto frame = engine::Time::FrameCount();
    return frame > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(frame);
}

const engine::Clock& GameClock::AsClock() {
    static GameTimeClock clock;
    return clock;
}

} // namespace game
