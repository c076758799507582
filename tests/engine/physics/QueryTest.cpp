// Ray casts and overlap queries: layer masks, the trigger option, shapes and the
// degenerate arguments.

#include "engine/core/Errors.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

// Casts rays and overlap volumes into small hand-built scenes and compares the colliders,
// distances and normals found with values worked out from the geometry. The fixture first lays a
// floor whose top face is y = 0 on a layer of its own, so the distance of a downward ray can be
// read off its start height. Each test adds what it needs to that scene and mostly queries at
// once; a Step comes only where a moved transform has to be noticed. The base fixture also expects
// an empty error log after each test.
constexpr int kGroundLayer = 10;

class QueryTest : public PhysicsTest {
protected:
    // GoogleTest builds a new fixture for each test, so a test may disable the floor without
    // affecting the next one. The box is centred at y = -0.5 and is 1 high, hence the top at 0.
    QueryTest() {
        Physics::SetLayerName(kGroundLayer, "Ground");
        floor = Box("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), false);
        // Without this the floor would not match the Ground mask that several tests filter by.
        floor->GetGameObject().SetLayer(kGroundLayer);
    }
    BoxCollider* floor = nullptr;
};

TEST_F(QueryTest, GroundProbeHitsTheFloorBoxFacingUp) {
    const LayerMask ground = LayerMask::GetMask("Ground");
    EXPECT_EQ(ground.value, 1u << kGroundLayer);
    RaycastHit hit;
    // The ray starts 2 above the floor's top face, well within the length of 15. The failing case
    // below starts at y = 16, one unit out of reach.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 2, 1), Vector3::Down(), hit, 15, ground));
    EXPECT_EQ(hit.Normal, Vector3(0, 1, 0));
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-5f);
    EXPECT_NEAR(hit.Point.y, 0.0f, 1e-5f);
    EXPECT_EQ(hit.HitCollider, floor);
    // The floor has a collider but no Rigidbody, so a hit on it carries a null body.
    EXPECT_EQ(hit.HitRigidbody, nullptr);
    // Out of reach, another mask, or a floor that is switched off: no hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 16, 1), Vector3::Down(), hit, 15, ground));
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 2, 1), Vector3::Down(), hit, 15, LayerMask::GetMask("Default")));
    // No Step follows: disabling the collider has to take effect for the very next query.
    floor->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(1, 2, 1), Vector3::Down(), hit, 15, ground));
}

TEST_F(QueryTest, TriggersAreSeenOnlyWhenAskedFor) {
    auto* zone = Box("zone", Vector3(1, 1, 1), Vector3(1, 0.5f, 1), true);
    zone->GetGameObject().SetLayer(kGroundLayer);
    const LayerMask ground = LayerMask::FromLayer(kGroundLayer);
    RaycastHit hit;
    // The trigger argument is left out here, and the default skips the zone although it lies
    // nearer than the floor and on the same layer.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 2, 1), Vector3::Down(), hit, 15, ground));
    EXPECT_EQ(hit.HitCollider, floor);
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 2, 1), Vector3::Down(), hit, 15, ground, QueryTriggers::Collide));
    EXPECT_EQ(hit.HitCollider, zone);
    // The zone is 0.5 high around y = 1, so its top is at 1.25 and the ray meets it after 2 - 1.25
    // = 0.75.
    EXPECT_NEAR(hit.Distance, 0.75f, 1e-5f);
    const auto all =
        Physics::RaycastAll(Vector3(1, 2, 1), Vector3::Down(), 15, ground, QueryTriggers::Collide);
    // Order matters: hits are expected nearest first, the zone at 0.75 before the floor at 2.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].HitCollider, zone);
    EXPECT_EQ(all[1].HitCollider, floor);
}

TEST_F(QueryTest, DegenerateRaysNeverHit) {
    struct Case {
        const char* name;
        Vector3 direction;
        float maxDistance;
    };
    // The ray starts 2 above the floor, so the tiny direction and the negative length would be
    // plausible hits if the length checks were loosened. NaN needs its own cases because each
    // ordered comparison with it is false.
    const Case cases[] = {
        {"zero direction", Vector3::Zero(), 15},
        {"tiny direction", Vector3(0, -1e-7f, 0), 15},
        {"NaN direction", Vector3(0, std::nanf(""), 0), 15},
        {"negative length", Vector3::Down(), -1},
        {"NaN length", Vector3::Down(), std::nanf("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        EXPECT_FALSE(Physics::Raycast(Vector3(0, 2, 0), c.direction, hit, c.maxDistance));
        EXPECT_TRUE(Physics::RaycastAll(Vector3(0, 2, 0), c.direction, c.maxDistance).empty());
    }
    // The direction need not be unit.
    RaycastHit hit;
    // The distance is in world units, not in multiples of the direction: a result of 2 / 40 = 0.05
    // would mean the vector was not normalised.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2, 0), Vector3(0, -40, 0), hit, 15));
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-5f);
}

TEST_F(QueryTest, RaysHitEveryShapeWithItsSurfaceNormal) {
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 dir;
        float distance;
        Vector3 normal;
    };
    // A sphere (r 1) at (0, 5, 0), a capsule (r 0.5, height 3, along y) at (5, 5, 0), a
    // box turned 90 degrees about y (size 2 x 1 x 4) at (-5, 5, 0).
    GameObject* s = Object("s", Vector3(0, 5, 0));
    Sphere(s, 1.0f, false);
    GameObject* c = Object("c", Vector3(5, 5, 0));
    auto* cap = c->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.5f);
    cap->SetHeight(3.0f);
    GameObject* b = Object("b", Vector3(-5, 5, 0));
    // After the turn the box spans x -7 to -3 and z -1 to 1, which gives the two distances of 2
    // below: from x = -9 to -7 and from z = -3 to -1.
    b->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    b->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 4));
    const float k = 1.0f / std::sqrt(2.0f);
    // The capsule's height includes its caps: its top is 5 + 3 / 2 = 6.5, so a ray from y = 9
    // travels 2.5. The diagonal ray starts 3 from the sphere's centre and meets the surface at 3 -
    // 1 = 2.
    const Case cases[] = {
        {"sphere from the side", Vector3(-3, 5, 0), Vector3::Right(), 2.0f, Vector3(-1, 0, 0)},
        {"sphere at 45 degrees", Vector3(-3 * k, 5 - 3 * k, 0), Vector3(k, k, 0), 2.0f, Vector3(-k, -k, 0)},
        {"capsule side", Vector3(5, 5, -3), Vector3::Forward(), 2.5f, Vector3(0, 0, -1)},
        {"capsule cap", Vector3(5, 9, 0), Vector3::Down(), 2.5f, Vector3(0, 1, 0)},
        // Turned: the box's local z (length 4) runs along world x.
        {"turned box along x", Vector3(-9, 5, 0), Vector3::Right(), 2.0f, Vector3(-1, 0, 0)},
        {"turned box along z", Vector3(-5, 5, -3), Vector3::Forward(), 2.0f, Vector3(0, 0, -1)},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(t.origin, t.dir, hit, 10));
        EXPECT_NEAR(hit.Distance, t.distance, 1e-4f);
        // The length of the difference checks all three components at once and leaves room for
        // rounding in the turned and diagonal cases.
        EXPECT_NEAR((hit.Normal - t.normal).Magnitude(), 0.0f, 1e-4f);
    }
    // A ray from inside a collider does not hit it but sees what lies beyond.
    RaycastHit hit;
    // The origin is the centre of the sphere, so the sphere is skipped and the floor 5 below is
    // reported.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::Down(), hit, 15));
    EXPECT_EQ(hit.HitCollider, floor);
}

TEST_F(QueryTest, RaysSeeMovingCollidersWhereTheyAreNow) {
    GameObject* g = Object("mover", Vector3(0, 1, 0));
    g->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Sphere(g, 0.5f, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::Down(), hit, 15));
    EXPECT_EQ(hit.HitCollider->GetGameObject().Name(), "mover");
    EXPECT_EQ(hit.HitRigidbody, g->GetComponent<Rigidbody>());
    // The sphere now covers x 2.5 to 3.5. After one step the ray at x = 0 must no longer find it
    // at its old place.
    g->GetTransform().SetPosition(Vector3(3, 1, 0));
    Step(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::Down(), hit, 15));
    EXPECT_EQ(hit.HitCollider, floor);
}

TEST_F(QueryTest, AStaticColliderMovedBySyncTransformIsFoundAtItsNewPlace) {
    auto* box = Box("crate", Vector3(0, 0.5f, 0), Vector3::One(), false);
    box->GetTransform().SetPosition(Vector3(6, 0.5f, 6));
    // The box has no Rigidbody, and this call makes the move visible to queries without a Step.
    // With a stale position the ray would find the floor instead.
    box->SyncTransform();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(6, 5, 6), Vector3::Down(), hit, 15));
    EXPECT_EQ(hit.HitCollider, box);
    // A move without notice is picked up by the rolling check within a few steps.
    box->GetTransform().SetPosition(Vector3(-6, 0.5f, -6));
    Step(5);
    ASSERT_TRUE(Physics::Raycast(Vector3(-6, 5, -6), Vector3::Down(), hit, 15));
    EXPECT_EQ(hit.HitCollider, box);
}

TEST_F(QueryTest, OverlapsFilterByMaskAndTriggerAndComeInCreationOrder) {
    // Creation order fixes the expected lists: the floor comes from the fixture, then near, zone,
    // far and the ball's sphere. Creating them in another order means changing the lists below.
    auto* near = Box("near", Vector3(2, 0.5f, 0), Vector3::One(), false);
    auto* zone = Box("zone", Vector3(2.5f, 0.5f, 0), Vector3::One(), true);
    Box("far", Vector3(8, 0.5f, 0), Vector3::One(), false);
    GameObject* ball = Object("ball", Vector3(1.2f, 0.5f, 0));
    auto* sphere = Sphere(ball, 0.3f, false);
    const auto solid = Physics::OverlapSphere(Vector3(2, 0.5f, 0), 1.0f);
    // The floor counts because its top is only 0.5 below the query centre. The far box starts at x
    // = 7.5, beyond the sphere's reach of x = 3.
    EXPECT_EQ(solid, (std::vector<Collider*>{floor, near, sphere}));
    const auto withTriggers =
        Physics::OverlapSphere(Vector3(2, 0.5f, 0), 1.0f, LayerMask::Everything(), QueryTriggers::Collide);
    EXPECT_EQ(withTriggers, (std::vector<Collider*>{floor, near, zone, sphere}));
    const auto noGround =
        Physics::OverlapBox(Vector3(2, 0.5f, 0), Vector3(1, 0.4f, 1), Quaternion::Identity(),
                            ~LayerMask::FromLayer(kGroundLayer), QueryTriggers::Collide);
    EXPECT_EQ(noGround, (std::vector<Collider*>{near, zone, sphere}));
    // A negative radius finds nothing, even though the centre lies inside the near box.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(2, 0.5f, 0), -1.0f).empty());
    // Touching counts.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(2, 2.0f, 0), 1.0f, ~LayerMask::FromLayer(kGroundLayer)),
              (std::vector<Collider*>{near}));
}

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), kGroundLayer);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // Each known name adds the bit of its layer: bit 0 and bit 10 give 1 + 1024 = 1025. An unknown
    // name adds none.
    EXPECT_EQ(LayerMask::GetMask("Default", "Ground").value, 1u | (1u << kGroundLayer));
    EXPECT_EQ(LayerMask::GetMask("Nowhere").value, 0u); // and a warning
    // 32 and -1 are the first values outside the layer range 0 to 31 at either end.
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(Physics::IgnoreLayerCollision(-1, 0), ArgumentOutOfRangeError);
}

TEST_F(QueryTest, ClosestPointsAndBounds) {
    auto* box = Box("crate", Vector3(4, 1, 0), Vector3(2, 2, 2), false);
    // The box spans x 3 to 5, so a point far to the right is clamped to x = 5; a point inside
    // comes back unchanged.
    EXPECT_EQ(box->ClosestPoint(Vector3(10, 1, 0)), Vector3(5, 1, 0));
    EXPECT_EQ(box->ClosestPoint(Vector3(4, 1.5f, 0)), Vector3(4, 1.5f, 0)); // inside
    GameObject* s = Object("s", Vector3(0, 3, 0));
    auto* sphere = Sphere(s, 1.0f, true);
    s->GetTransform().SetLocalScale(Vector3(2, 1, 1)); // the radius scales by the largest axis
    const Bounds bounds = sphere->GetBounds();
    EXPECT_NEAR(bounds.Extents().x, 2.0f, 1e-5f);
    // The y scale is 1, yet the extent is 2, since the sphere stays round. Its bounds therefore
    // reach from y = 1 to 5, which gives the closest point below.
    EXPECT_NEAR(bounds.Extents().y, 2.0f, 1e-5f);
    EXPECT_EQ(sphere->ClosestPointOnBounds(Vector3(0, 10, 0)), Vector3(0, 5, 0));
}

} // namespace
