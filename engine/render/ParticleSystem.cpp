/*
 * Simulates one emitter and its particles. Playing only sets the state; Advance does the work on
 * each step: it ages the living particles, uses up the start delay, then walks the emission cycle
 * in segments that EmitSegment fills through Spawn. When emission has ended and no particle is
 * left, StopWithAction closes the play and queues the stop action with ParticleSimulation. The
 * draws come from one generator renewed by Restart, so with a fixed seed their order is part of
 * the result.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
// Time tolerance: float frame steps summed over a cycle land a hair off a key time.
constexpr double kEpsilon = 1e-6;
// Ages are floats summed frame by frame; a particle whose age is within this of its lifetime has died.
constexpr float kAgeEpsilon = 1e-5f;
// Cycles of a looping system in one step, beyond which the rest of the step emits nothing.
constexpr int kMaxCyclesPerStep = 1000;

void RequireFinite(float v, bool allowNegative, const char* what) {
    // NaN needs the isfinite test, since it would pass the comparison with 0.
    if (!std::isfinite(v) || (!allowNegative && v < 0)) {
        throw ArgumentOutOfRangeError(std::string("ParticleSystem.") + what + ": the value must be finite" +
                                      (allowNegative ? "" : " and not negative"));
    }
}

void RequireFinite(const MinMax& v, bool allowNegative, const char* what) {
    RequireFinite(v.ConstantMin, allowNegative, what);
    RequireFinite(v.ConstantMax, allowNegative, what);
}

Vector3 InsideUnitSphere(RandomGenerator& rng) {
    // Rejection keeps the points uniform; the expected number of tries is under two.
    for (int i = 0; i < 64; ++i) {
        Vector3 p(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
    // Reached only after 64 misses in a row; Spawn then sends the particle straight up.
    return Vector3::Zero();
}

} // namespace

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    Engine::Get().Module<ParticleSimulation>().Add(*this);
    _registered = true;
}

void ParticleSystem::OnEnable() {
    // At the next step rather than now: code that adds the component sets it up first.
    if (_playOnAwake) _autoPlayPending = true;
}

void ParticleSystem::OnDisable() {
    _autoPlayPending = false;
    // The state is set directly rather than through StopWithAction, so disabling the component
    // queues no stop action.
    _state = State::Stopped;
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::OnDestroy() {
    if (!_registered) return;
    _registered = false;
    // The engine may already be gone at this point, and then there is no list to leave.
    if (Engine* e = Engine::TryGet()) e->Module<ParticleSimulation>().Remove(*this);
}

template <class F> void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // This system first, then the descendants' in hierarchy order.
    f(*this);
    for (ParticleSystem* s : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        // The search can return this system too, which has had its turn above.
        if (s != this) f(*s);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s._autoPlayPending = false;
        if (s._state == State::Playing) s._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.ClearSelf(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // The state decides, not the particle count: a system that is dying out is still Playing, and
    // a paused one counts as alive.
    if (_state != State::Stopped) return true;
    if (!withChildren) return false;
    for (ParticleSystem* s : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (s->_state != State::Stopped) return true;
    }
    return false;
}

// A paused system resumes where it was, and one that is still emitting is left alone. A stopped
// one, or one that is only dying out, starts a new cycle.
void ParticleSystem::PlaySelf() {
    _autoPlayPending = false;
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing && _emitting) return;
    Restart();
}

void ParticleSystem::Restart() {
    // Particles still dying out from an earlier play live on.
    _state = State::Playing;
    _emitting = true;
    _cycleTime = 0;
    _rateAccumulator = 0;
    _delayRemaining = _startDelay;
    // A fixed seed rebuilds the same generator, so each play repeats the same draws.
    _rng = _useAutoRandomSeed ? RandomGenerator::CreateFresh() : RandomGenerator(_randomSeed);
    // Drawn once per play: it picks the emission rate within its range and holds it there until
    // the next Restart.
    _playRandom = _rng.NextFloat();
    // Room for the full count up front, so Spawn does not have to grow the list during a step.
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    _autoPlayPending = false;
    if (_state == State::Stopped) return;
    _emitting = false;
    _delayRemaining = 0;
    // A paused system cannot die out; it stops here.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || _state == State::Paused)
        _particles.clear();
    // With particles left the state stays Playing and only emission is off; Advance ends the play
    // once the last one has died.
    if (_particles.empty()) StopWithAction();
}

void ParticleSystem::ClearSelf() {
    _particles.clear();
    // A system that still emits carries on after the clear. One that was only dying out has
    // nothing left to wait for.
    if (_state == State::Playing && !_emitting) StopWithAction();
}

void ParticleSystem::StopWithAction() {
    _state = State::Stopped;
    _emitting = false;
    _particles.clear();
    if (_stopAction != ParticleSystemStopAction::None) {
        Engine::Get().Module<ParticleSimulation>().QueueStopAction(*this, _stopAction);
    }
}

void ParticleSystem::Advance(float deltaTime) {
    if (_autoPlayPending) PlaySelf();
    if (_state != State::Playing) return;
    const double dt = static_cast<double>(deltaTime) * _simulationSpeed;
    // Written as a negation so that NaN is refused too. A simulation speed of 0 ends here and
    // freezes the system without changing its state.
    if (!(dt > 0)) return;

    // Must come before emission: Spawn already moves new particles to the end of the step, and
    // ageing them here would count that time twice.
    AgeParticles(dt);
    double remaining = dt;
    double offset = 0; // seconds of this step already run
    // The delay runs on scaled time. With 0.01 s left and a step of 0.03 s, emission gets the last
    // 0.02 s and offset becomes 0.01.
    if (_delayRemaining > 0) {
        const double wait = std::min(remaining, _delayRemaining);
        _delayRemaining -= wait;
        remaining -= wait;
        offset += wait;
    }
    const double duration = _duration;
    // Each turn covers the step up to the end of the cycle at most. With duration 1, cycle time
    // 0.9 and a step of 0.3, the first turn emits 0.9 to 1.0 with age 0.3 at its start, the second
    // 0 to 0.2 with age 0.2.
    for (int cycles = 0; _emitting && _delayRemaining <= 0 && remaining > 0;) {
        const double to = std::min(_cycleTime + remaining, duration);
        const double span = to - _cycleTime;
        EmitSegment(_cycleTime, to, dt - offset);
        remaining -= span;
        offset += span;
        _cycleTime = to;
        // Landing within the tolerance of the end counts as the end, so no sliver of a cycle is
        // left over for the next step.
        if (_cycleTime < duration - kEpsilon) break;
        if (!_loop) {
            _cycleTime = duration;
            _emitting = false;
            break;
        }
        _cycleTime = 0;
        // Bounds the work when the duration is tiny: at 0.00001 s a step of 0.1 s would need about
        // 10000 turns.
        if (++cycles == kMaxCyclesPerStep) break;
    }
    // Covers both a cycle that just ended and an earlier Stop whose last particle died in this
    // step.
    if (!_emitting && _particles.empty()) StopWithAction();
}

void ParticleSystem::AgeParticles(double dt) {
    const float step = static_cast<float>(dt);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += step;
        if (p.Age >= p.Lifetime - kAgeEpsilon) {
            // Order does not matter to the simulation; swap-remove keeps the step allocation-free.
            p = _particles.back();
            _particles.pop_back();
            // i stays put, because the particle moved into this slot has not been aged yet.
            continue;
        }
        // Velocity changes first and the position then uses the new value. The particle's own
        // Random keeps its gravity modifier the same for its whole life.
        p.Velocity += kGravity * (_gravityModifier.Evaluate(p.Random) * step);
        p.Position += p.Velocity * step;
        ++i;
    }
}

// Emits what falls between two cycle times. ageAtFrom is the time from the segment's start to the
// end of the step, so a birth at time t has age ageAtFrom - (t - from) when the step ends.
void ParticleSystem::EmitSegment(double from, double to, double ageAtFrom) {
    // Turns off bursts as well as the rate, while Advance still moves the cycle on.
    if (!_emissionEnabled) return;
    const double rate = _rateOverTime.Evaluate(_playRandom);
    if (rate > 0 && to > from) {
        // At rate 10 from 0 to 0.25 the count reaches 2.5: births at 0.1 and 0.2, with 0.5 carried
        // over. From 0.25 to 0.5 it goes from 0.5 to 3, giving births at 0.3, 0.4 and 0.5.
        const double before = _rateAccumulator;
        _rateAccumulator += rate * (to - from);
        const double emitted = std::floor(_rateAccumulator + kEpsilon);
        // Each particle is born where the running count crosses a whole number.
        for (double k = 1; k <= emitted; ++k) {
            // The clamp is needed because the tolerance can count a particle whose exact birth
            // lies a hair past the segment's end.
            const double born = std::clamp(from + (k - before) / rate, from, to);
            Spawn(ageAtFrom - (born - from));
        }
        _rateAccumulator -= emitted;
    }
    for (const ParticleBurst& b : _bursts) {
        // A burst fires once when its interval is 0 or its Cycles is 1. Cycles 0 repeats without a
        // limit of its own, up to the end of the cycle.
        const bool repeats = b.RepeatInterval > 0 && b.Cycles != 1;
        // Skip straight to the first repeat near `from`; earlier ones fired in earlier segments.
        double k = 0;
        // With from 2.5, Time 0 and interval 1, k starts at 2; the burst at 2 is skipped below as
        // too early, and the next is at 3.
        if (repeats && from > b.Time) k = std::floor((from - b.Time) / b.RepeatInterval);
        for (;; ++k) {
            if (k > 0 && (!repeats || (b.Cycles > 0 && k >= b.Cycles))) break;
            const double at = b.Time + k * (repeats ? b.RepeatInterval : 0.0);
            // The segment includes its start but not its end, so a burst exactly on the border
            // fires in the next segment and not twice. One timed at the duration or later does not
            // fire.
            if (at >= to || at >= _duration) break;
            if (at < from) continue;
            // Each repeat is rolled separately. A probability of 1 or more takes no draw, so it
            // leaves the random sequence as it was.
            if (b.Probability < 1 && !(_rng.NextFloat() < b.Probability)) continue;
            // Rounds to the nearest whole number, with halves going away from zero: 2.5 gives 3.
            const int count = std::max(0, static_cast<int>(std::lround(b.Count.Evaluate(_rng.NextFloat()))));
            for (int n = 0; n < count; ++n)
                Spawn(ageAtFrom - (at - from));
        }
    }
}

void ParticleSystem::Spawn(double age) {
    // When the system is full the new particle is dropped before any draw is taken.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    Particle p;
    // The draws below run in a fixed order; moving one changes what a fixed seed produces.
    p.Lifetime = _startLifetime.Evaluate(_rng.NextFloat());
    p.Age = static_cast<float>(std::max(0.0, age));
    if (p.Age >= p.Lifetime - kAgeEpsilon) return; // born and died inside this step
    const Vector3 offset = InsideUnitSphere(_rng);
    // The direction comes from the offset before it is scaled, so particles fly outward, and with
    // a shape radius of 0 they still spread in different directions.
    Vector3 direction = offset.Normalized();
    if (direction.IsNearlyZero()) direction = Vector3::Up();
    p.Position = offset * _shapeRadius;
    p.Velocity = direction * _startSpeed.Evaluate(_rng.NextFloat());
    p.Size = _startSize.Evaluate(_rng.NextFloat());
    p.Random = _rng.NextFloat();
    // Only a blend draws, so a constant colour leaves the other settings' draws as they were.
    p.StartColor = _startColor.Mode == MinMaxMode::Constant ? _startColor.ColorMax
                                                            : _startColor.Evaluate(_rng.NextFloat());
    // Catch up on the part of the step it already lived.
    const Vector3 g = kGravity * _gravityModifier.Evaluate(p.Random);
    // The position needs the starting velocity, so it is updated first. Moving up at 5 with
    // modifier 1, a particle of age 0.1 has risen 0.5 - 0.049 = 0.451 and its speed is then 4.019.
    p.Position += p.Velocity * p.Age + g * (0.5f * p.Age * p.Age);
    p.Velocity += g * p.Age;
    _particles.push_back(p);
}

void ParticleSystem::SetPlayOnAwake(bool on) {
    _playOnAwake = on;
    // Also cancels a start that OnEnable has set up but no step has carried out yet.
    if (!on) _autoPlayPending = false;
}

void ParticleSystem::SetDuration(float seconds) {
    RequireFinite(seconds, false, "SetDuration");
    // Zero passes the check above, but a cycle of no length would take no time off the step in
    // Advance.
    if (seconds <= 0)
        throw ArgumentOutOfRangeError("ParticleSystem.SetDuration: the duration must be above 0");
    _duration = seconds;
}

void ParticleSystem::SetStartDelay(float seconds) {
    RequireFinite(seconds, false, "SetStartDelay");
    _startDelay = seconds;
}

void ParticleSystem::SetStartLifetime(MinMax seconds) {
    RequireFinite(seconds, false, "SetStartLifetime");
    _startLifetime = seconds;
}

void ParticleSystem::SetStartSpeed(MinMax speed) {
    RequireFinite(speed, true, "SetStartSpeed");
    _startSpeed = speed;
}

void ParticleSystem::SetStartSize(MinMax size) {
    RequireFinite(size, false, "SetStartSize");
    _startSize = size;
}

void ParticleSystem::SetStartColor(MinMaxColor color) {
    for (Color c : {color.ColorMin, color.ColorMax}) {
        // Negative channels and values above 1 are accepted; only NaN and infinities are refused.
        for (float channel : {c.r, c.g, c.b, c.a})
            RequireFinite(channel, true, "SetStartColor");
    }
    _startColor = color;
}

void ParticleSystem::SetGravityModifier(MinMax modifier) {
    RequireFinite(modifier, true, "SetGravityModifier");
    _gravityModifier = modifier;
}

void ParticleSystem::SetSimulationSpeed(float speed) {
    RequireFinite(speed, false, "SetSimulationSpeed");
    _simulationSpeed = speed;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0)
        throw ArgumentOutOfRangeError("ParticleSystem.SetMaxParticles: the count must not be negative");
    // Particles above a lowered limit live on, since only Spawn looks at it.
    _maxParticles = count;
}

void ParticleSystem::SetRateOverTime(MinMax rate) {
    RequireFinite(rate, false, "SetRateOverTime");
    _rateOverTime = rate;
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts) {
    // The whole list is checked before it replaces the old one, so a throw leaves the current
    // bursts in place.
    for (const auto& b : bursts) {
        RequireFinite(b.Time, false, "SetBursts");
        RequireFinite(b.Count, false, "SetBursts");
        RequireFinite(b.RepeatInterval, false, "SetBursts");
        RequireFinite(b.Probability, false, "SetBursts");
        if (b.Cycles < 0)
            throw ArgumentOutOfRangeError("ParticleSystem.SetBursts: cycles must not be negative");
    }
    _bursts = std::move(bursts);
}

void ParticleSystem::AddBurst(ParticleBurst burst) {
    // Works on a copy so that the new burst goes through the checks in SetBursts; a refused one
    // leaves the list unchanged.
    auto bursts = _bursts;
    bursts.push_back(burst);
    SetBursts(std::move(bursts));
}

void ParticleSystem::SetColorOverLifetime(Color birth, Color death) {
    for (Color c : {birth, death}) {
        for (float channel : {c.r, c.g, c.b, c.a})
            RequireFinite(channel, true, "SetColorOverLifetime");
    }
    _colorAtBirth = birth;
    _colorAtDeath = death;
}

void ParticleSystem::SetSizeOverLifetime(float birth, float death) {
    RequireFinite(birth, false, "SetSizeOverLifetime");
    RequireFinite(death, false, "SetSizeOverLifetime");
    _sizeAtBirth = birth;
    _sizeAtDeath = death;
}

namespace {
float LifeFraction(const Particle& p) {
    // A lifetime of 0 counts as the end of life, which avoids dividing by zero.
    return p.Lifetime > 0 ? std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f) : 1.0f;
}
} // namespace

Color ParticleSystem::ParticleColor(const Particle& p) const {
    // LifeFraction already stays within 0 to 1, so the blend needs no clamp of its own.
    const Color over = Color::LerpUnclamped(_colorAtBirth, _colorAtDeath, LifeFraction(p));
    return {p.StartColor.r * over.r, p.StartColor.g * over.g, p.StartColor.b * over.b,
            p.StartColor.a * over.a};
}

float ParticleSystem::ParticleSize(const Particle& p) const {
    // A particle of size 2 that shrinks from 1 to 0 measures 2 × (1 - 0.25) = 1.5 after a quarter
    // of its life.
    return p.Size * (_sizeAtBirth + (_sizeAtDeath - _sizeAtBirth) * LifeFraction(p));
}

void ParticleSystem::SetShapeRadius(float radius) {
    RequireFinite(radius, false, "SetShapeRadius");
    _shapeRadius = radius;
}

} // namespace engine
