#pragma once
// What the UI event system tells components about a pointer, and the handler
// interfaces a component implements to hear it. The event system looks for them on
// the object under the pointer and then up its parents, so a button's label can be
// the object hit while the button handles the tap.

#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class GameObject;

struct PointerEventData {
    int PointerId = -1;
    Vector2 Position;      // screen pixels, origin bottom-left
    Vector2 Delta;         // since the previous event of this pointer
    Vector2 PressPosition; // where the pointer went down
    // The camera of the canvas the press hit (null for an overlay canvas).
    const Camera* PressEventCamera = nullptr;
    // The object the front-most raycast target belongs to (the press's, or at this event).
    GameObject* PointerCurrentRaycast = nullptr;
    bool Dragging = false;
    // Set by a handler to mark the event as handled; informative only.
    bool Used = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

} // namespace engine
