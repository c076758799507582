/*
 * Checks how the network manager turns probe results into two ping figures and two connection
 * flags. A test scripts the pinger, calls Initialize, which starts the first probe, and then steps
 * frames until a given probe has started. The start of a new cycle's first probe shows that the
 * cycle before it has ended and its result is counted. A cycle tries the primary host and goes on
 * to the fallback if no answer comes.
 */
#include "framework/core/NetworkManager.h"

#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;
using framework::NetworkManager;

namespace {

class NetworkManagerTest : public sdk_testing::SdkFixture {
protected:
    // The cast throws std::bad_cast if the platform holds another kind of pinger, so a wrong
    // set-up fails here at once.
    static ScriptedPinger& Pinger() { return dynamic_cast<ScriptedPinger&>(Platform::Ping()); }
    // Counts started probes, not cycles: a cycle that needs the fallback adds two.
    static std::size_t Probes() { return Pinger().Started().size(); }
    // Steps until the routine has started its nth probe.
    bool StepUntilProbe(std::size_t n, double maxSeconds = 20) {
        return App().RunUntil([n] { return Probes() >= n; }, FramesFor(maxSeconds));
    }

    // Left uninitialised, as the first probe's outcome is fixed inside Initialize and must be
    // scripted before it.
    NetworkManager network;
};

TEST_F(NetworkManagerTest, BeforeTheFirstCycleEndsNothingIsKnown) {
    Pinger().SetDefault(PingOutcome::Answer(20, 3));
    network.Initialize();
    // -1 marks a figure with no result yet, as distinct from the 0 that failed cycles give the
    // measured ping.
    EXPECT_EQ(network.Ping(), -1.0f);
    EXPECT_EQ(network.MeasuredPing(), -1.0f);
    EXPECT_FALSE(network.IsNetworkConnected());
    EXPECT_FALSE(network.IsNetworkPersistent());
}

TEST_F(NetworkManagerTest, SixSuccessfulCyclesKeepTheLastFiveAndTheLastThree) {
    Pinger().SetDefault(PingOutcome::Answer(10));
    network.Initialize();
    for (int ms = 20; ms <= 60; ms += 10) {
        // Each probe's outcome is fixed at its start: script the next one now.
        Pinger().SetDefault(PingOutcome::Answer(ms));
        // Probe 1 answers 10, probe 2 answers 20, and so on: ms / 10 is the number of the probe
        // that takes the value just scripted.
        ASSERT_TRUE(StepUntilProbe(static_cast<std::size_t>(ms / 10)));
    }
    ASSERT_TRUE(StepUntilProbe(7)); // the sixth cycle has ended
    // The 10 has dropped out of the last five: (20 + 30 + 40 + 50 + 60) / 5 = 40. The measured
    // ping takes the last three: (40 + 50 + 60) / 3 = 50.
    EXPECT_EQ(network.Ping(), 40.0f);
    EXPECT_EQ(network.MeasuredPing(), 50.0f);
    EXPECT_TRUE(network.IsNetworkConnected());
    EXPECT_TRUE(network.IsNetworkPersistent());
    // The primary host answered every time.
    for (const auto& address : Pinger().Started())
        EXPECT_EQ(address, "1.1.1.1");
}

TEST_F(NetworkManagerTest, WhenNeitherHostAnswersACycleTakesBothTimeOutsAndThePause) {
    Pinger().SetDefault(PingOutcome::NeverAnswers());
    const double start = Now();
    network.Initialize();
    ASSERT_TRUE(StepUntilProbe(2));
    // The primary's time-out alone is about 4 seconds. The 5 seconds up to the third probe hold
    // the fallback's time-out and the pause. Each wait may end a little late, hence the tolerance
    // in frames.
    EXPECT_NEAR(Now() - start, 4.0, 2.0 / 60);
    EXPECT_EQ(Pinger().Started()[1], "8.8.8.8");
    ASSERT_TRUE(StepUntilProbe(3));
    EXPECT_NEAR(Now() - start, 9.0, 3.0 / 60);
    EXPECT_FALSE(network.IsNetworkConnected());
    EXPECT_EQ(network.Ping(), -1.0f);
    // A failed cycle enters the measured ping as 0, while Ping takes successes alone and so still
    // has no value.
    EXPECT_EQ(network.MeasuredPing(), 0.0f);
    EXPECT_FALSE(network.IsNetworkPersistent());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(NetworkManagerTest, APrimaryWithoutAnAnswerTriesTheFallbackAtOnce) {
    Pinger().SetFor("1.1.1.1", PingOutcome::NoAnswer(2));
    Pinger().SetFor("8.8.8.8", PingOutcome::Answer(35));
    network.Initialize();
    // The limit of one second is well under the 4-second time-out, so a reported failure must lead
    // to the fallback without waiting that time out.
    ASSERT_TRUE(StepUntilProbe(2, 1));
    ASSERT_TRUE(StepUntilProbe(3));
    EXPECT_EQ(Pinger().Started()[1], "8.8.8.8");
    EXPECT_TRUE(network.IsNetworkConnected());
    EXPECT_EQ(network.Ping(), 35.0f);
}

TEST_F(NetworkManagerTest, FailedCyclesAfterSuccessesLowerOnlyTheMeasuredPing) {
    Pinger().SetDefault(PingOutcome::Answer(30));
    network.Initialize();
    Pinger().SetDefault(PingOutcome::Answer(50));
    ASSERT_TRUE(StepUntilProbe(2));
    // Probe 2 has already started and keeps its answer of 50; the change applies from probe 3.
    Pinger().SetDefault(PingOutcome::NoAnswer());
    // Three cycles of two unanswered probes each (probes 3 to 8), then the next cycle starts.
    ASSERT_TRUE(StepUntilProbe(9, 30));
    // Three zeros have pushed 30 and 50 out of the last three. Ping keeps them both: (30 + 50) / 2
    // = 40.
    EXPECT_EQ(network.MeasuredPing(), 0.0f);
    EXPECT_EQ(network.Ping(), 40.0f);
    EXPECT_FALSE(network.IsNetworkConnected());
    EXPECT_FALSE(network.IsNetworkPersistent());
}

TEST_F(NetworkManagerTest, WhileGameTimeStandsTheHistoriesStay) {
    Pinger().SetDefault(PingOutcome::Answer(10));
    network.Initialize();
    ASSERT_TRUE(StepUntilProbe(2));
    Time::SetTimeScale(0);
    Step(FramesFor(30));
    // The pause between cycles runs on game time, so no further probe starts in these frames.
    EXPECT_EQ(Probes(), 2u);
    Time::SetTimeScale(1);
    EXPECT_EQ(network.Ping(), 10.0f);
}

} // namespace
