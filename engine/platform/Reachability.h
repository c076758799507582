#pragma once
// Whether the device reaches a network, and how. ScriptedReachability is the stand-in:
// reachable over the local area by default, scripted per frame by tests, and switched
// offline by a debug key. It never looks at a real network.

#include <cstdint>
#include <map>
#include <string_view>

namespace engine::platform {

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

std::string_view ToString(NetworkReachability reachability);

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability Current() const = 0;
};

class ScriptedReachability final : public Reachability {
public:
    explicit ScriptedReachability(NetworkReachability initial = NetworkReachability::ViaLocalArea)
        : _initial(initial) {}

    // The value of the latest script entry at or before the current frame, else the set value.
    NetworkReachability Current() const override;
    // From now on, dropping the script.
    void Set(NetworkReachability value);
    // From the start of that frame on (Time::FrameCount numbering).
    void SetFromFrame(int64_t frame, NetworkReachability value);
    // The debug key: offline, and back to what it was.
    void ToggleOffline();

private:
    NetworkReachability _initial;
    NetworkReachability _beforeOffline = NetworkReachability::ViaLocalArea;
    std::map<int64_t, NetworkReachability> _script;
};

} // namespace engine::platform
