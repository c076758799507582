#pragma once
// A canvas: the root of a UI tree that is laid out, drawn and hit-tested together.
// A root canvas in a screen mode drives its own RectTransform: it covers the screen
// (or its camera's pixel rectangle), divided by the scale factor of a CanvasScaler on
// the same object. Overlay canvases live in screen pixels (world x, y = pixels); camera
// canvases stand PlaneDistance in front of their camera, facing it. A nested canvas
// draws with its parent's root unless OverrideSorting gives it a sorting order of its own.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenOverlay, ScreenCamera, World };

class Canvas : public Behaviour {
public:
    ~Canvas() override;

    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode m);
    Camera* WorldCamera() const { return _camera.Get(); }
    void SetWorldCamera(Camera* c);
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float d);

    // The canvas at the top of this one's tree (itself when it is a root).
    Canvas* RootCanvas() const;
    bool IsRootCanvas() const { return RootCanvas() == this; }
    // The render mode and camera in effect: those of the root canvas.
    RenderMode EffectiveMode() const;
    // The camera screen points go through for this canvas: none for an overlay (or a camera
    // canvas without a camera); the world camera, else the main camera, for a world canvas.
    Camera* EventCamera() const;
    // Canvas units to screen pixels of the root (the CanvasScaler's factor, else 1).
    float ScaleFactor() const;
    // The order this canvas draws in: its own when it is a root or overrides, else its root's.
    int EffectiveSortingOrder() const;

    RectTransform& GetRectTransform() const;

    // Engine-internal: places a root screen canvas over the screen. True when anything moved.
    bool DriveRootTransform();
    // Engine-internal: set when the layout inside changed; the layout phase clears it.
    bool LayoutDirty() const { return _layoutDirty; }
    void SetLayoutDirty(bool on) { _layoutDirty = on; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* _rect = nullptr;
    RenderMode _mode = RenderMode::ScreenOverlay;
    Ref<Camera> _camera;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    float _planeDistance = 100;
    bool _layoutDirty = true;
};

} // namespace engine
