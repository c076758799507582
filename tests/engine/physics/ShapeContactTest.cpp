// The narrow phase: signed distances and normals between spheres, capsules and boxes,
// ray hits against shapes, and the broad-phase grid's cell walk for rays.

#include "engine/physics/ShapeContact.h"
#include "engine/core/Errors.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/physics/StaticGrid.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using engine::physics::Aabb;
using engine::physics::ComputeContact;
using engine::physics::Shape;

namespace {

// Checks the collision geometry directly, with no engine or scene running. Shapes built by hand go
// through the contact, closest-point and ray functions, and the results are compared with
// distances and normals worked out on paper. The grid tests insert bounds under integer slots and
// collect the slots that ray walks and box queries hand to a callback. Where the order of visits
// is part of the contract the lists are compared as they come; elsewhere they are sorted first.
const float kRoot2 = std::sqrt(2.0f);

// A positive distance is a gap, zero is touching and a negative one is the penetration depth.
// Swapping a and b keeps the distance and flips the normal.
struct ContactCase {
    const char* name;
    Shape a;
    Shape b;
    float distance;
    Vector3 normal; // from b towards a
};

// Shape::Box takes half extents, so this box is 1 wide and its faces lie 0.5 from the centre.
Shape UnitBox(Vector3 c, Quaternion q = Quaternion::Identity()) {
    return Shape::Box(c, q, Vector3(0.5f, 0.5f, 0.5f));
}

TEST(ShapeContactTest, DistancesAndNormalsBetweenShapes) {
    const Quaternion turned = Quaternion::Euler(0, 45, 0);
    // Sphere cases subtract the radius from the distance to the box: sunk into the face, 0.75 -
    // 0.5 - 0.5 = -0.25. With the centre inside, the way out to the nearest face is added to the
    // radius: at y = 0.4 that is -(0.1 + 0.5) = -0.6. The capsule core at z = 0.3 leaves through
    // the +z face in the same way: -(0.2 + 0.1) = -0.3.
    const ContactCase cases[] = {
        {"spheres apart", Shape::Sphere({3, 0, 0}, 1), Shape::Sphere({0, 0, 0}, 1), 1.0f, {1, 0, 0}},
        {"spheres overlapping",
         Shape::Sphere({0, 1.5f, 0}, 1),
         Shape::Sphere({0, 0, 0}, 1),
         -0.5f,
         {0, 1, 0}},
        {"sphere over a box face", Shape::Sphere({0, 2, 0}, 0.5f), UnitBox({0, 0, 0}), 1.0f, {0, 1, 0}},
        {"sphere off a box edge",
         Shape::Sphere({1.5f, 1.5f, 0}, 0.5f),
         UnitBox({0, 0, 0}),
         kRoot2 - 0.5f,
         {1 / kRoot2, 1 / kRoot2, 0}},
        {"sphere sunk into a box face",
         Shape::Sphere({0, 0.75f, 0}, 0.5f),
         UnitBox({0, 0, 0}),
         -0.25f,
         {0, 1, 0}},
        {"sphere centre inside a box",
         Shape::Sphere({0, 0.4f, 0}, 0.5f),
         UnitBox({0, 0, 0}),
         -0.6f,
         {0, 1, 0}},
        {"box under a sphere, swapped", UnitBox({0, 0, 0}), Shape::Sphere({0, 2, 0}, 0.5f), 1.0f, {0, -1, 0}},
        {"capsule lying on a box",
         Shape::Capsule({-1, 0.7f, 0}, {1, 0.7f, 0}, 0.2f),
         UnitBox({0, 0, 0}),
         0.0f,
         {0, 1, 0}},
        {"capsule core through a box",
         Shape::Capsule({0, -2, 0.3f}, {0, 2, 0.3f}, 0.1f),
         UnitBox({0, 0, 0}),
         -0.3f,
         {0, 0, 1}},
        {"crossing capsules",
         Shape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
         Shape::Capsule({0, 0.8f, -1}, {0, 0.8f, 1}, 0.5f),
         -0.2f,
         {0, -1, 0}},
        {"boxes apart along x", UnitBox({2, 0, 0}), UnitBox({0, 0, 0}), 1.0f, {1, 0, 0}},
        {"boxes stacked", UnitBox({0, 0.9f, 0}), UnitBox({0, 0, 0}), -0.1f, {0, 1, 0}},
        // A box turned 45 degrees reaches sqrt(0.5) along x.
        {"turned box beside a box",
         UnitBox({1.5f, 0, 0}, turned),
         UnitBox({0, 0, 0}),
         1.0f - 1 / kRoot2,
         {1, 0, 0}},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const physics::ShapeContact k = ComputeContact(c.a, c.b);
        EXPECT_NEAR(k.distance, c.distance, 1e-4f);
        EXPECT_NEAR((k.normal - c.normal).Magnitude(), 0.0f, 1e-3f);
        // Moving a along the normal by the depth separates the shapes (to touching).
        if (k.distance < 0) {
            // A copy, because the case is const and only the first shape is to move.
            Shape moved = c.a;
            // The distance is negative here, so the minus sign turns it into a positive depth. The
            // stacked box at y = 0.9 moves up by 0.1 to y = 1, where the faces just meet.
            moved.Translate(k.normal * (-k.distance));
            EXPECT_NEAR(ComputeContact(moved, c.b).distance, 0.0f, 2e-3f);
        }
    }
}

TEST(ShapeContactTest, ClosestPointsOnShapes) {
    const Shape box = Shape::Box({0, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3(2, 0.5f, 0.5f));
    // Turned 90 degrees about y: the long side runs along z.
    EXPECT_NEAR((box.ClosestPoint({0, 0, 5}) - Vector3(0, 0, 2)).Magnitude(), 0.0f, 1e-5f);
    // The short side has a half extent of 0.5 and now faces along x.
    EXPECT_NEAR((box.ClosestPoint({5, 0, 0}) - Vector3(0.5f, 0, 0)).Magnitude(), 0.0f, 1e-5f);
    // The two points are the ends of the core segment, and the radius adds to them: the capsule
    // reaches from y = -0.5 to 2.5.
    const Shape capsule = Shape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f);
    EXPECT_EQ(capsule.ClosestPoint({3, 1, 0}), Vector3(0.5f, 1, 0));
    EXPECT_EQ(capsule.ClosestPoint({0, 1, 0.2f}), Vector3(0, 1, 0.2f)); // inside
    EXPECT_EQ(capsule.ClosestPoint({0, -4, 0}), Vector3(0, -0.5f, 0));
}

TEST(ShapeContactTest, RaysStartingInsideOrPointingAwayMiss) {
    const Shape box = UnitBox({0, 0, 0});
    const Shape sphere = Shape::Sphere({0, 0, 0}, 1);
    physics::ShapeRayHit hit;
    for (const Shape* s : {&box, &sphere}) {
        // The origin is inside both shapes; a hit here would be the ray leaving through the far
        // surface.
        EXPECT_FALSE(physics::RaycastShape(*s, {0, 0.1f, 0}, {0, 1, 0}, 10, hit));
        EXPECT_FALSE(physics::RaycastShape(*s, {0, 3, 0}, {0, 1, 0}, 10, hit));
        // The sphere's top is 2 below the origin and the box's top 2.5, so a length of 1.5 reaches
        // neither, while 10 in the next check reaches both.
        EXPECT_FALSE(physics::RaycastShape(*s, {0, 3, 0}, {0, -1, 0}, 1.5f, hit)); // too short
        ASSERT_TRUE(physics::RaycastShape(*s, {0, 3, 0}, {0, -1, 0}, 10, hit));
        EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    }
}

// The grid's ray walk visits the cells along the ray, nearest first, and stops when told.
TEST(StaticGridTest, RayWalkVisitsTheCellsAlongTheRayInOrder) {
    physics::StaticGrid grid(1.0f);
    // Slots 0..9: unit boxes in a row along x at cells 0..9, and slot 10 off the path.
    for (int i = 0; i < 10; ++i) {
        const float x = static_cast<float>(i) + 0.5f;
        // The bounds stay 0.1 inside the cell borders in x and z, so each slot belongs to a single
        // cell and is seen once. Slot 0 covers x 0.1 to 0.9.
        grid.Insert(i, Aabb{{x - 0.4f, 0, 0.1f}, {x + 0.4f, 1, 0.9f}});
    }
    grid.Insert(10, Aabb{{3.1f, 0, 5.1f}, {3.9f, 1, 5.9f}});
    std::vector<int32_t> seen;
    std::vector<float> entries;
    // The ray starts two cells before the row and runs along z = 0.5, so it misses slot 10 at z =
    // 5.1 to 5.9. Returning true keeps the walk going.
    grid.TraverseRay({-2, 0.5f, 0.5f}, {1, 0, 0}, 100, [&](const std::vector<int32_t>& slots, float entry) {
        seen.insert(seen.end(), slots.begin(), slots.end());
        entries.push_back(entry);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    // Backwards, stopping after the third cell with members.
    seen.clear();
    int calls = 0;
    // The ray crosses empty cells from x = 20 down to 10 first. They do not reach the callback, or
    // the count of three would be used up before slot 9.
    grid.TraverseRay({20, 0.5f, 0.5f}, {-1, 0, 0}, 100, [&](const std::vector<int32_t>& slots, float) {
        seen.insert(seen.end(), slots.begin(), slots.end());
        // The slots are stored before the count is tested, so the third cell is still collected:
        // the calls return true, true, false and leave 9, 8, 7.
        return ++calls < 3;
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{9, 8, 7}));
    // A vertical ray looks at its own cell only.
    seen.clear();
    // Slot 3 shares the x range of slot 10 but lies at z = 0.1 to 0.9, so finding it here would
    // mean z was ignored.
    grid.TraverseRay({3.5f, 9, 5.5f}, {0, -1, 0}, 100, [&](const std::vector<int32_t>& slots, float) {
        seen.insert(seen.end(), slots.begin(), slots.end());
        return true;
    });
    EXPECT_EQ(seen, std::vector<int32_t>{10});
    // Removed members are gone from their cells.
    grid.Remove(4);
    seen.clear();
    // This box lies within the former bounds of slot 4 and clear of its neighbours, which end at x
    // = 3.9 and begin at 5.1.
    grid.Query(Aabb{{4.2f, 0, 0.2f}, {4.8f, 1, 0.8f}}, [&](int32_t s) { seen.push_back(s); });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(grid.Contains(4));
    EXPECT_TRUE(grid.Contains(5));
}

TEST(StaticGridTest, HugeAndNonFiniteBoundsStayQueryable) {
    physics::StaticGrid grid(2.0f);
    // At a cell size of 2 these bounds would span about 1e30 cells per axis, too many to list one
    // by one and far beyond a 32-bit cell index.
    grid.Insert(0, Aabb{{-1e30f, -1, -1e30f}, {1e30f, 0, 1e30f}}); // a huge ground
    grid.Insert(1, Aabb{{0, 0, 0}, {1, 1, 1}});
    std::vector<int32_t> seen;
    grid.Query(Aabb{{0.5f, 0, 0.5f}, {0.6f, 1, 0.6f}}, [&](int32_t s) { seen.push_back(s); });
    // Only membership matters here, so sorting removes any dependence on the order of the
    // callbacks. A slot reported twice would still fail the comparison.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
    seen.clear();
    // The ray walk has to find the huge slot as well as the ordinary one, just as the box query
    // did.
    grid.TraverseRay({0.5f, 5, 0.5f}, {0, -1, 0}, 10, [&](const std::vector<int32_t>& slots, float) {
        seen.insert(seen.end(), slots.begin(), slots.end());
        return true;
    });
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
    EXPECT_THROW(physics::StaticGrid{0.0f}, ArgumentOutOfRangeError);
    // NaN needs a check of its own kind: a plain test for size <= 0 is false for it and would let
    // it through.
    EXPECT_THROW(physics::StaticGrid{std::nanf("")}, ArgumentOutOfRangeError);
}

} // namespace
