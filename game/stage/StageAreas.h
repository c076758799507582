#pragma once
// The stage's lockable areas: showers (trade areas) that wash the slimes' tanks out, and
// power-up areas that open the level-up panel. Both can be held locked by a shower unlock
// through ILockableArea; each shows its state through an optional ShowerLock.
//
// The slimes answer the areas through the small interfaces of game/player/SlimeContacts.h,
// found on the contacting collider's object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/player/SlimeContacts.h"
#include "game/services/ParticleController.h"
#include "game/services/SoundId.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The areas' sounds go through here so that a test can watch them.
class StageAreaSound {
public:
    using PlayFn = std::function<void(SoundId)>;
    using StopFn = std::function<void(SoundId, float)>;
    static void Play(SoundId id);
    static void Stop(SoundId id, float fadeSeconds);
    static void SetForTests(PlayFn play, StopFn stop);
    static void ResetForTests();
};

class ILockableArea {
public:
    virtual ~ILockableArea() = default;
    virtual bool IsLocked() const = 0;
    virtual void Lock() = 0;
    // Confetti and sound, then open.
    virtual void Unlock() = 0;
    // Open silently (a resumed stage).
    virtual void UnlockByInitialize() = 0;
};

// The lock visual and the unlock confetti of one area.
class ShowerLock final : public engine::Behaviour {
public:
    void SetLockObject(engine::GameObject* object) { _lockObject = object; }
    engine::GameObject* LockObject() const { return _lockObject.Get(); }
    void SetConfettiParticle(ParticleController* particle) { _confettiParticle = particle; }

    void SetLockObjectActive(bool active);
    // The confetti and the unlock sound; neither without a confetti effect.
    void PlayConfettiParticle();

private:
    engine::Ref<engine::GameObject> _lockObject;
    engine::Ref<ParticleController> _confettiParticle;
};

class TradeArea final : public engine::Behaviour, public ILockableArea, public ISlimeTradeArea {
public:
    static constexpr int kTraderHoldFrames = 3;
    static constexpr float kShowerFadeSeconds = 0.25f;

    void SetWashParticle(ParticleController* particle) { _washParticle = particle; }
    void AddWashParticle(ParticleController* particle) { _washParticles.emplace_back(particle); }
    void SetLockObject(ShowerLock* lock) { _lockObject = lock; }

    void Setup(int32_t areaId) { _areaId = areaId; }
    int32_t AreaId() const { return _areaId; }
    bool IsWashing() const { return _isWashing; }
    int TraderCount() const { return static_cast<int>(_traders.size()); }

    bool IsLocked() const override { return _isLocked; }
    void Lock() override;
    void Unlock() override;
    void UnlockByInitialize() override;

protected:
    void Awake() override;
    // The player's gaze camera follows its main sphere in and out of the trigger.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void LateUpdate() override;

private:
    void AddTrader(const std::string& name);
    void SetWashing(bool on);

    engine::Ref<ParticleController> _washParticle;
    std::vector<engine::Ref<ParticleController>> _washParticles;
    engine::Ref<ShowerLock> _lockObject;
    int32_t _areaId = 0;
    bool _isWashing = false;
    int _traderHoldFrames = 0;
    std::set<std::string> _traders;
    bool _isLocked = false;
};

class PowerupArea final : public engine::Behaviour, public ILockableArea {
public:
    // Standing still this long inside raises enter again (at least / below).
    static constexpr float kRestSeconds = 0.15f;

    void SetLockObject(ShowerLock* lock) { _lockObject = lock; }
    void Setup(int32_t areaId) { _areaId = areaId; }
    int32_t AreaId() const { return _areaId; }

    bool IsLocked() const override { return _isLocked; }
    void Lock() override;
    void Unlock() override;
    void UnlockByInitialize() override;

    engine::Event<PowerupArea> OnEnterAreaEvent;
    engine::Event<PowerupArea> OnExitAreaEvent;
    engine::Event<PowerupArea> OnStayAreaEvent;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<ShowerLock> _lockObject;
    int32_t _areaId = 0;
    float _lastStoppingTime = 0.0f;
    bool _enterReported = false;
    bool _isLocked = false;
};

// Builds a trade or power-up area at a layout marker: an object named name at position, with a
// trigger sphere of that radius on the given layer and a ShowerLock with a lock visual drawn
// from shapes. The stage numbers the areas with Setup.
TradeArea* CreateTradeArea(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                           float radius);
PowerupArea* CreatePowerupArea(engine::Transform* parent, const std::string& name, engine::Vector3 position,
                               float radius);

} // namespace game
