/*
 * Tests the scripted pinger, whose probes finish after a set number of frames rather than through
 * network traffic. Start() fixes a probe's outcome from the address, the current frame and the
 * reachability at that moment; stepping frames then brings it to its end. TimeMs() is -1 until an
 * answer arrives.
 */
#include "engine/platform/Pinger.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

class PingerTest : public platform_testing::PlatformFixture {
protected:
    NetworkReachability network = NetworkReachability::ViaLocalArea;
    // The callback reads the field when it is called, so a test changes reachability by assigning
    // network.
    ScriptedPinger pinger{[this] { return network; }};
};

TEST_F(PingerTest, ByDefaultAProbeAnswersTwentyMillisecondsTheNextFrame) {
    auto probe = pinger.Start("192.0.2.1");
    EXPECT_FALSE(probe->IsDone());
    EXPECT_EQ(probe->TimeMs(), -1);
    Step();
    EXPECT_TRUE(probe->IsDone());
    EXPECT_EQ(probe->TimeMs(), 20);
    EXPECT_EQ(pinger.Started(), (std::vector<std::string>{"192.0.2.1"}));
}

TEST_F(PingerTest, OutcomesAreScriptedByAddressAndByFrame) {
    pinger.SetFor("198.51.100.7", PingOutcome::NeverAnswers());
    pinger.SetFor("203.0.113.9", PingOutcome::NoAnswer(3));
    // With F as the current frame, early starts at F and gets the default, while late starts at F
    // + 2 and answers 35 ms at F + 4. noAnswer gives up at F + 3, between the two checks on it.
    pinger.SetFromFrame(Time::FrameCount() + 2, PingOutcome::Answer(35, 2));

    auto never = pinger.Start("198.51.100.7");
    auto noAnswer = pinger.Start("203.0.113.9");
    auto early = pinger.Start("192.0.2.1"); // before the scripted frame: the default
    Step(2);
    auto late = pinger.Start("192.0.2.1");
    EXPECT_FALSE(noAnswer->IsDone());
    Step();
    EXPECT_TRUE(noAnswer->IsDone());
    // Being done does not mean an answer came: a probe that gave up also reports -1.
    EXPECT_EQ(noAnswer->TimeMs(), -1);
    EXPECT_TRUE(early->IsDone());
    EXPECT_EQ(early->TimeMs(), 20);
    EXPECT_FALSE(late->IsDone());
    Step();
    EXPECT_EQ(late->TimeMs(), 35);
    Step(300); // five seconds and more
    EXPECT_FALSE(never->IsDone());
    EXPECT_EQ(never->TimeMs(), -1);
}

TEST_F(PingerTest, WithoutANetworkNoProbeEverAnswers) {
    network = NetworkReachability::NotReachable;
    auto probe = pinger.Start("192.0.2.1");
    network = NetworkReachability::ViaCarrier; // too late for this probe
    Step(10);
    EXPECT_FALSE(probe->IsDone());
    auto next = pinger.Start("192.0.2.1");
    Step();
    EXPECT_TRUE(next->IsDone());
}

TEST(PingerAddressTest, OnlyDottedIpv4AddressesStartAProbe) {
    ScriptedPinger pinger;
    // Parts run from 0 to 255, and a leading zero as in "01" is accepted.
    for (const char* ok : {"0.0.0.0", "255.255.255.255", "10.0.0.1", "192.0.2.01"})
        EXPECT_TRUE(ScriptedPinger::IsIpv4(ok)) << ok;
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "1..2.3", " 1.2.3.4",
                            "1.2.3.4 ", "1234.1.1.1", "-1.2.3.4", "1.2.3.", "localhost", "::1"}) {
        EXPECT_FALSE(ScriptedPinger::IsIpv4(bad)) << bad;
        // The address is checked before the probe is recorded, so Started() is still empty after
        // the loop.
        EXPECT_THROW(pinger.Start(bad), ArgumentError) << bad;
    }
    EXPECT_TRUE(pinger.Started().empty());
}

} // namespace
