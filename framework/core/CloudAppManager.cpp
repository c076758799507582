/*
 * Lets callers use the cloud platform before its start-up check has ended. Initialize starts the
 * check, whose result is kept in two flags; IsAvailableAsync waits for the second flag, and the id
 * lookup and the event sending both await it before they touch the platform. Ending _lifetime in
 * the destructor cancels the pending waits, and the coroutines read no member after a canceled
 * one.
 */
#include "framework/core/CloudAppManager.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"

namespace framework {

using engine::Debug;
using engine::platform::DependencyStatus;
using engine::platform::Parameter;
using engine::platform::Platform;

CloudAppManager::~CloudAppManager() {
    _lifetime.End();
}

void CloudAppManager::Initialize() {
    CheckDependencies().Forget();
    LogInstallationId().Forget();
}

engine::Task<> CloudAppManager::CheckDependencies() {
    std::optional<DependencyStatus> status;
    std::string failure;
    try {
        engine::Task<DependencyStatus> check =
            Platform::Cloud().CheckAndFixDependenciesAsync().WithCancellation(_lifetime.Token());
        DependencyStatus reported = co_await check;
        status = reported;
    } catch (const engine::OperationCanceled&) {
        co_return; // the manager is going
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The result is handled outside the try, so an error thrown while recording it is not taken
    // for a failed check.
    if (status) {
        OnDependencyChecked(*status);
    } else {
        // A check that fails outright still settles, so no availability waiter waits for ever.
        Debug::LogError("Cloud platform: the dependency check failed: " + failure);
        SettleUnavailable();
    }
}

void CloudAppManager::OnDependencyChecked(DependencyStatus status) {
    const bool available = status == DependencyStatus::Available;
    _isAvailable.store(available, std::memory_order_relaxed);
    if (!available) {
        Debug::LogError("Cloud platform: not available, status " +
                        std::string(engine::platform::ToString(status)));
    }
    // Has to come last: a waiter that sees this flag set goes on to read _isAvailable, and setting
    // it earlier could let through the initial false.
    _dependencyChecked.store(true, std::memory_order_release);
}

void CloudAppManager::SettleUnavailable() {
    _isAvailable.store(false, std::memory_order_relaxed);
    _dependencyChecked.store(true, std::memory_order_release);
}

engine::Task<bool> CloudAppManager::IsAvailableAsync() {
    if (DependencyChecked()) co_return IsAvailable();
    bool canceled = false;
    try {
        engine::Task<> wait = engine::WaitUntil([this] { return DependencyChecked(); }, _lifetime.Token());
        co_await wait;
    } catch (const engine::OperationCanceled&) {
        // Canceled means the manager is going, so the false below rests on a local and not on the
        // flags.
        canceled = true;
    }
    if (canceled) co_return false;
    co_return IsAvailable();
}

engine::Task<std::optional<std::string>> CloudAppManager::GetInstallationIdAsync() {
    bool available = co_await IsAvailableAsync();
    if (!available) co_return std::nullopt;
    // Cancellation is not caught here, so ending the lifetime during the lookup raises it in the
    // awaiting caller, unlike the wait in IsAvailableAsync, which turns it into false.
    engine::Task<std::optional<std::string>> id =
        Platform::Cloud().GetInstallationIdAsync().WithCancellation(_lifetime.Token());
    std::optional<std::string> result = co_await id;
    co_return result;
}

engine::Task<> CloudAppManager::LogInstallationId() {
    // A failed lookup faults this task (logged as unobserved) and writes no id line.
    std::optional<std::string> id = co_await GetInstallationIdAsync();
    // An unavailable platform gives no id, and the line is then written with nothing after the
    // label.
    Debug::Log("Cloud platform: installation id " + id.value_or(std::string()));
}

void CloudAppManager::LogEvent(std::string eventName, std::string key, std::string value) {
    std::vector<Parameter> parameters;
    parameters.push_back(Parameter::Text(std::move(key), std::move(value)));
    SendWhenAvailable(std::move(eventName), std::move(parameters)).Forget();
}

void CloudAppManager::LogEvent(std::string eventName, engine::OrderedMap<std::string, std::string> data) {
    std::vector<Parameter> parameters;
    parameters.reserve(static_cast<std::size_t>(data.Count()));
    for (const auto& [key, value] : data)
        parameters.push_back(Parameter::Text(key, value));
    SendWhenAvailable(std::move(eventName), std::move(parameters)).Forget();
}

// The name and parameters are taken by value because the coroutine may outlast the caller's
// strings while it waits for the check. Nothing here fixes the order in which waiting events are
// sent.
engine::Task<> CloudAppManager::SendWhenAvailable(std::string eventName, std::vector<Parameter> parameters) {
    bool available = co_await IsAvailableAsync();
    if (!available) co_return;
    Platform::Cloud().LogEvent(std::move(eventName), std::move(parameters));
}

} // namespace framework
