// The money road from a shower to the balance: the spawner gathers trade value and throws
// pieces 1.5 s of game time later, rounding the count up; from the clean sweep on the value
// goes straight to the balance. The pieces land, become catchable, fly into the pickup sphere
// and pay their value once, also when the stage clear has already paid them.

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/base/GameClock.h"
#include "game/save/UserDataNeighbours.h"
#include "game/stage/MoneyDropPort.h"
#include "game/stage/MoneyDropSpawner.h"
#include "game/stage/ValuableItem.h"
#include "tests/game/stage/StageAreaTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using game::CurrencyKind;
using game::MoneyDropSpawner;

// Answers only for the shower efficiency; every other kind, and an unset showerRate, reads as
// having no bonus.
class ShowerTown final : public game::ITownSaveData {
public:
    std::optional<float> showerRate;
    void Load() override {}
    void Save() override {}
    std::optional<float> StatusValueRate(game::STownStatusKind kind) const override {
        return kind == game::STownStatusKind::ShowerEfficiencyUp ? showerRate : std::nullopt;
    }
    void AddStageCleared() override {}
    void OnVisit(int32_t) override {}
    int32_t VisitedCount() const override { return 0; }
    void Dispose() override {}
};

class MoneyDropTest : public stage_test::StageAreaFixture {
protected:
    MoneyDropTest() { engine::Physics::SetGravity({0, -9.81f, 0}); }

    // Replaces the fixture's spawner, so a reference from an earlier call dies here. The new
    // spawner is constructed first, then the assignment destroys the old one, and only then does
    // Setup run. Neither spawned nor tracker is emptied: a test that makes several spawners has to
    // clear spawned itself when it counts pieces.
    MoneyDropSpawner& MakeSpawner(float rate = 0.01f, float itemValue = 10.0f, float scale = 1.0f) {
        spawner = std::make_unique<MoneyDropSpawner>();
        spawner->Setup(User(), cts.Token(), rate, itemValue, scale);
        // Every piece goes into both lists: spawned remembers it even after it is gone, while the
        // tracker's count falls as pieces are collected.
        spawnedHandle = spawner->OnItemSpawned.Add([this](game::ValuableItem& item) {
            spawned.emplace_back(&item);
            tracker.Add(item);
        });
        return *spawner;
    }
    void MakeGround() {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetTag(game::ValuableItem::LandingTag());
        // The box is 1 high and centred at -0.5, which puts its upper face at height 0.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    }
    // The pickup sphere on the player, radius r, at position.
    game::ValuableItemCollector& MakeCollector(stage_test::FakeAreaPlayer& player, float radius,
                                               engine::Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create("Collector");
        object->SetTag(game::ValuableItem::CollectorTag());
        object->GetTransform().SetPosition(at);
        // The sphere stands on an object of its own, apart from the player, so a test can park the
        // player far away and still place the pickup where it wants it.
        object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(radius);
        auto* collector = object->AddComponent<game::ValuableItemCollector>();
        collector->SetPlayerController(&player);
        collector->SetSphereCollider(sphere);
        collector->Setup(User());
        return *collector;
    }
    // A Ref reads as null once its piece is destroyed, so this counts the pieces still in the
    // world, while spawned.size() counts all that were thrown since the last clear.
    int LiveSpawned() const {
        int n = 0;
        for (const auto& r : spawned)
            if (r.Get() != nullptr) ++n;
        return n;
    }

    engine::CancellationTokenSource cts;
    std::unique_ptr<MoneyDropSpawner> spawner;
    engine::Subscription spawnedHandle;
    // Refs instead of pointers, because a collected piece is destroyed while the test still holds
    // its entry.
    std::vector<engine::Ref<game::ValuableItem>> spawned;
    game::ValuableItemTracker tracker;
};

// 1000 times the rate 0.01 is 10, exactly one piece. The cache is back at 0 as soon as the trade
// is booked, long before the piece appears. At 0.02 s a frame, 74 frames stay under the 1.5 s wait
// and 76 frames make 1.52 s.
TEST_F(MoneyDropTest, ATradeOf1000ThrowsOnePieceWorth10After1Point5SecondsOfGameTime) {
    MoneyDropSpawner& s = MakeSpawner();
    s.AddCleanedAmount(CurrencyKind::Money, 1000.0f, {0, 0, 0});
    EXPECT_FLOAT_EQ(s.TradeCache(), 0.0f);
    Step(74); // 1.48 s
    EXPECT_TRUE(spawned.empty());
    Step(2);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->Value(), 10);
    EXPECT_EQ(spawned[0]->ValuableType(), CurrencyKind::Money);
    EXPECT_FLOAT_EQ(Store().GetPlayerData().TradeCache(), 0.0f);
}

TEST_F(MoneyDropTest, TheBurstWaitStopsWhileTheGameClockIsPaused) {
    MoneyDropSpawner& s = MakeSpawner();
    s.AddCleanedAmount(CurrencyKind::Money, 1000.0f, {0, 0, 0});
    game::GameClock::SetPause(true);
    // 100 frames are 2 s, more than the whole wait, so a wait that ran on through the pause would
    // throw here. No time had passed before the pause, which is why the full 76 frames are needed
    // afterwards.
    Step(100);
    EXPECT_TRUE(spawned.empty());
    game::GameClock::SetPause(false);
    Step(76);
    EXPECT_EQ(spawned.size(), 1u);
}

// The cache holds the traded value not yet thrown, and goes negative when rounding up has thrown
// too much. 1500 adds 15, which becomes two pieces worth 20 and leaves -5; a further 500 adds 5
// and only brings the cache to 0, with no third piece. 999 adds 9.99, which is below one piece and
// throws nothing.
TEST_F(MoneyDropTest, GatheredValuesThrowTheCountRoundedUpAndKeepTheShortfall) {
    struct Case {
        const char* name;
        std::vector<float> amounts;
        size_t pieces;
        float cache;
    };
    const std::vector<Case> cases{
        {"exactly one piece", {1000.0f}, 1, 0.0f},
        {"one and a half pieces", {1500.0f}, 2, -5.0f},
        {"just short", {999.0f}, 0, 9.99f},
        {"the next small trade reaches it", {999.0f, 1.0f}, 1, 0.0f},
        {"a shortfall is paid off first", {1500.0f, 500.0f}, 2, 0.0f},
        {"500 adds 5", {500.0f}, 0, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawned.clear();
        // Each case needs a new spawner that starts from an empty cache. The store still holds -5
        // after the second case, yet the third expects 9.99: a stage not marked as interrupted
        // does not take up the stored value.
        MoneyDropSpawner& s = MakeSpawner();
        for (float a : c.amounts)
            s.AddCleanedAmount(CurrencyKind::Money, a, {0, 0, 0});
        // Compared with a tolerance, since 999 times 0.01 is not exact in floats. The same value
        // has to stand in the store, from which an interrupted stage resumes.
        EXPECT_NEAR(s.TradeCache(), c.cache, 1e-4f);
        EXPECT_NEAR(Store().GetPlayerData().TradeCache(), c.cache, 1e-4f);
        Step(80);
        EXPECT_EQ(spawned.size(), c.pieces);
        for (const auto& item : spawned)
            if (item) {
                EXPECT_EQ(item->Value(), 10);
            }
    }
}

TEST_F(MoneyDropTest, FromTheCleanSweepOnATradeGoesStraightToTheBalance) {
    MoneyDropSpawner& s = MakeSpawner();
    // The spawner only reports a direct amount; adding it to the balance is left to the listener,
    // here the test itself.
    auto bind = s.OnDirectAmount.Add([this](float amount) { User().MoneyData().AddMoney(amount); });
    User().MoneyData().AddMoney(100.0f);
    s.AddCleanedAmount(CurrencyKind::Money, 1500.0f, {0, 0, 0}); // two pieces, cache -5
    User().StageProgressData().SetPhase(game::GamePhase::CleanSweep);
    EXPECT_FALSE(s.IsSpawning());
    // The overpaid 5 from the first trade is settled in money: 20 less 5 is 15, and 100 plus 15
    // gives the 115 expected below.
    s.AddCleanedAmount(CurrencyKind::Money, 2000.0f, {0, 0, 0}); // +20 - 5
    EXPECT_FLOAT_EQ(s.TradeCache(), 0.0f);
    EXPECT_NEAR(User().MoneyData().Money()->Value(), 115.0f, 1e-3f);
    // The burst was already waiting when the phase changed, and it is still thrown.
    Step(80);
    EXPECT_EQ(spawned.size(), 2u); // only the burst thrown before the clean sweep
}

TEST_F(MoneyDropTest, EveryLaterPhaseSwitchesToDirectMoneyAndRewardSpawnsGoOn) {
    for (game::GamePhase phase :
         {game::GamePhase::CleanSweep, game::GamePhase::AdCleanSweep, game::GamePhase::StageClear}) {
        // Back to Playing before each spawner is made, so that every one of them sees the change
        // of phase itself and does not merely start in the later phase.
        User().StageProgressData().SetPhase(game::GamePhase::Playing);
        MoneyDropSpawner& s = MakeSpawner();
        User().StageProgressData().SetPhase(phase);
        EXPECT_FALSE(s.IsSpawning());
    }
    spawned.clear();
    // The spawner of the last round is in direct mode, yet a burst asked for explicitly still
    // throws. The value 2.5 comes out as a piece worth 3 and is not cut down to 2.
    spawner->SpawnBurst(CurrencyKind::Gem, 3, 2.5f, 1.0f, {0, 0, 0});
    Step(2);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0]->Value(), 3);
    EXPECT_EQ(spawned[0]->ValuableType(), CurrencyKind::Gem);
}

TEST_F(MoneyDropTest, TheShowerBonusRaisesTheRateAndAResumedStageKeepsItsCache) {
    game::UserDataNeighbours neighbours;
    // The factory hands the one town over to the user data, so it may run only once.
    auto* town = new ShowerTown();
    town->showerRate = 0.5f;
    neighbours.MakeTownData = [town] { return std::unique_ptr<game::ITownSaveData>(town); };
    game::UserData data(neighbours);
    // The mark and the stored cache must be in place before Setup, which decides there whether to
    // resume from 7.5.
    Store().MarkInterrupted();
    Store().GetPlayerData().SetTradeCache(7.5f);
    MoneyDropSpawner s;
    s.Setup(data, {}, 0.01f, 10.0f, 1.0f);
    // A bonus of 0.5 raises the rate by half: 0.01 times 1.5 is 0.015.
    EXPECT_FLOAT_EQ(s.TradeRate(), 0.015f);
    EXPECT_FLOAT_EQ(s.TradeCache(), 7.5f);
    EXPECT_TRUE(log.Contains("trade rate"));
}

TEST_F(MoneyDropTest, MoneyPiecesUseTheLargeTemplateWhenTheWorldsPieceIsWorthMoreThan10) {
    int small = 0;
    int large = 0;
    // Empties the registry so that the two counting templates below are the ones found under the
    // money addresses.
    engine::AssetRegistry::ResetForTests();
    engine::AssetRegistry::RegisterPrefab(MoneyDropSpawner::SmallMoneyAddress(), [&](engine::Transform* p) {
        ++small;
        auto* go = engine::GameObject::Create("Small", p);
        go->AddComponent<game::ValuableItem>();
        return go;
    });
    engine::AssetRegistry::RegisterPrefab(MoneyDropSpawner::LargeMoneyAddress(), [&](engine::Transform* p) {
        ++large;
        auto* go = engine::GameObject::Create("Large", p);
        go->AddComponent<game::ValuableItem>();
        return go;
    });
    MakeSpawner(0.01f, 20.0f).SpawnBurst(CurrencyKind::Money, 2, 1.0f, 1.0f, {0, 0, 0});
    Step(2);
    // The choice follows the item value given to Setup, not the value of the burst: these pieces
    // are worth 50, but the world's piece is worth 10, so the small template is used. With 20 in
    // Setup, pieces worth 1 came from the large one.
    MakeSpawner(0.01f, 10.0f).SpawnBurst(CurrencyKind::Money, 1, 50.0f, 1.0f, {0, 0, 0});
    Step(2);
    EXPECT_EQ(large, 2);
    EXPECT_EQ(small, 1);
}

TEST_F(MoneyDropTest, SpawnAsyncThrowsSinglePiecesPoint05SecondsApart) {
    MoneyDropSpawner& s = MakeSpawner();
    engine::Task<> task = s.SpawnAsync(CurrencyKind::Money, 7, 5, 0.2f, 0.5f, {0, 0, 0}, {});
    std::vector<int64_t> frames;
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i) {
        Step(1);
        // Notes the current frame once for every piece that appeared in this step, so frames and
        // spawned stay the same length.
        while (frames.size() < spawned.size())
            frames.push_back(Frame());
    }
    EXPECT_TRUE(task.IsCompleted());
    ASSERT_EQ(spawned.size(), 5u);
    // Four gaps of 0.05 s at 0.02 s a frame; the first piece also waits for its template.
    EXPECT_NEAR(static_cast<double>(frames.back() - frames.front()), 10.0, 2.0);
    EXPECT_EQ(spawned[0]->Value(), 7);

    spawned.clear();
    // A value of 0 ends the task at once, without a single step, and the frames that follow
    // confirm that nothing was left waiting.
    engine::Task<> none = s.SpawnAsync(CurrencyKind::Money, 0, 5, 0.5f, {0, 0, 0}, {});
    EXPECT_TRUE(none.IsCompleted());
    Step(10);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(MoneyDropTest, WhileItLivesTheSpawnerIsTheDropPortOfTheEnemyAndTheCharacters) {
    EXPECT_FALSE(game::IMoneyDropPort::HasInstance());
    MoneyDropSpawner& s = MakeSpawner();
    ASSERT_EQ(game::IMoneyDropPort::Instance(), &s);
    // A gem drop through the port throws gem pieces of that value, one at a time.
    engine::Task<> task = game::IMoneyDropPort::Instance()->SpawnAsync(game::DropCurrency::Gem, 3, 2, 0.2f,
                                                                       1.0f, {0, 0, 0}, {});
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i)
        Step(1);
    // Two more frames after the task, before the pieces are counted.
    Step(2);
    ASSERT_EQ(spawned.size(), 2u);
    for (const auto& item : spawned) {
        EXPECT_EQ(item->ValuableType(), CurrencyKind::Gem);
        EXPECT_EQ(item->Value(), 3);
    }
    s.Dispose();
    EXPECT_FALSE(game::IMoneyDropPort::HasInstance()) << "a disposed spawner takes no more drops";

    // This also destroys the spawner disposed above, whose end must not take the port away from
    // the new one.
    MakeSpawner();
    ASSERT_TRUE(game::IMoneyDropPort::HasInstance());
    // Here the destructor alone has to give up the port, with no Dispose before it.
    spawner.reset();
    EXPECT_FALSE(game::IMoneyDropPort::HasInstance()) << "nor does one that is gone";
}

TEST_F(MoneyDropTest, DisposeClearsTheInstanceAndAFailedTemplateLogsAndThrowsNothing) {
    MoneyDropSpawner& s = MakeSpawner();
    EXPECT_TRUE(MoneyDropSpawner::Exists());
    s.Dispose();
    EXPECT_FALSE(MoneyDropSpawner::Exists());

    // With the registry emptied there is no template under the gem address. The spawner has to
    // report that as an error and carry on, without a piece and without an exception reaching the
    // test.
    engine::AssetRegistry::ResetForTests();
    MoneyDropSpawner& t = MakeSpawner();
    t.SpawnBurst(CurrencyKind::Gem, 2, 1.0f, 1.0f, {0, 0, 0});
    Step(5);
    EXPECT_TRUE(spawned.empty());
    EXPECT_GE(log.CountWithPrefix(engine::LogType::Error, "MoneyDropSpawner"), 1);
}

TEST_F(MoneyDropTest, ANonPositivePieceValueLogsAndThrowsNothing) {
    // The number of pieces comes from dividing the traded value by the piece value, which gives no
    // usable count for 0.
    MoneyDropSpawner& s = MakeSpawner(0.01f, 0.0f);
    s.AddCleanedAmount(CurrencyKind::Money, 1000.0f, {0, 0, 0});
    Step(80);
    EXPECT_TRUE(spawned.empty());
    EXPECT_GE(log.CountWithPrefix(engine::LogType::Error, "MoneyDropSpawner"), 1);
}

// 9,999,995 plus 10 would be 10,000,005, so the balance stops at its limit of 9,999,999. Floats
// hold whole numbers exactly up to 16,777,216, which is why the sum can be compared without
// rounding trouble.
TEST_F(MoneyDropTest, ACaughtPieceWorth10At9999995LeavesTheBalanceAt9999999) {
    MakeGround();
    stage_test::FakeAreaPlayer& player = MakePlayer({30, 0, 30});
    MakeCollector(player, 3.0f, {0, 0.5f, 0});
    User().MoneyData().AddMoney(9'999'995.0f);
    MoneyDropSpawner& s = MakeSpawner();
    s.SpawnBurst(CurrencyKind::Money, 1, 10.0f, 1.0f, {0, 0, 0});
    // 6 s cover the whole way: the fall, the time until the piece is catchable and the flight into
    // the sphere.
    Step(300);
    EXPECT_EQ(LiveSpawned(), 0);
    EXPECT_FLOAT_EQ(User().MoneyData().Money()->Value(), 9'999'999.0f);
    EXPECT_EQ(tracker.Count(), 0);
    EXPECT_EQ(CountSound("play", game::SoundId::SE_MoneyGet), 1);
    // Either of the two drop sounds may play, so only their sum is fixed.
    EXPECT_EQ(CountSound("play", game::SoundId::SE_Moneydrop1) +
                  CountSound("play", game::SoundId::SE_Moneydrop2),
              1);
}

TEST_F(MoneyDropTest, APieceLandsAndStaysCatchableWhereItTouchedDown) {
    MakeGround();
    MoneyDropSpawner& s = MakeSpawner();
    s.SpawnBurst(CurrencyKind::Money, 1, 10.0f, 1.0f, {0, 0, 0});
    Step(150);
    ASSERT_EQ(LiveSpawned(), 1);
    game::ValuableItem& item = *spawned[0];
    EXPECT_TRUE(item.IsCatchable());
    // A landed piece is kinematic and its box a trigger: gravity no longer moves it and it blocks
    // nothing, while the pickup sphere can still detect it.
    EXPECT_TRUE(item.Body()->IsKinematic());
    EXPECT_TRUE(item.Box()->IsTrigger());
    EXPECT_EQ(tracker.Count(), 1);
}

TEST_F(MoneyDropTest, APieceInThePickupSphereIsNotCaughtBeforeItsFirstSecondAndArrivesAtOnceAtTheCentre) {
    stage_test::FakeAreaPlayer& player = MakePlayer({30, 0, 30});
    game::ValuableItemCollector& collector = MakeCollector(player, 1.0f, {0, 0, 0});
    MoneyDropSpawner& s = MakeSpawner();
    s.SpawnBurst(CurrencyKind::Gem, 1, 4.0f, 1.0f, {0, 0, 0});
    Step(1);
    ASSERT_EQ(LiveSpawned(), 1);
    game::ValuableItem& item = *spawned[0];
    // Held in place at the sphere's centre: no way to fly.
    item.Body()->SetIsKinematic(true);
    item.Body()->SetUseGravity(false);
    item.GetTransform().SetPosition(collector.CenterPosition());
    // With the first step this makes 46 frames, or 0.92 s, just short of the first second. The ten
    // that follow reach 1.12 s, and the piece must be paid within them.
    Step(45);
    EXPECT_FALSE(item.IsCatchable());
    EXPECT_EQ(User().GemData().GetGems(), 0);
    Step(10);
    EXPECT_EQ(LiveSpawned(), 0);
    EXPECT_EQ(User().GemData().GetGems(), 4);
    EXPECT_EQ(CountSound("play", game::SoundId::SE_GemGet), 1);
}

TEST_F(MoneyDropTest, AtStageClearEachPieceIsPaidOnceAlthoughThePickupSphereStillCatchesIt) {
    MakeGround();
    stage_test::FakeAreaPlayer& player = MakePlayer({30, 0, 30});
    // Small and far from the origin, where the pieces are thrown, so nothing is caught before the
    // phase changes.
    MakeCollector(player, 0.5f, {20, 0.5f, 20});
    MoneyDropSpawner& s = MakeSpawner();
    s.SpawnBurst(CurrencyKind::Money, 3, 10.0f, 1.0f, {0, 0, 0});
    Step(150);
    ASSERT_EQ(tracker.Count(), 3);
    // Without a player nothing is paid, and the pieces must not count as paid either, or the next
    // call would give nothing.
    tracker.GiveAllToPlayer(nullptr);
    EXPECT_FLOAT_EQ(User().MoneyData().Money()->Value(), 0.0f);

    tracker.GiveAllToPlayer(&player);
    tracker.GiveAllToPlayer(&player); // a second call pays nothing more
    EXPECT_FLOAT_EQ(User().MoneyData().Money()->Value(), 30.0f);
    // Paying does not remove the pieces; they stay in the tracker until the sphere has caught
    // them.
    EXPECT_EQ(tracker.Count(), 3);
    User().StageProgressData().SetPhase(game::GamePhase::StageClear); // the sphere grows to 40
    Step(300);
    EXPECT_EQ(LiveSpawned(), 0);
    EXPECT_EQ(tracker.Count(), 0);
    EXPECT_FLOAT_EQ(User().MoneyData().Money()->Value(), 30.0f);
    // Catching a piece that was already paid still plays its sound, though the balance stays at
    // 30.
    EXPECT_EQ(CountSound("play", game::SoundId::SE_MoneyGet), 3);
}

} // namespace
