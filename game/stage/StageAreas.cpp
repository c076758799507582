/*
 * Runs the two kinds of stage area that react to the slime, with their lock display and sounds. A
 * trade area turns stay contacts into OnTradeArea calls and a short-lived set of trader names,
 * from which LateUpdate decides whether the shower washes. A powerup area turns contacts and the
 * slime's stopping time into enter, stay and exit events. While locked, the first takes no traders
 * and the second raises no events. Area sounds pass through replaceable hooks, and the functions
 * at the end build either kind around a trigger sphere.
 */
#include "game/stage/StageAreas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/GameConstants.h"
#include "game/player/SlimeViewController.h"
#include "game/services/GameSound.h"

#include <utility>

namespace game {

namespace {
// Returned by reference so that SetForTests and ResetForTests can replace the stored function; an
// empty one means the game's own sound is used.
StageAreaSound::PlayFn& PlayHook() {
    static StageAreaSound::PlayFn hook;
    return hook;
}
StageAreaSound::StopFn& StopHook() {
    static StageAreaSound::StopFn hook;
    return hook;
}

bool IsPlayer(const engine::Collider& c) {
    return c.GetGameObject().CompareTag(GameConstants::PlayerTag());
}

// The player's view when c is its main sphere.
SlimeViewController* GazeViewOf(engine::Collider& c) {
    if (!IsPlayer(c)) return nullptr;
    auto* view = c.GetGameObject().GetComponent<SlimeViewController>();
    // Contacts of the player's other colliders give null, so they do not add further enter and
    // exit calls for the same visit.
    return view != nullptr && view->IsMainSphere(c) ? view : nullptr;
}

void ShowLock(const engine::Ref<ShowerLock>& lock, bool on) {
    if (ShowerLock* l = lock.Get()) l->SetLockObjectActive(on);
}

// At creation the lock object is switched on and its visual hidden: an area starts unlocked.
void PrepareLock(const engine::Ref<ShowerLock>& lock) {
    // Hides the visual without looking at the area's locked flag, so Lock has to come after Awake
    // or its display would be lost.
    if (ShowerLock* l = lock.Get()) {
        l->GetGameObject().SetActive(true);
        l->SetLockObjectActive(false);
    }
}
} // namespace

void StageAreaSound::Play(SoundId id) {
    if (PlayHook()) {
        PlayHook()(id);
        return;
    }
    GameSound::Play(id, false, SoundChannel::SE);
}

void StageAreaSound::Stop(SoundId id, float fadeSeconds) {
    if (StopHook()) {
        StopHook()(id, fadeSeconds);
        return;
    }
    GameSound::Stop(id, fadeSeconds);
}

void StageAreaSound::SetForTests(PlayFn play, StopFn stop) {
    PlayHook() = std::move(play);
    StopHook() = std::move(stop);
}

void StageAreaSound::ResetForTests() {
    PlayHook() = nullptr;
    StopHook() = nullptr;
}

void ShowerLock::SetLockObjectActive(bool active) {
    if (engine::GameObject* o = _lockObject.Get()) o->SetActive(active);
}

void ShowerLock::PlayConfettiParticle() {
    ParticleController* confetti = _confettiParticle.Get();
    // Without a particle the unlock sound is left out as well.
    if (confetti == nullptr) return;
    confetti->Play(true, 0.0f, true);
    StageAreaSound::Play(SoundId::SE_UNLOCK_SHOWER);
}

// ---- TradeArea ----

void TradeArea::Awake() {
    // The single particle is a fallback; a filled list takes precedence over it.
    if (_washParticle && _washParticles.empty()) _washParticles.push_back(_washParticle);
    PrepareLock(_lockObject);
}

void TradeArea::OnTriggerEnter(engine::Collider& c) {
    if (SlimeViewController* view = GazeViewOf(c)) view->OnEnterTradeArea(_isLocked);
}

void TradeArea::OnTriggerExit(engine::Collider& c) {
    if (SlimeViewController* view = GazeViewOf(c)) view->OnExitTradeArea();
}

void TradeArea::OnTriggerStay(engine::Collider& c) {
    // Stops new trades at once, while traders already held run out in LateUpdate.
    if (_isLocked) return;
    engine::GameObject& other = c.GetGameObject();
    if (IsPlayer(c) && dynamic_cast<engine::SphereCollider*>(&c) != nullptr) {
        if (auto* player = other.GetComponent<ITradeAreaPlayer>();
            player != nullptr && player->CanTradeAtArea()) {
            AddTrader(other.Name());
            player->OnTradeArea(_areaId);
        }
    }
    // Tested apart from the player branch, with the buddy itself deciding which of its colliders
    // counts.
    if (auto* buddy = other.GetComponent<ITradeAreaBuddy>();
        buddy != nullptr && buddy->TradesThrough(c) && buddy->CanTrade()) {
        AddTrader(other.Name());
        buddy->OnTradeArea(_areaId);
    }
}

void TradeArea::AddTrader(const std::string& name) {
    // Repeated contacts of one trader collapse into one name. The hold counter is shared, so a
    // contact from one trader keeps the others' names alive too.
    _traders.insert(name);
    _traderHoldFrames = kTraderHoldFrames;
}

void TradeArea::LateUpdate() {
    // Bridges frames that bring no stay contact, so the shower does not flicker. With a hold of 3
    // and no further contact, the count goes 2, 1, 0 and the names are cleared on the third call.
    if (_traderHoldFrames > 0) {
        --_traderHoldFrames;
        if (_traderHoldFrames == 0) _traders.clear();
    }
    SetWashing(!_traders.empty());
}

void TradeArea::SetWashing(bool on) {
    // LateUpdate calls this each time it runs; without this return the particles and the sound
    // would be started again on each call.
    if (on == _isWashing) return;
    _isWashing = on;
    for (const engine::Ref<ParticleController>& p : _washParticles)
        if (ParticleController* particle = p.Get()) particle->PlayOrStop(on, true, false);
    if (on)
        StageAreaSound::Play(SoundId::SE_Shower);
    else
        StageAreaSound::Stop(SoundId::SE_Shower, kShowerFadeSeconds);
}

void TradeArea::Lock() {
    _isLocked = true;
    ShowLock(_lockObject, true);
}

void TradeArea::Unlock() {
    if (ShowerLock* l = _lockObject.Get()) l->PlayConfettiParticle();
    _isLocked = false;
    _traders.clear();
    ShowLock(_lockObject, false);
}

// Ends unlocked like Unlock, but without confetti or the unlock sound.
void TradeArea::UnlockByInitialize() {
    _isLocked = false;
    ShowLock(_lockObject, false);
}

// ---- PowerupArea ----

void PowerupArea::Awake() {
    PrepareLock(_lockObject);
}

void PowerupArea::OnTriggerEnter(engine::Collider& c) {
    if (_isLocked || !IsPlayer(c)) return;
    OnEnterAreaEvent.Invoke();
    // Tells OnTriggerStay that this visit's enter event is already out, so a slime that is at rest
    // on arrival does not raise it twice.
    _enterReported = true;
}

void PowerupArea::OnTriggerStay(engine::Collider& c) {
    if (_isLocked || !IsPlayer(c)) return;
    const auto* movement = c.GetGameObject().GetComponent<IAreaSlimeMovement>();
    if (movement == nullptr) return;
    OnStayAreaEvent.Invoke();
    const float t = movement->StoppingTime();
    // Movement ends the hold set by OnTriggerEnter; from then on, crossings of the rest time raise
    // the events.
    if (t <= 0.0f) {
        _enterReported = false;
    } else if (_enterReported) {
        // Recorded even though no event is raised, so that moving off after a full rest is still
        // seen as a crossing and raises the exit event.
        _lastStoppingTime = t;
        return;
    }
    // Compares this contact with the previous one to catch the crossing. If kRestSeconds were 0.5,
    // stopping times of 0, 0.3, 0.6, 0.9 would raise enter once, at 0.6, and a following 0 would
    // raise exit.
    if (t >= kRestSeconds && _lastStoppingTime < kRestSeconds)
        OnEnterAreaEvent.Invoke();
    else if (t < kRestSeconds && _lastStoppingTime >= kRestSeconds)
        OnExitAreaEvent.Invoke();
    _lastStoppingTime = t;
}

void PowerupArea::OnTriggerExit(engine::Collider& c) {
    if (_isLocked || !IsPlayer(c)) return;
    OnExitAreaEvent.Invoke();
    // Otherwise a rest from this visit would make the first moving contact of the next one raise
    // an exit event.
    _lastStoppingTime = 0.0f;
}

void PowerupArea::Lock() {
    _isLocked = true;
    ShowLock(_lockObject, true);
}

void PowerupArea::Unlock() {
    if (ShowerLock* l = _lockObject.Get()) l->PlayConfettiParticle();
    _isLocked = false;
    ShowLock(_lockObject, false);
}

void PowerupArea::UnlockByInitialize() {
    _isLocked = false;
    ShowLock(_lockObject, false);
}

// ---- building at a marker ----

namespace {
template <class Area>
Area* CreateArea(engine::Transform* parent, const std::string& name, engine::Vector3 position, float radius) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->GetTransform().SetPosition(position);
    auto* trigger = object->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    // A zero or negative radius falls back to 1.
    trigger->SetRadius(radius > 0.0f ? radius : 1.0f);
    // The visual is a child of the object carrying ShowerLock, so hiding it leaves the lock
    // component's own object active.
    engine::GameObject* lockRoot = engine::GameObject::Create("Lock", &object->GetTransform());
    engine::GameObject* visual = engine::GameObject::Create("LockVisual", &lockRoot->GetTransform());
    auto* lock = lockRoot->AddComponent<ShowerLock>();
    lock->SetLockObject(visual);
    auto* area = object->AddComponent<Area>();
    area->SetLockObject(lock);
    // Covers the case where Awake runs inside AddComponent, when the area has no lock yet for
    // PrepareLock to hide.
    lock->SetLockObjectActive(false);
    return area;
}
} // namespace

TradeArea* CreateTradeArea(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                           float radius) {
    return CreateArea<TradeArea>(parent, name, position, radius);
}

PowerupArea* CreatePowerupArea(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                               float radius) {
    return CreateArea<PowerupArea>(parent, name, position, radius);
}

} // namespace game
