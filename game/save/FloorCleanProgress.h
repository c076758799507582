#pragma once
// How much of the stage's floor dirt is clean: cleaned dirt points against the stage's total,
// published as a clean rate and as the rate the dirt gauge shows, with the stage-clear threshold
// and the streams the cleaners feed (player's amounts, other cleaners' amounts, the player's
// on-floor signal). Only the floors count. A user-data section that persists the cleaned amount,
// which is read back only when an interrupted stage resumes.
//
// Every change of an amount sets the clean rate first and the display rate second, so a display
// subscriber always sees a display rate that matches the clean rate already published. A stage
// whose floors have no dirt points has rate 1 (nothing to clean); no rate is ever NaN.

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/base/GameConstants.h"
#include "game/save/UserDataSection.h"

namespace game {

class FloorCleanProgress final : public IUserDataSection {
public:
    // The display rate reaches 1 once this share of the points is clean.
    static constexpr float kDisplayFullRate = GameConstants::FullCleanRate;

    // Clean rate / 0.9992, capped at 1: the rate the dirt gauge shows.
    static float ToDisplayCleanRate(float cleanRate);

    void Load() override;
    void Save() override;
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override;

    // Sets both amounts (floor set-up); clean rate = cleaned / total without a cap (1 for a
    // total of 0).
    void Setup(float cleaned, float total);
    // cleaned += amount; clean rate capped at 1; then PublishCleaned.
    void AddCleaned(float amount, bool byPlayer);
    void PublishCleaned(float amount, bool byPlayer);
    void PublishCleaning(bool on);
    // Clean rate x 100.
    float CleanPercent() const;

    float CleanedAmount() const { return _cleaned; }
    float TotalAmount() const { return _total; }
    // From the clean-sweep settings at stage set-up; the stage-clear button shows while the display
    // rate is at or above it.
    float ClearThreshold() const { return _clearThreshold; }
    void SetClearThreshold(float threshold) { _clearThreshold = threshold; }

    const engine::ReadOnlyReactiveProperty<float>& CleanRate() const { return _cleanRate; }
    const engine::ReadOnlyReactiveProperty<float>& DisplayRate() const { return _displayRate; }
    const engine::Observable<float>& PlayerCleaned() const { return _playerCleaned; }
    const engine::Observable<float>& OtherCleaned() const { return _otherCleaned; }
    const engine::Observable<bool>& CleaningChanged() const { return _cleaningChanged; }

private:
    // cleaned / total capped at 1; 1 when the quotient is not a number (0 / 0).
    float CappedRate() const;
    void SetRates(float cleanRate);

    float _cleaned = 0.0f;
    float _total = 0.0f;
    float _clearThreshold = 1.0f;
    engine::ReactiveProperty<float> _cleanRate{0.0f};
    engine::ReactiveProperty<float> _displayRate{0.0f};
    engine::Subject<float> _playerCleaned;
    engine::Subject<float> _otherCleaned;
    engine::Subject<bool> _cleaningChanged;
};

} // namespace game
