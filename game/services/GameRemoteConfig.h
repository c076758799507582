#pragma once
// The game's remotely tunable settings: each getter answers the value the remote service
// delivered for its key, or the built-in default of that key. Created by the application
// manager after the master tables have loaded; every read asks the service again.
//
// Integer settings are narrowed to 32 bits with saturation, so an out-of-range remote value
// selects no master row and the reader takes its own fallback.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/OrderedMap.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/services/RemoteValueSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace game {

class GameRemoteConfig final : public IRemoteSaveSettings {
public:
    using DefaultValue = std::variant<bool, int64_t, std::string>;

    GameRemoteConfig() = default;

    // The start-up's form: waits for the framework's context and reads through its
    // remote-configuration manager (none when the context has no such manager).
    engine::Task<> InitializeAsync(engine::CancellationToken ct);
    // Takes the service (null: none, every setting answers its default) and builds the
    // defaults; the body-size default comes from the first PlayerSettingsMaster row when the
    // master manager holds that table (which must then have a row).
    engine::Task<> InitializeAsync(engine::CancellationToken ct,
                                   std::shared_ptr<const IRemoteValueSource> source);

    int32_t InterstitialAdSettingId() const;
    bool UseInterstitialIntervalOverride() const;
    bool InterstitialCountdownSwitchValue() const;
    // True without a game remote configuration.
    static bool InterstitialCountdownSwitch(const GameRemoteConfig* config);
    int32_t CleanSweepSettingId() const;
    int32_t ReviewSettingPattern() const;
    int32_t EnemySpawnPattern() const;
    bool IsEnemyEnabled() const;
    int32_t BoostItemPattern() const;
    int32_t TalentTableType() const;
    // The text setting as a number; 1.0 when it is not a finite positive number.
    float BodySizeBaseValue() const;
    int32_t StagesPerWorld() const override;
    bool DefaultVibrationEnabled() const override;
    bool BoostWithoutAd() const;
    bool NetworkCheckEnabled() const;
    std::string AnalyticsLabel() const;
    std::string ForceUpdateVersion() const;

    // True without a service, so the start-up goes on with the defaults.
    bool IsReady() const;
    bool IsValid() const;
    int32_t ErrorCode() const;
    std::string ErrorMessage() const;

    const engine::OrderedMap<std::string, DefaultValue>& Defaults() const { return _defaults; }
    const IRemoteValueSource* Source() const { return _source.get(); }

private:
    bool HasRemoteKey(std::string_view key) const;
    bool ReadBool(const std::string& key) const;
    int64_t ReadLong(const std::string& key) const;
    int32_t ReadInt(const std::string& key) const;
    std::string ReadString(const std::string& key) const;
    const DefaultValue& DefaultOf(const std::string& key) const;

    std::shared_ptr<const IRemoteValueSource> _source;
    engine::OrderedMap<std::string, DefaultValue> _defaults;
};

} // namespace game
