/*
 * Start-up is a handshake over one flag: the load completion places the settings object and sets
 * the flag, and Initialize polls that flag before it touches the service. LoadSettingsObject
 * therefore has to be called for Initialize to get past its wait. Sending events is independent of
 * both and goes straight to the service.
 */
#include "framework/core/AnalyticsTracker.h"

#include "engine/assets/Assets.h"
#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

namespace framework {

using engine::Debug;
using engine::platform::Platform;

AnalyticsTracker::~AnalyticsTracker() {
    _lifetime.End();
    _alive.reset();
}

void AnalyticsTracker::RegisterSettingsObject() {
    engine::AssetRegistry::RegisterPrefab(std::string(SettingsObjectAddress), [](engine::Transform* parent) {
        return engine::GameObject::Create("AnalyticsSettings", parent);
    });
}

void AnalyticsTracker::LoadSettingsObject() {
    // Registration has to precede the load, which looks the template up by this address.
    if (!engine::AssetRegistry::IsRegistered(SettingsObjectAddress)) RegisterSettingsObject();
    auto handle = engine::Assets::LoadAssetAsync<engine::Prefab>(SettingsObjectAddress);
    // The completion captures this, so it also carries a weak reference that expires with the
    // tracker; it is tested before any member is touched.
    std::weak_ptr<int> alive = _alive;
    _settingsLoad = handle.Completed().Add(
        [this, alive](const engine::AsyncOperationHandle<std::shared_ptr<const engine::Prefab>>& h) {
            if (alive.expired()) return;
            if (h.Status() != engine::AsyncOperationStatus::Succeeded || !h.Result()) {
                // The load logged its own cause; this says what it means.
                Debug::LogError(
                    "Analytics: the settings object could not be loaded; analytics will not start");
                return;
            }
            engine::Object::Instantiate(*h.Result());
            // Released only after the instance is made, because the template is read through this
            // handle.
            engine::Assets::Release(h); // the instance stays
            // Set last, so a waiting Initialize never resumes before the object is in the scene.
            // On failure it stays false.
            _settingsObjectReady = true;
        });
}

engine::Task<> AnalyticsTracker::Initialize(engine::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Either source ends the wait: the caller's token or the tracker's own end.
    auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource(ct, _lifetime.Token());
    engine::Task<> wait = engine::WaitUntil([this] { return _settingsObjectReady; }, linked.Token());
    co_await wait;
    Platform::Analytics().Initialize();
    Platform::Analytics().StartAdRevenueIntegration(Platform::Ads());
}

void AnalyticsTracker::SendEvent(std::string eventName, std::string key, std::string value) {
    engine::OrderedMap<std::string, std::string> fields;
    fields.Set(std::move(key), std::move(value));
    Platform::Analytics().NewDesignEvent(std::move(eventName), fields, false);
}

void AnalyticsTracker::SendEvent(std::string eventName,
                                 const engine::OrderedMap<std::string, std::string>& data) {
    engine::OrderedMap<std::string, std::string> fields;
    for (const auto& [key, value] : data)
        fields.Set(key, value);
    Platform::Analytics().NewDesignEvent(std::move(eventName), fields, false);
}

} // namespace framework
