#pragma once
// Engine-internal: the scenes and the template-building state of one Engine.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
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

// Holds back callbacks while a template or a scene is built, then wakes what was built.
class BuildScope {
public:
    BuildScope();
    ~BuildScope() noexcept(false);
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    // Wake now instead of at destruction (so failures can surface to the caller).
    void Release();

private:
    bool _released = false;
};

// Awake and OnEnable of every not yet woken component of the tree, parent before child,
// components in add order.
void WakeTree(GameObject& root);

std::map<std::string, std::function<void(Scene&)>, std::less<>>& SceneBuilders();

} // namespace engine
