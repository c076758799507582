#pragma once
// The dirt the player's slime carries: load, capacity and the fill ratio derived from them. The
// floor cleaner and caught scraps fill it, trade areas empty it into money, and the fill ratio
// decides whether the cleaner may still collect and whether the search arrow points to a trade
// area. A user-data section that persists the load only; the capacity comes from the
// clean-capacity talent at every load.
//
// Every change of the load or the capacity sets that value first and the fill ratio second. The
// load is not clamped: above the capacity the fill ratio stays 1.

#include "engine/rx/ReactiveProperty.h"
#include "game/base/GameConstants.h"
#include "game/save/UserDataSection.h"

namespace game {

class DirtTankData final : public IUserDataSection {
public:
    static constexpr float kInitialCapacity = GameConstants::MaxAmountFloat;

    void Load() override;
    void Save() override;
    // StageClear stores 0 as the saved load; the load in memory stays.
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override;

    // amount may be negative.
    void AddLoad(float amount);
    void SetLoad(float amount);
    void SetCapacity(float capacity);
    float GetLoad() const { return _load.Value(); }
    float GetCapacity() const { return _capacity.Value(); }
    bool HasRoom() const { return _fillRatio.Value() < 1.0f; }
    bool HasLoad() const { return _fillRatio.Value() > 0.0f; }

    // One frame of the player's trade at a trade area: removes the smaller of
    // frameTime x capacity / 2.5 and the load, and returns it (0 when the tank is empty). The floor
    // cleaner passes the engine's frame time, which the game's pause does not stop.
    float TradeStep(float frameTime);
    // Removes the whole load at once (stage clear) and returns it.
    float TradeRest();

    const engine::ReadOnlyReactiveProperty<float>& FillRatio() const { return _fillRatio; }

private:
    void UpdateFillRatio();

    engine::ReactiveProperty<float> _load{0.0f};
    engine::ReactiveProperty<float> _capacity{kInitialCapacity};
    engine::ReactiveProperty<float> _fillRatio{0.0f};
};

} // namespace game
