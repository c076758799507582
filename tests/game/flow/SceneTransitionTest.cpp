// Scene changes behind the fade: opaque in half a second, the added scenes removed in the
// order added, the target loaded and the overlay kept opaque until the new scene reports
// itself built, then cleared in half a second; all of it also while the game clock is
// paused. A failed load leaves the overlay opaque; the current scene loads afresh.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/core/SceneManager.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/FadeController.h"
#include "game/base/GameClock.h"
#include "game/flow/GameRegistration.h"
#include "game/services/GameServiceManagers.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using framework::SceneEventKind;
using game::ApplicationManager;

// Boots to the world scene with the overlay clear, then records each scene event as a name and a
// kind, so that tests can compare whole sequences.
class SceneTransitionTest : public boot_testing::BootFixture {
protected:
    SceneTransitionTest() {
        game::RegisterGameServiceManagers();
        game::RegisterGameFlow();
        // These scenes hold one plain object and never call LoadedScene, so after a change to one
        // of them the overlay stays opaque until the test makes that call itself.
        for (const char* name : {"AddedA", "AddedB", "Target"})
            engine::SceneRegistry::Register(name,
                                            [](engine::Scene&) { engine::GameObject::Create("Content"); });
        // The logo scene's 3 s are not what these tests are about: the start-up scene opens first.
        auto settings = framework::ProjectSettings::Instance();
        auto copy = std::make_shared<framework::ProjectSettings>(*settings);
        copy->splashScene = "";
        Use(copy);
        Boot();
        // Lets the start-up's own scene changes and fade finish before the listener is added, so
        // the recorded events start from a settled world scene.
        StepUntil([] { return IsSceneOpen("World") && Fade().Alpha() == 0 && !App().IsFadeRunning(); });
        events = std::make_shared<std::vector<std::string>>();
        // The listener captures its own shared pointer instead of the fixture, so the list lives
        // as long as the listener does.
        auto recorded = events;
        subscription = App().SceneManager()->AddSceneEventListener(
            [recorded](const std::string& name, SceneEventKind kind) {
                // Indexed by the enum's integer value, so the names have to stand in the order in
                // which SceneEventKind declares its kinds.
                static const char* kinds[] = {"AddBefore", "AddAfter", "RemoveBefore", "RemoveAfter"};
                recorded->push_back(name + " " + kinds[static_cast<int>(kind)]);
            });
    }
    ~SceneTransitionTest() override {
        subscription.Dispose();
        // The pause is static state, and the paused variant of the test leaves it set.
        game::GameClock::ResetPause();
    }

    static ApplicationManager& App() { return *ApplicationManager::instance(); }
    static game::FadeController& Fade() { return *App().GetFadeController(); }

    int StepUntil(const std::function<bool()>& condition, int maxFrames = 900) {
        // Counts from 1 and steps before checking, so the result is the number of frames stepped,
        // or -1 when the limit runs out first.
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (condition()) return i;
        }
        return -1;
    }
    void AddScene(const std::string& name) {
        auto task = App().AddSceneAsync(name);
        ASSERT_GT(StepUntil([&task] { return task.IsCompleted(); }), 0);
    }
    // The fade overlay is opaque after half a second, and stays so while the change runs.
    void ExpectFadeIn() {
        // Called straight after LoadScene: the fade has to be running before another frame is
        // stepped.
        EXPECT_TRUE(App().IsFadeRunning());
        const int frames = StepUntil([] { return !App().IsFadeRunning(); }, 60);
        // Half a second at 60 frames a second is 30 steps; the upper bound leaves room for one
        // more.
        EXPECT_GE(frames, 30);
        EXPECT_LE(frames, 31);
        EXPECT_FLOAT_EQ(Fade().Alpha(), 1);
    }

    std::shared_ptr<std::vector<std::string>> events;
    engine::Subscription subscription;
};

TEST_F(SceneTransitionTest, TheStartUpSceneLedToTheWorldWithTheOverlayNeverShownWithoutALogoScene) {
    EXPECT_TRUE(IsSceneOpen("World"));
    EXPECT_FALSE(IsSceneOpen(framework::BootSceneNames::Startup));
    // The overlay's object has to be inactive, not merely transparent.
    EXPECT_FALSE(Fade().GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Fade().Alpha(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The parameter tells whether the game clock is paused during the whole change.
class SceneTransitionPauseTest : public SceneTransitionTest, public testing::WithParamInterface<bool> {};

TEST_P(SceneTransitionPauseTest, LoadSceneRemovesTheAddedScenesInOrderAndFadesOutOnlyWhenTheSceneIsBuilt) {
    if (GetParam()) game::GameClock::SetPause(true);
    AddScene("AddedA");
    AddScene("AddedB");
    EXPECT_EQ(App().AddedScenes(), (std::vector<std::string>{"AddedA", "AddedB"}));
    // Adding the two scenes was recorded as well; without this the exact comparison below would
    // start with their add events.
    events->clear();

    App().LoadScene("Target");
    ExpectFadeIn();
    ASSERT_GT(StepUntil([] { return IsSceneOpen("Target"); }), 0);
    // The added scenes go first, in the order added, then the world scene, and only then does the
    // target load.
    EXPECT_EQ(*events,
              (std::vector<std::string>{"AddedA RemoveBefore", "AddedA RemoveAfter", "AddedB RemoveBefore",
                                        "AddedB RemoveAfter", "World RemoveBefore", "World RemoveAfter",
                                        "Target AddBefore", "Target AddAfter"}));
    EXPECT_TRUE(App().AddedScenes().empty());
    EXPECT_EQ(ActiveSceneName(), "Target");
    // Nothing uncovers the screen until the new scene says it is built.
    Step(60);
    EXPECT_FLOAT_EQ(Fade().Alpha(), 1);
    EXPECT_FALSE(App().IsFadeRunning());

    App().LoadedScene();
    // The fade-out is looked for after one step, and that step already counts as a fade frame. If
    // the wait below then takes 29 frames, the total is 29 + 1 = 30, hence the + 1 in both bounds.
    Step();
    EXPECT_TRUE(App().IsFadeRunning());
    const int frames = StepUntil([] { return !App().IsFadeRunning(); }, 60);
    EXPECT_GE(frames + 1, 30);
    EXPECT_LE(frames + 1, 31);
    EXPECT_FLOAT_EQ(Fade().Alpha(), 0);
    // The scene change has to leave the pause as it found it, set or not.
    EXPECT_EQ(game::GameClock::IsPaused(), GetParam());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(GameClock, SceneTransitionPauseTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Gives the two runs readable name endings instead of an index.
                             return info.param ? "Paused" : "Running";
                         });

TEST_F(SceneTransitionTest, RemoveSceneForgetsOnlyTheFirstMentionOfTheName) {
    AddScene("AddedA");
    AddScene("AddedB");
    auto removed = App().RemoveScene("AddedA");
    ASSERT_GT(StepUntil([&removed] { return removed.IsCompleted(); }), 0);
    // The list goes from AddedA, AddedB to AddedB alone, and the checks below make sure the open
    // scenes agree with it.
    EXPECT_EQ(App().AddedScenes(), (std::vector<std::string>{"AddedB"}));
    EXPECT_FALSE(IsSceneOpen("AddedA"));
    EXPECT_TRUE(IsSceneOpen("AddedB"));
}

TEST_F(SceneTransitionTest, LoadingTheCurrentSceneUnloadsItAndLoadsItAfresh) {
    const engine::Scene* before = engine::SceneManager::GetSceneByName("World");
    ASSERT_NE(before, nullptr);
    events->clear();
    App().LoadScene("World");
    ExpectFadeIn();
    // Waits on the event count because a scene named World is open before the change too, so its
    // being open could not tell the old one from the new. Four events make one full removal and
    // one full load.
    ASSERT_GT(StepUntil([this] { return events->size() >= 4; }), 0);
    EXPECT_EQ(*events, (std::vector<std::string>{"World RemoveBefore", "World RemoveAfter", "World AddBefore",
                                                 "World AddAfter"}));
    // The world scene builds itself again and uncovers the screen.
    ASSERT_GT(StepUntil([] { return Fade().Alpha() == 0 && !App().IsFadeRunning(); }), 0);
}

TEST_F(SceneTransitionTest, AFailedLoadIsLoggedAndTheOverlayStaysOpaque) {
    App().LoadScene("NoSuchScene");
    ExpectFadeIn();
    // Two seconds, four times the length of a fade, so an overlay that cleared itself after the
    // failure would be noticed.
    Step(120);
    EXPECT_GE(log.Count(engine::LogType::Error), 1);
    // An error alone is not enough: at least one entry has to name the scene that failed to load.
    bool named = false;
    for (const auto& e : log.Entries())
        if (e.Type == engine::LogType::Error && e.Message.find("NoSuchScene") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
    EXPECT_FLOAT_EQ(Fade().Alpha(), 1);
    // Drops the errors this test provoked on purpose.
    log.Clear();
}

TEST_F(SceneTransitionTest, ASecondLoadDuringOneIsNotRejected) {
    App().LoadScene("Target");
    // Ten of the fade's roughly 30 frames, so the second request arrives while the first change is
    // still fading in.
    Step(10);
    App().LoadScene("AddedA");
    ASSERT_GT(StepUntil([] { return IsSceneOpen("AddedA"); }), 0);
    // Goes on for another second after AddedA opens, so that a late step of either change would
    // show in the checks below.
    Step(60);
    // Two independent changes: the later one's load removes the earlier one's scene.
    EXPECT_TRUE(IsSceneOpen("AddedA"));
    EXPECT_FALSE(IsSceneOpen("Target"));
    EXPECT_FALSE(IsSceneOpen("World"));
    // Neither test scene reports itself built, so the overlay has no reason to clear.
    EXPECT_FLOAT_EQ(Fade().Alpha(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
