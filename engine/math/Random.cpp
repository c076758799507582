/*
 * Turns raw xoshiro256** output into bounded integers, floats, points and rotations, both for
 * separate generators and for one generator shared by the static Random calls. Those calls draw
 * from the same stream, so adding or removing one draw shifts the results after it. The seed
 * sequence is a second piece of state that advances only in CreateFresh, so creating a generator
 * leaves the shared stream untouched. InitState and SetState must replace both together for a run
 * to repeat.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {

// Decorrelates the seed sequence from the shared generator seeded with the same value.
constexpr uint64_t kSeedSequenceSalt = 0xD1B54A32D192ED03ull;

constexpr uint64_t SeedSequenceStart(uint64_t seed) {
    return SplitMix64(seed ^ kSeedSequenceSalt).Next();
}

// Constant initialisation makes both variables usable from static constructors in other
// translation units, whatever order those run in.
constinit RandomGenerator gShared{Random::kDefaultSeed};
constinit uint64_t gSeedSequence = SeedSequenceStart(Random::kDefaultSeed);

constexpr float kTwo24 = 16777216.0f;

} // namespace

// ---- RandomGenerator ----

RandomGenerator RandomGenerator::CreateFresh() {
    SplitMix64 sequence(gSeedSequence);
    uint64_t seed = sequence.Next();
    // Written back so that the next call continues the sequence; otherwise every fresh generator
    // would get the same seed.
    gSeedSequence = sequence.state;
    return RandomGenerator(seed);
}

// Scales a 32-bit draw by n and keeps the high word. For n = 3, the draw 0x80000000 gives
// 0x180000000, so the result is 1. The low word shows whether the draw belongs to the uneven
// remainder and must be repeated: 2^32 mod 3 is 1, so for n = 3 only a low word of 0 is rejected.
uint32_t RandomGenerator::NextBelow(uint32_t n) {
    if (n == 0) return 0;
    uint64_t m = static_cast<uint64_t>(NextUInt32()) * n;
    uint32_t low = static_cast<uint32_t>(m);
    // The threshold is less than n, so a low word of n or more is accepted without paying for the
    // modulo.
    if (low < n) {
        uint32_t threshold = (0u - n) % n; // 2^32 mod n
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt32()) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int32_t RandomGenerator::Next() {
    return static_cast<int32_t>(NextBelow(0x7FFFFFFFu));
}

int32_t RandomGenerator::Next(int32_t maxExclusive) {
    // Must precede the cast, which would turn -1 into 4294967295.
    if (maxExclusive <= 0) return 0;
    return static_cast<int32_t>(NextBelow(static_cast<uint32_t>(maxExclusive)));
}

int32_t RandomGenerator::Next(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because INT32_MAX - INT32_MIN does not fit in int32_t.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive); // <= 2^32 - 1
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextBelow(span)));
}

int32_t RandomGenerator::NextInclusive(int32_t minInclusive, int32_t maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1; // <= 2^32
    // A span of 2^32 would be cut to 0 by the cast below, and NextBelow(0) returns 0 every time.
    if (span > 0xFFFFFFFFull) return static_cast<int32_t>(NextUInt32()); // the whole int32 range
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextBelow(static_cast<uint32_t>(span))));
}

double RandomGenerator::NextDouble() {
    // 53 bits convert to double exactly, so the largest result is 1 - 2^-53 and rounding cannot
    // produce 1.
    return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

float RandomGenerator::NextFloat() {
    // Float holds 24 bits exactly; converting more could round up to 1.
    return static_cast<float>(NextUInt64() >> 40) * 0x1.0p-24f;
}

float RandomGenerator::Range(float a, float b) {
    // 24 bits mapped onto [0, 1] with both ends: k = 0 gives a, k = 2^24 - 1 gives b.
    uint32_t k = static_cast<uint32_t>(NextUInt64() >> 40);
    if (k == 0) return a;
    // Returned directly because a + (b - a) can differ from b after rounding.
    if (k == 0xFFFFFFu) return b;
    float t = static_cast<float>(k) / (kTwo24 - 1.0f);
    float v = a + (b - a) * t;
    float lo = Mathf::Min(a, b), hi = Mathf::Max(a, b);
    return Mathf::Clamp(v, lo, hi); // rounding never leaves [a, b]
}

RandomState RandomGenerator::State() const {
    RandomState st;
    for (int i = 0; i < 4; ++i)
        st.s[i] = s_[i];
    return st;
}

void RandomGenerator::SetState(const RandomState& state) {
    // Shifts, rotations and xors keep an all-zero state at zero, so it would produce 0 forever.
    // Only s is examined; seedSequence is ignored here.
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) {
        *this = RandomGenerator(0);
        return;
    }
    for (int i = 0; i < 4; ++i)
        s_[i] = state.s[i];
}

// ---- Random ----

void Random::InitState(uint64_t seed) {
    // Generators already obtained from CreateFresh hold their own state and are not reseeded.
    gShared = RandomGenerator(seed);
    gSeedSequence = SeedSequenceStart(seed);
}

float Random::Value() {
    return gShared.NextFloat();
}
float Random::Range(float a, float b) {
    return gShared.Range(a, b);
}
// Integer arguments exclude the upper bound: Range(0, 3) gives 0, 1 or 2, while Range(0.0f, 3.0f)
// can return 3.
int32_t Random::Range(int32_t a, int32_t b) {
    return gShared.Next(a, b);
}
int32_t Random::RangeInclusive(int32_t a, int32_t b) {
    return gShared.NextInclusive(a, b);
}

// Draws from the enclosing cube until a point falls inside the ball, which keeps the density even.
// About 52% of tries succeed, so the number of draws used varies.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v(gShared.NextFloat() * 2.0f - 1.0f, gShared.NextFloat() * 2.0f - 1.0f,
                  gShared.NextFloat() * 2.0f - 1.0f);
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 v(gShared.NextFloat() * 2.0f - 1.0f, gShared.NextFloat() * 2.0f - 1.0f);
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v(gShared.NextFloat() * 2.0f - 1.0f, gShared.NextFloat() * 2.0f - 1.0f,
                  gShared.NextFloat() * 2.0f - 1.0f);
        float sqr = v.SqrMagnitude();
        // The lower bound drops points within 0.01 of the centre, where the division would magnify
        // rounding or divide by zero.
        if (sqr > 1e-4f && sqr <= 1.0f) return v / std::sqrt(sqr);
    }
}

Quaternion Random::RotationUniform() {
    // Shoemake's uniform rotation from three uniform numbers.
    float u1 = gShared.NextFloat(), u2 = gShared.NextFloat(), u3 = gShared.NextFloat();
    // The squares of r1 and r2 add up to 1, so the quaternion is already unit length except for
    // rounding.
    float r1 = std::sqrt(1.0f - u1), r2 = std::sqrt(u1);
    float t1 = 2.0f * Mathf::PI * u2, t2 = 2.0f * Mathf::PI * u3;
    return Quaternion::Normalize(
        {r1 * std::sin(t1), r1 * std::cos(t1), r2 * std::sin(t2), r2 * std::cos(t2)});
}

RandomState Random::State() {
    RandomState st = gShared.State();
    st.seedSequence = gSeedSequence;
    return st;
}

// Expects a value from Random::State(); one from RandomGenerator::State() carries seedSequence 0
// and would move the seed sequence there.
void Random::SetState(const RandomState& state) {
    gShared.SetState(state);
    gSeedSequence = state.seedSequence;
}

} // namespace engine
