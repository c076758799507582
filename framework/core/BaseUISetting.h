#pragma once
// On a content scene's canvas: makes sure an input event system exists, and points the canvas
// at the one shared interface camera (tagged "UICamera") instead of a camera of its own, whose
// object is destroyed. A canvas with no camera of its own simply gets the shared one.

#include "engine/core/Component.h"

#include <string_view>

namespace framework {

class BaseUISetting final : public engine::Behaviour {
public:
    static constexpr std::string_view EventSystemName = "EventSystem";
    static constexpr std::string_view UICameraTag = "UICamera";

    // Closes the scene that holds this object; not awaited.
    void RemoveSelfScene();

protected:
    void Awake() override;
};

} // namespace framework
