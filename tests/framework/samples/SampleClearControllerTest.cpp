#include "framework/samples/SampleClearController.h"
#include "engine/ui/Text.h"
#include "tests/framework/samples/SampleFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::SampleClearController;

namespace {

// The roulette scene at 64 frames a second: after n frames the needle's timer stands at n/64 s.
class SampleClearControllerTest : public sample_testing::SampleFixture {
protected:
    SampleClearControllerTest() {
        Open(framework::SampleSceneNames::Roulette);
        roulette = Object::FindFirstObjectByType<SampleClearController>();
    }
    std::string Label() const { return roulette->_bonusText->GetText(); }
    float Needle() const { return roulette->_meter->Value(); }

    SampleClearController* roulette = nullptr;
};

TEST_F(SampleClearControllerTest, TheLabelFollowsTheSegmentUnderTheSwingingNeedle) {
    ASSERT_NE(roulette, nullptr);
    struct Case {
        int frame;
        float needle;
        const char* label;
    };
    const Case cases[] = {
        {1, 0.0078f, "1.5"}, // just started at the left end
        {32, 0.25f, "2"},    // 0.25 x 7 = 1.75: the second segment
        {64, 0.5f, "3"},     // the middle segment
        {160, 0.7499f, "2"}, // swinging back: 2.5 s is the mirror of 0.5 s
        {224, 0.2499f, "2"}, // back on the left half
        {256, 0.0f, "1.5"},  // at the left end again
    };
    int at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        Step(c.frame - at);
        at = c.frame;
        EXPECT_NEAR(Needle(), c.needle, 1e-4f);
        EXPECT_EQ(Label(), c.label);
    }
}

TEST_F(SampleClearControllerTest, StoppingFreezesTheNeedleAndEachStopTakesTheBonus) {
    Step(64);
    roulette->StopRoulette();
    Step(30);
    EXPECT_FLOAT_EQ(Needle(), 0.5f);
    EXPECT_EQ(Label(), "3");
    roulette->StopRoulette();
    Step(30);
    EXPECT_FLOAT_EQ(Needle(), 0.5f);
    EXPECT_FALSE(roulette->RouletteTimer()->IsRunning());
    EXPECT_EQ(LogCount(SampleClearController::BonusRewardLog), 2);
    EXPECT_EQ(LogCount(SampleClearController::RewardLog), 0);
    roulette->GetReward();
    EXPECT_EQ(LogCount(SampleClearController::RewardLog), 1);
}

TEST_F(SampleClearControllerTest, TheFarRightEndWhereNoSegmentIsPickedCountsAsTheLastSegment) {
    Step();
    struct Case {
        float progress;
        int segment;
    };
    for (const Case c :
         {Case{0, 0}, Case{0.1428f, 0}, Case{0.1429f, 1}, Case{0.5f, 3}, Case{0.9999f, 6}, Case{1.0f, 6}}) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(roulette->SegmentAt(c.progress), c.segment);
    }
}

} // namespace
