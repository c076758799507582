/*
 * Answers each setting from a remote source when that source has the key and can give the value in
 * the wanted type, and otherwise from a table of built-in defaults. InitializeAsync takes the
 * source and fills the table, and it must finish before a setting is read. The public getters only
 * pair a key with a typed reader: ReadBool, ReadInt (over ReadLong) or ReadString. All readers
 * share HasRemoteKey and DefaultOf, so a new setting needs a key, a default of the matching type
 * and a getter.
 */
#include "game/services/GameRemoteConfig.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "framework/core/Context.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/RemoteDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// The keys, in the order their defaults are added.
constexpr auto kAnalyticsLabelKey = Hide("analytics_label");                         // 1
constexpr auto kForceUpdateVersionKey = Hide("force_update_version");                // 2
constexpr auto kBodySizeBaseValueKey = Hide("body_size_base_value");                 // 3, and 20
constexpr auto kTalentTableTypeKey = Hide("talent_table_type");                      // 4
constexpr auto kSpareTextKey = Hide("spare_text");                                   // 5
constexpr auto kUseIntervalOverrideKey = Hide("use_interstitial_interval_override"); // 6
constexpr auto kEnemySpawnPatternKey = Hide("enemy_spawn_pattern");                  // 7
constexpr auto kBoostItemPatternKey = Hide("boost_item_pattern");                    // 8
constexpr auto kInterstitialSettingKey = Hide("interstitial_ad_setting_id");         // 9
constexpr auto kBoostWithoutAdKey = Hide("boost_without_ad");                        // 10
constexpr auto kCountdownSwitchKey = Hide("interstitial_countdown_switch");          // 11
constexpr auto kCleanSweepSettingKey = Hide("clean_sweep_setting_id");               // 12
constexpr auto kEnemyEnabledKey = Hide("is_enemy_enabled");                          // 13
constexpr auto kDefaultVibrationKey = Hide("default_vibration_enabled");             // 14
constexpr auto kNetworkCheckKey = Hide("network_check_enabled");                     // 15
constexpr auto kSpareSwitchKey = Hide("spare_switch");                               // 16
constexpr auto kReviewSettingKey = Hide("review_setting_pattern");                   // 17
constexpr auto kStagesPerWorldKey = Hide("stages_per_world");                        // 18
constexpr auto kSpareSwitch2Key = Hide("spare_switch_2");                            // 19

constexpr auto kAnalyticsLabelDefault = Hide("default");
// Kept as text, like the format below, because BodySizeBaseValue reads this setting through
// ReadString and parses it itself.
constexpr auto kBodySizeDefault = Hide("1");
constexpr auto kBodySizeFormat = Hide("{0}");
constexpr auto kNoDefaultError = Hide("GameRemoteConfig: no default for key ");
constexpr auto kWrongTypeError = Hide("GameRemoteConfig: the default of this key has another type: ");

// Clamps instead of casting, because a cast would wrap: 4294967297 would turn into 1, a plausible
// id, while here it becomes 2147483647. In the same way -3000000000 becomes -2147483648.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

engine::Task<> GameRemoteConfig::InitializeAsync(engine::CancellationToken ct) {
    engine::Task<framework::Context*> published = framework::Context::GetContextAsync().WithCancellation(ct);
    framework::Context* context = co_await published;
    std::shared_ptr<const IRemoteValueSource> source;
    // A missing context and a context without a remote configuration both leave the source null,
    // which the other overload accepts as "defaults only", so start-up does not fail here.
    if (context != nullptr && context->RemoteConfig() != nullptr)
        source = std::make_shared<FrameworkRemoteValueSource>(
            static_cast<const framework::RemoteConfig*>(context->RemoteConfig()));
    engine::Task<> setup = InitializeAsync(ct, std::move(source));
    co_await setup;
}

engine::Task<> GameRemoteConfig::InitializeAsync(engine::CancellationToken ct,
                                                 std::shared_ptr<const IRemoteValueSource> source) {
    // Checked before any member changes, so a call that is already cancelled leaves the earlier
    // source and defaults as they were.
    ct.ThrowIfCancellationRequested();
    _source = std::move(source);
    // From here until the last Set the table is incomplete. Before the first initialization it is
    // empty, and a getter then throws KeyNotFoundError even though IsReady answers true for the
    // null source.
    _defaults.Clear();
    // The type stored here must be the one the getter reads: bool for ReadBool, int64_t for
    // ReadInt, std::string for ReadString. A bool stored under the talent table key, for example,
    // would make TalentTableType throw InvalidCastError whenever the remote source gives no value.
    _defaults.Set(kAnalyticsLabelKey.Reveal(), kAnalyticsLabelDefault.Reveal());
    _defaults.Set(kForceUpdateVersionKey.Reveal(), std::string());
    _defaults.Set(kBodySizeBaseValueKey.Reveal(), kBodySizeDefault.Reveal());
    _defaults.Set(kTalentTableTypeKey.Reveal(), RemoteDefaults::TalentTableType);
    _defaults.Set(kSpareTextKey.Reveal(), std::string());
    _defaults.Set(kUseIntervalOverrideKey.Reveal(), RemoteDefaults::UseInterstitialIntervalOverride);
    _defaults.Set(kEnemySpawnPatternKey.Reveal(), RemoteDefaults::EnemySpawnPattern);
    _defaults.Set(kBoostItemPatternKey.Reveal(), RemoteDefaults::BoostItemPattern);
    _defaults.Set(kInterstitialSettingKey.Reveal(), RemoteDefaults::InterstitialAdSettingId);
    _defaults.Set(kBoostWithoutAdKey.Reveal(), RemoteDefaults::BoostWithoutAd);
    _defaults.Set(kCountdownSwitchKey.Reveal(), RemoteDefaults::InterstitialCountdownSwitch);
    _defaults.Set(kCleanSweepSettingKey.Reveal(), RemoteDefaults::CleanSweepSettingId);
    _defaults.Set(kEnemyEnabledKey.Reveal(), RemoteDefaults::IsEnemyEnabled);
    _defaults.Set(kDefaultVibrationKey.Reveal(), RemoteDefaults::DefaultVibrationEnabled);
    _defaults.Set(kNetworkCheckKey.Reveal(), RemoteDefaults::NetworkCheckEnabled);
    _defaults.Set(kSpareSwitchKey.Reveal(), RemoteDefaults::SpareSwitch);
    _defaults.Set(kReviewSettingKey.Reveal(), RemoteDefaults::ReviewSettingPattern);
    _defaults.Set(kStagesPerWorldKey.Reveal(), RemoteDefaults::StagesPerWorld);
    _defaults.Set(kSpareSwitch2Key.Reveal(), RemoteDefaults::SpareSwitch2);

    // Looked up once, during initialization, so the master tables must be loaded by then; a table
    // that arrives later does not change the default.
    const MasterManager* masters = MasterManagerAccess::Get();
    if (masters != nullptr && masters->PlayerSettings() != nullptr) {
        const PlayerSettingsMasterRow& first =
            engine::Deref(masters->PlayerSettings()->GetRow(0), "PlayerSettingsMaster row 0");
        // Must come after the Set of the plain "1" above, which it replaces. Without a master
        // manager or its player settings table, that "1" stays. A BaseSize of 2 is stored as the
        // text "2" and parsed again on each read.
        _defaults.Set(kBodySizeBaseValueKey.Reveal(),
                      engine::Format(kBodySizeFormat.Reveal(), first.BaseSize));
    }
    // The body awaits nothing, so this statement is what makes the function a coroutine; without
    // it the function would have to return a Task object itself.
    co_return;
}

int32_t GameRemoteConfig::InterstitialAdSettingId() const {
    return ReadInt(kInterstitialSettingKey.Reveal());
}
bool GameRemoteConfig::UseInterstitialIntervalOverride() const {
    return ReadBool(kUseIntervalOverrideKey.Reveal());
}
bool GameRemoteConfig::InterstitialCountdownSwitchValue() const {
    return ReadBool(kCountdownSwitchKey.Reveal());
}
bool GameRemoteConfig::InterstitialCountdownSwitch(const GameRemoteConfig* config) {
    return config == nullptr || config->InterstitialCountdownSwitchValue();
}
int32_t GameRemoteConfig::CleanSweepSettingId() const {
    return ReadInt(kCleanSweepSettingKey.Reveal());
}
int32_t GameRemoteConfig::ReviewSettingPattern() const {
    return ReadInt(kReviewSettingKey.Reveal());
}
int32_t GameRemoteConfig::EnemySpawnPattern() const {
    return ReadInt(kEnemySpawnPatternKey.Reveal());
}
bool GameRemoteConfig::IsEnemyEnabled() const {
    return ReadBool(kEnemyEnabledKey.Reveal());
}
int32_t GameRemoteConfig::BoostItemPattern() const {
    return ReadInt(kBoostItemPatternKey.Reveal());
}
int32_t GameRemoteConfig::TalentTableType() const {
    return ReadInt(kTalentTableTypeKey.Reveal());
}

// ReadString has already chosen between the remote text and the default before the parse. A
// delivered "1.5" gives 1.5, but a delivered "0" or "-2" gives 1.0 and not the size from the
// master row.
float GameRemoteConfig::BodySizeBaseValue() const {
    float value = 0;
    // A NaN, an infinity or a size of 0 or less would break the slime's body, so it reads as
    // a text that does not parse.
    if (!engine::TryParseFloat(ReadString(kBodySizeBaseValueKey.Reveal()), value) || !std::isfinite(value) ||
        value <= 0) {
        return 1.0f;
    }
    return value;
}

int32_t GameRemoteConfig::StagesPerWorld() const {
    return ReadInt(kStagesPerWorldKey.Reveal());
}
bool GameRemoteConfig::DefaultVibrationEnabled() const {
    return ReadBool(kDefaultVibrationKey.Reveal());
}
bool GameRemoteConfig::BoostWithoutAd() const {
    return ReadBool(kBoostWithoutAdKey.Reveal());
}
bool GameRemoteConfig::NetworkCheckEnabled() const {
    return ReadBool(kNetworkCheckKey.Reveal());
}
std::string GameRemoteConfig::AnalyticsLabel() const {
    return ReadString(kAnalyticsLabelKey.Reveal());
}
std::string GameRemoteConfig::ForceUpdateVersion() const {
    return ReadString(kForceUpdateVersionKey.Reveal());
}

// A null source counts as ready because there is nothing to wait for, whereas IsValid answers
// false for it. Code that needs to know whether remote values are in use has to ask IsValid.
bool GameRemoteConfig::IsReady() const {
    return _source == nullptr || _source->IsReady();
}
bool GameRemoteConfig::IsValid() const {
    return _source != nullptr && _source->IsValid();
}
// 0 is also the answer without a source, so it does not show by itself that a source exists.
int32_t GameRemoteConfig::ErrorCode() const {
    return _source != nullptr ? _source->GetErrorCode() : 0;
}
std::string GameRemoteConfig::ErrorMessage() const {
    if (_source == nullptr) return {};
    return _source->GetErrorMessage().value_or(std::string());
}

// Guards the source pointer for the three typed readers: they use _source without a null check of
// their own because true here implies that it is set.
bool GameRemoteConfig::HasRemoteKey(std::string_view key) const {
    return _source != nullptr && _source->HasKey(key);
}

// Falls back in two cases: the source lacks the key, or it has the key but returns no bool for it.
// The type of the default is checked only on that path, so a mismatched default stays unnoticed
// for as long as the remote source supplies the value.
bool GameRemoteConfig::ReadBool(const std::string& key) const {
    if (HasRemoteKey(key)) {
        if (const auto value = _source->GetBool(key)) return *value;
    }
    const DefaultValue& fallback = DefaultOf(key);
    if (const bool* value = std::get_if<bool>(&fallback)) return *value;
    throw engine::InvalidCastError(kWrongTypeError.Reveal() + key);
}

// Works in 64 bits, as the defaults are stored, and leaves the narrowing to ReadInt, so remote
// values and defaults are saturated alike.
int64_t GameRemoteConfig::ReadLong(const std::string& key) const {
    if (HasRemoteKey(key)) {
        if (const auto value = _source->GetLong(key)) return *value;
    }
    const DefaultValue& fallback = DefaultOf(key);
    if (const int64_t* value = std::get_if<int64_t>(&fallback)) return *value;
    throw engine::InvalidCastError(kWrongTypeError.Reveal() + key);
}

int32_t GameRemoteConfig::ReadInt(const std::string& key) const {
    return Saturate(ReadLong(key));
}

std::string GameRemoteConfig::ReadString(const std::string& key) const {
    if (HasRemoteKey(key)) {
        if (auto value = _source->GetString(key)) return *std::move(value);
    }
    const DefaultValue& fallback = DefaultOf(key);
    if (const std::string* value = std::get_if<std::string>(&fallback)) return *value;
    throw engine::InvalidCastError(kWrongTypeError.Reveal() + key);
}

// Returns a reference into _defaults, which the readers copy from at once; it must not be kept
// across another InitializeAsync, which clears the table. A key without a default is a programming
// error and throws rather than yielding a made-up value.
const GameRemoteConfig::DefaultValue& GameRemoteConfig::DefaultOf(const std::string& key) const {
    const DefaultValue* value = _defaults.Find(key);
    if (value == nullptr) throw engine::KeyNotFoundError(kNoDefaultError.Reveal() + key);
    return *value;
}

} // namespace game
