#pragma once
// The player slime's cleaner: it owns the slime's cleaning sphere, decides whether the slime may
// take up dirt, turns cleaned dirt points into load in the dirt tank, empties the tank into money
// on a trade area, tells the floor-cleaning progress whether the slime stands on dirt, and raises
// a flag when the slime has gone too long without taking up dirt. Floors and dirty objects find it
// on the collider in their trigger and do the cleaning themselves.
//
// Inert until Setup: without user data it can neither collect nor trade.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/data/WorldServiceMasters.h"

#include <memory>

namespace game {

class UserData;

class FloorCleaner final : public engine::Behaviour {
public:
    // How long after the last floor contact the slime counts as off the dirt (game time).
    static constexpr float kOffFloorDelay = 0.5f;
    // A full tank empties in this many seconds on a trade area (engine frame time).
    static constexpr float kTradeSeconds = 2.5f;

    // Object-template data: the slime's trigger sphere.
    engine::SphereCollider* SphereCollider() const { return _sphereCollider.Get(); }
    void SetSphereCollider(engine::SphereCollider* sphere) { _sphereCollider = sphere; }

    // Keeps both, makes a new expired-collect flag (false) and starts the per-frame expiry check,
    // which ends with the component.
    void Setup(UserData& userData, const WorldMasterRow& worldRow);

    // The tank has room and the slime is not knocked back; false before Setup.
    bool CanCollect() const;
    // The tank holds some load; false before Setup.
    bool CanTrade() const;
    // The sphere's radius, without the object's scale; 1 without a sphere.
    float CleanAreaRadius() const;
    void SetSphereRadius(float radius);
    void AddSphereRadius(float delta);

    // The tank takes the world's dirt rate times count; the collect clock restarts and the
    // expired-collect flag clears.
    void Collect(float count);
    // The slime stands on a dirty floor in this physics step.
    void OnFloorStay();
    // The slime stands on that trade area in this physics step: one frame's share of the tank.
    void OnTradeArea(int index);
    // Removes min(amount, load) and reports the amount asked for.
    void Trade(int index, float amount);
    // Trades the whole load at area 0 (also when it is empty).
    void TradeAll();
    // The collect period of the first table row whose bound is at least the rate; unchanged when
    // none is.
    void UpdateMapCleanRate(float cleanRate);

    // The expired-collect flag; null before Setup.
    const engine::ReadOnlyReactiveProperty<bool>* OnUpdateExpiredCollectPeriod() const {
        return _expiredCollect.get();
    }
    float CollectPeriod() const { return _collectPeriod; }
    bool IsOnFloor() const { return _onFloor; }

    // (trade-area index, amount asked for).
    engine::Event<FloorCleaner, int, float> OnTradeEvent;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void CheckExpiry();

    engine::Ref<engine::SphereCollider> _sphereCollider;
    UserData* _userData = nullptr;
    std::unique_ptr<WorldMasterRow> _worldRow;
    std::unique_ptr<engine::ReactiveProperty<bool>> _expiredCollect;
    engine::Subscription _expiryCheck;
    float _lastCollectTime = 0.0f;
    float _collectPeriod = 0.0f;
    bool _onFloor = false;
    float _offFloorTimer = 0.0f;
};

} // namespace game
