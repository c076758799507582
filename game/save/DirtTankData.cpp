/*
 * Tracks a load and a capacity and republishes their ratio whenever either is set. Load changes
 * pass through SetLoad, so the ratio follows; the trade methods hand the removed amount to the
 * caller, who must credit it because the tank no longer holds it.
 */
#include "game/save/DirtTankData.h"

#include "engine/core/Debug.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/save/DirtTankMath.h"

#include <cmath>
#include <string>

namespace game {

namespace {

using framework::SaveStore;

constexpr auto kLoadKey = game::Hide("user.dirtTankLoad");
constexpr auto kNotFinite = game::Hide("DirtTankData: stored load is not a finite number, read as 0");

} // namespace

void DirtTankData::Load() {
    float load = SaveStore::GetOr(kLoadKey.Reveal(), 0.0f);
    // A damaged value would otherwise flow through every trade into the money.
    if (!std::isfinite(load)) {
        engine::Debug::LogWarning(kNotFinite.Reveal());
        load = 0.0f;
    }
    SetLoad(load);
}

void DirtTankData::Save() {
    SaveStore::SetFloat(kLoadKey.Reveal(), _load.Value());
}

void DirtTankData::OnEvent(UserDataEvent kind) {
    // The next start begins empty; the run in memory still trades what it carries.
    if (kind == UserDataEvent::StageClear) SaveStore::SetFloat(kLoadKey.Reveal(), 0.0f);
}

void DirtTankData::Dispose() {
    _load.Dispose();
    _capacity.Dispose();
    _fillRatio.Dispose();
}

void DirtTankData::AddLoad(float amount) {
    SetLoad(_load.Value() + amount);
}

void DirtTankData::SetLoad(float amount) {
    // The ratio is computed from the stored load, so a ratio subscriber that calls GetLoad sees
    // the matching value.
    _load.SetValue(amount);
    UpdateFillRatio();
}

void DirtTankData::SetCapacity(float capacity) {
    _capacity.SetValue(capacity);
    UpdateFillRatio();
}

float DirtTankData::TradeStep(float frameTime) {
    // AddLoad has no floor at 0; for a negative load the minimum below would be negative too, and
    // the step would return a negative amount.
    if (_load.Value() <= 0.0f) return 0.0f;
    // With capacity 100 and a frame of 0.05 s the step is 2; a load of 1.5 gives 1.5 and leaves 0.
    const float amount = DirtTankMath::TradeStepAmount(frameTime, _capacity.Value(), _load.Value());
    AddLoad(-amount);
    return amount;
}

float DirtTankData::TradeRest() {
    const float amount = _load.Value();
    if (amount <= 0.0f) return 0.0f;
    AddLoad(-amount);
    return amount;
}

void DirtTankData::UpdateFillRatio() {
    _fillRatio.SetValue(DirtTankMath::FillRatio(_load.Value(), _capacity.Value()));
}

} // namespace game
