/*
 * Each frame reads the "Move" action, shifts the ball by it, holds the result within the floor's
 * edges and wipes the dirt at the new place. SetFloor has to be called first; until then Update
 * does nothing.
 */
#include "app/TestCharacter.h"

#include "app/TestFloor.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputActions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace app {

using namespace engine;

void TestCharacter::SetFloor(TestFloor* floor) {
    _floor = Ref<TestFloor>(floor);
}

void TestCharacter::Awake() {
    _input = GetGameObject().GetComponent<PlayerInput>();
    // Adds the component when the object has none, so Update can use _input without a test.
    if (_input == nullptr) _input = GetGameObject().AddComponent<PlayerInput>();
}

void TestCharacter::Update() {
    TestFloor* floor = _floor.Get();
    const InputAction* move = _input->FindAction(PlayerInput::MoveActionName);
    if (floor == nullptr || move == nullptr) return;
    const Vector2 v = move->ReadValue<Vector2>();
    Transform& t = GetTransform();
    Vector3 p = t.Position();
    // At 60 frames a second a full tilt moves 0.05 units a frame, or 0.1 when fast.
    const float speed = Speed * (_fast ? 2.0f : 1.0f) * Time::DeltaTime();
    // The stick's up is the floor's far side (+z, up on screen).
    p.x = std::clamp(p.x + v.x * speed, TestFloor::Centre.x - floor->HalfWidth() + Radius,
                     TestFloor::Centre.x + floor->HalfWidth() - Radius);
    // The half depth is 4.8, so z stays within -3.75 and 4.95.
    p.z = std::clamp(p.z + v.y * speed, TestFloor::Centre.z - floor->HalfDepth() + Radius,
                     TestFloor::Centre.z + floor->HalfDepth() - Radius);
    t.SetPosition(p);
    floor->CleanAround(p, CleanRadius);
}

} // namespace app
