// Shakes: bounded swings that repeat under a seed and return exactly to the start.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/math/Random.h"
#include "engine/tween/ShakePath.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Steps shakes one frame at a time and compares what they write with the start value, the strength
// and the seed. Samples advances the app before each read, so its first entry is the value after
// one step, not the start. The tween tests run at 1/60 s, where a 0.5 s shake takes 30 steps: 29
// are sampled in flight and the 30th must land on the start. The last test calls the path builder
// and sampler directly, without an engine.
std::vector<Vector3> Samples(Transform& t, int steps, Vector3 (Transform::*read)() const, HeadlessApp& app) {
    std::vector<Vector3> out;
    for (int i = 0; i < steps; ++i) {
        app.Step(1);
        out.push_back((t.*read)());
    }
    return out;
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndEndExactlyAtTheStart) {
    struct Case {
        const char* name;
        Tween (*make)(Transform&);
        Vector3 (Transform::*read)() const;
        Vector3 start;
        float bound;
    };
    const Case cases[] = {
        {"scale",
         [](Transform& t) { return Tweens::ShakeScale(t, 0.5f, 0.5f, 12, 90, false); },
         &Transform::LocalScale,
         {1.5f, 1.5f, 1.5f},
         0.5f},
        {"position",
         [](Transform& t) { return Tweens::ShakePosition(t, 0.5f, Vector3(0.5f, 1.0f, 0.5f), 10, 45, true); },
         &Transform::LocalPosition,
         {3, 4, 5},
         1.0f},
    };
    // Seeding once before the loop fixes the random numbers for both cases, so the bounds are
    // checked on the same swings in every run.
    Random::InitState(42);
    for (const Case& k : cases) {
        Transform& t = GameObject::Create("shaken")->GetTransform();
        t.SetLocalScale(k.start);
        // Scale and position both get the start value, so either reader in the table can be
        // compared with k.start.
        t.SetLocalPosition(k.start);
        auto c = std::make_shared<Counts>();
        Tween shake = Track(k.make(t).SetEase(Ease::Linear), c);
        auto samples = Samples(t, 29, k.read, App());
        float widest = 0;
        for (Vector3 s : samples) {
            const Vector3 d = s - k.start;
            widest = std::max(widest, d.Magnitude());
            // The bound is a length. For position it is 1.0, the largest component of the strength
            // (0.5, 1.0, 0.5), not that vector's own length of about 1.22.
            EXPECT_LE(d.Magnitude(), k.bound + 1e-5f) << k.name;
        }
        EXPECT_GT(widest, k.bound * 0.3f) << k.name; // it does shake
        App().Step(1);
        EXPECT_FALSE(shake.IsActive()) << k.name;
        // Compared exactly, not within a tolerance: the last step has to restore the start itself,
        // since a small remainder would add up over repeated shakes.
        EXPECT_EQ((t.*k.read)(), k.start) << k.name;
        EXPECT_EQ(c->completes, 1) << k.name;
    }
}

TEST_F(TweenTest, ShakeRotationTurnsAboutTheStartAndEndsOnIt) {
    Random::InitState(42);
    Transform& t = GameObject::Create("shaken")->GetTransform();
    const Quaternion start = Quaternion::Euler(10, 20, 30);
    t.SetLocalRotation(start);
    Tweens::ShakeRotation(t, 0.5f, 15.0f);
    float widest = 0;
    for (int i = 0; i < 29; ++i) {
        Step();
        const float angle = Quaternion::Angle(start, t.LocalRotation());
        widest = std::max(widest, angle);
        // 15 * sqrt(3), about 25.98 degrees, is the length of a vector with 15 on all three axes,
        // so the limit holds when the axes peak together.
        EXPECT_LE(angle, 15.0f * std::sqrt(3.0f) + 0.01f);
    }
    EXPECT_GT(widest, 3.0f);
    Step();
    EXPECT_EQ(t.LocalRotation(), start);
}

TEST_F(TweenTest, TheSameSeedGivesTheSameShake) {
    std::vector<Vector3> runs[2];
    for (auto& run : runs) {
        // Seeded again for each run; otherwise the second shake would draw on from where the first
        // left the generator.
        Random::InitState(1234);
        Transform& t = GameObject::Create("shaken")->GetTransform();
        Tweens::ShakeScale(t);
        run = Samples(t, 30, &Transform::LocalScale, App());
    }
    EXPECT_EQ(runs[0], runs[1]);

    Random::InitState(99);
    Transform& t = GameObject::Create("shaken")->GetTransform();
    Tweens::ShakeScale(t);
    // A different seed must change the samples, which rules out a shake that ignores the generator
    // and would pass the equality above.
    EXPECT_NE(Samples(t, 30, &Transform::LocalScale, App()), runs[0]);
}

TEST(ShakePathTest, SwingsAlternateShrinkWithFadeOutAndFollowTheVibrato) {
    Random::InitState(5);
    std::vector<Vector3> path;
    BuildShakePath(path, 1.0f, Vector3(1, 1, 1), 8, 0, true);
    // 8 swings in 1 s: 8 segments, 9 points, zero at both ends.
    ASSERT_EQ(path.size(), 9u);
    EXPECT_EQ(path.front(), Vector3::Zero());
    EXPECT_EQ(path.back(), Vector3::Zero());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        // No randomness: each swing is the opposite of the one before, a little smaller.
        EXPECT_NEAR(path[i].Magnitude(), static_cast<float>(8 - i) / 7.0f, 1e-5f) << i;
        if (i > 1) {
            EXPECT_LT(Vector3::Dot(path[i], path[i - 1]), 0.0f) << i;
        }
    }
    // Straight segments between points.
    const Vector3 mid = SampleShakePath(path, 1.5 / 8.0);
    // 1.5 / 8 of the way along eight segments is halfway through the second, so the sample is the
    // mean of points 1 and 2.
    EXPECT_NEAR((mid - (path[1] + path[2]) * 0.5f).Magnitude(), 0.0f, 1e-5f);

    // 0.1 s at vibrato 1 asks for a tenth of a swing, which the minimum raises. The same vector is
    // passed again and its nine old points must be replaced, not extended.
    BuildShakePath(path, 0.1f, Vector3(1, 1, 1), 1, 90, false);
    EXPECT_EQ(path.size(), 3u); // at least two segments: out and back
}

} // namespace
