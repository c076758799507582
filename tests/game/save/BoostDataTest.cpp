/*
 * Checks the boost's life from start to end: the events it publishes, the count it stores, and a
 * gauge that runs down on game time. Tests step an exact number of frames and compare the gauge
 * for equality, which the 1/64 s frame allows. Events are collected from SetUp on, so the list
 * also shows that nothing extra was published. The later tests cover ends that do not come from
 * the timer: stage clear, cancellation and disposal.
 */
#include "game/save/BoostData.h"

#include "engine/core/Cancellation.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/base/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using framework::SaveStore;
using game::BoostData;
using game::BoostEvent;
using game::BoostEventKind;
using game::GameClock;

// 1/64 s frames: every gauge value of a 1 s or 2 s boost is an exact binary number.
class BoostDataTest : public testing_support::EngineFixture {
protected:
    engine::CompositeDisposable subs;
    BoostDataTest() : EngineFixture(1.0 / 64) {}
    void SetUp() override {
        SaveStore::ResetForTests();
        SaveStore::InitWithFile("data/savedata.dat", fs);
        GameClock::ResetPause();
        Step(); // boosts start from callbacks of a running engine
        boost = std::make_unique<BoostData>();
        boost->BoostEvents().Subscribe([this](const BoostEvent& e) { events.push_back(e.Kind); }).AddTo(subs);
    }
    void TearDown() override {
        boost.reset();
        GameClock::ResetPause();
        SaveStore::ResetForTests();
    }

    // Reads through a fresh BoostData, so the result is what the save store holds and not what the
    // tested object remembers.
    int StoredCount() {
        BoostData reader;
        reader.Load();
        return reader.BoostCount();
    }

    engine::MemoryFileSystem fs;
    std::unique_ptr<BoostData> boost;
    std::vector<BoostEventKind> events;
};

TEST_F(BoostDataTest, ABoostStartsCountsAtOnceRunsItsGaugeDownOnGameTimeAndEnds) {
    boost->StartBoost(1.0f, {});
    EXPECT_EQ(events, std::vector<BoostEventKind>{BoostEventKind::Start});
    EXPECT_EQ(boost->BoostCount(), 1);
    EXPECT_EQ(StoredCount(), 1) << "stored the moment it is taken";
    EXPECT_TRUE(boost->IsBoosting());

    // 16 of 64 frames leave 0.75. 47 more make 63 and leave 1/64 with no End yet; the 64th frame
    // ends the boost.
    Step(16);
    EXPECT_EQ(boost->Gauge().Value(), 0.75f);
    Step(47);
    EXPECT_EQ(boost->Gauge().Value(), 1.0f / 64);
    EXPECT_EQ(events.size(), 1u);
    Step();
    EXPECT_EQ(events, (std::vector<BoostEventKind>{BoostEventKind::Start, BoostEventKind::End}));
    EXPECT_EQ(boost->Gauge().Value(), 0.0f);
    EXPECT_FALSE(boost->IsBoosting());
}

TEST_F(BoostDataTest, ASecondBoostProlongsTheFirstAndTheGaugeStaysMeasuredAgainstTheFirstDuration) {
    boost->StartBoost(2.0f, {});
    Step(64); // 1 s of 2 s left
    EXPECT_EQ(boost->Gauge().Value(), 0.5f);
    // The second boost does not publish another Start: the running one goes on, and there is one
    // End for both. The count still rises to 2.
    boost->StartBoost(1.0f, {});
    Step();
    // remaining 63/64 s over the first duration of 2 s (not 1 - remaining / duration)
    EXPECT_EQ(boost->Gauge().Value(), (63.0f / 64) / 2.0f);
    Step(70);
    EXPECT_EQ(events, (std::vector<BoostEventKind>{BoostEventKind::Start, BoostEventKind::End}));
    EXPECT_EQ(boost->BoostCount(), 2);
    EXPECT_EQ(StoredCount(), 2);
}

TEST_F(BoostDataTest, AProlongationOfEqualLengthShowsAFullGaugeAgain) {
    boost->StartBoost(1.0f, {});
    Step(32);
    // Half a second is left here. The new second replaces it instead of being added: one frame
    // later the gauge is 63/64, where a sum would give 95/64.
    boost->StartBoost(1.0f, {});
    Step();
    EXPECT_EQ(boost->Gauge().Value(), 63.0f / 64);
}

TEST_F(BoostDataTest, TheGaugeStandsStillWhileTheGameIsPaused) {
    boost->StartBoost(1.0f, {});
    Step(16);
    GameClock::SetPause(true);
    // Far more than the 48 frames still left, so a timer running on unpaused time would have ended
    // the boost.
    Step(100);
    EXPECT_EQ(boost->Gauge().Value(), 0.75f);
    EXPECT_TRUE(boost->IsBoosting());
    GameClock::SetPause(false);
    Step(48);
    EXPECT_EQ(events.back(), BoostEventKind::End);
}

TEST_F(BoostDataTest, StageClearEndsTheBoostOnTheNextStepEvenWhilePaused) {
    boost->StartBoost(1.0f, {});
    Step(4);
    GameClock::SetPause(true);
    // The event only asks for the end, and the next frame carries it out. That step must not wait
    // for game time, which stands still here.
    boost->OnEvent(game::UserDataEvent::StageClear);
    EXPECT_EQ(events.size(), 1u) << "not at once";
    Step();
    EXPECT_EQ(events, (std::vector<BoostEventKind>{BoostEventKind::Start, BoostEventKind::End}));
    EXPECT_EQ(boost->Gauge().Value(), 0.0f);

    boost->OnEvent(game::UserDataEvent::StageClear); // no boost: nothing
    boost->OnEvent(game::UserDataEvent::WorldStart);
    Step();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(BoostDataTest, ClosingTheOfferPublishesCancelAndLeavesTheCount) {
    boost->PublishCancel();
    EXPECT_EQ(events, std::vector<BoostEventKind>{BoostEventKind::Cancel});
    EXPECT_EQ(boost->BoostCount(), 0);
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(BoostDataTest, TheCountIsPublishedOnRequestAndSurvivesASaveAndLoad) {
    engine::CompositeDisposable subs;
    std::vector<int32_t> published;
    boost->BoostCountChanged().Subscribe([&](int32_t c) { published.push_back(c); }).AddTo(subs);
    boost->PublishBoostCount();
    boost->StartBoost(1.0f, {});
    // Starting a boost raises the count without publishing it; the 1 arrives only with this
    // request.
    boost->PublishBoostCount();
    EXPECT_EQ(published, (std::vector<int32_t>{0, 1}));
    boost->Save();
    ASSERT_TRUE(SaveStore::Save());
    // Drops the store's memory and opens the same file again, so the count can only come from what
    // Save wrote to the file system.
    SaveStore::ResetForTests();
    SaveStore::InitWithFile("data/savedata.dat", fs);
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(BoostDataTest, ACancelledBoostNeverEnds) {
    engine::CancellationTokenSource stage;
    boost->StartBoost(1.0f, stage.Token());
    Step(8);
    // Cancelling stops the timer without running its closing steps: 100 more frames bring no End,
    // and the boost still reports itself as running.
    stage.Cancel();
    Step(100);
    EXPECT_EQ(events, std::vector<BoostEventKind>{BoostEventKind::Start}) << "no End on stage teardown";
    EXPECT_TRUE(boost->IsBoosting());
}

TEST_F(BoostDataTest, ABoostOutlivingItsSectionCallsNothingBack) {
    boost->StartBoost(1.0f, {});
    boost->Dispose();
    Step(8);
    // The section is destroyed after 8 of 64 frames, with the timer still going. The 100 frames
    // take it past its end, where it must not touch the object that is gone.
    boost.reset();
    Step(100); // the timer runs on and finishes into nothing
    EXPECT_EQ(events, std::vector<BoostEventKind>{BoostEventKind::Start});
}

} // namespace
