#pragma once
// Ties toggles together so that at most one is on, and, unless switching off is
// allowed, exactly one. Toggles join in the order they register (they register while
// active and enabled), and ActiveToggles keeps that order.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { _allowSwitchOff = on; }
    // The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // Engine-internal (Toggle calls these).
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // Switches every other member off; throws ArgumentError for a toggle not in the group.
    void NotifyToggleOn(Toggle& t, bool sendCallback = true);
    // One toggle on when switching off is not allowed; the first of several kept.
    void EnsureValidState();

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::vector<Toggle*> Members() const;

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine
