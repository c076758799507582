/*
 * Derives each value by reading a talent at its current level, or a little ahead of it, and
 * scaling the result by a fixed factor; nothing here subscribes to the talents, so an update has
 * to be called again after a level or rate changes.
 */
#include "game/save/BuddySlimeStatus.h"

#include <limits>

namespace game {

void BuddySlimeStatus::UpdateSize(const ITalent& bodySize, float buddySizeTownRate,
                                  float buddySizeCollectionBonus) {
    SetSize(
        bodySize.ComputeValueWithBonuses(bodySize.GetLevel(), buddySizeTownRate, buddySizeCollectionBonus) *
        kSizeFactor);
}

void BuddySlimeStatus::UpdateSpeeds(const ITalent& walkSpeed, float buddySpeedTownRate) {
    const int32_t level = walkSpeed.GetLevel();
    // Saturated: a level near the int limit must not overflow (the talent clamps it anyway).
    const int32_t ahead = level > std::numeric_limits<int32_t>::max() - kTargetSpeedLevelsAhead
                              ? std::numeric_limits<int32_t>::max()
                              : level + kTargetSpeedLevelsAhead;
    // At level 3 the move speed reads level 3 and the target speed level 5: talent values of 1.0
    // and 1.2 would give 0.4 and 0.96.
    SetMoveSpeed(walkSpeed.ComputeValueWithBonus(level, buddySpeedTownRate) * kMoveSpeedFactor);
    SetTargetSpeed(walkSpeed.ComputeValueWithBonus(ahead, buddySpeedTownRate) * kTargetSpeedFactor);
}

void BuddySlimeStatus::UpdateCapacity(const ITalent& cleanCapacity) {
    SetCapacity(cleanCapacity.ComputeValueAt(cleanCapacity.GetLevel()) * kCapacityFactor);
}

void BuddySlimeStatus::Dispose() {
    _size.Dispose();
    _moveSpeed.Dispose();
    _targetSpeed.Dispose();
    _capacity.Dispose();
}

} // namespace game
