#pragma once
// The GL backend's textures: one per PixelImage, updated in place when the image's Version
// changes and dropped when the image is gone or went undrawn for a while; and rendered
// lines of text (SDL2_ttf, white, tinted when drawn), bounded like the SDL renderer's.

#include "engine/backend/sdl/GlApi.h"
#include "engine/backend/sdl/LruCache.h"
#include "engine/backend/sdl/SdlFontSet.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

// An owned texture name.
class GlTexture {
public:
    GlTexture() = default;
    GlTexture(const GlApi* gl, GLuint name) : _gl(gl), _name(name) {}
    ~GlTexture() { Reset(); }
    GlTexture(GlTexture&& o) noexcept : _gl(o._gl), _name(o._name) { o._name = 0; }
    GlTexture& operator=(GlTexture&& o) noexcept {
        if (this != &o) {
            Reset();
            _gl = o._gl;
            _name = o._name;
            o._name = 0;
        }
        return *this;
    }
    GLuint Name() const { return _name; }
    void Reset();

private:
    const GlApi* _gl = nullptr;
    GLuint _name = 0;
};

class GlImageCache {
public:
    static constexpr int64_t KeepUnusedFrames = 120;

    explicit GlImageCache(const GlApi& gl) : _gl(gl) {}

    // The image's texture, current with its pixels; 0 (logged once per version) when the
    // image is malformed.
    GLuint Get(const std::shared_ptr<const PixelImage>& image, int64_t frame);
    GLuint Get(const PixelImage* image, int64_t frame);
    void Collect(int64_t frame);
    int Uploads() const { return _uploads; }
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<const PixelImage> image;
        GlTexture texture;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
        bool failed = false;
        int64_t lastUsed = 0;
    };
    bool Upload(Entry& e, const PixelImage& image);

    const GlApi& _gl;
    std::unordered_map<const PixelImage*, Entry> _entries;
    int _uploads = 0;
};

struct GlTextTexture {
    GlTexture texture; // name 0: nothing to draw
    int width = 0;
    int height = 0;
    int ascent = 0;
};

class GlTextCache {
public:
    GlTextCache(const GlApi& gl, SdlFontSet& fonts, std::size_t maxEntries, std::size_t maxBytes);
    const GlTextTexture& Get(const FontRef& font, const std::string& text);
    int Renders() const { return _renders; }

private:
    GlTextTexture Render(const FontRef& font, const std::string& text);

    const GlApi& _gl;
    SdlFontSet& _fonts;
    LruCache<FontText, GlTextTexture, FontTextHash> _cache;
    int _renders = 0;
};

// A texture from RGBA8 rows (row 0 first), filtered linearly, clamped at its edges.
GlTexture MakeTexture(const GlApi& gl, int width, int height, const void* rgba);

} // namespace engine
