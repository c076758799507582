// The floor manager: setting the areas up and seeding the progress, the nearest dirt over all
// areas, the buddies' floor search, the claimed-floor sets, the relay-point search and the
// player's guide.

#include "game/stage/DirtyFloorManager.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "framework/core/SaveStore.h"
#include "game/common/RouteRelayPoint.h"
#include "game/stage/DirtyFloor.h"
#include "game/stage/DirtyFloorArea.h"
#include "tests/game/stage/StageTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using engine::Vector3;
using game::DirtyFloorArea;
using game::DirtyFloorManager;
using game::DirtyFloorParam;
using game::RouteRelayPoint;

// Small tiles of nine points are placed at known spots, so that the nearest dirt can be worked out
// by hand and compared with what the manager finds. Most tests go from tile parameters to areas,
// from areas to a manager, and then through the asynchronous setup before they search; the relay
// tests need no areas and work with bare points and walls. The buddies' search reads and rewrites
// the area and floor passed to it, so what a caller holds from one search steers the next. This
// layer and the one after it carry the names of the layers that block a relay ray.
constexpr int kWallLayer = 8;

class DirtyFloorManagerTest : public stage_test::StageFixture {
protected:
    DirtyFloorManagerTest() {
        // The manager's blocking mask is built from these two names, so they are tied to layers
        // before a test creates its manager.
        engine::Physics::SetLayerName(kWallLayer, DirtyFloorManager::BlockingLayerNames()[0]);
        engine::Physics::SetLayerName(kWallLayer + 1, DirtyFloorManager::BlockingLayerNames()[1]);
    }

    // Three points a side; a tile at (x, z) of its area.
    static DirtyFloorParam Tile(int area, int floor, float x, float z) {
        DirtyFloorParam p = FreshParam(area, floor, 3, 3);
        p._localPosition = {x, z};
        return p;
    }
    DirtyFloorArea& MakeArea(int areaIndex, std::vector<DirtyFloorParam> params) {
        auto* area = engine::GameObject::Create("Area")->AddComponent<DirtyFloorArea>();
        area->SetAreaIndex(static_cast<int16_t>(areaIndex));
        // The total is summed before the parameters are moved into the area; afterwards the vector
        // has nothing dependable left to count.
        int32_t total = 0;
        for (const auto& p : params)
            total += p._totalInitDirtCount;
        area->SetTotalDirtCount(total);
        area->SetDirtyFloorParams(std::move(params));
        return *area;
    }
    DirtyFloorManager& MakeManager(const std::vector<DirtyFloorArea*>& areas) {
        auto* manager = engine::GameObject::Create("FloorManager")->AddComponent<DirtyFloorManager>();
        std::vector<engine::Ref<DirtyFloorArea>> refs(areas.begin(), areas.end());
        manager->SetAreas(std::move(refs));
        return *manager;
    }
    engine::TaskStatus SetUp(DirtyFloorManager& manager) {
        // The status is returned rather than asserted here, so that a test can stop itself when
        // the setup fails.
        engine::Task<> task = manager.SetupAsync(&User(), kFloorMaterial, {});
        App().RunUntil([&] { return task.IsCompleted(); }, 200);
        return task.Status();
    }
    // A manager over two set-up areas of one tile each, at x = a0 and x = a1.
    DirtyFloorManager& TwoAreas(float a0, float a1) {
        DirtyFloorArea& first = MakeArea(0, {Tile(0, 0, a0, 0)});
        DirtyFloorArea& second = MakeArea(1, {Tile(1, 0, a1, 0)});
        DirtyFloorManager& manager = MakeManager({&first, &second});
        // This is EXPECT because ASSERT returns from its function without a value, which a
        // function returning a reference doesn't allow.
        EXPECT_EQ(SetUp(manager), engine::TaskStatus::Succeeded);
        return manager;
    }
    // Flags and count are changed together, so that the parameters agree with themselves whichever
    // of the two a search reads. The change is made directly, without a cleaner or a step, and
    // must be given the area's own entry, not a copy.
    static void CleanAll(DirtyFloorParam& p) {
        for (int i = 0; i < p._cleanedFlag.TotalFlagNum(); ++i)
            p._cleanedFlag.SetFlag(i, true);
        p._totalCleanCount = p._totalDirtCount;
    }
    RouteRelayPoint* Relay(Vector3 at) {
        engine::GameObject* g = engine::GameObject::Create("Relay");
        g->GetTransform().SetPosition(at);
        return g->AddComponent<RouteRelayPoint>();
    }
    static engine::GameObject* Wall(Vector3 at, Vector3 size, int layer = kWallLayer) {
        engine::GameObject* g = engine::GameObject::Create("Wall");
        g->SetLayer(layer);
        g->GetTransform().SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->SetSize(size);
        return g;
    }
};

TEST_F(DirtyFloorManagerTest, TheInstanceIsTheLiveManager) {
    EXPECT_FALSE(DirtyFloorManager::ExistsInstance());
    DirtyFloorManager& manager = MakeManager({});
    EXPECT_EQ(DirtyFloorManager::Instance(), &manager);
    EXPECT_EQ(manager.BlockingLayerMask(),
              engine::LayerMask::FromLayer(kWallLayer) | engine::LayerMask::FromLayer(kWallLayer + 1));
    engine::Object::Destroy(&manager.GetGameObject());
    // Destruction takes effect with the frame, so the instance is asked for only after a step.
    Step(1);
    EXPECT_EQ(DirtyFloorManager::Instance(), nullptr);
}

TEST_F(DirtyFloorManagerTest, SetupSeedsTheProgressWithTheAreasDirtAndAResumedStageLoadsItsAmount) {
    // The new stage has to run first, because nothing in the loop takes the interrupted mark back.
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "resumed" : "new stage");
        User().FloorCleanProgress().Setup(42.0f, 100.0f);
        User().FloorCleanProgress().Save();
        if (resumed) Store().MarkInterrupted();
        DirtyFloorArea& first = MakeArea(0, {Tile(0, 0, 0, 0), Tile(0, 1, 1.5f, 0)});
        DirtyFloorArea& second = MakeArea(1, {WithCleanPoints(Tile(1, 0, 5, 0), {0, 1})});
        DirtyFloorManager& manager = MakeManager({&first, &second});
        ASSERT_EQ(SetUp(manager), engine::TaskStatus::Succeeded);
        EXPECT_EQ(first.FloorCount(), 2);
        EXPECT_EQ(second.FloorCount(), 1);
        // Points authored clean are not dirt: the third tile has 9 - 2 = 7 left, and the three
        // tiles make 25.
        EXPECT_EQ(manager.CalcTotalDirtCount(), 9 + 9 + 7);
        // The total comes from the areas in both cases and replaces the saved 100. Only the
        // cleaned amount of 42 is taken over, and only when the stage is resumed.
        EXPECT_FLOAT_EQ(User().FloorCleanProgress().TotalAmount(), 25.0f);
        EXPECT_FLOAT_EQ(User().FloorCleanProgress().CleanedAmount(), resumed ? 42.0f : 0.0f);
    }
}

TEST_F(DirtyFloorManagerTest, WithoutAreasNothingIsFound) {
    DirtyFloorManager& manager = MakeManager({});
    ASSERT_EQ(SetUp(manager), engine::TaskStatus::Succeeded);
    EXPECT_EQ(manager.CalcTotalDirtCount(), 0);
    float distance = 0.0f;
    // The position starts away from zero so that its reset by a failed search can be seen.
    Vector3 nearest(1, 1, 1);
    EXPECT_FALSE(manager.FindNearestPosition(Vector3::Zero(), distance, nearest));
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
    int area = -1, floor = -1;
    EXPECT_FALSE(manager.FindNearestPosition(Vector3::Zero(), area, floor, nearest));
    EXPECT_EQ(nearest, Vector3::Zero());
    EXPECT_EQ(area, -1);
    RouteRelayPoint* relay = Relay(Vector3::Zero());
    // The pointer goes in set and comes out null, so a failed search also clears what the caller
    // held. The point exists in the scene but was never given to the manager.
    manager.FindNearestRouteRelayPosition2(Vector3::Zero(), relay);
    EXPECT_EQ(relay, nullptr);
}

TEST_F(DirtyFloorManagerTest, OnATieTheLowerAreaWins) {
    // Each area's nearest dirt lies 0.75 from the origin, one on either side.
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        // With side = 1, area 0 lies at x = 1.5 and its nearest dirt at 0.75; with side = -1 both
        // are mirrored. Running both shows that the area's place in the list settles the tie, not
        // the sign of x.
        DirtyFloorManager& manager = TwoAreas(1.5f * side, -1.5f * side);
        float distance = 0.0f;
        Vector3 nearest;
        ASSERT_TRUE(manager.FindNearestPosition(Vector3::Zero(), distance, nearest));
        EXPECT_FLOAT_EQ(distance, 0.75f);
        EXPECT_EQ(nearest, Vector3(0.75f * side, 0.0f, 0.0f));
        // The buddies' search picks area 0's floor too.
        int area = -1, floor = -1;
        ASSERT_TRUE(manager.FindNearestPosition(Vector3::Zero(), area, floor, nearest));
        EXPECT_EQ(area, 0);
        EXPECT_EQ(floor, 0);
        // The next pass makes a manager of its own, so this one is removed first.
        engine::Object::Destroy(&manager.GetGameObject());
        Step(1);
    }
}

TEST_F(DirtyFloorManagerTest, ABuddyKeepsItsFloorUntilItIsCleanThenTakesTheNearestDirtyFloorOfAnyArea) {
    DirtyFloorManager& manager = TwoAreas(0.0f, 6.0f);
    DirtyFloorArea& first = *manager.Areas()[0].Get();
    DirtyFloorArea& second = *manager.Areas()[1].Get();
    int area = 1, floor = 0; // holding area 1's floor
    Vector3 nearest;
    const Vector3 buddy(0.2f, 0.0f, 0.0f); // standing on area 0's tile
    ASSERT_TRUE(manager.FindNearestPosition(buddy, area, floor, nearest));
    // Area 0 has dirt only 0.2 away, yet the held floor wins while it is dirty: its nearest point
    // is 6 - 0.75 = 5.25.
    EXPECT_EQ(nearest, Vector3(5.25f, 0.0f, 0.0f));
    EXPECT_EQ(area, 1);

    // The claim is entered by hand so that the search has something to let go once it finds the
    // held floor clean.
    manager.AddFloorIndex(1, 0);
    CleanAll(second.DirtyFloorParams()[0]);
    ASSERT_TRUE(manager.FindNearestPosition(buddy, area, floor, nearest));
    EXPECT_EQ(area, 0);
    EXPECT_EQ(floor, 0);
    EXPECT_EQ(nearest, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(manager.ClaimedFloors(1).empty()) << "the cleaned floor was let go";

    // With both tiles clean the search fails and resets all three outputs, leaving the buddy
    // holding no floor.
    CleanAll(first.DirtyFloorParams()[0]);
    EXPECT_FALSE(manager.FindNearestPosition(buddy, area, floor, nearest));
    EXPECT_EQ(area, -1);
    EXPECT_EQ(floor, -1);
    EXPECT_EQ(nearest, Vector3::Zero());
}

TEST_F(DirtyFloorManagerTest, ClaimedFloorsIgnoreNegativeFloorsAndNeedAKnownArea) {
    DirtyFloorManager& manager = TwoAreas(0.0f, 3.0f);
    // Neither call throws, although area -1 has no set: a negative floor is ignored whatever the
    // area is.
    manager.RemoveFloorIndex(-1, -1);
    manager.AddFloorIndex(0, -1);
    EXPECT_TRUE(manager.ClaimedFloors(0).empty());
    // A claimed floor in area 0 sends the buddy to area 1, though area 0's tile is nearer.
    manager.AddFloorIndex(0, 0);
    EXPECT_EQ(manager.ClaimedFloors(0).count(0), 1u);
    int area = -1, floor = -1;
    Vector3 nearest;
    ASSERT_TRUE(manager.FindNearestPosition({0.1f, 0, 0}, area, floor, nearest));
    EXPECT_EQ(area, 1);
    manager.RemoveFloorIndex(0, 0);
    EXPECT_TRUE(manager.ClaimedFloors(0).empty());
    // An area that has only claimed floors answers one of them, and being later it is taken
    // whatever an earlier area found.
    manager.AddFloorIndex(1, 0);
    // Without this reset the buddy would still hold area 1's floor from the search before and
    // simply keep it, and the claimed-floor case would not be reached.
    area = -1;
    floor = -1;
    ASSERT_TRUE(manager.FindNearestPosition({0.1f, 0, 0}, area, floor, nearest));
    EXPECT_EQ(area, 1);
    // Two areas give the valid indices 0 and 1. With a floor that isn't negative, an unknown area
    // is an error and is not ignored.
    EXPECT_THROW(manager.AddFloorIndex(2, 0), engine::IndexOutOfRangeError);
    EXPECT_THROW(manager.IsInFloorArea(5, Vector3::Zero()), engine::IndexOutOfRangeError);
}

TEST_F(DirtyFloorManagerTest, RelaySearchTakesTheNearestPointWithinTheHeightBandThatARayReaches) {
    DirtyFloorManager& manager = MakeManager({});
    const Vector3 p(0.0f, 0.0f, 0.0f);
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        // The wall spans x from 0.9 to 1.1 and z from -1 to 1. It cuts the ray from the origin to
        // (2, 0, 0) but leaves the one to (0, 0, -3) free.
        bool wallBeforeFirst; // a wall between p and the first point
        int expected;         // index into points, -1 for none
    };
    const Case cases[] = {
        {"0.5 above is considered", {{1, 0.5f, 0}, {3, 0, 0}}, false, 0},
        {"0.7 above is skipped", {{1, 0.7f, 0}, {3, 0, 0}}, false, 1},
        {"straight above is accepted", {{0, 0.5f, 0}, {3, 0, 0}}, false, 0},
        {"nearest first", {{3, 0, 0}, {0, 0, 2}, {-2.5f, 0, 0}}, false, 1},
        {"equal distances keep the list order", {{2, 0, 0}, {0, 0, 2}}, false, 0},
        {"a blocked one is passed over", {{2, 0, 0}, {0, 0, -3}}, true, 1},
        {"none reachable", {{2, 0, 0}, {0, 5, 0}}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points and walls are collected here so that they can be removed after the case; a wall
        // left standing would block rays in the next one.
        std::vector<engine::GameObject*> made;
        std::vector<engine::Ref<RouteRelayPoint>> points;
        for (const Vector3& at : c.points) {
            points.emplace_back(Relay(at));
            made.push_back(&points.back()->GetGameObject());
        }
        if (c.wallBeforeFirst) made.push_back(Wall({1.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 2.0f}));
        manager.SetRouteRelayPoints(points);
        // The objects were created and moved without a physics step, so their new places have to
        // be passed on before a ray is cast.
        engine::Physics::SyncTransforms();
        RouteRelayPoint* found = nullptr;
        manager.FindNearestRouteRelayPosition2(p, found);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : points[static_cast<std::size_t>(c.expected)].Get());
        for (engine::GameObject* g : made)
            engine::Object::Destroy(g);
        Step(1);
    }
}

TEST_F(DirtyFloorManagerTest, AWallOnAnotherLayerDoesNotBlock) {
    DirtyFloorManager& manager = MakeManager({});
    RouteRelayPoint* point = Relay({2, 0, 0});
    manager.SetRouteRelayPoints({point});
    // The wall has the same place and size as in the blocked case above; only its layer differs,
    // so the layer alone decides the result.
    Wall({1.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, 0);
    engine::Physics::SyncTransforms();
    RouteRelayPoint* found = nullptr;
    manager.FindNearestRouteRelayPosition2(Vector3::Zero(), found);
    EXPECT_EQ(found, point);
}

TEST_F(DirtyFloorManagerTest, ThePlayersGuideFollowsTheNearestDirtOnlyWhileSearchCollectIsOn) {
    DirtyFloorManager& manager = TwoAreas(0.0f, 6.0f);
    const Vector3 marker(9, 9, 9);
    // The marker is a position no search here would give, so finding it unchanged proves that
    // nothing was written while the search was off.
    User().PlayerAreaState().SetNearestDirtPosition(marker);
    manager.OnUpdatePlayerPosition({5.0f, 0, 0});
    EXPECT_EQ(User().PlayerAreaState().NearestDirtPosition(), marker);
    manager.OnSearchCollect(true);
    manager.OnUpdatePlayerPosition({5.0f, 0, 0});
    // From x = 5 the nearest dirt is the left edge of the tile at 6, only 0.25 away.
    EXPECT_EQ(User().PlayerAreaState().NearestDirtPosition(), Vector3(5.25f, 0, 0));
    manager.OnSearchCollect(false);
    manager.OnUpdatePlayerPosition({0.0f, 0, 0});
    // Turning the search off keeps the last position instead of clearing it; a search from the
    // origin would have given (0, 0, 0).
    EXPECT_EQ(User().PlayerAreaState().NearestDirtPosition(), Vector3(5.25f, 0, 0));
}

TEST_F(DirtyFloorManagerTest, IsInFloorAreaAsksTheAreaOfThatIndex) {
    DirtyFloorArea& square = MakeArea(0, {Tile(0, 0, 0, 0), Tile(0, 1, 1.5f, 1.5f)});
    DirtyFloorManager& manager = MakeManager({&square});
    ASSERT_EQ(SetUp(manager), engine::TaskStatus::Succeeded);
    // (0.75, 0.75) is the corner where the two tiles meet, halfway between their centres, and
    // counts as inside. At x = 2 the point is past the farther centre at 1.5, and the answer is
    // no.
    EXPECT_TRUE(manager.IsInFloorArea(0, {0.75f, 0, 0.75f}));
    EXPECT_FALSE(manager.IsInFloorArea(0, {2.0f, 0, 0.75f}));
}

} // namespace
