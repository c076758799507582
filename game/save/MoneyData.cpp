/*
 * Keeps the balance in _amount, which the calculations read, and mirrors it into a reactive
 * property for subscribers; Set is where both are written. Loading, adding and setting go through
 * it, while the store is written by Save, also on stage clear, and by the static reset, which
 * leaves a live balance as it is.
 */
#include "game/save/MoneyData.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"

#include <cmath>

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kMoneyKey = Hide("user.money");
constexpr auto kNonFiniteLog = Hide("MoneyData: the stored balance is not a finite number; it loads as 0");

// Only the bound in the direction of the change is tested.
float ClampedAdd(float value, float delta, float min, float max) {
    // Tests before adding: from 5, a change of -8 finds 5 < 0 + 8 and returns 0.
    if (delta > 0 && value > max - delta) return max;
    if (delta < 0 && value < min - delta) return min;
    return value + delta;
}
} // namespace

MoneyData::MoneyData() : _money(std::make_unique<engine::ReactiveProperty<float>>(0.0f)) {}

void MoneyData::Load() {
    float stored = SaveStore::GetOr(kMoneyKey.Reveal(), 0.0f);
    if (!std::isfinite(stored)) {
        engine::Debug::LogError(kNonFiniteLog.Reveal());
        stored = 0;
    }
    Set(stored);
}

void MoneyData::Save() {
    SaveStore::SetFloat(kMoneyKey.Reveal(), static_cast<float>(GetMoney()));
}

void MoneyData::OnEvent(UserDataEvent kind) {
    if (kind == UserDataEvent::StageClear) Save();
}

void MoneyData::Dispose() {
    if (_money) _money->Dispose();
    _money.reset();
}

int32_t MoneyData::GetMoney() const {
    return engine::Mathf::CeilToInt(_amount);
}

void MoneyData::AddMoney(float amount) {
    Set(ClampedAdd(_amount, amount, 0.0f, kMaxMoney));
}

bool MoneyData::CanAfford(float cost) const {
    // Both sides round up, so 9.2 covers a cost of 9.7: each reads as 10.
    return GetMoney() >= engine::Mathf::CeilToInt(cost);
}

void MoneyData::SetAmount(float amount) {
    Set(amount <= 0 ? 0.0f : amount);
}

void MoneyData::ResetStoredMoney() {
    SaveStore::SetFloat(kMoneyKey.Reveal(), 0.0f);
}

void MoneyData::Set(float value) {
    _amount = value;
    // After Dispose the balance still changes but is no longer published.
    if (_money) _money->SetValue(value);
}

} // namespace game
