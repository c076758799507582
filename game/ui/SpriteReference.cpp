/*
 * Looks a sprite up by bounds-checked position or by a linear name search that skips empty
 * entries; the returned raw pointer does not own the sprite.
 */
#include "game/ui/SpriteReference.h"

namespace game {

const engine::Sprite* SpriteReference::GetSprite(int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= _spriteList.size()) return nullptr;
    return _spriteList[static_cast<std::size_t>(position)].get();
}

const engine::Sprite* SpriteReference::FindSprite(std::string_view name) const {
    for (const auto& sprite : _spriteList) {
        if (sprite && sprite->Name() == name) return sprite.get();
    }
    return nullptr;
}

} // namespace game
