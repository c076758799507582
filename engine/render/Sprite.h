#pragma once
// A sprite: a picture with a size in pixels, how many pixels make one world unit, and a
// pivot (0..1 across the rect, the centre by default). Its image is exactly its rect; a
// sprite without an image is drawn as a rectangle of its fill colour.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <string>

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class Sprite final : public Object {
    struct Key {};

public:
    Sprite(Key, std::string name, std::shared_ptr<const PixelImage> image, Rect rect, float pixelsPerUnit,
           Vector2 pivot, Color fill);

    // The whole image. Throws ArgumentError for a null or empty image, and
    // ArgumentOutOfRangeError for pixels per unit of 0 or less.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<const PixelImage> image,
                                          float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    // No image: a rect of width × height pixels drawn in the colour.
    static std::shared_ptr<Sprite> CreateBlank(std::string name, float width, float height, Color fill,
                                               float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});

    // Pixels; x and y are 0 (the image holds only the rect).
    Rect GetRect() const { return _rect; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Vector2 Pivot() const { return _pivot; }
    // Left, bottom, right, top edges in pixels, for sliced drawing.
    Vector4 Border() const { return _border; }
    void SetBorder(Vector4 border) { _border = border; }
    const std::shared_ptr<const PixelImage>& Image() const { return _image; }
    Color FillColor() const { return _fill; }
    // The rect in world units.
    Vector2 WorldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

private:
    std::shared_ptr<const PixelImage> _image;
    Rect _rect;
    float _pixelsPerUnit;
    Vector2 _pivot;
    Vector4 _border;
    Color _fill;
};

} // namespace engine
