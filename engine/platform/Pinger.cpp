/*
 * Hands out probes whose outcome is chosen in Start and then only compared with the frame counter,
 * so later changes to the script do not touch a running probe.
 */
#include "engine/platform/Pinger.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"

namespace engine::platform {
namespace {

class ScriptedPingProbe final : public PingProbe {
public:
    ScriptedPingProbe(PingOutcome outcome, int64_t startFrame) : _outcome(outcome), _startFrame(startFrame) {}

    bool IsDone() const override {
        // Started at frame 100 with AfterFrames 3, a probe is not done at 102 and is done at 103.
        return !_outcome.Never && Time::FrameCount() - _startFrame >= _outcome.AfterFrames;
    }
    int TimeMs() const override { return IsDone() ? _outcome.TimeMs : -1; }

private:
    PingOutcome _outcome;
    int64_t _startFrame;
};

} // namespace

ScriptedPinger::ScriptedPinger(std::function<NetworkReachability()> network) : _network(std::move(network)) {}

bool ScriptedPinger::IsIpv4(std::string_view text) {
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        int value = 0;
        int digits = 0;
        // Reading stops after four digits, enough to reject a part such as 1234 below without
        // letting a long run overflow value. Leading zeros pass, so 001 counts as 1.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++parts;
        if (i == text.size()) return parts == 4;
        if (text[i] != '.' || parts == 4) return false;
        ++i;
    }
}

std::unique_ptr<PingProbe> ScriptedPinger::Start(std::string ipv4) {
    if (!IsIpv4(ipv4)) throw ArgumentError("Ping needs a dotted IPv4 address");
    const int64_t frame = Time::FrameCount();
    PingOutcome outcome = _default;
    if (auto a = _byAddress.find(ipv4); a != _byAddress.end()) {
        outcome = a->second;
    } else if (auto s = _script.upper_bound(frame); s != _script.begin()) {
        // upper_bound finds the first entry after this frame, so the one before it applies. With
        // entries at 0 and 100, frame 99 uses the first and frame 100 the second.
        outcome = std::prev(s)->second;
    }
    // Comes last so that being offline overrides even an address's own outcome.
    if (_network && _network() == NetworkReachability::NotReachable) outcome = PingOutcome::NeverAnswers();
    // At 128 entries the oldest 64 go in one step, so most starts move nothing.
    if (_started.size() >= 2 * kStartedKept)
        _started.erase(_started.begin(), _started.begin() + static_cast<std::ptrdiff_t>(kStartedKept));
    _started.push_back(std::move(ipv4));
    ++_startedCount;
    return std::make_unique<ScriptedPingProbe>(outcome, frame);
}

} // namespace engine::platform
