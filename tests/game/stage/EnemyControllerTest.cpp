/*
 * Tests an enemy controller together with the model, view, movement and colliders it works with,
 * on a stage built by the shared fixture. A typical test builds the enemy, sets the game phase,
 * changes the player's body size or the model's level, then reports a hit and reads the outcome
 * from the model, the stage record, the drop list or the colliders. Where a test needs play, the
 * enemy is built first and the phase moves to Playing afterwards. The shared model accepts one
 * enemy at a time, so the loops that build several destroy each one and release the model before
 * the next.
 */
#include "game/stage/EnemyController.h"
#include "engine/core/Debug.h"
#include "game/save/StageEnums.h"
#include "game/stage/StageCharacters.h"
#include "game/stage/StagePlaceMarker.h"
#include "tests/game/stage/EnemyTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::EnemyState;

class EnemyControllerTest : public stage_test::EnemyFixture {};

TEST_F(EnemyControllerTest, BodySizeAndCollidersFollowTheLevel) {
    game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
    // Sizes 0.5 .. 2; level 2 has 40 % body size.
    Model().SetLevel(2);
    EXPECT_NEAR(enemy.View()->BodySize(), 1.1f, 1e-5f);
    auto* contact = enemy.GetGameObject().GetComponent<engine::SphereCollider>();
    auto* character = enemy.GetGameObject().GetComponent<engine::CharacterController>();
    EXPECT_NEAR(contact->Radius(), 0.77f, 1e-5f);
    EXPECT_NEAR(character->Radius(), 0.77f, 1e-5f);
    // The contact sphere was fetched before this change, so the same component has to be resized
    // in place: 2.0 * 0.7 = 1.4.
    Model().SetLevel(5);
    EXPECT_NEAR(enemy.View()->BodySize(), 2.0f, 1e-5f);
    EXPECT_NEAR(contact->Radius(), 1.4f, 1e-5f);
}

TEST_F(EnemyControllerTest, SetupEndsNormalAndStageStartWritesTheRecord) {
    // -1 is what the record holds for a dead enemy, so the 5 read below must have been written
    // after this line.
    Store().GetStageData().SetEnemyLevel(-1);
    game::EnemyController& enemy = MakeEnemy(1.0f, 2.0f);
    EXPECT_TRUE(enemy.IsSetUp());
    EXPECT_EQ(Model().GetState(), EnemyState::Normal);
    enemy.OnStageStart();
    EXPECT_EQ(Store().GetStageData().EnemyLevel(), 5);
    EXPECT_EQ(Store().GetStageData().EnemyPosition(), (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(enemy.GetBoundPower(), 5.0f);
}

// One row of the weakness table: the enemy's level, the player's body size, and the state expected
// once both are in place.
struct WeakCase {
    int32_t level;
    float playerSize;
    EnemyState expected;
};

// An enemy is weak when its body is at most 0.5 times the player's, equality included. At level 5
// the body is 2.0: a player of 4.0 gives a limit of 2.0 and a weak enemy, while 3.9 gives 1.95 and
// leaves it normal.
TEST_F(EnemyControllerTest, WeakWhenTheBodyIsAtMostTheWeakShareOfThePlayers) {
    game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
    // Body sizes: level 1 0.8, level 2 1.1, level 5 2.0; weak factor 0.5.
    const WeakCase cases[] = {
        {5, 1.0f, EnemyState::Normal}, {5, 4.0f, EnemyState::Weak},   {5, 3.9f, EnemyState::Normal},
        {2, 2.2f, EnemyState::Weak},   {2, 2.0f, EnemyState::Normal}, {1, 1.6f, EnemyState::Weak},
    };
    for (const WeakCase& c : cases) {
        // A player of 1.0 gives a limit of 0.5, below the smallest body in the table (0.8), so
        // each row starts from a normal enemy whatever the row before left behind.
        BodySize().Set(1.0f);
        Model().SetLevel(c.level);
        BodySize().Set(c.playerSize);
        EXPECT_EQ(Model().GetState(), c.expected) << c.level << " " << c.playerSize;
    }
    // A shrinking player makes a weak enemy normal again; a level drop re-tests it.
    BodySize().Set(4.0f);
    Model().SetLevel(5);
    EXPECT_EQ(Model().GetState(), EnemyState::Weak);
    BodySize().Set(1.0f);
    EXPECT_EQ(Model().GetState(), EnemyState::Normal);
    BodySize().Set(2.5f);
    EXPECT_EQ(Model().GetState(), EnemyState::Normal);
    Model().AddHp(-50.0f); // level 4: body 1.7 <= 1.25? no
    EXPECT_EQ(Model().GetLevel(), 4);
    EXPECT_EQ(Model().GetState(), EnemyState::Normal);
    Model().SetLevel(2);
    // Level 2 has 20 HP, so this reaches exactly 0 and drops a level. The player's size does not
    // change here, so the level change alone has to trigger the new weakness test.
    Model().AddHp(-20.0f); // level 1: body 0.8 <= 1.25
    EXPECT_EQ(Model().GetState(), EnemyState::Weak);
    (void)enemy;
}

// A player's hit kills a weak enemy at once, however much HP it has left. The whole reward arrives
// as one drop entry, and since its coin count is random only the bounds are checked.
TEST_F(EnemyControllerTest, KilledWhileWeakDuringPlayDropsThreeToFiveCoinsWorthTen) {
    game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
    Enemies().StageProgressData().SetPhase(game::GamePhase::Playing);
    BodySize().Set(5.0f);
    ASSERT_TRUE(Model().IsWeak());
    Enemies().DirtTankData().AddLoad(100.0f); // a full tank does not save a weak enemy
    enemy.OnPlayerHited({0.0f, 0.5f, 0.0f});
    EXPECT_TRUE(Model().IsDead());
    EXPECT_EQ(Store().GetStageData().EnemyLevel(), -1);
    ASSERT_EQ(Drops().drops.size(), 1u);
    const auto& drop = Drops().drops[0];
    EXPECT_EQ(drop.kind, game::DropCurrency::Money);
    EXPECT_EQ(drop.value, 10);
    EXPECT_GE(drop.count, 3);
    EXPECT_LE(drop.count, 5);
    EXPECT_FLOAT_EQ(drop.range, 0.2f);
    EXPECT_FLOAT_EQ(drop.directionY, 0.5f);
    // Dead is final: the player's growth and a buddy change nothing, the body is gone.
    BodySize().Set(0.1f);
    // A buddy's hit normally costs HP; on a dead enemy it must neither revive it nor add a second
    // drop.
    enemy.OnBuddyHited();
    EXPECT_TRUE(Model().IsDead());
    EXPECT_FALSE(enemy.GetGameObject().GetComponent<engine::SphereCollider>()->Enabled());
    EXPECT_FALSE(enemy.GetGameObject().GetComponent<engine::CharacterController>()->Enabled());
    EXPECT_EQ(enemy.Movement()->State(), game::EnemyMoveState::Dead);
    EXPECT_EQ(Drops().drops.size(), 1u);
}

// Collects the random coin count over 40 kills. If the three counts are equally likely, the chance
// that one of them never turns up is about 3 * (2/3)^40, or 3 in 10 million, so a failure points
// at the range and not at bad luck.
TEST_F(EnemyControllerTest, TheCoinCountCoversThreeToFive) {
    std::set<int32_t> counts;
    for (int run = 0; run < 40; ++run) {
        // The stage is set up before play starts.
        Enemies().StageProgressData().SetPhase(game::GamePhase::Initializing);
        game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
        Enemies().StageProgressData().SetPhase(game::GamePhase::Playing);
        BodySize().Set(5.0f);
        enemy.OnPlayerHited({});
        ASSERT_EQ(Drops().drops.size(), 1u);
        counts.insert(Drops().drops[0].count);
        Drops().drops.clear();
        engine::Object::Destroy(&enemy.GetGameObject());
        Step();
        // The model outlives the enemy object and serves every run, so it is left dead and without
        // an owner before the next enemy is built.
        Model().SetState(EnemyState::Dead);
        Model().Release(&enemy);
    }
    EXPECT_EQ(counts, (std::set<int32_t>{3, 4, 5}));
}

// The hit still kills in these phases, so the state change does not depend on the phase; the
// reward and the hiding of the body do.
TEST_F(EnemyControllerTest, ADeathOutsidePlayDropsNothing) {
    for (game::GamePhase phase : {game::GamePhase::CleanSweep, game::GamePhase::AdCleanSweep,
                                  game::GamePhase::StageClear, game::GamePhase::Initializing}) {
        // Goes back to Initializing for each build, so that setup runs under the same phase every
        // time and only the death happens in the phase being tested.
        Enemies().StageProgressData().SetPhase(game::GamePhase::Initializing);
        game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
        Enemies().StageProgressData().SetPhase(phase);
        BodySize().Set(5.0f);
        enemy.OnPlayerHited({});
        EXPECT_TRUE(Model().IsDead());
        EXPECT_TRUE(Drops().drops.empty()) << static_cast<int>(phase);
        // Outside play the body is not hidden either (the view reacts only during play).
        EXPECT_TRUE(enemy.GetGameObject().GetComponent<engine::SphereCollider>()->Enabled());
        engine::Object::Destroy(&enemy.GetGameObject());
        Step();
        Model().Release(&enemy);
    }
}

// A player's hit costs 3 HP (50 to 47) and nothing while the dirt tank is full. A buddy's hit
// costs 1 HP despite the full tank, and 1 again when the enemy is weak, where a player's hit would
// have killed it.
TEST_F(EnemyControllerTest, HitsOfANormalEnemy) {
    game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
    Enemies().StageProgressData().SetPhase(game::GamePhase::Playing);
    enemy.OnPlayerHited({});
    EXPECT_FLOAT_EQ(Model().GetHp(), 47.0f); // player hit damage 3
    Enemies().DirtTankData().AddLoad(100.0f);
    enemy.OnPlayerHited({});
    EXPECT_FLOAT_EQ(Model().GetHp(), 47.0f); // a full tank: shown, harmless
    enemy.OnBuddyHited();
    EXPECT_FLOAT_EQ(Model().GetHp(), 46.0f);
    // A buddy hurts a weak enemy too but never kills it.
    BodySize().Set(5.0f);
    ASSERT_TRUE(Model().IsWeak());
    enemy.OnBuddyHited();
    EXPECT_FLOAT_EQ(Model().GetHp(), 45.0f);
    EXPECT_TRUE(Model().IsWeak());
    EXPECT_TRUE(Drops().drops.empty());
}

// The first text has its two counts in falling order, the second has two fields where a valid text
// has three, and the third starts with a word. The death itself must go through in spite of the
// bad text.
TEST_F(EnemyControllerTest, BadRewardTextsAreLoggedAndDropNothing) {
    for (const char* reward : {"10,5,3", "10,3", "ten,3,5", ""}) {
        Enemies().StageProgressData().SetPhase(game::GamePhase::Initializing);
        game::WorldEnemyMasterRow row = WorldEnemy();
        row.EnemyRewardMoney = reward;
        game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f, row);
        Enemies().StageProgressData().SetPhase(game::GamePhase::Playing);
        BodySize().Set(5.0f);
        // Reset right before the hit, so the single error counted below is one logged by the kill
        // and not by setup.
        engine::Debug::ResetCounts();
        enemy.OnPlayerHited({});
        EXPECT_TRUE(Model().IsDead()) << reward;
        EXPECT_EQ(engine::Debug::ErrorCount(), 1) << reward;
        EXPECT_TRUE(Drops().drops.empty()) << reward;
        engine::Object::Destroy(&enemy.GetGameObject());
        Step();
        Model().Release(&enemy);
    }
}

// The first enemy keeps the model. The second one's setup logs one error and ends without taking
// it over, so later hits on the second have no effect on the shared state.
TEST_F(EnemyControllerTest, ASecondEnemyOnTheStageStaysIdleAndNeverPays) {
    game::EnemyController& first = MakeEnemy(0.0f, 0.0f);
    engine::Debug::ResetCounts();
    auto* marker = engine::GameObject::Create("Marker")->AddComponent<game::StagePlaceMarker>();
    marker->Set("Enemy", 13, {});
    game::EnemyController* second = game::StageCharacters::MakeEnemy(*marker, 0);
    second->SetParts(second->Movement(), second->View(), nullptr);
    engine::Task<> setup = second->SetupAsync(&Enemies(), WorldEnemy(), {});
    Step();
    EXPECT_EQ(engine::Debug::ErrorCount(), 1);
    EXPECT_FALSE(second->IsSetUp());
    Enemies().StageProgressData().SetPhase(game::GamePhase::Playing);
    // Makes the shared model weak, so a hit that did get through from the second enemy would kill
    // and show up in the state below.
    BodySize().Set(5.0f);
    second->OnPlayerHited({});
    EXPECT_TRUE(Model().IsWeak()); // the idle one does not touch the model
    first.OnPlayerHited({});
    EXPECT_EQ(Drops().drops.size(), 1u);

    const game::StagePlaceMarker* markers[] = {marker, marker};
    engine::Debug::ResetCounts();
    // The same marker listed twice counts as two: the count goes by entries, and more than one
    // enemy marker logs a single error.
    EXPECT_EQ(game::StageCharacters::CountEnemyMarkers({markers[0], markers[1]}), 2);
    EXPECT_EQ(engine::Debug::ErrorCount(), 1);
}

TEST_F(EnemyControllerTest, ThePositionFollowsTheEnemyEachFrameItMoves) {
    game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
    std::vector<engine::Vector3> seen;
    auto sub = Model().ObservePosition().Subscribe([&](const engine::Vector3& p) { seen.push_back(p); });
    // Lets the enemy report its starting place first, so the values checked below come from the
    // move.
    Step(3);
    enemy.GetTransform().SetPosition({3.0f, 0.0f, -1.0f});
    Step(3);
    EXPECT_EQ(Store().GetStageData().EnemyPosition(), (engine::Vector3{3.0f, 0.0f, -1.0f}));
    ASSERT_FALSE(seen.empty());
    // The head, above the body by its scaled offset.
    EXPECT_FLOAT_EQ(seen.back().x, 3.0f);
    EXPECT_GT(seen.back().y, 1.0f);
    EXPECT_FLOAT_EQ(seen.back().z, -1.0f);
    sub.Dispose();
}

} // namespace

namespace {

// Finds an effect by the name of its game object among the enemy's children. Gives null when no
// child has that name, so callers assert on the result before using it.
game::ParticleController* Effect(game::EnemyController& enemy, const char* name) {
    for (auto* p : enemy.GetGameObject().GetComponentsInChildren<game::ParticleController>(true))
        if (p->GetGameObject().Name() == name) return p;
    return nullptr;
}

TEST_F(EnemyControllerTest, TheLevelDownEffectPlaysOnlyDuringPlay) {
    game::EnemyController& enemy = MakeEnemy(0.0f, 0.0f);
    game::ParticleController* levelDown = Effect(enemy, "LevelDown");
    ASSERT_NE(levelDown, nullptr);
    Model().SetLevel(3); // a resumed stage's restore: silent
    EXPECT_FALSE(levelDown->IsPlaying());
    Enemies().StageProgressData().SetPhase(game::GamePhase::Playing);
    // Level 3 has 30 HP, so this drops the enemy to level 2. It is the same kind of level change
    // as the silent one above, with only the phase different.
    Model().AddHp(-30.0f);
    EXPECT_EQ(Model().GetLevel(), 2);
    EXPECT_TRUE(levelDown->IsPlaying());
    // A hit shows its effect at the hit point.
    game::ParticleController* hit = Effect(enemy, "Hit");
    ASSERT_NE(hit, nullptr);
    enemy.OnPlayerHited({0.5f, 0.25f, 0.0f});
    EXPECT_TRUE(hit->IsPlaying());
    EXPECT_EQ(hit->GetTransform().Position(), (engine::Vector3{0.5f, 0.25f, 0.0f}));
}

} // namespace
