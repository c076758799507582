#include "engine/render/GrayscalePass.h"

#include "engine/render/Shader.h"

#include <utility>

namespace engine {
namespace {

Color Gray(Color c) {
    const float y = c.Grayscale();
    return {y, y, y, c.a};
}

uint8_t GrayByte(uint8_t r, uint8_t g, uint8_t b) {
    const int y = (299 * r + 587 * g + 114 * b + 500) / 1000;
    return static_cast<uint8_t>(y);
}

} // namespace

GrayscalePass::GrayscalePass() : RenderPass("Grayscale"), _material(Shader::Find("Engine/Grayscale")) {}

std::shared_ptr<const PixelImage> GrayscalePass::GrayImage(const std::shared_ptr<const PixelImage>& source,
                                                           Color32 tint) {
    const uint32_t tintKey =
        static_cast<uint32_t>(tint.r) << 16 | static_cast<uint32_t>(tint.g) << 8 | tint.b;
    CachedImage& entry = _images[Key{source.get(), tintKey}];
    if (entry.Gray && entry.Version == source->Version && entry.Source.lock() == source) return entry.Gray;
    // The same gray image is rewritten when its source changes, so a backend that keeps
    // one texture per image updates it rather than making a new one.
    if (!entry.Gray || entry.Source.lock() != source) entry.Gray = std::make_shared<PixelImage>();
    PixelImage& gray = *entry.Gray;
    gray.Width = source->Width;
    gray.Height = source->Height;
    gray.Rgba = source->Rgba;
    ++gray.Version;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    for (std::size_t i = 0; i + 3 < gray.Rgba.size(); i += 4) {
        uint8_t r = gray.Rgba[i], g = gray.Rgba[i + 1], b = gray.Rgba[i + 2];
        if (tinted) {
            r = static_cast<uint8_t>((r * tint.r + 127) / 255);
            g = static_cast<uint8_t>((g * tint.g + 127) / 255);
            b = static_cast<uint8_t>((b * tint.b + 127) / 255);
        }
        const uint8_t y = GrayByte(r, g, b);
        gray.Rgba[i] = gray.Rgba[i + 1] = gray.Rgba[i + 2] = y;
    }
    entry.Source = source;
    entry.Version = source->Version;
    return entry.Gray;
}

void GrayscalePass::Execute(RenderPassContext& context) {
    ++_executions;
    _lastTarget = &context.Target;
    _scratch.Clear();
    // Whole commands are copied, so every field (clips, texts, UVs) passes through as it is.
    for (const DrawCommand& c : context.Frame.Commands()) {
        DrawCommand gray = c;
        gray.Gray = gray.Gray || c.Type == DrawCommand::Kind::Scene;
        gray.Fill = Gray(c.Fill);
        for (Color& pc : gray.PointColors)
            pc = Gray(pc);
        if (gray.Pixels) {
            // A gray tint is linear and stays a tint; a coloured one is baked in.
            const bool neutral = c.Fill.r == c.Fill.g && c.Fill.g == c.Fill.b;
            gray.Pixels =
                GrayImage(c.Pixels, neutral ? Color32(255, 255, 255, 255) : Color32(c.Fill.WithAlpha(1)));
            if (!neutral) gray.Fill = Color(1, 1, 1, c.Fill.a);
        }
        _scratch.Add(std::move(gray));
    }
    std::swap(context.Frame, _scratch);
    // Forget gray copies of images nobody holds any more.
    std::erase_if(_images, [](const auto& kv) { return kv.second.Source.expired(); });
}

} // namespace engine
