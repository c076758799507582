/*
 * Holds the member list and enforces the limit on how many toggles are on. The work is shared with
 * Toggle::Set: it calls NotifyToggleOn, which switches the other members off through their own
 * setters, and those ask the group again through AnyTogglesOn. Toggles are held as Refs, and
 * entries whose toggle is gone are skipped or erased.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

// Returns a copy, so value callbacks that register or unregister toggles do not disturb a loop
// over it.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    out.reserve(_toggles.size());
    for (const auto& r : _toggles) {
        if (Toggle* t = r.Get()) out.push_back(t);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members()) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Members()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = _allowSwitchOff;
    // Otherwise Toggle::Set would switch the last one back on.
    _allowSwitchOff = true;
    for (Toggle* t : Members()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    _allowSwitchOff = old;
}

void ToggleGroup::RegisterToggle(Toggle& t) {
    std::erase_if(_toggles, [](const Ref<Toggle>& r) { return r.Get() == nullptr; });
    for (const auto& r : _toggles) {
        if (r.Get() == &t) return;
    }
    _toggles.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
    std::erase_if(_toggles, [&t](const Ref<Toggle>& r) { return r.Get() == nullptr || r.Get() == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool sendCallback) {
    const auto members = Members();
    // Checked before any toggle is changed.
    if (std::find(members.begin(), members.end(), &t) == members.end())
        throw ArgumentError("Toggle '" + t.GetGameObject().Name() + "' is not in group '" +
                            GetGameObject().Name() + "'");
    for (Toggle* other : members) {
        if (other == &t) continue;
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::EnsureValidState() {
    const auto members = Members();
    if (!_allowSwitchOff && !AnyTogglesOn() && !members.empty()) {
        members.front()->SetIsOn(true);
        if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(*first);
    }
    const auto on = ActiveToggles();
    if (on.size() > 1) {
        // With A and C on among A, B, C, A stays and C goes off.
        Toggle* first = on.front();
        for (Toggle* t : on) {
            if (t != first) t->SetIsOn(false);
        }
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    // The first check is left to Start. While the group was disabled Toggle::Set ignored it, so
    // several toggles may be on by now.
    if (IsStarted()) EnsureValidState();
}

} // namespace engine
