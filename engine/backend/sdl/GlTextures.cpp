/*
 * Keeps GL textures in step with the pictures and text lines they are made from. Images are looked
 * up by address and uploaded again when their version moves on; text is rendered through SDL_ttf
 * on a miss and then held in an LRU cache. Both end in MakeTexture, whose GlTexture result deletes
 * its GL name when destroyed or replaced, so evicting an entry also needs a current context. The
 * GlApi must outlive these textures, since each keeps a pointer to it.
 */
#include "engine/backend/sdl/GlTextures.h"

#include "engine/core/Debug.h"

#include <SDL.h>

#include <string>

namespace engine {

void GlTexture::Reset() {
    if (_name != 0 && _gl != nullptr) _gl->DeleteTextures(1, &_name);
    _name = 0;
}

GlTexture MakeTexture(const GlApi& gl, int width, int height, const void* rgba) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and the texture
    // would count as incomplete without this setting.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return GlTexture(&gl, name);
}

GLuint GlImageCache::Get(const std::shared_ptr<const PixelImage>& image, int64_t frame) {
    if (!image) return 0;
    auto it = _entries.find(image.get());
    // A freed image's address may be reused by a new one: the weak pointer tells them apart.
    if (it != _entries.end() && it->second.image.lock() != image) {
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        Entry fresh;
        fresh.image = image;
        fresh.version = image->Version;
        it = _entries.emplace(image.get(), std::move(fresh)).first;
        it->second.failed = !Upload(it->second, *image);
    } else if (it->second.version != image->Version) {
        // The version is stored before the upload is tried, so a malformed image is not checked
        // and logged again each frame; the next attempt waits for another version.
        it->second.version = image->Version;
        it->second.failed = !Upload(it->second, *image);
    }
    it->second.lastUsed = frame;
    return it->second.failed ? 0 : it->second.texture.Name();
}

bool GlImageCache::Upload(Entry& e, const PixelImage& image) {
    const auto expected = static_cast<std::size_t>(image.Width > 0 ? image.Width : 0) *
                          static_cast<std::size_t>(image.Height > 0 ? image.Height : 0) * 4;
    if (image.Width <= 0 || image.Height <= 0 || image.Rgba.size() != expected) {
        Debug::LogError("An image of " + std::to_string(image.Width) + "x" + std::to_string(image.Height) +
                        " with " + std::to_string(image.Rgba.size()) + " bytes of pixels cannot be drawn");
        return false;
    }
    ++_uploads;
    // New storage is needed only for a first upload or a changed size. Otherwise the pixels are
    // overwritten in place and the texture name stays the same.
    if (e.texture.Name() == 0 || e.width != image.Width || e.height != image.Height) {
        e.texture = MakeTexture(_gl, image.Width, image.Height, image.Rgba.data());
        e.width = image.Width;
        e.height = image.Height;
        return true;
    }
    _gl.BindTexture(GL_TEXTURE_2D, e.texture.Name());
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.Rgba.data());
    return true;
}

void GlImageCache::Collect(int64_t frame) {
    std::erase_if(_entries, [&](const auto& kv) {
        // An image last used at frame 10 survives through frame 130 and goes at 131, because the
        // difference must exceed 120.
        return kv.second.image.expired() || frame - kv.second.lastUsed > KeepUnusedFrames;
    });
}

GlTextCache::GlTextCache(const GlApi& gl, SdlFontSet& fonts, std::size_t maxEntries, std::size_t maxBytes)
    : _gl(gl), _fonts(fonts), _cache(maxEntries, maxBytes) {}

// The reference points into the cache and holds until a later call evicts that entry. Empty
// results are cached too, at a cost of 0 bytes, so a line that failed to render is not tried again
// while its entry lasts.
const GlTextTexture& GlTextCache::Get(const FontRef& font, const std::string& text) {
    FontText key{font, text};
    if (auto* hit = _cache.Find(key)) return *hit;
    GlTextTexture t = Render(font, text);
    const std::size_t bytes = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
    return _cache.Put(key, std::move(t), bytes);
}

GlTextTexture GlTextCache::Render(const FontRef& font, const std::string& text) {
    GlTextTexture out;
    TTF_Font* f = _fonts.Get(font);
    if (f == nullptr || text.empty()) return out;
    ++_renders;
    out.ascent = TTF_FontAscent(f);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        Debug::LogError(std::string("Cannot render text: ") + TTF_GetError());
        return out;
    }
    // RGBA32 names the byte order in memory, whatever the machine's endianness, which is what
    // GL_RGBA with unsigned bytes reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        Debug::LogError(std::string("Cannot convert a text picture: ") + SDL_GetError());
        return out;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    // SDL may pad its rows, and GL counts row length in pixels, hence pitch / 4: a 10 pixel row
    // with a pitch of 48 gives 12. It must return to 0 afterwards, as the setting is context-wide
    // and image uploads assume tightly packed rows.
    _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    out.texture = MakeTexture(_gl, rgba->w, rgba->h, rgba->pixels);
    _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
