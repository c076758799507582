#pragma once
// The sample stage-clear screen: a needle swings over a meter of seven bonus segments (2 s
// across, 2 s back) and a label shows the multiplier of the segment under it; the stop button
// freezes the needle on its segment and takes the bonus.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/toolkit/IntervalTimer.h"
#include "framework/widgets/Meter.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace framework {

class SampleClearController final : public engine::Behaviour {
public:
    static constexpr std::string_view BonusRewardLog = "Sample: the bonus reward is taken";
    static constexpr std::string_view RewardLog = "Sample: the reward is taken";
    static constexpr float SwingSeconds = 2.0f;

    engine::Ref<Meter> _meter;
    engine::Ref<engine::Text> _bonusText;
    std::vector<float> bonusMultipliers{1.5f, 2.0f, 2.5f, 3.0f, 2.5f, 2.0f, 1.5f};
    std::vector<int32_t> segmentWeights{1, 1, 1, 1, 1, 1, 1};

    // The stop button.
    void StopRoulette();
    void GetBonusReward();
    // The plain reward button.
    void GetReward();

    const IntervalTimer* RouletteTimer() const { return rouletteTimer.get(); }
    // The segment under a needle position; the far right end (where no segment is picked)
    // counts as the last segment.
    int32_t SegmentAt(float progress) const;

protected:
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<IntervalTimer> rouletteTimer;
};

} // namespace framework
