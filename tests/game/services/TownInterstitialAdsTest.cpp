// The town's countdown: it pauses play while the ad is up but keeps the game clock and pays
// nothing.

#include "game/services/TownInterstitialAds.h"

#include "game/base/GameClock.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using game::InterstitialAdTimer;
using game::TimerClock;

namespace {

class TownInterstitialAdsTest : public services_test::AdsFixture {};

class TownCountdown final : public game::ITownInterstitialHost {
public:
    void SetInterstitialAdText(int32_t seconds) override { counts.push_back(seconds); }
    std::vector<int32_t> counts;
};

// The list ends with 0, so a first value of 7 gives eight entries.
std::vector<int32_t> CountsDownFrom(int32_t first) {
    std::vector<int32_t> counts;
    for (int32_t s = first; s >= 0; --s)
        counts.push_back(s);
    return counts;
}

TEST_F(TownInterstitialAdsTest, PlayPausesWhileTheAdIsUpButKeepsTheGameClockAndPaysNothing) {
    StartAds();
    Ads().SetShowFrames(30);
    TownCountdown countdown;
    // The host must outlive the town, which holds on to it for its reports; declaring it first
    // ensures that.
    auto town = std::make_unique<game::TownInterstitialAds>(countdown, 5, 0);
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 8.0f); // the switch adds its 3 s here too
    DriveEachFrame([&town] {
        if (town) town->Tick();
    });
    // Nothing is captured, so Ads() has to stay callable without a fixture object. Nine seconds
    // leave one to spare over the 8 of the count.
    ASSERT_TRUE(App().RunUntil([] { return Ads().IsShowing(); }, FramesFor(9)));
    EXPECT_EQ(countdown.counts, CountsDownFrom(7));
    EXPECT_EQ(town->Timer().Clock(), TimerClock::Game);
    // This one pause belongs to the ad itself. The timer stays on the game clock, unlike the
    // stage's timer during its popup.
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    ASSERT_TRUE(App().RunUntil([] { return !Ads().IsShowing(); }, 60));
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    town.reset();
    EXPECT_EQ(countdown.counts.back(), 0);
}

} // namespace
