#pragma once
// A particle emitter simulated on engine time, without drawing: it emits particles over time
// and in bursts, ages and moves them, and reports its state, so effects can be started, stopped
// and waited for headless. A renderer draws Particles() later.
//
// Playing: from Play until the system stops. A system stops once its emission is over (a
// non-looping system's duration has run out, or Stop was called) and its last particle has died,
// so a 0.5 s system whose particles live 0.3 s plays until 0.8 s; it then applies its stop
// action once. A looping system never stops by itself. Paused: frozen until Play.
// Child systems are the systems on the object and its descendants (this one first); the
// withChildren calls apply to all of them. Deactivating the object stops the system silently
// (no stop action) and clears it; with PlayOnAwake it starts again at its first step after it is
// enabled.

#include "engine/core/Component.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleTypes.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    // From stopped (or while its particles die out): starts over, after the start delay. From
    // paused: resumes. While emitting: nothing.
    void Play(bool withChildren = true);
    // Ends the emission. A paused system stops at once and loses its particles.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    // Playing and its emission not yet over (the start delay counts).
    bool IsEmitting() const { return _state == State::Playing && _emitting; }
    // Not stopped: it has live particles or will emit more (or is paused).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    // Seconds into the current cycle, after the start delay.
    float Time() const { return static_cast<float>(_cycleTime); }

    // Main settings. Setters throw ArgumentOutOfRangeError for negative or non-finite values.
    float Duration() const { return _duration; }
    void SetDuration(float seconds); // above 0
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float StartDelay() const { return _startDelay; }
    void SetStartDelay(float seconds);
    MinMax StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(MinMax seconds);
    MinMax StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(MinMax speed);
    MinMax StartSize() const { return _startSize; }
    void SetStartSize(MinMax size);
    // Colours must be finite; they are not clamped (HDR tints are allowed).
    MinMaxColor StartColor() const { return _startColor; }
    void SetStartColor(MinMaxColor color);
    MinMax GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(MinMax modifier); // may be negative
    float SimulationSpeed() const { return _simulationSpeed; }
    void SetSimulationSpeed(float speed);
    bool PlayOnAwake() const { return _playOnAwake; }
    // Switching it off also drops a start still waiting for the next step.
    void SetPlayOnAwake(bool on);
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);

    // Emission.
    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool on) { _emissionEnabled = on; }
    MinMax RateOverTime() const { return _rateOverTime; } // particles per second
    void SetRateOverTime(MinMax rate);
    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts);
    void AddBurst(ParticleBurst burst);

    // Over each particle's life its start colour is multiplied by a blend from `birth` to
    // `death`, and its start size scaled from `birth` to `death`: a fade or a shrink. White
    // and 1 by default (no change). Colours must be finite, factors finite and not negative.
    Color ColorOverLifetimeAtBirth() const { return _colorAtBirth; }
    Color ColorOverLifetimeAtDeath() const { return _colorAtDeath; }
    void SetColorOverLifetime(Color birth, Color death);
    void SetSizeOverLifetime(float birth, float death);
    // What a particle looks like now: its colour and its size (in the system's space).
    Color ParticleColor(const Particle& p) const;
    float ParticleSize(const Particle& p) const;

    // Shape: particles start inside a sphere of this radius and fly outwards.
    float ShapeRadius() const { return _shapeRadius; }
    void SetShapeRadius(float radius);

    // Kept for the effects' set-up code; this simulation has no sub-emitters.
    bool SubEmittersEnabled() const { return _subEmittersEnabled; }
    void SetSubEmittersEnabled(bool on) { _subEmittersEnabled = on; }

    ParticleSystemStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleSystemStopAction action) { _stopAction = action; }

    // With the automatic seed each play draws a fresh seed from the engine's seed sequence (so runs
    // still repeat); without it every play repeats the same particles from RandomSeed().
    bool UseAutoRandomSeed() const { return _useAutoRandomSeed; }
    void SetUseAutoRandomSeed(bool on) { _useAutoRandomSeed = on; }
    uint32_t RandomSeed() const { return _randomSeed; }
    void SetRandomSeed(uint32_t seed) { _randomSeed = seed; }

    // One frame of engine time (× SimulationSpeed()); the particle module calls it while the
    // system is active and enabled.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class F> void ForEach(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();
    void Restart();
    void StopWithAction();
    void AgeParticles(double dt);
    // Emits over [from, to) of the cycle; a particle born at `from` is `ageAtFrom` old at the end of the
    // step.
    void EmitSegment(double from, double to, double ageAtFrom);
    void Spawn(double age);

    State _state = State::Stopped;
    bool _emitting = false;
    bool _autoPlayPending = false;
    bool _registered = false;
    double _delayRemaining = 0;
    double _cycleTime = 0;
    double _rateAccumulator = 0;
    float _playRandom = 0; // picks the rate within its range, per play
    std::vector<Particle> _particles;
    RandomGenerator _rng{0};

    float _duration = 5;
    bool _loop = true;
    float _startDelay = 0;
    MinMax _startLifetime = MinMax(5);
    MinMax _startSpeed = MinMax(5);
    MinMax _startSize = MinMax(1);
    MinMaxColor _startColor;
    MinMax _gravityModifier = MinMax(0);
    float _simulationSpeed = 1;
    bool _playOnAwake = true;
    int _maxParticles = 1000;
    bool _emissionEnabled = true;
    MinMax _rateOverTime = MinMax(10);
    std::vector<ParticleBurst> _bursts;
    float _shapeRadius = 1;
    Color _colorAtBirth = Color::White();
    Color _colorAtDeath = Color::White();
    float _sizeAtBirth = 1;
    float _sizeAtDeath = 1;
    bool _subEmittersEnabled = false;
    ParticleSystemStopAction _stopAction = ParticleSystemStopAction::None;
    bool _useAutoRandomSeed = true;
    uint32_t _randomSeed = 0;
};

} // namespace engine
