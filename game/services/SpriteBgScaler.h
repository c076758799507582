#pragma once
// Stretches a background sprite over the whole screen, once, at its first frame: a simple
// sprite by the object's scale, a sliced or tiled one by its drawn size.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class SpriteBgScaler final : public engine::Behaviour {
public:
    float _targetWidthForEditor = 1080; // authoring only

    void Adjust();

protected:
    void Start() override { Adjust(); }

private:
    engine::Ref<engine::SpriteRenderer> _renderer;
};

} // namespace game
