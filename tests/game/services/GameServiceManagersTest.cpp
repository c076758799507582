/*
 * Boots an application from settings that name the managers to build, then inspects the published
 * context and the log. The fixture registers the game's managers, a list goes into the settings,
 * Boot() builds from it, and the tests look the results up by type. List order matters, as the ad
 * manager needs the mediation manager ahead of it. The ad manager's start goes on after Boot(), so
 * tests that depend on it keep the app running until IsInitialized() holds.
 */
#include "game/services/GameServiceManagers.h"

#include "engine/audio/AudioMixer.h"
#include "framework/core/AdMediationController.h"
#include "framework/core/MediationManager.h"
#include "framework/core/SaveStore.h"
#include "framework/core/SimpleAudioManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using framework::ManagerTemplates;
using game::GameManagerTemplates;

// The context built from a manager list that names the game's service managers.
class GameServiceManagersTest : public boot_testing::BootFixture {
protected:
    // Runs ahead of each test body, so the game's managers are registered by the time Boot() meets
    // their names in a list.
    GameServiceManagersTest() { game::RegisterGameServiceManagers(); }

    // The framework's managers, then the given ones.
    static std::vector<std::string> FrameworkAnd(std::initializer_list<std::string_view> game) {
        // The framework's managers go first because list order decides whether the start-up works:
        // an ad manager placed ahead of the mediation manager makes it fail.
        auto list = AllManagers();
        for (auto name : game)
            list.emplace_back(name);
        return list;
    }
    framework::Context& BootWith(std::vector<std::string> managers) {
        // The settings have to be in place before Boot(), which starts from them. Meant for lists
        // that are expected to start up, since the result is a reference to the published context;
        // the failing start-up calls Use() and Boot() itself.
        Use(MakeSettings(std::move(managers), std::nullopt, std::nullopt));
        Boot();
        EXPECT_NE(Published(), nullptr);
        return *Published();
    }
};

TEST_F(GameServiceManagersTest, TheListedManagersAreBuiltInitialisedAndFiledUnderTheirOwnTypes) {
    auto& context =
        BootWith(FrameworkAnd({GameManagerTemplates::SoundManager, GameManagerTemplates::AdManager,
                               GameManagerTemplates::VibrationManager}));

    auto* sound = context.GetManager<game::SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Players().size(), static_cast<std::size_t>(game::SoundManager::PoolSize))
        << "initialised";
    ASSERT_NE(sound->AudioMixer(), nullptr) << "the template's mixer";
    // Only the presence of the parameter is checked, through the result of GetFloat(); the level
    // written to db is left open.
    float db = 1;
    EXPECT_TRUE(sound->AudioMixer()->GetFloat("SEVolume", db));
    EXPECT_EQ(sound->GetTransform().Parent(), &context.GetTransform());

    auto* ads = context.GetManager<game::AdManager>();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(App().RunUntil([&] { return ads->IsInitialized(); }, 600))
        << "the mediation manager's controller reports its start to the ad manager";
    EXPECT_EQ(ads->GetGameObject().Name(), ads->GetName());

    auto* vibration = context.GetManager<game::VibrationManager>();
    ASSERT_NE(vibration, nullptr);
    EXPECT_TRUE(vibration->IsEnabled()) << "its vibrator is made";
    EXPECT_EQ(vibration->GetGameObject().Name(), vibration->GetName());

    // Filed under their own types only.
    EXPECT_EQ(context.GetManager<framework::ManagerBase>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(GameServiceManagersTest, TheSoundManagerSetsTheFrameworkEffectVolumeFromTheSavedLevel) {
    OpenSaveStore();
    // Saved before the boot, because the level is passed on during start-up. The framework's
    // effect volume comes out at half the saved one: 0.6 gives 0.3.
    framework::SaveStore::SetFloat("user.config.se_volume", 0.6f);
    auto& context = BootWith(FrameworkAnd({GameManagerTemplates::SoundManager}));
    auto* audio = context.GetManager<framework::AudioManagerBase>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->SEVolume(), 0.3f);
}

TEST_F(GameServiceManagersTest, AnAdManagerListedBeforeTheMediationManagerFailsTheStartUp) {
    // The list is spelled out because FrameworkAnd() would put the mediation manager first. A
    // failed start-up publishes no context and logs its failure once.
    Use(MakeSettings({std::string(ManagerTemplates::CloudAppManager),
                      std::string(GameManagerTemplates::AdManager),
                      std::string(ManagerTemplates::MediationManager)},
                     std::nullopt, std::nullopt));
    Boot();
    EXPECT_EQ(Published(), nullptr);
    EXPECT_EQ(CountLogStartingWith("Context: the start-up failed"), 1);
}

TEST_F(GameServiceManagersTest, ListedWithoutTheFrameworkAudioManagerTheSoundManagerStillBuildsItsPool) {
    // The sound manager is the whole list here, so no framework audio manager exists to take its
    // volume; that must not cost it the pool or log an error.
    auto& context = BootWith({std::string(GameManagerTemplates::SoundManager)});
    auto* sound = context.GetManager<game::SoundManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Players().size(), static_cast<std::size_t>(game::SoundManager::PoolSize));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The ad manager's run-time fatal-error limit is the project settings' from then on: what the
// settings serve holds it, and so does the mediation controller that counts against it.
TEST_F(GameServiceManagersTest, TheAdManagersFatalErrorLimitIsWrittenIntoTheProjectSettings) {
    auto& context = BootWith(FrameworkAnd({GameManagerTemplates::AdManager}));
    auto* ads = context.GetManager<game::AdManager>();
    auto* mediation = context.GetManager<framework::MediationManager>();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(mediation, nullptr);
    ASSERT_TRUE(App().RunUntil([&] { return ads->IsInitialized(); }, 600));
    // Holding the pointer keeps this settings object alive for the comparisons below, even if
    // Instance() serves another one after the change.
    const std::shared_ptr<const framework::ProjectSettings> before = framework::ProjectSettings::Instance();
    // If the limit were 3 already, the checks after the change would pass without it.
    ASSERT_NE(before->adsSdkFatalErrorLimit, 3);
    ads->SetFatalErrorLimitCount(3);
    EXPECT_EQ(framework::ProjectSettings::Instance()->adsSdkFatalErrorLimit, 3);
    EXPECT_EQ(mediation->AdMediationController().FatalErrorLimit(), 3);
    // The rest of the settings are as they were.
    EXPECT_EQ(framework::ProjectSettings::Instance()->adsSdkRetryLimit, before->adsSdkRetryLimit);
    EXPECT_EQ(framework::ProjectSettings::Instance()->managerSettings.managers().size(),
              before->managerSettings.managers().size());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
