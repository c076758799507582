#pragma once
// Round-trip probes to an IPv4 address. ScriptedPinger is the stand-in: its probes answer
// as scripted, frame by frame, and no packet is ever sent (no socket is opened).

#include "engine/platform/Reachability.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class PingProbe {
public:
    virtual ~PingProbe() = default;
    virtual bool IsDone() const = 0;
    // Milliseconds of the answer; -1 while not done, and when done without an answer.
    virtual int TimeMs() const = 0;
};

class Pinger {
public:
    virtual ~Pinger() = default;
    // Throws ArgumentError when ipv4 is not a dotted IPv4 address.
    virtual std::unique_ptr<PingProbe> Start(std::string ipv4) = 0;
};

// How a scripted probe ends.
struct PingOutcome {
    int TimeMs = 20;     // -1: done without an answer
    int AfterFrames = 1; // frames after the start at which the probe is done
    bool Never = false;  // never done

    static PingOutcome Answer(int timeMs, int afterFrames = 1) { return {timeMs, afterFrames, false}; }
    static PingOutcome NoAnswer(int afterFrames = 1) { return {-1, afterFrames, false}; }
    static PingOutcome NeverAnswers() { return {-1, 0, true}; }
};

class ScriptedPinger final : public Pinger {
public:
    // network: the reachability at a probe's start; not reachable means no answer ever.
    explicit ScriptedPinger(std::function<NetworkReachability()> network = {});

    // The outcome is fixed at the start: an address's own outcome, else the script's entry at
    // or before the current frame, else the default (20 ms after one frame).
    std::unique_ptr<PingProbe> Start(std::string ipv4) override;

    void SetDefault(PingOutcome outcome) { _default = outcome; }
    void SetFor(std::string ipv4, PingOutcome outcome) { _byAddress[std::move(ipv4)] = outcome; }
    void SetFromFrame(int64_t frame, PingOutcome outcome) { _script[frame] = outcome; }
    // Addresses of the latest probes started, oldest first: at least the last kStartedKept, at
    // most twice as many (a run probes every few seconds for hours).
    static constexpr std::size_t kStartedKept = 64;
    const std::vector<std::string>& Started() const { return _started; }
    int64_t StartedCount() const { return _startedCount; }

    static bool IsIpv4(std::string_view text);

private:
    std::function<NetworkReachability()> _network;
    PingOutcome _default;
    std::map<std::string, PingOutcome> _byAddress;
    std::map<int64_t, PingOutcome> _script;
    std::vector<std::string> _started;
    int64_t _startedCount = 0;
};

} // namespace engine::platform
