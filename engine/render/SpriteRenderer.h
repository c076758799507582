#pragma once
// Draws a sprite on its object's local XY plane, tinted by its colour. Simple draws the
// sprite at its own size (rect ÷ pixels per unit); Sliced and Tiled draw it over Size()
// (world units), stretched: the world renderer does not repeat or slice the picture.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    const Sprite* GetSprite() const { return _sprite.get(); }
    // Held by the renderer.
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    // World units; read in Sliced and Tiled modes. Until SetSize is called it is the
    // sprite's own size.
    Vector2 Size() const;
    void SetSize(Vector2 size) {
        _size = size;
        _sizeSet = true;
    }
    engine::Color GetColor() const { return _color; }
    void SetColor(engine::Color c) { _color = c; }

    // The drawn size in world units for the current mode.
    Vector2 DrawnSize() const;
    Bounds LocalBounds() const override;

private:
    std::shared_ptr<const Sprite> _sprite;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size = {1, 1};
    bool _sizeSet = false;
    engine::Color _color = engine::Color::White();
};

} // namespace engine
