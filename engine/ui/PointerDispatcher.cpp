/*
 * Keeps one State per pointer id and sends the events of a press to the objects chosen at its
 * down, not to whatever lies under the pointer later. DispatchPointer finds the state, builds the
 * event data from it and acts on the phase. Release ends a press for an up, a cancel or a down
 * that arrives while still pressed, then resets the state. Nothing is dispatched while pointer
 * events are not allowed.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

// A disabled handler does not count, so the search in HandlerOf passes over it to the parents.
template <class I> bool Handles(const GameObject& g) {
    for (const auto& c : g.Components()) {
        if (dynamic_cast<I*>(c.get()) != nullptr && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// The object that handles I: the one given or the nearest parent with a live handler.
template <class I> GameObject* HandlerOf(GameObject* g) {
    for (; g != nullptr; g = g->Parent()) {
        if (g->ActiveInHierarchy() && Handles<I>(*g)) return g;
    }
    return nullptr;
}

// Calls every live handler of I on g, each on its own: one that throws is logged and
// the others still run.
template <class I, class F> void Execute(GameObject* g, F&& call) {
    if (g == nullptr || !g->ActiveInHierarchy()) return;
    // The handlers are gathered before the first call, because a handler may add or remove
    // components on g and so upset a loop over the live list.
    std::vector<Component*> targets;
    for (const auto& c : g->Components()) {
        if (dynamic_cast<I*>(c.get()) != nullptr) targets.push_back(c.get());
    }
    for (Component* c : targets) {
        if (!Object::IsAlive(c->InstanceId()) || !c->IsActiveAndEnabled()) continue;
        Lifecycle::Guarded(*c, [&] { call(*dynamic_cast<I*>(c)); });
    }
}

} // namespace

// The reference holds only until another new id is added, since push_back may move the states.
PointerDispatcher::State& PointerDispatcher::StateOf(int id) {
    for (auto& s : _states) {
        if (s.id == id) return s;
    }
    _states.push_back(State{});
    _states.back().id = id;
    return _states.back();
}

PointerEventData PointerDispatcher::Data(const State& s, const PointerEvent& e) const {
    PointerEventData d;
    d.PointerId = e.PointerId;
    d.Position = e.Position;
    d.Delta = e.Position - s.last;
    d.PressPosition = s.pressPosition;
    d.PressEventCamera = s.camera.Get();
    d.Dragging = s.dragging;
    return d;
}

// The order is pointer up, click, end of drag, reset. The handlers before the reset still depend
// on the press, click and drag objects held in s.
void PointerDispatcher::Release(State& s, PointerEventData& data, bool allowClick) {
    Execute<IPointerUpHandler>(s.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (allowClick && s.eligibleForClick) {
        // A fresh raycast decides the click. Comparing handlers rather than hit objects lets a
        // press on a button's label and a release on its background still count.
        const UiRaycastHit hit = _ui.Raycast(data.Position);
        data.PointerCurrentRaycast = hit.Object;
        GameObject* click = s.click.Get();
        if (click != nullptr && HandlerOf<IPointerClickHandler>(hit.Object) == click)
            Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (s.dragging) {
        data.Dragging = false;
        Execute<IEndDragHandler>(s.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // The id stays so that StateOf finds this entry again, and the position stays so that the next
    // Delta is measured from here.
    const int id = s.id;
    s = State{};
    s.id = id;
    s.last = data.Position;
}

void PointerDispatcher::DispatchPointer(const PointerEvent& e) {
    if (!ui_detail::PointerEventsAllowed()) return;
    State& s = StateOf(e.PointerId);
    // Must come before s.last takes the new position, or Delta would be zero: last (100, 50) and
    // an event at (104, 50) give (4, 0).
    PointerEventData data = Data(s, e);
    s.last = e.Position;
    switch (e.Phase) {
    case PointerPhase::Down: {
        if (s.pressed) {
            // A down without its up (a lost release): end the old press first.
            Release(s, data, false);
            // The first data still carries the ended press's position, camera and drag flag, so it
            // is built again from the reset state.
            data = Data(s, e);
        }
        const UiRaycastHit hit = _ui.Raycast(e.Position);
        s.pressed = true;
        s.eligibleForClick = true;
        s.pressPosition = e.Position;
        s.camera = hit.EventCamera;
        data.PressPosition = e.Position;
        data.PressEventCamera = hit.EventCamera;
        data.PointerCurrentRaycast = hit.Object;
        GameObject* press = HandlerOf<IPointerDownHandler>(hit.Object);
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        GameObject* click = HandlerOf<IPointerClickHandler>(hit.Object);
        // With no pointer-down handler, the click handler's object stands in as the pressed one
        // and so can still get the pointer up.
        s.press = press != nullptr ? press : click;
        s.click = click;
        s.drag = HandlerOf<IDragHandler>(hit.Object);
        return;
    }
    case PointerPhase::Move: {
        if (!s.pressed) return;
        GameObject* drag = s.drag.Get();
        if (drag == nullptr) return;
        if (!s.dragging) {
            const float threshold = ui_detail::CurrentDragThreshold();
            // Squared lengths avoid a root. With a threshold of 10, a move of (6, 7) gives 85
            // against 100 and waits, while (8, 7) gives 113 and begins the drag.
            if ((e.Position - s.pressPosition).SqrMagnitude() < threshold * threshold) return;
            s.dragging = true;
            data.Dragging = true;
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            // An object that drags itself keeps its press, and its click stays possible at the
            // release.
            if (s.press.Get() != drag) {
                Execute<IPointerUpHandler>(s.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                s.eligibleForClick = false;
                s.press = nullptr;
            }
        }
        // Read again from s.drag, as the handlers just called may have destroyed the object. The
        // move that begins a drag also delivers its first OnDrag.
        Execute<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (!s.pressed) return;
        // A cancel still delivers the pointer up and the end of the drag, but no click.
        Release(s, data, e.Phase == PointerPhase::Up);
        return;
    }
}

} // namespace engine
