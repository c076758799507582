/*
 * Checks a timed move that carries a target to a goal: path shape, easing, sway, copied rotation
 * and scale, physics switching, restart and pause. Tests build a small hierarchy through MakeMove,
 * advance whole frames with Step and read the target through At. One frame is 1/64 s, so frame
 * counts stand for fractions of the one-second move. The completion event writes frame numbers
 * into completedAt, which shows both when a move ended and that it ended once.
 */
#include "framework/widgets/MoveTransform.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/framework/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::MoveTransform;

namespace {

// A target at the origin moved onto a goal at (8, 0, 0) in 1 s (64 frames).
class MoveTransformTest : public widget_testing::WidgetFixture {
protected:
    // The set callback runs inside the build, after the defaults, so it can override them and add
    // components to target before a frame runs. Each call replaces target and goal, so At() reads
    // the newest hierarchy, while completedAt keeps growing over the calls of a test.
    MoveTransform* MakeMove(const std::function<void(MoveTransform&)>& set) {
        MoveTransform* move = nullptr;
        Build([&](Transform*) {
            auto* root = GameObject::Create("Root");
            target = GameObject::Create("Target", &root->GetTransform());
            goal = GameObject::Create("Goal", &root->GetTransform());
            goal->GetTransform().SetPosition({8, 0, 0});
            move = root->AddComponent<MoveTransform>();
            move->targetTransform = &target->GetTransform();
            move->goalTransform = &goal->GetTransform();
            move->totalTime = 1;
            set(*move);
            return root;
        });
        // Frame() inside a frame is one less than the count after it.
        move->onComplete.Add([this] { completedAt.push_back(Frame() + 1); }).AddTo(subs);
        return move;
    }
    Vector3 At() const { return target->GetTransform().Position(); }

    GameObject* target = nullptr;
    GameObject* goal = nullptr;
    std::vector<int64_t> completedAt;
    CompositeDisposable subs;
};

TEST_F(MoveTransformTest, AHalfwayPointLiftsTheMiddleOfThePathAndCompletionComesAFrameAfterArriving) {
    // The halfway point is an offset from the middle of the straight path, not a world position:
    // the middle is (4, 0, 0), so the target passes through (4, 2, 0).
    auto* move = MakeMove([](MoveTransform& m) { m.halfwayPoint = {0, 2, 0}; });
    Step(32); // half the time
    EXPECT_NEAR(At().x, 4, 1e-4f);
    EXPECT_NEAR(At().y, 2, 1e-4f); // 2 above the midpoint
    Step(32);
    EXPECT_NEAR(At().x, 8, 1e-4f);
    EXPECT_NEAR(At().y, 0, 1e-4f);
    EXPECT_TRUE(completedAt.empty()); // standing on the goal for one frame
    // Taken after 64 frames, so the check is relative and does not depend on where the frame count
    // began.
    const int64_t arrived = Frame();
    Step();
    EXPECT_EQ(completedAt, (std::vector<int64_t>{arrived + 1}));
    EXPECT_FALSE(move->active);
    Step(5);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(MoveTransformTest, TheEasingCurveAndTheSway) {
    struct Case {
        const char* name;
        float easing;
        Vector3 sinOffset;
        float sinFrequency;
        int frames;
        Vector3 expected;
    };
    // The expected x fits 8 * t^easingRate, with t the share of time spent: 0.5^2 = 0.25 gives 2,
    // and 0.25^0.5 = 0.5 gives 4. The sway fits sinOffset * sin(pi * sinFrequency * t): at
    // frequency 2 that is +1 for t = 0.25, -1 for t = 0.75 and 0 for t = 1.
    const Case cases[] = {
        {"linear at half time", 1, {0, 0, 0}, 0, 32, {4, 0, 0}},
        {"squared: a quarter of the way at half time", 2, {0, 0, 0}, 0, 32, {2, 0, 0}},
        {"square root: fast start", 0.5f, {0, 0, 0}, 0, 16, {4, 0, 0}},
        {"sway +1 at a quarter", 1, {0, 0, 1}, 2, 16, {2, 0, 1}},
        {"sway -1 at three quarters", 1, {0, 0, 1}, 2, 48, {6, 0, -1}},
        {"sway ends on the goal", 1, {0, 0, 1}, 2, 64, {8, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMove([&](MoveTransform& m) {
            m.easingRate = c.easing;
            m.sinOffset = c.sinOffset;
            m.sinFrequency = c.sinFrequency;
        });
        Step(c.frames);
        EXPECT_NEAR(At().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(At().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(At().z, c.expected.z, 1e-4f);
    }
}

TEST_F(MoveTransformTest, RotationAndScaleFollowOnlyWhenAsked) {
    MakeMove([](MoveTransform& m) {
        m.ignoreRotation = false;
        m.ignoreScale = false;
    });
    // The goal is turned and scaled after the build, so the move must not take these values before
    // its first frame.
    goal->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    goal->GetTransform().SetLocalScale({3, 3, 3});
    Step(65);
    EXPECT_NEAR(target->GetTransform().EulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(target->GetTransform().LocalScale().x, 3, 1e-5f);

    MakeMove([](MoveTransform& m) { m.ignorePosition = true; });
    Step(65);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    EXPECT_EQ(target->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(MoveTransformTest, AZeroTimeMoveCompletesAtTheFirstFrameAndRestoresWhatItSwitchedOff) {
    MoveTransform* move = nullptr;
    BoxCollider* collider = nullptr;
    move = MakeMove([&](MoveTransform& m) {
        m.totalTime = 0;
        m.colliderOff = true;
        m.rigidBodyOff = true;
        collider = target->AddComponent<BoxCollider>();
    });
    Step();
    // With no time to spend, the move ends without placing the target on the goal, which stands at
    // x = 8.
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    EXPECT_TRUE(collider->Enabled());
    // The flag records that this move did the switching; it stays true after the collider is
    // enabled again.
    EXPECT_TRUE(move->ColliderSwitchedOff());
    EXPECT_FALSE(move->RigidBodySwitchedOff()); // there is no body
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(MoveTransformTest, PhysicsIsSwitchedOffDuringTheMoveAndABodyAlreadyKinematicIsLeftAlone) {
    Rigidbody* body = nullptr;
    BoxCollider* collider = nullptr;
    auto* move = MakeMove([&](MoveTransform& m) {
        m.rigidBodyOff = true;
        m.colliderOff = true;
        body = target->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        collider = target->AddComponent<BoxCollider>();
    });
    Step(10);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(collider->Enabled());
    Step(60);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(collider->Enabled());

    // Already kinematic at the start of a first move: not made dynamic at its end.
    auto* second = MakeMove([&](MoveTransform& m) {
        m.rigidBodyOff = true;
        body = target->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
    });
    Step(70);
    // The flag stays false because there was nothing to switch, so the end of the move has nothing
    // to undo.
    EXPECT_FALSE(second->RigidBodySwitchedOff());
    EXPECT_TRUE(body->IsKinematic());
    (void)move;
}

TEST_F(MoveTransformTest, ResetMoveAloneDoesNotStartACompletedMoveAgain) {
    auto* move = MakeMove([](MoveTransform&) {});
    Step(66);
    ASSERT_EQ(completedAt.size(), 1u);
    target->GetTransform().SetPosition({0, 0, 0});
    // Completion cleared active and ResetMove does not set it, so the target stays where it was
    // put.
    move->ResetMove();
    Step(10);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    move->active = true;
    // Half the path after 32 frames shows that the elapsed time began from zero again.
    Step(32);
    EXPECT_NEAR(At().x, 4, 1e-4f);
}

TEST_F(MoveTransformTest, AMovingGoalIsReachedWhereItStandsAndTheMoveHaltsAtTimeScaleZero) {
    auto* move = MakeMove([](MoveTransform&) {});
    Step(16);
    Time::SetTimeScale(0);
    const Vector3 held = At();
    const float elapsed = move->ElapsedTime();
    Step(20);
    EXPECT_EQ(At(), held);
    EXPECT_EQ(move->ElapsedTime(), elapsed);
    Time::SetTimeScale(1);
    goal->GetTransform().SetPosition({8, 0, 4});
    // 16 of the 64 frames are spent, so 48 remain plus one to complete; the 20 halted frames count
    // for nothing.
    Step(50);
    EXPECT_NEAR(At().z, 4, 1e-4f);
    EXPECT_EQ(completedAt.size(), 1u);
}

} // namespace
