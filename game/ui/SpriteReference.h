#pragma once
// An ordered list of sprites, so that a view picks a picture by number (the town's building
// status icons) or by name instead of holding one reference per picture. Entries may repeat
// and the list may be empty.

#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace game {

class SpriteReference {
public:
    SpriteReference() = default;
    explicit SpriteReference(std::vector<std::shared_ptr<const engine::Sprite>> spriteList)
        : _spriteList(std::move(spriteList)) {}

    // None for a negative position or one past the end.
    const engine::Sprite* GetSprite(int32_t position) const;
    // The first sprite whose name is exactly the text; none when none is.
    const engine::Sprite* FindSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<const engine::Sprite>>& SpriteList() const { return _spriteList; }

private:
    std::vector<std::shared_ptr<const engine::Sprite>> _spriteList;
};

} // namespace game
