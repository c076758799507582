/*
 * Turns a press or drag into a value within a range and shows it through the anchors of the fill
 * and the handle. UpdateDrag finds the pointer's fraction along an area, SetNormalizedValue maps
 * it to the range, and Set limits, stores, shows and announces it. SetValue enters the same path,
 * so code and pointer obey the same rules.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
    float c = Mathf::Clamp(v, _min, _max);
    if (_whole) c = std::nearbyint(c); // half to even
    return c;
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    // Compares after clamping, so asking for 5 in a range of 0 to 1 changes nothing when the value
    // is already 1.
    if (c == _value) return;
    _value = c;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(_value);
}

void Slider::SetMinValue(float v) {
    _min = v;
    Set(_value, true);
    // Set returns early when the value stands, yet its fraction may have moved: 5 is 0.5 of 0 to
    // 10 but 0.25 of 0 to 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    _whole = on;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction, so it counts as 0.
    if (_max == _min) return 0;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(_min, _max, t));
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    _fill = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle = r;
    UpdateVisuals();
}

int Slider::AxisIndex() const {
    return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = AxisIndex();
    if (RectTransform* fill = _fill.Get()) {
        Vector2 aMin(0, 0), aMax(1, 1);
        // Reversed, the fill grows from the far end: t = 0.25 spans 0.75 to 1.
        if (Reversed()) {
            (axis == 0 ? aMin.x : aMin.y) = 1 - t;
        } else {
            (axis == 0 ? aMax.x : aMax.y) = t;
        }
        fill->SetAnchorMin(aMin);
        fill->SetAnchorMax(aMax);
    }
    if (RectTransform* handle = _handle.Get()) {
        Vector2 aMin = handle->AnchorMin(), aMax = handle->AnchorMax();
        // Both anchors meet at one point along the axis; those across it keep their values.
        const float at = Reversed() ? 1 - t : t;
        (axis == 0 ? aMin.x : aMin.y) = at;
        (axis == 0 ? aMax.x : aMax.y) = at;
        handle->SetAnchorMin(aMin);
        handle->SetAnchorMax(aMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle's or the fill's parent is the area the value runs along.
    const RectTransform* area = nullptr;
    if (const RectTransform* h = _handle.Get()) area = h->ParentRectTransform();
    if (area == nullptr) {
        if (const RectTransform* f = _fill.Get()) area = f->ParentRectTransform();
    }
    if (area == nullptr) area = AsRectTransform(&GetTransform());
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.Position, e.PressEventCamera,
                                                                  local))
        return;
    const Rect r = area->GetRect();
    const int axis = AxisIndex();
    const float length = axis == 0 ? r.width : r.height;
    // Written as a negation so that a NaN length is refused as well as zero.
    if (!(length > 0)) return;
    // With a left edge at -100, a length of 200 and the pointer at -50, t is 0.25, or 0.75 when
    // reversed.
    float t = Mathf::Clamp01(((axis == 0 ? local.x - r.XMin() : local.y - r.YMin())) / length);
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base method's early return does not stop this one, so the test is repeated.
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

} // namespace engine
