#pragma once
// Makes one game remote configuration the one the rest of the game reads: the saved progress
// through RemoteSaveSettings (the stage count of a world board, the vibration switch of a
// fresh install) and scene components and analytics through AppServices. Publish it once
// the configuration's InitializeAsync has completed and before any user data loads; both
// slots are withdrawn when the publication goes, each only while it still holds this
// configuration. Main thread only.
#include <memory>

namespace game {

class GameRemoteConfig;

class RemoteConfigPublication {
public:
    // engine::NullReferenceError for a null configuration.
    explicit RemoteConfigPublication(std::shared_ptr<const GameRemoteConfig> config);
    ~RemoteConfigPublication();
    RemoteConfigPublication(const RemoteConfigPublication&) = delete;
    RemoteConfigPublication& operator=(const RemoteConfigPublication&) = delete;

    const GameRemoteConfig& Config() const { return *_config; }

private:
    std::shared_ptr<const GameRemoteConfig> _config;
};

} // namespace game
