// The shipped project settings as the game boots them: the framework's and the game's
// templates registered, every listed manager built in a working order, the run reaching the
// start-up scene clean.
#include "framework/core/SimpleAudioManager.h"
#include "game/services/AdManager.h"
#include "game/services/GameServiceManagers.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using framework::BootSceneNames;
using framework::ManagerTemplates;
using game::GameManagerTemplates;

class ShippedSettingsBootTest : public boot_testing::BootFixture {
protected:
    ShippedSettingsBootTest() {
        game::RegisterGameServiceManagers();
        // The shipped file, less the managers of the game's flow (the start-up logo and the
        // application manager), whose templates this layer cannot register; the flow's tests
        // boot the whole list.
        auto settings = std::make_shared<framework::ProjectSettings>(*framework::ProjectSettings::Instance());
        auto& managers = settings->managerSettings._managers;
        std::erase_if(managers, [](const auto& reference) {
            return reference.AssetGUID() == "StartupLogoManager" ||
                   reference.AssetGUID() == "ApplicationManager";
        });
        Use(settings);
    }
    static std::vector<std::string> Listed() {
        std::vector<std::string> out;
        for (const auto& reference : framework::ProjectSettings::Instance()->managerSettings.managers())
            out.push_back(reference.AssetGUID());
        return out;
    }
    static std::ptrdiff_t IndexOf(const std::vector<std::string>& list, std::string_view item) {
        auto it = std::find(list.begin(), list.end(), item);
        return it == list.end() ? -1 : it - list.begin();
    }
};

TEST_F(ShippedSettingsBootTest, EveryListedManagerIsRegisteredAndComesAfterWhatItTakes) {
    const auto listed = Listed();
    for (const auto& guid : listed)
        EXPECT_TRUE(engine::AssetRegistry::IsRegistered(guid)) << guid;
    for (auto game : {GameManagerTemplates::SoundManager, GameManagerTemplates::AdManager,
                      GameManagerTemplates::VibrationManager})
        EXPECT_GE(IndexOf(listed, game), 0) << game;
    EXPECT_LT(IndexOf(listed, ManagerTemplates::SimpleAudioManager),
              IndexOf(listed, GameManagerTemplates::SoundManager));
    EXPECT_LT(IndexOf(listed, ManagerTemplates::MediationManager),
              IndexOf(listed, GameManagerTemplates::AdManager));
}

TEST_F(ShippedSettingsBootTest, TheShippedFileBootsToTheStartUpSceneWithTheGamesManagers) {
    Boot();
    auto* context = Published();
    ASSERT_NE(context, nullptr);
    EXPECT_NE(context->GetManager<game::SoundManager>(), nullptr);
    EXPECT_NE(context->GetManager<game::VibrationManager>(), nullptr);
    auto* ads = context->GetManager<game::AdManager>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(App().RunUntil([] { return ActiveSceneName() == BootSceneNames::Startup; }, 600));
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.Message.find("PLACEHOLDER"), std::string::npos) << e.Message;
}

} // namespace
