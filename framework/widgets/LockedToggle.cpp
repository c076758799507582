/*
 * Maps two flags to the opacity of two canvas groups. SetLocked decides both groups, and a lock
 * hides the on look; SetToggled touches only the on group. Start draws the initial flags before it
 * listens for taps.
 */
#include "framework/widgets/LockedToggle.h"

#include "engine/core/Errors.h"

namespace framework {

void LockedToggle::SetOpacity(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
    engine::Deref(group.Get(), "LockedToggle: canvas group").SetAlpha(shown ? 1.0f : 0.0f);
}

void LockedToggle::SetLocked(bool locked) {
    _isLocked = locked;
    if (locked) {
        SetOpacity(_lockedCanvasGroup, true);
        SetOpacity(_toggledCanvasGroup, false);
    } else {
        SetOpacity(_lockedCanvasGroup, false);
        // _isOn is kept through a lock, so a cell locked while on shows its on look again when
        // unlocked.
        SetOpacity(_toggledCanvasGroup, _isOn);
    }
}

void LockedToggle::SetToggled(bool on) {
    if (_isLocked) return;
    _isOn = on;
    SetOpacity(_toggledCanvasGroup, on);
}

void LockedToggle::Start() {
    SetLocked(_isLocked);
    SetToggled(_isOn);
    engine::Deref(_touchArea.Get(), "LockedToggle: touch area").OnClick.Add(*this, [this] {
        OnClickTouchArea();
    });
}

void LockedToggle::OnClickTouchArea() {
    SetToggled(!IsOn());
    OnTouch.Invoke(*this);
}

} // namespace framework
