// The whole road of a run: system scene, splash (the company logo), start-up scene; a blank
// splash; and a mediation start-up that never finishes.

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Time.h"
#include "framework/core/AnalyticsTracker.h"
#include "framework/core/CIPlayer.h"
#include "framework/core/GameSystemScene.h"
#include "framework/core/MediationManager.h"
#include "framework/core/SceneManager.h"
#include "framework/core/StartupSceneStandIn.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

namespace {

using framework::BootSceneNames;
using framework::SceneEventKind;

// Settings must be installed with Use before Boot, because the context starts inside that call.
// Listeners added after Boot still see the first scene open, since scenes are opened by later
// Steps.
class BootSequenceTest : public boot_testing::BootFixture {
protected:
    // Steps until the start-up scene's stand-in has spoken; the frame count, or -1.
    int StepUntilStartupReached(int maxFrames) {
        // Counting from 1 lets callers tell success from the -1 of a timeout with a plain
        // greater-than-zero check. The whole log is searched, so a line written before the call
        // would end the loop on its first frame.
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (CountLogStartingWith(framework::StartupSceneStandIn::ReachedLine) > 0) return i;
        }
        return -1;
    }
};

TEST_F(BootSequenceTest, TheShippedSettingsRunSystemThenLogoThenStartUp) {
    Use(ShippedWithFrameworkManagers());
    auto settings = framework::ProjectSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // The expected order below holds only while the shipped file names the logo as its splash. An
    // absent name becomes an empty string and fails the comparison here.
    ASSERT_EQ(settings->splashScene.value_or(""), BootSceneNames::CompanyLogo);
    Boot();
    auto* scenes = Published()->SceneManager();
    ASSERT_NE(scenes, nullptr);
    double logoOpenedAt = -1;
    float logoTimeAtRemoval = -1;
    std::vector<std::string> order;
    // The subscription is declared after the locals its callback captures by reference, so it is
    // destroyed before them.
    auto sub = scenes->AddSceneEventListener([&](const std::string& name, SceneEventKind kind) {
        if (kind == SceneEventKind::AddAfter) {
            order.push_back(name);
            if (name == BootSceneNames::CompanyLogo) logoOpenedAt = engine::Time::ScaledTime();
        }
        // The player has to be read before the removal, while it can still be found. If no player
        // is found the time stays at -1 and the lower bound below fails.
        if (kind == SceneEventKind::RemoveBefore && name == BootSceneNames::CompanyLogo) {
            auto* player = engine::Object::FindFirstObjectByType<framework::CIPlayer>();
            if (player != nullptr) logoTimeAtRemoval = player->ElapsedTime();
        }
    });
    ASSERT_GT(StepUntilStartupReached(600), 0);
    EXPECT_EQ(order, (std::vector<std::string>{std::string(BootSceneNames::CompanyLogo),
                                               std::string(BootSceneNames::Startup)}));
    // At 60 frames a second, 181 frames give 3.0167 s and 182 give 3.0333 s, so removal is due on
    // the first frame at or past 3.02. The upper bound allows one frame plus a little rounding.
    EXPECT_GE(logoTimeAtRemoval, 3.02f);
    EXPECT_LT(logoTimeAtRemoval, 3.02f + 1.0f / 60 + 1e-4f);
    EXPECT_GE(engine::Time::ScaledTime() - logoOpenedAt, 3.02);
    EXPECT_FALSE(IsSceneOpen(BootSceneNames::CompanyLogo));
    EXPECT_EQ(ActiveSceneName(), BootSceneNames::Startup);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(BootSequenceTest, ASplashNameOfSpacesOpensTheStartUpSceneDirectly) {
    Use(MakeSettings(AllManagers(), "   ", std::string(BootSceneNames::Startup)));
    Boot();
    // The limit of 60 frames is about one second, too short for the 3.02 s logo, so a splash
    // played first would fail here.
    ASSERT_GT(StepUntilStartupReached(60), 0);
    EXPECT_FALSE(IsSceneOpen(BootSceneNames::CompanyLogo));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(BootSequenceTest, ASplashVideoOpensTheStartUpSceneWhenItEnds) {
    Use(MakeSettings(AllManagers(), std::string(BootSceneNames::SplashVideo),
                     std::string(BootSceneNames::Startup)));
    Boot();
    double splashOpenedAt = -1;
    auto sub =
        Published()->SceneManager()->AddSceneEventListener([&](const std::string& name, SceneEventKind kind) {
            if (kind == SceneEventKind::AddAfter && name == BootSceneNames::SplashVideo)
                splashOpenedAt = engine::Time::ScaledTime();
        });
    ASSERT_GT(StepUntilStartupReached(600), 0);
    // This must come before the subtraction: with the initial -1 left in place, the difference
    // would gain a second and could pass for a splash that never opened.
    ASSERT_GE(splashOpenedAt, 0);
    EXPECT_GE(engine::Time::ScaledTime() - splashOpenedAt, 2.0); // the clip's length
    EXPECT_FALSE(IsSceneOpen(BootSceneNames::SplashVideo));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(BootSequenceTest, BothNamesBlankOpenNothingSilently) {
    // The two names cover both forms of blank, a missing value and an empty string.
    Use(MakeSettings(AllManagers(), std::nullopt, ""));
    Boot();
    // A second's worth of frames gives a late opening time to show up.
    Step(60);
    EXPECT_TRUE(Published()->SceneManager()->LoadedSceneNames().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(BootSequenceTest, InitializeListenersRunAfterPublicationAndBeforeTheFirstSceneIsRequested) {
    engine::CompositeDisposable subs;
    Use(MakeSettings(AllManagers(), std::nullopt, std::string(BootSceneNames::Startup)));
    auto& boot = Boot();
    std::vector<std::string> seen;
    boot.OnInitialize()
        .Add([&] { seen.push_back(Published() != nullptr ? "published" : "not published"); })
        .AddTo(subs);
    auto sub =
        Published()->SceneManager()->AddSceneEventListener([&](const std::string& name, SceneEventKind kind) {
            // AddBefore is the earliest event of a scene's opening, so finding "published" ahead
            // of it shows that the initialize listener ran before the scene was even added.
            if (kind == SceneEventKind::AddBefore) seen.push_back(name);
        });
    ASSERT_GT(StepUntilStartupReached(60), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"published", std::string(BootSceneNames::Startup)}));
}

TEST_F(BootSequenceTest, AMediationStartUpThatNeverFinishesIsGivenUpAfterTenSecondsOfRealTime) {
    // The failed settings load is what keeps the mediation start-up from finishing. It is armed
    // before Boot because start-up begins there.
    engine::AssetRegistry::FailNextLoad(framework::AnalyticsTracker::SettingsObjectAddress);
    Use(MakeSettings(AllManagers(), std::nullopt, std::string(BootSceneNames::Startup)));
    Boot();
    const double start = engine::Time::RealtimeSinceStartup();
    // Ten seconds take about 600 frames at 60 a second, so 900 leaves room for the scene to open
    // while still ending a run that hangs.
    const int frames = StepUntilStartupReached(900);
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(Published()->MediationManager()->IsExistsCMPRequest());
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - start,
              framework::GameSystemScene::MediationWaitLimitSeconds);
    // The 0.2 s margin is about 12 frames, for opening the scene once the wait has been given up.
    EXPECT_LT(engine::Time::RealtimeSinceStartup() - start,
              framework::GameSystemScene::MediationWaitLimitSeconds + 0.2);
    // Exactly one line is expected, so the give-up message must not repeat on each frame.
    EXPECT_EQ(CountLogStartingWith("GameSystemScene: the mediation start-up has not finished"), 1);
}

TEST_F(BootSequenceTest, DestroyingTheSystemObjectWhileWaitingOpensNothingAndLogsNothing) {
    engine::AssetRegistry::FailNextLoad(framework::AnalyticsTracker::SettingsObjectAddress);
    Use(MakeSettings(AllManagers(), std::nullopt, std::string(BootSceneNames::Startup)));
    auto& boot = Boot();
    Step(30);
    // The failed load may already have logged errors by now, so the count is compared with itself
    // later rather than with zero.
    const int errors = log.Count(engine::LogType::Error);
    engine::Object::Destroy(&boot);
    // 700 frames are about 11.7 s, beyond the ten-second limit, so a wait that outlived its object
    // would have opened the scene or logged by now.
    Step(700);
    EXPECT_FALSE(IsSceneOpen(BootSceneNames::Startup));
    EXPECT_EQ(log.Count(engine::LogType::Error), errors);
}

} // namespace
