#pragma once
// Value types of the particle system: its settings' min-max values, bursts, stop options and the
// particles themselves, which a renderer reads to draw them.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

enum class ParticleSystemStopBehavior {
    StopEmittingAndClear = 0, // the particles vanish at once
    StopEmitting = 1,         // the particles live out their lifetimes
};

// What happens once a system has stopped: its emission is over and its last particle has died.
enum class ParticleSystemStopAction {
    None = 0,
    Disable = 1,  // deactivates the system's object
    Destroy = 2,  // destroys the system's object
    Callback = 3, // calls OnParticleSystemStopped on the components of the system's object
};

enum class MinMaxMode {
    Constant,     // ConstantMax
    TwoConstants, // a random value between ConstantMin and ConstantMax
};

// A setting given as one value or as a random range.
struct MinMax {
    MinMaxMode Mode = MinMaxMode::Constant;
    float ConstantMin = 0;
    float ConstantMax = 0;

    constexpr MinMax() = default;
    constexpr MinMax(float constant) : ConstantMin(constant), ConstantMax(constant) {}
    constexpr MinMax(float min, float max)
        : Mode(MinMaxMode::TwoConstants), ConstantMin(min), ConstantMax(max) {}

    // t in [0, 1] picks within the range; a constant ignores it.
    constexpr float Evaluate(float t) const {
        return Mode == MinMaxMode::Constant ? ConstantMax : ConstantMin + (ConstantMax - ConstantMin) * t;
    }
    constexpr float Max() const {
        return Mode == MinMaxMode::Constant || ConstantMax >= ConstantMin ? ConstantMax : ConstantMin;
    }
    friend constexpr bool operator==(const MinMax&, const MinMax&) = default;
};

// A start colour given as one colour or as a random blend between two.
struct MinMaxColor {
    MinMaxMode Mode = MinMaxMode::Constant;
    Color ColorMin = Color::White();
    Color ColorMax = Color::White();

    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : ColorMin(constant), ColorMax(constant) {}
    constexpr MinMaxColor(Color min, Color max)
        : Mode(MinMaxMode::TwoConstants), ColorMin(min), ColorMax(max) {}

    // t in [0, 1] picks within the blend; a constant ignores it.
    constexpr Color Evaluate(float t) const {
        return Mode == MinMaxMode::Constant ? ColorMax : Color::LerpUnclamped(ColorMin, ColorMax, t);
    }
    friend constexpr bool operator==(const MinMaxColor&, const MinMaxColor&) = default;
};

// A number of particles emitted at a time of each cycle, optionally repeated.
struct ParticleBurst {
    float Time = 0;
    MinMax Count = MinMax(30);
    int Cycles = 1;               // 0: repeat for the whole cycle
    float RepeatInterval = 0.01f; // seconds between repeats
    float Probability = 1;        // chance that each repeat emits
};

// One live particle, in the system's local space.
struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    Color StartColor = Color::White(); // the colour it was born with
    float Size = 1;
    float Age = 0;      // seconds
    float Lifetime = 1; // seconds; the particle dies when Age reaches it
    float Random = 0;   // in [0, 1), fixed per particle (picks from the min-max ranges)
};

} // namespace engine
