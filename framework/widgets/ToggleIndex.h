#pragma once
// A tab: sits on an object with an engine toggle and reports its Index whenever that toggle
// is switched on. Switching off reports nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

#include <cstdint>

namespace framework {

class ToggleIndex : public engine::Behaviour {
public:
    int32_t Index = 0;
    engine::Event<ToggleIndex, int32_t> OnToggleEvent;

    // The engine toggle's on state. Writing true on a tab that is off raises OnToggleEvent
    // through the toggle; writing the value it has raises nothing.
    bool isOn() const;
    void SetIsOn(bool on);
    engine::Toggle* ToggleComponent() const { return _toggleComponent.Get(); }

protected:
    void Awake() override;
    void OnToggleValueChanged(bool on);
    // For derived tabs that report as a tab does.
    void RaiseToggleEvent(int32_t index) { OnToggleEvent.Invoke(index); }

private:
    engine::Ref<engine::Toggle> _toggleComponent;
};

} // namespace framework
