#pragma once
// Deterministic random numbers, identical on every platform: xoshiro256** seeded through splitmix64,
// with our own mappings to ranges (no std distributions, whose output differs between standard libraries).
//
// Random is the engine's shared, seedable generator. RandomGenerator is an independent instance;
// RandomGenerator::CreateFresh() takes its seed from the engine's seed sequence, which Random::InitState
// restarts, so that headless runs repeat. Neither is thread-safe: use them from the main thread.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// splitmix64 (Steele, Lea, Flood): the seeder, and the engine's seed sequence.
struct SplitMix64 {
    uint64_t state;
    constexpr explicit SplitMix64(uint64_t seed) : state(seed) {}
    constexpr uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// The full state of a generator (and, for Random, of the seed sequence).
struct RandomState {
    uint64_t s[4] = {};
    uint64_t seedSequence = 0; // used by Random::State() only
    friend bool operator==(const RandomState&, const RandomState&) = default;
};

class RandomGenerator {
public:
    explicit constexpr RandomGenerator(uint64_t seed) {
        SplitMix64 sm(seed);
        for (uint64_t& v : s_)
            v = sm.Next();
    }
    // Seeded from the engine's seed sequence (restarted by Random::InitState).
    static RandomGenerator CreateFresh();

    // xoshiro256** (Blackman, Vigna).
    constexpr uint64_t NextUInt64() {
        uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }
    constexpr uint32_t NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }
    // Uniform in [0, n) without modulo bias (Lemire's method); 0 when n == 0.
    uint32_t NextBelow(uint32_t n);

    // [0, INT32_MAX).
    int32_t Next();
    // [0, maxExclusive); 0 when maxExclusive <= 0.
    int32_t Next(int32_t maxExclusive);
    // [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int32_t Next(int32_t minInclusive, int32_t maxExclusive);
    // [minInclusive, maxInclusive]; minInclusive when maxInclusive < minInclusive.
    int32_t NextInclusive(int32_t minInclusive, int32_t maxInclusive);
    // [0, 1), 53 random bits.
    double NextDouble();
    // [0, 1), 24 random bits.
    float NextFloat();
    // [a, b] with both bounds possible: a + (b - a) * t for t in [0, 1]; works for a > b too.
    float Range(float a, float b);

    RandomState State() const;
    void SetState(const RandomState& state); // an all-zero state (invalid for xoshiro) is replaced by seed 0

private:
    static constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4] = {};
};

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0; // the state before any InitState

    // Reseeds the shared generator and restarts the seed sequence of CreateFresh.
    static void InitState(uint64_t seed);
    static void ResetForTests() { InitState(kDefaultSeed); }

    // [0, 1).
    static float Value();
    // [a, b], either bound possible; a > b works as a + (b - a) * t.
    static float Range(float a, float b);
    // [a, b); a when b <= a.
    static int32_t Range(int32_t a, int32_t b);
    // [a, b], both bounds included; a when b < a.
    static int32_t RangeInclusive(int32_t a, int32_t b);

    static Vector3 InsideUnitSphere(); // |v| <= 1
    static Vector2 InsideUnitCircle(); // |v| <= 1
    static Vector3 OnUnitSphere();     // |v| = 1
    static Quaternion RotationUniform();

    // The shared generator and the seed sequence, to save and restore around a seeded block.
    static RandomState State();
    static void SetState(const RandomState& state);
};

} // namespace engine
