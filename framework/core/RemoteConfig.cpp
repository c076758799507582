/*
 * Waits for the cloud app to be available, fetches and activates the remote values, then follows
 * live updates. Initialize starts this as a detached task. Two flags tell its state:
 * _hasActiveConfig opens the getters after the first activation, while _isReady is also set when
 * the fetch failed or the app was unavailable, so being ready does not mean that values exist.
 */
#include "framework/core/RemoteConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/platform/Platform.h"

namespace framework {

using engine::Debug;
using engine::platform::ConfigUpdate;
using engine::platform::ConfigValue;
using engine::platform::Platform;

namespace {
// The service itself: the instance behind the platform's slot at the time of the call.
engine::platform::RemoteConfigInstance& Service() {
    return Platform::Cloud().RemoteConfig();
}
} // namespace

RemoteConfig::~RemoteConfig() {
    _lifetime.End();
}

void RemoteConfig::Initialize(std::weak_ptr<CloudAppManager> cloudApp) {
    // The member stays weak, so the manager does not keep the cloud app alive. The pointer locked
    // below does so while the coroutine needs it; if the app is already gone, no fetch starts.
    _cloudApp = cloudApp;
    std::shared_ptr<CloudAppManager> found = cloudApp.lock();
    if (!found) return;
    UpdateRemoteConfigAsync(std::move(found)).Forget();
}

engine::Task<> RemoteConfig::UpdateRemoteConfigAsync(std::shared_ptr<CloudAppManager> cloudApp) {
    bool canceled = false;
    // Nobody awaits this task, so failures are dealt with here. The specific handlers stand before
    // the general one, which would otherwise take a cancellation derived from std::exception and
    // log it as a failed fetch.
    try {
        engine::Task<> attempt = FetchAndActivate(std::move(cloudApp));
        co_await attempt;
    } catch (const engine::OperationCanceled&) {
        canceled = true;
    } catch (const engine::platform::PlatformError& e) {
        _errorCode = e.Code();
        _errorMessage = e.Message();
        Debug::LogError(
            engine::Format("Remote config: the fetch failed with code {0}: {1}", e.Code(), e.Message()));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Remote config: the fetch failed: ") + e.what());
    }
    // Returning before the write below means that a cancelled run changes no member.
    if (canceled) co_return; // the manager is going
    _isReady = true;
}

engine::Task<> RemoteConfig::FetchAndActivate(std::shared_ptr<CloudAppManager> cloudApp) {
    engine::Task<bool> availability = cloudApp->IsAvailableAsync().WithCancellation(_lifetime.Token());
    bool available = co_await availability;
    // Stops before the service is used if the lifetime ended by the time the answer came.
    _lifetime.Token().ThrowIfCancellationRequested();
    // Unavailable: the dependency check has logged why; ready without values.
    if (!available) co_return;

    // The fetch has to finish first, since activation is what puts the fetched values in force.
    engine::Task<> fetch = Service().FetchAsync(0).WithCancellation(_lifetime.Token());
    co_await fetch;
    engine::Task<bool> activate = Service().ActivateAsync().WithCancellation(_lifetime.Token());
    co_await activate; // whether anything was new does not matter here

    // The handler captures this, so the subscription held in _liveUpdates must not outlive the
    // manager.
    _liveUpdates =
        Service().OnConfigUpdated.Add([this](const ConfigUpdate& update) { OnConfigUpdated(update); });
    // Set last: an exception in any earlier step leaves it false, and the getters keep returning
    // nullopt.
    _hasActiveConfig = true;
}

void RemoteConfig::OnConfigUpdated(const ConfigUpdate& update) {
    if (update.Error) {
        Debug::Log(engine::Format("Remote config: a live update failed: {0}", update.Error->what()));
        return;
    }
    // Nothing waits for this activation, so a getter called right after the update may still see
    // the old value.
    Service().ActivateAsync().Forget();
}

// The typed getters below all read through here, so before the first activation they return
// nullopt without asking the service.
std::optional<ConfigValue> RemoteConfig::ActiveValue(std::string_view key) const {
    if (!_hasActiveConfig) return std::nullopt;
    return Service().GetValue(key);
}

bool RemoteConfig::HasKey(std::string_view key) const {
    if (!_hasActiveConfig) return false;
    // The match is exact and case-sensitive, and the cost grows with the number of keys.
    for (const std::string& k : Service().Keys()) {
        if (k == key) return true;
    }
    return false;
}

std::optional<std::string> RemoteConfig::GetString(std::string_view key) const {
    auto v = ActiveValue(key);
    if (!v) return std::nullopt;
    // The conversion belongs to the value itself. An exception from it would reach the caller,
    // here and in the getters below.
    return v->AsString();
}

std::optional<bool> RemoteConfig::GetBool(std::string_view key) const {
    auto v = ActiveValue(key);
    if (!v) return std::nullopt;
    return v->AsBool();
}

std::optional<int64_t> RemoteConfig::GetLong(std::string_view key) const {
    auto v = ActiveValue(key);
    if (!v) return std::nullopt;
    return v->AsLong();
}

std::optional<double> RemoteConfig::GetDouble(std::string_view key) const {
    auto v = ActiveValue(key);
    if (!v) return std::nullopt;
    return v->AsDouble();
}

std::optional<std::vector<std::byte>> RemoteConfig::GetByteArray(std::string_view key) const {
    auto v = ActiveValue(key);
    if (!v) return std::nullopt;
    return v->AsBytes();
}

} // namespace framework
