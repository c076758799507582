/*
 * Checks the helpers that move a transform's position, rotation, angles and scale toward a target,
 * clamp them between bounds, turn the transform to face a point in 2D and reset its placement.
 * Linear steps on Euler angles take the shorter way round, while smooth steps and clamps work on
 * the raw numbers. Fractions are limited to 0..1, and the ends must be hit exactly for positions.
 * Tests share one transform, so they put it back to a known state before each call.
 */
#include "framework/toolkit/TransformInterpolation.h"
#include "framework/toolkit/TransformClamps.h"
#include "framework/toolkit/TransformOrientation.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "tests/framework/toolkit/TransformTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace engine;
namespace tx = framework::TransformExtensions;
using toolkit_test::ExpectNear;
using toolkit_test::ExpectSameRotation;

namespace {

class TransformInterpolationTest : public toolkit_test::TransformTest {
protected:
    // Three different coordinates show at once when a helper touches or swaps the wrong axis.
    TransformInterpolationTest() {
        t = T(Make("Moved"));
        t->SetPosition({1, 2, 3});
        t->SetLocalScale({1, 1, 1});
    }
    Transform* t = nullptr;
};

// The expected easing curve, computed here independently of the helpers. It gives 0 at 0, 0.5 at
// 0.5 and 1 at 1, and is flat at both ends.
float SmoothU(float s) {
    return 3 * s * s - 2 * s * s * s;
}

TEST_F(TransformInterpolationTest, PositionStepsClampTheFractionAndLandExactlyOnTheTarget) {
    const Vector3 start{1, 2, 3};
    const Vector3 target{0.1f, -7.3f, 11.7f}; // values whose float differences do not add back exactly
    struct Case {
        float t;
        Vector3 lerp;
        Vector3 smooth;
    };
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625. Moving x from 1 toward 0.1 therefore gives 0.859375
    // with the smooth step, against 0.775 with the linear one.
    const float u = SmoothU(0.25f);
    const Case cases[] = {
        {-0.5f, start, start},
        {0.0f, start, start},
        {0.25f, start + 0.25f * (target - start), target * u + (1 - u) * start},
        {1.0f, target, target},
        {3.0f, target, target},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        t->SetPosition(start);
        tx::LerpPosition(t, target, c.t);
        // At or beyond the ends the result must equal start or target to the last bit. Computing
        // start + (target - start) could miss the target by a rounding error, so no tolerance is
        // allowed there.
        if (c.t <= 0 || c.t >= 1) {
            EXPECT_EQ(t->Position(), c.lerp);
        } else {
            ExpectNear(t->Position(), c.lerp, 1e-5f);
        }
        // The linear step above has moved the transform, so it goes back to the start before the
        // smooth one.
        t->SetPosition(start);
        tx::SmoothStepPosition(t, target, c.t);
        if (c.t <= 0 || c.t >= 1) {
            EXPECT_EQ(t->Position(), c.smooth);
        } else {
            ExpectNear(t->Position(), c.smooth, 1e-5f);
        }
    }
}

TEST_F(TransformInterpolationTest, TwoDimensionalAndPerAxisFormsKeepTheOtherComponents) {
    // The name appears in failure output, the call runs one helper, and the expected vector
    // includes the components that must stay untouched.
    struct Case {
        const char* name;
        std::function<void(Transform*)> call;
        Vector3 expected;
    };
    // The fraction 0.5 is the point where linear and smooth steps agree, so both share the same
    // expected values. In the 2D clamp, x = 1 rises to 2, y = 2 falls to 1 and z = 3 stays.
    const std::vector<Case> cases = {
        {"lerp 2D", [](Transform* x) { tx::LerpPosition(x, Vector2(3, 4), 0.5f); }, {2, 3, 3}},
        {"lerp x", [](Transform* x) { tx::LerpPositionX(x, 3, 0.5f); }, {2, 2, 3}},
        {"lerp y", [](Transform* x) { tx::LerpPositionY(x, 4, 0.5f); }, {1, 3, 3}},
        {"lerp z", [](Transform* x) { tx::LerpPositionZ(x, 5, 0.5f); }, {1, 2, 4}},
        {"smooth 2D", [](Transform* x) { tx::SmoothStepPosition(x, Vector2(3, 4), 0.5f); }, {2, 3, 3}},
        {"smooth x", [](Transform* x) { tx::SmoothStepPositionX(x, 3, 0.5f); }, {2, 2, 3}},
        {"smooth y", [](Transform* x) { tx::SmoothStepPositionY(x, 4, 0.5f); }, {1, 3, 3}},
        {"smooth z", [](Transform* x) { tx::SmoothStepPositionZ(x, 5, 0.5f); }, {1, 2, 4}},
        {"clamp 2D", [](Transform* x) { tx::ClampPosition(x, Vector2(2, 0), Vector2(5, 1)); }, {2, 1, 3}},
        {"clamp x", [](Transform* x) { tx::ClampPositionX(x, 2, 5); }, {2, 2, 3}},
        {"clamp y", [](Transform* x) { tx::ClampPositionY(x, -1, 0); }, {1, 0, 3}},
        {"clamp z", [](Transform* x) { tx::ClampPositionZ(x, 0, 10); }, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition({1, 2, 3});
        c.call(t);
        ExpectNear(t->Position(), c.expected, 1e-5f);
    }
    // The same pattern for the local scale, starting from 1 on each axis. In the full clamp x
    // rises to 2, y falls to 0.5 and z is already within 0 to 4.
    const std::vector<Case> scales = {
        {"lerp", [](Transform* x) { tx::LerpLocalScale(x, Vector3(3, 5, 7), 0.5f); }, {2, 3, 4}},
        {"lerp x", [](Transform* x) { tx::LerpLocalScaleX(x, 3, 0.5f); }, {2, 1, 1}},
        {"lerp y", [](Transform* x) { tx::LerpLocalScaleY(x, 3, 0.5f); }, {1, 2, 1}},
        {"lerp z", [](Transform* x) { tx::LerpLocalScaleZ(x, 3, 0.5f); }, {1, 1, 2}},
        {"smooth", [](Transform* x) { tx::SmoothStepLocalScale(x, Vector3(3, 5, 7), 1.0f); }, {3, 5, 7}},
        {"smooth 2D", [](Transform* x) { tx::SmoothStepLocalScale(x, Vector2(3, 5), 0.5f); }, {2, 3, 1}},
        {"smooth x", [](Transform* x) { tx::SmoothStepLocalScaleX(x, 3, 0.5f); }, {2, 1, 1}},
        {"smooth y", [](Transform* x) { tx::SmoothStepLocalScaleY(x, 3, 0.5f); }, {1, 2, 1}},
        {"smooth z", [](Transform* x) { tx::SmoothStepLocalScaleZ(x, 3, 0.5f); }, {1, 1, 2}},
        {"clamp",
         [](Transform* x) { tx::ClampLocalScale(x, Vector3(2, 0, 0), Vector3(3, 0.5f, 4)); },
         {2, 0.5f, 1}},
        {"clamp x", [](Transform* x) { tx::ClampLocalScaleX(x, 2, 3); }, {2, 1, 1}},
        {"clamp y", [](Transform* x) { tx::ClampLocalScaleY(x, 0, 0.5f); }, {1, 0.5f, 1}},
        {"clamp z", [](Transform* x) { tx::ClampLocalScaleZ(x, 0, 4); }, {1, 1, 1}},
    };
    for (const auto& c : scales) {
        SCOPED_TRACE(c.name);
        t->SetLocalScale({1, 1, 1});
        c.call(t);
        ExpectNear(t->LocalScale(), c.expected, 1e-5f);
    }
}

TEST_F(TransformInterpolationTest, ClampTestsTheMinimumFirst) {
    // min above max: below min gives min, anything else above max gives max.
    struct Case {
        float value;
        float expected;
    };
    // With min 5 and max 3, the values 1 and 4 are below min and give 5. The value 6 is not below
    // min but above max and gives 3, and so does 5, because the first test is a strict "less
    // than".
    for (const Case c : {Case{1, 5}, Case{4, 5}, Case{6, 3}, Case{5, 3}}) {
        SCOPED_TRACE(c.value);
        t->SetPosition({c.value, 0, 0});
        tx::ClampPosition(t, Vector3(5, -1, -1), Vector3(3, 1, 1));
        EXPECT_EQ(t->Position().x, c.expected);
    }
}

TEST_F(TransformInterpolationTest, EulerLerpTakesTheShorterWayRound) {
    // The last field is the angle as computed, before the engine brings it into its own range, so
    // it can be 360.
    struct Case {
        float from;
        float to;
        float t;
        float written;
    };
    // From 350 to 10 the shortest difference is +20, and half of it gives 360. From 10 to 350 it
    // is -20, which gives 0. A target of 540 counts as 180, so half way from 0 is 90.
    const Case cases[] = {
        {350, 10, 0.5f, 360},                     // forward through 0, not 170 degrees back
        {10, 350, 0.5f, 0},                       // back through 0
        {90, 180, 0.5f, 135}, {0, 180, 0.5f, 90}, // exactly half way round goes forward
        {0, 540, 0.5f, 90},                       // targets are taken modulo 360
        {30, 60, -1.0f, 30},                      // clamped fraction
        {30, 60, 2.0f, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " by " << c.t);
        EXPECT_FLOAT_EQ(tx::detail::ShortestAngleStep(c.from, c.to, c.t), c.written);
        // On a transform, one axis at a time (x kept inside the engine's 0..90 / 270..360 read range).
        t->SetEulerAngles({0, c.from, 0});
        tx::LerpEulerAngleY(t, c.to, c.t);
        // Compares by angular difference, since a written 360 may be read back as 0.
        EXPECT_NEAR(Mathf::DeltaAngle(t->EulerAngles().y, c.written), 0, 1e-3f);
        t->SetEulerAngles({0, 0, c.from});
        tx::LerpEulerAngleZ(t, c.to, c.t);
        EXPECT_NEAR(Mathf::DeltaAngle(t->EulerAngles().z, c.written), 0, 1e-3f);
    }
    // The x axis gets a case of its own that stays within the range the engine reads back, with y
    // and z set to show that they are kept.
    t->SetEulerAngles({350, 20, 40});
    tx::LerpEulerAngleX(t, 10, 0.5f);
    const Vector3 e = t->EulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0), 0, 1e-3f);
    EXPECT_NEAR(e.y, 20, 1e-3f);
    EXPECT_NEAR(e.z, 40, 1e-3f);
}

TEST_F(TransformInterpolationTest, EulerSmoothStepsAndClampsUseTheRawAnglesWithoutWrapping) {
    t->SetEulerAngles({0, 350, 0});
    tx::SmoothStepEulerAngleY(t, 10, 0.5f); // 350 → 10 the long way: half way is 180
    EXPECT_NEAR(t->EulerAngles().y, 180, 1e-3f);
    t->SetEulerAngles({0, 350, 0});
    tx::SmoothStepEulerAngles(t, Vector3(0, 10, 20), 0.5f);
    // Each axis is a plain average of its two numbers: y is (350 + 10) / 2 = 180 and z is (0 + 20)
    // / 2 = 10.
    ExpectNear(t->EulerAngles(), {0, 180, 10}, 1e-3f);
    t->SetEulerAngles({0, 350, 0});
    tx::ClampEulerAngleY(t, 0, 20); // 350 is above 20, not "-10"
    EXPECT_NEAR(t->EulerAngles().y, 20, 1e-3f);
    // Only y = 200 is out of bounds and drops to 100; x = 10 and z = 300 are inside theirs.
    t->SetEulerAngles({10, 200, 300});
    tx::ClampEulerAngles(t, Vector3(0, 0, 0), Vector3(20, 100, 350));
    ExpectNear(t->EulerAngles(), {10, 100, 300}, 1e-3f);
}

TEST_F(TransformInterpolationTest, RotationsInterpolateTowardTheTargetAndSettleOnIt) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    t->SetRotation(Quaternion::Identity());
    tx::LerpRotation(t, target, 0.5f);
    ExpectSameRotation(t->Rotation(), Quaternion::Euler(0, 45, 0));
    // The overload that takes Euler angles; the fraction 5 is cut to 1, so the rotation stops at
    // the target and does not turn past it.
    tx::LerpRotation(t, Vector3(0, 90, 0), 5.0f);
    ExpectSameRotation(t->Rotation(), target);
    // A fraction of -1 counts as 0, so the rotation stays where the call above left it.
    tx::LerpRotation(t, Quaternion::Identity(), -1.0f);
    ExpectSameRotation(t->Rotation(), target);
}

TEST_F(TransformInterpolationTest, ToAnotherTransformMovesPositionRotationAndScaleTogether) {
    GameObject* parent = Make("Parent");
    // The scaled parent makes the target's local scale of 3 differ from its world scale of 6, so
    // mixing up the two would show.
    T(parent)->SetLocalScale({2, 2, 2});
    Transform* other = T(Make("Other", parent));
    other->SetPosition({5, 6, 7});
    other->SetRotation(Quaternion::Euler(0, 0, 90));
    other->SetLocalScale({3, 3, 3}); // local scale is what is followed, not the world's 6
    t->SetRotation(Quaternion::Identity());

    tx::LerpTo(t, other, 1.0f);
    EXPECT_EQ(t->Position(), Vector3(5, 6, 7));
    ExpectSameRotation(t->Rotation(), other->Rotation());
    EXPECT_EQ(t->LocalScale(), Vector3(3, 3, 3));

    // Position, rotation and scale go back to the start, because the full step above left them on
    // the target.
    t->SetPosition({1, 2, 3});
    t->SetEulerAngles({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    tx::SmoothStepTo(t, other, 0.5f);
    // Half way from (1, 2, 3) to (5, 6, 7), with z turned 45 of 90 degrees and the scale half way
    // from 1 to 3.
    ExpectNear(t->Position(), {3, 4, 5});
    ExpectNear(t->EulerAngles(), {0, 0, 45}, 1e-3f);
    ExpectNear(t->LocalScale(), {2, 2, 2});

    Transform* lo = T(Make("Lo"));
    Transform* hi = T(Make("Hi"));
    lo->SetPosition({0, 0, 0});
    hi->SetPosition({2, 2, 2});
    hi->SetEulerAngles({0, 30, 30});
    lo->SetLocalScale({0.5f, 0.5f, 0.5f});
    hi->SetLocalScale({1.5f, 1.5f, 1.5f});
    // Each vector mixes values inside and outside the bounds: position x = 3 is cut to 2 and z =
    // -1 raised to 0, angle y = 45 falls to 30, and scale y = 2 falls to 1.5 while z = 0.25 rises
    // to 0.5.
    t->SetPosition({3, 1, -1});
    t->SetEulerAngles({0, 45, 10});
    t->SetLocalScale({1, 2, 0.25f});
    tx::ClampTo(t, lo, hi);
    ExpectNear(t->Position(), {2, 1, 0});
    ExpectNear(t->EulerAngles(), {0, 30, 10}, 1e-3f);
    ExpectNear(t->LocalScale(), {1, 1.5f, 0.5f});
}

TEST_F(TransformInterpolationTest, LookAt2DSetsTheRotationInsteadOfTurningFromTheCurrentOne) {
    // Degrees per radian, needed because atan2 returns radians while the angles here are in
    // degrees.
    const float kDeg = 57.29578f;
    struct Case {
        const char* name;
        Vector3 start; // a rotation already there, which must not count
        Vector2 target;
        Vector3 axis;
        float offset;
        float angle;
    };
    // The angle is atan2 of the y and x differences from (1, 2), plus the offset. Target (2, 2)
    // lies straight right and gives 0, and (1, 5) lies straight up and gives 90. Target (0, 0)
    // gives about -116.57 + 15 = -101.57. When the points coincide, the direction counts as 0 and
    // the offset alone remains.
    const Case cases[] = {
        {"right", {0, 0, 0}, {2, 2}, Vector3::Forward(), 0, 0},
        {"up", {0, 0, 33}, {1, 5}, Vector3::Forward(), 0, 90},
        {"diagonal with offset",
         {20, 10, 0},
         {0, 0},
         Vector3::Forward(),
         15,
         std::atan2(-2.0f, -1.0f) * kDeg + 15},
        {"same x and y: the offset alone", {0, 0, 70}, {1, 2}, Vector3::Forward(), -40, -40},
        {"another axis", {0, 0, 0}, {1, 5}, Vector3::Up(), 0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition({1, 2, 3});
        t->SetEulerAngles(c.start);
        // Uses the shortest overload that can express the case, so the default axis and the
        // default offset are tested as well.
        if (c.axis == Vector3::Forward() && c.offset == 0) {
            tx::LookAt2D(t, c.target);
        } else if (c.axis == Vector3::Forward()) {
            tx::LookAt2D(t, c.target, c.offset);
        } else {
            tx::LookAt2D(t, c.target, c.axis, c.offset);
        }
        ExpectSameRotation(t->Rotation(), Quaternion::AngleAxis(c.angle, c.axis));
    }
    // Toward another transform: only its world x and y count.
    Transform* other = T(Make("Other"));
    // Straight above the transform at x = 1, so the direction is 90 degrees; the large z
    // difference must have no effect.
    other->SetPosition({1, 7, -50});
    t->SetEulerAngles({45, 45, 45});
    tx::LookAt2D(t, other);
    ExpectSameRotation(t->Rotation(), Quaternion::AngleAxis(90, Vector3::Forward()));
    tx::LookAt2D(t, other, 10.0f);
    ExpectSameRotation(t->Rotation(), Quaternion::AngleAxis(100, Vector3::Forward()));
    // 90 - 90 = 0, and no turn about any axis is the identity rotation.
    tx::LookAt2D(t, other, Vector3::Right(), -90);
    ExpectSameRotation(t->Rotation(), Quaternion::Identity());
    tx::LookAt2D(t, other, Vector3::Right());
    ExpectSameRotation(t->Rotation(), Quaternion::AngleAxis(90, Vector3::Right()));
}

TEST_F(TransformInterpolationTest, ResetsClearTheLocalOrTheWorldPlacement) {
    GameObject* parent = Make("Parent");
    // The parent is moved, turned and unevenly scaled, so a local reset and a world reset must
    // give different local values.
    T(parent)->SetPosition({4, 5, 6});
    T(parent)->SetRotation(Quaternion::Euler(0, 30, 0));
    T(parent)->SetLocalScale({2, 4, 0.5f});
    Transform* c = T(Make("Child", parent));
    c->SetLocalPosition({1, 1, 1});
    c->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    c->SetLocalScale({3, 3, 3});

    tx::ResetLocal(c);
    // Exact comparison, since a local reset writes constants and computes nothing from the parent.
    EXPECT_EQ(c->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(c->LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(c->LocalScale(), Vector3::One());

    T(parent)->SetRotation(Quaternion::Identity()); // axis-aligned, so the world scale is exact
    // The local reset cleared the placement, so the world reset needs a new one to work on.
    c->SetLocalPosition({1, 1, 1});
    c->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    c->SetLocalScale({3, 3, 3});
    tx::ResetWorld(c);
    ExpectNear(c->Position(), Vector3::Zero());
    ExpectSameRotation(c->Rotation(), Quaternion::Identity());
    ExpectNear(c->LossyScale(), Vector3::One(), 1e-5f);
    // A world scale of 1 under the parent's (2, 4, 0.5) needs the reciprocal on each axis: 0.5,
    // 0.25 and 2.
    ExpectNear(c->LocalScale(), {0.5f, 0.25f, 2}, 1e-5f);
}

TEST_F(TransformInterpolationTest, ANullTargetRaisesANullReferenceError) {
    EXPECT_THROW(tx::LerpTo(t, nullptr, 0.5f), NullReferenceError);
    EXPECT_THROW(tx::ClampTo(t, nullptr, t), NullReferenceError);
    // The cast gives the null pointer the type of the overload that looks at another transform.
    EXPECT_THROW(tx::LookAt2D(t, static_cast<const Transform*>(nullptr)), NullReferenceError);
    EXPECT_THROW(tx::ResetWorld(nullptr), NullReferenceError);
    // The failed calls must not have moved the transform from where the fixture put it.
    EXPECT_EQ(t->Position(), Vector3(1, 2, 3));
}

} // namespace
