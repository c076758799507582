/*
 * Drives the roulette from a timer made at start: each update ticks it, passes its progress to the
 * meter and turns the same progress into a segment, whose multiplier becomes the label. Stopping
 * the timer holds the progress, while both reward actions only write a log line.
 */
#include "framework/samples/SampleClearController.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/toolkit/WeightedRandom.h"

namespace framework {

void SampleClearController::Start() {
    rouletteTimer = std::make_unique<IntervalTimer>(SwingSeconds, true);
    rouletteTimer->Start(false);
}

// bonusMultipliers needs an entry for each weight: with seven weights, a failed pick gives 7 - 1 =
// 6, the last multiplier.
int32_t SampleClearController::SegmentAt(float progress) const {
    const int32_t index = WeightedRandom::PickIndex(segmentWeights, progress);
    return index >= 0 ? index : static_cast<int32_t>(segmentWeights.size()) - 1;
}

void SampleClearController::Update() {
    if (!rouletteTimer) return;
    rouletteTimer->Tick(engine::Time::DeltaTime());
    const float progress = rouletteTimer->GetProgress();
    engine::Deref(_meter.Get(), "SampleClearController: meter").SetValue(progress);
    const float multiplier = engine::At(bonusMultipliers, SegmentAt(progress));
    engine::Deref(_bonusText.Get(), "SampleClearController: bonus text")
        .SetText(engine::ToString(multiplier));
}

void SampleClearController::StopRoulette() {
    if (rouletteTimer) rouletteTimer->Stop();
    GetBonusReward();
}

void SampleClearController::GetBonusReward() {
    engine::Debug::Log(BonusRewardLog);
}

void SampleClearController::GetReward() {
    engine::Debug::Log(RewardLog);
}

} // namespace framework
