#pragma once
// Draws each frame, in the render phase (after UI layout): every base camera (an enabled
// camera that no enabled camera stacks), in ascending depth, each followed by the
// enabled cameras of its stack. For each camera the renderers on its culling layers, the
// soft shadows of those that cast one and the live particles go into the frame's draw
// list, around the pipeline notifications and passes of RenderPipeline.h: as one Scene
// command (SceneBuilder.h) when the backend draws with a depth buffer, else projected as 2D
// shapes (RendererShapes.h) back to front within each sorting order, the shadows after the
// negative orders (what lies on the floor) and the particles last. The frame then goes to
// RenderBackend::Current() between BeginFrame and EndFrame, as one draw list. Passes added
// to a camera are dropped once it is drawn.
//
// The module starts with the first camera that is enabled; anything else that draws
// (the UI without a camera) starts it with Engine::Get().Module<WorldRenderer>().

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneBuilder.h"
#include "engine/render/WeightImageCache.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Renderer;

class WorldRenderer final : public EngineModule {
public:
    explicit WorldRenderer(Engine& engine);

    // Builds and submits one frame (the render phase calls this).
    void RenderFrame();
    // Off, the render phase builds and submits nothing: a headless run that nobody watches
    // spends its time on the game. On by default; tests look at the frames.
    void SetDrawing(bool on) { _drawing = on; }

    // The last frame as submitted.
    const DrawList& LastFrame() const { return _frame; }
    int FramesRendered() const { return _framesRendered; }
    // The cameras drawn in the last frame, in order (valid until the next destroy pass).
    const std::vector<Camera*>& CamerasDrawn() const { return _drawn; }
    // Renderers drawn in the last frame, over all cameras.
    int RenderersDrawn() const { return _renderersDrawn; }

    // The weight images of floor-tile materials, kept across frames.
    WeightImageCache& WeightImages() { return _weights; }

private:
    void DrawCamera(Camera& camera, bool isBase);
    void DrawRenderers(Camera& camera);
    void DrawScene(Camera& camera);
    void DrawShapes(Camera& camera);
    void RunPasses(Camera& camera, int when);
    // A scene object for this frame, reused once the backend let go of it.
    std::shared_ptr<SceneView> NextScene();

    DrawList _frame;
    WeightImageCache _weights;
    std::vector<Camera*> _drawn;
    struct Item {
        Renderer* R;
        int Order;
        float Depth;
        std::size_t Sequence;
    };
    // Reused every frame, so drawing allocates only what the draw list holds.
    std::vector<Item> _items;
    std::vector<Camera*> _bases;
    std::vector<Camera*> _stack;
    std::vector<Camera::PassEntry> _passes;
    SceneBuilder _builder;
    std::vector<std::shared_ptr<SceneView>> _scenes;
    std::size_t _scenesUsed = 0;
    int _framesRendered = 0;
    int _renderersDrawn = 0;
    bool _drawing = true;
};

} // namespace engine
