/*
 * Turns the press, drag and release of one pointer into a vector no longer than 1. Follow measures
 * it, and Set stores it, sends it to the left stick control and moves the knob, so the three stay
 * in step.
 */
#include "app/TestStick.h"

#include "engine/core/Engine.h"
#include "engine/core/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace app {

using namespace engine;

void TestStick::OnPointerDown(PointerEventData& e) {
    if (_held) return; // one finger steers
    _held = true;
    _pointer = e.PointerId;
    Follow(e);
}

void TestStick::OnDrag(PointerEventData& e) {
    if (_held && e.PointerId == _pointer) Follow(e);
}

void TestStick::OnPointerUp(PointerEventData& e) {
    if (!_held || e.PointerId != _pointer) return;
    _held = false;
    Set(Vector2::Zero());
}

void TestStick::OnDisable() {
    _held = false;
    Set(Vector2::Zero());
}

void TestStick::Follow(const PointerEventData& e) {
    const auto& rect = RectTransformOf(GetGameObject());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, e.Position, e.PressEventCamera,
                                                                  local)) {
        return;
    }
    const Rect r = rect.GetRect();
    const float radius = std::min(r.width, r.height) / 2;
    // A base with no size would divide by zero below; the negated test also turns away NaN.
    if (!(radius > 0)) return;
    // On a 200 x 100 base the radius is 50, so a pointer 25 right of the centre gives (0.5, 0).
    Vector2 v = (local - r.Center()) * (1 / radius);
    if (v.SqrMagnitude() > 1) v = v.Normalized();
    Set(v);
}

void TestStick::Set(Vector2 v) {
    if (v == _value) return;
    _value = v;
    // Without an engine the control is skipped, but the knob still moves.
    if (Engine::TryGet() != nullptr) InputSystem::SetControlValue(InputSystem::LeftStickPath, v);
    if (RectTransform* knob = _knob.Get()) {
        const Rect r = RectTransformOf(GetGameObject()).GetRect();
        knob->SetAnchoredPosition(v * (std::min(r.width, r.height) / 2));
    }
}

} // namespace app
