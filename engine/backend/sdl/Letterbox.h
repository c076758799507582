#pragma once
// Where a fixed logical picture sits in an output of another shape: scaled to fit, centred,
// bars on the two other sides (as SDL's renderer letterboxes its logical size), and the way
// back from an output point to a logical one.

#include "engine/math/Vector2.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct Letterbox {
    // The picture in output pixels, from the output's top-left corner.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    float Scale = 1; // output pixels per logical pixel

    // An output of no size, or a logical size of none, gives the whole output at scale 1.
    static Letterbox Fit(Vector2Int output, Vector2Int logical);

    // An output point (x right, y down, in output pixels) in logical pixels from the top left;
    // points on the bars land outside 0..logical size.
    Vector2 ToLogical(Vector2 output) const;
};

} // namespace engine
