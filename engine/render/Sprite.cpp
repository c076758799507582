/*
 * Builds sprites through two factories that check their input first and then share one
 * constructor. Create takes the rect from the image's pixel size and fills with white; CreateBlank
 * takes the rect from its arguments and passes a null image. Sizes stay in pixels here, and the
 * pixels per unit turn them into world units later, which is why a bad value is refused up front.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace engine {
namespace {

void CheckPixelsPerUnit(float ppu) {
    // The negated test also refuses NaN, which fails every comparison; infinity passes it and
    // needs isfinite.
    if (!(ppu > 0) || !std::isfinite(ppu))
        throw ArgumentOutOfRangeError("Sprite: pixels per unit must be positive");
}

} // namespace

Sprite::Sprite(Key, std::string name, std::shared_ptr<const PixelImage> image, Rect rect, float pixelsPerUnit,
               Vector2 pivot, Color fill)
    : Object(std::move(name)), _image(std::move(image)), _rect(rect), _pixelsPerUnit(pixelsPerUnit),
      _pivot(pivot), _fill(fill) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<const PixelImage> image,
                                       float pixelsPerUnit, Vector2 pivot) {
    if (!image || image->Width <= 0 || image->Height <= 0)
        throw ArgumentError("Sprite.Create: the image is empty");
    CheckPixelsPerUnit(pixelsPerUnit);
    // Read the size before the next statement moves the image pointer away.
    const Rect rect(0, 0, static_cast<float>(image->Width), static_cast<float>(image->Height));
    return std::make_shared<Sprite>(Key{}, std::move(name), std::move(image), rect, pixelsPerUnit, pivot,
                                    Color::White());
}

std::shared_ptr<Sprite> Sprite::CreateBlank(std::string name, float width, float height, Color fill,
                                            float pixelsPerUnit, Vector2 pivot) {
    if (!(width > 0) || !(height > 0))
        throw ArgumentOutOfRangeError("Sprite.CreateBlank: the size must be positive");
    CheckPixelsPerUnit(pixelsPerUnit);
    // A 200 by 50 rect at 100 pixels per unit measures 2 by 0.5 world units.
    return std::make_shared<Sprite>(Key{}, std::move(name), nullptr, Rect(0, 0, width, height), pixelsPerUnit,
                                    pivot, fill);
}

} // namespace engine
