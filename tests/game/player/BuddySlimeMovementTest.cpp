// The buddy's movement: the waypoint and straight-walk answers on their edges, routes over relay
// points around walls, the random jitter, and the state machine's transitions (appear jump,
// search, heading for a target, knock-back, stop, sweep) on a small stage with a ground.

#include "game/player/BuddySlimeMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "game/base/GameClock.h"
#include "game/common/RouteRelayPoint.h"
#include "game/player/BuddySlimeController.h"
#include "game/player/BuddySlimeTemplate.h"
#include "game/player/CleanerObject.h"
#include "game/player/SlimeContacts.h"
#include "game/save/UserData.h"
#include "tests/game/player/BuddyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::BuddySlimeMovement;
using game::BuddySlimeState;

// An enemy with a fixed push that counts the buddies it hits. The player's side of the interface
// does nothing, since these tests have no player.
class TestEnemy final : public engine::Behaviour, public game::ISlimeEnemy {
public:
    float power = 2.0f;
    int buddyHits = 0;
    float GetBoundPower() const override { return power; }
    void OnPlayerHited(Vector3) override {}
    void OnBuddyHited() override { ++buddyHits; }
};

// Tests one buddy without a manager, so each test gives the calls a manager would: set-up, Appear,
// sweep, targets. The geometry tests need no whole buddy and use a bare movement.
class BuddySlimeMovementTest : public player_test::BuddyFixture {
protected:
    // A buddy from the real template, set up at position and (unless asked not to) out of the
    // player: its jump lands on the ground.
    game::BuddySlimeController& MakeBuddy(Vector3 position, bool appear = true) {
        game::BuddySlimeTemplate::EnsureRegistered();
        GameObject* go = game::BuddySlimeTemplate::Build(nullptr);
        auto* buddy = go->GetComponent<game::BuddySlimeController>();
        // The stage is handed over before set-up and Appear, so it is there when the first search
        // runs after landing.
        buddy->SetStage(&stage);
        engine::Task<> setup =
            buddy->SetupAsync(&User(), game::WorldMasterRow{}, position, {0, 0, 0.5f}, stage.tradeAreas, {});
        // The set-up is a task that needs frames to finish, so it is stepped to its end. EXPECT is
        // used because the helper returns a reference.
        EXPECT_TRUE(StepUntil([&] { return setup.IsCompleted(); }));
        EXPECT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
        if (appear) {
            buddy->Appear();
            EXPECT_TRUE(
                StepUntil([&] { return buddy->Movement()->State() != BuddySlimeState::Appear; }, 200));
        }
        return *buddy;
    }

    TestEnemy& MakeEnemy(Vector3 position) {
        GameObject* go = GameObject::Create("Enemy");
        go->GetTransform().SetPosition(position);
        auto* collider = go->AddComponent<engine::BoxCollider>();
        collider->SetSize({0.2f, 0.2f, 0.2f});
        // The enemy sits on the same object as the box, because a contact hands the movement the
        // collider and not the enemy.
        return *go->AddComponent<TestEnemy>();
    }
};

// ---- geometry ----

struct WaypointCase {
    float distance;      // from the buddy to the waypoint now
    float startDistance; // from where the frame started
    bool reached;
};

// A waypoint counts as reached within 0.4, or under 1 when the frame brought the buddy no closer.
// The second rule frees a buddy that is held up just short of the point, for instance by another
// body.
TEST_F(BuddySlimeMovementTest, HasReachedWaypointOnItsEdges) {
    BuddySlimeMovement& movement = MakeMovement();
    const std::vector<WaypointCase> cases = {
        {0.3f, 0.3f, true},  // close enough
        {0.4f, 0.1f, true},  // on the radius, even when it came from nearer
        {0.9f, 0.9f, true},  // got no closer this frame and under 1
        {0.9f, 0.8f, true},  // moved away
        {0.9f, 1.0f, false}, // got closer
        {1.0f, 1.0f, false}, // stalled but not under 1
        {5.0f, 5.0f, false},
    };
    for (const WaypointCase& c : cases) {
        movement.SetWaypoint({c.distance, 0, 0});
        // The buddy stands at the origin with the waypoint at x = distance, so a frame start at
        // distance - startDistance lies exactly startDistance from it. For 0.9 and 1.0 the start
        // is x = -0.1, and the buddy has come 0.1 closer.
        movement.SetFrameStartPosition({c.distance - c.startDistance, 0, 0});
        EXPECT_EQ(movement.HasReachedWaypoint(), c.reached) << c.distance << " from " << c.startDistance;
    }
}

struct StraightCase {
    Vector3 from;
    Vector3 to;
    bool clear;
    // Printed when a case fails, since the loop runs them all from one line.
    const char* what;
};

// Two rules decide: the height may differ by 0.5 but not by 0.6, up or down, and no wall may stand
// in the way, except within the last 0.1 before the goal.
TEST_F(BuddySlimeMovementTest, IsStraightPathClearOnItsEdges) {
    // Covers x from 4.9 to 5.1 and z from -2 to 2. The walk to x = 4.95 is tested up to 4.85,
    // short of the wall's face, and the walk along z = 3 passes its end.
    MakeWall({5, 0.5f, 0}, {0.2f, 1, 4});
    BuddySlimeMovement& movement = MakeMovement();
    const std::vector<StraightCase> cases = {
        {{0, 0, 0}, {3, 0, 0}, true, "open floor"},
        {{0, 0, 0}, {3, 0.6f, 0}, false, "0.6 higher, nothing in the way"},
        {{0, 0, 0}, {3, -0.6f, 0}, false, "0.6 lower"},
        {{0, 0, 0}, {3, 0.5f, 0}, true, "0.5 higher"},
        {{0, 0, 0}, {8, 0, 0}, false, "a wall in between"},
        {{8, 0, 0}, {0, 0, 0}, false, "the same wall the other way"},
        {{0, 0, 0}, {4.95f, 0, 0}, true, "the wall is within the last 0.1"},
        {{0, 0, 3}, {8, 0, 3}, true, "past the wall's end"},
        {{1, 0, 1}, {1, 0.3f, 1}, true, "straight above: no direction"},
        {{1, 0, 1}, {1, 0.7f, 1}, false, "straight above, too high"},
    };
    for (const StraightCase& c : cases)
        EXPECT_EQ(movement.IsStraightPathClear(c.from, c.to), c.clear) << c.what;
}

TEST_F(BuddySlimeMovementTest, RouteShrinksToItsLastPointWhenEveryPointCanBeWalkedTo) {
    // A wall across z = 0 from x = -3 to 3 hides the target from the buddy.
    MakeWall({0, 0.5f, 0}, {6, 1, 0.2f});
    BuddySlimeMovement& movement = MakeMovement();
    game::RouteRelayPoint* s = MakeRelayPoint({-1, 0, -4});
    game::RouteRelayPoint* m = MakeRelayPoint({-4, 0, -2});
    // The straight line from the buddy to this point passes z = -0.1 at about x = -3.27, just
    // beyond the wall's end at -3. As s and m can be walked to as well, both are dropped and the
    // route starts here.
    game::RouteRelayPoint* g = MakeRelayPoint({-4, 0, 1});
    Link(s, m);
    Link(m, g);
    const Vector3 from{0, 0, -5};
    const Vector3 to{0, 0, 5};
    ASSERT_FALSE(movement.IsStraightPathClear(from, to));
    const auto route = movement.BuildRoute(from, to);
    ASSERT_TRUE(route.has_value());
    ASSERT_EQ(route->size(), 1u);
    EXPECT_EQ(route->front(), g);
}

TEST_F(BuddySlimeMovementTest, RouteKeepsEveryPointWhenItsSecondIsBlocked) {
    // The second wall covers z from 0.5 to 4 at x = 1.5. The line from the buddy to m crosses x =
    // 1.5 at z = 2 and is blocked, so the shortening stops at s. The link from s to m crosses this
    // wall too, and the route uses it all the same: links are taken as given.
    MakeWall({5, 0.5f, 0}, {0.2f, 1, 6});           // between the buddy and its target
    MakeWall({1.5f, 0.5f, 2.25f}, {0.2f, 1, 3.5f}); // between the buddy and the second point
    BuddySlimeMovement& movement = MakeMovement();
    game::RouteRelayPoint* s = MakeRelayPoint({0.5f, 0, 1});
    game::RouteRelayPoint* m = MakeRelayPoint({3, 0, 4});
    game::RouteRelayPoint* g = MakeRelayPoint({7, 0, 4});
    Link(s, m);
    Link(m, g);
    const auto route = movement.BuildRoute({0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(*route, (std::vector<game::RouteRelayPoint*>{s, m, g}));
}

TEST_F(BuddySlimeMovementTest, NoRouteForAStraightWalkOrWithoutReachableRelayPoints) {
    MakeWall({5, 0.5f, 0}, {0.2f, 1, 6});
    BuddySlimeMovement& movement = MakeMovement();
    // An empty result can mean that no route is needed or that none exists. A caller that must
    // know which has to ask IsStraightPathClear.
    EXPECT_FALSE(movement.BuildRoute({0, 0, 0}, {3, 0, 0}).has_value());  // straight
    EXPECT_FALSE(movement.BuildRoute({0, 0, 0}, {10, 0, 0}).has_value()); // no relay point at all
    // The buddy can walk to this point, but the wall still stands between it and the goal, and
    // there is no link to lead on.
    MakeRelayPoint({2, 0, 0});
    EXPECT_FALSE(movement.BuildRoute({0, 0, 0}, {10, 0, 0}).has_value()); // none reachable from the goal
}

TEST_F(BuddySlimeMovementTest, RandomPointAroundStaysWithinTheRadiusOnWholeDegrees) {
    float longest = 0.0f;
    // Many draws, so that the longest offset comes close to the radius and the upper bound is
    // really put to the test.
    for (int i = 0; i < 2000; ++i) {
        const Vector3 c{1, 2, 3};
        const Vector3 p = BuddySlimeMovement::RandomPointAround(c, 0.2f);
        const Vector3 offset = p - c;
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        const float length = offset.Magnitude();
        EXPECT_GE(length, 0.0f);
        EXPECT_LT(length, 0.19995f);
        longest = std::max(longest, length);
        // For a very short offset the rounding of the coordinates weighs too much on the angle, so
        // such draws are skipped.
        if (length > 0.01f) {
            // The angle is measured from the z axis toward x, hence atan2 of x and z in this
            // order.
            const float degrees = std::atan2(offset.x, offset.z) * engine::Mathf::Rad2Deg;
            EXPECT_NEAR(degrees, std::round(degrees), 0.05f) << degrees;
        }
    }
    EXPECT_GT(longest, 0.19f);
    // With radius 0 the centre comes back unchanged.
    EXPECT_EQ(BuddySlimeMovement::RandomPointAround({1, 0, 1}, 0.0f), (Vector3{1, 0, 1}));
}

// ---- states ----

TEST_F(BuddySlimeMovementTest, AppearJumpLandsAndStartsSearching) {
    MakeGround();
    // Without the appear step the buddy stays in Initializing, so the test can follow the jump
    // from its first frame.
    game::BuddySlimeController& buddy = MakeBuddy({0, 0.3f, 0}, false);
    BuddySlimeMovement& movement = *buddy.Movement();
    EXPECT_EQ(movement.State(), BuddySlimeState::Initializing);
    buddy.Appear();
    EXPECT_EQ(movement.State(), BuddySlimeState::Appear);
    Step();
    // The buddy grows from almost nothing while it jumps; after one frame its scale is still under
    // 0.2, and at the landing it is 1.
    const float early = buddy.GetTransform().LocalScale().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.2f);
    float highest = buddy.GetTransform().Position().y;
    ASSERT_TRUE(StepUntil(
        [&] {
            // StepUntil asks the condition after each frame, so the lambda also serves to record
            // the highest point.
            highest = std::max(highest, buddy.GetTransform().Position().y);
            return movement.State() != BuddySlimeState::Appear;
        },
        200));
    EXPECT_EQ(movement.State(), BuddySlimeState::Searching);
    EXPECT_EQ(movement.PreviousState(), BuddySlimeState::Appear);
    EXPECT_TRUE(movement.IsLanded());
    EXPECT_FLOAT_EQ(buddy.GetTransform().LocalScale().x, 1.0f);
    EXPECT_GT(highest, 1.0f);                           // it jumped
    EXPECT_GT(buddy.GetTransform().Position().z, 0.3f); // forward along its facing
}

TEST_F(BuddySlimeMovementTest, SweepDuringTheJumpEndsClearedWithoutCelebrating) {
    MakeGround();
    game::BuddySlimeController& buddy = MakeBuddy({0, 0.3f, 0}, false);
    BuddySlimeMovement& movement = *buddy.Movement();
    buddy.Appear();
    Step(3);
    buddy.OnCleanSweep();
    // A sweep does not break off the jump. It is remembered and decides the state on landing:
    // StageCleared in place of Searching.
    EXPECT_EQ(movement.State(), BuddySlimeState::Appear);
    ASSERT_TRUE(StepUntil([&] { return movement.State() != BuddySlimeState::Appear; }, 200));
    EXPECT_EQ(movement.State(), BuddySlimeState::StageCleared);
    // 80 frames are longer than the second within which a swept, searching buddy celebrates, so no
    // celebration is still pending.
    Step(80);
    EXPECT_FALSE(movement.IsCelebrating());
    // Final: neither a full nor an empty tank moves it on.
    movement.SetTowardsTarget({3, 0, 0});
    movement.ReSearch();
    EXPECT_EQ(movement.State(), BuddySlimeState::StageCleared);
}

TEST_F(BuddySlimeMovementTest, SweepWhileSearchingCelebratesWithinASecondEvenWhilePaused) {
    MakeGround();
    game::BuddySlimeController& buddy = MakeBuddy({0, 0.3f, 0});
    BuddySlimeMovement& movement = *buddy.Movement();
    ASSERT_EQ(movement.State(), BuddySlimeState::Searching);
    // The game clock stands still from here on, so the celebration can come only if its delay runs
    // on other time.
    game::GameClock::SetPause(true);
    buddy.OnCleanSweep();
    EXPECT_EQ(movement.State(), BuddySlimeState::StageCleared);
    // 70 frames are one second and a few frames to spare.
    EXPECT_TRUE(StepUntil([&] { return movement.IsCelebrating(); }, 70));
}

TEST_F(BuddySlimeMovementTest, FullAndEmptyTankTransitions) {
    MakeGround();
    // The dirt lies on the other side from the target at x = -3, so walking left cannot be
    // mistaken for the search.
    stage.dirt = {{4, 0, 0}};
    game::BuddySlimeController& buddy = MakeBuddy({0, 0.3f, 0});
    BuddySlimeMovement& movement = *buddy.Movement();
    ASSERT_EQ(movement.State(), BuddySlimeState::Searching);
    // Initializing and Appear ignore a search request: covered by the jump; here the rest.
    movement.SetTowardsTarget({-3, 0, 0});
    EXPECT_EQ(movement.State(), BuddySlimeState::TowardsTarget);
    EXPECT_FLOAT_EQ(movement.CurrentSpeed(), movement.TowardsSpeed());
    EXPECT_EQ(movement.TargetAreaIndex(), -1);
    // Reaching the target ends in Stopped and not in a new search; the buddy waits there until
    // ReSearch, which normally follows from an emptied tank.
    ASSERT_TRUE(StepUntil([&] { return movement.State() == BuddySlimeState::Stopped; }, 600));
    EXPECT_LT(engine::Vector3::Distance(buddy.GetTransform().Position(), {-3, 0, 0}), 1.0f);
    // The timer is already at 0, so the first frame after ReSearch searches without waiting out an
    // interval.
    EXPECT_FLOAT_EQ(movement.SearchTimer(), 0.0f);
    const Vector3 stopped = buddy.GetTransform().Position();
    Step(30);
    EXPECT_LT(engine::Vector3::Distance(buddy.GetTransform().Position(), stopped), 0.01f);
    movement.ReSearch();
    EXPECT_EQ(movement.State(), BuddySlimeState::Searching);
    EXPECT_FLOAT_EQ(movement.CurrentSpeed(), movement.SearchSpeed());
    // The search runs at once after a stop.
    const int before = stage.searches;
    // A single step must bring exactly one search, and that search has to find a floor.
    Step();
    EXPECT_EQ(stage.searches, before + 1);
    EXPECT_EQ(movement.TargetFloorIndex(), 0);
}

TEST_F(BuddySlimeMovementTest, ReSearchIsIgnoredBeforeTheBuddyIsOut) {
    MakeGround();
    game::BuddySlimeController& buddy = MakeBuddy({0, 0.3f, 0}, false);
    BuddySlimeMovement& movement = *buddy.Movement();
    // Ignored before the buddy is out and again during the jump; otherwise the request would cut
    // the jump short and skip the landing.
    movement.ReSearch();
    EXPECT_EQ(movement.State(), BuddySlimeState::Initializing);
    buddy.Appear();
    movement.ReSearch();
    EXPECT_EQ(movement.State(), BuddySlimeState::Appear);
}

TEST_F(BuddySlimeMovementTest, SearchingWalksToTheDirtAroundAWall) {
    MakeGround();
    // The wall hides the dirt at z = 7 and ends at x = -3. The four linked points lead round that
    // end at x = -4, and there is no way marked on the right.
    MakeWall({0, 0.5f, 3}, {6, 1, 0.2f});
    game::RouteRelayPoint* s = MakeRelayPoint({-1, 0, 1});
    game::RouteRelayPoint* m = MakeRelayPoint({-4, 0, 2});
    game::RouteRelayPoint* e = MakeRelayPoint({-4, 0, 4});
    game::RouteRelayPoint* g = MakeRelayPoint({-1, 0, 5});
    Link(s, m);
    Link(m, e);
    Link(e, g);
    stage.dirt = {{0, 0, 7}};
    game::BuddySlimeController& buddy = MakeBuddy({0, 0.3f, 0});
    BuddySlimeMovement& movement = *buddy.Movement();
    bool routed = false;
    float mostLeft = 0.0f;
    const bool arrived = StepUntil(
        [&] {
            // Kept once true, because the route may be used up by the time the buddy arrives.
            routed = routed || movement.CurrentRoute().has_value();
            mostLeft = std::min(mostLeft, buddy.GetTransform().Position().x);
            return engine::Vector3::Distance(buddy.GetTransform().Position(), {0, 0, 7}) < 0.6f;
        },
        64 * 20);
    EXPECT_TRUE(arrived) << buddy.GetTransform().Position().x << " " << buddy.GetTransform().Position().z;
    EXPECT_TRUE(routed);
    EXPECT_LT(mostLeft, -2.5f); // went round the wall's end
}

TEST_F(BuddySlimeMovementTest, EnemyKnocksASearchingBuddyBackOnceAndNeverOneHeadingForATrade) {
    MakeGround();
    game::BuddySlimeController& buddy = MakeBuddy({0, 0.3f, 0});
    BuddySlimeMovement& movement = *buddy.Movement();
    game::CleanerObject& cleaner = *buddy.Cleaner();
    const Vector3 p = buddy.GetTransform().Position();
    // The enemy stands one unit to the left, so the push goes along positive x.
    TestEnemy& enemy = MakeEnemy(p + Vector3{-1, 0, 0});
    auto& enemyCollider = *enemy.GetGameObject().GetComponent<engine::BoxCollider>();

    // With a trade as its target the buddy ignores the contact: its state stays, and the enemy is
    // not told of a hit.
    movement.SetTowardsTarget({5, 0, 0});
    movement.OnEnemyContact(enemyCollider);
    EXPECT_EQ(movement.State(), BuddySlimeState::TowardsTarget);
    EXPECT_EQ(enemy.buddyHits, 0);

    movement.ReSearch();
    // Cleared so that the releases counted below come from the contact alone.
    stage.released.clear();
    movement.OnEnemyContact(enemyCollider);
    EXPECT_EQ(movement.State(), BuddySlimeState::ForceMove);
    EXPECT_EQ(enemy.buddyHits, 1);
    EXPECT_FLOAT_EQ(cleaner.BoundMoveTime(), 1.0f);
    EXPECT_FALSE(cleaner.CanClean());
    // The enemy's power of 2 along the unit push to the right.
    EXPECT_NEAR(movement.KnockVelocity().x, 2.0f, 1e-4f);
    // The floor is given back once, so that it is not held for a buddy that has been thrown off
    // its way.
    EXPECT_EQ(stage.released.size(), 1u);
    EXPECT_EQ(movement.TargetAreaIndex(), -1);

    movement.OnEnemyContact(enemyCollider); // not while knocked back
    EXPECT_EQ(enemy.buddyHits, 1);

    // Paused: the knock-back timer stands.
    game::GameClock::SetPause(true);
    Step(10);
    EXPECT_FLOAT_EQ(cleaner.BoundMoveTime(), 1.0f);
    game::GameClock::SetPause(false);

    // The knock-back lasts 1 s, or 64 frames; 80 leave a margin.
    ASSERT_TRUE(StepUntil([&] { return movement.State() != BuddySlimeState::ForceMove; }, 80));
    EXPECT_EQ(movement.State(), BuddySlimeState::Searching);
    EXPECT_FLOAT_EQ(cleaner.BoundMoveTime(), 0.0f);
    // About half the bound power along the push.
    EXPECT_NEAR(buddy.GetTransform().Position().x - p.x, 1.0f, 0.35f);
}

TEST_F(BuddySlimeMovementTest, PausedBuddyStandsStillAndItsJumpFreezes) {
    MakeGround();
    stage.dirt = {{4, 0, 0}};
    game::BuddySlimeController& jumper = MakeBuddy({0, 0.3f, 0}, false);
    jumper.Appear();
    Step(10);
    game::GameClock::SetPause(true);
    // The pause falls in mid-jump. The positions are compared exactly, so neither the jump nor
    // gravity may move the buddy at all.
    const Vector3 inAir = jumper.GetTransform().Position();
    Step(30);
    EXPECT_EQ(jumper.GetTransform().Position(), inAir);
    EXPECT_EQ(jumper.Movement()->State(), BuddySlimeState::Appear);
    game::GameClock::SetPause(false);
    ASSERT_TRUE(StepUntil([&] { return jumper.Movement()->State() == BuddySlimeState::Searching; }, 200));
    // Gives the buddy time to set off toward the dirt, so the second pause stops a walk and not a
    // buddy at rest.
    Step(20);
    game::GameClock::SetPause(true);
    const Vector3 walking = jumper.GetTransform().Position();
    Step(30);
    EXPECT_EQ(jumper.GetTransform().Position(), walking);
}

} // namespace
