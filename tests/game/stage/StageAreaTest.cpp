// Showers and power-up areas on the physics steps: the wash takes a fixed share of the tank per
// step and runs one effect and one sound for everybody in it; a power-up area follows the
// player's trigger edges and its stops; locked areas ignore everybody.

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/StageAreas.h"
#include "tests/game/stage/StageAreaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::SoundId;
using stage_test::SoundCall;

class TradeAreaTest : public stage_test::StageAreaFixture {
protected:
    game::TradeArea& Shower(engine::Vector3 at = {0, 0, 0}) {
        game::TradeArea* area = game::CreateTradeArea(nullptr, "Shower", at, 1.5f);
        area->Setup(2);
        return *area;
    }
};

TEST_F(TradeAreaTest, AFullTankOf100LosesPoint8PerStepIsEmptyAfter125StepsAndTheShowerSoundsOnce) {
    game::TradeArea& shower = Shower();
    stage_test::FakeAreaPlayer& player = MakePlayer({0, 0, 0});
    std::vector<float> amounts;
    auto s = player.cleaner->OnTradeEvent.Add([&](int area, float amount) {
        EXPECT_EQ(area, 2);
        amounts.push_back(amount);
    });

    // The first overlapping step is the trigger's entry; every stay step after it trades.
    for (int frame = 0; frame < 200 && amounts.size() < 125; ++frame)
        Step(1);
    ASSERT_EQ(amounts.size(), 125u);
    for (float a : amounts)
        ASSERT_NEAR(a, 0.8f, 1e-4f);
    EXPECT_NEAR(User().DirtTankData().GetLoad(), 0.0f, 1e-3f);
    EXPECT_TRUE(shower.IsWashing());

    Step(10);
    EXPECT_LE(amounts.size(), 126u); // at most one last crumb of rounding
    EXPECT_FALSE(shower.IsWashing());
    EXPECT_EQ(CountSound("play", SoundId::SE_Shower), 1);
    ASSERT_EQ(CountSound("stop", SoundId::SE_Shower), 1);
    EXPECT_EQ(sounds.back(), (SoundCall{"stop", SoundId::SE_Shower, 0.25f}));
}

TEST_F(TradeAreaTest, TheWashEndsAtTheThirdFrameEndAfterTheLastTradingStep) {
    game::TradeArea& shower = Shower();
    stage_test::FakeAreaPlayer& player = MakePlayer({0, 0, 0});
    Step(3);
    ASSERT_TRUE(shower.IsWashing());
    player.GetTransform().SetPosition({10, 0, 0}); // leaves before the next step
    // The last trading frame ended with the hold at 2; the next frame end keeps the wash on and
    // the one after that (the third, counting the last trading frame) ends it.
    Step(1);
    EXPECT_TRUE(shower.IsWashing());
    Step(1);
    EXPECT_FALSE(shower.IsWashing());
}

TEST_F(TradeAreaTest, ALockedShowerIgnoresEveryoneAndTradesAgainAfterUnlockWithConfetti) {
    game::TradeArea& shower = Shower();
    shower.Lock();
    stage_test::FakeAreaPlayer& player = MakePlayer({0, 0, 0});
    stage_test::FakeAreaBuddy& buddy = MakeBuddy("Buddy", {0.5f, 0, 0}, 10.0f);
    Step(5);
    EXPECT_TRUE(player.tradedAreas.empty());
    EXPECT_TRUE(buddy.tradedAreas.empty());
    EXPECT_FALSE(shower.IsWashing());
    EXPECT_NEAR(User().DirtTankData().GetLoad(), 100.0f, 1e-4f);

    shower.Unlock();
    Step(1);
    EXPECT_FALSE(player.tradedAreas.empty());
    EXPECT_FALSE(buddy.tradedAreas.empty());
    EXPECT_TRUE(shower.IsWashing());
}

TEST_F(TradeAreaTest, ABuddyIsWashedWhenThePlayersColliderFailsThePlayerChecks) {
    game::TradeArea& shower = Shower();
    // A player-tagged box (not a sphere) next to a buddy with dirt.
    engine::GameObject* box = engine::GameObject::Create("PlayerBox");
    box->SetTag(game::GameConstants::PlayerTag());
    auto* body = box->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    box->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* fake = box->AddComponent<stage_test::FakeAreaPlayer>();
    stage_test::FakeAreaBuddy& buddy = MakeBuddy("Buddy", {0.2f, 0, 0}, 10.0f);
    Step(3);
    EXPECT_TRUE(fake->tradedAreas.empty());
    EXPECT_EQ(buddy.tradedAreas.size(), 2u);
    EXPECT_TRUE(shower.IsWashing());
}

TEST_F(TradeAreaTest, SlimesOfOneNameCountOnceAndEmptyTanksStartNoWash) {
    struct Case {
        const char* name;
        float loadA;
        float loadB;
        int traders;
        bool washing;
    };
    const std::vector<Case> cases{
        {"both with dirt, same name", 5.0f, 5.0f, 1, true},
        {"one with dirt", 5.0f, 0.0f, 1, true},
        {"both empty", 0.0f, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::TradeArea& shower = Shower({0, 0, 0});
        MakeBuddy("Buddy", {0.2f, 0, 0}, c.loadA);
        MakeBuddy("Buddy", {-0.2f, 0, 0}, c.loadB);
        Step(2);
        EXPECT_EQ(shower.TraderCount(), c.traders);
        EXPECT_EQ(shower.IsWashing(), c.washing);
        engine::Object::Destroy(&shower.GetGameObject());
        for (auto* b : engine::Object::FindObjectsByType<stage_test::FakeAreaBuddy>())
            engine::Object::Destroy(&b->GetGameObject());
        Step(5);
    }
    EXPECT_LE(CountSound("play", SoundId::SE_Shower), 2);
}

TEST_F(TradeAreaTest, UnlockWhileWashingStopsTheEffectAtTheNextFrameEndAndUnlockByInitializeIsSilent) {
    game::TradeArea& shower = Shower();
    stage_test::FakeAreaBuddy& buddy = MakeBuddy("Buddy", {0.2f, 0, 0}, 100.0f);
    Step(2);
    ASSERT_TRUE(shower.IsWashing());
    // Unlock empties the traders; the step of the same frame trades again, so move the buddy
    // out first to see the effect stop.
    buddy.GetTransform().SetPosition({10, 0, 0});
    shower.Unlock();
    Step(1);
    EXPECT_FALSE(shower.IsWashing());

    // The shower built at a marker has a ShowerLock with a visual but no confetti effect: no sound.
    sounds.clear();
    game::TradeArea& other = Shower({20, 0, 0});
    other.Lock();
    other.UnlockByInitialize();
    other.Unlock();
    EXPECT_EQ(CountSound("play", SoundId::SE_UNLOCK_SHOWER), 0);
}

TEST_F(TradeAreaTest, TheLockVisualFollowsTheLockAndConfettiPlaysTheUnlockSoundOnlyOnUnlock) {
    game::TradeArea& shower = Shower();
    engine::GameObject* confettiObject = engine::GameObject::Create("Confetti");
    auto* confetti = confettiObject->AddComponent<game::ParticleController>();
    confetti->SetParticleSystem(confettiObject->AddComponent<engine::ParticleSystem>());
    auto* lock = shower.GetGameObject().GetComponentInChildren<game::ShowerLock>();
    ASSERT_NE(lock, nullptr);
    lock->SetConfettiParticle(confetti);
    ASSERT_NE(lock->LockObject(), nullptr);
    EXPECT_FALSE(lock->LockObject()->ActiveSelf()); // starts unlocked

    shower.Lock();
    EXPECT_TRUE(shower.IsLocked());
    EXPECT_TRUE(lock->LockObject()->ActiveSelf());
    shower.UnlockByInitialize();
    EXPECT_FALSE(lock->LockObject()->ActiveSelf());
    EXPECT_EQ(CountSound("play", SoundId::SE_UNLOCK_SHOWER), 0);
    shower.Lock();
    shower.Unlock();
    EXPECT_FALSE(shower.IsLocked());
    EXPECT_FALSE(lock->LockObject()->ActiveSelf());
    EXPECT_EQ(CountSound("play", SoundId::SE_UNLOCK_SHOWER), 1);
}

class PowerupAreaTest : public stage_test::StageAreaFixture {
protected:
    void SetUp() override {
        area = game::CreatePowerupArea(nullptr, "Powerup", {0, 0, 0}, 1.5f);
        area->OnEnterAreaEvent.Add([this] { events.push_back("enter"); }).AddTo(handlers);
        area->OnExitAreaEvent.Add([this] { events.push_back("exit"); }).AddTo(handlers);
        area->OnStayAreaEvent.Add([this] { ++stays; }).AddTo(handlers);
        player = &MakePlayer({10, 0, 0});
    }
    // One physics step per frame; the stopping time follows the slime's input.
    void StepWith(float stoppingTime, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            player->stoppingTime = stoppingTime;
            Step(1);
        }
    }
    void Walk(int steps) { StepWith(0.0f, steps); }
    void Rest(int steps) {
        for (int i = 0; i < steps; ++i) {
            player->stoppingTime += 0.02f;
            Step(1);
        }
    }
    void EnterArea() { player->GetTransform().SetPosition({0, 0, 0}); }
    void LeaveArea() { player->GetTransform().SetPosition({10, 0, 0}); }

    game::PowerupArea* area = nullptr;
    stage_test::FakeAreaPlayer* player = nullptr;
    std::vector<std::string> events;
    engine::CompositeDisposable handlers;
    int stays = 0;
};

TEST_F(PowerupAreaTest, EnterRestMoveAndLeaveRaiseEnterEnterExitExitInThatOrder) {
    EnterArea();
    Walk(3);
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
    Rest(7); // 0.14 s
    EXPECT_EQ(events.size(), 1u);
    Rest(1); // 0.16 s
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter"}));
    Walk(2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter", "exit"}));
    LeaveArea();
    Walk(2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter", "exit", "exit"}));
    EXPECT_GT(stays, 0);
}

TEST_F(PowerupAreaTest, EnteringWithoutInputRaisesEnterOnceAndMovingAfterARestRaisesExit) {
    player->stoppingTime = 1.0f;
    EnterArea();
    Rest(20);
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
    Walk(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(PowerupAreaTest, AStoppingTimeOfExactlyPoint15RaisesEnter) {
    EnterArea();
    Walk(2); // the entry, then a stay step that sees the slime moving
    StepWith(0.15f);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter"}));
    StepWith(0.149f);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter", "exit"}));
}

TEST_F(PowerupAreaTest, LeavingResetsTheRestSoTheNextStopAfterReenteringRaisesEnter) {
    EnterArea();
    Walk(1);
    Rest(10);
    LeaveArea();
    Walk(2);
    events.clear();
    EnterArea();
    Walk(2);
    Rest(8);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter"}));
}

TEST_F(PowerupAreaTest, ALockedAreaRaisesNothingAndAfterUnlockARestingSlimeOpensThePanel) {
    area->Lock();
    EnterArea();
    Walk(3);
    Rest(20);
    LeaveArea();
    Walk(2);
    EnterArea();
    Rest(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stays, 0);
    area->Unlock();
    Rest(2); // 0.14 s
    EXPECT_TRUE(events.empty());
    Rest(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
}

TEST_F(PowerupAreaTest, NonPlayerCollidersAndAPlayerWithoutMovementRaiseNothing) {
    MakeBuddy("Buddy", {0.2f, 0, 0}, 10.0f);
    engine::GameObject* tagged = engine::GameObject::Create("Tagged");
    tagged->SetTag(game::GameConstants::PlayerTag());
    tagged->GetTransform().SetPosition({11, 0, 0});
    tagged->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    tagged->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    Step(3);
    EXPECT_TRUE(events.empty());
    // The player-tagged object without a movement controller: enter on the edge, no stays.
    tagged->GetTransform().SetPosition({0.1f, 0, 0});
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
    EXPECT_EQ(stays, 0);
}

} // namespace
