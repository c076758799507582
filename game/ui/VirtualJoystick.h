#pragma once
// The floating on-screen stick the slime is steered with. A press anywhere in its touch area
// puts the ring under the finger; dragging moves the knob inside a circle of `_stickRange`
// around it, and the offset over the range (each component in -1..1, the whole at most 1) is
// written to the virtual control at `_controlPath`, which the movement's "Move" action reads.
// Lifting the finger hides it and sends (0, 0). No dead zone: the vector grows linearly with
// the knob's distance up to 1 on the rim.
//
// Switched off (SetEnable(false)) it hides at once and stops taking touches; a drag already
// under way sends (0, 0) at its next step, not before. The application manager holds it and
// forwards the stage flow's and the popups' switch requests.

#include "engine/core/Component.h"
#include "engine/core/InputSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "game/common/VirtualJoystickControl.h"

#include <string>

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace game {

class VirtualJoystick final : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IDragHandler,
                              public engine::IPointerUpHandler,
                              public IVirtualJoystick {
public:
    static constexpr float DefaultStickRange = 130;

    // The scene's fields: the canvas camera (none for an overlay canvas), the group of the
    // stick's graphics, the touch area, the ring and the knob; each may be none.
    void SetFields(engine::Camera* targetCamera, engine::CanvasGroup* canvasGroup,
                   engine::RectTransform* baseRect, engine::RectTransform* stickRoot,
                   engine::RectTransform* stick);
    void SetStickRange(float range) { _stickRange = range; }
    float StickRange() const { return _stickRange; }
    const std::string& ControlPath() const { return _controlPath; }
    void SetControlPath(std::string path) { _controlPath = std::move(path); }

    void SetEnable(bool enable) override;
    // Shows or hides the ring and the knob only; steering goes on.
    void SetStickDisplay(bool display) override;
    bool IsEnabled() const { return _isEnabled; }
    // The last vector sent to the control.
    engine::Vector2 Output() const { return _output; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Start() override;

private:
    void SetAlpha(float alpha);
    void SendValueToControl(engine::Vector2 value);

    engine::Ref<engine::Camera> _targetCamera;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _baseRectTrans;
    engine::Ref<engine::RectTransform> _stickRoot;
    engine::Ref<engine::RectTransform> _stick;
    float _stickRange = DefaultStickRange;
    std::string _controlPath{engine::InputSystem::LeftStickPath};
    bool _isEnabled = true;
    engine::Vector2 _output;
};

} // namespace game
