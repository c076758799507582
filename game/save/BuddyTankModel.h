#pragma once
// One buddy's dirt tank: its load, capacity, fill ratio and a stream of trades. Each buddy makes
// its own at set-up; it starts empty with a huge capacity and takes the real one from the buddy
// status in the buddy's appear step. Nothing is saved.
//
// Every change of the load or the capacity sets that value first and the fill ratio second.
// Trade steps run on game time: while the game is paused a step removes 0 and still reports it.

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/base/GameConstants.h"
#include "game/save/BuddyTradeEvent.h"

#include <cstdint>

namespace game {

class BuddyTankModel {
public:
    static constexpr float kInitialCapacity = GameConstants::MaxAmountFloat;

    // amount may be negative.
    void AddLoad(float amount);
    void SetCapacity(float capacity);
    float GetLoad() const { return _load.Value(); }
    float GetCapacity() const { return _capacity.Value(); }
    bool HasLoad() const { return _fillRatio.Value() > 0.0f; }

    // One stay notification at a trade area: false for an empty tank; otherwise removes the smaller
    // of (the frame's game time x capacity / 2.5) and the load, publishes it with the area's id and
    // answers true.
    bool TradeStep(int32_t areaId);
    // Stage clear: false for an empty tank; otherwise removes the whole load, publishes it for
    // area 0 and answers true.
    bool TradeRest();
    void Dispose();

    const engine::ReadOnlyReactiveProperty<float>& FillRatio() const { return _fillRatio; }
    const engine::Observable<BuddyTradeEvent>& Traded() const { return _traded; }

private:
    void UpdateFillRatio();

    engine::ReactiveProperty<float> _load{0.0f};
    engine::ReactiveProperty<float> _capacity{kInitialCapacity};
    engine::ReactiveProperty<float> _fillRatio{0.0f};
    engine::Subject<BuddyTradeEvent> _traded;
};

} // namespace game
