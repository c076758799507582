/*
 * Ends both published values and steps the knock-back.
 */
#include "game/save/MovementModel.h"

#include "engine/math/Mathf.h"

namespace game {

void MovementModel::Dispose() {
    _position.Dispose();
    _boundTime.Dispose();
}

engine::Vector3 MovementModel::StepKnockBack(engine::Vector3 velocity, float gameDelta) {
    if (!IsBound()) return engine::Vector3::Zero();
    const float remaining = engine::Mathf::Max(_boundTime.Value() - gameDelta, 0.0f);
    SetBoundTime(remaining);
    // At speed 10 with 0.5 left, a 0.1 frame leaves 0.4 and moves 0.4.
    return velocity * remaining * gameDelta;
}

} // namespace game
