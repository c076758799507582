/*
 * Checks the random number code at three levels: the SplitMix64 seeder, the RandomGenerator object
 * built on xoshiro256**, and the shared Random state with its seed sequence for fresh generators.
 * Pinned outputs fix the exact sequences, so a change to the algorithm or to the number of draws
 * per call shows up as a failure. Statistical checks run from fixed seeds and therefore give the
 * same result on every run. Edge values are reached by building a state whose next output is known
 * and loading it with SetState.
 */
#include "engine/math/Random.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Fixture for the tests that touch the shared Random state. It resets that state on both sides, so
// no test sees seeds or draws left by another; tests with only local generators use plain TEST.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { Random::ResetForTests(); }
    void TearDown() override { Random::ResetForTests(); }
};

// ---- helpers to craft a generator whose next output is chosen ----

constexpr uint64_t InverseMod2p64(uint64_t a) { // a odd; Newton iteration
    // For odd a, a * a leaves remainder 1 modulo 8, so a is its own inverse in the low 3 bits.
    // Each round doubles the correct bits, 3, 6, 12, 24, 48, 96, so six rounds more than cover 64.
    uint64_t x = a;
    for (int i = 0; i < 6; ++i)
        x *= 2 - a * x;
    return x;
}
// k must be from 1 to 63, because shifting a 64-bit value by 64 is undefined; the one use passes
// 7.
constexpr uint64_t Rotr(uint64_t x, int k) {
    return (x >> k) | (x << (64 - k));
}

// A state whose next NextUInt64() is `output` (xoshiro256** returns rotl(s1 * 5, 7) * 9).
RandomState StateWithNextOutput(uint64_t output) {
    // Undoes the output steps in reverse: divide by 9, rotate back by 7, divide by 5. Division
    // means multiplying by the inverse modulo 2^64, which exists because 9 and 5 are odd.
    uint64_t s1 = Rotr(output * InverseMod2p64(9), 7) * InverseMod2p64(5);
    RandomState st;
    // The other three words do not affect the next output, but they must not all be zero: for
    // output 0, s1 is 0 too, and an all-zero state would be replaced.
    st.s[0] = 0x0123456789ABCDEFull;
    st.s[1] = s1;
    st.s[2] = 0xFEDCBA9876543210ull;
    st.s[3] = 0x0F1E2D3C4B5A6978ull;
    return st;
}

TEST(SplitMix64Test, MatchesThePublishedSequence) {
    SplitMix64 sm(1234567);
    const uint64_t expected[] = {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                                 4593380528125082431ull, 16408922859458223821ull};
    for (uint64_t e : expected)
        EXPECT_EQ(sm.Next(), e);
}

TEST(RandomGeneratorTest, XoshiroMatchesThePublishedVectorFromState1234) {
    RandomGenerator g(0);
    RandomState st;
    // The first two outputs can be followed by hand: rotl(2 * 5, 7) * 9 = 1280 * 9 = 11520, and
    // the state step then turns s1 into 2 ^ (3 ^ 1) = 0, so the second is 0.
    st.s[0] = 1, st.s[1] = 2, st.s[2] = 3, st.s[3] = 4;
    g.SetState(st);
    const uint64_t expected[] = {
        11520ull, 0ull, 1509978240ull, 1215971899390074240ull, 1216172134540287360ull, 607988272756665600ull};
    for (uint64_t e : expected)
        EXPECT_EQ(g.NextUInt64(), e);
}

TEST(RandomGeneratorTest, SeedingIsSplitMix64AndOutputIsPinnedOnEveryPlatform) {
    // Golden values from an independent transcription of xoshiro256** seeded with four splitmix64 outputs.
    RandomGenerator g(12345);
    EXPECT_EQ(g.NextUInt64(), 0xBE6A36374160D49Bull);
    EXPECT_EQ(g.NextUInt64(), 0x214AAA0637A688C6ull);
    EXPECT_EQ(g.NextUInt64(), 0xF69D16DE9954D388ull);
    EXPECT_EQ(g.NextUInt64(), 0x0C60048C4E96E033ull);
    // Zero is an ordinary seed, since the seeder expands it into a state that is not all zero.
    RandomGenerator zero(0);
    EXPECT_EQ(zero.NextUInt64(), 0x99EC5F36CB75F2B4ull);
    // Bounded draws (Lemire) and floats are pinned too.
    RandomGenerator h(12345);
    // The draw scales the output rather than taking a remainder: 0xBE6A... is about 0.7438 of the
    // full range, and 0.7438 * 10 = 7.438 gives 7.
    const int expected[] = {7, 1, 9, 0, 5, 0, 1, 2, 3, 9, 7, 5};
    for (int e : expected)
        EXPECT_EQ(h.Next(10), e);
    RandomGenerator f(12345);
    EXPECT_EQ(f.NextFloat(), 0.7438081502914429f);
    EXPECT_EQ(f.NextFloat(), 0.13004553318023682f);
}

TEST(RandomGeneratorTest, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    RandomGenerator a(42), b(42), c(43);
    bool anyDifferent = false;
    for (int i = 0; i < 1000; ++i) {
        uint64_t va = a.NextUInt64();
        EXPECT_EQ(va, b.NextUInt64());
        // The compound assignment does not short-circuit, so c is drawn in every round and stays
        // in step with a and b.
        anyDifferent |= va != c.NextUInt64();
    }
    EXPECT_TRUE(anyDifferent);
}

TEST(RandomGeneratorTest, IntegerRangesStayInBoundsAndDegenerateRangesReturnTheMinimum) {
    RandomGenerator g(7);
    for (int i = 0; i < 10000; ++i) {
        int v = g.Next(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        int w = g.Next(5);
        EXPECT_GE(w, 0);
        EXPECT_LT(w, 5);
        int x = g.NextInclusive(-2, 2);
        EXPECT_GE(x, -2);
        EXPECT_LE(x, 2);
        EXPECT_GE(g.Next(), 0);
        // With no arguments the upper bound is exclusive, so the largest int32_t is not returned.
        EXPECT_LT(g.Next(), std::numeric_limits<int32_t>::max());
    }
    EXPECT_EQ(g.Next(0), 0);
    EXPECT_EQ(g.Next(-5), 0);
    EXPECT_EQ(g.Next(1), 0);
    EXPECT_EQ(g.Next(5, 5), 5);
    // Reversed bounds count as an empty range and return the first argument; they are not swapped.
    EXPECT_EQ(g.Next(5, 3), 5);
    EXPECT_EQ(g.NextInclusive(5, 5), 5);
    EXPECT_EQ(g.NextInclusive(5, 3), 5);
    EXPECT_EQ(g.NextBelow(0), 0u);
    // The widest ranges do not overflow.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // The full span is 2^32 - 1, too large for int32_t, and the inclusive count of 2^32 would wrap
    // to 0 even in 32 unsigned bits.
    for (int i = 0; i < 100; ++i) {
        int v = g.Next(lo, hi);
        EXPECT_LT(v, hi);
        (void)g.NextInclusive(lo, hi);
    }
}

TEST(RandomGeneratorTest, NextDoubleAndNextFloatAreBelowOne) {
    RandomGenerator g(1);
    for (int i = 0; i < 100000; ++i) {
        double d = g.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // The largest possible draw.
    RandomGenerator max(0);
    // Converting 2^64 - 1 directly to double rounds it up to 2^64, so dividing by 2^64 would give
    // exactly 1.0; this draw makes sure that does not happen.
    max.SetState(StateWithNextOutput(~0ull));
    // Draws from a copy to confirm the crafted state, so the chosen output is still pending in the
    // original.
    RandomGenerator maxCopy = max;
    EXPECT_EQ(maxCopy.NextUInt64(), ~0ull);
    EXPECT_LT(max.NextDouble(), 1.0);
    // The NextDouble call used up the crafted output, so the state is loaded again.
    max.SetState(StateWithNextOutput(~0ull));
    EXPECT_LT(max.NextFloat(), 1.0f);
}

TEST(RandomGeneratorTest, ZeroStateIsReplaced) {
    RandomGenerator g(5);
    g.SetState(RandomState{});
    // Combines two draws because a single 0 is a legal output, as the second value from state 1,
    // 2, 3, 4 shows.
    EXPECT_NE(g.NextUInt64() | g.NextUInt64(), 0ull); // xoshiro would emit only zeros
}

TEST(RandomGeneratorTest, SmallRangesAreUnbiased) {
    // 3 does not divide 2^32: a plain modulo would still pass this, but a broken mapping would not.
    RandomGenerator g(99);
    std::array<int, 3> counts{};
    const int n = 30000;
    for (int i = 0; i < n; ++i)
        ++counts[static_cast<size_t>(g.Next(3))];
    // The expected count is 10000 with a standard deviation of about 82, so 400 leaves nearly five
    // deviations of room.
    for (int c : counts)
        EXPECT_NEAR(c, n / 3, 400);
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(2024);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(Random::Value());
    // An integer draw after the floats checks that the replay stays aligned across different kinds
    // of draw.
    int r1 = Random::Range(0, 1000);
    Random::InitState(2024);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Value(), first[static_cast<size_t>(i)]);
    EXPECT_EQ(Random::Range(0, 1000), r1);
    Random::InitState(2025);
    bool anyDifferent = false;
    for (int i = 0; i < 100; ++i)
        anyDifferent |= Random::Value() != first[static_cast<size_t>(i)];
    EXPECT_TRUE(anyDifferent);
}

TEST_F(RandomTest, DefaultStateIsSeedZero) {
    // Relies on the reset in SetUp: this value comes from the state before any seed has been set.
    float a = Random::Value();
    Random::InitState(0);
    EXPECT_EQ(Random::Value(), a);
}

TEST_F(RandomTest, ValueIsInZeroToOneAndNeverOne) {
    Random::InitState(3);
    double sum = 0;
    const int n = 1000000;
    for (int i = 0; i < n; ++i) {
        float v = Random::Value();
        // ASSERT stops at the first bad value, which avoids up to a million repeated failure
        // messages.
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / n, 0.5, 0.005);
    // Even the largest possible draw.
    Random::SetState(StateWithNextOutput(~0ull));
    // This is the largest float below 1, so the conversion reaches the top of its range without
    // rounding up to 1.
    EXPECT_EQ(Random::Value(), 1.0f - 0x1.0p-24f);
    Random::SetState(StateWithNextOutput(0));
    EXPECT_EQ(Random::Value(), 0.0f);
}

TEST_F(RandomTest, FloatRangeIncludesBothBounds) {
    Random::InitState(4);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        float w = Random::Range(0.1f, 0.3f);
        ASSERT_GE(w, 0.1f);
        ASSERT_LE(w, 0.3f);
        float u = Random::Range(5.0f, 1.0f); // a > b works as a + (b - a) * t
        ASSERT_GE(u, 1.0f);
        ASSERT_LE(u, 5.0f);
    }
    // The extreme draws give the bounds exactly.
    Random::SetState(StateWithNextOutput(~0ull));
    // The float range includes b because its fraction is k / (2^24 - 1), which is exactly 1 for
    // the largest k. Value() stays below 1 for the same draw.
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    Random::SetState(StateWithNextOutput(0));
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
    Random::SetState(StateWithNextOutput(~0ull));
    EXPECT_EQ(Random::Range(5.0f, 1.0f), 1.0f);
    Random::SetState(StateWithNextOutput(0));
    EXPECT_EQ(Random::Range(5.0f, 1.0f), 5.0f);
    // In float, -1.3 + (0.9 - -1.3) rounds below 0.9: the top draw still gives b exactly.
    Random::SetState(StateWithNextOutput(~0ull));
    EXPECT_EQ(Random::Range(-1.3f, 0.9f), 0.9f);
    Random::SetState(StateWithNextOutput(~0ull));
    // In float, 1e-7 - 3.3 rounds to -3.3, so a + (b - a) would give 0 and miss b; the top draw
    // has to return b itself.
    EXPECT_EQ(Random::Range(3.3f, 1e-7f), 1e-7f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // t = 1/2 maps to the middle: a + (b - a) * t.
    Random::SetState(StateWithNextOutput(0x8000000000000000ull)); // k = 2^23, t = 2^23 / (2^24 - 1)
    // The fraction is about 0.50000003, so the result is near 5.0000003 and needs a tolerance.
    EXPECT_NEAR(Random::Range(0.0f, 10.0f), 5.0f, 1e-5f);
}

TEST_F(RandomTest, IntRangeIsHalfOpenAndReturnsTheMinimumWhenEmpty) {
    Random::InitState(5);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        int v = Random::Range(10, 14);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 14);
        ++counts[static_cast<size_t>(v - 10)];
    }
    for (int c : counts)
        EXPECT_GT(c, 800);
    // Integer arguments select the half-open overload, while the float overload above includes
    // both ends.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Range(0, 1), 0);
}

TEST_F(RandomTest, RangeInclusiveHitsBothBounds) {
    Random::InitState(6);
    std::array<int, 4> counts{};
    for (int i = 0; i < 4000; ++i) {
        int v = Random::RangeInclusive(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 2);
        // Shifts -1..2 to the indices 0..3.
        ++counts[static_cast<size_t>(v + 1)];
    }
    for (int c : counts)
        EXPECT_GT(c, 800); // -1 and 2 included
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
    EXPECT_EQ(Random::RangeInclusive(5, 2), 5);
}

TEST_F(RandomTest, GeometricDraws) {
    Random::InitState(8);
    Vector3 sum;
    for (int i = 0; i < 2000; ++i) {
        Vector3 in = Random::InsideUnitSphere();
        // Compares the squared length with no tolerance, so a point even slightly outside the unit
        // ball fails.
        ASSERT_LE(in.SqrMagnitude(), 1.0f);
        sum += in;
        Vector2 c = Random::InsideUnitCircle();
        ASSERT_LE(c.SqrMagnitude(), 1.0f);
        Vector3 on = Random::OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The mean of 2000 uniform points typically has a length under 0.02, so 0.05 fails only for a
    // clear bias towards one side.
    EXPECT_LT((sum / 2000.0f).Magnitude(), 0.05f); // centred
}

TEST_F(RandomTest, FreshGeneratorsRepeatAfterInitState) {
    Random::InitState(77);
    RandomGenerator a1 = RandomGenerator::CreateFresh();
    RandomGenerator a2 = RandomGenerator::CreateFresh();
    (void)Random::Value(); // draws from the shared generator do not move the seed sequence
    // Takes the third place in the seed sequence although a value was drawn in between; b3 below
    // has no such draw before it and must still match.
    RandomGenerator a3 = RandomGenerator::CreateFresh();
    Random::InitState(77);
    RandomGenerator b1 = RandomGenerator::CreateFresh();
    RandomGenerator b2 = RandomGenerator::CreateFresh();
    RandomGenerator b3 = RandomGenerator::CreateFresh();
    // Uses a different kind of draw for each pair, so the generators are compared through more
    // than their raw output.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a1.Next(1000000), b1.Next(1000000));
        EXPECT_EQ(a2.NextDouble(), b2.NextDouble());
        EXPECT_EQ(a3.NextUInt64(), b3.NextUInt64());
    }
    // Consecutive fresh generators differ, and differ from the shared one.
    RandomGenerator c1 = RandomGenerator::CreateFresh(), c2 = RandomGenerator::CreateFresh();
    EXPECT_NE(c1.NextUInt64(), c2.NextUInt64());
    Random::InitState(78);
    RandomGenerator d1 = RandomGenerator::CreateFresh();
    Random::InitState(77);
    RandomGenerator e1 = RandomGenerator::CreateFresh();
    // The seed passed to InitState must reach the fresh generators too, not just the shared one.
    EXPECT_NE(d1.NextUInt64(), e1.NextUInt64());
}

TEST_F(RandomTest, StateSavesAndRestoresTheSharedGeneratorAndTheSeedSequence) {
    Random::InitState(9);
    (void)Random::Value();
    // The state has to be saved before the two reference draws, because each of them moves
    // something on: Value the shared generator, CreateFresh the seed sequence.
    RandomState saved = Random::State();
    float next = Random::Value();
    uint64_t fresh = RandomGenerator::CreateFresh().NextUInt64();
    Random::InitState(1234); // a seeded block elsewhere
    (void)Random::Value();
    Random::SetState(saved);
    EXPECT_EQ(Random::Value(), next);
    // Matches only if the saved state also holds the position in the seed sequence; restoring the
    // generator words alone would leave the sequence started by seed 1234.
    EXPECT_EQ(RandomGenerator::CreateFresh().NextUInt64(), fresh);
    // Reading the state draws nothing, so two reads in a row are equal.
    EXPECT_EQ(Random::State(), Random::State());
}

} // namespace
} // namespace engine
