/*
 * Computes the largest centred rectangle of the logical shape inside the output, and maps output
 * points back through its offset and scale.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(Vector2Int output, Vector2Int logical) {
    Letterbox box;
    box.Width = output.x;
    box.Height = output.y;
    // Scale keeps its default of 1 here, so ToLogical has no zero to divide by.
    if (output.x <= 0 || output.y <= 0 || logical.x <= 0 || logical.y <= 0) return box;
    const float want = static_cast<float>(logical.x) / static_cast<float>(logical.y);
    const float real = static_cast<float>(output.x) / static_cast<float>(output.y);
    if (std::fabs(want - real) < 0.0001f) {
        box.Scale = static_cast<float>(output.x) / static_cast<float>(logical.x);
    } else if (want > real) {
        // Wider than the output: bars above and below.
        box.Scale = static_cast<float>(output.x) / static_cast<float>(logical.x);
        // Logical 200x100 in output 1000x1000 gives scale 5, height 500 and Y = 250; ToLogical
        // then turns (500, 250) into (100, 0).
        box.Height = static_cast<int>(std::floor(static_cast<float>(logical.y) * box.Scale));
        box.Y = (output.y - box.Height) / 2;
    } else {
        box.Scale = static_cast<float>(output.y) / static_cast<float>(logical.y);
        box.Width = static_cast<int>(std::floor(static_cast<float>(logical.x) * box.Scale));
        box.X = (output.x - box.Width) / 2;
    }
    return box;
}

Vector2 Letterbox::ToLogical(Vector2 output) const {
    return {(output.x - static_cast<float>(X)) / Scale, (output.y - static_cast<float>(Y)) / Scale};
}

} // namespace engine
