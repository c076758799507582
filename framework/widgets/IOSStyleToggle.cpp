/*
 * Draws a toggle's state by tweening a background colour and a knob position. Start measures the
 * knob, subscribes to the toggle and sets the first look with a duration of 0. Later changes
 * arrive through SwitchToggle, and both paths end in ApplyState, which reads the state from the
 * toggle itself.
 */
#include "framework/widgets/IOSStyleToggle.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace framework {

const engine::Color IOSStyleToggle::OffColor(0.92f, 0.92f, 0.92f, 1);
const engine::Color IOSStyleToggle::OnColor(0.2f, 0.84f, 0.3f, 1);

void IOSStyleToggle::Start() {
    // The knob's initial distance from the centre becomes its travel, whichever side it was placed
    // on: x = -20 gives ends at -20 and 20. It must be measured before ApplyState, which moves the
    // knob.
    _handleTravel = std::fabs(engine::Deref(_handle.Get(), "IOSStyleToggle: handle").AnchoredPosition().x);
    engine::Deref(_toggle.Get(), "IOSStyleToggle: toggle").OnValueChanged.Add(*this, [this](bool on) {
        SwitchToggle(on);
    });
    ApplyState(0);
}

void IOSStyleToggle::SwitchToggle(bool) {
    ApplyState(SwitchSeconds);
}

void IOSStyleToggle::ApplyState(float duration) {
    const bool on = engine::Deref(_toggle.Get(), "IOSStyleToggle: toggle").IsOn();
    const engine::Color color = on ? OnColor : OffColor;
    const float target = on ? _handleTravel : -_handleTravel;
    auto& background = engine::Deref(_backgroundImage.Get(), "IOSStyleToggle: background");
    auto& handle = engine::Deref(_handle.Get(), "IOSStyleToggle: handle");
    if (_sequence.IsActive()) _sequence.Complete();
    _sequence = engine::Tweens::NewSequence();
    _sequence.Append(engine::Tweens::Color(background, color, duration));
    _sequence.Join(engine::Tweens::AnchorPosX(handle, target, duration * 0.5f));
    _sequence.SetLink(GetGameObject());
}

} // namespace framework
