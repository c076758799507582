#pragma once
// Pictures drawn from shapes and colours, for sprites made in code: a filled rectangle,
// an ellipse, a rounded rectangle. Edges are softened over one pixel.

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <span>

namespace engine {

// Width and height of at least 1 (ArgumentOutOfRangeError otherwise).
std::shared_ptr<PixelImage> MakeSolidImage(int width, int height, Color color);
std::shared_ptr<PixelImage> MakeEllipseImage(int width, int height, Color color);
std::shared_ptr<PixelImage> MakeRoundedRectImage(int width, int height, float cornerRadius, Color color);

// A grid of weights as a picture, one pixel per point: pixel (x, y) (row 0 at the top)
// is point x + y × countX, coloured Lerp(atZero, atOne, weight) with the weight clamped
// to 0..1 (a NaN weight counts as 0). Floor tiles are drawn from this: a clean point
// (weight 0) shows atZero. Throws ArgumentError when the counts do not match the weights.
std::shared_ptr<PixelImage> MakeWeightImage(std::span<const float> weights, int countX, int countZ,
                                            Color atZero, Color atOne);
// The same into an existing image, bumping its Version (a backend updates its texture).
void PaintWeightImage(PixelImage& image, std::span<const float> weights, int countX, int countZ, Color atZero,
                      Color atOne);

// The colour of a pixel (row 0 at the top); IndexOutOfRangeError outside the image.
Color32 PixelAt(const PixelImage& image, int x, int y);

} // namespace engine
