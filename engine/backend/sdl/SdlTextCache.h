#pragma once
// Rendered lines of text, one white texture per (font, text), tinted when drawn.
// Bounded by entry count and texture bytes; the least recently drawn go first.

#include "engine/backend/sdl/LruCache.h"
#include "engine/backend/sdl/SdlFontSet.h"
#include "engine/backend/sdl/SdlTexture.h"

namespace engine {

struct TextTexture {
    SdlTexturePtr texture; // null: nothing to draw (empty text, or rendering failed)
    int width = 0;
    int height = 0;
    int ascent = 0; // baseline, from the texture's top
};

class SdlTextCache {
public:
    SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts, std::size_t maxEntries = 512,
                 std::size_t maxBytes = 32u << 20);

    // The rendered line; its texture is null when nothing can be drawn. Failures are
    // kept as entries too, so a text that cannot be drawn is not retried every frame.
    const TextTexture& Get(const FontRef& font, const std::string& text);

    std::size_t Size() const { return _cache.Size(); }
    std::size_t Bytes() const { return _cache.Cost(); }
    int Renders() const { return _renders; }

private:
    TextTexture Render(const FontRef& font, const std::string& text);

    SDL_Renderer* _renderer;
    SdlFontSet& _fonts;
    LruCache<FontText, TextTexture, FontTextHash> _cache;
    int _renders = 0;
};

} // namespace engine
