/*
 * Checks that the settings object finds its remote values through the manager in the published
 * context, using a local server, and falls back to defaults when that manager is absent. Server
 * values are set before Boot, and InitializeAsync may be started before or after it.
 */
#include "game/services/GameRemoteConfig.h"

#include "engine/platform/CloudPlatform.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using game::GameRemoteConfig;

// The start-up form: the remote values come through the published context's manager.
class GameRemoteConfigContextTest : public boot_testing::BootFixture {
protected:
    static engine::platform::LocalRemoteConfig& Server() { return Cloud().LocalConfig(); }
    // Called only after Boot here: with no context the task would stay pending, as the first test
    // shows.
    void Start(GameRemoteConfig& config) {
        engine::Task<> task = config.InitializeAsync({});
        EXPECT_TRUE(RunUntilDone(task));
        EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    }
};

TEST_F(GameRemoteConfigContextTest, TheContextsRemoteConfigurationSuppliesTheValues) {
    Server().SetLong("stages_per_world", 7);
    Use(MakeSettings({std::string(framework::ManagerTemplates::CloudAppManager),
                      std::string(framework::ManagerTemplates::RemoteConfig)},
                     std::nullopt, std::nullopt));
    GameRemoteConfig config;
    engine::Task<> task = config.InitializeAsync({});
    Step();
    EXPECT_FALSE(task.IsCompleted()) << "waits for the context";
    Boot();
    ASSERT_NE(Published(), nullptr);
    ASSERT_TRUE(RunUntilDone(task));
    ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    ASSERT_NE(config.Source(), nullptr);
    // Initialisation finishing does not mean the values have arrived, so readiness is awaited
    // separately before any setting is read.
    ASSERT_TRUE(App().RunUntil([&] { return config.IsReady(); }, 30));
    EXPECT_TRUE(config.IsValid());
    EXPECT_EQ(config.StagesPerWorld(), 7);
    EXPECT_EQ(config.CleanSweepSettingId(), 1) << "a key the service does not hold";
}

TEST_F(GameRemoteConfigContextTest, AContextWithoutTheManagerGivesTheDefaults) {
    // The server still holds 7, so reading the default 3 at the end shows that nothing was taken
    // from it.
    Server().SetLong("stages_per_world", 7);
    Use(MakeSettings({std::string(framework::ManagerTemplates::CloudAppManager)}, std::nullopt,
                     std::nullopt));
    Boot();
    ASSERT_NE(Published(), nullptr);
    GameRemoteConfig config;
    Start(config);
    EXPECT_EQ(config.Source(), nullptr);
    EXPECT_TRUE(config.IsReady());
    EXPECT_FALSE(config.IsValid());
    EXPECT_EQ(config.StagesPerWorld(), 3);
}

} // namespace
