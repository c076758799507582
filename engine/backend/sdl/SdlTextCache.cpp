/*
 * Turns a font and a string into a texture once and hands the same texture out on later requests.
 * Get looks the pair up and, on a miss, has Render make the line and stores the result with its
 * size in bytes as the cost.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include "engine/core/Debug.h"

namespace engine {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontSet& fonts, std::size_t maxEntries,
                           std::size_t maxBytes)
    : _renderer(renderer), _fonts(fonts), _cache(maxEntries, maxBytes) {}

// The result refers to a cache entry, so use it before the next Get, which may evict it.
const TextTexture& SdlTextCache::Get(const FontRef& font, const std::string& text) {
    FontText key{font, text};
    if (auto* hit = _cache.Find(key)) return *hit;
    TextTexture t = Render(font, text);
    // Four bytes per pixel: a 100 by 20 line costs 8000. An entry without a texture is 0 by 0 and
    // costs nothing, but still takes up a place in the entry count.
    const std::size_t bytes = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
    return _cache.Put(key, std::move(t), bytes);
}

TextTexture SdlTextCache::Render(const FontRef& font, const std::string& text) {
    TextTexture out;
    TTF_Font* f = _fonts.Get(font);
    if (f == nullptr || text.empty()) return out;
    // Counts attempts, including those that fail below, but not empty text or a missing font.
    ++_renders;
    out.ascent = TTF_FontAscent(f);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        Debug::LogError(std::string("Cannot render text: ") + TTF_GetError());
        return out;
    }
    out.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface));
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    if (!out.texture) {
        Debug::LogError(std::string("Cannot make a text texture: ") + SDL_GetError());
        // Zero size keeps Get from charging bytes for a texture that does not exist.
        out.width = out.height = 0;
        return out;
    }
    if (SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND) != 0 ||
        SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear) != 0) {
        Debug::LogWarning(std::string("Text texture settings failed: ") + SDL_GetError());
    }
    return out;
}

} // namespace engine
