#pragma once
// The managers the context builds, in order: references to manager templates by their asset
// key. The list may hold empty entries, which the build skips.

#include "framework/core/ManagerBase.h"
#include "framework/toolkit/ComponentReference.h"

#include <vector>

namespace framework {

struct ManagerSettings {
    std::vector<ComponentReference<ManagerBase>> _managers;

    const std::vector<ComponentReference<ManagerBase>>& managers() const { return _managers; }

    template <class V> void VisitFields(V& v) { v.Field("_managers", _managers); }
};

} // namespace framework
