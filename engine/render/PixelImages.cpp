/*
 * Builds RGBA pixel images on the CPU, either from a shape or from a grid of weights. The shape
 * makers differ only in the distance function they hand to one shared painter, which checks the
 * size, allocates the pixels and turns distance into alpha. Weight grids skip that painter and map
 * one weight to one pixel, into a new image or an existing one. Both paths store rows one after
 * another, four bytes per pixel, and the bounds-checked pixel reader relies on that layout.
 */
#include "engine/render/PixelImages.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Coverage is 1 inside the shape and falls to 0 over one pixel at its edge; the shape
// is given as a signed distance in pixels (negative inside).
template <class Distance>
std::shared_ptr<PixelImage> Paint(int width, int height, Color color, Distance distance) {
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeError("PixelImage: the size " + std::to_string(width) + "x" +
                                      std::to_string(height) + " is too small");
    auto image = std::make_shared<PixelImage>();
    image->Width = width;
    image->Height = height;
    image->Rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    image->Version = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at the pixel's centre, so pixel 0 is measured at 0.5 and the shapes come out
            // symmetric in the image.
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The half-pixel shift centres the ramp on the edge: d = -0.5 gives 1, d = 0 gives 0.5
            // and d = 0.5 gives 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Only alpha carries the coverage; pixels outside the shape keep the colour's red,
            // green and blue with alpha 0.
            const Color32 c(color.WithAlpha(color.a * coverage));
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
            image->Rgba[at] = c.r;
            image->Rgba[at + 1] = c.g;
            image->Rgba[at + 2] = c.b;
            image->Rgba[at + 3] = c.a;
        }
    }
    return image;
}

} // namespace

std::shared_ptr<PixelImage> MakeSolidImage(int width, int height, Color color) {
    // Any distance of -0.5 or less gives full coverage, so a constant -1 fills every pixel.
    return Paint(width, height, color, [](float, float) { return -1.0f; });
}

std::shared_ptr<PixelImage> MakeEllipseImage(int width, int height, Color color) {
    const float rx = static_cast<float>(width) * 0.5f, ry = static_cast<float>(height) * 0.5f;
    return Paint(width, height, color, [=](float x, float y) {
        const float nx = (x - rx) / rx, ny = (y - ry) / ry;
        // Scaled back to pixels along the smaller radius: close enough for soft edges.
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
    });
}

std::shared_ptr<PixelImage> MakeRoundedRectImage(int width, int height, float cornerRadius, Color color) {
    const float hx = static_cast<float>(width) * 0.5f, hy = static_cast<float>(height) * 0.5f;
    // A radius above half the shorter side is cut to that half, which makes the short ends
    // semicircles.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
    return Paint(width, height, color, [=](float x, float y) {
        // Folds the four corners into one and measures from the corner circle's centre. In a 10x10
        // image with r = 2, the pixel at (0.5, 0.5) gives q = (1.5, 1.5), a distance of about 0.12
        // and coverage of about 0.38.
        const float qx = std::abs(x - hx) - (hx - r), qy = std::abs(y - hy) - (hy - r);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

void PaintWeightImage(PixelImage& image, std::span<const float> weights, int countX, int countZ, Color atZero,
                      Color atOne) {
    // Checked before the image is touched, so a mismatch leaves it as it was. The product is taken
    // in 64 bits because two large int counts could overflow.
    if (countX < 1 || countZ < 1 ||
        static_cast<uint64_t>(countX) * static_cast<uint64_t>(countZ) !=
            static_cast<uint64_t>(weights.size()))
        throw ArgumentError("PaintWeightImage: a " + std::to_string(countX) + "x" + std::to_string(countZ) +
                            " grid for " + std::to_string(weights.size()) + " weights");
    image.Width = countX;
    image.Height = countZ;
    image.Rgba.resize(weights.size() * 4);
    ++image.Version;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // NaN needs its own test because std::clamp would pass it through.
        const float w = std::isnan(weights[i]) ? 0.0f : std::clamp(weights[i], 0.0f, 1.0f);
        const Color32 c(Color::LerpUnclamped(atZero, atOne, w));
        image.Rgba[i * 4] = c.r;
        image.Rgba[i * 4 + 1] = c.g;
        image.Rgba[i * 4 + 2] = c.b;
        image.Rgba[i * 4 + 3] = c.a;
    }
}

std::shared_ptr<PixelImage> MakeWeightImage(std::span<const float> weights, int countX, int countZ,
                                            Color atZero, Color atOne) {
    auto image = std::make_shared<PixelImage>();
    PaintWeightImage(*image, weights, countX, countZ, atZero, atOne);
    return image;
}

Color32 PixelAt(const PixelImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.Width || y >= image.Height)
        throw IndexOutOfRangeError("PixelAt: (" + std::to_string(x) + ", " + std::to_string(y) +
                                   ") is outside the " + std::to_string(image.Width) + "x" +
                                   std::to_string(image.Height) + " image");
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + x) * 4;
    // The fields are public, so Rgba can be shorter than Width and Height imply.
    if (at + 3 >= image.Rgba.size())
        throw IndexOutOfRangeError("PixelAt: the image has fewer pixels than its size");
    return {image.Rgba[at], image.Rgba[at + 1], image.Rgba[at + 2], image.Rgba[at + 3]};
}

} // namespace engine
