#include "engine/platform/Reachability.h"

#include "engine/core/Time.h"
#include "tests/engine/platform/PlatformFixture.h"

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

} // namespace
