#pragma once
// Whether the device reaches a network, and how. ScriptedReachability is the stand-in:
// reachable over the local area by default, scripted per frame by tests, and offline while
// its marker file exists (the platform's stand-in looks for network-offline in the data
// folder, so a real run goes offline when the file is made and comes back when it is
// removed). It never looks at a real network.

#include <cstdint>
#include <filesystem>
#include <functional>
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

    static constexpr std::string_view OfflineMarkerName = "network-offline";

    // NotReachable while the marker file exists; otherwise the value of the latest script
    // entry at or before the current frame, else the set value.
    NetworkReachability Current() const override;
    // Where the marker file is, asked at every Current(); none (the default) looks at no file.
    void SetOfflineMarker(std::function<std::filesystem::path()> where) { _marker = std::move(where); }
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
    std::function<std::filesystem::path()> _marker;
};

} // namespace engine::platform
