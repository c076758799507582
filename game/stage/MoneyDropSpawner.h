#pragma once
// Turns value into pieces the player picks up. It gathers the dirt washed out at the showers,
// times the stage's trade rate, and throws a burst of money pieces from the shower each time
// the gathered value reaches one piece's value (rounding the count up, so the gathered value
// may go below 0 and is paid off by later trades). From the clean sweep on, trade value goes
// straight to the stage flow instead. It also throws money or gem pieces on request for the
// rewards. What is gathered but not thrown is mirrored into the interrupted-stage record.
//
// A plain object: one per stage, reachable statically while it lives, and the drop port of the
// enemy and the stage characters for as long. Its bursts are tasks on
// the game clock, cancelled by the token given to Setup.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector3.h"
#include "game/stage/MoneyDropPort.h"
#include "game/stage/ValuableItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace game {

class UserData;

class MoneyDropSpawner final : public IMoneyDropPort {
public:
    static constexpr float kTradeDelaySeconds = 1.5f;
    static constexpr float kTradeSpawnRange = 0.65f;
    static constexpr float kTradeSpawnPower = 2.5f;
    static constexpr float kRewardSpawnPower = 2.0f;
    static constexpr float kBurstSpawnRange = 1.0f;
    static constexpr float kItemInterval = 0.05f;
    // Money pieces use the large template when a piece of the world is worth more than this.
    static constexpr float kLargeMoneyValue = 10.0f;

    // The three template addresses (hidden texts).
    static std::string GemAddress();
    static std::string SmallMoneyAddress();
    static std::string LargeMoneyAddress();

    // Registers the new spawner as Instance and as the drop port.
    MoneyDropSpawner();
    ~MoneyDropSpawner() override;
    MoneyDropSpawner(const MoneyDropSpawner&) = delete;
    MoneyDropSpawner& operator=(const MoneyDropSpawner&) = delete;

    static MoneyDropSpawner* Instance();
    static bool Exists() { return Instance() != nullptr; }
    static bool HasInstance() { return Exists(); }

    void Setup(UserData& userData, engine::CancellationToken ct, float tradeRate, float itemValue,
               float itemScale);
    void AddCleanedAmount(CurrencyKind kind, float amount, engine::Vector3 position);
    void SpawnBurst(CurrencyKind kind, int32_t count, float spawnRate, float spawnDirectionY,
                    engine::Vector3 position);
    engine::Task<> SpawnAsync(CurrencyKind kind, int32_t value, int32_t count, float spawnRange,
                              float spawnDirectionY, engine::Vector3 position, engine::CancellationToken ct);
    engine::Task<> SpawnAsync(CurrencyKind kind, int32_t value, int32_t count, float spawnDirectionY,
                              engine::Vector3 position, engine::CancellationToken ct);
    // The drop port's form.
    engine::Task<> SpawnAsync(DropCurrency kind, int32_t value, int32_t count, float spawnRange,
                              float spawnDirectionY, engine::Vector3 position,
                              engine::CancellationToken ct) override;
    engine::Task<> SpawnAfterDelayAsync(CurrencyKind kind, int32_t value, int32_t count, float spawnRange,
                                        float spawnDirectionY, float delayTime, engine::Vector3 position,
                                        engine::CancellationToken ct);
    // Unregisters (whatever spawner is registered; the drop port only when it is this one) and
    // stops watching the phase.
    void Dispose();

    float TradeCache() const { return _tradeCache; }
    float TradeRate() const { return _tradeRate; }
    float ItemValue() const { return _itemValue; }
    bool IsSpawning() const { return _isSpawning; }

    engine::Event<MoneyDropSpawner, ValuableItem&> OnItemSpawned;
    engine::Event<MoneyDropSpawner, float> OnDirectAmount;

private:
    engine::Task<> Burst(CurrencyKind kind, int32_t count, float spawnRate, float spawnDelaySeconds,
                         float spawnRange, float spawnPower, float spawnDirectionY, engine::Vector3 base,
                         std::shared_ptr<bool> alive);
    engine::Task<> SpawnEvery(CurrencyKind kind, int32_t value, int32_t count, float spawnRange,
                              float spawnDirectionY, float interval, engine::Vector3 position,
                              engine::CancellationToken ct, std::shared_ptr<bool> alive);
    void StartBurst(CurrencyKind kind, int32_t count, float spawnRate, float spawnDelaySeconds,
                    float spawnRange, float spawnPower, float spawnDirectionY, engine::Vector3 base);
    std::string TemplateAddress(CurrencyKind kind) const;
    void SpawnOne(const engine::Prefab& prefab, float spawnRate, float spawnRange, float spawnPower,
                  float spawnDirectionY, engine::Vector3 base);
    void MirrorTradeCache() const;

    float _tradeCache = 0.0f;
    bool _isSpawning = true;
    float _itemScale = 1.0f;
    float _tradeRate = 0.01f;
    float _itemValue = 10.0f;
    engine::CancellationToken _cancellation;
    std::map<std::string, std::shared_ptr<const engine::Prefab>> _templateCache;
    engine::Subscription _phaseSubscription;
    // Read by the running bursts after each wait: false once the spawner is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Registers the three piece templates (drawn from shapes and colours) unless something is at
// their addresses already.
void RegisterValuableItemTemplates();

} // namespace game
