/*
 * Keeps one shared list of event systems, from which the current one and its drag threshold are
 * chosen. OnEnable adds to it and OnDestroy removes, while disabling leaves the entry in place.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Every live event system, enabled or not, in the order they were first enabled.
std::vector<Ref<EventSystem>>& All() {
    static std::vector<Ref<EventSystem>> all;
    // Drops dead references at each access, so an emptied list really means that no listed system
    // is left.
    std::erase_if(all, [](const Ref<EventSystem>& r) { return r.Get() == nullptr; });
    return all;
}

} // namespace

EventSystem* EventSystem::Current() {
    for (const auto& r : All()) {
        EventSystem* e = r.Get();
        if (e != nullptr && e->IsActiveAndEnabled()) return e;
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& all = All();
    for (const auto& r : all) {
        // Enabling again adds no duplicate and keeps the original place in the order.
        if (r.Get() == this) return;
    }
    all.emplace_back(this);
}

void EventSystem::OnDisable() {}

void EventSystem::OnDestroy() {
    std::erase_if(All(), [this](const Ref<EventSystem>& r) { return r.Get() == this; });
}

namespace ui_detail {

bool PointerEventsAllowed() {
    // Disabled systems stay listed, which is what separates "none exists" (allowed) from "all are
    // disabled" (blocked).
    return All().empty() || EventSystem::Current() != nullptr;
}

float CurrentDragThreshold() {
    const EventSystem* e = EventSystem::Current();
    return e != nullptr ? e->DragThreshold() : EventSystem::DefaultDragThreshold;
}

} // namespace ui_detail

} // namespace engine
