/*
 * Relays an engine toggle's switch to on as an event that carries Index. Awake finds the toggle
 * and subscribes to it, so isOn and SetIsOn need Awake to have run.
 */
#include "framework/widgets/ToggleIndex.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace framework {

void ToggleIndex::Awake() {
    _toggleComponent = GetGameObject().GetComponent<engine::Toggle>();
    auto& toggle = engine::Deref(_toggleComponent.Get(), "ToggleIndex: toggle");
    toggle.OnValueChanged.Add(*this, [this](bool on) { OnToggleValueChanged(on); });
}

void ToggleIndex::OnToggleValueChanged(bool on) {
    if (!on) return;
    // Index is read when the event is raised, so an owner may renumber the tab after Awake.
    OnToggleEvent.Invoke(Index);
}

bool ToggleIndex::isOn() const {
    return engine::Deref(_toggleComponent.Get(), "ToggleIndex: toggle").IsOn();
}

void ToggleIndex::SetIsOn(bool on) {
    engine::Deref(_toggleComponent.Get(), "ToggleIndex: toggle").SetIsOn(on);
}

} // namespace framework
