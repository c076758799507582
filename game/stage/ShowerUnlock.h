#pragma once
// Areas that start a stage locked until the player pays for them with a rewarded ad. A
// ShowerUnlock locks its target areas at stage set-up and reports once each time the player
// comes to rest in one of its unlock zones; told to unlock, it opens its targets, switches its
// zones off and records the unlock in the interrupted-stage record, so a resumed stage opens
// them again silently.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/base/GameConstants.h"
#include "game/stage/MapObject.h"
#include "game/stage/StageAreas.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// A trigger zone that only forwards its contacts.
class ShowerUnlockArea final : public engine::Behaviour {
public:
    using Handler = std::function<void(engine::Collider&)>;

    void Setup(Handler onEnter, Handler onStay, Handler onExit);
    void SetColliderEnable(bool enabled);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> _collider;
    Handler _onEnter;
    Handler _onStay;
    Handler _onExit;
};

class ShowerUnlock final : public MapObject {
public:
    void AddLockTarget(engine::GameObject* target) { _lockTargets.emplace_back(target); }

    // Locks the targets that are lockable areas; one target decides the kind, two or more are Both.
    void Setup(std::function<void()> onStopped);
    // Opens the targets silently when the interrupted stage recorded this unlock.
    void ApplyInterruptionData();
    void Unlock();
    void UnlockByInitialize();

    PowerupAreaKind UnlockType() const { return _unlockType; }
    int LockableCount() const { return static_cast<int>(_lockables.size()); }

protected:
    void Start() override;

private:
    void OnZoneStay(engine::Collider& other);
    template <class F> void ForEachLockable(F&& f);
    void DisableZones();

    std::vector<engine::Ref<engine::GameObject>> _lockTargets;
    std::vector<engine::Ref<engine::Component>> _lockables;
    std::vector<engine::Ref<ShowerUnlockArea>> _unlockAreas;
    std::function<void()> _onStopped;
    bool _stopReported = false;
    PowerupAreaKind _unlockType = PowerupAreaKind::Both;
};

} // namespace game
