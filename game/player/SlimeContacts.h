#pragma once
// What a slime's movement asks of the stage things it touches. Dirty objects, trade areas and the
// enemy live with the stage world, above the player in the build; they implement these so the
// slime can tell them apart on a trigger contact without knowing their classes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/player/CurrencyKind.h"

#include <cstdint>

namespace game {

class UserData;

// A dirty object: the slime slows down in it while it has dirt left.
class ISlimeDirtyObject {
public:
    virtual ~ISlimeDirtyObject() = default;
    virtual bool IsExistsDirty() const = 0;
};

// A trade area's trigger: the slime crawls on it.
class ISlimeTradeArea {
public:
    virtual ~ISlimeTradeArea() = default;
};

// The enemy: touching it knocks the slime back.
class ISlimeEnemy {
public:
    virtual ~ISlimeEnemy() = default;
    // The knock-back speed of the enemy's current level.
    virtual float GetBoundPower() const = 0;
    // The slime hit the enemy at point.
    virtual void OnPlayerHited(engine::Vector3 point) = 0;
    // A buddy slime was knocked back by the enemy.
    virtual void OnBuddyHited() {}
};

// What the stage's areas ask of the slimes that touch them.
// The player's controller, as a trade area sees it.
class ITradeAreaPlayer {
public:
    virtual ~ITradeAreaPlayer() = default;
    // The player's floor cleaner holds dirt.
    virtual bool CanTradeAtArea() const = 0;
    // One trade step at that area.
    virtual void OnTradeArea(int32_t areaId) = 0;
};

// A buddy slime's controller, as a trade area sees it.
class ITradeAreaBuddy {
public:
    virtual ~ITradeAreaBuddy() = default;
    virtual bool CanTrade() const = 0;
    virtual void OnTradeArea(int32_t areaId) = 0;
    // A buddy has several colliders; it trades through one of them only, so that one stay
    // notification is one trade step.
    virtual bool TradesThrough(const engine::Collider&) const { return true; }
};

// The player's movement controller, as the power-up areas and the unlock zones see it.
class IAreaSlimeMovement {
public:
    virtual ~IAreaSlimeMovement() = default;
    // Seconds since the slime last had movement input; 0 while it moves.
    virtual float StoppingTime() const = 0;
    // StoppingTime below 0.3 s.
    virtual bool IsMoving() const = 0;
};

// What the valuables and the caught items of the stage ask of the player, and the player of them.
// The player's controller, as the valuable-item collector and the stage clear's payment see it.
class IValuableItemPlayer {
public:
    virtual ~IValuableItemPlayer() = default;
    virtual void OnValuableItemGeted(CurrencyKind kind, float value) = 0;
};

// What the player controller does with a caught value: gems rounded up into the gem balance,
// money into the money balance (both clamp); any other kind, or a value that is not a number,
// nothing.
void GrantValuable(UserData& userData, CurrencyKind kind, float value);

// The slime's pickup sphere for valuables, as the player controller sets it up.
class IValuableItemCollector {
public:
    virtual ~IValuableItemCollector() = default;
    // Makes the sphere follow the stage phase.
    virtual void Setup(UserData& userData) = 0;
};

// A caught item that is worth dirt once the slime has swallowed it (a scrap).
class ICaughtDirtItem {
public:
    virtual ~ICaughtDirtItem() = default;
    // Floor dirt points; the tank takes them times the world's dirt rate.
    virtual float DirtCount() const = 0;
};

// A catchable item the player hands straight to its catcher, as the controller prepares it.
class IDirectReleaseItem {
public:
    virtual ~IDirectReleaseItem() = default;
    // Removes the item's trigger so that it cannot be caught again.
    virtual void DestroyCollider() = 0;
};

// The first component of the other collider's object that implements T; null when none does.
template <class T> T* FindContact(engine::Collider& other) {
    return other.GetGameObject().GetComponent<T>();
}

} // namespace game
