#pragma once
// Steps every live particle system once per frame on engine time, after LateUpdate (so emitters
// see their final placement of the frame) and before the destroy pass (so a Destroy stop action
// removes its object in the frame the system stopped). Stop actions run after all systems have
// stepped, never inside a Play or Stop call of game code.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleTypes.h"

#include <utility>
#include <vector>

namespace engine {

class ParticleSystem;

class ParticleSimulation final : public EngineModule {
public:
    explicit ParticleSimulation(Engine& engine);

    void Add(ParticleSystem& s);
    void Remove(ParticleSystem& s);
    // Runs at the end of the current (or next) particle step.
    void QueueStopAction(ParticleSystem& s, ParticleSystemStopAction action);

    void Step(float deltaTime);
    // The systems stepped, for drawing; a slot of a destroyed one reads null.
    const std::vector<Ref<ParticleSystem>>& Systems() const { return _systems; }

private:
    void RunStopActions();

    std::vector<Ref<ParticleSystem>> _systems;
    std::vector<std::pair<Ref<ParticleSystem>, ParticleSystemStopAction>> _stopActions;
    int _stepping = 0;
    bool _dirty = false;
};

} // namespace engine
