#pragma once
// Turns the picture drawn so far gray. Rather than reading back pixels it rewrites the
// frame's draw list: every colour, vertex colour and image becomes its luminance
// (0.299 R + 0.587 G + 0.114 B, alpha kept). Blending and filtering are linear, so
// this equals graying the finished image, on every backend. Gray copies of images are
// cached per image version.

#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"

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
    const std::shared_ptr<const PixelImage>& GrayImage(const std::shared_ptr<const PixelImage>& source);

    Material _material;
    DrawList _scratch;
    struct CachedImage {
        std::weak_ptr<const PixelImage> Source;
        uint64_t Version = 0;
        std::shared_ptr<const PixelImage> Gray;
    };
    std::unordered_map<const PixelImage*, CachedImage> _images;
    int _executions = 0;
    Ref<Camera> _lastTarget;
};

} // namespace engine
