#pragma once
// The buddies' shared status: body scale, speeds and tank capacity, derived by the user data
// from the player's talents, the town's buildings and the collection. One per user data, owned
// as a disposable; the values are 1 until the first computation at user-data load.

#include "engine/rx/ReactiveProperty.h"
#include "game/save/TalentSection.h"
#include "game/save/UserDataSection.h"

namespace game {

class BuddySlimeStatus final : public IUserDataDisposable {
public:
    static constexpr float kSizeFactor = 0.35f;
    static constexpr float kMoveSpeedFactor = 0.4f;
    static constexpr float kTargetSpeedFactor = 0.8f;
    static constexpr float kCapacityFactor = 0.2f;
    // The target speed follows the walk-speed rate this many levels ahead.
    static constexpr int32_t kTargetSpeedLevelsAhead = 2;

    // The buddies' body scale (all three axes).
    const engine::ReadOnlyReactiveProperty<float>& Size() const { return _size; }
    // Speed in every movement state but TowardsTarget (the movement multiplies it by 30).
    const engine::ReadOnlyReactiveProperty<float>& MoveSpeed() const { return _moveSpeed; }
    // Speed in the state TowardsTarget (also multiplied by 30).
    const engine::ReadOnlyReactiveProperty<float>& TargetSpeed() const { return _targetSpeed; }
    // The capacity of every buddy tank.
    const engine::ReadOnlyReactiveProperty<float>& Capacity() const { return _capacity; }

    void SetSize(float value) { _size.SetValue(value); }
    void SetMoveSpeed(float value) { _moveSpeed.SetValue(value); }
    void SetTargetSpeed(float value) { _targetSpeed.SetValue(value); }
    void SetCapacity(float value) { _capacity.SetValue(value); }

    // The user data's updates. Size: the body-size talent's value at its level with the town rate
    // of BuddySizeUp and the collection bonus of BuddySize in place of its own bonuses, x 0.35.
    void UpdateSize(const ITalent& bodySize, float buddySizeTownRate, float buddySizeCollectionBonus);
    // Move speed: the walk-speed talent's value at its level with the town rate of BuddySpeedUp,
    // x 0.4; target speed: the same two levels ahead (clamped to the table by the talent), x 0.8.
    void UpdateSpeeds(const ITalent& walkSpeed, float buddySpeedTownRate);
    // Capacity: the clean-capacity talent's value at its level, its own bonuses included, x 0.2.
    void UpdateCapacity(const ITalent& cleanCapacity);

    void Dispose() override;

private:
    engine::ReactiveProperty<float> _size{1.0f};
    engine::ReactiveProperty<float> _moveSpeed{1.0f};
    engine::ReactiveProperty<float> _targetSpeed{1.0f};
    engine::ReactiveProperty<float> _capacity{1.0f};
};

} // namespace game
