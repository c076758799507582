/*
 * Subscribes to the three screen-space events of the view it adds, converts each position and
 * passes it on through its own events. Attach must come before SetColliderSize, which throws
 * without a view. The follow flag is read at each event, so it can be switched during a press.
 */
#include "game/services/DragController.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

DragController::~DragController() {
    // The handlers capture this, so they are removed here in case the view outlives the
    // controller.
    for (auto& s : _subscriptions)
        s.Dispose();
}

void DragController::Attach(engine::GameObject& target) {
    _camera = engine::Camera::Main();
    DraggableView* view = target.AddComponent<DraggableView>();
    _view = view;
    view->Setup(false);
    _subscriptions.push_back(view->OnHoldEvent.Add([this](engine::Vector2 p) { OnHold(p); }));
    _subscriptions.push_back(view->OnDragEvent.Add([this](engine::Vector2 p) { OnDrag(p); }));
    _subscriptions.push_back(view->OnReleaseEvent.Add([this](engine::Vector2 p) { OnRelease(p); }));
}

void DragController::SetColliderSize(engine::Vector2 size) {
    engine::Deref(_view.Get(), "DragController view").SetColliderSize(size);
}

engine::Vector2 DragController::ToWorld(engine::Vector2 screen) const {
    const engine::Vector3 world =
        engine::Deref(_camera.Get(), "DragController camera").ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

void DragController::OnHold(engine::Vector2 screen) {
    const engine::Vector2 world = ToWorld(screen);
    // The object moves before the event goes out, so handlers already find it at the pointer, at z
    // = 0.
    if (_follow && _view) _view->SetWorldPosition({world.x, world.y, 0});
    HoldEvent.Invoke(world);
    _pressTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void DragController::OnDrag(engine::Vector2 screen) {
    if (!_follow) return;
    const engine::Vector2 world = ToWorld(screen);
    if (_view) _view->SetWorldPosition({world.x, world.y, 0});
    DragEvent.Invoke(world);
}

void DragController::OnRelease(engine::Vector2 screen) {
    const engine::Vector2 world = ToWorld(screen);
    if (_follow && _view) _view->SetWorldPosition({world.x, world.y, 0});
    ReleaseEvent.Invoke(world);
    // A release 0.05 s after the stored press time raises the held event as well, always after the
    // plain one; at 0.02 s it does not.
    if (static_cast<float>(engine::Time::RealtimeSinceStartup()) - _pressTime > HeldReleaseSeconds)
        HeldReleaseEvent.Invoke();
}

} // namespace game
