/*
 * Keeps a toggle's value, its check graphic, its group and its listeners in step. Clicks and both
 * setters go through Set, which lets an active group settle the value first, then updates the
 * graphic and tells the listeners. Membership follows OnEnable and OnDisable.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = g;
    if (g != nullptr && IsActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (_isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::SetCheckGraphic(Graphic* g) {
    _graphic = g;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::Set(bool v, bool notify) {
    if (_isOn == v) return;
    const bool was = _isOn;
    _isOn = v;
    ToggleGroup* group = _group.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // _isOn is already set here, so when NotifyToggleOn switches the others off, they find one
        // toggle on and stay off.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    // Switching off the only toggle of a group that must keep one leaves it on: no change.
    if (_isOn == was) return;
    ShowState();
    if (!notify) {
        // The stream still takes the value, so a later subscriber starts from it.
        _stream.SetCurrent(_isOn);
        return;
    }
    OnValueChanged.Invoke(_isOn);
    _stream.Publish(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) g->RegisterToggle(*this);
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
}

} // namespace engine
