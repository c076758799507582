/*
 * Sums float deltas and reports a risen floor once: going from 0.5 to 3.2 reports only 3.
 */
#include "game/save/WholeUnitTicker.h"

#include "engine/math/Mathf.h"

namespace game {

void WholeUnitTicker::Add(float delta) {
    _value += delta;
    const int32_t whole = engine::Mathf::FloorToInt(_value);
    if (whole > _lastWhole) {
        _lastWhole = whole;
        if (_callback) _callback(whole);
    }
}

} // namespace game
