/*
 * Feeds clean rates from 0 to 1 into the milestones and collects the percentages handed to the
 * callback. Each percentage comes out at most once, however the rate moves afterwards.
 */
#include "game/services/StageCleanMilestones.h"

#include <gtest/gtest.h>
#include <vector>

using game::StageCleanMilestones;

namespace {

std::vector<float> Change(StageCleanMilestones& milestones, float rate) {
    std::vector<float> reported;
    milestones.OnCleanRateChanged(rate, [&](float m) { reported.push_back(m); });
    return reported;
}

TEST(StageCleanMilestonesTest, PassedMilestonesAreReportedOnceInRisingOrder) {
    StageCleanMilestones milestones;
    // One jump to 30 percent passes three milestones together.
    EXPECT_EQ(Change(milestones, 0.3f), (std::vector<float>{1, 10, 25}));
    EXPECT_TRUE(Change(milestones, 0.4f).empty());
    EXPECT_EQ(Change(milestones, 0.55f), (std::vector<float>{50}));
    // Falling back below 50 percent does not arm 50 again, so 1.0 later brings just 75 and 90.
    EXPECT_TRUE(Change(milestones, 0.3f).empty());
    EXPECT_EQ(Change(milestones, 1.0f), (std::vector<float>{75, 90}));
    EXPECT_TRUE(milestones.Remaining().empty());
}

TEST(StageCleanMilestonesTest, AMilestoneNeedsARateStrictlyAboveIt) {
    StageCleanMilestones milestones;
    EXPECT_EQ(Change(milestones, 0.25f), (std::vector<float>{1, 10}));
    EXPECT_EQ(Change(milestones, 0.2501f), (std::vector<float>{25}));
    EXPECT_TRUE(Change(milestones, 0.0f).empty());
}

} // namespace
