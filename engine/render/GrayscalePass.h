#pragma once
// Turns the picture drawn so far gray. Rather than reading back pixels it rewrites the
// frame's draw list: every colour, vertex colour and image becomes its luminance
// (0.299 R + 0.587 G + 0.114 B, alpha kept). Blending, filtering and vertex colours are
// linear, so this equals graying the finished image on every backend. An image tinted
// with a colour (not a gray) is a product that luminance does not follow: its tint is
// baked into the gray copy instead. Gray copies are cached per image version and tint.

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace engine {

class GrayscalePass final : public RenderPass {
public:
    // The material uses the Engine/Grayscale shader.
    GrayscalePass();

    void Execute(RenderPassContext& context) override;

    const Material& GetMaterial() const { return _material; }
    int ExecuteCount() const { return _executions; }
    // The camera of the last execution, or null.
    Camera* LastTarget() const { return _lastTarget.Get(); }

private:
    // The gray copy of source × tint (the tint's colour only; white for none).
    std::shared_ptr<const PixelImage> GrayImage(const std::shared_ptr<const PixelImage>& source,
                                                Color32 tint);

    Material _material;
    DrawList _scratch;
    struct CachedImage {
        std::weak_ptr<const PixelImage> Source;
        uint64_t Version = 0;
        std::shared_ptr<PixelImage> Gray;
    };
    struct Key {
        const PixelImage* Image;
        uint32_t Tint; // r, g, b bytes
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.Image) ^
                   (static_cast<std::size_t>(k.Tint) * 0x9E3779B97F4A7C15ull);
        }
    };
    std::unordered_map<Key, CachedImage, KeyHash> _images;
    int _executions = 0;
    Ref<Camera> _lastTarget;
};

} // namespace engine
