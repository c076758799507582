#pragma once
// The UI of one engine: its canvases, the layout phase (root canvases follow the
// screen, and changed layouts are rebuilt before rendering), drawing, hit testing and
// the pointer events of the input dispatch. Canvases draw, in sorting order and then
// hierarchy order, into the world renderer's frame: camera canvases with their camera
// (so its passes see them), overlay canvases over everything at the end.

#include "engine/core/Engine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class InputModule;
class PointerDispatcher;
class RectTransform;
struct UiDrawContext;

struct UiRaycastHit {
    Graphic* Target = nullptr;
    GameObject* Object = nullptr;
    const Camera* EventCamera = nullptr; // the canvas camera; null for an overlay canvas
};

class UiModule final : public EngineModule {
public:
    explicit UiModule(Engine& engine);
    ~UiModule() override;

    // The running engine's (throws InvalidOperationError when none runs).
    static UiModule& Get();

    // Canvases register while active and enabled.
    void RegisterCanvas(Canvas& c);
    void UnregisterCanvas(Canvas& c);

    // The layout phase: the canvases whose layout changed; also callable at any time.
    void UpdateLayout();
    // Every root canvas's layout, changed or not (tests compare the two).
    void RebuildAllLayouts();
    // The canvases the last layout phase rebuilt; valid until the next destroy pass.
    const std::vector<Canvas*>& RebuiltCanvases() const { return _rebuild; }
    // How many commands the UI added to the last frame the world renderer drew.
    std::size_t DrawnCommands() const { return _drawnCommands; }
    // Appends the canvases drawn through cam (null: the overlay canvases), in draw order.
    void DrawCanvases(const Camera* cam, DrawList& out) const;
    // Appends every canvas, in draw order (tools and tests).
    void BuildDrawList(DrawList& out) const;

    // The front-most raycast target under a screen point; Object null when none.
    UiRaycastHit Raycast(Vector2 screen) const;
    // Every raycast target under the point, front-most first.
    std::vector<UiRaycastHit> RaycastAll(Vector2 screen) const;

private:
    struct DrawRoot {
        Canvas* canvas;
        int order;
    };
    // Root canvases and canvases that sort themselves, in draw order.
    const std::vector<DrawRoot>& DrawRoots() const;
    void DrawTree(RectTransform& rt, const Canvas& root, UiDrawContext& ctx) const;

    Engine& _engine;
    InputModule* _input = nullptr;
    std::unique_ptr<PointerDispatcher> _pointers;
    void Append(const Camera* cam, DrawList& out);

    std::vector<Canvas*> _canvases; // in enable order
    mutable std::vector<DrawRoot> _roots;
    std::size_t _drawnCommands = 0;
    int64_t _drawFrame = -1;
    std::vector<Canvas*> _rebuild; // of the last layout phase
    Subscription _cameraOverlays;
    Subscription _screenOverlays;
};

} // namespace engine
