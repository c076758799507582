#pragma once
// Probes the network about once a second with the platform's ping facility and keeps short
// histories of the probe times: whether the device reaches the network now, and the
// average latency. A probe that gets no answer within 4 seconds of game time is retried
// once against a fallback host. Probes that do not answer are not errors: nothing is logged.
// Main thread only.

#include "engine/async/Task.h"
#include "framework/core/ManagerLifetime.h"

#include <cstddef>
#include <deque>
#include <string>

namespace framework {

struct NetworkManagerSettings {
    // Hosts that answer pings (IPv4 only).
    std::string primaryTarget = "1.1.1.1";
    std::string fallbackTarget = "8.8.8.8";
};

class NetworkManager {
public:
    static constexpr std::size_t ConfirmedCapacity = 5;
    static constexpr std::size_t MeasuredCapacity = 3;
    static constexpr double ProbeTimeoutSeconds = 4.0;
    static constexpr float CyclePauseSeconds = 1.0f;

    explicit NetworkManager(NetworkManagerSettings settings = {});
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Starts the probe routine; it runs until the manager goes.
    void Initialize();

    float Ping() const { return ConfirmedPing(); }
    // Mean of the last successful probe times (ms), or -1 before any.
    float ConfirmedPing() const;
    // Mean of the last cycles' times, a failed cycle counting 0; -1 before the first cycle.
    float MeasuredPing() const;
    bool IsNetworkPersistent() const { return MeasuredPing() > 0; }
    bool IsNetworkConnected() const { return _isNetworkConnected; }

private:
    engine::Task<> PingLoop();
    static void Enqueue(std::deque<float>& queue, std::size_t capacity, float value);
    static float Mean(const std::deque<float>& queue);

    NetworkManagerSettings _settings;
    bool _isNetworkConnected = false;
    std::deque<float> _confirmedPings;
    std::deque<float> _measuredPings;
    ManagerLifetime _lifetime;
};

} // namespace framework
