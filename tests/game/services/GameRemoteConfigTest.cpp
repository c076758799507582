/*
 * Checks how a setting is resolved: the source is asked on every read, a value of the matching
 * type wins, and otherwise the default built by InitializeAsync is used. Tests hand in a scripted
 * source, no source, or the framework's own remote configuration behind an adapter, then read the
 * typed getters. Master tables supply one default and are published through a static holder, so
 * the fixture clears shared state around each test. The last test follows a remote stage count
 * into newly loaded save data.
 */
#include "game/services/GameRemoteConfig.h"

#include "engine/core/Errors.h"
#include "engine/platform/CloudPlatform.h"
#include "framework/core/CloudAppManager.h"
#include "framework/core/RemoteConfig.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterContentCheck.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/save/StageProgressData.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>

namespace {

using game::GameRemoteConfig;

// A service that holds exactly the values given to it, typed as given.
class ScriptedSource final : public game::IRemoteValueSource {
public:
    // keysWithoutValue makes a key count as present while the three typed getters still return
    // nothing, which lets a test separate having a key from having a usable value.
    bool HasKey(std::string_view key) const override {
        const std::string k(key);
        return bools.count(k) + longs.count(k) + strings.count(k) + keysWithoutValue.count(k) > 0;
    }
    std::optional<bool> GetBool(std::string_view key) const override { return Find(bools, key); }
    std::optional<int64_t> GetLong(std::string_view key) const override { return Find(longs, key); }
    std::optional<std::string> GetString(std::string_view key) const override { return Find(strings, key); }
    bool IsReady() const override { return ready; }
    bool IsValid() const override { return valid; }
    int32_t GetErrorCode() const override { return errorCode; }
    std::optional<std::string> GetErrorMessage() const override { return errorMessage; }

    std::map<std::string, bool> bools;
    std::map<std::string, int64_t> longs;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> keysWithoutValue;
    // Starts false, yet the tests still read remote values, so a setting does not wait for
    // readiness.
    bool ready = false;
    bool valid = true;
    int32_t errorCode = 0;
    std::optional<std::string> errorMessage;

private:
    template <class V>
    static std::optional<V> Find(const std::map<std::string, V>& values, std::string_view key) {
        const auto it = values.find(std::string(key));
        return it != values.end() ? std::optional<V>(it->second) : std::nullopt;
    }
};

class GameRemoteConfigTest : public platform_testing::PlatformFixture {
protected:
    // These statics outlive a test object. Master tables left over from another test would change
    // the body-size default, so they are cleared both before and after.
    GameRemoteConfigTest() { ResetShared(); }
    ~GameRemoteConfigTest() override { ResetShared(); }
    static void ResetShared() {
        game::MasterManagerAccess::ResetForTests();
        game::RemoteSaveSettings::ResetForTests();
        framework::SaveStore::ResetForTests();
    }

    // The ASSERTs leave only this helper, not the calling test, which carries on after a failure
    // here.
    void Initialize(std::shared_ptr<const game::IRemoteValueSource> source) {
        engine::Task<> task = config.InitializeAsync({}, std::move(source));
        ASSERT_TRUE(RunUntilDone(task));
        ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    }
    // The test keeps the same object that the config reads, so changing its maps after Initialize
    // shows up in later reads.
    std::shared_ptr<ScriptedSource> Scripted() {
        source = std::make_shared<ScriptedSource>();
        return source;
    }
    // Must run before Initialize for the table to supply the body-size default, because
    // InitializeAsync builds the defaults. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value.
    std::shared_ptr<game::MasterManager> LoadShippedMasters() {
        auto masters = std::make_shared<game::MasterManager>();
        engine::Task<> task = masters->LoadAsync({});
        EXPECT_TRUE(RunUntilDone(task));
        EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
        game::MasterManagerAccess::Set(masters);
        return masters;
    }

    GameRemoteConfig config;
    std::shared_ptr<ScriptedSource> source;
};

// Body size is left out because its default depends on whether master tables are loaded.
void ExpectDefaults(const GameRemoteConfig& config) {
    EXPECT_EQ(config.InterstitialAdSettingId(), 1);
    EXPECT_FALSE(config.UseInterstitialIntervalOverride());
    EXPECT_TRUE(config.InterstitialCountdownSwitchValue());
    EXPECT_EQ(config.CleanSweepSettingId(), 1);
    EXPECT_EQ(config.ReviewSettingPattern(), 1);
    EXPECT_EQ(config.EnemySpawnPattern(), 5);
    EXPECT_TRUE(config.IsEnemyEnabled());
    EXPECT_EQ(config.BoostItemPattern(), 2);
    EXPECT_EQ(config.TalentTableType(), 0);
    EXPECT_EQ(config.StagesPerWorld(), 3);
    EXPECT_TRUE(config.DefaultVibrationEnabled());
    EXPECT_FALSE(config.BoostWithoutAd());
    EXPECT_TRUE(config.NetworkCheckEnabled());
    EXPECT_EQ(config.AnalyticsLabel(), "default");
    EXPECT_EQ(config.ForceUpdateVersion(), "") << "never forces an update";
}

TEST_F(GameRemoteConfigTest, WithoutAServiceEverySettingIsItsDefaultAndStartUpGoesOn) {
    Initialize(nullptr);
    ExpectDefaults(config);
    EXPECT_EQ(config.BodySizeBaseValue(), 1.0f);
    EXPECT_EQ(config.Defaults().Count(), 19) << "no master manager: no entry 20";
    EXPECT_TRUE(config.IsReady());
    EXPECT_FALSE(config.IsValid());
    EXPECT_EQ(config.ErrorCode(), 0);
    EXPECT_EQ(config.ErrorMessage(), "");
    EXPECT_TRUE(GameRemoteConfig::InterstitialCountdownSwitch(nullptr));
}

// The master content check selects rows with the settings the game starts with.
TEST_F(GameRemoteConfigTest, TheMasterCheckSelectsRowsWithTheseDefaults) {
    Initialize(nullptr);
    // The content check carries these five settings separately, so changing a default on one side
    // alone fails here.
    const game::MasterCheckDefaults check;
    EXPECT_EQ(check.CleanSweepSettingId, config.CleanSweepSettingId());
    EXPECT_EQ(check.InterstitialAdSettingId, config.InterstitialAdSettingId());
    EXPECT_EQ(check.ReviewSettingPattern, config.ReviewSettingPattern());
    EXPECT_EQ(check.TalentTableType, config.TalentTableType());
    EXPECT_EQ(check.StagesPerWorld, config.StagesPerWorld());
}

TEST_F(GameRemoteConfigTest, TheBodySizeDefaultComesFromThePlayerSettingsTable) {
    const auto masters = LoadShippedMasters();
    Initialize(nullptr);
    EXPECT_EQ(config.Defaults().Count(), 19) << "entry 20 replaces the body-size entry";
    // Compared with the loaded row rather than a literal, so editing the shipped table does not
    // break the test.
    EXPECT_FLOAT_EQ(config.BodySizeBaseValue(), masters->PlayerSettings()->GetRow(0)->BaseSize);
}

TEST_F(GameRemoteConfigTest, ARemoteValueOfTheRightTypeWinsAndAnythingElseTakesTheDefault) {
    auto remote = Scripted();
    remote->longs["stages_per_world"] = 0; // the type's zero value still wins
    remote->bools["is_enemy_enabled"] = false;
    remote->strings["analytics_label"] = "";
    remote->longs["enemy_spawn_pattern"] = 1;
    remote->strings["boost_item_pattern"] = "7"; // not delivered as a number
    // HasKey is true but GetLong gives nothing, so the setting falls back to 1.
    remote->keysWithoutValue["clean_sweep_setting_id"] = 1;
    remote->strings["force_update_version"] = "2.0.0";
    remote->bools["interstitial_countdown_switch"] = false;
    Initialize(remote);
    EXPECT_EQ(config.StagesPerWorld(), 0);
    EXPECT_FALSE(config.IsEnemyEnabled());
    EXPECT_EQ(config.AnalyticsLabel(), "");
    EXPECT_EQ(config.EnemySpawnPattern(), 1);
    EXPECT_EQ(config.BoostItemPattern(), 2);
    EXPECT_EQ(config.CleanSweepSettingId(), 1);
    EXPECT_EQ(config.ForceUpdateVersion(), "2.0.0");
    EXPECT_FALSE(GameRemoteConfig::InterstitialCountdownSwitch(&config));
    EXPECT_EQ(config.ReviewSettingPattern(), 1) << "a key the service does not have";

    remote->longs["stages_per_world"] = 6;
    EXPECT_EQ(config.StagesPerWorld(), 6) << "every read asks the service again";
}

TEST_F(GameRemoteConfigTest, IntegerSettingsSaturateSoAHugeValueSelectsNoRow) {
    const auto masters = LoadShippedMasters();
    auto remote = Scripted();
    // 9000000000 is above the int32 maximum of 2147483647. Plain truncation would wrap it to
    // 410065408, an ordinary-looking id; clamping keeps it at the limit.
    remote->longs["interstitial_ad_setting_id"] = 9000000000;
    remote->longs["clean_sweep_setting_id"] = -9000000000;
    Initialize(remote);
    EXPECT_EQ(config.InterstitialAdSettingId(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(config.CleanSweepSettingId(), std::numeric_limits<int32_t>::min());
    engine::ScopedLogCapture capture;
    // Ids count from 1 and rows from 0, so this asks for row 2147483646, which the table does not
    // have.
    EXPECT_EQ(masters->InterstitialAdSetting()->GetRow(config.InterstitialAdSettingId() - 1), nullptr)
        << "the reader's fallback applies";
}

TEST_F(GameRemoteConfigTest, ABodySizeThatIsNotAFinitePositiveNumberReadsAsOne) {
    auto remote = Scripted();
    Initialize(remote);
    struct Case {
        const char* text;
        float value;
    };
    // Surrounding spaces are accepted. 0 and -2 parse but are not positive, and 1e99 is too large
    // for a float, so they read as 1. The accepted values are exact in binary, which is why plain
    // equality works.
    const Case cases[] = {{"1.5", 1.5f}, {" 2 ", 2.0f}, {"0.25", 0.25f}, {"abc", 1.0f},
                          {"", 1.0f},    {"NaN", 1.0f}, {"inf", 1.0f},   {"-2", 1.0f},
                          {"0", 1.0f},   {"1,5", 1.0f}, {"1e99", 1.0f}};
    for (const Case& c : cases) {
        remote->strings["body_size_base_value"] = c.text;
        EXPECT_EQ(config.BodySizeBaseValue(), c.value) << c.text;
    }
}

TEST_F(GameRemoteConfigTest, TheServiceStateIsPassedOn) {
    auto remote = Scripted();
    remote->errorCode = 8;
    Initialize(remote);
    EXPECT_FALSE(config.IsReady());
    remote->ready = true;
    EXPECT_TRUE(config.IsReady());
    EXPECT_TRUE(config.IsValid());
    EXPECT_EQ(config.ErrorCode(), 8);
    EXPECT_EQ(config.ErrorMessage(), "") << "no message";
    remote->errorMessage = "throttled";
    EXPECT_EQ(config.ErrorMessage(), "throttled");
}

TEST_F(GameRemoteConfigTest, BeforeInitialisationASettingHasNoDefaultToFallBackOn) {
    // No source and no defaults exist yet; the getter throws instead of returning a zero that
    // could pass for a real count.
    EXPECT_THROW(config.StagesPerWorld(), engine::KeyNotFoundError);
}

TEST_F(GameRemoteConfigTest, OverTheFrameworksRemoteConfigurationAHugeOrNonNumericValueTakesAFallback) {
    auto& server = dynamic_cast<engine::platform::LocalCloudPlatform&>(engine::platform::Platform::Cloud())
                       .LocalConfig();
    server.SetLong("interstitial_ad_setting_id", 9000000000);
    server.SetString("stages_per_world", "many");
    server.SetString("body_size_base_value", "big");
    server.SetBool("boost_without_ad", true);
    auto cloud = std::make_shared<framework::CloudAppManager>();
    cloud->Initialize();
    auto remoteConfig = std::make_shared<framework::RemoteConfig>();
    remoteConfig->Initialize(cloud);
    // The cloud manager is initialised before the remote configuration that uses it, and the app
    // then runs until the values are ready to be read.
    ASSERT_TRUE(App().RunUntil([&] { return remoteConfig->IsReady(); }, 30));

    Initialize(std::make_shared<game::FrameworkRemoteValueSource>(remoteConfig));
    EXPECT_TRUE(config.IsValid());
    EXPECT_EQ(config.InterstitialAdSettingId(), std::numeric_limits<int32_t>::max());
    // Unlike the scripted source, which gives no number for a text, this service delivers 0, and a
    // delivered 0 wins over the default 3.
    EXPECT_EQ(config.StagesPerWorld(), 0) << "the service reads a text that is not a number as 0";
    EXPECT_EQ(config.BodySizeBaseValue(), 1.0f);
    EXPECT_TRUE(config.BoostWithoutAd());
    EXPECT_EQ(config.ReviewSettingPattern(), 1);

    // The cast selects the raw-pointer constructor, which shares no ownership, so remoteConfig has
    // to outlive this adapter.
    const game::FrameworkRemoteValueSource borrowed(
        static_cast<const framework::RemoteConfig*>(remoteConfig.get()));
    EXPECT_TRUE(borrowed.HasKey("boost_without_ad"));
    EXPECT_EQ(borrowed.GetLong("interstitial_ad_setting_id"), std::optional<int64_t>(9000000000));

    // The empty pointer is typed because a bare nullptr would select the raw-pointer constructor
    // instead.
    const game::FrameworkRemoteValueSource none(std::shared_ptr<const framework::RemoteConfig>{});
    EXPECT_FALSE(none.IsReady());
    EXPECT_FALSE(none.HasKey("stages_per_world"));
    EXPECT_EQ(none.GetErrorMessage(), std::nullopt);
}

TEST_F(GameRemoteConfigTest, AFreshStageProgressTakesTheRemoteStageCountCappedAtTheFirstWorld) {
    LoadShippedMasters(); // world 1 has three stages
    auto remote = Scripted();
    // Set takes a shared pointer, so the fixture's config member, held by value, cannot be used
    // here.
    auto published = std::make_shared<GameRemoteConfig>();
    engine::Task<> task = published->InitializeAsync({}, remote);
    ASSERT_TRUE(RunUntilDone(task));
    game::RemoteSaveSettings::Set(published);
    struct Case {
        std::optional<int64_t> remote;
        int32_t count;
    };
    // With no remote value the default 3 applies. 5 is capped at the three stages of world 1, 0
    // and -3 are raised to 1, and 9000000000 first saturates to the int32 maximum and is then
    // capped at 3.
    for (const Case c :
         {Case{std::nullopt, 3}, Case{2, 2}, Case{5, 3}, Case{0, 1}, Case{-3, 1}, Case{9000000000, 3}}) {
        SCOPED_TRACE(c.remote.value_or(-999));
        // Reinitialised on each pass so that progress held by the store for one case cannot reach
        // the next.
        framework::SaveStore::ResetForTests();
        framework::SaveStore::InitWithFile(temp / "fresh.dat");
        remote->longs.erase("stages_per_world");
        if (c.remote) remote->longs["stages_per_world"] = *c.remote;
        game::StageProgressData progress;
        progress.Load();
        EXPECT_EQ(progress.WorldId(), 1);
        EXPECT_EQ(progress.StageNo(), 1);
        EXPECT_EQ(progress.WorldStageCount(), c.count);
    }
}

} // namespace
