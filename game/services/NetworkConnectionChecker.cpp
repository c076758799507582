/*
 * Decides whether the device counts as online and passes the outcome to listeners. The checker
 * sits in a function-local static beside an optional provider; reaching it through Instance()
 * starts the asynchronous look-up that fills in the network state. Evaluate reads reachability and
 * that state afresh, and both Check forms end in the same event call.
 */
#include "game/services/NetworkConnectionChecker.h"

#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"
#include "framework/core/Context.h"
#include "framework/core/NetworkManager.h"

namespace game {

namespace {

// The framework context's network manager, read afresh at every use.
class ContextNetworkState final : public NetworkPingState {
public:
    explicit ContextNetworkState(framework::Context* context) : _context(context) {}
    bool IsAlive() const override { return Manager() != nullptr; }
    // The -1 for a manager that is gone equals the value before a first ping, so Evaluate asks
    // IsAlive before it reads the ping.
    float Ping() const override { return Manager() != nullptr ? Manager()->Ping() : -1.0f; }
    bool IsNetworkConnected() const override {
        return Manager() != nullptr && Manager()->IsNetworkConnected();
    }

private:
    framework::NetworkManager* Manager() const { return _context ? _context->NetworkManager() : nullptr; }
    engine::Ref<framework::Context> _context;
};

engine::Task<std::shared_ptr<const NetworkPingState>> FromFrameworkContext() {
    framework::Context* context = co_await framework::Context::GetContextAsync();
    if (context == nullptr || context->NetworkManager() == nullptr) co_return nullptr;
    co_return std::make_shared<ContextNetworkState>(context);
}

struct State {
    std::shared_ptr<NetworkConnectionChecker> instance;
    NetworkConnectionChecker::NetworkStateProvider provider;
};

State& S() {
    static State state;
    return state;
}

} // namespace

NetworkConnectionChecker& NetworkConnectionChecker::Instance() {
    if (!S().instance) S().instance = std::make_shared<NetworkConnectionChecker>();
    if (!S().instance->_initialized) Initialize(S().instance).Forget();
    return *S().instance;
}

// Holds the checker only weakly across the wait, so a look-up still pending when the checker is
// dropped ends without touching it. A null result also sets _initialized, and from then on
// Instance() starts no further look-ups.
engine::Task<> NetworkConnectionChecker::Initialize(std::weak_ptr<NetworkConnectionChecker> self) {
    if (auto checker = self.lock()) ++checker->_initializeRuns;
    engine::Task<std::shared_ptr<const NetworkPingState>> finding =
        S().provider ? S().provider() : FromFrameworkContext();
    std::shared_ptr<const NetworkPingState> network = co_await finding;
    auto checker = self.lock();
    if (!checker) co_return;
    checker->_network = std::move(network);
    checker->_initialized = true;
}

// A reachable device with no manager found, or with one that has gone, counts as Success. Ping -1
// with the flag false gives FailNetworkManager; ping 35 gives Success even with the flag false.
ConnectionCheckResult NetworkConnectionChecker::Evaluate() const {
    if (engine::platform::Platform::Network().Current() ==
        engine::platform::NetworkReachability::NotReachable)
        return ConnectionCheckResult::FailReachability;
    // Ping first; the connection flag only matters while no ping has ever succeeded.
    if (_network && _network->IsAlive() && _network->Ping() <= 0 && !_network->IsNetworkConnected())
        return ConnectionCheckResult::FailNetworkManager;
    return ConnectionCheckResult::Success;
}

bool NetworkConnectionChecker::Check(ConnectionCheckReason reason) {
    return Check(reason, Evaluate());
}

bool NetworkConnectionChecker::Check(ConnectionCheckReason reason, ConnectionCheckResult result) {
    OnCheckResult.Invoke(reason, result);
    return result == ConnectionCheckResult::Success;
}

void NetworkConnectionChecker::SetNetworkStateProvider(NetworkStateProvider provider) {
    S().provider = std::move(provider);
}

void NetworkConnectionChecker::ResetForTests() {
    // Replaces instance and provider together; an empty provider makes Initialize fall back to
    // FromFrameworkContext.
    S() = State{};
}

} // namespace game
