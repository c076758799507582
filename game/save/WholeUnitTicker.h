#pragma once
// A float accumulator of seconds that reports each new whole second it passes (the save
// tick), or only keeps the sum (the play and move timers of the saved progress).

#include <cstdint>
#include <functional>

namespace game {

class WholeUnitTicker {
public:
    explicit WholeUnitTicker(float startValue = 0, std::function<void(int32_t)> callback = {})
        : _value(startValue), _callback(std::move(callback)) {}

    // Adds delta; when the floor of the sum passes the last reported whole value, reports it.
    void Add(float delta);
    // Sets the sum to 0; the last reported whole value stays.
    void Reset() { _value = 0; }

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

private:
    float _value = 0;
    int32_t _lastWhole = 0;
    std::function<void(int32_t)> _callback;
};

} // namespace game
