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

const std::shared_ptr<const PixelImage>& GrayscalePass::GrayImage(const std::shared_ptr<const PixelImage>& source) {
    CachedImage& entry = _images[source.get()];
    if (entry.Gray && entry.Version == source->Version && entry.Source.lock() == source) return entry.Gray;
    auto gray = std::make_shared<PixelImage>(*source);
    for (std::size_t i = 0; i + 3 < gray->Rgba.size(); i += 4) {
        const uint8_t y = GrayByte(gray->Rgba[i], gray->Rgba[i + 1], gray->Rgba[i + 2]);
        gray->Rgba[i] = gray->Rgba[i + 1] = gray->Rgba[i + 2] = y;
    }
    entry.Source = source;
    entry.Version = source->Version;
    entry.Gray = std::move(gray);
    return entry.Gray;
}

void GrayscalePass::Execute(RenderPassContext& context) {
    ++_executions;
    _lastTarget = &context.Target;
    _scratch.Clear();
    for (const DrawCommand& c : context.Frame.Commands()) {
        switch (c.Type) {
        case DrawCommand::Kind::FillRect:
            _scratch.FillRect(c.Area, Gray(c.Fill), c.Rotation);
            break;
        case DrawCommand::Kind::FillEllipse:
            _scratch.FillEllipse(c.Area, Gray(c.Fill));
            break;
        case DrawCommand::Kind::FillPolygon:
            if (c.PointColors.empty()) {
                _scratch.FillPolygon(c.Points, Gray(c.Fill));
            } else {
                std::vector<Color> colors(c.PointColors);
                for (Color& pc : colors)
                    pc = Gray(pc);
                _scratch.FillPolygon(c.Points, std::move(colors));
            }
            break;
        case DrawCommand::Kind::Image:
            if (c.Pixels) {
                _scratch.DrawImage(GrayImage(c.Pixels), c.Area, Gray(c.Fill), c.Rotation);
            } else {
                _scratch.DrawImage(nullptr, c.Area, Gray(c.Fill), c.Rotation);
            }
            break;
        case DrawCommand::Kind::Text:
            _scratch.DrawText(c.Text, c.Area.Position(), c.Font, Gray(c.Fill));
            break;
        case DrawCommand::Kind::SetClip:
            _scratch.SetClip(c.Area);
            break;
        case DrawCommand::Kind::ClearClip:
            _scratch.ClearClip();
            break;
        }
    }
    std::swap(context.Frame, _scratch);
    // Forget gray copies of images nobody holds any more.
    std::erase_if(_images, [](const auto& kv) { return kv.second.Source.expired(); });
}

} // namespace engine
