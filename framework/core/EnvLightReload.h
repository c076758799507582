#pragma once
// Once its scene is the active scene, refreshes the environment lighting and sets this
// scene's sky material, in that order.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace framework {

class EnvLightReload final : public engine::Behaviour {
public:
    // Scene data; not owned.
    engine::Material* skyBoxMaterial = nullptr;

protected:
    void Start() override;

private:
    engine::Task<> ReloadWhenActive();
};

} // namespace framework
