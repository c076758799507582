/*
 * Places one configuration in two global slots on construction and withdraws it on destruction;
 * the null check precedes both writes, so a throw leaves them unchanged.
 */
#include "game/services/RemoteConfigPublication.h"

#include "engine/core/Errors.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"

namespace game {

RemoteConfigPublication::RemoteConfigPublication(std::shared_ptr<const GameRemoteConfig> config)
    : _config(std::move(config)) {
    if (!_config)
        throw engine::NullReferenceError("RemoteConfigPublication: no remote configuration to publish");
    RemoteSaveSettings::Set(_config);
    // This slot gets a raw pointer; _config keeps the object alive until the destructor has
    // cleared it.
    AppServices::SetRemoteConfig(_config.get());
}

RemoteConfigPublication::~RemoteConfigPublication() {
    RemoteSaveSettings::Clear(_config.get());
    if (AppServices::RemoteConfig() == _config.get()) AppServices::SetRemoteConfig(nullptr);
}

} // namespace game
