/*
 * Tests the player's settings: where each value comes from on load, and when it is written.
 * Loading chooses between the current volume keys, older on/off switches and defaults, with
 * vibration also depending on the remote configuration. Setters and toggles write to the store at
 * once, while the section's own save and its events write nothing.
 */
#include "game/save/ConfigData.h"

#include "framework/core/SaveStore.h"
#include "game/save/RemoteSaveSettings.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using framework::SaveStore;
using game::ConfigData;
using game::SoundChannel;

struct Remote final : game::IRemoteSaveSettings {
    explicit Remote(bool vibration) : vibration(vibration) {}
    int32_t StagesPerWorld() const override { return 3; }
    bool DefaultVibrationEnabled() const override { return vibration; }
    bool vibration;
};

class ConfigDataTest : public save_test::SaveFixture {
protected:
    // Builds a new object on each call, so what a test reads back has gone through the store and
    // not through memory left from an earlier instance.
    static std::unique_ptr<ConfigData> Loaded() {
        auto config = std::make_unique<ConfigData>();
        config->Load();
        return config;
    }
};

TEST_F(ConfigDataTest, AFreshInstallTakesTheDefaultsAndTheRemoteVibrationSwitch) {
    auto config = Loaded();
    EXPECT_EQ(config->GetBgmVolume(), 1.0f);
    EXPECT_EQ(config->GetSeVolume(), 1.0f);
    EXPECT_FALSE(config->IsCameraZoomOn());
    EXPECT_TRUE(config->GetVibrationEnabled()) << "no remote configuration: stays true";

    // The order of sources for vibration is the stored switch, then the remote default, but only
    // while a remote configuration is set; without one the value is true whatever is stored.
    game::RemoteSaveSettings::Set(std::make_shared<Remote>(false));
    EXPECT_FALSE(Loaded()->GetVibrationEnabled());
    SaveStore::SetBool("user.config.vibration", true);
    EXPECT_TRUE(Loaded()->GetVibrationEnabled()) << "a stored switch beats the remote default";
    game::RemoteSaveSettings::ResetForTests();
    SaveStore::SetBool("user.config.vibration", false);
    EXPECT_TRUE(Loaded()->GetVibrationEnabled()) << "without the remote configuration the switch is not read";
}

TEST_F(ConfigDataTest, TheOlderSwitchesAreReadOnlyWithoutTheCurrentVolumeKey) {
    SaveStore::SetBool("user.config.bgm_on", false);
    SaveStore::SetBool("user.config.se_on", true);
    // The second pass shows that loading the older switches does not convert them: off still gives
    // volume 0 and on gives 1.
    for (int load = 0; load < 2; ++load) {
        auto config = Loaded();
        EXPECT_EQ(config->GetBgmVolume(), 0.0f);
        EXPECT_EQ(config->GetSeVolume(), 1.0f);
    }
    EXPECT_FALSE(SaveStore::HasKey("user.config.bgm_volume")) << "nothing written back";

    // This writes only the effects volume key. With the music volume key still absent, the next
    // load takes the older switches and ignores the stored 0.33.
    Loaded()->SetSeVolume(0.33f);
    auto stillOld = Loaded();
    EXPECT_EQ(stillOld->GetBgmVolume(), 0.0f) << "the format test reads the music volume key";
    EXPECT_FLOAT_EQ(stillOld->GetSeVolume(), 1.0f) << "still the older format";

    // Writing the music volume switches later loads to the current keys, and the 0.33 stored
    // earlier now becomes visible.
    Loaded()->SetVolume(SoundChannel::BGM, 0.67f);
    auto current = Loaded();
    EXPECT_FLOAT_EQ(current->GetBgmVolume(), 0.67f);
    EXPECT_FLOAT_EQ(current->GetSeVolume(), 0.33f);
}

TEST_F(ConfigDataTest, EverySwitchThePlayerTurnsIsWrittenAndFlushed) {
    engine::CompositeDisposable subs;
    game::RemoteSaveSettings::Set(std::make_shared<Remote>(true));
    auto config = Loaded();
    config->SetVolume(SoundChannel::SE, 0.33f);
    config->SetVolume(SoundChannel::ENV, 0.67f); // any channel but the music is the effects
    config->SetBgmVolume(0.0f);
    config->ToggleVibration();
    config->ToggleCameraZoom();
    // No explicit store save comes before this, so each setter and toggle has to flush by itself.
    Restart(); // only what reached the file
    auto next = Loaded();
    EXPECT_FLOAT_EQ(next->GetSeVolume(), 0.67f);
    EXPECT_EQ(next->GetBgmVolume(), 0.0f);
    // Reading the stored false depends on the remote configuration still being set after Restart;
    // without it the switch would read as true.
    EXPECT_FALSE(next->GetVibrationEnabled());
    EXPECT_TRUE(next->IsCameraZoomOn());

    std::vector<bool> seen;
    next->VibrationEnabled()->Subscribe([&](const bool& on) { seen.push_back(on); }).AddTo(subs);
    next->ToggleVibration();
    next->ToggleVibration();
    // The first entry is the current value delivered on subscribing, followed by one for each
    // toggle.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    Restart();
    EXPECT_FALSE(Loaded()->GetVibrationEnabled());
}

TEST_F(ConfigDataTest, SectionSaveAndEventsLeaveTheStoreUntouched) {
    auto config = Loaded();
    config->Save();
    config->OnEvent(game::UserDataEvent::StageClear);
    for (const char* key : {"user.config.bgm_volume", "user.config.se_volume", "user.config.vibration",
                            "user.config.camera_zoom_out"})
        EXPECT_FALSE(SaveStore::HasKey(key)) << key;
    config->Dispose();
    // After Dispose the property accessor returns null, and a toggle must cope with that without
    // throwing.
    EXPECT_EQ(config->BgmVolume(), nullptr);
    EXPECT_NO_THROW(config->ToggleCameraZoom());
}

} // namespace
