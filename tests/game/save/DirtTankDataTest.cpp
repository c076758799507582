/*
 * Checks the dirt tank's load, capacity and derived fill ratio, its saving and loading, and its
 * trading. The first fixture puts the save store on an in-memory file system, so one tank can
 * write a value and another read it back. The second runs engine frames to time the gradual trade,
 * which uses the delta time passed in by the caller and so goes on during a game pause.
 */
#include "game/save/DirtTankData.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/base/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

using framework::SaveStore;
using game::DirtTankData;
using game::GameClock;

class DirtTankDataTest : public ::testing::Test {
protected:
    engine::MemoryFileSystem fs;

    void SetUp() override {
        SaveStore::ResetForTests();
        SaveStore::InitWithFile("data/savedata.dat", fs);
    }
    // Drops the store while fs still exists, since the store was set up on that file system.
    void TearDown() override { SaveStore::ResetForTests(); }
};

TEST_F(DirtTankDataTest, FillRatioRoomAndLoadFollowLoadAndCapacity) {
    struct Case {
        float load;
        float capacity;
        float ratio;
        bool hasRoom;
        bool hasLoad;
    };
    // Room depends on the capped ratio being below 1. Capacity 0 is the special case: an empty
    // tank gives ratio 0 and has room, where 0 / 0 would be NaN, and any load in the table over it
    // gives ratio 1 and no room.
    const std::vector<Case> cases = {
        {0.0f, 100.0f, 0.0f, true, false},   {50.0f, 100.0f, 0.5f, true, true},
        {100.0f, 100.0f, 1.0f, false, true}, {150.0f, 100.0f, 1.0f, false, true},
        {0.0f, 0.0f, 0.0f, true, false},     {5.0f, 0.0f, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        DirtTankData tank;
        tank.SetCapacity(c.capacity);
        tank.SetLoad(c.load);
        EXPECT_EQ(tank.FillRatio().Value(), c.ratio) << c.load << "/" << c.capacity;
        EXPECT_EQ(tank.HasRoom(), c.hasRoom) << c.load << "/" << c.capacity;
        EXPECT_EQ(tank.HasLoad(), c.hasLoad) << c.load << "/" << c.capacity;
        EXPECT_EQ(tank.GetLoad(), c.load) << "the load is never clamped";
    }
}

TEST_F(DirtTankDataTest, TheHugeInitialCapacityKeepsTheRatioNearZero) {
    DirtTankData tank;
    EXPECT_EQ(tank.GetCapacity(), 9999999.0f);
    tank.AddLoad(5000.0f);
    // 5000 / 9999999 is about 0.0005, so a tank whose capacity has not been set yet never looks
    // full at ordinary loads.
    EXPECT_LT(tank.FillRatio().Value(), 0.001f);
    EXPECT_TRUE(tank.HasRoom());
}

TEST_F(DirtTankDataTest, ALoweredCapacityKeepsTheLoadAndTheRatioSeenMatchesIt) {
    engine::CompositeDisposable subs;
    DirtTankData tank;
    tank.SetCapacity(100.0f);
    tank.AddLoad(80.0f);
    std::vector<float> ratios;
    tank.FillRatio()
        .Subscribe([&](float r) {
            ratios.push_back(r);
            EXPECT_EQ(r, std::min(tank.GetLoad() / tank.GetCapacity(), 1.0f)) << "set after its sources";
        })
        .AddTo(subs);
    tank.SetCapacity(40.0f);
    tank.AddLoad(-60.0f);
    EXPECT_EQ(tank.GetLoad(), 20.0f);
    // 80 / 100 on subscribing, then 80 / 40 capped to 1, then 20 / 40. Each change publishes one
    // ratio, and the load or capacity behind it is already updated by then.
    EXPECT_EQ(ratios, (std::vector<float>{0.8f, 1.0f, 0.5f}));
}

TEST_F(DirtTankDataTest, StageClearStoresAnEmptyTankButKeepsTheLoadInMemory) {
    DirtTankData tank;
    tank.SetCapacity(100.0f);
    tank.AddLoad(30.0f);
    tank.Save();
    // Overwrites the 30 stored by the Save above with an empty tank, which the second instance
    // then loads; the load held by this object is untouched.
    tank.OnEvent(game::UserDataEvent::StageClear);
    EXPECT_EQ(tank.GetLoad(), 30.0f);

    DirtTankData next;
    next.Load();
    EXPECT_EQ(next.GetLoad(), 0.0f);

    tank.OnEvent(game::UserDataEvent::WorldClear);
    tank.OnEvent(game::UserDataEvent::WorldStart);
    tank.Save(); // a save before the next load stores the load in memory again
    next.Load();
    EXPECT_EQ(next.GetLoad(), 30.0f);
}

TEST_F(DirtTankDataTest, AMissingKeyLoadsAnEmptyTank) {
    DirtTankData tank;
    tank.AddLoad(12.0f);
    // A missing key resets the load to 0 and does not keep the 12 already in memory.
    tank.Load();
    EXPECT_EQ(tank.GetLoad(), 0.0f);
    EXPECT_FALSE(tank.HasLoad());
}

TEST_F(DirtTankDataTest, ANonFiniteStoredLoadReadsAsAnEmptyTank) {
    for (float damaged : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        DirtTankData writer;
        writer.SetLoad(damaged);
        writer.Save();
        // Starts after the writer has saved, so the single warning counted below comes from the
        // loading tank.
        engine::ScopedLogCapture log;
        DirtTankData tank;
        tank.SetCapacity(100.0f);
        tank.Load();
        EXPECT_EQ(tank.GetLoad(), 0.0f) << damaged;
        EXPECT_EQ(tank.FillRatio().Value(), 0.0f);
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    }
}

TEST_F(DirtTankDataTest, TradeRestEmptiesTheTankAtOnce) {
    DirtTankData tank;
    tank.SetCapacity(100.0f);
    EXPECT_EQ(tank.TradeRest(), 0.0f);
    tank.AddLoad(140.0f);
    // The whole load goes, including the 40 above capacity, and the amount is returned to the
    // caller.
    EXPECT_EQ(tank.TradeRest(), 140.0f);
    EXPECT_EQ(tank.GetLoad(), 0.0f);
}

// Calls a step once in every update phase.
class EveryFrame final : public engine::Component {
public:
    std::function<void()> step;
    void Update() override {
        if (step) step();
    }
};

class DirtTankTradeTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        GameClock::ResetPause();
        Step();
    }
    void TearDown() override { GameClock::ResetPause(); }
};

TEST_F(DirtTankTradeTest, AFullTankEmptiesInAboutTwoAndAHalfSecondsOfEngineTimeEvenWhilePaused) {
    for (bool paused : {false, true}) {
        DirtTankData tank;
        tank.SetCapacity(100.0f);
        tank.SetLoad(100.0f);
        if (paused) GameClock::SetPause(true);

        float traded = 0.0f;
        int frames = 0;
        auto* stand = engine::GameObject::Create("trade area stand")->AddComponent<EveryFrame>();
        stand->step = [&] {
            // Keeps frames a count of only those updates that had something to trade, as the 200
            // steps run on after the tank is empty.
            if (tank.GetLoad() <= 0.0f) return;
            ++frames;
            traded += tank.TradeStep(engine::Time::DeltaTime());
        };
        Step(200);
        // 100 / 2.5 is 40 per second, which takes 150 frames of 1/60 s. Float rounding can leave a
        // tiny rest that needs one more frame, hence 151 is accepted.
        EXPECT_TRUE(frames == 150 || frames == 151) << frames << (paused ? " paused" : "");
        EXPECT_EQ(tank.GetLoad(), 0.0f);
        EXPECT_NEAR(traded, 100.0f, 1e-3f);
        EXPECT_EQ(tank.TradeStep(engine::Time::DeltaTime()), 0.0f) << "an empty tank trades nothing";
        // The stand's step refers to this pass's tank and counters, so it is destroyed, and
        // another frame run, before they go out of scope.
        engine::Object::Destroy(&stand->GetGameObject());
        GameClock::ResetPause();
        Step();
    }
}

} // namespace
