#pragma once
// Where the enemy and the stage characters hand their money and gem drops: the stage's money-drop
// spawner registers itself here while it lives. Nothing is dropped while none is registered.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace game {

enum class DropCurrency : int32_t { Money = 0, Gem = 1 };

class IMoneyDropPort {
public:
    static constexpr float kDefaultSpawnRange = 0.65f;

    virtual ~IMoneyDropPort() = default;
    // Drops count items of kind, each worth value, around position one after another; nothing
    // unless both value and count are above 0.
    virtual engine::Task<> SpawnAsync(DropCurrency kind, int32_t value, int32_t count, float spawnRange,
                                      float spawnDirectionY, engine::Vector3 position,
                                      engine::CancellationToken ct) = 0;

    static IMoneyDropPort* Instance() { return _instance; }
    static bool HasInstance() { return _instance != nullptr; }
    static void SetInstance(IMoneyDropPort* port) { _instance = port; }
    // Withdraws port when it is the one registered.
    static void Clear(const IMoneyDropPort* port) {
        if (_instance == port) _instance = nullptr;
    }

private:
    static inline IMoneyDropPort* _instance = nullptr;
};

} // namespace game
