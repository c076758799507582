// The settings panel: volumes snapped to four steps, applied while dragging and saved on
// release (and found again by the next run), the vibration switch, the pause it holds while
// shown, and the policy links behind a mask that always goes again.

#include "game/ui/PanelConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/SaveStore.h"
#include "game/base/GameClock.h"
#include "game/ui/StageHud.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using game::PanelConfig;
using game::SoundChannel;

// Builds the stage HUD, drives its settings panel with slider values, button presses and injected
// touches, and checks the result in four places: the widgets, the sound manager, the saved config
// and the pause counter. Build() joins new user data to a new HUD, so whatever a test wants in
// place from the start, such as saved volumes or a URL opener, is put there before it. A slider
// change reaches the sound at once but the saved config only through Release() or a real pointer
// up. Restart() followed by a second MakeUserData() plays the part of the next run.
class PanelConfigTest : public ui_test::UiFixture {
protected:
    void Build() {
        userData = MakeUserData();
        hud = game::BuildStageHud();
        panel = hud.panelConfig;
        panel->Setup(userData->ConfigData());
    }
    // Null when a test ends before it has made its user data. Data made by a test for a "next run"
    // is not covered here and is disposed by that test.
    ~PanelConfigTest() override {
        if (userData) userData->Dispose();
    }
    // Paths start at the panel's own transform. A wrong path records a failure with its name and
    // gives null; Music() and Button() use the result directly, so the paths passed in must exist.
    engine::GameObject* Find(const char* path) {
        engine::Transform* t = ui_test::FindPath(panel->GetTransform(), path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    engine::Slider* Music() { return Find("Panel/Slider")->GetComponent<engine::Slider>(); }
    // Both sliders are children named "Slider", so a path cannot tell them apart and the second is
    // found by counting. seen goes up only on a name match: the first match compares 0 with 1 and
    // is passed over, the second compares 1 with 1 and is returned.
    engine::Slider* Effects() {
        engine::Transform& p = panel->GetTransform().Find("Panel")->GetGameObject().GetTransform();
        int seen = 0;
        for (int i = 0; i < p.ChildCount(); ++i) {
            if (p.GetChild(i)->GetGameObject().Name() == "Slider" && seen++ == 1)
                return p.GetChild(i)->GetGameObject().GetComponent<engine::Slider>();
        }
        return nullptr;
    }
    // Takes the slider instead of looking it up, so that it also works on a slider of another HUD
    // than the fixture's.
    static engine::Image* GaugeOf(engine::Slider* slider) {
        return ui_test::FindPath(slider->GetTransform(), "Bar/Gauge")
            ->GetGameObject()
            .GetComponent<engine::Image>();
    }
    // Calls the pointer-up handler directly, with no event system involved. SetValue() alone is
    // only the drag; this is the half that snaps the slider and saves.
    static void Release(engine::Slider* slider) {
        engine::PointerEventData e;
        slider->GetGameObject().GetComponent<game::PointerUpTrigger>()->OnPointerUp(e);
    }
    engine::Button* Button(const char* path) { return Find(path)->GetComponent<engine::Button>(); }

    std::unique_ptr<game::UserData> userData;
    game::StageHud hud;
    // Borrowed from hud, which has to be built first.
    PanelConfig* panel = nullptr;
};

TEST(PanelConfigSteps, ASliderValueSnapsUpToTheNextStep) {
    struct Case {
        float value;
        float step;
    };
    // Values on a step stay there and anything above goes up: 0.33 stays 0.33, 0.331 becomes 0.67.
    // Values outside 0 to 1 end at the nearest limit. The comparison is exact, so the steps are
    // the literals 0.33f and 0.67f, not computed thirds.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.01f, 0.33f}, Case{0.33f, 0.33f}, Case{0.331f, 0.67f},
                         Case{0.5f, 0.67f}, Case{0.67f, 0.67f}, Case{0.671f, 1}, Case{1, 1}, Case{2, 1}})
        EXPECT_EQ(PanelConfig::SnapVolume(c.value), c.step) << c.value;
}

TEST_F(PanelConfigTest, SetUpHiddenWithTheSavedVolumesAppliedAndTheLabels) {
    UseSoundManager();
    // Both volumes are stored before Build(), which makes the user data and hands its config to
    // the panel.
    framework::SaveStore::SetFloat("user.config.bgm_volume", 0.33f);
    framework::SaveStore::SetFloat("user.config.se_volume", 0.0f);
    Build();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(Music()->Value(), 0.33f);
    // The gauge runs against the volume: its fill is 1 minus the step, here 1 - 0.33 = 0.67.
    EXPECT_NEAR(GaugeOf(Music())->FillAmount(), 0.67f, 1e-6f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::BGM), 0.33f);
    // The music slider drives two channels, BGM and ENV, so both are checked wherever it moves.
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::ENV), 0.33f);
    // A saved value equal to the slider's raises nothing; the sound manager keeps its own.
    EXPECT_EQ(Effects()->Value(), 0.0f);
    // 1 - 0 = 1: the gauge is right even though this slider raised no change.
    EXPECT_EQ(GaugeOf(Effects())->FillAmount(), 1.0f);
    EXPECT_EQ(Find("Panel/PrivacyPolicyButton/Caption")->GetComponent<engine::Text>()->GetText(),
              "Privacy Policy");
    EXPECT_EQ(Find("Panel/TermsOfServiceButton/Caption")->GetComponent<engine::Text>()->GetText(),
              "Terms of Service");
}

TEST_F(PanelConfigTest, TheMusicSliderReleasedAtAHalfSavesTwoThirds) {
    UseSoundManager();
    Build();
    panel->Show();
    // Dragging applies the step at once and saves nothing.
    Music()->SetValue(0.5f);
    // 0.5 snaps up to 0.67, which leaves a fill of 0.33.
    EXPECT_NEAR(GaugeOf(Music())->FillAmount(), 0.33f, 1e-6f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::BGM), 0.67f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::ENV), 0.67f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::SE), 1.0f);
    // Still the starting volume, as the drag has not been released.
    EXPECT_EQ(userData->ConfigData().GetBgmVolume(), 1.0f);
    Release(Music());
    // The release also moves the slider itself from 0.5 to the step, so that it shows what was
    // saved.
    EXPECT_EQ(Music()->Value(), 0.67f);
    EXPECT_NEAR(GaugeOf(Music())->FillAmount(), 0.33f, 1e-6f);
    EXPECT_EQ(userData->ConfigData().GetBgmVolume(), 0.67f);
    // Releasing one slider leaves the other's saved value alone.
    EXPECT_EQ(userData->ConfigData().GetSeVolume(), 1.0f);

    // The effects slider: a little above 0 is the lowest step; 0 mutes.
    Effects()->SetValue(0.01f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::SE), 0.33f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::BGM), 0.67f);
    Release(Effects());
    EXPECT_EQ(userData->ConfigData().GetSeVolume(), 0.33f);
    Effects()->SetValue(0);
    Release(Effects());
    EXPECT_EQ(userData->ConfigData().GetSeVolume(), 0.0f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::SE), 0.0f);

    // The next run finds both, and the panel shows them.
    Restart();
    auto next = MakeUserData();
    EXPECT_EQ(next->ConfigData().GetBgmVolume(), 0.67f);
    EXPECT_EQ(next->ConfigData().GetSeVolume(), 0.0f);
    game::StageHud again = game::BuildStageHud();
    again.panelConfig->Setup(next->ConfigData());
    // Music() searches the first HUD's panel, so the slider of the second HUD is looked up by
    // hand.
    auto* slider = ui_test::FindPath(again.panelConfig->GetTransform(), "Panel/Slider")
                       ->GetGameObject()
                       .GetComponent<engine::Slider>();
    EXPECT_EQ(slider->Value(), 0.67f);
    EXPECT_NEAR(GaugeOf(slider)->FillAmount(), 0.33f, 1e-6f);
    // The fixture's destructor disposes only its own userData, not this second one.
    next->Dispose();
}

// The same with a finger: a press at the middle of the music slider and the release there.
TEST_F(PanelConfigTest, ATapAtTheMiddleOfTheMusicSliderSavesTwoThirds) {
    UseSoundManager();
    Build();
    panel->Show();
    Step();
    // The slider's centre on the 1080 x 1920 screen.
    const engine::Vector2 middle(650, 1290);
    // An injected event is handled by the Step() after it. Down and Up get a frame each, so the
    // state between press and release can be checked.
    engine::Input::Inject({0, engine::PointerPhase::Down, middle});
    Step();
    // The value comes from the touch position, hence the tolerance. After the release it is
    // exactly a step again.
    EXPECT_NEAR(Music()->Value(), 0.5f, 0.01f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::BGM), 0.67f);
    EXPECT_EQ(userData->ConfigData().GetBgmVolume(), 1.0f);
    engine::Input::Inject({0, engine::PointerPhase::Up, middle});
    Step();
    EXPECT_EQ(Music()->Value(), 0.67f);
    EXPECT_NEAR(GaugeOf(Music())->FillAmount(), 0.33f, 1e-6f);
    EXPECT_EQ(sound->ChannelVolume(SoundChannel::ENV), 0.67f);
    EXPECT_EQ(userData->ConfigData().GetBgmVolume(), 0.67f);
}

TEST_F(PanelConfigTest, TheVisibleVibrationButtonFlipsTheSwitchSavesItAndSwaps) {
    UseSoundManager();
    Build();
    panel->Show();
    // The rest of the test counts on the switch starting in the on state.
    ASSERT_TRUE(userData->ConfigData().GetVibrationEnabled());
    EXPECT_TRUE(Find("Panel/VibOnButton")->ActiveSelf());
    EXPECT_FALSE(Find("Panel/VibOffButton")->ActiveSelf());
    // Each button is named after the state it shows, not after what a press does: VibOnButton is
    // visible while vibration is on, and pressing it turns vibration off.
    Button("Panel/VibOnButton")->Press();
    EXPECT_FALSE(userData->ConfigData().GetVibrationEnabled());
    EXPECT_FALSE(Find("Panel/VibOnButton")->ActiveSelf());
    EXPECT_TRUE(Find("Panel/VibOffButton")->ActiveSelf());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"SE_SelectTab", "SE_SelectTab"})); // Show, tap
    Restart();
    auto next = MakeUserData();
    EXPECT_FALSE(next->ConfigData().GetVibrationEnabled());
    next->Dispose();
    // The first panel and its data are still in use after Restart(), so the switch can be flipped
    // back through them.
    Button("Panel/VibOffButton")->Press();
    EXPECT_TRUE(userData->ConfigData().GetVibrationEnabled());
    EXPECT_TRUE(Find("Panel/VibOnButton")->ActiveSelf());
}

TEST_F(PanelConfigTest, ShowAndCloseLeaveThePauseCounterWhereItWas) {
    UseSoundManager();
    Build();
    // Someone else already holds one pause. The panel has to add its own and give back only that
    // one, so the count goes 1, 2, 1; resetting it to 0 on close would wake a game that another
    // owner had paused.
    game::GameClock::SetPause(true);
    panel->Show();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::GameClock::PauseCount(), 2);
    Button("Panel/CloseButton")->Press();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"SE_SelectTab", "SE_SelectNo"}));
}

TEST_F(PanelConfigTest, TheSettingsButtonOfTheHudOpensThePanel) {
    userData = MakeUserData();
    hud = game::BuildStageHud();
    // Build() sets up the panel alone. This call also connects the HUD's own buttons, which is
    // what is tested here.
    game::SetupStageHud(hud, *userData);
    panel = hud.panelConfig;
    ui_test::FindPath(hud.canvas->GetTransform(), "SafeArea/PanelMain/ConfigButton")
        ->GetGameObject()
        .GetComponent<engine::Button>()
        ->Press();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game::GameClock::IsPaused());
}

TEST_F(PanelConfigTest, APolicyLinkBlocksThePanelForHalfASecond) {
    auto opener = std::make_unique<engine::platform::LocalUrlOpener>();
    opener->SetHeadless(true);
    // Kept from before the move: Platform owns the opener from then on, and the pointer is good
    // only while that opener stays installed.
    auto* urls = opener.get();
    engine::platform::Platform::SetUrls(std::move(opener));
    Build();
    panel->Show();
    Button("Panel/PrivacyPolicyButton")->Press();
    EXPECT_TRUE(panel->IsProcessing());
    ASSERT_EQ(urls->Opened().size(), 1u);
    EXPECT_EQ(urls->Opened()[0], "https://slime-cleaner.example/privacy");
    // A tap on the close button (its centre on the 1080 x 1920 screen) goes to the mask.
    const engine::Vector2 close(540, 540);
    Step(1);
    engine::Input::Inject({0, engine::PointerPhase::Down, close});
    engine::Input::Inject({0, engine::PointerPhase::Up, close});
    // 1 + 28 = 29 frames, just short of the half second (30 frames at 60 per second); the two more
    // steps below go past it.
    Step(28);
    EXPECT_TRUE(panel->IsProcessing());
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    Step(2);
    EXPECT_FALSE(panel->IsProcessing());
    // The same tap at the same point now closes the panel, which shows that the first one was
    // stopped by the mask and did not simply miss the button.
    engine::Input::Inject({0, engine::PointerPhase::Down, close});
    engine::Input::Inject({0, engine::PointerPhase::Up, close});
    Step(1);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    panel->Show();
    Button("Panel/TermsOfServiceButton")->Press();
    EXPECT_EQ(urls->Opened().back(), "https://slime-cleaner.example/terms");
    Step(31);
    EXPECT_FALSE(panel->IsProcessing());
}

// An opener that fails: the mask goes anyway, so the panel never stays locked.
class ThrowingOpener final : public engine::platform::UrlOpener {
public:
    // Throws instead of returning false, so the mask has to be removed on the exception path too.
    bool Open(std::string_view) override { throw std::runtime_error("no browser"); }
};

TEST_F(PanelConfigTest, AFailedOrCancelledLinkNeverLeavesTheMaskOn) {
    engine::platform::Platform::SetUrls(std::make_unique<ThrowingOpener>());
    Build();
    panel->Show();
    panel->OpenLink(game::PolicyLink::TOS);
    // No frame has been stepped since the call: a failed opening drops the mask at once, without
    // the half-second wait.
    EXPECT_FALSE(panel->IsProcessing());
    // Either log type will do; what counts is that the failure is reported.
    EXPECT_GE(log.Count(engine::LogType::Exception) + log.Count(engine::LogType::Error), 1);
    // Destroyed while waiting: the wait ends quietly.
    engine::platform::Platform::ResetForTests();
    // With the throwing opener gone, this call gets as far as the wait.
    panel->OpenLink(game::PolicyLink::PP);
    EXPECT_TRUE(panel->IsProcessing());
    // The failure above has already logged, so the check below compares with this count and not
    // with zero.
    const int errors = log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception);
    engine::Object::Destroy(&panel->GetGameObject());
    // 40 frames are more than the half second, so a wait that outlived the panel would have
    // resumed by now and shown up in the log.
    Step(40);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), errors);
}

} // namespace
