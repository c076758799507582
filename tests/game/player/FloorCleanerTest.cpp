// The player's floor cleaner and the buddies' cleaner marker on their own: radii, the switches
// that allow cleaning, the tank load taken per cleaned point, the expired-collect flag and its
// period table, the on-floor signal on game time, and trading.

#include "game/player/FloorCleaner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"
#include "game/data/WorldServiceMasters.h"
#include "game/base/GameClock.h"
#include "game/player/CleanerObject.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using engine::Vector3;
using game::CleanerObject;
using game::FloorCleaner;

// Seconds per frame. The tests wait in frames, so 25 steps make half a second and 75 make 1.5 s.
constexpr double kStep = 0.02;

class FloorCleanerTest : public testing_support::EngineFixture {
protected:
    // The save store is emptied and pointed at the in-memory file before the user data is built,
    // so that no test starts from what an earlier one left in the static state.
    FloorCleanerTest() : EngineFixture(kStep) {
        game::GameClock::ResetPause();
        framework::SaveStore::ResetForTests();
        framework::SaveStore::InitWithFile("data/savedata.dat", _fs);
        game::UserDataNeighbours::ResetForTests();
        _userData = std::make_unique<game::UserData>();
    }
    ~FloorCleanerTest() override {
        // Shutdown goes first because the cleaners work on this user data's tank and movement
        // model; they must be finished with it before it is freed.
        Shutdown();
        _userData.reset();
        game::UserDataNeighbours::ResetForTests();
        framework::SaveStore::ResetForTests();
        game::GameClock::ResetPause();
    }

    game::UserData& User() { return *_userData; }
    game::DirtTankData& Tank() { return _userData->DirtTankData(); }

    // An object with a trigger sphere of that radius (none for a negative radius).
    static engine::GameObject& MakeObject(float radius, engine::Transform* parent = nullptr) {
        engine::GameObject* g = engine::GameObject::Create("Slime", parent);
        // A radius of 0 still makes a sphere; only a negative one leaves the object bare.
        if (radius >= 0.0f) {
            auto* sphere = g->AddComponent<engine::SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(radius);
        }
        return *g;
    }
    static FloorCleaner& AddFloorCleaner(engine::GameObject& g) {
        auto* cleaner = g.AddComponent<FloorCleaner>();
        cleaner->SetSphereCollider(g.GetComponent<engine::SphereCollider>());
        return *cleaner;
    }
    FloorCleaner& MakeSetUpCleaner(float dirtRate = 1.0f, float radius = 0.5f) {
        FloorCleaner& cleaner = AddFloorCleaner(MakeObject(radius));
        // The row ends with this function, so the rate that later Collect calls use has to be
        // taken during Setup.
        game::WorldMasterRow row;
        row.DirtRate = dirtRate;
        cleaner.Setup(User(), row);
        return cleaner;
    }
    static bool Expired(const FloorCleaner& cleaner) {
        // Needs a cleaner that has been set up: before Setup the flag pointer is null.
        return cleaner.OnUpdateExpiredCollectPeriod()->Value();
    }

private:
    engine::MemoryFileSystem _fs;
    std::unique_ptr<game::UserData> _userData;
};

TEST_F(FloorCleanerTest, RadiiWithAndWithoutASphereAndOnlyTheMarkerFollowsTheWorldScale) {
    engine::GameObject* parent = engine::GameObject::Create("Scaled");
    // Three different factors show which axis counts: 0.5 * 3 = 1.5 for x, against 1.0 for y and
    // 2.5 for z.
    parent->GetTransform().SetLocalScale({3.0f, 2.0f, 5.0f});

    engine::GameObject& buddy = MakeObject(0.5f, &parent->GetTransform());
    auto* marker = buddy.AddComponent<CleanerObject>();
    EXPECT_FLOAT_EQ(marker->CleanAreaRadius(), 1.0f) << "no sphere set yet";
    marker->SetSphereCollider(buddy.GetComponent<engine::SphereCollider>());
    EXPECT_FLOAT_EQ(marker->CleanAreaRadius(), 1.5f) << "radius times the world scale's x";

    engine::GameObject& slime = MakeObject(0.5f, &parent->GetTransform());
    auto* cleaner = slime.AddComponent<FloorCleaner>();
    EXPECT_FLOAT_EQ(cleaner->CleanAreaRadius(), 1.0f);
    cleaner->SetSphereRadius(4.0f); // nothing without a sphere
    cleaner->AddSphereRadius(1.5f);
    EXPECT_FLOAT_EQ(cleaner->CleanAreaRadius(), 1.0f);
    cleaner->SetSphereCollider(slime.GetComponent<engine::SphereCollider>());
    EXPECT_FLOAT_EQ(cleaner->CleanAreaRadius(), 0.5f) << "the floor cleaner ignores the scale";
    cleaner->SetSphereRadius(0.75f);
    // Adds to the current radius instead of replacing it: 0.75 + 1.5 = 2.25. The sphere itself
    // carries the result, as the last check shows.
    cleaner->AddSphereRadius(1.5f);
    EXPECT_FLOAT_EQ(cleaner->CleanAreaRadius(), 2.25f);
    EXPECT_FLOAT_EQ(slime.GetComponent<engine::SphereCollider>()->Radius(), 2.25f);
}

TEST_F(FloorCleanerTest, TheMarkerCleansOnlyWithItsSwitchOnAndNoKnockBackLeft) {
    auto* marker = MakeObject(0.5f).AddComponent<CleanerObject>();
    EXPECT_TRUE(marker->CanClean()) << "on when constructed";
    EXPECT_FALSE(marker->IsForceMoving());
    marker->SetBoundMoveTime(1.0f); // an enemy contact
    EXPECT_FALSE(marker->CanClean()) << "the switch is on, but the buddy is knocked back";
    EXPECT_TRUE(marker->IsForceMoving());
    EXPECT_FLOAT_EQ(marker->BoundMoveTime(), 1.0f);
    // The switch was not touched, so ending the knock-back is enough to allow cleaning again.
    marker->SetBoundMoveTime(0.0f);
    EXPECT_TRUE(marker->CanClean());
    marker->SetCanClean(false); // its tank is full
    EXPECT_FALSE(marker->CanClean());
    marker->SetBoundMoveTime(-0.25f);
    marker->SetCanClean(true);
    EXPECT_TRUE(marker->CanClean()) << "a bound time below 0 counts as free";
    EXPECT_FALSE(marker->IsForceMoving());
}

TEST_F(FloorCleanerTest, TheMarkerHandsCountsToItsLatestCallbackOnly) {
    auto* marker = MakeObject(0.5f).AddComponent<CleanerObject>();
    marker->OnClean(5); // no callback yet: nothing happens
    std::vector<int> first, second;
    marker->SetOnCleanCallback([&](int n) { first.push_back(n); });
    marker->OnClean(7);
    // A new callback replaces the old one and gets no earlier counts: 7 stays with the first, 300
    // reaches the second alone.
    marker->SetOnCleanCallback([&](int n) { second.push_back(n); });
    marker->OnClean(300);
    EXPECT_EQ(first, std::vector<int>{7});
    EXPECT_EQ(second, std::vector<int>{300});
}

TEST_F(FloorCleanerTest, BeforeSetupTheCleanerNeitherCollectsNorTrades) {
    FloorCleaner& cleaner = AddFloorCleaner(MakeObject(0.5f));
    // The tank must hold something here, since an empty one refuses to trade even after Setup and
    // the checks below would prove nothing.
    Tank().SetLoad(10.0f);
    EXPECT_FALSE(cleaner.CanCollect());
    EXPECT_FALSE(cleaner.CanTrade());
    EXPECT_EQ(cleaner.OnUpdateExpiredCollectPeriod(), nullptr);
    int events = 0;
    auto s = cleaner.OnTradeEvent.Add([&](int, float) { ++events; });
    cleaner.Collect(100.0f);
    cleaner.OnTradeArea(0);
    cleaner.Trade(0, 5.0f);
    cleaner.TradeAll();
    cleaner.OnFloorStay();
    // One second of frames, longer than the half-second off-floor delay, so a timer started by
    // OnFloorStay would have run out by now.
    Step(50);
    EXPECT_FLOAT_EQ(Tank().GetLoad(), 10.0f);
    EXPECT_EQ(events, 0);
    // The handler holds a reference to the local counter, so it is removed before the counter goes
    // away.
    s.Dispose();
}

TEST_F(FloorCleanerTest, CollectingNeedsRoomInTheTankAndNoKnockBack) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    Tank().SetCapacity(10.0f);
    struct Case {
        const char* name;
        float load;
        float boundTime;
        bool canCollect;
        bool canTrade;
    };
    // Collecting needs load below capacity and no bound time left; trading needs only some load.
    // The knocked-back row has room (3 of 10), so the bound time alone is what refuses it. Each
    // row sets both values, so the rows do not depend on their order.
    for (const Case& c : {Case{"empty", 0.0f, 0.0f, true, false}, Case{"some load", 9.5f, 0.0f, true, true},
                          Case{"full", 10.0f, 0.0f, false, true}, Case{"over full", 12.0f, 0.0f, false, true},
                          Case{"knocked back", 3.0f, 1.0f, false, true},
                          Case{"knock-back just over", 3.0f, 0.0f, true, true}}) {
        SCOPED_TRACE(c.name);
        Tank().SetLoad(c.load);
        User().MovementModel().SetBoundTime(c.boundTime);
        EXPECT_EQ(cleaner.CanCollect(), c.canCollect);
        EXPECT_EQ(cleaner.CanTrade(), c.canTrade);
    }
}

TEST_F(FloorCleanerTest, CollectLoadsTheWorldsDirtRateTimesTheCount) {
    FloorCleaner& cleaner = MakeSetUpCleaner(2.5f);
    // 2.5 * 300 = 750, and the next call adds 2.5 * 1 on top.
    cleaner.Collect(300.0f);
    EXPECT_FLOAT_EQ(Tank().GetLoad(), 750.0f);
    cleaner.Collect(1.0f);
    EXPECT_FLOAT_EQ(Tank().GetLoad(), 752.5f);
}

TEST_F(FloorCleanerTest, CollectPeriodTableTakesTheFirstRowWhoseBoundIsAtLeastTheRate) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    EXPECT_EQ(cleaner.CollectPeriod(), 0.0f) << "0 before the first rate";
    struct Case {
        float rate;
        float period;
    };
    // A bound belongs to its own row: 0.5 still gives 15 s, while 0.5001 already moves on to 12 s.
    // The cleaner the map, the shorter the period.
    for (const Case& c :
         {Case{0.0f, 15.0f}, Case{0.5f, 15.0f}, Case{0.5001f, 12.0f}, Case{0.8f, 12.0f}, Case{0.85f, 6.0f},
          Case{0.9f, 6.0f}, Case{0.95f, 3.0f}, Case{0.97f, 1.5f}, Case{1.0f, 1.5f}}) {
        cleaner.UpdateMapCleanRate(c.rate);
        EXPECT_FLOAT_EQ(cleaner.CollectPeriod(), c.period) << c.rate;
    }
    // Goes back to 15 s first, so that a rate above the table being treated as the last row would
    // show up as 1.5 s.
    cleaner.UpdateMapCleanRate(0.5f);
    cleaner.UpdateMapCleanRate(1.01f);
    EXPECT_FLOAT_EQ(cleaner.CollectPeriod(), 15.0f) << "no row matches: the period stays";
}

TEST_F(FloorCleanerTest, WithoutAPeriodTheFlagRisesOnTheFirstFrameThatMayCollect) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    EXPECT_FALSE(Expired(cleaner)) << "created false";
    // No clean rate has been given, so the period is 0 and a single frame is enough.
    Step(1);
    EXPECT_TRUE(Expired(cleaner));
    cleaner.Collect(1.0f);
    EXPECT_FALSE(Expired(cleaner)) << "Collect clears it at once";
}

TEST_F(FloorCleanerTest, TheFlagRisesAfterAFullPeriodWithoutCollectingAndAgainAfterTheNext) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    cleaner.UpdateMapCleanRate(1.0f); // 1.5 s
    std::vector<bool> published;
    auto s =
        cleaner.OnUpdateExpiredCollectPeriod()->Subscribe([&](const bool& v) { published.push_back(v); });
    // Restarts the wait. 70 frames are 1.4 s, short of the 1.5 s period; 10 more make 1.6 s and
    // pass it.
    cleaner.Collect(1.0f);
    Step(70); // 1.4 s
    EXPECT_FALSE(Expired(cleaner));
    Step(10); // 1.6 s
    EXPECT_TRUE(Expired(cleaner));

    cleaner.Collect(1.0f);
    EXPECT_FALSE(Expired(cleaner));
    Step(70);
    EXPECT_FALSE(Expired(cleaner)) << "a new full period starts at the collect";
    Step(10);
    EXPECT_TRUE(Expired(cleaner));
    // Two periods give four entries: a false before the first rise, the rise, the clear by Collect
    // and the second rise. Frames that change nothing add no entry.
    EXPECT_EQ(published, (std::vector<bool>{false, true, false, true}));
    s.Dispose();
}

TEST_F(FloorCleanerTest, TheFlagDoesNotRiseWhileCollectingIsImpossibleAndStaysUpOnceRaised) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    cleaner.UpdateMapCleanRate(1.0f);
    cleaner.Collect(1.0f);
    Tank().SetCapacity(1.0f);
    Tank().SetLoad(1.0f); // full
    // 150 frames are 3 s, twice the period, so only the full tank can be holding the flag down.
    Step(150);
    EXPECT_FALSE(Expired(cleaner)) << "a full tank cannot collect";
    // The knock-back is set before the tank is emptied, so that no frame runs in which collecting
    // would be possible.
    User().MovementModel().SetBoundTime(1.0f);
    Tank().SetLoad(0.0f);
    Step(5);
    EXPECT_FALSE(Expired(cleaner)) << "a knocked-back slime cannot collect";
    User().MovementModel().SetBoundTime(0.0f);
    // Being unable to collect does not restart the wait. 155 frames, or 3.1 s, have gone by since
    // the collect, so the first free frame raises the flag.
    Step(1);
    EXPECT_TRUE(Expired(cleaner)) << "the period passed long ago";
    // The ability to collect matters for raising the flag, not for keeping it up.
    Tank().SetLoad(1.0f);
    Step(10);
    EXPECT_TRUE(Expired(cleaner)) << "it stays up while the tank is full";
}

TEST_F(FloorCleanerTest, StandingOnDirtIsPublishedOnceAndEndsHalfASecondOfGameTimeAfterTheLastStay) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    std::vector<bool> cleaning;
    auto s = User().FloorCleanProgress().CleaningChanged().Subscribe(
        [&](const bool& v) { cleaning.push_back(v); });
    cleaner.OnFloorStay();
    // A repeated stay renews the timer but publishes nothing, which is why the list holds a single
    // true.
    cleaner.OnFloorStay();
    EXPECT_TRUE(cleaner.IsOnFloor());
    EXPECT_EQ(cleaning, std::vector<bool>{true});
    Step(20);              // 0.4 s
    cleaner.OnFloorStay(); // the timer starts again
    // 0.8 s since the first stay but only 0.4 s since the latest, and the latest is what counts.
    Step(20);
    EXPECT_TRUE(cleaner.IsOnFloor());
    EXPECT_EQ(cleaning, std::vector<bool>{true});

    game::GameClock::SetPause(true);
    Step(100); // 2 s of frames, none of game time
    EXPECT_TRUE(cleaner.IsOnFloor()) << "the off-floor timer waits while play is paused";
    game::GameClock::SetPause(false);
    // The 0.4 s counted before the pause still stand: 0.2 s more makes 0.6 s, past the half
    // second.
    Step(10);
    EXPECT_FALSE(cleaner.IsOnFloor());
    EXPECT_EQ(cleaning, (std::vector<bool>{true, false}));

    cleaner.OnFloorStay();
    EXPECT_EQ(cleaning, (std::vector<bool>{true, false, true}));
    s.Dispose();
}

TEST_F(FloorCleanerTest, ATradeAreaTakesOneFramesShareOfTheCapacityOnEngineTime) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    std::vector<std::pair<int, float>> trades;
    auto s = cleaner.OnTradeEvent.Add([&](int index, float amount) { trades.emplace_back(index, amount); });
    Tank().SetCapacity(100.0f);
    Tank().SetLoad(50.0f);
    game::GameClock::SetPause(true); // the player's trade does not stop for the game's pause
    // One frame has to run first so that DeltaTime is set; the share computed from it must be
    // above 0 for the test to mean anything.
    Step(1);
    // The share follows the capacity, not the load: a 0.02 s frame takes 0.02 * 100 = 2, divided
    // by kTradeSeconds. A full tank therefore empties in about kTradeSeconds.
    const float share = engine::Time::DeltaTime() * 100.0f / FloorCleaner::kTradeSeconds;
    ASSERT_GT(share, 0.0f);
    cleaner.OnTradeArea(3);
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].first, 3);
    EXPECT_FLOAT_EQ(trades[0].second, share);
    EXPECT_FLOAT_EQ(Tank().GetLoad(), 50.0f - share);

    // 0.1 left in a large tank: one frame trades exactly 0.1 and empties it.
    Tank().SetCapacity(1e6f);
    // At this capacity a frame's share would be 20000 / kTradeSeconds, far above the load, so what
    // is left in the tank sets the amount.
    Tank().SetLoad(0.1f);
    cleaner.OnTradeArea(1);
    ASSERT_EQ(trades.size(), 2u);
    EXPECT_FLOAT_EQ(trades[1].second, 0.1f);
    EXPECT_EQ(Tank().GetLoad(), 0.0f);
    EXPECT_FALSE(cleaner.CanTrade());
    cleaner.OnTradeArea(1);
    EXPECT_EQ(trades.size(), 2u) << "an empty tank trades nothing";
    s.Dispose();
}

TEST_F(FloorCleanerTest, TradeReportsTheAmountAskedForAndTradeAllFiresEvenWhenEmpty) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    std::vector<std::pair<int, float>> trades;
    auto s = cleaner.OnTradeEvent.Add([&](int index, float amount) { trades.emplace_back(index, amount); });
    Tank().SetLoad(10.0f);
    // The event carries the 50 asked for although only 10 were in the tank, so a listener cannot
    // read the amount removed from it.
    cleaner.Trade(2, 50.0f);
    EXPECT_EQ(Tank().GetLoad(), 0.0f) << "no more than the load leaves the tank";
    // TradeAll reports under index 0 with the load it finds: 0 on this empty tank, then 7 after
    // the refill.
    cleaner.TradeAll();
    Tank().SetLoad(7.0f);
    cleaner.TradeAll();
    EXPECT_EQ(Tank().GetLoad(), 0.0f);
    EXPECT_EQ(trades, (std::vector<std::pair<int, float>>{{2, 50.0f}, {0, 0.0f}, {0, 7.0f}}));
    s.Dispose();
}

TEST_F(FloorCleanerTest, ASecondSetupStartsAFreshFlagAndOneExpiryCheck) {
    FloorCleaner& cleaner = MakeSetUpCleaner();
    Step(1);
    ASSERT_TRUE(Expired(cleaner));
    game::WorldMasterRow row;
    row.DirtRate = 4.0f;
    cleaner.Setup(User(), row);
    EXPECT_FALSE(Expired(cleaner));
    // 4 * 2 = 8, as nothing had been collected under the first row.
    cleaner.Collect(2.0f);
    EXPECT_FLOAT_EQ(Tank().GetLoad(), 8.0f) << "the new world row's rate";
    int rises = 0;
    // Subscribed after the second Setup, because that call replaces the flag.
    auto s = cleaner.OnUpdateExpiredCollectPeriod()->Subscribe([&](const bool& v) { rises += v ? 1 : 0; });
    // The period is still 0, so the first frame raises the flag; the other two find it up and
    // publish no further rise.
    Step(3);
    EXPECT_EQ(rises, 1);
    s.Dispose();
}

} // namespace
