#pragma once
// A float countdown of seconds that reports once when it reaches zero (the town's people
// time their walks and rests with it). The owner arms it by writing the remaining time.

#include <functional>
#include <utility>

namespace game {

class CountdownTimer {
public:
    explicit CountdownTimer(std::function<void()> onZero = {}) : _onZero(std::move(onZero)) {}

    // Nothing while idle (remaining ≤ 0); otherwise counts down and reports when it gets to ≤ 0.
    void Tick(float elapsedSeconds) {
        if (Remaining <= 0) return;
        Remaining -= elapsedSeconds;
        if (Remaining <= 0 && _onZero) _onZero();
    }

    bool IsRunning() const { return Remaining > 0; }

    // Seconds left; 0 or below means idle.
    float Remaining = 0;

private:
    std::function<void()> _onZero;
};

} // namespace game
