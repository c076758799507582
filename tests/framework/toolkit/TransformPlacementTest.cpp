/*
 * Checks the toolkit's position, scale, rotation and translation helpers on a Transform whose
 * parent is moved, turned and scaled, so a helper working in the wrong space gives a wrong number.
 * Most checks are table-driven: each row holds one helper call and the full vector expected after
 * it, and the loop puts the Transform back to a known start before each call. The remaining tests
 * follow translations along different axes and the error raised for a null Transform.
 */
#include "framework/toolkit/TransformPlacement.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "tests/framework/toolkit/TransformTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
namespace tx = framework::TransformExtensions;
using toolkit_test::ExpectNear;

namespace {

// GoogleTest builds a new fixture for each test, so the hierarchy starts from the same placement
// every time and no test sees another's moves.
class TransformPlacementTest : public toolkit_test::TransformTest {
protected:
    TransformPlacementTest() {
        parent = Make("Parent");
        // The parent's offset, quarter turn and scale of 2 pull world and local values apart. The
        // child's world y of 2, for example, is a local y of (2 - 20) / 2 = -9.
        T(parent)->SetPosition({10, 20, 30});
        T(parent)->SetRotation(Quaternion::Euler(0, 90, 0));
        T(parent)->SetLocalScale({2, 2, 2});
        t = T(Make("Moved", parent));
        // This is a world position, so it has to be set after the parent has been placed; moving
        // the parent later would carry the child along.
        t->SetPosition({1, 2, 3});
        t->SetLocalScale({4, 5, 6});
    }
    GameObject* parent = nullptr;
    Transform* t = nullptr;
};

// One table row. The expected value is the whole vector, not just the component written, so a
// setter that disturbs a neighbour fails too.
struct VectorCase {
    const char* name;
    std::function<void(Transform*)> call;
    Vector3 expected;
};

TEST_F(TransformPlacementTest, WorldPositionSettersChangeOnlyTheirComponents) {
    const std::vector<VectorCase> cases = {
        {"whole", [](Transform* x) { tx::SetPosition(x, 7, 8, 9); }, {7, 8, 9}},
        {"2D keeps z", [](Transform* x) { tx::SetPosition(x, 7, 8); }, {7, 8, 3}},
        {"x", [](Transform* x) { tx::SetPositionX(x, 7); }, {7, 2, 3}},
        {"y", [](Transform* x) { tx::SetPositionY(x, 7); }, {1, 7, 3}},
        {"z", [](Transform* x) { tx::SetPositionZ(x, 7); }, {1, 2, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one Transform, so without this reset the x written by one row would still
        // be there in the next.
        t->SetPosition({1, 2, 3});
        c.call(t);
        ExpectNear(t->Position(), c.expected); // under a rotated, scaled parent: world values
    }
}

TEST_F(TransformPlacementTest, LocalSettersAndAddersChangeOnlyTheirComponents) {
    const std::vector<VectorCase> positions = {
        {"whole", [](Transform* x) { tx::SetLocalPosition(x, 7, 8, 9); }, {7, 8, 9}},
        {"2D keeps z", [](Transform* x) { tx::SetLocalPosition(x, 7, 8); }, {7, 8, 3}},
        {"x", [](Transform* x) { tx::SetLocalPositionX(x, 7); }, {7, 2, 3}},
        {"y", [](Transform* x) { tx::SetLocalPositionY(x, 7); }, {1, 7, 3}},
        {"z", [](Transform* x) { tx::SetLocalPositionZ(x, 7); }, {1, 2, 7}},
    };
    for (const auto& c : positions) {
        SCOPED_TRACE(c.name);
        t->SetLocalPosition({1, 2, 3});
        c.call(t);
        // Local values are compared without a tolerance, unlike the world positions, which pass
        // through the parent's rotation and scale.
        EXPECT_EQ(t->LocalPosition(), c.expected);
    }
    const std::vector<VectorCase> scales = {
        {"set", [](Transform* x) { tx::SetLocalScale(x, 7, 8, 9); }, {7, 8, 9}},
        {"set x", [](Transform* x) { tx::SetLocalScaleX(x, 7); }, {7, 5, 6}},
        {"set y", [](Transform* x) { tx::SetLocalScaleY(x, 7); }, {4, 7, 6}},
        {"set z", [](Transform* x) { tx::SetLocalScaleZ(x, 7); }, {4, 5, 7}},
        {"add", [](Transform* x) { tx::AddLocalScale(x, 1, -1, 0.5f); }, {5, 4, 6.5f}},
        {"add x", [](Transform* x) { tx::AddLocalScaleX(x, 1); }, {5, 5, 6}},
        {"add y", [](Transform* x) { tx::AddLocalScaleY(x, 1); }, {4, 6, 6}},
        {"add z", [](Transform* x) { tx::AddLocalScaleZ(x, 1); }, {4, 5, 7}},
    };
    for (const auto& c : scales) {
        SCOPED_TRACE(c.name);
        // The adders build on this start: adding (1, -1, 0.5) to (4, 5, 6) gives (5, 4, 6.5),
        // numbers a float holds exactly.
        t->SetLocalScale({4, 5, 6});
        c.call(t);
        EXPECT_EQ(t->LocalScale(), c.expected);
    }
}

// The same eight operations run twice, first on world angles and then on local ones. All angles
// stay between 10 and 50 degrees, clear of the wrap at 360 and of gimbal lock, so they can be read
// back as the numbers written.
TEST_F(TransformPlacementTest, EulerSettersKeepTheOtherAnglesInTheirSpace) {
    const std::vector<VectorCase> world = {
        {"set", [](Transform* x) { tx::SetEulerAngles(x, 30, 40, 50); }, {30, 40, 50}},
        {"set x", [](Transform* x) { tx::SetEulerAngleX(x, 35); }, {35, 20, 30}},
        {"set y", [](Transform* x) { tx::SetEulerAngleY(x, 35); }, {10, 35, 30}},
        {"set z", [](Transform* x) { tx::SetEulerAngleZ(x, 35); }, {10, 20, 35}},
        {"add", [](Transform* x) { tx::AddEulerAngles(x, 5, 6, 7); }, {15, 26, 37}},
        {"add x", [](Transform* x) { tx::AddEulerAngleX(x, 5); }, {15, 20, 30}},
        {"add y", [](Transform* x) { tx::AddEulerAngleY(x, 5); }, {10, 25, 30}},
        {"add z", [](Transform* x) { tx::AddEulerAngleZ(x, 5); }, {10, 20, 35}},
    };
    for (const auto& c : world) {
        SCOPED_TRACE(c.name);
        t->SetEulerAngles({10, 20, 30});
        c.call(t);
        // Angles get ten times the default tolerance of 1e-4.
        ExpectNear(t->EulerAngles(), c.expected, 1e-3f);
    }
    const std::vector<VectorCase> local = {
        {"set", [](Transform* x) { tx::SetLocalEulerAngles(x, 30, 40, 50); }, {30, 40, 50}},
        {"set x", [](Transform* x) { tx::SetLocalEulerAngleX(x, 35); }, {35, 20, 30}},
        {"set y", [](Transform* x) { tx::SetLocalEulerAngleY(x, 35); }, {10, 35, 30}},
        {"set z", [](Transform* x) { tx::SetLocalEulerAngleZ(x, 35); }, {10, 20, 35}},
        {"add", [](Transform* x) { tx::AddLocalEulerAngles(x, 5, 6, 7); }, {15, 26, 37}},
        {"add x", [](Transform* x) { tx::AddLocalEulerAngleX(x, 5); }, {15, 20, 30}},
        {"add y", [](Transform* x) { tx::AddLocalEulerAngleY(x, 5); }, {10, 25, 30}},
        {"add z", [](Transform* x) { tx::AddLocalEulerAngleZ(x, 5); }, {10, 20, 35}},
    };
    for (const auto& c : local) {
        SCOPED_TRACE(c.name);
        t->SetLocalEulerAngles({10, 20, 30});
        c.call(t);
        ExpectNear(t->LocalEulerAngles(), c.expected, 1e-3f);
        // The parent's 90-degree turn stays out of the local angles.
        EXPECT_GT(Quaternion::Angle(t->Rotation(), t->LocalRotation()), 1.0f);
    }
}

TEST_F(TransformPlacementTest, TranslationsFollowOwnAxesOrTheAxesOfAnotherTransform) {
    // Own axes: the moves follow the transform's own right and up, not the world's.
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    // Later positions are measured from here, so the second check sees the sum of both moves.
    const Vector3 start = t->Position();
    tx::Translate(t, 1, 0, 0);
    // The distance is in world units: a step of 1 moves the object by 1, although its parent
    // scales by 2.
    ExpectNear(t->Position() - start, t->Right());
    tx::TranslateY(t, 2);
    ExpectNear(t->Position() - start, t->Right() + 2 * t->Up());

    // It has no parent, so its rotation alone decides where its axes point.
    GameObject* axes = Make("Axes");
    T(axes)->SetRotation(Quaternion::Euler(0, 0, 90)); // its x is the world's y
    const Vector3 before = t->Position();
    tx::TranslateX(t, 3, T(axes));
    ExpectNear(t->Position() - before, {0, 3, 0});
    // A turn about z leaves the z axis where it was, so this step shows up as world z.
    tx::Translate(t, 0, 0, 1, T(axes));
    ExpectNear(t->Position() - before, {0, 3, 1});
    // Taking back the z step returns z to 0. One unit along the turned y then adds -1 to x, so the
    // total goes from (0, 3, 1) to (-1, 3, 0).
    tx::TranslateZ(t, -1, T(axes));
    tx::TranslateY(t, 1, T(axes)); // its y is the world's -x
    ExpectNear(t->Position() - before, {-1, 3, 0});
}

TEST_F(TransformPlacementTest, ANullTransformRaisesANullReferenceError) {
    EXPECT_THROW(tx::SetPositionX(nullptr, 1), NullReferenceError);
    EXPECT_THROW(tx::AddLocalScale(nullptr, 1, 1, 1), NullReferenceError);
    // Here the moved Transform is valid and only the one lending its axes is null. That must raise
    // the error as well, not fall back to the world's axes.
    EXPECT_THROW(tx::Translate(t, 1, 0, 0, nullptr), NullReferenceError);
    // The failed translation must leave the position alone, so the error has to come before any
    // move.
    ExpectNear(t->Position(), {1, 2, 3});
}

} // namespace
