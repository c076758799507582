#pragma once
// Managers that host the framework's plain service objects (cloud app platform, remote
// configuration, analytics remote values, network and performance monitors, mediation), so
// the context can build them from the project settings' list. Each is filed under its
// service's type, and GetManager of that type yields the service object itself.
//
// The cloud app manager and the performance monitor are shared, since other services keep
// weak references to them.

#include "framework/core/AnalyticsRemoteConfig.h"
#include "framework/core/CloudAppManager.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/MediationManager.h"
#include "framework/core/NetworkManager.h"
#include "framework/core/PerformanceMonitor.h"
#include "framework/core/RemoteConfig.h"

#include <memory>

namespace framework {

class ProjectSettings;

class CloudAppManagerHost final : public ManagerBase {
public:
    CloudAppManagerHost() : _service(std::make_shared<CloudAppManager>()) {}
    std::vector<ManagerType> GetInstanceTypes() override {
        return {ManagerType::Of<CloudAppManager>(_service.get())};
    }
    void Initialize(Context&) override { _service->Initialize(); }
    const std::shared_ptr<CloudAppManager>& Shared() const { return _service; }

private:
    std::shared_ptr<CloudAppManager> _service;
};

class RemoteConfigHost final : public ManagerBase {
public:
    std::vector<ManagerType> GetInstanceTypes() override {
        return {ManagerType::Of<RemoteConfig>(&_service)};
    }
    void Initialize(Context& context) override;

private:
    RemoteConfig _service;
};

class AnalyticsRemoteConfigHost final : public ManagerBase {
public:
    std::vector<ManagerType> GetInstanceTypes() override {
        return {ManagerType::Of<AnalyticsRemoteConfig>(&_service)};
    }
    void Initialize(Context&) override { _service.Initialize(); }

private:
    AnalyticsRemoteConfig _service;
};

class NetworkManagerHost final : public ManagerBase {
public:
    std::vector<ManagerType> GetInstanceTypes() override {
        return {ManagerType::Of<NetworkManager>(&_service)};
    }
    void Initialize(Context&) override { _service.Initialize(); }

private:
    NetworkManager _service;
};

class PerformanceMonitorHost final : public ManagerBase {
public:
    PerformanceMonitorHost() : _service(std::make_shared<PerformanceMonitor>()) {}
    std::vector<ManagerType> GetInstanceTypes() override {
        return {ManagerType::Of<PerformanceMonitor>(_service.get())};
    }
    void Initialize(Context&) override { _service->Initialize(); }
    const std::shared_ptr<PerformanceMonitor>& Shared() const { return _service; }

private:
    std::shared_ptr<PerformanceMonitor> _service;
};

class MediationManagerHost final : public ManagerBase {
public:
    std::vector<ManagerType> GetInstanceTypes() override;
    // Starts the mediation manager's start-up.
    void Initialize(Context& context) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    static MediationSettings SettingsFrom(const ProjectSettings& settings);

protected:
    // Makes the mediation manager from the project settings when the template is built, so
    // that it exists when the registry asks for the declared types.
    void Awake() override;

private:
    std::unique_ptr<MediationManager> _service;
};

// The shared services of a context, when it lists them.
std::shared_ptr<CloudAppManager> SharedCloudAppManager(const Context& context);
std::shared_ptr<PerformanceMonitor> SharedPerformanceMonitor(const Context& context);

} // namespace framework
