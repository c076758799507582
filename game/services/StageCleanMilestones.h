#pragma once
// The clean-rate milestones of a stage (90, 75, 50, 25, 10 and 1 percent), each reported at
// most once per stage set-up: on every change of the clean rate the list is walked from its
// last entry to its first, and each milestone the rate has passed (strictly) is reported and
// dropped, so several passed at once come in rising order.
#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class StageCleanMilestones {
public:
    StageCleanMilestones();

    // rate is the clean rate (0..1); report gets each passed milestone in percent.
    void OnCleanRateChanged(float rate, const std::function<void(float)>& report);
    const std::vector<int32_t>& Remaining() const { return _milestones; }

private:
    std::vector<int32_t> _milestones;
};

} // namespace game
