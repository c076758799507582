// The project settings asset: the shipped file's content, loading once, the tooling's
// duplicate-free manager list, and the service keys kept out of the log.

#include "framework/core/ProjectSettings.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/serial/JsonSerializer.h"
#include "tests/framework/core/BootFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using framework::ProjectSettings;

class ProjectSettingsTest : public boot_testing::BootFixture {
protected:
    static std::vector<std::string> Guids(const ProjectSettings& s) {
        std::vector<std::string> out;
        for (const auto& reference : s.managerSettings.managers())
            out.push_back(reference.AssetGUID());
        return out;
    }
    // Gives the position in the list, or -1 when the item is absent, so a result of at least 0
    // means it is listed.
    static std::ptrdiff_t IndexOf(const std::vector<std::string>& list, std::string_view item) {
        auto it = std::find(list.begin(), list.end(), item);
        return it == list.end() ? -1 : it - list.begin();
    }
};

TEST_F(ProjectSettingsTest, TheShippedFileListsTheManagersInAWorkingOrderWithPlaceholderKeys) {
    auto settings = ProjectSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->currentSerializeVersion, ProjectSettings::SerializeVersion);
    const auto managers = Guids(*settings);
    using T = framework::ManagerTemplates;
    // List positions stand for start order here: the cloud manager goes ahead of the two managers
    // compared with it.
    EXPECT_LT(IndexOf(managers, T::CloudAppManager), IndexOf(managers, T::RemoteConfig));
    EXPECT_LT(IndexOf(managers, T::CloudAppManager), IndexOf(managers, T::MediationManager));
    EXPECT_GE(IndexOf(managers, T::SimpleAudioManager), 0);
    EXPECT_GE(IndexOf(managers, T::SceneManager), 0);
    // The game's managers follow; their templates are the game's to register.
    for (const auto& guid : AllManagers()) {
        EXPECT_GE(IndexOf(managers, guid), 0) << guid;
        EXPECT_TRUE(engine::AssetRegistry::IsRegistered(guid)) << guid;
    }
    for (const auto* key :
         {&settings->adsSdkKey, &settings->attributionAppToken, &settings->installAttributionSdkKey}) {
        // The keys are optional, and value() throws on an empty one, so presence is asserted
        // first.
        ASSERT_TRUE(key->has_value());
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(key->value().rfind("PLACEHOLDER", 0), 0u) << key->value();
    }
    std::string token;
    EXPECT_TRUE(settings->attributionEventTokens.TryGetValue("stage_clear", token));
}

TEST_F(ProjectSettingsTest, InstanceLoadsOnceAndAFailedLoadIsTriedAgain) {
    // Makes one load fail. Instance then returns null without remembering it, and the next call
    // loads afresh.
    engine::AssetRegistry::FailNextLoad(ProjectSettings::ResourcePath);
    EXPECT_EQ(ProjectSettings::Instance(), nullptr);
    auto first = ProjectSettings::Instance();
    ASSERT_NE(first, nullptr);
    // The same pointer again, so the asset is shared and not loaded a second time.
    EXPECT_EQ(ProjectSettings::Instance(), first);
}

TEST_F(ProjectSettingsTest, AddManagersAppendsOnlyGuidsNotYetListed) {
    auto settings = ProjectSettings::Create({"a", "b"});
    // Traced against the list a, b: b is already there, the first c is appended, the second c is
    // now a duplicate, and C differs from c because the comparison is case-sensitive.
    const std::vector<std::string> more = {"b", "c", "c", "C"};
    settings.AddManagers(&more);
    // A null list is accepted and adds nothing.
    settings.AddManagers(nullptr);
    EXPECT_EQ(Guids(settings), (std::vector<std::string>{"a", "b", "c", "C"}));
    // The remaining checks pin the defaults that Create leaves in place when just the manager list
    // is given.
    EXPECT_EQ(settings.logIntervalSeconds, 30.0f);
    EXPECT_TRUE(settings.enabledLog);
    EXPECT_EQ(settings.adsSdkRetryLimit, 5);
    EXPECT_FALSE(settings.splashScene.has_value());
}

TEST_F(ProjectSettingsTest, ABootWithTheShippedFileNeverLogsItsKeysOrTokens) {
    // Chooses the settings for the coming boot, so it has to precede Boot.
    Use(ShippedWithFrameworkManagers());
    Boot();
    ASSERT_NE(Published(), nullptr);
    // Runs frames past the boot, so that messages logged later by the managers are searched as
    // well.
    Step(300);
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.Message.find("PLACEHOLDER"), std::string::npos) << e.Message;
}

} // namespace
