#pragma once
// The look of a sliding on/off switch over an engine toggle: whenever the toggle changes it
// tints the background (green on, light grey off) over 0.36 s and slides the knob to the
// right or left end over half that. The toggle is the state; a switch that comes while the
// last animation runs first completes it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace framework {

class IOSStyleToggle final : public engine::Behaviour {
public:
    static constexpr float SwitchSeconds = 0.36f;
    static const engine::Color OffColor;
    static const engine::Color OnColor;

    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::RectTransform> _handle;

    // Listener of the toggle; its argument is not used.
    void SwitchToggle(bool on);
    // Animates the look to the toggle's current state.
    void ApplyState(float duration);
    float HandleTravel() const { return _handleTravel; }

protected:
    void Start() override;

private:
    float _handleTravel = 0;
    engine::Sequence _sequence;
};

} // namespace framework
