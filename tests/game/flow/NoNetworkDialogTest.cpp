// The game's no-network dialog, reached as a player reaches it: the booted game, in play on its
// first stage, loses its connection (the network stand-in's marker file in the data folder) and
// gets it back.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Text.h"
#include "framework/core/ProjectSettings.h"
#include "game/base/GameClock.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/GameRegistration.h"
#include "game/services/GameServiceManagers.h"
#include "game/services/NoNetworkConnectionView.h"
#include "tests/framework/core/BootFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using game::GameClock;
using game::NoNetworkConnectionView;

class NoNetworkDialogTest : public boot_testing::BootFixture {
protected:
    NoNetworkDialogTest() {
        game::RegisterGameServiceManagers();
        game::RegisterGameFlow();
        auto settings = std::make_shared<framework::ProjectSettings>(*framework::ProjectSettings::Instance());
        settings->splashScene = "";
        Use(settings);
    }
    ~NoNetworkDialogTest() override { GameClock::ResetPause(); }

    // Boots the game and steps until the first stage is in play (or would be, but for a pause).
    void BootToPlay() {
        Boot();
        ASSERT_TRUE(App().RunUntil([this] { return IsSceneOpen("World") && IsStageShown(); }, 900));
    }
    bool IsStageShown() const { return CountLogStartingWith("world scene shown") > 0; }
    static NoNetworkConnectionView* View() {
        const auto views = engine::Object::FindObjectsByType<NoNetworkConnectionView>(true);
        return views.size() == 1 ? views[0] : nullptr;
    }

    static std::filesystem::path Marker() {
        return engine::Application::PersistentDataPath() /
               engine::platform::ScriptedReachability::OfflineMarkerName;
    }
};

TEST_F(NoNetworkDialogTest, OfflineTheDialogCoversPlayAndPausesItAndBackOnlineItGoes) {
    BootToPlay();
    ASSERT_NE(View(), nullptr) << "the game's interface holds one view";
    NoNetworkConnectionView& view = *View();
    ASSERT_NE(view.Root(), nullptr);
    Step(120);
    EXPECT_TRUE(view.IsListening());
    EXPECT_FALSE(view.Root()->ActiveInHierarchy());

    std::ofstream(Marker()) << "";
    ASSERT_TRUE(App().RunUntil([&] { return view.Root()->ActiveInHierarchy(); }, 70)) << "within a second";
    EXPECT_TRUE(GameClock::IsPaused());
    EXPECT_EQ(GameClock::PauseCount(), 1);
    EXPECT_EQ(CountLogStartingWith("network lost"), 1);
    const auto* title = view.Root()->GetComponentInChildren<engine::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "No connection");
    Step(180); // still offline: one pause, one line
    EXPECT_EQ(GameClock::PauseCount(), 1);
    EXPECT_EQ(CountLogStartingWith("network lost"), 1);

    std::filesystem::remove(Marker());
    ASSERT_TRUE(App().RunUntil([&] { return !view.Root()->ActiveInHierarchy(); }, 70)) << "within a second";
    EXPECT_EQ(GameClock::PauseCount(), 0);
    EXPECT_EQ(CountLogStartingWith("network back"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The stage's start clears every pause left over from before; the dialog's is none, so a game
// started offline stays paused behind it until the connection comes.
TEST_F(NoNetworkDialogTest, AGameStartedOfflineStaysPausedThroughTheStagesStart) {
    std::filesystem::create_directories(Marker().parent_path());
    std::ofstream(Marker()) << "";
    BootToPlay();
    NoNetworkConnectionView& view = *View();
    ASSERT_TRUE(view.Root()->ActiveInHierarchy());
    Step(2);
    EXPECT_TRUE(GameClock::IsPaused()) << "the stage's start must not leave play running behind the dialog";
    EXPECT_EQ(GameClock::PauseCount(), 1);
    Step(240);
    EXPECT_EQ(GameClock::PauseCount(), 1);
    // Offline since the boot, the network manager has no answered ping yet: the check passes once
    // its probe cycle (a 4 s wait on each of its two hosts) has one.
    std::filesystem::remove(Marker());
    ASSERT_TRUE(App().RunUntil([&] { return !view.Root()->ActiveInHierarchy(); }, 12 * 60));
    EXPECT_EQ(GameClock::PauseCount(), 0);
}

} // namespace
