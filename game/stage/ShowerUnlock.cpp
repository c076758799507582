/*
 * Connects trigger zones to a group of lockable areas. Setup locks the targets and keeps the
 * lockable ones; Start hooks up the child zones, whose stay contacts lead to OnZoneStay and from
 * there to the stop callback. Unlock and UnlockByInitialize both open the kept areas and switch
 * the zones off, but the first also writes the record. ApplyInterruptionData works on the areas
 * Setup kept, so it has to come after Setup.
 */
#include "game/stage/ShowerUnlock.h"

#include "engine/core/GameObject.h"
#include "game/save/StageInterruptionStore.h"

#include <utility>

namespace game {

void ShowerUnlockArea::Awake() {
    _collider = GetGameObject().GetComponent<engine::Collider>();
}

void ShowerUnlockArea::Setup(Handler onEnter, Handler onStay, Handler onExit) {
    _onEnter = std::move(onEnter);
    _onStay = std::move(onStay);
    _onExit = std::move(onExit);
}

void ShowerUnlockArea::SetColliderEnable(bool enabled) {
    // Does nothing until Awake has found a collider.
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(enabled);
}

void ShowerUnlockArea::OnTriggerEnter(engine::Collider& other) {
    if (_onEnter) _onEnter(other);
}

void ShowerUnlockArea::OnTriggerStay(engine::Collider& other) {
    if (_onStay) _onStay(other);
}

void ShowerUnlockArea::OnTriggerExit(engine::Collider& other) {
    if (_onExit) _onExit(other);
}

namespace {
ILockableArea* AsLockable(engine::Component* c) {
    // A cast across from the component to the interface; a null component, or one that is not
    // lockable, comes out as null and is skipped by the callers.
    return dynamic_cast<ILockableArea*>(c);
}
} // namespace

void ShowerUnlock::Setup(std::function<void()> onStopped) {
    _onStopped = std::move(onStopped);
    _unlockType = PowerupAreaKind::Both;
    _lockables.clear();
    _lockables.reserve(_lockTargets.size());
    for (const engine::Ref<engine::GameObject>& ref : _lockTargets) {
        engine::GameObject* target = ref.Get();
        if (target == nullptr) continue;
        auto* lockable = target->GetComponent<ILockableArea>();
        if (lockable == nullptr) continue;
        lockable->Lock();
        _lockables.emplace_back(dynamic_cast<engine::Component*>(lockable));
        // Counts the listed targets, not the lockable ones: two targets of which one is lockable
        // still leave the kind at Both.
        if (_lockTargets.size() <= 1) {
            if (target->GetComponent<TradeArea>() != nullptr)
                _unlockType = PowerupAreaKind::Shower;
            else if (target->GetComponent<PowerupArea>() != nullptr)
                _unlockType = PowerupAreaKind::Upgrade;
        }
    }
}

void ShowerUnlock::Start() {
    _unlockAreas.clear();
    for (ShowerUnlockArea* zone : GetGameObject().GetComponentsInChildren<ShowerUnlockArea>()) {
        _unlockAreas.emplace_back(zone);
        // The handler holds a bare pointer to this object, so a zone must not report contacts
        // after it is gone.
        zone->Setup([](engine::Collider&) {}, [this](engine::Collider& c) { OnZoneStay(c); },
                    [](engine::Collider&) {});
    }
}

void ShowerUnlock::OnZoneStay(engine::Collider& other) {
    if (!_lockables.empty()) {
        // The first area stands for the whole group, since they are opened together. With no
        // lockable areas the check is skipped and stops are still reported.
        ILockableArea* first = AsLockable(_lockables.front().Get());
        if (first != nullptr && !first->IsLocked()) return;
    }
    if (!other.GetGameObject().CompareTag(GameConstants::PlayerTag())) return;
    const auto* movement = other.GetGameObject().GetComponent<IAreaSlimeMovement>();
    if (movement == nullptr || movement->IsMoving()) {
        // Movement re-arms the report. Fifty stay contacts at rest give one call; a single moving
        // contact followed by rest gives a second one.
        _stopReported = false;
        return;
    }
    if (!_stopReported) {
        _stopReported = true;
        if (_onStopped) _onStopped();
    }
}

template <class F> void ShowerUnlock::ForEachLockable(F&& f) {
    for (const engine::Ref<engine::Component>& ref : _lockables)
        if (ILockableArea* area = AsLockable(ref.Get())) f(*area);
}

void ShowerUnlock::DisableZones() {
    for (const engine::Ref<ShowerUnlockArea>& zone : _unlockAreas)
        if (ShowerUnlockArea* z = zone.Get()) z->SetColliderEnable(false);
}

void ShowerUnlock::Unlock() {
    ForEachLockable([](ILockableArea& area) { area.Unlock(); });
    DisableZones();
    // Without a store the areas still open, but a resumed stage will not know of it.
    if (StageInterruptionStore* store = StageInterruptionStore::Instance())
        store->GetStageData().ShowerUnlockHashSet().Add(UId());
}

void ShowerUnlock::UnlockByInitialize() {
    // Leaves the record alone; on the resume path the id is already in it.
    ForEachLockable([](ILockableArea& area) { area.UnlockByInitialize(); });
    DisableZones();
}

void ShowerUnlock::ApplyInterruptionData() {
    StageInterruptionStore* store = StageInterruptionStore::Instance();
    if (store == nullptr || !store->IsInterrupted()) return;
    if (store->GetStageData().ShowerUnlockHashSet().Contains(UId())) UnlockByInitialize();
}

} // namespace game
