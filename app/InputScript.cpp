/*
 * Builds a fixed list of pointer events, two taps and then one drag around a circle. Events are
 * appended in ascending frames, which the player of the script relies on.
 */
#include "app/InputScript.h"

#include "app/EngineTestScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::Vector2;

namespace {

// The press lasts two frames. The taps end at frames 22 and 28 and the drag starts at 32, so the
// presses, which share one pointer id, do not overlap.
void Tap(std::vector<ScriptedPointer>& out, int64_t frame, Vector2 at) {
    out.push_back({frame, PointerEvent{-1, PointerPhase::Down, at}});
    out.push_back({frame + 2, PointerEvent{-1, PointerPhase::Up, at}});
}

} // namespace

std::vector<ScriptedPointer> EngineTestInputScript() {
    std::vector<ScriptedPointer> out;
    Tap(out, 20, EngineTestLayout::ButtonCentre);
    Tap(out, 26, EngineTestLayout::ToggleCentre);
    // The stick: pressed at its centre, then pushed around a loop at 80% of its reach.
    const Vector2 c = EngineTestLayout::StickCentre;
    const float reach = 0.8f * EngineTestLayout::StickRadius;
    out.push_back({32, PointerEvent{-1, PointerPhase::Down, c}});
    for (int k = 1; k <= 80; ++k) {
        const float a = static_cast<float>(k) / 80.0f * 2 * std::numbers::pi_v<float>;
        // The first eight moves go outward from the centre: with a reach of 144 the radius is 72
        // at k = 4 and the full 144 from k = 8 on.
        const float r = reach * std::min(1.0f, static_cast<float>(k) / 8.0f);
        out.push_back(
            {32 + k, PointerEvent{-1, PointerPhase::Move, c + Vector2(r * std::cos(a), r * std::sin(a))}});
    }
    // One frame after the last move, at the place where the full turn ended, to the right of the
    // centre.
    out.push_back({113, PointerEvent{-1, PointerPhase::Up, c + Vector2(reach, 0)}});
    return out;
}

} // namespace app
