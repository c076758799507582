/*
 * Tests the cleaning progress of a floor, from the cleaned amount and total through the raw clean
 * rate to the display rate shown to the player. Setup sets the amount and total, AddCleaned raises
 * the amount, and Load restores a saved amount over the current total, so resuming needs Setup
 * first and Load after it. Separate streams report cleaning by the player, cleaning by others and
 * the cleaning state. The tests also cover an empty floor, damaged saves and disposal.
 */
#include "game/save/FloorCleanProgress.h"

#include "engine/core/Debug.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using framework::SaveStore;
using game::FloorCleanProgress;

class FloorCleanProgressTest : public ::testing::Test {
protected:
    engine::MemoryFileSystem fs;

    void SetUp() override {
        SaveStore::ResetForTests();
        SaveStore::InitWithFile("data/savedata.dat", fs);
    }
    void TearDown() override { SaveStore::ResetForTests(); }
};

TEST_F(FloorCleanProgressTest, StartsAtZeroWithThresholdOne) {
    FloorCleanProgress progress;
    EXPECT_EQ(progress.CleanRate().Value(), 0.0f);
    EXPECT_EQ(progress.DisplayRate().Value(), 0.0f);
    EXPECT_EQ(progress.ClearThreshold(), 1.0f);
}

TEST_F(FloorCleanProgressTest, ClearButtonAndCleanSweepPointsOnTenThousandDirtPoints) {
    FloorCleanProgress progress;
    progress.SetClearThreshold(80 / 100.0f);
    progress.Setup(0.0f, 10000.0f);

    int firstClearable = -1;
    int firstFull = -1;
    // Indexed by the number of points cleaned, so element 0 is unused; the -1 filler could not
    // pass for a full display rate.
    std::vector<float> displayAt(10001, -1.0f);
    for (int cleaned = 1; cleaned <= 10000; ++cleaned) {
        // Whole numbers up to 10000 are exact in a float, so adding 1 each time builds up no
        // rounding error in the amount.
        progress.AddCleaned(1.0f, true);
        const float display = progress.DisplayRate().Value();
        displayAt[static_cast<std::size_t>(cleaned)] = display;
        if (firstClearable < 0 && display >= progress.ClearThreshold()) firstClearable = cleaned;
        if (firstFull < 0 && display >= 1.0f) firstFull = cleaned;
    }
    // At 7994 points the raw rate is 0.7994, but the display rate has already reached 0.8, six
    // points before the raw rate would.
    EXPECT_EQ(firstClearable, 7994) << "the gauge shows the display rate, not the raw 80 percent";
    EXPECT_LT(displayAt[9990], 1.0f);
    EXPECT_EQ(displayAt[9993], 1.0f);
    // The first full display may fall on 9991, 9992 or 9993; the bounds also fail if it was never
    // reached and firstFull is still -1.
    EXPECT_GT(firstFull, 9990);
    EXPECT_LE(firstFull, 9993);
    EXPECT_EQ(progress.CleanRate().Value(), 1.0f);
    EXPECT_EQ(progress.DisplayRate().Value(), 1.0f) << "capped";
}

TEST_F(FloorCleanProgressTest, AStageWithoutDirtPointsIsAllCleanAndNeverNaN) {
    engine::CompositeDisposable subs;
    FloorCleanProgress progress;
    std::vector<float> published;
    progress.DisplayRate().Subscribe([&](float v) { published.push_back(v); }).AddTo(subs);
    // With a total of 0 the rate is defined as 1, since 0 / 0 would give NaN. The loop at the end
    // checks that no subscriber saw a NaN in between either.
    progress.Setup(0.0f, 0.0f);
    EXPECT_EQ(progress.CleanRate().Value(), 1.0f);
    EXPECT_EQ(progress.DisplayRate().Value(), 1.0f);
    progress.AddCleaned(0.0f, false);
    EXPECT_EQ(progress.CleanRate().Value(), 1.0f);
    progress.Load(); // no key: cleaned 0 over a total of 0
    EXPECT_EQ(progress.CleanRate().Value(), 1.0f);
    EXPECT_EQ(progress.CleanPercent(), 100.0f);
    for (float v : published)
        EXPECT_FALSE(std::isnan(v));
}

TEST_F(FloorCleanProgressTest, EveryDisplayRateSeenMatchesTheCleanRateAlreadyPublished) {
    engine::CompositeDisposable subs;
    FloorCleanProgress progress;
    int checked = 0;
    progress.DisplayRate()
        .Subscribe([&](float display) {
            // Holds only if the clean rate is set before the display rate; in the other order a
            // subscriber would compare the new display value with the old raw rate.
            EXPECT_EQ(display, FloorCleanProgress::ToDisplayCleanRate(progress.CleanRate().Value()));
            ++checked;
        })
        .AddTo(subs);
    progress.Setup(5.0f, 50.0f);
    progress.AddCleaned(10.0f, true);
    progress.AddCleaned(25.0f, false);
    // The raw rates behind them are 0, then 5 / 50 = 0.1, 15 / 50 = 0.3 and 40 / 50 = 0.8.
    EXPECT_EQ(checked, 4) << "the current value, then three changes";
}

TEST_F(FloorCleanProgressTest, SetupIsUncappedWhileLoadAndAddCleanedCapAtOne) {
    FloorCleanProgress progress;
    progress.Setup(1200.0f, 1000.0f);
    // 1200 / 1000 is kept as 1.2 by Setup, and only the display rate is capped. The next
    // AddCleaned recomputes the raw rate with the cap, so it drops to 1.
    EXPECT_EQ(progress.CleanRate().Value(), 1.2f);
    EXPECT_EQ(progress.DisplayRate().Value(), 1.0f);
    progress.AddCleaned(1.0f, true);
    EXPECT_EQ(progress.CleanRate().Value(), 1.0f);
}

TEST_F(FloorCleanProgressTest, AResumedStageRestoresTheSavedAmountOverTheNewTotal) {
    struct Case {
        float saved;
        float total;
        float rate;
    };
    for (const Case c : {Case{600.0f, 1000.0f, 0.6f}, Case{1200.0f, 1000.0f, 1.0f}}) {
        {
            FloorCleanProgress before;
            // Differs from the total used on resuming, which shows that the saved value is an
            // amount and not a rate: 600 of 5000 comes back as 600 of 1000.
            before.Setup(0.0f, 5000.0f);
            before.AddCleaned(c.saved, true);
            before.Save();
            ASSERT_TRUE(SaveStore::Save());
        }
        // Reopens the store on the same file system, so the amount below is read from the written
        // file.
        SaveStore::ResetForTests();
        SaveStore::InitWithFile("data/savedata.dat", fs);
        FloorCleanProgress progress;
        progress.Load(); // user-data load: the total is not known yet
        // Without a total the rate is 1 whatever amount was loaded, so it says nothing about the
        // floor until Setup has run.
        EXPECT_EQ(progress.CleanRate().Value(), 1.0f);
        // Resets the amount to 0 as well, which is why the saved one has to be loaded again
        // afterwards.
        progress.Setup(0.0f, c.total); // floor set-up
        EXPECT_EQ(progress.CleanRate().Value(), 0.0f);
        progress.Load(); // resuming
        // The amount keeps its full value even when it exceeds the total: 1200 stays 1200 while
        // the rate is capped at 1.
        EXPECT_EQ(progress.CleanedAmount(), c.saved);
        EXPECT_EQ(progress.CleanRate().Value(), c.rate) << c.saved;
    }
}

TEST_F(FloorCleanProgressTest, ANonFiniteStoredAmountResumesAsNothingCleaned) {
    FloorCleanProgress writer;
    writer.Setup(0.0f, 10.0f);
    // NaN spreads through the sum, so the amount that Save writes is not finite either.
    writer.AddCleaned(std::numeric_limits<float>::quiet_NaN(), true);
    writer.Save();
    engine::ScopedLogCapture log;
    FloorCleanProgress progress;
    progress.Setup(0.0f, 10.0f);
    progress.Load();
    // The damaged amount is replaced by 0 with one warning, so the stage resumes as uncleaned.
    EXPECT_EQ(progress.CleanedAmount(), 0.0f);
    EXPECT_EQ(progress.CleanRate().Value(), 0.0f) << "not swept at once";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(FloorCleanProgressTest, PlayerAndOtherCleanersPublishOnTheirOwnStreams) {
    engine::CompositeDisposable subs;
    FloorCleanProgress progress;
    progress.Setup(0.0f, 100.0f);
    std::vector<float> player;
    std::vector<float> other;
    std::vector<bool> cleaning;
    progress.PlayerCleaned().Subscribe([&](float v) { player.push_back(v); }).AddTo(subs);
    progress.OtherCleaned().Subscribe([&](float v) { other.push_back(v); }).AddTo(subs);
    progress.CleaningChanged().Subscribe([&](bool v) { cleaning.push_back(v); }).AddTo(subs);

    // The flag only selects the stream that reports the amount. Both calls add to the same total,
    // so 4 + 6 of 100 gives a rate of 0.1 and 10 percent.
    progress.AddCleaned(4.0f, true);
    progress.AddCleaned(6.0f, false);
    progress.PublishCleaning(true);
    progress.PublishCleaning(false);

    EXPECT_EQ(player, std::vector<float>{4.0f});
    EXPECT_EQ(other, std::vector<float>{6.0f}) << "a buddy's cleaning counts like the player's";
    EXPECT_EQ(progress.CleanRate().Value(), 0.1f);
    EXPECT_EQ(progress.CleanPercent(), 10.0f);
    EXPECT_EQ(cleaning, (std::vector<bool>{true, false}));
}

TEST_F(FloorCleanProgressTest, DisposeCompletesEveryStreamOnce) {
    engine::CompositeDisposable subs;
    FloorCleanProgress progress;
    int completed = 0;
    progress.CleanRate().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    progress.DisplayRate().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    progress.PlayerCleaned().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    progress.OtherCleaned().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    progress.CleaningChanged().Subscribe([](bool) {}, [&] { ++completed; }).AddTo(subs);
    progress.Dispose();
    // The second call must not complete a stream again, so the count stays at one for each of the
    // five.
    progress.Dispose();
    EXPECT_EQ(completed, 5);
}

} // namespace
