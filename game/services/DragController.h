#pragma once
// Makes an object draggable: attaches a DraggableView to it, turns the view's screen
// positions into world positions through the main camera (as it was when attached),
// optionally makes the object follow the pointer, and raises the events in world space.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "game/services/DraggableView.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class DragController {
public:
    // A release later than this after its press also counts as a held release.
    static constexpr float HeldReleaseSeconds = 0.033f;

    DragController() = default;
    ~DragController();
    DragController(const DragController&) = delete;
    DragController& operator=(const DragController&) = delete;

    engine::Event<DragController, engine::Vector2> HoldEvent;
    engine::Event<DragController, engine::Vector2> DragEvent; // only while following
    engine::Event<DragController, engine::Vector2> ReleaseEvent;
    engine::Event<DragController> HeldReleaseEvent;

    void Attach(engine::GameObject& target);
    void SetFollow(bool follow) { _follow = follow; }
    void SetColliderSize(engine::Vector2 size);
    DraggableView* View() const { return _view.Get(); }

private:
    engine::Vector2 ToWorld(engine::Vector2 screen) const;
    void OnHold(engine::Vector2 screen);
    void OnDrag(engine::Vector2 screen);
    void OnRelease(engine::Vector2 screen);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<DraggableView> _view;
    bool _follow = false;
    float _pressTime = 0;
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace game
