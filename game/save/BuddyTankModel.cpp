/*
 * Routes both filling and trading through AddLoad, so the load and the fill ratio are already up
 * to date when a trade is published.
 */
#include "game/save/BuddyTankModel.h"

#include "game/base/GameClock.h"
#include "game/save/DirtTankMath.h"

namespace game {

void BuddyTankModel::AddLoad(float amount) {
    _load.SetValue(_load.Value() + amount);
    UpdateFillRatio();
}

void BuddyTankModel::SetCapacity(float capacity) {
    _capacity.SetValue(capacity);
    // The same load is a different fraction of a new capacity.
    UpdateFillRatio();
}

bool BuddyTankModel::TradeStep(int32_t areaId) {
    if (_load.Value() <= 0.0f) return false;
    // With capacity 100 a frame of 0.02 s asks for 0.02 x 100 / 2.5 = 0.8; a load of 0.5 caps that
    // at 0.5.
    const float amount =
        DirtTankMath::TradeStepAmount(GameClock::GetDeltaTime(), _capacity.Value(), _load.Value());
    AddLoad(-amount);
    _traded.OnNext(BuddyTradeEvent{areaId, amount});
    return true;
}

bool BuddyTankModel::TradeRest() {
    // Copied first, because the event needs the amount after the load has been emptied.
    const float amount = _load.Value();
    if (amount <= 0.0f) return false;
    AddLoad(-amount);
    _traded.OnNext(BuddyTradeEvent{0, amount});
    return true;
}

void BuddyTankModel::Dispose() {
    _load.Dispose();
    _capacity.Dispose();
    _fillRatio.Dispose();
    _traded.Dispose();
}

void BuddyTankModel::UpdateFillRatio() {
    _fillRatio.SetValue(DirtTankMath::FillRatio(_load.Value(), _capacity.Value()));
}

} // namespace game
