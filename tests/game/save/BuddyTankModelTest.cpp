/*
 * Exercises the buddy tank's trading: a step per frame at a trade area, and the trade of
 * everything left at once. Steps run inside an update phase through a helper component, and the
 * fixture collects each published trade event, so the tests can compare the return value, the
 * event and the remaining load. The capacity of 160 makes one step worth exactly 1.
 */
#include "game/save/BuddyTankModel.h"

#include "engine/core/GameObject.h"
#include "game/base/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using game::BuddyTankModel;
using game::BuddyTradeEvent;
using game::GameClock;

// Runs a step once in the next update phase (trade steps read the frame's game time).
class InNextFrame final : public engine::Component {
public:
    std::function<void()> step;
    void Update() override {
        if (step) step();
        // Cleared after the call so that a later frame cannot trade again, and so that the lambda,
        // which refers to a local of StayInTradeArea, is not kept once that method returns.
        step = nullptr;
    }
};

// 1/64 s frames, so one step of a 2.5 s trade is an exact number.
class BuddyTankModelTest : public testing_support::EngineFixture {
protected:
    engine::CompositeDisposable subs;
    BuddyTankModelTest() : EngineFixture(1.0 / 64) {}
    void SetUp() override {
        GameClock::ResetPause();
        Step();
        tank.SetCapacity(160.0f);
        tank.Traded().Subscribe([this](const BuddyTradeEvent& e) { trades.push_back(e); }).AddTo(subs);
    }
    void TearDown() override { GameClock::ResetPause(); }

    // One stay notification at a trade area, inside a frame.
    bool StayInTradeArea(int32_t areaId) {
        bool result = false;
        auto* frame = engine::GameObject::Create("trade area")->AddComponent<InNextFrame>();
        frame->step = [&] { result = tank.TradeStep(areaId); };
        // Runs the frame that calls the step, so result is set before it is read below.
        Step();
        engine::Object::Destroy(&frame->GetGameObject());
        return result;
    }

    BuddyTankModel tank;
    std::vector<BuddyTradeEvent> trades;
};

TEST_F(BuddyTankModelTest, ATradeStepRemovesOneFrameOfTheCapacityOverTwoAndAHalfSeconds) {
    tank.AddLoad(160.0f);
    ASSERT_TRUE(tank.HasLoad());
    EXPECT_TRUE(StayInTradeArea(7));
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].AreaId, 7);
    EXPECT_EQ(trades[0].Amount, 1.0f) << "1/64 s x 160 / 2.5";
    EXPECT_EQ(tank.GetLoad(), 159.0f);
}

TEST_F(BuddyTankModelTest, AStepOnLessThanOneStepsWorthRemovesExactlyTheRest) {
    tank.AddLoad(0.25f);
    EXPECT_TRUE(StayInTradeArea(3));
    ASSERT_EQ(trades.size(), 1u);
    // A full step would take 1, so the amount is cut to the 0.25 left and the load ends at exactly
    // zero, not below it.
    EXPECT_EQ(trades[0].Amount, 0.25f);
    EXPECT_EQ(tank.GetLoad(), 0.0f);
    EXPECT_FALSE(tank.HasLoad());
    EXPECT_FALSE(StayInTradeArea(3)) << "an empty tank does not trade";
    EXPECT_EQ(trades.size(), 1u);
}

TEST_F(BuddyTankModelTest, AStepWhileThePauseHoldsPublishesAmountZero) {
    tank.AddLoad(50.0f);
    GameClock::SetPause(true);
    // True means the tank had a load to trade, not that some of it moved: with game time stopped
    // the step is worth 0, yet the event still goes out.
    EXPECT_TRUE(StayInTradeArea(2));
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].AreaId, 2);
    EXPECT_EQ(trades[0].Amount, 0.0f);
    EXPECT_EQ(tank.GetLoad(), 50.0f);
}

TEST_F(BuddyTankModelTest, TradeRestTradesTheWholeLoadForAreaZeroAndNothingWhenEmpty) {
    EXPECT_FALSE(tank.TradeRest());
    EXPECT_TRUE(trades.empty());
    tank.AddLoad(42.5f);
    // Needs no frame around it, since the amount does not depend on elapsed time.
    EXPECT_TRUE(tank.TradeRest());
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].AreaId, 0);
    EXPECT_EQ(trades[0].Amount, 42.5f);
    EXPECT_EQ(tank.GetLoad(), 0.0f);
}

TEST_F(BuddyTankModelTest, ACapacityBelowTheLoadKeepsTheLoadAtRatioOne) {
    tank.AddLoad(80.0f);
    EXPECT_EQ(tank.FillRatio().Value(), 0.5f);
    tank.SetCapacity(20.0f);
    EXPECT_EQ(tank.GetLoad(), 80.0f);
    // 80 / 20 would be 4; the ratio is capped at 1 while the load keeps its 80.
    EXPECT_EQ(tank.FillRatio().Value(), 1.0f);
}

TEST_F(BuddyTankModelTest, StartsEmptyWithTheHugeCapacityAndDisposeCompletesItsStreams) {
    engine::CompositeDisposable subs;
    BuddyTankModel fresh;
    EXPECT_EQ(fresh.GetCapacity(), 9999999.0f);
    EXPECT_FALSE(fresh.HasLoad());
    int completed = 0;
    fresh.FillRatio().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    fresh.Traded().Subscribe([](const BuddyTradeEvent&) {}, [&] { ++completed; }).AddTo(subs);
    fresh.Dispose();
    // Disposing twice must leave the count at one completion for each of the two streams.
    fresh.Dispose();
    EXPECT_EQ(completed, 2);
}

} // namespace
