#pragma once
// A renderer does not own its material; this component keeps an object's own one as long as the
// object, so no template registration has to hold an engine object.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

#include <memory>

namespace game {

class OwnedMaterial final : public engine::Component {
public:
    // A copy of source in color.
    engine::Material* Hold(const engine::Material& source, engine::Color color) {
        _material = std::make_unique<engine::Material>(source);
        _material->SetColor(engine::ShaderProperties::Color(), color);
        return _material.get();
    }
    // A lit material in color.
    engine::Material* Hold(engine::Color color) {
        return Hold(engine::Material(engine::Shader::Find("Engine/Lit")), color);
    }

private:
    std::unique_ptr<engine::Material> _material;
};

} // namespace game
