#pragma once
// Engine-internal: UI components link themselves into their RectTransform's parts in
// Awake and unlink in OnDestroy, so that the UI's walk finds them without searching
// the component list. A component on a plain Transform, or a second one of a kind on
// an object, logs an error; the one not linked stays inert.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine::ui_detail {

template <class T, class Slot>
RectTransform* LinkPart(T& self, Slot RectTransform::Parts::*slot, const char* what) {
    RectTransform* rt = AsRectTransform(&self.GetTransform());
    if (rt == nullptr) {
        Debug::LogError(std::string(what) + " needs a RectTransform on '" + self.GetGameObject().Name() + "'",
                        &self);
        return nullptr;
    }
    if (auto* taken = rt->UiParts().*slot; taken != nullptr && taken != &self) {
        // One of each per object: the newer one takes over, the older one stays inert.
        Debug::LogError("'" + self.GetGameObject().Name() + "' already has a " + what +
                            "; the new one replaces it",
                        &self);
    }
    rt->UiParts().*slot = &self;
    return rt;
}

template <class T, class Slot> void UnlinkPart(RectTransform* rt, T& self, Slot RectTransform::Parts::*slot) {
    if (rt != nullptr && rt->UiParts().*slot == &self) rt->UiParts().*slot = nullptr;
}

} // namespace engine::ui_detail
