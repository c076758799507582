#pragma once
// A value from 0 to 1 shown as a needle sliding along a bar: 0 at the bar's left end, 1 at its
// right end. The needle is expected to share the bar's horizontal centre in its parent. The
// bar's width is taken once, when the meter is created; the needle moves only when Value is
// written.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace framework {

class Meter final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _backgroud; // the bar (name as the scene data has it)
    engine::Ref<engine::Image> _needle;

    float Value() const { return _value; }
    // Clamped to 0..1 (a value that is not a number counts as above 1).
    void SetValue(float v);
    float MeterWidth() const { return _meterWidth; }

protected:
    void Awake() override;

private:
    void UpdateNeedle();

    float _value = 0;
    float _meterWidth = 0;
};

} // namespace framework
