#pragma once
// The base of the widgets a pointer operates (buttons, toggles, sliders). It reacts
// only while interactable: its own flag and every canvas group above allowing it. It
// tints its target graphic by state (normal, pressed, disabled).

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    ~Selectable() override;

    // The widgets that are active and enabled, in the order they were (last) enabled: what a
    // pointer might operate now, without walking the scenes.
    static const std::vector<Selectable*>& AllActive();

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // The own flag, the object active and enabled, and the canvas groups above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* g);
    Color NormalColor() const { return _normal; }
    void SetNormalColor(Color c);
    Color PressedColor() const { return _pressed; }
    void SetPressedColor(Color c);
    Color DisabledColor() const { return _disabled; }
    void SetDisabledColor(Color c);
    bool IsPressed() const { return _isPressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateTint();

private:
    bool _interactable = true;
    bool _isPressed = false;
    Ref<Graphic> _target;
    Color _normal = Color::White();
    Color _pressed = Color(0.78f, 0.78f, 0.78f, 1);
    Color _disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

} // namespace engine
