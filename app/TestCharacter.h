#pragma once
// The engine test scene's character: a ball that rolls over the floor as the "Move"
// action says (the on-screen stick, or WASD and the arrows), kept on the floor, and
// cleaning the points it passes over.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PlayerInput;
}

namespace app {

class TestFloor;

class TestCharacter final : public engine::Behaviour {
public:
    static constexpr float Speed = 3.0f; // units a second at full tilt
    static constexpr float Radius = 0.45f;
    static constexpr float CleanRadius = 0.55f;

    void SetFloor(TestFloor* floor);
    // Doubles the speed (the HUD's toggle).
    void SetFast(bool on) { _fast = on; }
    bool Fast() const { return _fast; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<TestFloor> _floor;
    engine::PlayerInput* _input = nullptr;
    bool _fast = false;
};

} // namespace app
