#pragma once
// One texture per PixelImage, uploaded again only when the image's Version changes.
// Entries go when their image is gone or was not drawn for a while, so textures of
// images that are no longer shown do not pile up.

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class SdlImageCache {
public:
    // Frames an image may go undrawn before its texture is dropped.
    static constexpr int64_t KeepUnusedFrames = 120;

    explicit SdlImageCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The image's texture, current with its pixels; null (logged once per image
    // version) when the image is malformed or the texture cannot be made.
    SDL_Texture* Get(const std::shared_ptr<const PixelImage>& image, int64_t frame);
    // Drops entries whose image was freed or that went unused.
    void Collect(int64_t frame);

    std::size_t Size() const { return _entries.size(); }
    int Uploads() const { return _uploads; }

private:
    struct Entry {
        std::weak_ptr<const PixelImage> image;
        SdlTexturePtr texture;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
        bool failed = false; // this version could not be used
        int64_t lastUsed = 0;
    };
    bool Upload(Entry& e, const PixelImage& image);

    SDL_Renderer* _renderer;
    std::unordered_map<const PixelImage*, Entry> _entries;
    int _uploads = 0;
};

} // namespace engine
