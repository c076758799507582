#pragma once
// Engine-internal: building templates and scenes with their callbacks held back.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldState.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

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
