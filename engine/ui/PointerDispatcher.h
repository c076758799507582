#pragma once
// Engine-internal: turns the frame's pointer events into UI events. A down goes to the
// front-most raycast target's pointer-down handler (looked up through its parents);
// moves past the drag threshold begin a drag with its drag handler, and further moves
// drag it; the up goes to the object pressed, and a click follows when the pointer is
// released over the object that took the press's click. A drag taken by another object
// than the press ends the press without a click (a scroll view's drag over a button).

#include "engine/core/InputModule.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine {

class GameObject;
class UiModule;

class PointerDispatcher final : public PointerEventSink {
public:
    explicit PointerDispatcher(const UiModule& ui) : _ui(ui) {}
    void DispatchPointer(const PointerEvent& e) override;

private:
    struct State {
        int id = 0;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> press;
        Ref<GameObject> click;
        Ref<GameObject> drag;
        Vector2 pressPosition;
        Vector2 last;
        Ref<const Camera> camera;
    };
    State& StateOf(int id);
    PointerEventData Data(const State& s, const PointerEvent& e) const;
    void Release(State& s, PointerEventData& data, bool allowClick);

    const UiModule& _ui;
    std::vector<State> _states;
};

} // namespace engine
