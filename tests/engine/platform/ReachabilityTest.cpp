/*
 * Checks where the reported reachability comes from: a value set directly, a script by frame
 * number, an offline toggle or a marker file on disk. The tests read Current() on
 * ScriptedReachability objects of their own and on the platform-wide Platform::Network(), and step
 * frames through the shared fixture. The marker file outweighs set and scripted values, and
 * creating, removing or relocating it shows at the next read, without a frame step in between.
 */
#include "engine/platform/Reachability.h"

#include "engine/core/Time.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

using ReachabilityTest = platform_testing::PlatformFixture;
using R = NetworkReachability;

TEST_F(ReachabilityTest, ReachableOverTheLocalAreaByDefault) {
    EXPECT_EQ(ScriptedReachability().Current(), R::ViaLocalArea);
    EXPECT_EQ(Platform::Network().Current(), R::ViaLocalArea);
}

TEST_F(ReachabilityTest, ValuesAreScriptedPerFrame) {
    ScriptedReachability network;
    const int64_t f = Time::FrameCount();
    // Script entries use absolute frame numbers, so they are built from the current count f. Pass
    // i of the loop reads frame f + 1 + i: f + 1 still has the default, f + 2 and f + 3 are
    // offline, and f + 4 to f + 6 use the carrier.
    network.SetFromFrame(f + 2, R::NotReachable);
    network.SetFromFrame(f + 4, R::ViaCarrier);
    std::vector<R> seen;
    for (int i = 0; i < 6; ++i) {
        Step();
        seen.push_back(network.Current());
    }
    EXPECT_EQ(seen, (std::vector<R>{R::ViaLocalArea, R::NotReachable, R::NotReachable, R::ViaCarrier,
                                    R::ViaCarrier, R::ViaCarrier}));
    network.Set(R::ViaLocalArea); // drops the script
    EXPECT_EQ(network.Current(), R::ViaLocalArea);
}

TEST_F(ReachabilityTest, TheDebugToggleGoesOfflineAndBackToTheValueBefore) {
    ScriptedReachability network(R::ViaCarrier);
    network.ToggleOffline();
    EXPECT_EQ(network.Current(), R::NotReachable);
    network.ToggleOffline();
    EXPECT_EQ(network.Current(), R::ViaCarrier);
}

// A real run's way off the network: the marker file in the data folder, made and removed
// while the game runs; the ping stand-in's probes get no answer while it is there.
TEST_F(ReachabilityTest, ThePlatformsStandInIsOfflineWhileTheDataFoldersMarkerExists) {
    const auto marker = Application::PersistentDataPath() / ScriptedReachability::OfflineMarkerName;
    EXPECT_EQ(Platform::Network().Current(), R::ViaLocalArea);
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // read; an empty file is enough.
    std::ofstream(marker) << "";
    EXPECT_EQ(Platform::Network().Current(), R::NotReachable);
    auto probe = Platform::Ping().Start("192.0.2.1");
    Step(3);
    EXPECT_FALSE(probe->IsDone());
    std::filesystem::remove(marker);
    EXPECT_EQ(Platform::Network().Current(), R::ViaLocalArea);
    // The folder is asked afresh: a marker in another data folder counts once that is the folder.
    testing_support::TempDir other("reach-other");
    std::ofstream(other.Path() / ScriptedReachability::OfflineMarkerName) << "";
    EXPECT_EQ(Platform::Network().Current(), R::ViaLocalArea);
    Application::SetPersistentDataPath(other.Path());
    EXPECT_EQ(Platform::Network().Current(), R::NotReachable);
    // Puts the fixture's folder back, so that the application's data path does not keep naming
    // this test's local folder.
    Application::SetPersistentDataPath(temp.Path());
}

TEST_F(ReachabilityTest, AMarkerOutweighsTheScriptAndAStandInWithoutOneLooksAtNoFile) {
    const auto marker = temp.Path() / "offline";
    ScriptedReachability marked(R::ViaCarrier);
    marked.SetOfflineMarker([marker] { return marker; });
    ScriptedReachability plain(R::ViaCarrier);
    std::ofstream(marker) << "";
    // The data folder now holds the standard marker too, yet `plain` was given no marker callback
    // and stays on ViaCarrier.
    std::ofstream(temp.Path() / ScriptedReachability::OfflineMarkerName) << "";
    // The script already applies in the current frame but is hidden by the marker; it shows once
    // the file is gone, so the last read gives ViaLocalArea and not the initial ViaCarrier.
    marked.SetFromFrame(Time::FrameCount(), R::ViaLocalArea);
    EXPECT_EQ(marked.Current(), R::NotReachable);
    EXPECT_EQ(plain.Current(), R::ViaCarrier);
    std::filesystem::remove(marker);
    EXPECT_EQ(marked.Current(), R::ViaLocalArea);
}

} // namespace
