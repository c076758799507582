// The company-logo player's timeline at 60 fps, its field of view, the logo scene opening the
// start-up scene, and the privacy-agreement scene's two buttons.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CIPlayer.h"
#include "framework/core/SaveStore.h"
#include "framework/core/SceneManager.h"
#include "framework/core/UserAgreementController.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using framework::BootSceneNames;
using framework::CIPlayer;

class CompanyLogoTest : public boot_testing::BootFixture {
protected:
    // A player with a camera, a fade image and a silent one-second sound, woken at once.
    CIPlayer* MakePlayer(bool withCallback) {
        auto* camera = engine::GameObject::Create("Camera");
        camera->AddComponent<engine::Camera>();
        cameraObject = camera;
        auto* fade = engine::CreateUIObject("Fade");
        fadeImage = fade->AddComponent<engine::Image>();
        auto* object = engine::GameObject::Create("Player");
        // The object stays inactive while its fields are filled, so the player wakes with its
        // camera, fade and sound already in place.
        object->SetActive(false);
        source = object->AddComponent<engine::AudioSource>();
        auto* player = object->AddComponent<CIPlayer>();
        player->CameraObject = engine::Ref<engine::GameObject>(camera);
        player->fadeObject = engine::Ref<engine::GameObject>(fade);
        player->soundClip = engine::AudioClip::CreateSilent("chime", 1.0f);
        object->SetActive(true);
        // Without a callback Setup is not called at all. The 0.5 is the volume later read back
        // from the source, and each call of the callback adds one entry, so the vector holds both
        // the number of finishes and their times.
        if (withCallback)
            player->Setup(0.5f, [this, player] { finishedAt.push_back(player->ElapsedTime()); });
        return player;
    }

    // These pointers own nothing, and each MakePlayer call overwrites them, so they refer to the
    // latest player only.
    engine::GameObject* cameraObject = nullptr;
    engine::Image* fadeImage = nullptr;
    engine::AudioSource* source = nullptr;
    std::vector<float> finishedAt;
};

TEST_F(CompanyLogoTest, TheSequenceFadesPlaysItsSoundAndFinishesOnItsFrames) {
    auto* player = MakePlayer(true);
    EXPECT_FLOAT_EQ(fadeImage->GetColor().a, 1.0f); // opaque before the first frame
    float soundAt = -1;
    float previous = 0;
    // 200 frames reach 3.33 s. The sequence ends on frame 182, so the remaining frames would
    // reveal a second callback.
    for (int frame = 1; frame <= 200; ++frame) {
        Step();
        const float t = player->ElapsedTime();
        if (frame == 18) {
            EXPECT_NEAR(fadeImage->GetColor().a, 0.5f, 1e-4f) << "t = " << t; // 0.3 s
        }
        // Frame 45 is 0.75 s, by which time the fade-in is over and the image is fully clear.
        if (frame == 45) {
            EXPECT_FLOAT_EQ(fadeImage->GetColor().a, 0.0f);
        }
        // Only the first frame with sound is recorded. At that moment previous still holds the
        // time of the frame before, so the checks here and after the loop enclose SoundTime
        // between two neighbouring frames.
        if (soundAt < 0 && source->IsPlaying()) {
            soundAt = t;
            EXPECT_LT(previous, CIPlayer::SoundTime);
        }
        // The value freezes once the callback has run, leaving the time of the last unfinished
        // frame: 181/60 = 3.0167 s, against a finish at 182/60 = 3.0333 s.
        if (finishedAt.empty()) previous = t;
    }
    EXPECT_GE(soundAt, CIPlayer::SoundTime);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_GE(finishedAt[0], 3.02f);
    EXPECT_LT(previous, 3.02f); // the frame before did not finish
    EXPECT_FLOAT_EQ(fadeImage->GetColor().a, 1.0f);
}

TEST_F(CompanyLogoTest, TheLogosAnimationsRunSlowlyUntilTheFadeInEnds) {
    auto* logo = engine::GameObject::Create("Logo");
    // The animator and the particles sit on children, while the player is given only their parent,
    // so the speed change has to reach down the hierarchy.
    auto* animator =
        engine::GameObject::Create("Mark", &logo->GetTransform())->AddComponent<engine::Animator>();
    auto* particles =
        engine::GameObject::Create("Sparks", &logo->GetTransform())->AddComponent<engine::ParticleSystem>();
    auto* object = engine::GameObject::Create("Player");
    object->SetActive(false);
    auto* player = object->AddComponent<CIPlayer>();
    player->animationObject = engine::Ref<engine::GameObject>(logo);
    object->SetActive(true);
    // The empty callback is needed because a player without one finishes on its first frame. The
    // slow speed must already apply here, before any Step.
    player->Setup(1, [] {});
    EXPECT_FLOAT_EQ(animator->Speed(), CIPlayer::SlowPlaybackSpeed);
    EXPECT_FLOAT_EQ(particles->SimulationSpeed(), CIPlayer::SlowPlaybackSpeed);
    Step(29); // t < 0.5
    EXPECT_FLOAT_EQ(animator->Speed(), CIPlayer::SlowPlaybackSpeed);
    // This reaches 31/60 = 0.517 s. Going one frame past 30 keeps the check clear of rounding at
    // exactly 0.5 s.
    Step(2);
    EXPECT_FLOAT_EQ(animator->Speed(), 1.0f);
    EXPECT_FLOAT_EQ(particles->SimulationSpeed(), 1.0f);
}

TEST_F(CompanyLogoTest, APlayerWithoutACallbackOnItsFirstFrameFinishesAtOnce) {
    auto* player = MakePlayer(false);
    Step();
    EXPECT_TRUE(player->IsFinished());
    // A callback supplied after the finish must be ignored; the 200 frames that follow are longer
    // than the whole sequence.
    player->Setup(1, [this] { finishedAt.push_back(0); });
    Step(200);
    EXPECT_TRUE(finishedAt.empty());
}

TEST_F(CompanyLogoTest, SkipBeforeTheSoundPlaysNoSoundAndShowsTheOpaqueFadeOutColour) {
    auto* player = MakePlayer(true);
    player->fadeOutColor = engine::Color(0, 0, 0, 1);
    // Ten frames make 0.167 s, which is before the sound is due.
    Step(10);
    player->Skip();
    // The effects of Skip are checked after one further frame, including the single call of the
    // callback.
    Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(fadeImage->GetColor(), engine::Color(0, 0, 0, 1));
    ASSERT_EQ(finishedAt.size(), 1u);
    // A sound that was only postponed by the skip would have time to start here.
    Step(60);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(CompanyLogoTest, TheFieldOfViewFollowsTheScreensAspect) {
    struct Case {
        int width, height;
        float fov;
    };
    // The two tall cases fit 11.8 times height over width: 11.8 * 2 = 23.6 and 11.8 * 1920 / 1080
    // = 20.978. The same product for the wide screen would be 5.9, yet 13 is expected, so the
    // proportion does not hold down to that shape.
    for (const Case c : {Case{2000, 1000, 13.0f}, Case{1000, 2000, 23.6f}, Case{1080, 1920, 20.977777f}}) {
        engine::FixedScreen screen(c.width, c.height);
        // The provider is set before the player is made, since the angle is read without a Step.
        // It points to a local, so it has to be cleared before the loop body ends.
        engine::Screen::SetProvider(&screen);
        MakePlayer(true);
        EXPECT_NEAR(cameraObject->GetComponent<engine::Camera>()->FieldOfView(), c.fov, 1e-4f) << c.width;
        engine::Screen::SetProvider(nullptr);
    }
}

TEST_F(CompanyLogoTest, TheLogoSceneOpensTheStartUpSceneAfterItsSequence) {
    Use(MakeSettings({std::string(framework::ManagerTemplates::SceneManager),
                      std::string(framework::ManagerTemplates::SimpleAudioManager)},
                     std::nullopt, std::string(BootSceneNames::Startup)));
    // The context without the boot sequence: the test opens the logo itself.
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The context starts as it is added, so the settings must already be in use and Published can
    // be read straight after.
    engine::GameObject::Create("System")->AddComponent<framework::Context>();
    auto* scenes = Published()->SceneManager();
    auto load = scenes->LoadScene(std::string(BootSceneNames::CompanyLogo));
    ASSERT_TRUE(RunUntilDone(load, 5));
    ASSERT_TRUE(load.GetResult());
    // 175 frames are 2.92 s, short of 3.02, so the logo is still open. The next 15 bring the total
    // to 190 frames, or 3.17 s, which is past the end.
    Step(175);
    EXPECT_TRUE(IsSceneOpen(BootSceneNames::CompanyLogo));
    Step(15);
    EXPECT_FALSE(IsSceneOpen(BootSceneNames::CompanyLogo));
    EXPECT_TRUE(IsSceneOpen(BootSceneNames::Startup));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

class PrivacyAgreementTest : public boot_testing::BootFixture {
protected:
    // Opens the agreement scene for each test through a context that holds only the scene manager.
    PrivacyAgreementTest() {
        Use(MakeSettings({std::string(framework::ManagerTemplates::SceneManager)}, std::nullopt,
                         std::nullopt));
        engine::GameObject::Create("System")->AddComponent<framework::Context>();
        auto add = Published()->SceneManager()->AddScene(std::string(BootSceneNames::PrivacyAgreement), true);
        // EXPECT is used because a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(RunUntilDone(add, 5));
        Step();
    }
    // Press and release are injected together, so a single Step handles the whole tap. The
    // position is in pixels of the fixture's screen.
    void Tap(engine::Vector2 at) {
        engine::Input::Inject(engine::PointerEvent{-1, engine::PointerPhase::Down, at});
        engine::Input::Inject(engine::PointerEvent{-1, engine::PointerPhase::Up, at});
        Step();
    }
    // The button centres on the 1080x1920 screen.
    static constexpr engine::Vector2 Agree{540, 855};
    static constexpr engine::Vector2 Close{540, 715};
};

TEST_F(PrivacyAgreementTest, AgreeRecordsTheAgreementInTheSavedFileAtOnce) {
    Tap(Agree);
    EXPECT_TRUE(framework::SaveStore::GetBool(framework::UserAgreementController::PrivacyPolicyAgreedKey));
    // What a quit right now would leave: the file on its own.
    framework::SaveStore::ResetForTests();
    // The values in memory have just been dropped, so a true below can come only from the file.
    framework::SaveStore::Init();
    // The key is spelled out here, so renaming the constant's value, which would lose agreements
    // already saved, fails the test.
    EXPECT_TRUE(framework::SaveStore::GetBool("PrivacyPolicyAgreed"));
    // Agreeing records the choice but leaves the scene open.
    EXPECT_TRUE(IsSceneOpen(BootSceneNames::PrivacyAgreement));
}

TEST_F(PrivacyAgreementTest, CloseRemovesTheScene) {
    Tap(Close);
    Step(3);
    EXPECT_FALSE(IsSceneOpen(BootSceneNames::PrivacyAgreement));
    // HasKey is stricter than reading the value: closing must leave no answer at all, whereas a
    // stored false would also read as false.
    EXPECT_FALSE(framework::SaveStore::HasKey(framework::UserAgreementController::PrivacyPolicyAgreedKey));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
