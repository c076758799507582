/*
 * Keeps a list of the enabled widgets and tints each one's target graphic by its state. The list
 * follows OnEnable and OnDisable, and state changes end in UpdateTint, which works out the colour
 * afresh instead of storing it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include "engine/core/EnabledList.h"

namespace engine {

using ActiveSelectables = EnabledList<Selectable>;

Selectable::~Selectable() {
    // Leaves here too, so that the shared list does not keep a pointer to a destroyed widget.
    ActiveSelectables::Leave(this);
}

const std::vector<Selectable*>& Selectable::AllActive() {
    return ActiveSelectables::All();
}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    if (!on) _isPressed = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && InheritedGroupState(GetGameObject()).Interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic gets its neutral tint back, since this widget will no longer update it.
    if (Graphic* old = _target.Get(); old != nullptr && old != g) old->SetStateTint(Color::White());
    _target = g;
    UpdateTint();
}

void Selectable::SetNormalColor(Color c) {
    _normal = c;
    UpdateTint();
}

void Selectable::SetPressedColor(Color c) {
    _pressed = c;
    UpdateTint();
}

void Selectable::SetDisabledColor(Color c) {
    _disabled = c;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = _target.Get();
    if (g == nullptr) return;
    // Disabled takes precedence over pressed.
    g->SetStateTint(!IsInteractable() ? _disabled : _isPressed ? _pressed : _normal);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _isPressed = true;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _isPressed = false;
    UpdateTint();
}

void Selectable::Awake() {
    // The graphic on the same object, as a widget usually is built.
    if (!_target) _target = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ActiveSelectables::Enter(this);
    UpdateTint();
}

void Selectable::OnDisable() {
    ActiveSelectables::Leave(this);
    // Without this, a widget disabled during a press would come back looking pressed.
    _isPressed = false;
    UpdateTint();
}

} // namespace engine
