#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging
// along its rectangle. The fill rectangle's anchors and the handle's show the value.
// Values are clamped (and rounded with WholeNumbers); a change is raised only when the
// stored value actually changes.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float MinValue() const { return _min; }
    void SetMinValue(float v);
    float MaxValue() const { return _max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool on);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* r);

    Event<Slider, float> OnValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int AxisIndex() const;
    bool Reversed() const;

    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _whole = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

} // namespace engine
