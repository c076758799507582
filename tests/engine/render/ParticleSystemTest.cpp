/*
 * Steps particle systems through simulated time and checks emission, lifetimes, stop reports,
 * child systems, seeds and validation. One Step is a sixtieth of a second, so frame counts stand
 * for exact times, and many checks sit one frame before and on the frame of an event. A system
 * emits until its duration ends or Stop is called, stays playing while its particles die out, and
 * then applies its stop action during a step. Most tests turn play on awake off before the first
 * step, so that the clock starts at their own Play.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/Kernel.h"
#include "engine/math/Random.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

using namespace engine;

namespace {

// Counts the stop reports of its object's particle system.
class StopProbe : public Behaviour {
public:
    int stopped = 0;
    // Called during a step and, as the stop action cases show, only for the Callback action.
    void OnParticleSystemStopped() override { ++stopped; }
};

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    // Not looping, 0.5 s of 10 particles a second that live 0.3 s: the last one, born at 0.5 s,
    // dies at 0.8 s.
    static ParticleSystem* MakeShortEffect(GameObject* g, ParticleSystemStopAction action) {
        auto* ps = g->AddComponent<ParticleSystem>();
        // Has to be set before the first step, which would otherwise start the system by itself.
        ps->SetPlayOnAwake(false);
        ps->SetLoop(false);
        ps->SetDuration(0.5f);
        ps->SetStartLifetime(0.3f);
        ps->SetRateOverTime(10);
        ps->SetStopAction(action);
        return ps;
    }
};

TEST_F(ParticleSystemTest, AShortEffectPlaysUntilItsLastParticleDiesThenAppliesItsStopAction) {
    struct Case {
        ParticleSystemStopAction action;
        bool destroyed, active;
        int callbacks;
    };
    using A = ParticleSystemStopAction;
    for (Case k : {Case{A::Destroy, true, false, 0}, Case{A::Callback, false, true, 1},
                   Case{A::Disable, false, false, 0}, Case{A::None, false, true, 0}}) {
        auto* g = GameObject::Create("effect");
        // Tells whether the object still exists; in the Destroy case the plain pointers g, ps and
        // probe dangle after the final step.
        Ref<GameObject> object(g);
        ParticleSystem* ps = MakeShortEffect(g, k.action);
        auto* probe = g->AddComponent<StopProbe>();
        ps->Play();
        EXPECT_TRUE(ps->IsPlaying());
        Step(30); // 0.5 s
        EXPECT_TRUE(ps->IsPlaying());
        EXPECT_FALSE(ps->IsEmitting()) << "the emission ends with the duration";
        // Particles are born every 0.1 s. Those from 0.1 and 0.2 s have used up their 0.3 s by
        // now, which leaves three.
        EXPECT_EQ(ps->ParticleCount(), 3) << "born at 0.3, 0.4 and 0.5 s";
        // 47 frames in all, one short of the 48 that make 0.8 s, so the last particle is still
        // alive and no action may have been applied.
        Step(17); // 0.7833 s
        ASSERT_TRUE(object);
        EXPECT_TRUE(ps->IsPlaying());
        EXPECT_TRUE(ps->IsAlive());
        EXPECT_EQ(probe->stopped, 0);
        Step(); // 0.8 s
        // The object is tested first, because nothing below may touch it once the Destroy action
        // has run.
        EXPECT_EQ(!object, k.destroyed) << static_cast<int>(k.action);
        if (object) {
            EXPECT_FALSE(ps->IsPlaying());
            EXPECT_FALSE(ps->IsAlive());
            EXPECT_EQ(ps->ParticleCount(), 0);
            EXPECT_EQ(g->ActiveSelf(), k.active) << static_cast<int>(k.action);
            // Another second of steps, in which a repeated report would show up in the count.
            Step(60);
            EXPECT_EQ(probe->stopped, k.callbacks) << "reported once";
            Object::Destroy(g);
        }
        Step();
    }
}

TEST_F(ParticleSystemTest, ABurstOnlyEffectStopsAtTheEndOfItsDuration) {
    auto* g = GameObject::Create("burst");
    ParticleSystem* ps = MakeShortEffect(g, ParticleSystemStopAction::Callback);
    auto* probe = g->AddComponent<StopProbe>();
    ps->SetRateOverTime(0);
    // The fields are start time, count, number of cycles, interval between cycles and probability:
    // 12 particles at once, a single time, for certain.
    ps->AddBurst(ParticleBurst{0.0f, MinMax(12), 1, 0.01f, 1.0f});
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 12);
    Step(18); // 0.3167 s: the burst has died, the duration runs on
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    // 29 frames in all, one short of the duration. No particle is left, so it is the duration
    // alone that keeps the system playing.
    Step(10);
    EXPECT_TRUE(ps->IsPlaying());
    // With no particles to wait for, the system stops on the very frame its duration ends.
    Step(); // 0.5 s
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(probe->stopped, 1);
}

TEST_F(ParticleSystemTest, EmissionCountsFollowTheRateAndTheBursts) {
    struct Case {
        const char* what;
        MinMax rate;
        std::optional<ParticleBurst> burst;
        int frames;
        int expected;
    };
    // 25 a second for half a second is 12.5, and only whole particles count. The repeated burst
    // fires at 0.1, 0.3, 0.5 and 0.7 s, 4 * 3 = 12. A cycle count of 0 repeats until the duration
    // ends: 0, 0.25, 0.5 and 0.75 s, but not 1.0 s. A probability of 0 never fires.
    const Case cases[] = {
        {"10 a second for 1 s", MinMax(10), std::nullopt, 60, 10},
        {"25 a second for 0.5 s", MinMax(25), std::nullopt, 30, 12},
        {"a repeated burst", MinMax(0), ParticleBurst{0.1f, MinMax(3), 4, 0.2f, 1.0f}, 60, 12},
        {"a burst that repeats all cycle", MinMax(0), ParticleBurst{0.0f, MinMax(1), 0, 0.25f, 1.0f}, 60, 4},
        {"a burst never drawn", MinMax(0), ParticleBurst{0.0f, MinMax(5), 1, 0.01f, 0.0f}, 60, 0},
    };
    for (const auto& k : cases) {
        auto* ps = GameObject::Create("e")->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetDuration(1.0f);
        ps->SetLoop(false);
        // Longer than any case runs, so no particle dies and the live count equals the number
        // emitted.
        ps->SetStartLifetime(10);
        ps->SetRateOverTime(k.rate);
        if (k.burst) ps->AddBurst(*k.burst);
        ps->Play();
        Step(k.frames);
        EXPECT_EQ(ps->ParticleCount(), k.expected) << k.what;
        Object::Destroy(&ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, ALoopingSystemNeverStopsByItself) {
    auto* g = GameObject::Create("loop");
    // Looping is left at its default, which is on.
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetDuration(0.5f);
    ps->SetStartLifetime(0.3f);
    ps->SetStopAction(ParticleSystemStopAction::Callback);
    auto* probe = g->AddComponent<StopProbe>();
    ps->Play();
    // Ten seconds, or twenty rounds of the 0.5 s duration.
    Step(600);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_EQ(probe->stopped, 0);
    // Stopped, it lets its particles die out and then reports once.
    ps->Stop();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    // The youngest particle can live 0.3 s more, which is 18 frames. At 17 the system is still
    // playing, and two frames later it must be done.
    Step(17);
    EXPECT_TRUE(ps->IsPlaying());
    Step(2);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(probe->stopped, 1);
}

TEST_F(ParticleSystemTest, StopWithClearEndsAtOnceAndReportsAtTheNextStep) {
    auto* g = GameObject::Create("clear");
    ParticleSystem* ps = MakeShortEffect(g, ParticleSystemStopAction::Callback);
    auto* probe = g->AddComponent<StopProbe>();
    ps->Play();
    Step(20);
    ASSERT_GT(ps->ParticleCount(), 0);
    // The particles go at once, so the system is no longer playing when Stop returns. The report
    // waits for the next step, which keeps callbacks from running inside the caller's code.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(probe->stopped, 0) << "never inside the caller's Stop";
    Step();
    EXPECT_EQ(probe->stopped, 1);
    // This stop finds nothing playing, so it must not queue a second report.
    ps->Stop();
    Step();
    EXPECT_EQ(probe->stopped, 1) << "a stopped system does not stop again";
}

TEST_F(ParticleSystemTest, ChildSystemsFollowTheirParent) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", &root->GetTransform());
    auto* grandchild = GameObject::Create("grandchild", &child->GetTransform());
    ParticleSystem* parent = MakeShortEffect(root, ParticleSystemStopAction::None);
    ParticleSystem* mid = MakeShortEffect(child, ParticleSystemStopAction::None);
    ParticleSystem* leaf = MakeShortEffect(grandchild, ParticleSystemStopAction::None);
    // The loop makes the leaf outlast its parents, which gives the later checks a parent that has
    // stopped above a child that still plays.
    leaf->SetLoop(true);

    // False leaves the children out; by default the call goes down the whole hierarchy,
    // grandchildren included.
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(mid->IsPlaying());
    // Clears the parent alone, so that the Play below starts it afresh.
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);

    parent->Play();
    EXPECT_TRUE(mid->IsPlaying());
    EXPECT_TRUE(leaf->IsPlaying());
    // One second, past the 0.8 s after which the parent and the middle system end.
    Step(60);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_TRUE(leaf->IsPlaying()) << "each system keeps its own settings";
    EXPECT_TRUE(parent->IsAlive()) << "alive while a child plays";
    EXPECT_FALSE(parent->IsAlive(false));

    // The parent itself has already stopped, yet the call still has to reach the leaf.
    parent->Pause();
    EXPECT_TRUE(leaf->IsPaused());
    const int count = leaf->ParticleCount();
    // Half a second is longer than a particle's 0.3 s life, so particles that kept ageing would be
    // gone.
    Step(30);
    EXPECT_EQ(leaf->ParticleCount(), count);
    parent->Play();
    EXPECT_TRUE(leaf->IsPlaying());

    parent->Stop();
    EXPECT_FALSE(leaf->IsEmitting());
    // Again longer than the 0.3 s lifetime, so the leaf's last particles have died and nothing in
    // the hierarchy is alive.
    Step(30);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTheSystemsTime) {
    struct Case {
        float speed;
        std::optional<int> stopFrame; // frames until the 0.8 s effect stops
    };
    // At speed 1 the effect takes 0.8 * 60 = 48 frames; speed 2 halves that and 0.5 doubles it. At
    // speed 0 time stands still, so there is no stop frame.
    for (Case k : {Case{1, 48}, Case{2, 24}, Case{0.5f, 96}, Case{0, std::nullopt}}) {
        ParticleSystem* ps = MakeShortEffect(GameObject::Create("e"), ParticleSystemStopAction::None);
        ps->SetSimulationSpeed(k.speed);
        ps->Play();
        if (k.stopFrame) {
            // Ends one frame early, so that the single step after it pins the stop to the exact
            // frame.
            Step(*k.stopFrame - 1);
            EXPECT_TRUE(ps->IsPlaying()) << k.speed;
            Step();
            EXPECT_FALSE(ps->IsPlaying()) << k.speed;
        } else {
            Step(300);
            EXPECT_TRUE(ps->IsPlaying());
            EXPECT_EQ(ps->Time(), 0.0f);
        }
        Object::Destroy(&ps->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheEmissionBack) {
    ParticleSystem* ps = MakeShortEffect(GameObject::Create("e"), ParticleSystemStopAction::None);
    ps->SetStartDelay(0.25f);
    ps->Play();
    Step(15); // 0.25 s
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    // The system's own time does not start until the delay is over, although it already counts as
    // playing.
    EXPECT_NEAR(ps->Time(), 0.0f, 1e-6f);
    Step(21); // 0.6 s: 0.35 s of emission
    // Births at 0.1, 0.2 and 0.3 s of emission time. The first would die at 0.4 s, so all three
    // are still there.
    EXPECT_EQ(ps->ParticleCount(), 3);
    // 63 frames in all: 0.25 + 0.5 + 0.3 s.
    Step(27); // 1.05 s: the delay, the duration and the lifetime
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtTheFirstStepAfterEachActivation) {
    auto* g = GameObject::Create("awake");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->SetLoop(false);
    ps->SetDuration(0.5f);
    // The start waits for the step, so settings made after AddComponent still take effect.
    EXPECT_FALSE(ps->IsPlaying()) << "set up first, started at the step";
    Step();
    EXPECT_TRUE(ps->IsPlaying());
    // The step that starts the system also advances it by one frame.
    EXPECT_NEAR(ps->Time(), 1.0f / 60, 1e-6f);

    // Deactivation stops it quietly; activation starts it over.
    auto* probe = g->AddComponent<StopProbe>();
    ps->SetStopAction(ParticleSystemStopAction::Callback);
    // Takes effect at once and without a report, although the stop action is Callback; the probe
    // is still at 0 at the end.
    g->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    Step(5);
    g->SetActive(true);
    Step();
    EXPECT_TRUE(ps->IsPlaying());
    // The time counts from the new activation and does not carry on from before.
    EXPECT_NEAR(ps->Time(), 1.0f / 60, 1e-6f);
    EXPECT_EQ(probe->stopped, 0);

    // Without play on awake it waits for Play; an explicit Stop also cancels a pending start.
    auto* quiet = GameObject::Create("quiet")->AddComponent<ParticleSystem>();
    quiet->SetPlayOnAwake(false);
    auto* cancelled = GameObject::Create("cancelled")->AddComponent<ParticleSystem>();
    // Play on awake is still at its default here, so without this call the system would start at
    // the next step.
    cancelled->Stop();
    Step(3);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_FALSE(cancelled->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayWhileDyingOutStartsOverAndPlayWhileEmittingDoesNothing) {
    ParticleSystem* ps = MakeShortEffect(GameObject::Create("e"), ParticleSystemStopAction::None);
    ps->Play();
    Step(20);
    const float t = ps->Time();
    // The system is still emitting at 20 frames, so its time must stay where it was.
    ps->Play();
    EXPECT_EQ(ps->Time(), t);
    // 40 frames, about 0.667 s: past the 0.5 s duration, with the particles born at 0.4 and 0.5 s
    // still alive.
    Step(20); // emission over, particles dying out
    ASSERT_FALSE(ps->IsEmitting());
    const int dying = ps->ParticleCount();
    ps->Play();
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(ps->Time(), 0.0f);
    EXPECT_EQ(ps->ParticleCount(), dying) << "the old particles live on";
}

TEST_F(ParticleSystemTest, ParticlesAreRepeatableFromTheirSeed) {
    // Returns a copy of the particles, because the system that holds them is destroyed before the
    // function returns. The seed is set before Play, which starts the sequence.
    auto run = [&](uint32_t seed, bool autoSeed) {
        auto* ps = GameObject::Create("seeded")->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetUseAutoRandomSeed(autoSeed);
        ps->SetRandomSeed(seed);
        ps->SetStartLifetime(MinMax(1.0f, 2.0f));
        ps->SetStartSpeed(MinMax(1.0f, 3.0f));
        ps->SetStartSize(MinMax(0.5f, 1.5f));
        ps->SetGravityModifier(MinMax(0.0f, 1.0f));
        ps->Play();
        Step(30);
        std::vector<Particle> out(ps->Particles().begin(), ps->Particles().end());
        Object::Destroy(&ps->GetGameObject());
        return out;
    };
    auto same = [](const std::vector<Particle>& a, const std::vector<Particle>& b) {
        // Two empty runs count as different; otherwise a system that emitted nothing would pass as
        // repeatable.
        if (a.size() != b.size() || a.empty()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The floats are compared exactly, since the same seed should repeat the same
            // arithmetic and not merely come close.
            if (!(a[i].Position == b[i].Position) || a[i].Lifetime != b[i].Lifetime ||
                a[i].Size != b[i].Size) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same(run(7, false), run(7, false)));
    EXPECT_FALSE(same(run(7, false), run(8, false)));
    // Automatic seeds come from the engine's generator, so fixing its state makes them repeatable
    // too. The 0 passed as a seed below plays no part while automatic seeding is on.
    Random::InitState(42);
    const auto first = run(0, true);
    const auto second = run(0, true);
    EXPECT_FALSE(same(first, second)) << "each play draws a fresh seed";
    Random::InitState(42);
    EXPECT_TRUE(same(first, run(0, true))) << "from the same engine seed, the same sequence";

    for (const Particle& p : first) {
        EXPECT_GE(p.Lifetime, 1.0f);
        EXPECT_LE(p.Lifetime, 2.0f);
        // A particle is removed once its age reaches its lifetime, so a listed one is always
        // younger.
        EXPECT_LT(p.Age, p.Lifetime);
        EXPECT_GE(p.Size, 0.5f);
        EXPECT_LE(p.Size, 1.5f);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveOutwardsAndFallWithGravity) {
    auto* ps = GameObject::Create("fall")->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    // With no radius and no speed the particle starts at rest at the origin, and gravity is the
    // only thing that moves it.
    ps->SetShapeRadius(0);
    ps->SetStartSpeed(0);
    ps->SetGravityModifier(1);
    ps->SetRateOverTime(0);
    ps->AddBurst(ParticleBurst{0.0f, MinMax(1), 1, 0.01f, 1.0f});
    ps->Play();
    Step(60);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles()[0];
    // Born at time 0, the particle is aged by the very first step as well, so 60 steps make a full
    // second.
    EXPECT_NEAR(p.Age, 1.0f, 1e-4f);
    EXPECT_NEAR(p.Velocity.y, -9.81f, 1e-3f);
    // Moving in 60 separate steps can differ from the exact fall of 4.905 by about half a step at
    // full speed, 9.81 / 120 = 0.08, hence the wide tolerance.
    EXPECT_NEAR(p.Position.y, -0.5f * 9.81f, 0.1f);
    EXPECT_EQ(p.Position.x, 0.0f);
}

// What a renderer reads: each particle keeps the size and colour it was born with.
TEST_F(ParticleSystemTest, ParticlesCarryTheirStartSizeAndColour) {
    struct Case {
        const char* name;
        MinMax size;
        MinMaxColor color;
    };
    const Color sea(0.1f, 0.4f, 0.9f, 0.8f);
    const Case cases[] = {
        {"constants", MinMax(0.25f), MinMaxColor(sea)},
        {"ranges", MinMax(0.5f, 2.0f), MinMaxColor(Color::Red(), Color::Blue().WithAlpha(0.5f))},
    };
    for (const Case& k : cases) {
        auto* ps = GameObject::Create(k.name)->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetRateOverTime(0);
        // Forty particles in one burst give the random ranges enough draws to spread out.
        ps->AddBurst(ParticleBurst{0.0f, MinMax(40), 1, 0.01f, 1.0f});
        ps->SetStartSize(k.size);
        ps->SetStartColor(k.color);
        ps->Play();
        Step();
        ASSERT_EQ(ps->ParticleCount(), 40) << k.name;
        const bool ranged = k.color.Mode == MinMaxMode::TwoConstants;
        // Both start outside the 0 to 1 range of a colour channel, so the first particle replaces
        // them.
        float lowRed = 2, highRed = -1;
        for (const Particle& p : ps->Particles()) {
            EXPECT_GE(p.Size, k.size.ConstantMin) << k.name;
            EXPECT_LE(p.Size, k.size.ConstantMax) << k.name;
            if (!ranged) {
                EXPECT_EQ(p.StartColor, sea) << k.name;
                continue;
            }
            // A blend of red and half-clear blue: red and blue add up to 1, alpha runs with red.
            EXPECT_NEAR(p.StartColor.r + p.StartColor.b, 1.0f, 1e-5f) << k.name;
            EXPECT_EQ(p.StartColor.g, 0.0f) << k.name;
            // Alpha runs from 0.5 at pure blue to 1 at pure red: a red of 0.4 goes with a blue of
            // 0.6 and an alpha of 0.7.
            EXPECT_NEAR(p.StartColor.a, 0.5f + 0.5f * p.StartColor.r, 1e-5f) << k.name;
            lowRed = std::min(lowRed, p.StartColor.r);
            highRed = std::max(highRed, p.StartColor.r);
        }
        if (ranged) {
            // A blend drawn once for the whole burst would make the lowest and highest red equal,
            // and then one of these two checks would fail.
            EXPECT_LT(lowRed, 0.3f) << "the blend is drawn per particle";
            EXPECT_GT(highRed, 0.7f) << "the blend is drawn per particle";
        }
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    auto* ps = GameObject::Create("cap")->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetMaxParticles(5);
    ps->SetRateOverTime(0);
    // Ten times more than the cap; the burst is cut down to what fits and not refused as a whole.
    ps->AddBurst(ParticleBurst{0.0f, MinMax(50), 1, 0.01f, 1.0f});
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, InvalidSettingsThrow) {
    auto* ps = GameObject::Create("bad")->AddComponent<ParticleSystem>();
    // Comparisons with NaN are false, so a plain check for too small a value would let it through;
    // the setters have to reject it explicitly.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(ps->SetDuration(0), ArgumentOutOfRangeError);
    EXPECT_THROW(ps->SetDuration(nan), ArgumentOutOfRangeError);
    // One negative end is enough to refuse the whole range.
    EXPECT_THROW(ps->SetStartLifetime(MinMax(-1, 2)), ArgumentOutOfRangeError);
    EXPECT_THROW(ps->SetSimulationSpeed(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(ps->SetRateOverTime(nan), ArgumentOutOfRangeError);
    EXPECT_THROW(ps->SetMaxParticles(-1), ArgumentOutOfRangeError);
    EXPECT_THROW(ps->SetStartColor(MinMaxColor(Color::White(), Color(nan, 0, 0))), ArgumentOutOfRangeError);
    // A negative cycle count is refused, while 0 is legal and means repeating for the whole
    // duration.
    EXPECT_THROW(ps->AddBurst(ParticleBurst{0, MinMax(1), -1, 0.1f, 1}), ArgumentOutOfRangeError);
    // The default is still there, so the refused calls above changed nothing.
    EXPECT_EQ(ps->Duration(), 5.0f);
    // Gravity may be negative, which makes particles rise, so it has no lower bound at zero.
    EXPECT_NO_THROW(ps->SetGravityModifier(MinMax(-1, 1)));
}

TEST_F(ParticleSystemTest, ScaledSettersReadBackAsSet) {
    auto* ps = GameObject::Create("bubbles")->AddComponent<ParticleSystem>();
    ps->SetRateOverTime(MinMax(10 * 1.5f, 20 * 1.5f));
    ps->SetShapeRadius(2 * 0.5f);
    // 10 * 1.5 and 20 * 1.5 are exact in floating point, so plain equality is enough.
    EXPECT_EQ(ps->RateOverTime().ConstantMin, 15.0f);
    EXPECT_EQ(ps->RateOverTime().ConstantMax, 30.0f);
    EXPECT_EQ(ps->RateOverTime().Mode, MinMaxMode::TwoConstants);
    EXPECT_EQ(ps->ShapeRadius(), 1.0f);
    EXPECT_FALSE(ps->SubEmittersEnabled());
}

} // namespace
