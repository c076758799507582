#pragma once
// How a manager template is made: an object named after its address, carrying one manager
// component, built when the project settings' manager list names the address. The framework
// registers its own templates this way, and a game registers its managers the same way
// before the context builds.
//
//   framework::RegisterManagerTemplate<MyManager>("MyManager");
//   framework::RegisterManagerTemplate<MyManager>("MyManager", [](MyManager& m) { ... });

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace framework {

// The set-up runs on the new component right after it is added, before the registry asks
// for its types and calls Initialize.
template <class Manager>
void RegisterManagerTemplate(std::string_view address, std::function<void(Manager&)> setUp = {}) {
    const std::string name(address);
    engine::AssetRegistry::RegisterPrefab(name, [name, setUp](engine::Transform* parent) {
        auto* object = engine::GameObject::Create(name, parent);
        auto* manager = object->AddComponent<Manager>();
        if (setUp) setUp(*manager);
        return object;
    });
}

} // namespace framework
