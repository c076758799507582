#pragma once
// The player slime's shared movement state for the whole run: its position, published to
// everything that reacts to the player moving, and the remaining knock-back time after an enemy
// hit, which holds back the slime's own movement, its collecting and further enemy hits while it
// runs down. A user-data section that persists nothing.

#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/save/UserDataSection.h"

namespace game {

class MovementModel final : public IUserDataSection {
public:
    // An enemy hit knocks the slime back for this long (seconds of game time).
    static constexpr float kKnockBackSeconds = 1.0f;

    void Load() override {}
    void Save() override {}
    void OnEvent(UserDataEvent) override {}
    void Dispose() override;

    // Subscribers hear of a position only when it differs from the current one.
    void SetPosition(engine::Vector3 position) { _position.SetValue(position); }
    void SetBoundTime(float seconds) { _boundTime.SetValue(seconds); }
    float GetBoundTime() const { return _boundTime.Value(); }
    bool IsBound() const { return _boundTime.Value() > 0.0f; }

    // One frame of a knock-back, for the movement controllers: while bound, the remaining time
    // becomes max(remaining - gameDelta, 0) and the slime moves by velocity x remaining x gameDelta
    // with the lowered time, so the speed falls linearly to 0 over one second of game time and the
    // last frame moves by 0. Returns that displacement; zero when not bound.
    engine::Vector3 StepKnockBack(engine::Vector3 velocity, float gameDelta);

    const engine::ReadOnlyReactiveProperty<engine::Vector3>& Position() const { return _position; }
    const engine::ReadOnlyReactiveProperty<float>& BoundTime() const { return _boundTime; }

private:
    engine::ReactiveProperty<engine::Vector3> _position{engine::Vector3::Zero()};
    engine::ReactiveProperty<float> _boundTime{0.0f};
};

} // namespace game
