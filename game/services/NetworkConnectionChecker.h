#pragma once
// Is the device online right now? A check combines the device's reachability with the
// framework network manager's ping record, hands (reason, result) to every listener and
// tells the caller whether it succeeded. It sends no traffic and logs nothing. One checker
// for the run, made on first use; while it has not yet found the network manager, every
// access starts one more look-up (overlapping look-ups all end in the same state).
#include "engine/async/Task.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

enum class ConnectionCheckReason : int32_t { Boot = 0, Resume = 1, Event = 2, Ad = 3, ConnectionCheck = 4 };

enum class ConnectionCheckResult : int32_t {
    None = 0,
    Success = 1,
    FailReachability = 2,
    FailNetworkManager = 3,
    FailAd = 4,
};

// What the checker reads of the network manager.
class NetworkPingState {
public:
    virtual ~NetworkPingState() = default;
    // False once the manager behind it is gone.
    virtual bool IsAlive() const = 0;
    // Mean of the recent successful pings in ms, or -1 before any.
    virtual float Ping() const = 0;
    virtual bool IsNetworkConnected() const = 0;
};

class NetworkConnectionChecker {
public:
    // Finds the network manager once the framework is up; none when there is no such manager.
    using NetworkStateProvider = std::function<engine::Task<std::shared_ptr<const NetworkPingState>>()>;

    // Creates the checker on first use and starts a look-up while it is not initialised.
    static NetworkConnectionChecker& Instance();

    ConnectionCheckResult Evaluate() const;
    bool Check(ConnectionCheckReason reason);
    // Reports a result that is already known: listeners first, then true for Success.
    bool Check(ConnectionCheckReason reason, ConnectionCheckResult result);

    engine::Event<NetworkConnectionChecker, ConnectionCheckReason, ConnectionCheckResult> OnCheckResult;

    bool IsInitialized() const { return _initialized; }
    bool HasNetworkManager() const { return _network != nullptr; }
    // How many look-ups were started (diagnostics).
    int InitializeRuns() const { return _initializeRuns; }

    // The default asks the framework context for its network manager.
    static void SetNetworkStateProvider(NetworkStateProvider provider);
    // Drops the checker and restores the default provider.
    static void ResetForTests();

private:
    static engine::Task<> Initialize(std::weak_ptr<NetworkConnectionChecker> self);

    std::shared_ptr<const NetworkPingState> _network;
    bool _initialized = false;
    int _initializeRuns = 0;
};

} // namespace game
