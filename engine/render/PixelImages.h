#pragma once
// Pictures drawn from shapes and colours, for sprites made in code: a filled rectangle,
// an ellipse, a rounded rectangle. Edges are softened over one pixel.

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

#include <memory>

namespace engine {

// Width and height of at least 1 (ArgumentOutOfRangeError otherwise).
std::shared_ptr<PixelImage> MakeSolidImage(int width, int height, Color color);
std::shared_ptr<PixelImage> MakeEllipseImage(int width, int height, Color color);
std::shared_ptr<PixelImage> MakeRoundedRectImage(int width, int height, float cornerRadius, Color color);

// The colour of a pixel (row 0 at the top); IndexOutOfRangeError outside the image.
Color32 PixelAt(const PixelImage& image, int x, int y);

} // namespace engine
