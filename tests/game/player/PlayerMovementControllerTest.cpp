// The player slime's walk on the engine's character controller: the stick through the "Move"
// action, speed per talent value, the game clock's pause, the trade-area crawl, the dirty-object
// slow-down, the ground fall, turning, auto-move, and the enemy's knock-back and its phases.

#include "game/player/PlayerMovementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/InputActions.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/GameClock.h"
#include "game/player/FloorCleaner.h"
#include "game/player/SlimeContacts.h"
#include "game/player/Talent.h"
#include "game/save/UserData.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::PlayerMovementController;

// The frame length the expected distances are worked out with. One sixty-fourth is exact in
// binary, so 64 frames add up to one second without rounding.
constexpr float kDt = 1.0f / 64.0f;
constexpr int kGroundLayer = 9;

// The interface asks for no method here, so touching a component of this type is all that marks a
// trade area.
class TestTradeArea final : public engine::Behaviour, public game::ISlimeTradeArea {};

class TestDirtyObject final : public engine::Behaviour, public game::ISlimeDirtyObject {
public:
    bool dirty = true;
    bool IsExistsDirty() const override { return dirty; }
};

// Keeps each point it is told of, so the number of entries shows how often the slime reported a
// contact.
class TestEnemy final : public engine::Behaviour, public game::ISlimeEnemy {
public:
    float power = 1.0f;
    std::vector<Vector3> hits;
    float GetBoundPower() const override { return power; }
    void OnPlayerHited(Vector3 point) override { hits.push_back(point); }
};

// Builds a slime by hand and not from the template, so every size that the expected numbers depend
// on can be read in MakeSlime.
class PlayerMovementControllerTest : public player_test::SlimeFixture {
protected:
    PlayerMovementControllerTest() {
        game::GameClock::ResetPause();
        // The movement knows the ground by layer name, so the number used for the ground object
        // must carry that name before a slime walks on it.
        engine::Physics::SetLayerName(kGroundLayer, game::SlimeMovementController::GroundLayerName());
        LoadMasters();
    }
    ~PlayerMovementControllerTest() override {
        // The stick value lives in the input system and outlasts the test, so it is released here;
        // a tilt left over would move the next test's slime.
        Stick({0, 0});
        game::GameClock::ResetPause();
    }

    static void Stick(Vector2 v) {
        engine::InputSystem::SetControlValue(engine::InputSystem::LeftStickPath, v);
    }

    // A wide flat ground whose top is y = 0.
    static void MakeGround() {
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(kGroundLayer);
        // The box is 1 high and centred at -0.5, which puts its top at y = 0.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    }

    // A slime standing at position: controller, main sphere of radius 0.5, input, a turning child.
    PlayerMovementController& MakeSlime(Vector3 position = {0, 0.02f, 0}, bool start = true) {
        slime = GameObject::Create("Slime");
        slime->GetTransform().SetPosition(position);
        // This sphere belongs to the floor cleaner. The one added after the controller is the
        // slime's main sphere, the one the movement is given.
        cleanerSphere = slime->AddComponent<engine::SphereCollider>();
        cleanerSphere->SetIsTrigger(true);
        cleanerSphere->SetRadius(0.5f);
        controller = slime->AddComponent<engine::CharacterController>();
        controller->SetRadius(0.44f);
        controller->SetHeight(1.1f);
        controller->SetCenter({0, 0.55f, 0});
        sphere = slime->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.5f);
        auto* input = slime->AddComponent<engine::PlayerInput>();
        rotateTarget = &GameObject::Create("Root", &slime->GetTransform())->GetTransform();
        cleaner = slime->AddComponent<game::FloorCleaner>();
        cleaner->SetSphereCollider(cleanerSphere);
        auto* movement = slime->AddComponent<PlayerMovementController>();
        game::SlimeMovementController::References refs;
        refs.SelfTransform = &slime->GetTransform();
        refs.RotateTarget = rotateTarget;
        refs.SphereCollider = sphere;
        refs.PlayerInput = input;
        refs.CharacterController = controller;
        // The references go in before Setup and the stage start, so the movement has its
        // transforms, sphere, input and controller when those calls run.
        movement->SetReferences(refs);
        movement->Setup(&User(), true, {});
        // With start false the movement is set up but stays outside the stage, which the tests of
        // the other phases need.
        if (start) movement->OnStageStart();
        return *movement;
    }

    Vector3 Position() const { return slime->GetTransform().Position(); }
    float X() const { return Position().x; }

    // Per-frame x distance of the next frame.
    float StepDx() {
        const float before = X();
        Step();
        return X() - before;
    }

    // The position is the centre of the box, so a box of height h stands on the ground when its y
    // is h / 2. The component T goes on after the collider has its size.
    template <class T> T& MakeTrigger(Vector3 position, Vector3 size) {
        GameObject* object = GameObject::Create("Trigger");
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return *object->AddComponent<T>();
    }

    GameObject* slime = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::SphereCollider* sphere = nullptr;
    engine::SphereCollider* cleanerSphere = nullptr;
    engine::Transform* rotateTarget = nullptr;
    game::FloorCleaner* cleaner = nullptr;
};

TEST_F(PlayerMovementControllerTest, WalksTwelveUnitsASecondAtFullOrHalfTiltAndNotWhilePaused) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime();
    movement.SetSpeedRate(0.2f);
    // Half tilt must cover the same distance as full tilt: the stick gives the direction, and its
    // strength does not scale the speed.
    for (const float tilt : {1.0f, 0.5f}) {
        Stick({tilt, 0});
        Step(2); // the action has the value
        const float start = X();
        Step(64);
        // A rate of 0.2 times 60 is 12 units a second, and 64 frames are one second.
        EXPECT_NEAR(X() - start, 12.0f, 0.01f) << "tilt " << tilt;
        EXPECT_NEAR(Position().z, 0.0f, 1e-4f);
        EXPECT_TRUE(movement.IsMoving());
    }
    // Flat ground: the slime stays on it, at the controller's skin width.
    EXPECT_NEAR(Position().y, controller->SkinWidth(), 0.03f);

    game::GameClock::SetPause(true);
    const Vector3 paused = Position();
    const float stopping = movement.StoppingTime();
    Step(64);
    EXPECT_EQ(Position(), paused);
    // Held stick while paused: still counts as moving.
    EXPECT_EQ(movement.StoppingTime(), stopping);
    EXPECT_TRUE(movement.IsMoving());
}

TEST_F(PlayerMovementControllerTest, NeitherWalksNorReadsTheStickOutsideStageStart) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime({0, 0.02f, 0}, false);
    movement.SetSpeedRate(0.2f);
    // Tilted before the stage starts; the input must still read zero after ten frames.
    Stick({1, 0});
    Step(10);
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_EQ(movement.MoveInput(), Vector2::Zero());

    movement.OnStageStart();
    Stick({0, 1}); // heard now
    Step(10);
    EXPECT_GT(Position().z, 1.0f);
    // The clean sweep: the held stick keeps its value, the slime stands.
    movement.OnStageCleanSweep();
    // The real stick now points along x, but the movement has stopped listening, so its input
    // stays at the (0, 1) it read last.
    Stick({1, 0});
    const Vector3 at = Position();
    Step(10);
    EXPECT_EQ(movement.MoveInput(), Vector2(0, 1));
    EXPECT_NEAR((Position() - at).Magnitude(), 0.0f, 1e-4f);
    // The stage clear: celebration and the 180-degree facing.
    movement.OnStageClear();
    EXPECT_NEAR(rotateTarget->Forward().z, -1.0f, 1e-5f);
}

TEST_F(PlayerMovementControllerTest, CrawlsOnATradeAreaUntilAFewHundredthsAfterTheLastStay) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime();
    movement.SetSpeedRate(0.2f);
    TestTradeArea& area = MakeTrigger<TestTradeArea>({0, 0.5f, 0}, {40, 1, 40});
    Stick({1, 0});
    Step(4);
    // A crawling frame covers 0.1 x 60 / 64 = 0.09375 units and a walking one twice that, far
    // enough apart for the tolerance of 1e-4 to tell them from each other.
    const float crawl = 0.1f * 60.0f * kDt;
    const float walk = 0.2f * 60.0f * kDt;
    EXPECT_NEAR(StepDx(), crawl, 1e-4f);
    EXPECT_NEAR(movement.CurrentSpeed(), 0.1f, 1e-6f);
    // Switching the area off ends the contact without moving the slime, so what follows is only
    // the hold time running out.
    area.GetGameObject().SetActive(false);
    // The hold is 0.05 s: three frames of 1/64 s still crawl, the fourth walks.
    int crawling = 0;
    for (int i = 0; i < 6; ++i)
        if (std::fabs(StepDx() - crawl) < 1e-4f) ++crawling;
    // 0.05 s are 3.2 frames, so the count may be one frame off either way. The loop runs six
    // frames, which leaves the next one surely past the hold.
    EXPECT_GE(crawling, 2);
    EXPECT_LE(crawling, 4);
    EXPECT_NEAR(StepDx(), walk, 1e-4f);

    // At a speed rate of 0.1 or less the rule does not apply.
    area.GetGameObject().SetActive(true);
    movement.SetSpeedRate(0.05f);
    Step(3);
    // Proves that the slime does touch the area, so the unchanged 0.05 below comes from the speed
    // rule and not from a missed contact.
    EXPECT_GT(movement.TradeAreaTime(), 0.0f);
    EXPECT_NEAR(StepDx(), 0.05f * 60.0f * kDt, 1e-4f);
}

TEST_F(PlayerMovementControllerTest, DirtyObjectsSlowTheWalkByTheirHeight) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime();
    movement.SetSpeedRate(0.2f);
    // r = 0.5: heights r, 2r, 3r, 4r.
    struct Case {
        float height;
        float rate;
    };
    // Up to r the rate is 0.8, at 2r it is 0.5, and from 3r on it is 0.2. The height of 0.2, which
    // is below r, shows that even low dirt slows the walk.
    const Case cases[] = {{0.5f, 0.8f}, {1.0f, 0.5f}, {1.5f, 0.2f}, {2.0f, 0.2f}, {0.2f, 0.8f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // The objects are 6 wide and stand 20 apart, so the slime touches one at a time.
        x += 20.0f;
        slime->GetTransform().SetPosition({x, 0.02f, 0});
        Step();
        MakeTrigger<TestDirtyObject>({x, c.height / 2, 0}, {6, c.height, 6});
        Step(2);
        EXPECT_NEAR(movement.DirtySpeedRate(), c.rate, 1e-5f) << "height " << c.height;
        // Walks along z, where the object reaches 3 units each way, so the few frames measured
        // here stay inside it.
        Stick({0, 1});
        Step(2);
        const float z = Position().z;
        Step();
        // For the height of 1.0 one frame is 0.2 x 0.5 x 60 / 64 = 0.09375 units.
        EXPECT_NEAR(Position().z - z, 0.2f * c.rate * 60.0f * kDt, 1e-4f) << "height " << c.height;
        Stick({0, 0});
        Step(2);
        // Leaving restores the full speed.
        slime->GetTransform().SetPosition({x + 10.0f, 0.02f, 0});
        Step(2);
        EXPECT_FLOAT_EQ(movement.DirtySpeedRate(), 1.0f);
    }
    // Without dirt left an object does not slow the slime.
    TestDirtyObject& clean = MakeTrigger<TestDirtyObject>({200, 1, 0}, {6, 2, 6});
    // Cleared before the slime is moved there, so the object is already without dirt at the first
    // contact.
    clean.dirty = false;
    slime->GetTransform().SetPosition({200, 0.02f, 0});
    Step(2);
    EXPECT_FLOAT_EQ(movement.DirtySpeedRate(), 1.0f);
}

TEST_F(PlayerMovementControllerTest, AFullTankWalksAtTheSpeedOfTwoLevelsHigherEvenInDirtAndOnTrade) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime();
    auto* walk = dynamic_cast<game::Talent*>(User().WalkSpeedTalent());
    ASSERT_NE(walk, nullptr);
    // Above the crawl speed, so the trade-area rule applies without the full tank.
    movement.SetSpeedRate(0.2f);
    MakeTrigger<TestTradeArea>({0, 0.5f, 0}, {40, 1, 40});
    MakeTrigger<TestDirtyObject>({0, 1, 0}, {40, 2, 40});
    Step(2);
    // The argument is the fill of the tank from 0 to 1, and only a full 1 brings the faster walk,
    // which then outranks both the trade area and the dirt.
    movement.UpdateDirt(1.0f);
    const float full = walk->ComputeEffectiveValueAt(walk->GetLevel() + 2);
    EXPECT_GT(full, walk->GetValue());
    EXPECT_NEAR(movement.CurrentSpeed(), full, 1e-6f);
    movement.UpdateDirt(0.99f);
    // At 0.99 the tank is not full, so the crawl of the trade area applies again at once.
    EXPECT_NEAR(movement.CurrentSpeed(), 0.1f, 1e-6f);
}

TEST_F(PlayerMovementControllerTest, FallsToTheGroundAtAConstantSpeed) {
    MakeGround();
    MakeSlime({0, 10.0f, 0});
    Step();
    const float y0 = Position().y;
    Step(32);
    // 32 frames are half a second, so the fall is about 3.675 units. One frame falls about 0.115,
    // so the tolerance allows for one frame more or less.
    EXPECT_NEAR(y0 - Position().y, 7.35f * 0.5f, 0.16f);
    // Two more seconds would be 14.7 units of fall, more than is left, so the slime has landed by
    // now.
    Step(128);
    EXPECT_NEAR(Position().y, controller->SkinWidth(), 0.03f);
    // Nothing below: no fall.
    slime->GetTransform().SetPosition({1000, 3, 0});
    Step(10);
    // The ground reaches only 200 units from the origin. At x = 1000 there is none below, and the
    // height must not change.
    EXPECT_FLOAT_EQ(Position().y, 3.0f);
}

TEST_F(PlayerMovementControllerTest, TurnsAtItsRotateSpeedAndWalksAlongItsFacing) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime();
    movement.SetSpeedRate(0.2f);
    Stick({1, 0});
    Step(4);
    EXPECT_NEAR(rotateTarget->Forward().x, 1.0f, 1e-4f);
    // 360 degrees a second make a half turn take 32 frames.
    movement.SetRotateSpeed(360);
    Stick({-1, 0});
    Step(16); // a quarter second: a quarter turn
    // After a quarter turn the slime faces along z, and the absolute value accepts a turn through
    // either side.
    EXPECT_NEAR(std::fabs(rotateTarget->Forward().z), 1.0f, 0.05f);
    Step(16);
    EXPECT_NEAR(rotateTarget->Forward().x, -1.0f, 1e-3f);
    const float x = X();
    Step(8);
    // Eight frames of 0.1875 units make 1.5 units, all towards negative x now that the turn is
    // finished.
    EXPECT_NEAR(X() - x, -0.2f * 60.0f * 8 * kDt, 0.01f);
}

TEST_F(PlayerMovementControllerTest, AutoMoveWalksToTheTargetUntilTheStickMoves) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime();
    // 0.05 x 60 is 3 units a second, so 200 frames could cover about 9.4 units, enough to reach
    // the target at 5 and to show that the slime stops there.
    movement.SetSpeedRate(0.05f);
    int arrived = 0;
    // Setup is called again only to pass in the arrival callback, as MakeSlime gives an empty one.
    movement.Setup(&User(), true, [&arrived] { ++arrived; });
    movement.SetAutoMoveTargetPosition({5, 0, 0});
    Step(200);
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(std::fabs(X() - 5.0f), 0.45f);
    // A zero vector stands for having no target, and arriving clears the target back to it.
    EXPECT_EQ(movement.AutoMoveTargetPosition(), Vector3::Zero());
    // The stick clears a target for good.
    movement.SetAutoMoveTargetPosition({-5, 0, 0});
    Stick({0, 1});
    Step(3);
    EXPECT_EQ(movement.AutoMoveTargetPosition(), Vector3::Zero());
    Stick({0, 0});
    const float x = X();
    // With the stick released again the slime must stand still: the target it had is gone and the
    // walk to it does not resume.
    Step(20);
    EXPECT_NEAR(X(), x, 1e-4f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(PlayerMovementControllerTest, AnEnemyKnocksTheSlimeBackAboutHalfItsPowerOverOneSecond) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime();
    movement.SetSpeedRate(0.2f);
    // The box covers x from -1.7 to -0.7, and the slime's sphere reaches to -0.5, so the contact
    // needs a step or two of walking and does not exist at the start.
    TestEnemy& enemy = MakeTrigger<TestEnemy>({-1.2f, 0.5f, 0}, {1, 1, 1});
    enemy.power = 4.0f;
    Stick({-1, 0}); // walks into the enemy
    ASSERT_TRUE(StepUntil([&] { return User().MovementModel().IsBound(); }, 30));
    EXPECT_EQ(enemy.hits.size(), 1u);
    // The enemy is on the left, so the push points right, with the enemy's power as its speed.
    EXPECT_NEAR(movement.BoundVelocity().x, 4.0f, 1e-5f);
    // The contact frame may already have run one knock-back step.
    const float start = X() - 4.0f * User().MovementModel().GetBoundTime() * kDt;
    // Starts at one to count the frame of the contact itself. The limit of 80 keeps the loop from
    // running on if the knock-back should not end.
    int frames = 1;
    while (User().MovementModel().IsBound() && frames < 80) {
        Step();
        ++frames;
    }
    // Input is ignored; p x (remaining) x dt summed over one second of game time.
    EXPECT_NEAR(frames * kDt, 1.0f, 2 * kDt);
    // The speed falls evenly from 4 to 0 within one second, so the distance is half of 4, which is
    // 2 units.
    EXPECT_NEAR(X() - start, 4.0f / 2, 0.1f);
    EXPECT_EQ(enemy.hits.size(), 1u);
    // Control comes back.
    const float back = X();
    Step(4);
    // The stick has been held to the left throughout, so x falls again as soon as control returns.
    EXPECT_LT(X(), back);
}

TEST_F(PlayerMovementControllerTest, AContactDuringAKnockBackIsIgnoredAndTheEnemyNotTold) {
    MakeGround();
    MakeSlime();
    TestEnemy& first = MakeTrigger<TestEnemy>({0, 0.5f, 0}, {1, 1, 1});
    Step(2);
    ASSERT_TRUE(User().MovementModel().IsBound());
    // Straight above: a zero knock-back velocity, still a second without control.
    EXPECT_EQ(first.hits.size(), 1u);
    // Wider than the first one, so it still overlaps the slime; that it is not told can only come
    // from the knock-back that is running.
    TestEnemy& second = MakeTrigger<TestEnemy>({0, 0.5f, 0}, {2, 1, 2});
    Step(4);
    EXPECT_TRUE(second.hits.empty());
}

TEST_F(PlayerMovementControllerTest, AContactOutsideStageStartHoldsTheBoundTimeAtOneAndTheCleanerIdle) {
    MakeGround();
    PlayerMovementController& movement = MakeSlime({0, 0.02f, 0}, false);
    game::WorldMasterRow row;
    row.DirtRate = 1;
    // MakeSlime only gives the cleaner its sphere, so the test sets it up itself to make
    // CanCollect true before the contact.
    cleaner->Setup(User(), row);
    ASSERT_TRUE(cleaner->CanCollect());
    // The box reaches from -1.3 to -0.3 and so already overlaps the slime's sphere, which reaches
    // to -0.5; no walking is needed.
    MakeTrigger<TestEnemy>({-0.8f, 0.5f, 0}, {1, 1, 1});
    Step(2);
    EXPECT_FLOAT_EQ(User().MovementModel().GetBoundTime(), 1.0f);
    // 128 frames are two seconds, twice the length of a knock-back, so a bound time that ran at
    // all would show it here.
    Step(128);
    EXPECT_FLOAT_EQ(User().MovementModel().GetBoundTime(), 1.0f);
    EXPECT_FALSE(cleaner->CanCollect());
    // The clean sweep holds it too.
    movement.OnStageCleanSweep();
    Step(32);
    EXPECT_FLOAT_EQ(User().MovementModel().GetBoundTime(), 1.0f);
    movement.OnStageStart();
    // The second is counted from the stage start, and one frame beyond the 64 takes it past its
    // end.
    Step(65);
    EXPECT_FALSE(User().MovementModel().IsBound());
    EXPECT_TRUE(cleaner->CanCollect());
}

TEST_F(PlayerMovementControllerTest, TheCleaningValueHoldsForThreeStepsAndMovingForAFewTenthsAfterRelease) {
    PlayerMovementController& movement = MakeSlime();
    movement.CleanDirt();
    // Each step takes one off the count: 3 after the call, 1 after two steps and 0 after the
    // third.
    EXPECT_EQ(movement.CleanFrameCount(), 3);
    Step(2);
    EXPECT_EQ(movement.CleanFrameCount(), 1);
    Step();
    EXPECT_EQ(movement.CleanFrameCount(), 0);

    Stick({1, 0});
    Step(3);
    EXPECT_FLOAT_EQ(movement.StoppingTime(), 0.0f);
    Stick({0, 0});
    Step(17); // about 0.27 s
    EXPECT_TRUE(movement.IsMoving());
    // 22 frames since the release, about 0.34 s, which is just past the 0.3 s for which the slime
    // still counts as moving.
    Step(5); // past 0.3 s
    EXPECT_FALSE(movement.IsMoving());
    EXPECT_GT(movement.StoppingTime(), 0.3f);
}

} // namespace
