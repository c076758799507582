/*
 * Holds the process-wide choice of render backend and the null backend that stands in when none is
 * installed. The null backend gathers submitted lists into one frame and computes text sizes from
 * the pixel size alone.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Screen.h"

namespace engine {
namespace {

NullRenderBackend& NullBackend() {
    static NullRenderBackend backend;
    return backend;
}

// Returns a reference to the pointer, so the same function serves for reading and for installing.
RenderBackend*& Installed() {
    static RenderBackend* backend = nullptr;
    return backend;
}

} // namespace

RenderBackend& RenderBackend::Current() {
    return Installed() != nullptr ? *Installed() : NullBackend();
}
void RenderBackend::SetCurrent(RenderBackend* backend) {
    Installed() = backend;
}

// Several lists may be submitted in one frame (the world, then each canvas).
void NullRenderBackend::Submit(const DrawList& list) {
    _frame.Append(list);
}

Vector2Int NullRenderBackend::OutputSize() const {
    return {Screen::Width(), Screen::Height()};
}

TextMetrics NullRenderBackend::MeasureText(const FontRef& font, std::string_view utf8) const {
    TextMetrics m;
    const float advance = 0.6f * static_cast<float>(font.PixelSize);
    m.Height = 1.2f * static_cast<float>(font.PixelSize);
    m.Ascent = 0.9f * static_cast<float>(font.PixelSize);
    m.CaretX.reserve(utf8.size() + 1);
    float x = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const bool continuation = (byte & 0xC0) == 0x80;
        // Only a lead byte after the first moves the caret. With PixelSize 10, a one-byte
        // character followed by a two-byte one gives CaretX 0, 6, 6, 12 and Width 12.
        if (!continuation && i > 0) x += advance;
        m.CaretX.push_back(continuation && !m.CaretX.empty() ? m.CaretX.back() : x);
    }
    m.Width = utf8.empty() ? 0 : x + advance;
    m.CaretX.push_back(m.Width);
    return m;
}

} // namespace engine
