#pragma once
// The remote-configuration service as the game's settings read it: typed values by key and
// the state of the start-up fetch. FrameworkRemoteValueSource serves it from the framework's
// remote-configuration manager; tests give a scripted one.

#include "framework/core/RemoteConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class IRemoteValueSource {
public:
    virtual ~IRemoteValueSource() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::optional<bool> GetBool(std::string_view key) const = 0;
    virtual std::optional<int64_t> GetLong(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsValid() const = 0;
    virtual int32_t GetErrorCode() const = 0;
    virtual std::optional<std::string> GetErrorMessage() const = 0;
};

class FrameworkRemoteValueSource final : public IRemoteValueSource {
public:
    // A source over no manager answers like a service that is not available.
    explicit FrameworkRemoteValueSource(std::shared_ptr<const framework::RemoteConfig> config)
        : _config(std::move(config)) {}
    // Over the context's manager, which lives for the whole run: not owned.
    explicit FrameworkRemoteValueSource(const framework::RemoteConfig* contextManager)
        : _config(contextManager, [](const framework::RemoteConfig*) {}) {}

    bool HasKey(std::string_view key) const override { return _config && _config->HasKey(key); }
    std::optional<bool> GetBool(std::string_view key) const override {
        return _config ? _config->GetBool(key) : std::nullopt;
    }
    std::optional<int64_t> GetLong(std::string_view key) const override {
        return _config ? _config->GetLong(key) : std::nullopt;
    }
    std::optional<std::string> GetString(std::string_view key) const override {
        return _config ? _config->GetString(key) : std::nullopt;
    }
    bool IsReady() const override { return _config && _config->IsReady(); }
    bool IsValid() const override { return _config && _config->IsValid(); }
    int32_t GetErrorCode() const override { return _config ? _config->GetErrorCode() : 0; }
    std::optional<std::string> GetErrorMessage() const override {
        if (!_config) return std::nullopt;
        return _config->GetErrorMessage();
    }

private:
    std::shared_ptr<const framework::RemoteConfig> _config;
};

} // namespace game
