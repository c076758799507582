#pragma once
// A tappable cell with an on state and a locked state, drawn by two canvas groups (the on
// look and the locked look). It keeps its own state and listens to a plain button: a tap
// flips the on state unless the cell is locked, and is reported in every case. Only the
// groups' opacity changes.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace framework {

class LockedToggle : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> _toggledCanvasGroup;
    engine::Ref<engine::CanvasGroup> _lockedCanvasGroup;
    engine::Ref<engine::Button> _touchArea;
    bool _isOn = false;
    bool _isLocked = false;
    // Raised with the cell after each tap is handled.
    engine::Event<LockedToggle, LockedToggle&> OnTouch;

    bool IsLocked() const { return _isLocked; }
    void SetLocked(bool locked);
    bool IsOn() const { return _isOn; }
    // Ignored while locked.
    void SetToggled(bool on);

protected:
    void Start() override;
    void OnClickTouchArea();

private:
    static void SetOpacity(const engine::Ref<engine::CanvasGroup>& group, bool shown);
};

} // namespace framework
