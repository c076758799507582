#include "game/save/FloorCleanProgress.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"

#include <cmath>
#include <string>

namespace game {

namespace {

using framework::SaveStore;

constexpr auto kCleanedKey = game::Hide("user.floorCleaned");
constexpr auto kNotFinite = game::Hide("FloorCleanProgress: stored amount is not a finite number, read as 0");

} // namespace

float FloorCleanProgress::ToDisplayCleanRate(float cleanRate) {
    return GameConstants::ToDisplayCleanRate(cleanRate);
}

void FloorCleanProgress::Load() {
    _cleaned = SaveStore::GetOr(kCleanedKey.Reveal(), 0.0f);
    // A damaged value would read as all clean and sweep the resumed stage at once.
    if (!std::isfinite(_cleaned)) {
        engine::Debug::LogWarning(kNotFinite.Reveal());
        _cleaned = 0.0f;
    }
    SetRates(CappedRate());
}

void FloorCleanProgress::Save() {
    SaveStore::SetFloat(kCleanedKey.Reveal(), _cleaned);
}

void FloorCleanProgress::OnEvent(UserDataEvent) {}

void FloorCleanProgress::Dispose() {
    _cleanRate.Dispose();
    _displayRate.Dispose();
    _playerCleaned.Dispose();
    _otherCleaned.Dispose();
    _cleaningChanged.Dispose();
}

void FloorCleanProgress::Setup(float cleaned, float total) {
    _cleaned = cleaned;
    _total = total;
    // Uncapped, so a resumed count above a smaller new total shows as it is; a stage without
    // dirt points is all clean.
    SetRates(total == 0.0f ? 1.0f : cleaned / total);
}

void FloorCleanProgress::AddCleaned(float amount, bool byPlayer) {
    _cleaned += amount;
    SetRates(CappedRate());
    PublishCleaned(amount, byPlayer);
}

void FloorCleanProgress::PublishCleaned(float amount, bool byPlayer) {
    if (byPlayer) {
        _playerCleaned.OnNext(amount);
    } else {
        _otherCleaned.OnNext(amount);
    }
}

void FloorCleanProgress::PublishCleaning(bool on) {
    _cleaningChanged.OnNext(on);
}

float FloorCleanProgress::CleanPercent() const {
    return _cleanRate.Value() * 100.0f;
}

float FloorCleanProgress::CappedRate() const {
    // A total of 0 is a stage without dirt points: all clean. Min also turns a NaN quotient
    // (a damaged stored amount) into 1.
    if (_total == 0.0f) return 1.0f;
    return engine::Mathf::Min(_cleaned / _total, 1.0f);
}

void FloorCleanProgress::SetRates(float cleanRate) {
    _cleanRate.SetValue(cleanRate);
    _displayRate.SetValue(ToDisplayCleanRate(cleanRate));
}

} // namespace game
