#pragma once
// What the saved progress needs of a talent (an upgradable player stat with its level table,
// built with the player): its level, its value before the final multiplier as an observable,
// the bonuses the user data feeds into it and the values it computes at other levels. Each
// talent is a section: it loads and stores its own level under the key named here.

#include "engine/rx/ReactiveProperty.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <string>

namespace game {

enum class TalentKind : int32_t { BodySize = 0, WalkSpeed = 1, CleanCapacity = 2, Buddy = 3 };

inline constexpr int32_t kTalentKindCount = 4;

class ITalent : public IUserDataSection {
public:
    virtual TalentKind Kind() const = 0;
    virtual int32_t GetLevel() const = 0;
    // Final multiplier × the observable value.
    virtual float GetValue() const = 0;
    // multiplier × (scale × (town status rate + bonus + rate of the current level)); delivers
    // its current value to a new subscriber.
    virtual const engine::ReadOnlyReactiveProperty<float>& Value() const = 0;
    virtual void SetTownStatusRate(float rate) = 0;
    virtual void SetBonus(float bonus) = 0;
    // multiplier × (scale × (rate of level + a)); the level is clamped to the table.
    virtual float ComputeValueWithBonus(int32_t level, float a) const = 0;
    virtual float ComputeValueWithBonuses(int32_t level, float a, float b) const = 0;
    // With the talent's own bonus and town status rate.
    virtual float ComputeValueAt(int32_t level) const = 0;
};

// The stored levels of the four talents.
class TalentLevelStore {
public:
    // The key under which the talent of kind stores its level.
    static std::string LevelKey(TalentKind kind);
    // Stores level 1 for that talent (the restart and world-start paths).
    static void ResetStoredLevel(TalentKind kind);
};

} // namespace game
