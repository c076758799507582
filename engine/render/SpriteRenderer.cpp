/*
 * Works out how large a sprite is drawn and the flat local box around it, with the draw mode
 * choosing between the sprite's own size and the one that was set.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite = std::move(sprite);
}

Vector2 SpriteRenderer::Size() const {
    // Without a sprite this falls back to the stored size, set or not.
    if (_sizeSet || !_sprite) return _size;
    return _sprite->WorldSize();
}

Vector2 SpriteRenderer::DrawnSize() const {
    if (_drawMode != SpriteDrawMode::Simple) return Size();
    return _sprite ? _sprite->WorldSize() : Vector2::Zero();
}

Bounds SpriteRenderer::LocalBounds() const {
    const Vector2 size = DrawnSize();
    const Vector2 pivot = _sprite ? _sprite->Pivot() : Vector2(0.5f, 0.5f);
    // The pivot sits at the object's origin.
    const Vector3 center((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0);
    // With size (2, 1) and pivot (0, 0) the centre is (1, 0.5), so the box runs from the origin to
    // (2, 1).
    return Bounds(center, Vector3(size.x, size.y, 0));
}

} // namespace engine
