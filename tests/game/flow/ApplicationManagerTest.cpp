// The application manager's start-up on the framework's real boot: services taken and
// published, master tables and remote configuration awaited, login logged and the game
// initialised; remote configuration unavailable, a forced update, capture mode, a missing
// master table; and the play scenes it leads to: the world scene's stage with its map objects set
// up and its interface, steered by a drag anywhere on the screen.

#include "game/flow/ApplicationManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/platform/FakeAdsSdk.h"
#include "framework/core/AdMediationController.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SaveStore.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterTableFile.h"
#include "game/flow/FadeController.h"
#include "game/base/GameClock.h"
#include "game/flow/GameRegistration.h"
#include "game/flow/GameScenes.h"
#include "game/save/PlayModeData.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"
#include "game/services/AppVersionForceUpdateView.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameServiceManagers.h"
#include "game/stage/DirtyObject.h"
#include "game/ui/PanelMain.h"
#include "game/ui/StartupLogoManager.h"
#include "game/ui/VirtualJoystick.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::platform::EventBackend;
using game::ApplicationManager;

// Adds the game's own managers and scenes to the framework's boot fixture. A test prepares its
// fakes and saved data first, then calls Use() and Boot(), and then steps frames until the
// condition it waits for holds.
class ApplicationManagerTest : public boot_testing::BootFixture {
protected:
    ApplicationManagerTest() {
        // Both registrations have to be made before Boot(), which looks the managers and scenes up
        // by their addresses.
        game::RegisterGameServiceManagers();
        game::RegisterGameFlow();
    }
    ~ApplicationManagerTest() override {
        // Capture mode and the pause are static and outlive the manager, so they would carry over
        // into the next test.
        ApplicationManager::SetMovieCapturing(false);
        game::GameClock::ResetPause();
    }

    // Steps until the condition holds; the frames it took, or -1.
    int StepUntil(const std::function<bool()>& condition, int maxFrames = 900) {
        // The step comes before the check, so success gives at least 1 even if the condition
        // already held, and callers test for a result above 0. The default limit of 900 frames is
        // 15 seconds at 60 frames a second.
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (condition()) return i;
        }
        return -1;
    }
    int StepUntilInitialized() {
        return StepUntil([] { return ApplicationManager::IsInitialized(); });
    }
    static int EventCount(const std::string& name) {
        int n = 0;
        // Only the DesignAnalytics backend is counted, so an event that also goes to another
        // backend still counts once.
        for (const auto& e : EventsOf(EventBackend::DesignAnalytics))
            if (e.Name == name) ++n;
        return n;
    }
    // Dereferences the instance, so it may be called only after the boot has created the manager.
    static game::FadeController& Fade() { return *ApplicationManager::instance()->GetFadeController(); }
};

TEST_F(ApplicationManagerTest, BeforeAnyInstanceEveryServiceIsNone) {
    // Boot() is deliberately absent: the accessors have to answer null without an instance to ask.
    EXPECT_EQ(ApplicationManager::instance(), nullptr);
    EXPECT_EQ(ApplicationManager::MasterManager(), nullptr);
    EXPECT_EQ(ApplicationManager::RemoteConfig(), nullptr);
    EXPECT_EQ(ApplicationManager::SoundManager(), nullptr);
    EXPECT_EQ(ApplicationManager::VibrationManager(), nullptr);
    EXPECT_EQ(ApplicationManager::EventLogManager(), nullptr);
    EXPECT_EQ(ApplicationManager::AdManager(), nullptr);
    EXPECT_EQ(ApplicationManager::SceneManager(), nullptr);
    EXPECT_EQ(ApplicationManager::StartupLogoManager(), nullptr);
    EXPECT_EQ(ApplicationManager::PerformanceMonitor(), nullptr);
    EXPECT_FALSE(ApplicationManager::IsInitialized());
    EXPECT_FALSE(ApplicationManager::IsMovieCapturing());
}

TEST_F(ApplicationManagerTest, EveryShippedManagerIsRegisteredByTheFrameworkAndTheGame) {
    std::vector<std::string> listed;
    for (const auto& reference : framework::ProjectSettings::Instance()->managerSettings.managers())
        listed.push_back(reference.AssetGUID());
    // This loop would also pass on an empty list; the two searches after it make sure that the
    // game's managers are really listed.
    for (const auto& guid : listed)
        EXPECT_TRUE(engine::AssetRegistry::IsRegistered(guid)) << guid;
    EXPECT_NE(std::find(listed.begin(), listed.end(), ApplicationManager::TemplateAddress), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), game::StartupLogoManager::TemplateAddress),
              listed.end());
}

TEST_F(ApplicationManagerTest, TheShippedBootInitialisesPublishesTheServicesAndOpensTheWorld) {
    Use(nullptr); // the shipped settings
    Boot();
    ASSERT_GT(StepUntilInitialized(), 0);
    // ASSERT is used where the next line dereferences the pointer; the other services are only
    // compared with null.
    ASSERT_NE(ApplicationManager::MasterManager(), nullptr);
    EXPECT_NE(ApplicationManager::MasterManager()->World(), nullptr);
    ASSERT_NE(ApplicationManager::RemoteConfig(), nullptr);
    EXPECT_TRUE(ApplicationManager::RemoteConfig()->IsValid());
    EXPECT_NE(ApplicationManager::SoundManager(), nullptr);
    EXPECT_NE(ApplicationManager::VibrationManager(), nullptr);
    EXPECT_NE(ApplicationManager::AdManager(), nullptr);
    EXPECT_NE(ApplicationManager::SceneManager(), nullptr);
    EXPECT_NE(ApplicationManager::StartupLogoManager(), nullptr);
    EXPECT_NE(ApplicationManager::PerformanceMonitor(), nullptr);
    // The class-wide slots hold the same services.
    EXPECT_EQ(game::MasterManagerAccess::Get(), ApplicationManager::MasterManager());
    EXPECT_EQ(game::AppServices::RemoteConfig(), ApplicationManager::RemoteConfig());
    EXPECT_EQ(game::RemoteSaveSettings::Get().get(), ApplicationManager::RemoteConfig());
    EXPECT_EQ(game::AppServices::GetSoundManager(), ApplicationManager::SoundManager());
    EXPECT_EQ(game::AppServices::GetVibrationManager(), ApplicationManager::VibrationManager());
    EXPECT_EQ(game::AdServices::GetAdManager(), ApplicationManager::AdManager());
    EXPECT_EQ(game::AdServices::GetEventLogManager(), ApplicationManager::EventLogManager());
    EXPECT_TRUE(game::AppServices::IsInitialized());
    // Exactly one login: none would mean that the start-up skipped it, two that it ran twice.
    EXPECT_EQ(EventCount("login"), 1);
    EXPECT_EQ(EventCount("remote_config_invalid"), 0);

    // The logo scene gave way to the start-up scene under the logo and the opaque overlay;
    // the world scene takes both away once it is built.
    ASSERT_GT(StepUntil([this] { return CountLogStartingWith("startup scene reached: Startup") > 0; }), 0);
    // These three checks belong to the frame in which the start-up scene reported itself. Later
    // the world scene hides the logo and the overlay fades, so they cannot be moved further down.
    EXPECT_TRUE(ApplicationManager::StartupLogoManager()->IsShown());
    EXPECT_TRUE(Fade().GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Fade().Alpha(), 1);
    ASSERT_GT(StepUntil([] { return IsSceneOpen("World"); }), 0);
    EXPECT_FALSE(IsSceneOpen(framework::BootSceneNames::Startup));
    ASSERT_GT(StepUntil([this] { return CountLogStartingWith("world scene shown: ") > 0; }), 0);
    EXPECT_FALSE(ApplicationManager::StartupLogoManager()->IsShown());
    // Both conditions are needed: alpha 0 alone could be seen while the fade is still running.
    ASSERT_GT(StepUntil([] { return Fade().Alpha() == 0 && !Fade().IsRunning(); }, 40), 0);
    // The overlay object stays active even when fully transparent, so its active state does not
    // tell whether the screen is covered.
    EXPECT_TRUE(Fade().GetGameObject().ActiveSelf());
    EXPECT_EQ(EventCount("first_play"), 1);
    // Checked last, so that the counts cover the whole way from the boot to the visible world.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(ApplicationManagerTest, TheWorldSceneShowsTheStageWithItsObjectsAndHudAndADragSteersTheCleaner) {
    Use(nullptr);
    Boot();
    ASSERT_GT(StepUntil([this] { return CountLogStartingWith("world scene shown: world 1 stage 1") > 0; }),
              0);
    // The drag waits until the overlay is gone and the stage has had some frames to settle.
    ASSERT_GT(StepUntil([] { return Fade().Alpha() == 0 && !Fade().IsRunning(); }, 60), 0);
    Step(10);

    // The stage's map objects are built and set up, and the stage interface is up.
    const auto dirtyObjects = engine::Object::FindObjectsByType<game::DirtyObject>();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(dirtyObjects.empty());
    for (const game::DirtyObject* dirty : dirtyObjects)
        EXPECT_TRUE(dirty->IsExistsDirty());
    EXPECT_NE(engine::Object::FindFirstObjectByType<game::PanelMain>(), nullptr);
    // The application manager's stick, behind the scene's canvases.
    const auto* joystick = engine::Object::FindFirstObjectByType<game::VirtualJoystick>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->IsEnabled());

    const engine::PlayerInput* input = engine::Object::FindFirstObjectByType<engine::PlayerInput>();
    ASSERT_NE(input, nullptr);
    // The cleaner is found as the object that carries the PlayerInput. This is a reference to its
    // live transform, so positions to be compared later are copied into before, left and released.
    const engine::Transform& cleaner = input->GetTransform();
    // A press in the middle of the stage, dragged to the left and held: the cleaner goes left (the
    // way to its right is blocked by the stage's character beside its start).
    const engine::Vector2 centre(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.45f);
    // Every event of the drag carries the same pointer id, which makes them one gesture from press
    // to release.
    engine::Input::Inject(engine::PointerEvent{-1, engine::PointerPhase::Down, centre});
    Step(2);
    // Taken after the press and before the first move, so the distance measured later comes from
    // the drag alone.
    const engine::Vector3 before = cleaner.Position();
    // The pointer moves one step a frame, from 40 to 200 pixels left of the press point.
    for (int i = 1; i <= 5; ++i) {
        engine::Input::Inject(
            engine::PointerEvent{-1, engine::PointerPhase::Move, centre + engine::Vector2(-40.0f * i, 0)});
        Step();
    }
    EXPECT_LT(joystick->Output().x, -0.9f);
    // No event is injected during these frames: a pointer held still has to keep the stick
    // deflected and the cleaner moving.
    Step(30);
    const engine::Vector3 left = cleaner.Position();
    EXPECT_GT(before.x - left.x, 1.0f);
    // The drag was purely sideways, so the depth may change only by a small tolerance.
    EXPECT_NEAR(left.z, before.z, 0.05f);
    // Dragged down: it turns towards the near side.
    engine::Input::Inject(
        engine::PointerEvent{-1, engine::PointerPhase::Move, centre + engine::Vector2(0, -200)});
    // The offset is counted from the press point, not from the last position, so the stick swings
    // from full left to straight down. Down on the screen shows as a falling z in the world.
    Step(30);
    EXPECT_LT(cleaner.Position().z, left.z - 1.0f);
    engine::Input::Inject(
        engine::PointerEvent{-1, engine::PointerPhase::Up, centre + engine::Vector2(0, -200)});
    Step(2);
    EXPECT_EQ(joystick->Output(), engine::Vector2(0, 0));
    // Sampled two frames after the release, so only movement that goes on beyond those frames
    // fails the check below.
    const engine::Vector3 released = cleaner.Position();
    Step(10);
    EXPECT_LT((cleaner.Position() - released).Magnitude(), 1e-4f) << "released, it stops";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ApplicationManagerTest, TheSlotsAreWithdrawnWhenTheManagerGoes) {
    Use(nullptr);
    Boot();
    ASSERT_GT(StepUntilInitialized(), 0);
    engine::Object::Destroy(&ApplicationManager::instance()->GetGameObject());
    // The destruction has to take effect in this step before the accessors and slots are read.
    Step();
    EXPECT_EQ(ApplicationManager::instance(), nullptr);
    EXPECT_FALSE(ApplicationManager::IsInitialized());
    // The slots are reached without going through the manager, so each has to be emptied when it
    // goes, or it would keep offering services whose owner no longer exists.
    EXPECT_EQ(game::MasterManagerAccess::Get(), nullptr);
    EXPECT_EQ(game::AppServices::RemoteConfig(), nullptr);
    EXPECT_EQ(game::RemoteSaveSettings::Get(), nullptr);
    EXPECT_EQ(game::AdServices::GetEventLogManager(), nullptr);
    EXPECT_EQ(game::AdServices::GetAdManager(), nullptr);
    EXPECT_FALSE(game::AppServices::IsInitialized());
}

TEST_F(ApplicationManagerTest, WithRemoteConfigurationUnavailableItLogsOneInvalidEventAndStillInitialises) {
    // Set before Boot(), because the start-up asks for the dependencies while it runs.
    Cloud().SetDependencyOutcome(engine::platform::DependencyOutcome::Unavailable());
    Use(nullptr);
    Boot();
    ASSERT_GT(StepUntilInitialized(), 0);
    // The configuration service is still published, so callers have to ask IsValid() and not just
    // test for null.
    EXPECT_FALSE(ApplicationManager::RemoteConfig()->IsValid());
    // Two more seconds of frames give a repeated event the time to show up in the count.
    Step(120);
    EXPECT_EQ(EventCount("remote_config_invalid"), 1);
    EXPECT_EQ(EventCount("login"), 1);
}

TEST_F(ApplicationManagerTest, AnOlderInstalledVersionNeverInitialisesAndLogsNoLogin) {
    // The demanded version is far above the installed one and has to be in place before the
    // start-up compares them.
    Cloud().LocalConfig().SetString("force_update_version", "99.0.0");
    Use(nullptr);
    Boot();
    // Here the timeout is the expected result. All 900 frames are run, so the checks below
    // describe where the start-up came to rest and not a passing state.
    EXPECT_EQ(StepUntilInitialized(), -1);
    EXPECT_EQ(EventCount("login"), 0);
    auto* view = engine::Object::FindFirstObjectByType<game::AppVersionForceUpdateView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(IsSceneOpen("World"));
    // The start-up scene stays open because the world is opened only after initialisation.
    EXPECT_TRUE(IsSceneOpen(framework::BootSceneNames::Startup));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// An earlier run recorded that the ads SDK had initialised, so the start-up itself asks for
// the ads before the SDK reports ready in this run, unless it is capturing; either way the
// game initialises.
class ApplicationManagerCaptureTest : public ApplicationManagerTest,
                                      public testing::WithParamInterface<bool> {};

TEST_P(ApplicationManagerCaptureTest, TheStartUpLoadsAdsOnlyWhenNotCapturing) {
    const bool capturing = GetParam();
    // The store has to be initialised before the key is set and saved before Boot(), so that the
    // start-up finds the flag as if an earlier run had left it.
    framework::SaveStore::Init();
    framework::SaveStore::SetBool(framework::AdMediationController::SdkInitializedKey, true);
    framework::SaveStore::Save();
    // The long delay keeps the SDK's own ready report out of the way, so the counts below show the
    // request made by the start-up.
    Ads().SetInitDelayFrames(600);
    ApplicationManager::SetMovieCapturing(capturing);
    // The ad services have to see the same flag, although it was set through the application
    // manager.
    EXPECT_EQ(game::AdServices::IsMovieCapturing(), capturing);
    Use(nullptr);
    Boot();
    ASSERT_GT(StepUntilInitialized(), 0);
    // One request for each kind of ad when not capturing, and none at all when capturing.
    EXPECT_EQ(Ads().Calls().Count("LoadInterstitial"), capturing ? 0 : 1);
    EXPECT_EQ(Ads().Calls().Count("LoadRewardedAd"), capturing ? 0 : 1);
}

// Bool() supplies false and true, so the test runs once in each mode.
INSTANTIATE_TEST_SUITE_P(CaptureMode, ApplicationManagerCaptureTest, testing::Bool());

TEST_F(ApplicationManagerTest, AMissingMasterTableEndsTheStartUpWithAnErrorNamingIt) {
    Use(nullptr);
    // The world table's asset points at a file that is not there.
    engine::AssetRegistry::RegisterDataAsset<game::MasterTableFile>(
        game::MasterManager::AddressOf(game::MasterKind::World), "master/NoSuchWorld.json");
    // The entry registered above has to replace the shipped one before the boot starts to load the
    // tables.
    Boot();
    EXPECT_EQ(StepUntilInitialized(), -1);
    bool named = false;
    // Only the table's name is looked for, so the wording of the error may change as long as it
    // still says which table failed.
    for (const auto& e : log.Entries())
        if (e.Type == engine::LogType::Error && e.Message.find("World") != std::string::npos) named = true;
    EXPECT_TRUE(named);
    EXPECT_EQ(EventCount("login"), 0);
    EXPECT_FALSE(IsSceneOpen("World"));
}

TEST_F(ApplicationManagerTest, ASavedTownPlayModeLeadsThroughTheWorldSceneToTheTown) {
    framework::SaveStore::Init();
    {
        // The object lives only inside this block, so the boot has to take the play mode from the
        // store.
        game::PlayModeData mode;
        mode.SetPlayMode(game::PlayMode::STown);
    }
    framework::SaveStore::Save();
    Use(nullptr);
    Boot();
    ASSERT_GT(StepUntil([this] { return CountLogStartingWith("town scene shown") > 0; }), 0);
    EXPECT_TRUE(IsSceneOpen("STown"));
    EXPECT_FALSE(IsSceneOpen("World"));
    // Together with the closed scene this shows that the world never presented itself on the way
    // to the town.
    EXPECT_EQ(CountLogStartingWith("world scene shown: "), 0);
    // The town has to clear the overlay as well, or the player would be left in front of a covered
    // screen.
    ASSERT_GT(StepUntil([] { return Fade().Alpha() == 0 && !Fade().IsRunning(); }, 40), 0);
}

} // namespace
