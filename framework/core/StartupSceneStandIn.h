#pragma once
// Stands in for the game's start-up scene until the game provides its own: it says it was
// reached, and nothing more.

#include "engine/core/Component.h"

#include <string_view>

namespace framework {

class StartupSceneStandIn final : public engine::Behaviour {
public:
    static constexpr std::string_view ReachedLine = "startup scene reached: ";

protected:
    void Start() override;
};

} // namespace framework
