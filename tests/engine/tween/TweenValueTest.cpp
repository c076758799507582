// The value types tweens move, and the transform helpers' targets.

#include "tests/engine/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Held by shared pointer, so that the tween's getter and setter and the test all see one value.
template <class T> struct Box { T v{}; };

// Both lambdas copy the shared pointer, so the box lives as long as the tween holds them. T is
// taken from the box and the end value, which must agree.
template <class T> Tween Of(const std::shared_ptr<Box<T>>& box, T to, float duration) {
    return Tweens::To([box] { return box->v; }, [box](T x) { box->v = x; }, to, duration);
}

TEST_F(TweenTest64, EveryValueTypeMovesLinearlyAndEndsExactly) {
    auto f = std::make_shared<Box<float>>();
    auto i = std::make_shared<Box<int>>();
    auto v2 = std::make_shared<Box<Vector2>>();
    auto v3 = std::make_shared<Box<Vector3>>();
    auto col = std::make_shared<Box<Color>>();
    f->v = 0.1f;
    i->v = 10;
    v2->v = {1, 1};
    col->v = Color(1, 0, 0, 1);
    Of(f, 0.7f, 1.0f).SetEase(Ease::Linear);
    Of(i, 13, 1.0f).SetEase(Ease::Linear);
    Of(v2, Vector2(3, -1), 1.0f).SetEase(Ease::Linear);
    Of(v3, Vector3(4, 8, -4), 1.0f).SetEase(Ease::Linear);
    Of(col, Color(0, 0, 1, 0), 1.0f).SetEase(Ease::Linear);

    // Half of the 64 steps. For example the float goes from 0.1 to 0.7 and stands at 0.4, and the
    // first vector's y goes from 1 to -1 and stands at 0.
    Step(32);
    EXPECT_FLOAT_EQ(f->v, 0.4f);
    EXPECT_EQ(i->v, 12); // 11.5 rounds half to even
    EXPECT_EQ(v2->v, Vector2(2, 0));
    EXPECT_EQ(v3->v, Vector3(2, 4, -2));
    EXPECT_EQ(col->v, Color(0.5f, 0, 0.5f, 0.5f));

    Step(32);
    // The end is the end value itself, not a lerp that rounds next to it.
    EXPECT_EQ(f->v, 0.7f);
    // The integer ends on its target without any rounding of a value between.
    EXPECT_EQ(i->v, 13);
    EXPECT_EQ(v2->v, Vector2(3, -1));
    EXPECT_EQ(v3->v, Vector3(4, 8, -4));
    EXPECT_EQ(col->v, Color(0, 0, 1, 0));
}

TEST_F(TweenTest64, QuaternionsTurnAlongTheShorterArc) {
    auto q = std::make_shared<Box<Quaternion>>();
    q->v = Quaternion::Identity();
    Of(q, Quaternion::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Step(32);
    // Compared by angle, not by components, since q and -q are the same rotation. Turning the long
    // way round would stand at -135 degrees here instead of 45.
    EXPECT_NEAR(Quaternion::Angle(q->v, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    Step(32);
    EXPECT_NEAR(Quaternion::Angle(q->v, Quaternion::Euler(0, 90, 0)), 0.0f, 1e-3f);
}

TEST_F(TweenTest64, FadeMovesOnlyAlphaAndKeepsColourChangesMadeMeanwhile) {
    auto col = std::make_shared<Box<Color>>();
    col->v = Color(1, 1, 1, 1);
    Tweens::Fade([col] { return col->v; }, [col](Color c) { col->v = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(16);
    // A quarter of the way from alpha 1 to 0.
    EXPECT_EQ(col->v, Color(1, 1, 1, 0.75f));
    col->v.r = 0.25f; // someone tints the image while it fades
    Step(16);
    // Each step must read the current colour and replace only its alpha. Writing back a colour
    // remembered from the start would return red to 1.
    EXPECT_EQ(col->v, Color(0.25f, 1, 1, 0.5f));
    Step(32);
    EXPECT_EQ(col->v.a, 0.0f);
}

// A progress value with nothing behind it: each step hands the eased value over, from the
// given start (not from wherever the receiver was).
TEST_F(TweenTest64, AValueOfItsOwnIsHandedOverAtEveryStep) {
    auto seen = std::make_shared<std::vector<float>>();
    Tween t =
        Tweens::Value(2.0f, 4.0f, 1.0f, [seen](float v) { seen->push_back(v); }).SetEase(Ease::InOutSine);
    Step(16);
    ASSERT_EQ(seen->size(), 16u);
    // InOutSine at a quarter of the time is (1 - cos(45°)) / 2 = 0.1464, applied to the range of 2
    // that begins at 2.
    EXPECT_NEAR(seen->back(), 2.0f + 2 * 0.1464466094f, 1e-5f);
    Step(16);
    EXPECT_NEAR(seen->back(), 3.0f, 1e-6f);
    Step(32);
    // One call for each of the 64 steps, the last one included, and none at creation.
    EXPECT_EQ(seen->size(), 64u);
    EXPECT_EQ(seen->back(), 4.0f);
    EXPECT_FALSE(t.IsActive());
    // An empty receiver is refused in the call itself, not at the first step.
    EXPECT_THROW(Tweens::Value(0, 1, 1, nullptr), ArgumentError);
}

TEST_F(TweenTest64, TransformHelpersMoveTheirOwnProperty) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas in the table capture nothing.
        Tween (*make)(Transform&);
        Vector3 (*read)(const Transform&);
        Vector3 expected;
    };
    // The child starts at its parent's origin. MoveY therefore ends at world (10, 5, 0): x comes
    // from the parent and only y was tweened. Rotations are checked by where they send the forward
    // axis, so 90 degrees about y gives (1, 0, 0) and 180 gives (0, 0, -1).
    const Case cases[] = {
        {"Move",
         [](Transform& t) {
             return Tweens::Move(t, {1, 2, 3}, 0.25f);
         },
         [](const Transform& t) { return t.Position(); },
         {1, 2, 3}},
        {"MoveY",
         [](Transform& t) { return Tweens::MoveY(t, 5, 0.25f); },
         [](const Transform& t) { return t.Position(); },
         {10, 5, 0}},
        {"LocalMoveZ",
         [](Transform& t) { return Tweens::LocalMoveZ(t, -2, 0.25f); },
         [](const Transform& t) { return t.LocalPosition(); },
         {0, 0, -2}},
        {"Scale",
         [](Transform& t) { return Tweens::Scale(t, 3.0f, 0.25f); },
         [](const Transform& t) { return t.LocalScale(); },
         {3, 3, 3}},
        {"ScaleX",
         [](Transform& t) { return Tweens::ScaleX(t, 4, 0.25f); },
         [](const Transform& t) { return t.LocalScale(); },
         {4, 1, 1}},
        {"LocalRotate",
         [](Transform& t) { return Tweens::LocalRotate(t, Vector3(0, 90, 0), 0.25f); },
         [](const Transform& t) { return t.LocalRotation() * Vector3::Forward(); },
         {1, 0, 0}},
        {"Rotate",
         [](Transform& t) { return Tweens::Rotate(t, Vector3(0, 180, 0), 0.25f); },
         [](const Transform& t) { return t.Rotation() * Vector3::Forward(); },
         {0, 0, -1}},
    };
    for (const Case& k : cases) {
        // Under a moved and turned parent, so world and local differ.
        auto* parent = GameObject::Create("parent");
        parent->GetTransform().SetPosition({10, 0, 0});
        // Because of this turn, the world rotation of 180 degrees needs a local one of 90. A
        // helper that wrote to the wrong space would miss its expected value.
        parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
        Transform& t = GameObject::Create("child", &parent->GetTransform())->GetTransform();
        k.make(t);
        // The 0.25 s of every case, at 64 steps per second.
        Step(16);
        const Vector3 got = k.read(t);
        EXPECT_NEAR((got - k.expected).Magnitude(), 0.0f, 1e-5f) << k.name;
        Object::Destroy(parent);
    }
}

} // namespace
