/*
 * Turns pointer events into a steering vector: a press places the ring, each drag step measures
 * the finger against it, and a release sends zero. Every vector leaves through SendValueToControl,
 * which also keeps it for Output. The canvas group's alpha serves as the visible state and is
 * separate from the enabled flag.
 */
#include "game/ui/VirtualJoystick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace game {

using engine::Vector2;

void VirtualJoystick::SetFields(engine::Camera* targetCamera, engine::CanvasGroup* canvasGroup,
                                engine::RectTransform* baseRect, engine::RectTransform* stickRoot,
                                engine::RectTransform* stick) {
    _targetCamera = targetCamera;
    _canvasGroup = canvasGroup;
    _baseRectTrans = baseRect;
    _stickRoot = stickRoot;
    _stick = stick;
}

void VirtualJoystick::Start() {
    // Invisible until touched.
    SetAlpha(0);
}

void VirtualJoystick::SetEnable(bool enable) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) return;
    _isEnabled = enable;
    // Enabling does not bring the stick back into view; the next press or drag step does that.
    group->SetBlocksRaycasts(enable);
    // Nothing is sent here: a drag under way sends (0, 0) at its next step.
    if (!enable) group->SetAlpha(0);
}

void VirtualJoystick::SetStickDisplay(bool display) {
    if (engine::RectTransform* root = _stickRoot.Get()) root->GetGameObject().SetActive(display);
}

void VirtualJoystick::OnPointerDown(engine::PointerEventData& e) {
    SetAlpha(1);
    engine::RectTransform* base = _baseRectTrans.Get();
    engine::RectTransform* root = _stickRoot.Get();
    if (base != nullptr && root != nullptr) {
        Vector2 local;
        // The ring moves before any drag is measured, since OnDrag takes its offsets from the
        // ring. If the point cannot be converted, the ring stays where it was.
        if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, e.Position,
                                                                             _targetCamera.Get(), local)) {
            root->SetAnchoredPosition(local);
        }
    }
    if (engine::RectTransform* stick = _stick.Get()) stick->SetAnchoredPosition(Vector2::Zero());
    SendValueToControl(Vector2::Zero());
}

// Where no offset can be worked out, because the ring is absent or the conversion fails, nothing
// is sent and the last vector stays in force.
void VirtualJoystick::OnDrag(engine::PointerEventData& e) {
    if (!_isEnabled) {
        SendValueToControl(Vector2::Zero());
        return;
    }
    SetAlpha(1);
    engine::RectTransform* root = _stickRoot.Get();
    if (root == nullptr) return;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, e.Position,
                                                                          _targetCamera.Get(), local)) {
        return;
    }
    const float length = std::sqrt(local.x * local.x + local.y * local.y);
    // Past the rim the direction is kept and the length cut: with a range of 130, an offset of
    // (300, 400) is 500 long, the knob stops at (78, 104), and (0.6, 0.8) is sent.
    if (length > _stickRange) {
        const float angle = std::atan2(local.y, local.x);
        local = Vector2(_stickRange * std::cos(angle), _stickRange * std::sin(angle));
    }
    if (engine::RectTransform* stick = _stick.Get()) stick->SetAnchoredPosition(local);
    // A range of 0 or less would divide by zero; such a stick steers nowhere.
    SendValueToControl(_stickRange > 0 ? local * (1 / _stickRange) : Vector2::Zero());
}

// The knob is left where it was, unseen; the next press centres it.
void VirtualJoystick::OnPointerUp(engine::PointerEventData&) {
    SetAlpha(0);
    SendValueToControl(Vector2::Zero());
}

void VirtualJoystick::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

void VirtualJoystick::SendValueToControl(Vector2 value) {
    // Recorded before the engine check, so Output reports the vector even when there is no engine
    // to write it to.
    _output = value;
    if (engine::Engine::TryGet() != nullptr) engine::InputSystem::SetControlValue(_controlPath, value);
}

} // namespace game
