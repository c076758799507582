/*
 * Hands out a texture per image and uploads pixels only when the image is new here or its version
 * has changed. Get finds or makes the entry, has Upload fill it and stamps it with the frame;
 * Collect drops entries by that stamp or when their image is gone. Both must be given frames from
 * the same rising counter.
 */
#include "engine/backend/sdl/SdlImageCache.h"

#include "engine/core/Debug.h"

#include <string>

namespace engine {

SDL_Texture* SdlImageCache::Get(const std::shared_ptr<const PixelImage>& image, int64_t frame) {
    if (!image) return nullptr;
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
        // Recorded before the upload, so a version that fails is not tried again on each draw.
        it->second.version = image->Version;
        it->second.failed = !Upload(it->second, *image);
    }
    it->second.lastUsed = frame;
    // The entry owns the texture: the pointer holds until a later upload replaces it or the entry
    // is erased.
    return it->second.failed ? nullptr : it->second.texture.get();
}

bool SdlImageCache::Upload(Entry& e, const PixelImage& image) {
    // Widened before multiplying, so large sizes do not overflow int. A 2x3 image needs 24 bytes.
    const auto expected = static_cast<std::size_t>(image.Width > 0 ? image.Width : 0) *
                          static_cast<std::size_t>(image.Height > 0 ? image.Height : 0) * 4;
    if (image.Width <= 0 || image.Height <= 0 || image.Rgba.size() != expected) {
        Debug::LogError("An image of " + std::to_string(image.Width) + "x" + std::to_string(image.Height) +
                        " with " + std::to_string(image.Rgba.size()) + " bytes of pixels cannot be drawn");
        return false;
    }
    // A new version of the same size reuses the existing texture.
    if (!e.texture || e.width != image.Width || e.height != image.Height) {
        e.texture.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          image.Width, image.Height));
        if (!e.texture) {
            Debug::LogError(std::string("SDL_CreateTexture failed: ") + SDL_GetError());
            return false;
        }
        e.width = image.Width;
        e.height = image.Height;
        if (SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND) != 0 ||
            SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear) != 0) {
            Debug::LogWarning(std::string("Image texture settings failed: ") + SDL_GetError());
        }
    }
    ++_uploads;
    if (SDL_UpdateTexture(e.texture.get(), nullptr, image.Rgba.data(), image.Width * 4) != 0) {
        Debug::LogError(std::string("SDL_UpdateTexture failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlImageCache::Collect(int64_t frame) {
    // An image last used in frame 100 is kept through frame 220 and dropped at 221.
    std::erase_if(_entries, [&](const auto& kv) {
        return kv.second.image.expired() || frame - kv.second.lastUsed > KeepUnusedFrames;
    });
}

} // namespace engine
