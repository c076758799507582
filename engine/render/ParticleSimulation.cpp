/*
 * Advances the registered particle systems in the PostLateUpdate phase, then runs the stop actions
 * waiting in a queue. Systems come in through Add and leave through Remove, which only blanks
 * their slots while a step is running; the outermost step closes the gaps at its end. Actions
 * queued between steps wait for the next one.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace engine {
namespace {

// Stop actions that stop further systems run in the same flush, up to this many rounds.
constexpr int kMaxStopActionRounds = 100;

} // namespace

ParticleSimulation::ParticleSimulation(Engine& engine) {
    // The callback captures this, so the module must stay alive for as long as the engine may call
    // it.
    engine.AddPhaseCallback(LoopPhase::PostLateUpdate, [this] { Step(Time::DeltaTime()); });
}

void ParticleSimulation::Add(ParticleSystem& s) {
    _systems.emplace_back(&s);
}

void ParticleSimulation::Remove(ParticleSystem& s) {
    for (auto& r : _systems) {
        if (r == &s) r.Reset();
    }
    // Mid-step the slots stay (indices must not shift); the step compacts afterwards.
    if (_stepping > 0) {
        _dirty = true;
    } else {
        std::erase_if(_systems, [](const Ref<ParticleSystem>& r) { return !r; });
    }
}

void ParticleSimulation::QueueStopAction(ParticleSystem& s, ParticleSystemStopAction action) {
    _stopActions.emplace_back(Ref<ParticleSystem>(&s), action);
}

void ParticleSimulation::Step(float deltaTime) {
    // A counter rather than a flag, so a nested Step leaves the compaction to the outer one.
    ++_stepping;
    // Systems made during the step wait for the next one.
    const std::size_t n = _systems.size();
    // Slots are read by index because an Add during the loop can move the vector's storage.
    for (std::size_t i = 0; i < n; ++i) {
        ParticleSystem* s = _systems[i].Get();
        if (s == nullptr) {
            _dirty = true;
            continue;
        }
        if (!s->IsActiveAndEnabled()) continue;
        Lifecycle::Guarded(*s, [&] { s->Advance(deltaTime); });
    }
    // Still counted as stepping, so systems removed by an action only blank their slots.
    RunStopActions();
    --_stepping;
    if (_dirty && _stepping == 0) {
        _dirty = false;
        std::erase_if(_systems, [](const Ref<ParticleSystem>& r) { return !r; });
    }
}

void ParticleSimulation::RunStopActions() {
    for (int round = 0; !_stopActions.empty(); ++round) {
        // Rounds 0 to 99 run; whatever is queued after that is dropped, so the loop ends.
        if (round == kMaxStopActionRounds) {
            Debug::LogError(
                "ParticleSimulation: stop actions keep stopping further systems; the rest are dropped");
            _stopActions.clear();
            return;
        }
        // The batch is moved out first, because an action may queue more while it runs; those form
        // the next round.
        auto actions = std::move(_stopActions);
        _stopActions.clear();
        for (auto& [ref, action] : actions) {
            ParticleSystem* s = ref.Get();
            // An earlier action may already have destroyed this system.
            if (s == nullptr) continue;
            GameObject& g = s->GetGameObject();
            switch (action) {
            case ParticleSystemStopAction::None:
                break;
            case ParticleSystemStopAction::Disable:
                g.SetActive(false);
                break;
            case ParticleSystemStopAction::Destroy:
                Object::Destroy(&g);
                break;
            case ParticleSystemStopAction::Callback: {
                // Refs: a callback may destroy its neighbours.
                std::vector<Ref<Component>> targets;
                for (const auto& c : g.Components())
                    targets.emplace_back(c.get());
                for (auto& t : targets) {
                    if (Component* c = t.Get()) Lifecycle::Guarded(*c, [c] { c->OnParticleSystemStopped(); });
                }
                break;
            }
            }
        }
    }
}

} // namespace engine
