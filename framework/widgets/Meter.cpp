/*
 * Turns a clamped value into the needle's local x, using the bar width that Awake measures;
 * SetValue therefore needs Awake to have run.
 */
#include "framework/widgets/Meter.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void Meter::Awake() {
    auto& background = engine::Deref(_backgroud.Get(), "Meter: background");
    _meterWidth = background.GetRectTransform().GetRect().width;
}

void Meter::SetValue(float v) {
    _value = v < 0 ? 0.0f : (v < 1 ? v : 1.0f);
    UpdateNeedle();
}

void Meter::UpdateNeedle() {
    auto& needle = engine::Deref(_needle.Get(), "Meter: needle").GetTransform();
    engine::Vector3 p = needle.LocalPosition();
    // With a width of 200, a value of 0 gives x = -100, 0.25 gives -50 and 1 gives 100.
    p.x = _value * _meterWidth - 0.5f * _meterWidth;
    needle.SetLocalPosition(p);
}

} // namespace framework
