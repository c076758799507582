#pragma once
// Engine-internal: the scenes of one Engine and the state of the builders filling them.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <memory>
#include <vector>

namespace engine {

struct WorldState {
    std::vector<std::unique_ptr<Scene>> scenes; // load order; [0] system, [1] persistent
    Scene* active = nullptr;
    Scene* buildTarget = nullptr; // the scene a builder is filling
    int nextHandle = 1;
    // While above 0, new objects are built without callbacks; the outermost release wakes them.
    int hold = 0;
    std::vector<Ref<GameObject>> pendingWake;
};

} // namespace engine
