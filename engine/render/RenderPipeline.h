#pragma once
// Notifications around the frame the world renderer draws. Each base camera is drawn
// with the cameras of its stack after it, in order; for each camera:
//   BeginCameraRendering -> (clear, base cameras only) -> BeforeRendering passes ->
//   renderers -> AfterRenderingOpaques passes -> DrawCameraOverlays ->
//   AfterRendering passes -> EndCameraRendering.
// After every camera, DrawScreenOverlays appends what covers the whole screen.
// A BeginCameraRendering handler may add passes to the camera about to be drawn (see
// RenderPass.h).

#include "engine/core/Event.h"

namespace engine {

class Camera;
class DrawList;
class WorldRenderer;

// Raised by the world renderer only.
class RenderPipeline {
public:
    static Event<WorldRenderer, Camera&> BeginCameraRendering;
    static Event<WorldRenderer, Camera&> EndCameraRendering;
    // What draws through a camera besides the world (its screen-camera canvases) appends
    // to the frame here, so the camera's after-rendering passes see it.
    static Event<WorldRenderer, Camera&, DrawList&> DrawCameraOverlays;
    // Screen-overlay canvases: drawn last, over every camera, untouched by camera passes.
    static Event<WorldRenderer, DrawList&> DrawScreenOverlays;
};

} // namespace engine
