// Shower unlocks: at set-up they lock their targets and take their kind from a single target;
// the player coming to rest in a zone reports once per stop; an unlock opens the targets, turns
// the zones off and is recorded, so a resumed stage opens them again without confetti.

#include "game/stage/ShowerUnlock.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/stage/StageAreaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PowerupAreaKind;

class ShowerUnlockTest : public stage_test::StageAreaFixture {
protected:
    // An unlock at (x, 0, 0) whose zone (a trigger sphere of radius 1) sits on a child.
    game::ShowerUnlock& MakeUnlock(float x, uint32_t uid) {
        engine::GameObject* root = engine::GameObject::Create("ShowerUnlock");
        root->GetTransform().SetPosition({x, 0, 0});
        auto* unlock = root->AddComponent<game::ShowerUnlock>();
        unlock->SetUId(uid);
        engine::GameObject* zone = engine::GameObject::Create("Zone", &root->GetTransform());
        zone->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        zone->AddComponent<game::ShowerUnlockArea>();
        return *unlock;
    }
    // A trade area whose lock has a confetti effect, so an unlock sounds.
    game::TradeArea& ShowerWithConfetti(engine::Vector3 at) {
        game::TradeArea* area = game::CreateTradeArea(nullptr, "Shower", at, 1.0f);
        auto* lock = area->GetGameObject().GetComponentInChildren<game::ShowerLock>();
        engine::GameObject* fx = engine::GameObject::Create("Confetti", &area->GetTransform());
        auto* confetti = fx->AddComponent<game::ParticleController>();
        confetti->SetParticleSystem(fx->AddComponent<engine::ParticleSystem>());
        lock->SetConfettiParticle(confetti);
        return *area;
    }
};

TEST_F(ShowerUnlockTest, TheKindFollowsASingleTargetAndTwoTargetsAreBoth) {
    game::TradeArea& shower = ShowerWithConfetti({50, 0, 0});
    game::PowerupArea* powerup = game::CreatePowerupArea(nullptr, "Powerup", {60, 0, 0}, 1.0f);
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    struct Case {
        const char* name;
        std::vector<engine::GameObject*> targets;
        PowerupAreaKind kind;
        int lockables;
    };
    const std::vector<Case> cases{
        {"a trade area", {&shower.GetGameObject()}, PowerupAreaKind::Shower, 1},
        {"a power-up area", {&powerup->GetGameObject()}, PowerupAreaKind::Upgrade, 1},
        {"neither", {plain}, PowerupAreaKind::Both, 0},
        {"two targets", {&shower.GetGameObject(), &powerup->GetGameObject()}, PowerupAreaKind::Both, 2},
        {"a plain object and a shower", {plain, &shower.GetGameObject()}, PowerupAreaKind::Both, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ShowerUnlock& unlock = MakeUnlock(100, 1);
        for (engine::GameObject* t : c.targets)
            unlock.AddLockTarget(t);
        unlock.Setup([] {});
        EXPECT_EQ(unlock.UnlockType(), c.kind);
        EXPECT_EQ(unlock.LockableCount(), c.lockables);
        shower.UnlockByInitialize();
        powerup->UnlockByInitialize();
    }
    game::ShowerUnlock& one = MakeUnlock(100, 2);
    one.AddLockTarget(&shower.GetGameObject());
    one.Setup([] {});
    EXPECT_TRUE(shower.IsLocked());
}

TEST_F(ShowerUnlockTest, ARestingPlayerReportsOncePerStopAndMovingReArmsIt) {
    game::TradeArea& shower = ShowerWithConfetti({50, 0, 0});
    game::ShowerUnlock& unlock = MakeUnlock(0, 7);
    unlock.AddLockTarget(&shower.GetGameObject());
    Step(1); // the zones are collected at the first frame
    int reports = 0;
    unlock.Setup([&] { ++reports; });
    stage_test::FakeAreaPlayer& player = MakePlayer({0, 0, 0});
    player.stoppingTime = 0.1f;
    Step(5);
    EXPECT_EQ(reports, 0);
    player.stoppingTime = 0.3f; // IsMoving is below 0.3 s
    Step(30);
    EXPECT_EQ(reports, 1);
    player.stoppingTime = 0.0f;
    Step(2);
    player.stoppingTime = 0.5f;
    Step(2);
    EXPECT_EQ(reports, 2);
}

TEST_F(ShowerUnlockTest, OtherCollidersChangeNothingAndAPlayerWithoutMovementReArms) {
    game::TradeArea& shower = ShowerWithConfetti({50, 0, 0});
    game::ShowerUnlock& unlock = MakeUnlock(0, 7);
    unlock.AddLockTarget(&shower.GetGameObject());
    Step(1);
    int reports = 0;
    unlock.Setup([&] { ++reports; });
    stage_test::FakeAreaPlayer& player = MakePlayer({0, 0, 0});
    player.stoppingTime = 1.0f;
    Step(2);
    ASSERT_EQ(reports, 1);
    // A buddy in the zone changes nothing: still reported.
    MakeBuddy("Buddy", {0.2f, 0, 0}, 1.0f);
    Step(2);
    EXPECT_EQ(reports, 1);
    // A player-tagged collider without a movement controller re-arms the report.
    engine::GameObject* tagged = engine::GameObject::Create("Tagged");
    tagged->SetTag(game::GameConstants::PlayerTag());
    tagged->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    tagged->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // Each step it re-arms and the resting player reports again.
    Step(4);
    EXPECT_GE(reports, 2);
}

TEST_F(ShowerUnlockTest, AfterUnlockTheZonesAreSilentAndAResumedStageOpensTheTargetsWithoutConfetti) {
    game::TradeArea& shower = ShowerWithConfetti({50, 0, 0});
    game::ShowerUnlock& unlock = MakeUnlock(0, 7);
    unlock.AddLockTarget(&shower.GetGameObject());
    Step(1);
    int reports = 0;
    unlock.Setup([&] { ++reports; });
    unlock.ApplyInterruptionData(); // a fresh stage: stays locked
    EXPECT_TRUE(shower.IsLocked());
    unlock.Unlock();
    EXPECT_FALSE(shower.IsLocked());
    EXPECT_EQ(CountSound("play", game::SoundId::SE_UNLOCK_SHOWER), 1);
    EXPECT_TRUE(Store().GetStageData().ShowerUnlockHashSet().Contains(7));
    stage_test::FakeAreaPlayer& player = MakePlayer({0, 0, 0});
    player.stoppingTime = 1.0f;
    Step(5);
    EXPECT_EQ(reports, 0);

    // The resumed stage: the record holds uid 7.
    Store().MarkInterrupted();
    game::TradeArea& again = ShowerWithConfetti({80, 0, 0});
    game::ShowerUnlock& resumed = MakeUnlock(30, 7);
    resumed.AddLockTarget(&again.GetGameObject());
    Step(1);
    resumed.Setup([] {});
    EXPECT_TRUE(again.IsLocked());
    sounds.clear();
    resumed.ApplyInterruptionData();
    EXPECT_FALSE(again.IsLocked());
    EXPECT_EQ(CountSound("play", game::SoundId::SE_UNLOCK_SHOWER), 0);
}

TEST_F(ShowerUnlockTest, OnlyTheFirstLockableTargetDecidesWhetherTheUnlockIsOpen) {
    game::TradeArea& first = ShowerWithConfetti({50, 0, 0});
    game::TradeArea& second = ShowerWithConfetti({60, 0, 0});
    game::ShowerUnlock& unlock = MakeUnlock(0, 3);
    unlock.AddLockTarget(&first.GetGameObject());
    unlock.AddLockTarget(&second.GetGameObject());
    Step(1);
    int reports = 0;
    unlock.Setup([&] { ++reports; });
    first.UnlockByInitialize(); // the second stays locked
    stage_test::FakeAreaPlayer& player = MakePlayer({0, 0, 0});
    player.stoppingTime = 1.0f;
    Step(5);
    EXPECT_EQ(reports, 0);
    first.Lock();
    second.UnlockByInitialize();
    Step(2);
    EXPECT_EQ(reports, 1);
}

} // namespace
