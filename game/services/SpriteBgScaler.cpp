/*
 * Fits the sprite to the screen's current width and height, each on its own, so its proportions
 * may change.
 */
#include "game/services/SpriteBgScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace game {

void SpriteBgScaler::Adjust() {
    if (!_renderer) _renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    if (!_renderer) return;
    const engine::Sprite* sprite = _renderer->GetSprite();
    if (sprite == nullptr) return;
    const auto w = static_cast<float>(engine::Screen::Width());
    const auto h = static_cast<float>(engine::Screen::Height());
    if (_renderer->DrawMode() == engine::SpriteDrawMode::Simple) {
        const engine::Rect r = sprite->GetRect();
        // A 540-pixel-wide sprite on a 1080-pixel screen gets an x scale of 2.
        _renderer->GetTransform().SetLocalScale({w / r.width, h / r.height, 1});
    } else {
        _renderer->GetTransform().SetLocalScale({1, 1, 1});
        // Size is in world units, so pixels are divided by pixels per unit; at 100, 1080 pixels
        // become 10.8.
        _renderer->SetSize({w / sprite->PixelsPerUnit(), h / sprite->PixelsPerUnit()});
    }
}

} // namespace game
