/*
 * Reports each clean-rate milestone once by dropping it from the list as it is passed.
 */
#include "game/services/StageCleanMilestones.h"

namespace game {

StageCleanMilestones::StageCleanMilestones() : _milestones{90, 75, 50, 25, 10, 1} {}

void StageCleanMilestones::OnCleanRateChanged(float rate, const std::function<void(float)>& report) {
    const float percent = rate * 100.0f;
    // Walking backwards keeps the remaining indexes valid after an erase. A rate of 0.3 reports 1,
    // 10 and 25, leaving 90, 75 and 50.
    for (std::size_t i = _milestones.size(); i-- > 0;) {
        const int32_t milestone = _milestones[i];
        if (!(percent > static_cast<float>(milestone))) continue;
        _milestones.erase(_milestones.begin() + static_cast<std::ptrdiff_t>(i));
        if (report) report(static_cast<float>(milestone));
    }
}

} // namespace game
