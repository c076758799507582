#pragma once
// The buddy slimes of a stage: while the stage is played it lets buddies jump out of the
// player one after another, up to the buddy talent's count; each cleans on its own, trades at
// the nearest open trade area and celebrates at the sweep. Inert until Setup.
//
// Spawns still loading count toward the count, so the list never holds more buddies than the
// talent allows, whatever the load takes.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/WorldServiceMasters.h"
#include "game/save/StageEnums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class BuddySlimeController;
class IBuddyStage;
class ParticleController;
class PlayerController;
class UserData;

class BuddySlimeManager : public engine::Behaviour {
public:
    static constexpr float kSpawnInterval = 1.0f;
    static constexpr float kAppearDirectionLength = 0.5f;
    static constexpr engine::Vector3 kAppearParticleScale{2.0f, 2.0f, 2.0f};

    ~BuddySlimeManager() override;

    // Scene data: the puff shown where a buddy comes out; may be null.
    void SetAppearParticle(ParticleController* particle);
    ParticleController* AppearParticle() const;
    // The buddy object's address (the buddy template's unless changed).
    void SetBuddyAddress(std::string address) { _buddyAddress = std::move(address); }

    // userData null leaves the manager inert.
    void Setup(UserData* userData, WorldMasterRow worldRow, IBuddyStage& stage, PlayerController& player);
    // A lower count destroys the buddies from position count on; a higher one lets the spawn
    // timer fill the gap.
    void SetBuddyMaxCount(int32_t count);
    // Trades what every buddy still carries (at stage clear).
    void TradeRestAll();

    int32_t MaxCount() const { return _maxCount; }
    // The live buddies, in spawn order.
    std::vector<BuddySlimeController*> Buddies() const;
    int32_t BuddyCount() const { return static_cast<int32_t>(Buddies().size()); }
    int32_t LoadingCount() const { return _loadingCount; }
    float SpawnTimer() const { return _spawnTimer; }

    // A buddy traded: the trade area's index and the amount.
    engine::Event<BuddySlimeManager, int32_t, float> OnTradeEvent;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnPhaseChanged(GamePhase phase);
    void OnShowerUnlocked();
    engine::Task<> SpawnBuddyAsync(engine::CancellationToken ct);
    engine::Task<BuddySlimeController*> CreateBuddyAsync(engine::Vector3 position, engine::Vector3 direction,
                                                         engine::CancellationToken ct);
    bool IsPlaying() const;
    void PruneDestroyed();

    engine::Ref<ParticleController> _appearParticle;
    std::string _buddyAddress;
    UserData* _userData = nullptr;
    std::unique_ptr<WorldMasterRow> _worldRow;
    IBuddyStage* _stage = nullptr;
    engine::Ref<PlayerController> _player;
    std::vector<engine::Ref<BuddySlimeController>> _buddies;
    float _spawnTimer = 0.0f;
    int32_t _maxCount = 0;
    int32_t _loadingCount = 0;
};

} // namespace game
