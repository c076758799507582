#pragma once
// The base of everything the UI draws: a colour, whether it catches the pointer, and
// how it draws itself into its canvas. One graphic per UI object. A selectable on the
// object (or above it) may tint it by its state (pressed, disabled).

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;
struct UiDrawContext;

class Graphic : public Behaviour {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c);
    // Whether hit testing sees it (the event system only hits raycast targets).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // Multiplied into the colour when drawn; set by a selectable's state.
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color c);

    RectTransform& GetRectTransform() const;

    // Engine-internal.
    // The size a layout group or fitter asks for; negative when the graphic has none.
    virtual float PreferredWidth() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual void Populate(UiDrawContext& ctx) const;
    // The colour as drawn: colour × state tint.
    Color DrawColor() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Null when not on a UI object (the graphic is inert).
    RectTransform* LinkedRect() const { return _rect; }

private:
    RectTransform* _rect = nullptr;
    Color _color = Color::White();
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

} // namespace engine
