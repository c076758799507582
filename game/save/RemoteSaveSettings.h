#pragma once
// The remote-configuration values that the saved progress reads while it loads (the stage
// count of a world board, the vibration switch of a fresh install). The game's remote
// configuration publishes itself here at start-up; without it the loaders keep their own
// defaults.

#include <cstdint>
#include <memory>

namespace game {

class IRemoteSaveSettings {
public:
    virtual ~IRemoteSaveSettings() = default;
    virtual int32_t StagesPerWorld() const = 0;
    virtual bool DefaultVibrationEnabled() const = 0;
};

class RemoteSaveSettings {
public:
    // Null while nothing is published.
    static std::shared_ptr<const IRemoteSaveSettings> Get();
    static void Set(std::shared_ptr<const IRemoteSaveSettings> settings);
    // Withdraws settings when they are the ones published.
    static void Clear(const IRemoteSaveSettings* settings);
    static void ResetForTests();
};

} // namespace game
