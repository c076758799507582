// The buddy manager and the buddy controller: the count from the buddy talent, one spawn per
// second of game time, the list never above the count, spawns that end outside play, the
// trades of the tanks, the sweep, the shower unlock and the appear puff; and the tank cycle
// of one buddy (clean, full, head for the nearest trade area, trade, clean again).

#include "game/player/BuddySlimeManager.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/GameClock.h"
#include "game/common/MathUtil.h"
#include "game/common/RouteRelayPoint.h"
#include "game/player/BuddySlimeController.h"
#include "game/player/BuddySlimeMovement.h"
#include "game/player/BuddySlimeTemplate.h"
#include "game/player/BuddySlimeView.h"
#include "game/player/CleanerObject.h"
#include "game/player/PlayerController.h"
#include "game/player/Talent.h"
#include "game/save/BuddyTankModel.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "game/save/UserDataNeighbours.h"
#include "game/services/ParticleController.h"
#include "tests/game/player/BuddyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;
using game::BuddySlimeController;
using game::BuddySlimeManager;
using game::BuddySlimeState;
using game::GamePhase;

// The buddy talent with rates a test chooses.
class RateTalent final : public game::Talent {
public:
    // The table is moved into the talent, and GetLevelTable hands out a reference to that copy, so
    // the reference is good for as long as the talent lives.
    explicit RateTalent(std::vector<game::TalentLevelEntry> table)
        : Talent(game::TalentKind::Buddy, 1), _table(std::move(table)) {}
    const std::vector<game::TalentLevelEntry>& GetLevelTable() const override { return _table; }

private:
    std::vector<game::TalentLevelEntry> _table;
};

// Gives the user data a buddy talent with known rates, then a ground and two trade areas. A test
// calls MakeManager, sets the phase to Playing and steps; the manager is not made here because
// some tests must register a prefab or set the status first.
class BuddySlimeManagerTest : public player_test::BuddyFixture {
protected:
    BuddySlimeManagerTest() {
        game::UserDataNeighbours neighbours = game::UserDataNeighbours::Registered();
        // The earlier factory is copied out before it is replaced, because the new one hands every
        // kind but Buddy on to it.
        auto make = neighbours.MakeTalent;
        neighbours.MakeTalent = [make](game::TalentKind kind) -> std::unique_ptr<game::ITalent> {
            // Levels count from 1: level 1 has rate 0, level 2 has 2.9, level 3 has 1.5 and level
            // 4 has 4.2. Level 3 lies below level 2 so that a test can lower the count through the
            // talent.
            if (kind == game::TalentKind::Buddy)
                return std::make_unique<RateTalent>(
                    std::vector<game::TalentLevelEntry>{{0.0f, 0}, {2.9f, 0}, {1.5f, 0}, {4.2f, 0}});
            return make(kind);
        };
        game::UserDataNeighbours::Register(std::move(neighbours));
        game::BuddySlimeTemplate::EnsureRegistered();
        MakeGround();
        // The areas mirror each other across x = 0, so the sign of a buddy's x tells which one is
        // nearer.
        stage.tradeAreas = {{6, 0, 0}, {-6, 0, 0}};
    }

    // The cast relies on the factory above, whose RateTalent derives from game::Talent.
    game::Talent& BuddyTalent() { return *dynamic_cast<game::Talent*>(User().BuddyTalent()); }
    void SetPhase(GamePhase phase) { User().StageProgressData().SetPhase(phase); }

    // Sets the level first, then builds the player, because Setup takes it by reference. The trade
    // listener is added before Setup, so trades records every trade from the start. The phase is
    // left alone: nothing spawns until the test sets Playing. The default level 1 has rate 0 and
    // so allows no buddy.
    BuddySlimeManager& MakeManager(int level = 1) {
        BuddyTalent().SetLevel(level);
        GameObject* playerObject = GameObject::Create("Player");
        playerObject->GetTransform().SetPosition({0, 0.3f, 0});
        player = playerObject->AddComponent<game::PlayerController>();
        GameObject* go = GameObject::Create("Buddies");
        manager = go->AddComponent<BuddySlimeManager>();
        manager->OnTradeEvent.Add(*manager,
                                  [this](int32_t area, float amount) { trades.emplace_back(area, amount); });
        manager->Setup(&User(), game::WorldMasterRow{}, stage, *player);
        return *manager;
    }

    // Play on awake is off, so a playing puff means that something started it. Both components
    // must be on the object before ResetFromOwnObject.
    game::ParticleController& MakePuff() {
        GameObject* go = GameObject::Create("Puff");
        go->AddComponent<engine::ParticleSystem>()->SetPlayOnAwake(false);
        auto* puff = go->AddComponent<game::ParticleController>();
        puff->ResetFromOwnObject();
        return *puff;
    }

    game::PlayerController* player = nullptr;
    BuddySlimeManager* manager = nullptr;
    std::vector<std::pair<int32_t, float>> trades;
};

// Rounding would give 3 for 2.9 and 2 for 1.5, so these two rates tell truncation apart from it.
// The level changes after Setup, which shows that MaxCount follows the talent's present level and
// not one read at set-up.
TEST_F(BuddySlimeManagerTest, CountIsTheBaseRateTruncated) {
    BuddySlimeManager& m = MakeManager(2);
    EXPECT_EQ(m.MaxCount(), 2); // 2.9
    BuddyTalent().SetLevel(4);
    EXPECT_EQ(m.MaxCount(), 4); // 4.2
    BuddyTalent().SetLevel(3);
    EXPECT_EQ(m.MaxCount(), 1); // 1.5
}

TEST_F(BuddySlimeManagerTest, NothingSpawnsOutsidePlay) {
    BuddySlimeManager& m = MakeManager(2);
    // 130 frames are a little over two seconds, time for more than one spawn if the timer ran
    // outside play.
    Step(130);
    EXPECT_EQ(m.BuddyCount(), 0);
    SetPhase(GamePhase::Playing);
    Step(2); // the spawn starts at once; the object arrives with the next frame
    EXPECT_EQ(m.BuddyCount(), 1);
}

TEST_F(BuddySlimeManagerTest, TwoBuddiesAtZeroAndOneSecondAndALowerRateDestroysTheSecond) {
    MakeWall({0, 0.5f, 3}, {6, 1, 0.2f});
    MakeRelayPoint({-4, 0, 1});
    MakeRelayPoint({-4, 0, 5});
    MakeRelayPoint({4, 0, 1});
    MakeRelayPoint({4, 0, 5});
    BuddySlimeManager& m = MakeManager(2);
    SetPhase(GamePhase::Playing);
    // The frames in which a spawn started (the loading one counts at once).
    std::vector<int> spawnFrames;
    for (int frame = 0; frame < 64 * 4; ++frame) {
        // A buddy counts as loading first and joins the list later. The sum of both therefore
        // rises once for a spawn, in the frame it starts, and does not rise again when the object
        // arrives.
        const int before = m.BuddyCount() + m.LoadingCount();
        Step();
        if (m.BuddyCount() + m.LoadingCount() > before) spawnFrames.push_back(frame);
        EXPECT_LE(m.BuddyCount() + m.LoadingCount(), m.MaxCount());
    }
    EXPECT_EQ(spawnFrames, (std::vector<int>{0, 64})); // at once, then one second of game time later
    // A copy of the list, so that the pointers can still be compared after the manager has dropped
    // the second buddy.
    const std::vector<BuddySlimeController*> two = m.Buddies();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->GetGameObject().Name(), "BuddySlime0");
    EXPECT_EQ(two[1]->GetGameObject().Name(), "BuddySlime1");
    for (BuddySlimeController* buddy : two)
        EXPECT_EQ(buddy->Movement()->State(), BuddySlimeState::Searching);

    // The Ref is taken while the buddy lives and reads null once it is destroyed, which the raw
    // pointer in two could not show.
    engine::Ref<BuddySlimeController> second = two[1];
    BuddyTalent().SetLevel(3); // 1.5
    EXPECT_EQ(m.MaxCount(), 1);
    // The list is already shorter before any step; the object itself is checked after the next
    // one.
    ASSERT_EQ(m.Buddies().size(), 1u);
    EXPECT_EQ(m.Buddies()[0], two[0]);
    Step();
    EXPECT_EQ(second.Get(), nullptr);
    // Two more spawn intervals pass, so a timer that ignored the lower count would have added a
    // buddy again.
    Step(64 * 2);
    EXPECT_EQ(m.BuddyCount(), 1);
}

TEST_F(BuddySlimeManagerTest, LoweringTheCountFromFourToOneKeepsTheFirst) {
    BuddySlimeManager& m = MakeManager(4);
    SetPhase(GamePhase::Playing);
    // Spawns come at about 0, 1, 2 and 3 seconds, so a limit of five seconds leaves room to load
    // the fourth.
    ASSERT_TRUE(StepUntil([&] { return m.BuddyCount() == 4; }, 64 * 5));
    const std::vector<BuddySlimeController*> four = m.Buddies();
    std::vector<engine::Ref<BuddySlimeController>> refs(four.begin(), four.end());
    // Sets the count directly, without going through the talent. The buddies after the first are
    // the ones that go, so the order of the list decides who stays.
    m.SetBuddyMaxCount(1);
    Step();
    EXPECT_EQ(refs[0].Get(), four[0]);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(refs[static_cast<std::size_t>(i)].Get(), nullptr) << i;
    EXPECT_EQ(m.BuddyCount(), 1);
    // Raising it again lets the timer fill the gap.
    m.SetBuddyMaxCount(2);
    // 70 frames are one interval of 64 and a few more for loading, so the gap has to be filled by
    // the next spawn that is due.
    EXPECT_TRUE(StepUntil([&] { return m.BuddyCount() == 2; }, 70));
}

TEST_F(BuddySlimeManagerTest, ABuddyWhoseSetUpEndsOutsidePlayStaysIn) {
    const std::string address = "Test/BuddyEndingPlay";
    // The phase changes while the prefab is being built. The spawn thus starts in play and its
    // set-up ends in StageClear, a moment that stepping from outside could not hit reliably.
    engine::AssetRegistry::RegisterPrefab(address, [this](engine::Transform* parent) {
        GameObject* go = game::BuddySlimeTemplate::Build(parent);
        SetPhase(GamePhase::StageClear);
        return go;
    });
    BuddySlimeManager& m = MakeManager(2);
    m.SetBuddyAddress(address);
    SetPhase(GamePhase::Playing);
    // Over two seconds pass although the count allows two, so a single buddy also shows that no
    // second spawn started after play ended.
    Step(130);
    ASSERT_EQ(m.BuddyCount(), 1);
    BuddySlimeController& buddy = *m.Buddies()[0];
    EXPECT_TRUE(buddy.IsSetUp());
    // The buddy is set up and listed but was not sent out: without the appear jump its state stays
    // Initializing.
    EXPECT_EQ(buddy.Movement()->State(), BuddySlimeState::Initializing);
}

TEST_F(BuddySlimeManagerTest, ACountThatDropsWhileABuddyLoadsIsNeverExceeded) {
    const std::string address = "Test/BuddyWhileCountDrops";
    // The lambda uses the member manager because m does not exist yet. It runs when a spawn loads
    // the prefab, and by then MakeManager has set the member.
    engine::AssetRegistry::RegisterPrefab(address, [this](engine::Transform* parent) {
        manager->SetBuddyMaxCount(0);
        return game::BuddySlimeTemplate::Build(parent);
    });
    BuddySlimeManager& m = MakeManager(2);
    m.SetBuddyAddress(address);
    SetPhase(GamePhase::Playing);
    Step(3);
    // The object was built while the count was already 0, so it must not join the list. The
    // loading count has to fall back as well, or the lost spawn would go on taking up a place.
    EXPECT_EQ(m.BuddyCount(), 0);
    EXPECT_EQ(m.LoadingCount(), 0);
}

TEST_F(BuddySlimeManagerTest, AnObjectWithoutABuddyControllerAddsNoBuddy) {
    const std::string address = "Test/NotABuddy";
    int made = 0;
    // Counts the builds, because a failed spawn shows up neither in BuddyCount nor in the list.
    engine::AssetRegistry::RegisterPrefab(address, [&made](engine::Transform* parent) {
        ++made;
        return GameObject::Create("NotABuddy", parent);
    });
    BuddySlimeManager& m = MakeManager(2);
    m.SetBuddyAddress(address);
    SetPhase(GamePhase::Playing);
    Step(2);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(m.BuddyCount(), 0);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    // The first spawn starts in frame 0, so the next is due in frame 64, which is the 65th step. 2
    // + 62 steps stop one short of it. A failed spawn is therefore tried again, but at the pace of
    // the timer and not every frame.
    Step(62); // 64 frames: the second spawn is due a second after the first
    EXPECT_EQ(made, 1);
    Step();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(m.BuddyCount(), 0);
}

TEST_F(BuddySlimeManagerTest, TradeRestAllReportsEachLoadedBuddyOnceAtAreaZero) {
    BuddySlimeManager& m = MakeManager(2);
    SetPhase(GamePhase::Playing);
    ASSERT_TRUE(StepUntil([&] { return m.BuddyCount() == 2; }, 70));
    // Loads the second buddy and leaves the first one empty, so the single trade below shows that
    // an empty tank is passed over.
    m.Buddies()[1]->Tank()->AddLoad(0.25f);
    trades.clear();
    m.TradeRestAll();
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_EQ(trades[0].first, 0);
    EXPECT_FLOAT_EQ(trades[0].second, 0.25f);
    EXPECT_FALSE(m.Buddies()[1]->CanTrade());
    // The first call emptied the tank, so a second call has nothing left to report.
    m.TradeRestAll();
    EXPECT_EQ(trades.size(), 1u);
}

TEST_F(BuddySlimeManagerTest, TheSweepClearsEveryBuddyAndStopsTheSpawns) {
    BuddySlimeManager& m = MakeManager(4);
    SetPhase(GamePhase::Playing);
    // Waits until the first buddy has landed and is searching. The timer goes on in the meantime,
    // so later buddies can be anywhere between loading and landing when the sweep comes.
    ASSERT_TRUE(StepUntil([&] { return m.BuddyCount() == 1; }, 5));
    ASSERT_TRUE(
        StepUntil([&] { return m.Buddies()[0]->Movement()->State() == BuddySlimeState::Searching; }, 200));
    const int count = m.BuddyCount();
    SetPhase(GamePhase::AdCleanSweep);
    for (BuddySlimeController* buddy : m.Buddies()) {
        // The first buddy is known to be searching, so the sweep moves it on at once, with no step
        // in between.
        if (buddy == m.Buddies()[0]) {
            EXPECT_EQ(buddy->Movement()->State(), BuddySlimeState::StageCleared);
        } else {
            // Still jumping: it lands straight into the final state.
            EXPECT_TRUE(buddy->Movement()->IsSwept());
        }
    }
    // Three seconds cover three spawn intervals and give the buddies still in the air time to
    // land.
    Step(64 * 3);
    EXPECT_EQ(m.BuddyCount(), count);
    for (BuddySlimeController* buddy : m.Buddies()) {
        // One still loading at the sweep never comes out.
        const BuddySlimeState state = buddy->Movement()->State();
        EXPECT_TRUE(state == BuddySlimeState::StageCleared || state == BuddySlimeState::Initializing);
    }
}

TEST_F(BuddySlimeManagerTest, ThePuffOfABuddyOfBodyScaleOneIsDrawnAtThree) {
    game::ParticleController& puff = MakePuff();
    // The size is set before any buddy spawns, since the puff takes its scale from the body of the
    // buddy that appears.
    User().BuddySlimeStatus().SetSize(1.0f);
    BuddySlimeManager& m = MakeManager(2);
    m.SetAppearParticle(&puff);
    SetPhase(GamePhase::Playing);
    // BuddyCount is tested first, so Buddies()[0] is not read from an empty list.
    ASSERT_TRUE(StepUntil([&] { return m.BuddyCount() == 1 && m.Buddies()[0]->IsSetUp(); }, 10));
    EXPECT_EQ(puff.GetTransform().LocalScale(), (Vector3{3, 3, 3}));
    // This is where MakeManager put the player: the puff plays at the spot the buddies come out
    // of.
    EXPECT_EQ(puff.GetTransform().Position(), (Vector3{0, 0.3f, 0}));
    EXPECT_TRUE(puff.IsPlaying());
}

TEST_F(BuddySlimeManagerTest, AShowerUnlockGivesEveryBuddyTheNewTradeAreas) {
    BuddySlimeManager& m = MakeManager(2);
    SetPhase(GamePhase::Playing);
    ASSERT_TRUE(StepUntil([&] { return m.BuddyCount() == 2; }, 70));
    // The second buddy started a second after the first, so once it is searching the first one is
    // out too and can take a load.
    ASSERT_TRUE(
        StepUntil([&] { return m.Buddies()[1]->Movement()->State() == BuddySlimeState::Searching; }, 200));
    BuddySlimeController& heading = *m.Buddies()[0];
    // Adding the whole capacity fills the tank exactly, and the change of state follows within the
    // call, without a step.
    heading.Tank()->AddLoad(heading.Tank()->GetCapacity());
    ASSERT_EQ(heading.Movement()->State(), BuddySlimeState::TowardsTarget);
    const Vector3 target = heading.Movement()->TargetPosition();
    // Changing the stage's list alone tells nobody; the notification below makes the manager pass
    // the new areas on.
    stage.tradeAreas = {{0, 0, 9}, {6, 0, 0}, {-6, 0, 0}};
    User().StageProgressData().NotifyShowerUnlocked();
    for (BuddySlimeController* buddy : m.Buddies())
        EXPECT_EQ(buddy->TradeAreaPositions(), stage.tradeAreas);
    // A buddy already under way keeps its target, although its own list of areas has been
    // replaced.
    EXPECT_EQ(heading.Movement()->TargetPosition(), target);
}

// ---- one buddy's tank ----

class BuddyTankCycleTest : public BuddySlimeManagerTest {
protected:
    // Level 2 would allow two buddies, so the count is cut to 1 before play starts. The checks are
    // EXPECT because an ASSERT returns void and cannot be used in a function that returns a value.
    BuddySlimeController& OneBuddy() {
        BuddySlimeManager& m = MakeManager(2);
        m.SetBuddyMaxCount(1);
        SetPhase(GamePhase::Playing);
        EXPECT_TRUE(StepUntil([&] { return m.BuddyCount() == 1; }, 5));
        BuddySlimeController& buddy = *m.Buddies()[0];
        EXPECT_TRUE(StepUntil([&] { return buddy.Movement()->State() == BuddySlimeState::Searching; }, 200));
        return buddy;
    }
};

TEST_F(BuddyTankCycleTest, CapacityAtAppearIsAFifthOfTheCleanCapacity) {
    BuddySlimeController& buddy = OneBuddy();
    const float expected = 0.2f * User().CleanCapacityTalent()->GetValue();
    EXPECT_FLOAT_EQ(buddy.Tank()->GetCapacity(), expected);
    // A capacity set later on the shared status also reaches a buddy that is already out.
    User().BuddySlimeStatus().SetCapacity(7.0f);
    EXPECT_FLOAT_EQ(buddy.Tank()->GetCapacity(), 7.0f);
}

TEST_F(BuddyTankCycleTest, CleanedPointsFillTheTankAtTheWorldsDirtRate) {
    game::WorldMasterRow row;
    row.DirtRate = 0.5f;
    // Builds the buddy without a manager, because MakeManager passes a default master row and this
    // test needs its own dirt rate.
    GameObject* go = game::BuddySlimeTemplate::Build(nullptr);
    auto* buddy = go->GetComponent<BuddySlimeController>();
    engine::Task<> setup = buddy->SetupAsync(&User(), row, {0, 0.3f, 0}, {0, 0, 1}, {}, {});
    // The set-up is a task that finishes over frames, so the tank and the cleaner are used after
    // it has completed.
    ASSERT_TRUE(StepUntil([&] { return setup.IsCompleted(); }));
    // 6 cleaned points at a dirt rate of 0.5 make a load of 3.
    buddy->Cleaner()->OnClean(6);
    EXPECT_FLOAT_EQ(buddy->Tank()->GetLoad(), 3.0f);
}

TEST_F(BuddyTankCycleTest, AFullTankHeadsForTheNearestTradeAreaAndAnEmptyOneSearchesAgain) {
    BuddySlimeController& buddy = OneBuddy();
    game::BuddyTankModel& tank = *buddy.Tank();
    tank.SetCapacity(2.0f);
    // Half full, 1 of 2: the buddy goes on searching and cleaning, and the view shows a dirt ratio
    // of 0.5.
    tank.AddLoad(1.0f);
    EXPECT_EQ(buddy.Movement()->State(), BuddySlimeState::Searching);
    EXPECT_TRUE(buddy.Cleaner()->CanClean());
    EXPECT_FLOAT_EQ(buddy.View()->DirtRatio(), 0.5f);
    tank.AddLoad(1.0f); // exactly full
    EXPECT_EQ(buddy.Movement()->State(), BuddySlimeState::TowardsTarget);
    const Vector3 position = buddy.GetTransform().Position();
    // The buddy may have landed on either side of x = 0. Exactly at 0 both areas are equally far,
    // and the first in the list is expected.
    const Vector3 nearest = position.x >= 0 ? Vector3{6, 0, 0} : Vector3{-6, 0, 0};
    EXPECT_EQ(buddy.Movement()->TargetPosition(), nearest);
    EXPECT_FALSE(buddy.Cleaner()->CanClean());
    // Heading for a trade gives up the floor the buddy was after; -1 stands for no floor.
    EXPECT_EQ(buddy.Movement()->TargetFloorIndex(), -1);
    tank.AddLoad(-2.0f); // exactly empty
    EXPECT_EQ(buddy.Movement()->State(), BuddySlimeState::Searching);
    EXPECT_TRUE(buddy.Cleaner()->CanClean());
}

TEST_F(BuddyTankCycleTest, ATradeAreaEmptiesAFullTankInTwoAndAHalfSecondsOfGameTime) {
    BuddySlimeController& buddy = OneBuddy();
    game::BuddyTankModel& tank = *buddy.Tank();
    tank.SetCapacity(4.0f);
    tank.AddLoad(4.0f);
    trades.clear();
    int steps = 0;
    game::GameClock::SetPause(true);
    // The traded amount follows the game clock's delta, which is 0 during a pause.
    buddy.OnTradeArea(1); // paused: nothing leaves the tank
    EXPECT_FLOAT_EQ(tank.GetLoad(), 4.0f);
    game::GameClock::SetPause(false);
    // One frame gives the resumed clock a delta again, and clearing the list drops whatever the
    // earlier call reported, so the total below counts the loop alone.
    Step();
    trades.clear();
    // The limit of 400 ends the loop even if the tank never runs empty.
    while (buddy.CanTrade() && steps < 400) {
        buddy.OnTradeArea(1);
        ++steps;
        Step();
    }
    // 2.5 s times 64 frames is 160, so each step moves about 4 / 160 = 0.025 of load.
    EXPECT_EQ(steps, 160); // 2.5 s at 64 frames a second
    ASSERT_FALSE(trades.empty());
    float total = 0.0f;
    for (const auto& [area, amount] : trades) {
        EXPECT_EQ(area, 1);
        total += amount;
    }
    // The total is the sum of many small floats, hence the tolerance.
    EXPECT_NEAR(total, 4.0f, 1e-4f);
    EXPECT_EQ(buddy.Movement()->State(), BuddySlimeState::Searching);
    const std::size_t before = trades.size();
    buddy.OnTradeArea(1); // empty: nothing happens
    EXPECT_EQ(trades.size(), before);
    EXPECT_FALSE(buddy.CanTrade());
}

TEST_F(BuddyTankCycleTest, TheBuddyTradesThroughItsCleanerSphereOnly) {
    BuddySlimeController& buddy = OneBuddy();
    const engine::Collider* sphere = buddy.Cleaner()->SphereCollider();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(buddy.TradesThrough(*sphere));
    // The CharacterController is a collider too, so TradesThrough has to tell the buddy's body
    // from its cleaning sphere.
    auto* controller = buddy.GetGameObject().GetComponent<engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(buddy.TradesThrough(*controller));
}

} // namespace

namespace {

// Stands in for the stage's floors and trade areas: a buddy whose cleaner may clean near a dirt
// point cleans one point a frame; one near a trade point trades one step a frame.
class StageStandIn final : public engine::Behaviour {
public:
    // Update dereferences both pointers, so stage and manager must be set before the first step
    // after the component is added.
    player_test::BuddyTestStage* stage = nullptr;
    BuddySlimeManager* manager = nullptr;
    std::vector<Vector3> tradePoints;
    int cleaned = 0;

protected:
    void Update() override {
        for (BuddySlimeController* buddy : manager->Buddies()) {
            const Vector3 p = buddy->GetTransform().Position();
            for (const Vector3& d : stage->dirt) {
                // CanClean is asked again for each point, because the OnClean before may have
                // filled the tank. The distance ignores height.
                if (game::MathUtil::DistanceXZ(p, d) < 0.6f && buddy->Cleaner()->CanClean()) {
                    buddy->Cleaner()->OnClean(1);
                    ++cleaned;
                }
            }
            for (std::size_t i = 0; i < tradePoints.size(); ++i) {
                // Areas are numbered from 1 here: tradePoints[0] is reported as area 1.
                if (game::MathUtil::DistanceXZ(p, tradePoints[i]) < 1.0f && buddy->CanTrade())
                    buddy->OnTradeArea(static_cast<int32_t>(i) + 1);
            }
        }
    }
};

TEST_F(BuddySlimeManagerTest, TwoBuddiesCleanBehindAWallAndTradeAtTheNearestOpenArea) {
    // The wall spans x from -3 to 3 at z = 3. The relay points stand at x = -4 and 4, clear of its
    // ends, before and behind it. The four links form a ring, so a buddy can go round either end.
    MakeWall({0, 0.5f, 3}, {6, 1, 0.2f});
    game::RouteRelayPoint* a = MakeRelayPoint({-4, 0, 1});
    game::RouteRelayPoint* b = MakeRelayPoint({-4, 0, 5});
    game::RouteRelayPoint* c = MakeRelayPoint({4, 0, 1});
    game::RouteRelayPoint* d = MakeRelayPoint({4, 0, 5});
    Link(a, b);
    Link(c, d);
    Link(a, c);
    Link(b, d);
    stage.dirt = {{0, 0, 7}};
    // The open areas: the nearer one in front of the wall, a far one off to the side.
    stage.tradeAreas = {{0, 0, -3}, {-30, 0, -3}};

    // Repeats the steps of MakeManager by hand, because Setup needs a row with a dirt rate of 1
    // here.
    BuddyTalent().SetLevel(2); // 2.9: two buddies
    GameObject* playerObject = GameObject::Create("Player");
    playerObject->GetTransform().SetPosition({0, 0.3f, 0});
    player = playerObject->AddComponent<game::PlayerController>();
    manager = GameObject::Create("Buddies")->AddComponent<BuddySlimeManager>();
    manager->OnTradeEvent.Add(*manager,
                              [this](int32_t area, float amount) { trades.emplace_back(area, amount); });
    game::WorldMasterRow row;
    row.DirtRate = 1.0f;
    manager->Setup(&User(), row, stage, *player);
    auto* standIn = GameObject::Create("StageStandIn")->AddComponent<StageStandIn>();
    standIn->stage = &stage;
    standIn->manager = manager;
    // The far area gets no trade point. A buddy that chose it would never empty its tank, and the
    // wait below would run out.
    standIn->tradePoints = {stage.tradeAreas[0]};
    SetPhase(GamePhase::Playing);

    // Each buddy's farthest step to either side of the wall and whether it got behind it.
    std::vector<float> widest(2, 0.0f);
    std::vector<bool> behind(2, false);
    std::vector<int> tradeFrames(2, 0);
    const bool done = StepUntil(
        [&] {
            const std::vector<BuddySlimeController*> buddies = manager->Buddies();
            for (std::size_t i = 0; i < buddies.size() && i < 2; ++i) {
                const Vector3 p = buddies[i]->GetTransform().Position();
                widest[i] = std::max(widest[i], std::fabs(p.x));
                // The wall is at z = 3, so past 4 the buddy is clearly behind it. The flag stays
                // set after the buddy has come back.
                behind[i] = behind[i] || p.z > 4.0f;
                if (buddies[i]->CanTrade() && game::MathUtil::DistanceXZ(p, stage.tradeAreas[0]) < 1.0f)
                    ++tradeFrames[i];
            }
            // Both buddies must have traded and be empty again. The size is tested before buddies
            // is indexed.
            return tradeFrames[0] > 0 && tradeFrames[1] > 0 && buddies.size() == 2 &&
                   !buddies[0]->CanTrade() && !buddies[1]->CanTrade();
        },
        64 * 90);
    ASSERT_TRUE(done) << tradeFrames[0] << " " << tradeFrames[1];
    EXPECT_EQ(manager->BuddyCount(), 2);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(behind[i]) << i;
        // The wall ends at x = 3 on either side, so a buddy that reached the dirt without going
        // beyond 3 would have passed through it.
        EXPECT_GT(widest[i], 3.0f) << i; // round the wall's end, not through it
        // A full tank trades away in 2.5 s of game time.
        EXPECT_NEAR(tradeFrames[i], 160, 2) << i;
    }
    ASSERT_FALSE(trades.empty());
    for (const auto& [area, amount] : trades) {
        EXPECT_EQ(area, 1); // only the nearer area
        EXPECT_GE(amount, 0.0f);
    }
    EXPECT_GT(standIn->cleaned, 0);
    // Emptied, both go back to the dirt.
    for (BuddySlimeController* buddy : manager->Buddies())
        EXPECT_EQ(buddy->Movement()->State(), BuddySlimeState::Searching);
}

} // namespace
