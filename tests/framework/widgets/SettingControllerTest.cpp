/*
 * Runs the settings screen against a really booted context: license text, volume, vibration,
 * support link and rating. BootWith puts a volume into a save file and boots from it, MakeScreen
 * then creates the screen, and the tests call its handlers directly as the controls would. Effects
 * are read from the audio manager, the save store and the local platform services. BootWith has to
 * come before MakeScreen and Audio, since both rely on the published context.
 */
#include "framework/widgets/SettingController.h"
#include "engine/core/Prefab.h"
#include "engine/platform/InAppReview.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/ManagerTemplates.h"
#include "framework/core/SaveStore.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using framework::Context;
using framework::SaveStore;
using framework::SettingController;

namespace {

// A booted context with the audio manager, and a settings screen whose slider runs to 2.
class SettingControllerTest : public boot_testing::BootFixture {
protected:
    // The volume is saved and the store reset before booting, so the booted context can only get
    // the value from the file. An ASSERT that fails here leaves this helper, not the calling test.
    void BootWith(std::optional<std::string> applicationName, float savedVolume) {
        SaveStore::InitWithFile(temp.Path() / "savedata.dat");
        SaveStore::SetFloat(Context::MasterVolumeKey, savedVolume);
        ASSERT_TRUE(SaveStore::Save());
        SaveStore::ResetForTests();
        auto settings = MakeSettings({std::string(framework::ManagerTemplates::SimpleAudioManager)},
                                     std::nullopt, std::nullopt);
        settings->applicationName = std::move(applicationName);
        Use(settings);
        Boot();
        ASSERT_NE(Published(), nullptr);
    }

    SettingController* MakeScreen() {
        SettingController* screen = nullptr;
        engine::Prefab prefab("settings", [&](Transform*) {
            auto* canvas = CreateUIObject("Canvas");
            auto* license = CreateUIObject("License", &canvas->GetTransform())->AddComponent<Text>();
            auto* slider = CreateUIObject("Volume", &canvas->GetTransform())->AddComponent<Slider>();
            slider->SetMaxValue(2);
            // The fields are filled after the component is added, yet the license text is already
            // shown when Instantiate returns. The screen's creation step therefore runs after this
            // builder has finished.
            screen = canvas->AddComponent<SettingController>();
            screen->_licenseSourceText = "License: use it kindly.";
            screen->_licenseText = license;
            screen->_slider = slider;
            return canvas;
        });
        Object::Instantiate(prefab);
        return screen;
    }

    static framework::AudioManagerBase& Audio() {
        return *Context::Published()->GetManager<framework::AudioManagerBase>();
    }
    // What the file holds, read by a store opened afresh.
    template <class T> T Stored(std::string_view key, T def) {
        // Dropping the store in memory first means that a value found afterwards was really
        // written to the file. Unsaved values are lost, so checks of the store in memory belong
        // before this call.
        SaveStore::ResetForTests();
        SaveStore::InitWithFile(temp.Path() / "savedata.dat");
        return SaveStore::GetOr(key, def);
    }
};

TEST_F(SettingControllerTest, TheScreenShowsTheLicenseAndTheMasterVolumeWhenCreated) {
    BootWith("Slime", 0.25f);
    auto* screen = MakeScreen();
    EXPECT_EQ(screen->_licenseText->GetText(), "License: use it kindly.");
    // The license is there on creation, but the context and the slider value are checked only
    // after the first frame.
    Step();
    EXPECT_EQ(screen->GetContext(), Published());
    EXPECT_FLOAT_EQ(screen->_slider->Value(), 0.25f);
}

TEST_F(SettingControllerTest, AVolumeAboveOneIsStoredAsReceivedWhileTheAudioUsesOneAndReachesTheFile) {
    BootWith("Slime", 0.5f);
    auto* screen = MakeScreen();
    Step();
    screen->OnChangedVolume(1.5f);
    EXPECT_FLOAT_EQ(Audio().MasterVolume(), 1.0f);
    // The stored 1.5 and the audible 1.0 differ on purpose of this check: the limit is applied by
    // the audio side, not to the saved number.
    EXPECT_FLOAT_EQ(SaveStore::GetFloat(Context::MasterVolumeKey), 1.5f);
    EXPECT_FLOAT_EQ(Stored(Context::MasterVolumeKey, 0.0f), 1.5f); // no other save needed
}

TEST_F(SettingControllerTest, TheVibrationSwitchActsAtOnceAndIsWrittenToTheFile) {
    BootWith("Slime", 1);
    auto* screen = MakeScreen();
    Step();
    screen->OnPressedVibration(false);
    EXPECT_FALSE(framework::PlatformServices::Vibrator().Enabled());
    // The default is the opposite of the expected value, so a missing key would fail the check
    // instead of passing by chance.
    EXPECT_FALSE(Stored(Context::VibrationSwitchKey, true));
    screen->OnPressedVibration(true);
    EXPECT_TRUE(framework::PlatformServices::Vibrator().Enabled());
    EXPECT_TRUE(Stored(Context::VibrationSwitchKey, false));
}

TEST_F(SettingControllerTest, TheSupportLinkCarriesTheApplicationNameEncoded) {
    struct Case {
        std::optional<std::string> name;
        std::string url;
    };
    // A space becomes %20, '&' becomes %26 and ';' becomes %3B, while '-' and '~' stay as they
    // are. A missing name leaves the subject empty but keeps the rest of the link.
    const Case cases[] = {
        {"Slime", "mailto:support@slime-cleaner.dev?subject=Slime"},
        // Spaces, '&' and ';' cannot add parts to the link or reach a shell.
        {"Slime & Co; rm -rf ~",
         "mailto:support@slime-cleaner.dev?subject=Slime%20%26%20Co%3B%20rm%20-rf%20~"},
        {std::nullopt, "mailto:support@slime-cleaner.dev?subject="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingController::SupportLink(c.name.value_or("")), c.url);

    // The same link once more through the button, with the name taken from the booted settings.
    BootWith("Slime & Co; rm -rf ~", 1);
    auto* screen = MakeScreen();
    Step();
    screen->OnPressedSupport();
    // A cast to a reference throws std::bad_cast if another opener is installed, so the test
    // cannot read a wrong type.
    const auto& opened = dynamic_cast<platform::LocalUrlOpener&>(platform::Platform::Urls()).Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], cases[1].url);
}

TEST_F(SettingControllerTest, TheRateButtonStartsTheReviewFlowWithoutWaiting) {
    BootWith("Slime", 1);
    auto* screen = MakeScreen();
    Step();
    screen->OnPressedRate();
    // The handler returns at once; these frames give the started flow time to run, and the count
    // must still be one.
    Step(3);
    EXPECT_EQ(dynamic_cast<platform::LocalInAppReview&>(platform::Platform::Review()).RequestCount(), 1);
}

} // namespace
