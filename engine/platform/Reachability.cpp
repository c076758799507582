/*
 * Answers how the network is reached from three sources in order: the marker file, then the latest
 * script entry due by the current frame, then the set value. Set and ToggleOffline clear the
 * script, so entries must be added after them.
 */
#include "engine/platform/Reachability.h"

#include "engine/core/Time.h"

namespace engine::platform {

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::NotReachable:
        return "NotReachable";
    case NetworkReachability::ViaCarrier:
        return "ViaCarrier";
    case NetworkReachability::ViaLocalArea:
        return "ViaLocalArea";
    }
    return "Unknown";
}

NetworkReachability ScriptedReachability::Current() const {
    if (_marker) {
        std::error_code ec;
        if (std::filesystem::exists(_marker(), ec)) return NetworkReachability::NotReachable;
    }
    // upper_bound finds the first entry after this frame, so the one before it applies: with
    // entries at 10 and 20, frame 15 uses 10.
    auto it = _script.upper_bound(Time::FrameCount());
    if (it == _script.begin()) return _initial;
    return std::prev(it)->second;
}

void ScriptedReachability::Set(NetworkReachability value) {
    _script.clear();
    _initial = value;
}

void ScriptedReachability::SetFromFrame(int64_t frame, NetworkReachability value) {
    _script[frame] = value;
}

void ScriptedReachability::ToggleOffline() {
    const NetworkReachability now = Current();
    if (now == NetworkReachability::NotReachable) {
        Set(_beforeOffline);
    } else {
        _beforeOffline = now;
        Set(NetworkReachability::NotReachable);
    }
}

} // namespace engine::platform
