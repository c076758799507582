// CharacterController.Move: collide and slide against solid colliders, steps and slopes,
// grounding, and triggers that never block it but still see it.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace physics_test;

namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterControllerTest() { floor = Box("floor", Vector3(0, -0.5f, 0), Vector3(50, 1, 50), false); }
    // The slime's proportions at r = 1: radius 0.44, centre (0, 0.55, 0), height 1.1;
    // its feet at y = 0 when standing at the origin.
    CharacterController* Slime(Vector3 position) {
        GameObject* g = Object("slime", position);
        auto* cc = g->AddComponent<CharacterController>();
        cc->SetRadius(0.44f);
        cc->SetHeight(1.1f);
        cc->SetCenter(Vector3(0, 0.55f, 0));
        return cc;
    }
    static Vector3 Pos(const CharacterController* cc) { return cc->GetTransform().Position(); }

    BoxCollider* floor = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndIsGrounded) {
    auto* cc = Slime(Vector3(0, 0.5f, 0));
    EXPECT_FALSE(cc->IsGrounded()); // nothing moved it yet
    CollisionFlags flags = cc->Move(Vector3(0, -1, 0));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(cc->IsGrounded());
    // It rests at its skin width above the floor, and stays grounded while walking on it.
    EXPECT_NEAR(Pos(cc).y, cc->SkinWidth(), 0.01f);
    for (int i = 0; i < 20; ++i) {
        cc->Move(Vector3(0.05f, -0.147f, 0)); // a walk step plus the constant fall of one step
        EXPECT_TRUE(cc->IsGrounded()) << i;
    }
    EXPECT_NEAR(Pos(cc).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Pos(cc).y, cc->SkinWidth(), 0.01f);
    // A move that only goes sideways, with no fall, still counts as standing.
    cc->Move(Vector3(0.1f, 0, 0));
    EXPECT_TRUE(cc->IsGrounded());
    // Lifted off the floor it is not grounded.
    cc->Move(Vector3(0, 2, 0));
    EXPECT_FALSE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallHitAtFortyFiveDegrees) {
    // A wall along z at x = 2 (its face at x = 1.5).
    Box("wall", Vector3(2.0f, 1.0f, 0), Vector3(1, 2, 20), false);
    auto* cc = Slime(Vector3(0, 0.08f, 0)); // standing at its skin width
    const float s = 0.1f / std::sqrt(2.0f); // 0.1 per move at 45 degrees to the wall
    CollisionFlags last = CollisionFlags::None;
    for (int i = 0; i < 60; ++i)
        last = cc->Move(Vector3(s, 0, s));
    const Vector3 p = Pos(cc);
    // Blocked in x at the wall, less the radius and the skin.
    EXPECT_NEAR(p.x, 1.5f - 0.44f - cc->SkinWidth(), 0.01f);
    EXPECT_TRUE(HasFlag(last, CollisionFlags::Sides));
    // The z part of every move carried on: 60 moves of s along the wall.
    EXPECT_NEAR(p.z, 60 * s, 0.02f);
    EXPECT_NEAR(p.y, cc->SkinWidth(), 0.01f);
}

TEST_F(CharacterControllerTest, StopsInACornerAndSlidesOffAPillar) {
    Box("wallX", Vector3(2.0f, 1.0f, 0), Vector3(1, 2, 20), false);
    Box("wallZ", Vector3(0, 1.0f, 2.0f), Vector3(20, 2, 1), false);
    auto* corner = Slime(Vector3(0, 0, 0));
    for (int i = 0; i < 40; ++i)
        corner->Move(Vector3(0.07f, 0, 0.07f));
    EXPECT_NEAR(Pos(corner).x, 1.5f - 0.44f - corner->SkinWidth(), 0.01f);
    EXPECT_NEAR(Pos(corner).z, 1.5f - 0.44f - corner->SkinWidth(), 0.01f);
}

TEST_F(CharacterControllerTest, ALongMoveSlidingOffOneWallIsStoppedByTheNextOne) {
    // Wall A faces (-1, 0, -1) through (1, 0, 0): a move along +x slides off it towards
    // -z, into wall B, whose face is at z = -1.5, far to the side of the straight path.
    const Quaternion turn = Quaternion::Euler(0, -45, 0);
    const Vector3 normal = turn * Vector3::Right();
    ASSERT_NEAR((normal - Vector3(1, 0, 1).Normalized()).Magnitude(), 0.0f, 1e-5f);
    GameObject* a = Object("wallA", Vector3(1, 1, 0) + normal * 0.25f);
    a->GetTransform().SetRotation(turn);
    a->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 2, 10));
    Box("wallB", Vector3(2.5f, 1, -2.0f), Vector3(3, 2, 1), false);
    auto* cc = Slime(Vector3(0, 0.08f, 0));
    cc->Move(Vector3(4, 0, 0));
    EXPECT_GE(Pos(cc).z, -1.5f + 0.44f - 1e-3f);
}

TEST_F(CharacterControllerTest, TriggersDoNotBlockItButSeeIt) {
    auto* zone = Box("zone", Vector3(2.0f, 0.5f, 0), Vector3(1, 1, 1), true);
    Record(zone, "zone");
    auto* cc = Slime(Vector3(0, 0, 0));
    Record(cc, "slime");
    for (int i = 0; i < 40; ++i) {
        cc->Move(Vector3(0.1f, 0, 0));
        Step(1);
    }
    EXPECT_NEAR(Pos(cc).x, 4.0f, 1e-3f);
    EXPECT_EQ(CountOf("zone:TriggerEnter:slime"), 1);
    EXPECT_EQ(CountOf("slime:TriggerEnter:zone"), 1);
    EXPECT_GT(CountOf("slime:TriggerStay:zone"), 5);
    EXPECT_EQ(CountOf("zone:TriggerExit:slime"), 1);
}

// A cleaner sphere on a child of the slime belongs to the slime's body: it pairs with the
// static floor-tile triggers it passes, and the slime's object hears its contacts too.
TEST_F(CharacterControllerTest, ATriggerOnAChildBelongsToTheControllersBody) {
    auto* cc = Slime(Vector3(-2, 0, 0));
    GameObject* child = Object("cleaner", Vector3(-2, 0.3f, 0), &cc->GetTransform());
    Sphere(child, 0.2f, true); // clear of the floor below, inside the tiles' height
    // The capsule itself is kept off the tiles' layer: only the child sphere can meet them.
    cc->GetGameObject().SetLayer(11);
    Physics::IgnoreLayerCollision(11, 12);
    for (int i = 0; i < 2; ++i) {
        const std::string name = "tile" + std::to_string(i);
        auto* tile =
            Box(name, Vector3(3.0f * static_cast<float>(i), 0.15f, 0), Vector3(1.5f, 0.3f, 1.5f), true);
        tile->GetGameObject().SetLayer(12);
        Record(tile, name);
    }
    Record(child->GetComponent<SphereCollider>(), "cleaner");
    Record(cc, "slime");
    for (int i = 0; i < 70; ++i) {
        cc->Move(Vector3(0.1f, 0, 0));
        Step(1);
    }
    ASSERT_NEAR(Pos(cc).x, 5.0f, 1e-3f);
    for (const char* tile : {"tile0", "tile1"}) {
        SCOPED_TRACE(tile);
        const std::string t = tile;
        EXPECT_EQ(CountOf("cleaner:TriggerEnter:" + t), 1);
        EXPECT_GT(CountOf("cleaner:TriggerStay:" + t), 10);
        EXPECT_EQ(CountOf("cleaner:TriggerExit:" + t), 1);
        EXPECT_EQ(CountOf("slime:TriggerEnter:" + t), 1);
        EXPECT_EQ(CountOf("slime:TriggerExit:" + t), 1);
        EXPECT_EQ(CountOf(t + ":TriggerEnter:cleaner"), 1);
        EXPECT_EQ(CountOf(t + ":TriggerExit:cleaner"), 1);
    }
    const auto at = [&](const std::string& e) {
        return std::find(calls.begin(), calls.end(), e) - calls.begin();
    };
    EXPECT_LT(at("cleaner:TriggerExit:tile0"), at("cleaner:TriggerEnter:tile1"));

    // Without its controller the child is a static collider: the contact ends, and static
    // meets static never. Enabled again, the controller's body takes the child back.
    for (int i = 0; i < 20; ++i)
        cc->Move(Vector3(-0.1f, 0, 0)); // back over tile1
    Step(1);
    calls.clear();
    cc->SetEnabled(false);
    Step(1);
    EXPECT_EQ(CountOf("tile1:TriggerExit:cleaner"), 1);
    EXPECT_EQ(CountOf("cleaner:TriggerExit:tile1"), 1);
    calls.clear();
    Step(3);
    EXPECT_TRUE(calls.empty());
    cc->SetEnabled(true);
    Step(1);
    EXPECT_EQ(CountOf("cleaner:TriggerEnter:tile1"), 1);
    EXPECT_EQ(CountOf("tile1:TriggerEnter:cleaner"), 1);
}

TEST_F(CharacterControllerTest, ClimbsALedgeUpToTheStepOffsetOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.ledge);
        auto* ledge = Box("ledge", Vector3(3.0f, c.ledge * 0.5f, 0), Vector3(2, c.ledge, 4), false);
        auto* cc = Slime(Vector3(0, 0.08f, 0));
        for (int i = 0; i < 40; ++i)
            cc->Move(Vector3(0.1f, -0.15f, 0));
        if (c.climbs) {
            EXPECT_GT(Pos(cc).x, 2.5f);
            EXPECT_NEAR(Pos(cc).y, c.ledge + cc->SkinWidth(), 0.02f);
        } else {
            EXPECT_NEAR(Pos(cc).x, 2.0f - 0.44f - cc->SkinWidth(), 0.01f);
            EXPECT_NEAR(Pos(cc).y, cc->SkinWidth(), 0.02f);
        }
        EXPECT_TRUE(cc->IsGrounded());
        Object::DestroyImmediate(&ledge->GetGameObject());
        Object::DestroyImmediate(&cc->GetGameObject());
    }
}

TEST_F(CharacterControllerTest, WalksUpAGentleRampButNotASteepOne) {
    struct Case {
        float degrees;
        bool walksUp;
    };
    for (const Case& c : {Case{20.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        // A thick ramp turned about z, its surface rising towards +x from x = 1.
        GameObject* g = Object("ramp", Vector3::Zero());
        auto* ramp = g->AddComponent<BoxCollider>();
        ramp->SetSize(Vector3(20, 2, 6));
        const float a = c.degrees * Mathf::Deg2Rad;
        g->GetTransform().SetRotation(Quaternion::Euler(0, 0, c.degrees));
        // Place the top face's edge line through (1, 0) in x-y.
        const Vector3 up(-std::sin(a), std::cos(a), 0), along(std::cos(a), std::sin(a), 0);
        g->GetTransform().SetPosition(Vector3(1, 0, 0) + along * 10.0f - up * 1.0f);
        ramp->SyncTransform();
        auto* cc = Slime(Vector3(0, 0.08f, 0));
        for (int i = 0; i < 40; ++i)
            cc->Move(Vector3(0.1f, -0.15f, 0));
        if (c.walksUp) {
            EXPECT_GT(Pos(cc).y, 0.5f);
        } else {
            EXPECT_LT(Pos(cc).y, 0.35f); // no higher than the step offset
            EXPECT_LT(Pos(cc).x, 1.2f);
        }
        Object::DestroyImmediate(g);
        Object::DestroyImmediate(&cc->GetGameObject());
    }
}

TEST_F(CharacterControllerTest, ControllersBlockEachOtherAndIgnoreTheirOwnBodyParts) {
    auto* a = Slime(Vector3(0, 0, 0));
    Sphere(&a->GetGameObject(), 0.5f, false); // a solid part of the same slime
    auto* b = Slime(Vector3(3, 0, 0));
    for (int i = 0; i < 40; ++i)
        a->Move(Vector3(0.1f, 0, 0));
    // Stopped at b's capsule; its own sphere never got in the way of the first move.
    EXPECT_NEAR(Pos(a).x, 3.0f - 0.88f - a->SkinWidth(), 0.02f);
    EXPECT_NEAR(Pos(b).x, 3.0f, 1e-6f);
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMoveAndLeavesTheWorld) {
    auto* cc = Slime(Vector3(0, 0, 0));
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move(Vector3(1, 0, 0)), CollisionFlags::None);
    EXPECT_EQ(Pos(cc).x, 0.0f);
    // Its capsule is gone: another controller walks through where it stands.
    auto* other = Slime(Vector3(-3, 0, 0));
    for (int i = 0; i < 60; ++i)
        other->Move(Vector3(0.1f, 0, 0));
    EXPECT_NEAR(Pos(other).x, 3.0f, 1e-3f);
    EXPECT_THROW(other->Move(Vector3(std::nanf(""), 0, 0)), ArgumentError);
}

TEST_F(CharacterControllerTest, SolidWallsBlockOnTheirLayersOnly) {
    auto* wall = Box("wall", Vector3(2.0f, 1.0f, 0), Vector3(1, 2, 20), false);
    wall->GetGameObject().SetLayer(12);
    auto* cc = Slime(Vector3(0, 0, 0));
    cc->GetGameObject().SetLayer(13);
    Physics::IgnoreLayerCollision(12, 13);
    for (int i = 0; i < 40; ++i)
        cc->Move(Vector3(0.1f, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 4.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, AFallingBodyNeitherBlocksItNorPushesItThroughAWall) {
    // A wall along z at x = 1 (its face at x = 0.85), the slime pressed against it.
    Box("wall", Vector3(1.0f, 0.5f, 0), Vector3(0.3f, 1, 20), false);
    auto* cc = Slime(Vector3(0, 0.08f, 0));
    for (int i = 0; i < 10; ++i)
        cc->Move(Vector3(0.1f, 0, 0));
    const float pressed = Pos(cc).x;
    EXPECT_NEAR(pressed, 0.85f - 0.44f - cc->SkinWidth(), 0.02f);
    // A thrown piece lands overlapping it from the open side: the slime stays where it was.
    GameObject* piece = Object("piece", Vector3(-0.3f, 0.5f, 0));
    piece->AddComponent<Rigidbody>();
    piece->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    cc->Move(Vector3(0, 0, 0.01f));
    EXPECT_NEAR(Pos(cc).x, pressed, 1e-4f);
    // And walks away through it.
    for (int i = 0; i < 10; ++i)
        cc->Move(Vector3(-0.1f, 0, 0));
    EXPECT_NEAR(Pos(cc).x, pressed - 1.0f, 1e-3f);
    // A kinematic piece is solid.
    GameObject* resting = Object("resting", Vector3(-2.0f, 0.5f, 0));
    resting->AddComponent<Rigidbody>()->SetIsKinematic(true);
    resting->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    for (int i = 0; i < 20; ++i)
        cc->Move(Vector3(-0.1f, 0, 0));
    EXPECT_NEAR(Pos(cc).x, -2.0f + 0.25f + 0.44f + cc->SkinWidth(), 0.02f);
}

} // namespace
