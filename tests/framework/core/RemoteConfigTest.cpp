#include "framework/core/RemoteConfig.h"

#include "framework/core/AnalyticsRemoteConfig.h"
#include "tests/framework/core/SdkFixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;
using namespace engine::platform;
using framework::CloudAppManager;
using framework::RemoteConfig;

namespace {

class RemoteConfigTest : public sdk_testing::SdkFixture {
protected:
    // The manager is initialized before the config gets it. The fixture holds on to it, since
    // Initialize works with a weak pointer too and could not keep it alive through that.
    void Build() {
        cloud = std::make_shared<CloudAppManager>();
        cloud->Initialize();
        config = std::make_unique<RemoteConfig>();
        config->Initialize(cloud);
    }
    // Gives up after 20 frames and returns false, so a fetch that never ends fails the test
    // instead of hanging it.
    bool StepUntilReady() {
        return App().RunUntil([this] { return config->IsReady(); }, 20);
    }
    // Asks every getter, because each has its own path to a value and one of them could answer
    // while the others do not.
    void ExpectNoValues(const char* key) {
        EXPECT_FALSE(config->HasKey(key));
        EXPECT_FALSE(config->GetString(key).has_value());
        EXPECT_FALSE(config->GetBool(key).has_value());
        EXPECT_FALSE(config->GetLong(key).has_value());
        EXPECT_FALSE(config->GetDouble(key).has_value());
        EXPECT_FALSE(config->GetByteArray(key).has_value());
    }

    std::shared_ptr<CloudAppManager> cloud;
    // Declared after the manager and therefore destroyed before it.
    std::unique_ptr<RemoteConfig> config;
};

TEST_F(RemoteConfigTest, AnUnavailablePlatformGivesReadyWithoutValuesAndNoError) {
    // The server does hold a value, so its absence below comes from the unavailable platform and
    // not from an empty server.
    Cloud().LocalConfig().SetString("speed", "2");
    Cloud().SetDependencyOutcome(DependencyOutcome::Unavailable());
    Build();
    ASSERT_TRUE(StepUntilReady());
    EXPECT_FALSE(config->IsValid());
    // Ready, not valid and code 0 together tell this case from a failed fetch, which is also ready
    // and not valid but carries a code.
    EXPECT_EQ(config->GetErrorCode(), 0);
    EXPECT_EQ(config->GetErrorMessage(), "");
    ExpectNoValues("speed");
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "Remote config"), 0);
}

TEST_F(RemoteConfigTest, AFetchErrorGivesItsCodeAndMessageAndIsLogged) {
    Cloud().LocalConfig().SetFetchError(8, "throttled");
    Build();
    ASSERT_TRUE(StepUntilReady());
    EXPECT_FALSE(config->IsValid());
    EXPECT_EQ(config->GetErrorCode(), 8);
    EXPECT_EQ(config->GetErrorMessage(), "throttled");
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "Remote config: the fetch failed with code 8: throttled"),
              1);
    ExpectNoValues("speed");
}

TEST_F(RemoteConfigTest, FetchedValuesAreReadTypedAndNotBeforeTheFetchEnds) {
    auto& server = Cloud().LocalConfig();
    server.SetString("title", "Slime");
    server.SetBool("event_on", true);
    // Larger than 32 bits can hold, so a read that narrows the number would show.
    server.SetLong("gems", 9000000000);
    server.SetDouble("speed", 1.5);
    server.SetDelayFrames(3);
    Build();
    // One frame of the three the fetch is delayed by: the values are on the server but must not be
    // readable yet.
    Step();
    EXPECT_FALSE(config->IsReady());
    ExpectNoValues("title");

    ASSERT_TRUE(StepUntilReady());
    EXPECT_TRUE(config->IsValid());
    EXPECT_TRUE(config->HasKey("title"));
    EXPECT_FALSE(config->HasKey("missing"));
    EXPECT_EQ(config->GetString("title"), std::optional<std::string>("Slime"));
    EXPECT_EQ(config->GetBool("event_on"), std::optional<bool>(true));
    EXPECT_EQ(config->GetLong("gems"), std::optional<int64_t>(9000000000));
    EXPECT_EQ(config->GetDouble("speed"), std::optional<double>(1.5));
    // Five bytes for "Slime": the text alone, without a terminator.
    EXPECT_EQ(config->GetByteArray("title")->size(), 5u);
    // The service's answer for a key it does not hold.
    EXPECT_EQ(config->GetString("missing"), std::optional<std::string>(""));
    // After a valid fetch a missing key gives a zero value and not an empty optional, so only
    // HasKey tells a missing key from a stored zero.
    EXPECT_EQ(config->GetLong("missing"), std::optional<int64_t>(0));
}

TEST_F(RemoteConfigTest, WithoutACloudManagerItNeverBecomesReady) {
    config = std::make_unique<RemoteConfig>();
    config->Initialize(std::weak_ptr<CloudAppManager>());
    // Longer than the 20 frames the other tests allow for becoming ready.
    Step(30);
    EXPECT_FALSE(config->IsReady());
    EXPECT_FALSE(config->IsValid());
    ExpectNoValues("anything");
}

TEST_F(RemoteConfigTest, LiveUpdatesActivateNewValuesAndAnErrorChangesNothing) {
    Cloud().LocalConfig().SetLong("gems", 5);
    Build();
    ASSERT_TRUE(StepUntilReady());
    ASSERT_EQ(config->GetLong("gems"), std::optional<int64_t>(5));

    Cloud().LocalConfig().PushLiveUpdateError(4, "stream closed");
    Step(3);
    // The error leaves the values of the last successful fetch in place.
    EXPECT_EQ(config->GetLong("gems"), std::optional<int64_t>(5));
    EXPECT_TRUE(log.Contains("Remote config: a live update failed"));

    Cloud().LocalConfig().SetLong("gems", 6);
    // Setting the value on the server is not enough; the push is what announces it to the config.
    Cloud().LocalConfig().PushLiveUpdate();
    Step(3);
    EXPECT_EQ(config->GetLong("gems"), std::optional<int64_t>(6));
}

TEST_F(RemoteConfigTest, DestroyingItDuringTheFetchEndsQuietly) {
    Cloud().LocalConfig().SetDelayFrames(5);
    Build();
    // Two of the five delay frames have passed, so the config goes while its fetch is open. The
    // ten frames after that carry the run past the moment the answer would arrive.
    Step(2);
    config.reset();
    Step(10);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

class AnalyticsRemoteConfigTest : public sdk_testing::SdkFixture {};

// The default stands in for a missing key, not for a service that is not ready, so even these
// calls give nothing.
TEST_F(AnalyticsRemoteConfigTest, NothingIsAnsweredBeforeTheServiceIsReadyEvenWithADefault) {
    framework::AnalyticsRemoteConfig config;
    config.Initialize();
    EXPECT_FALSE(config.GetBool("flag", true).has_value());
    EXPECT_FALSE(config.GetString("name", "x").has_value());
    EXPECT_FALSE(config.GetLong("count", 3).has_value());
    EXPECT_FALSE(config.GetDouble("rate", 0.5).has_value());
}

TEST_F(AnalyticsRemoteConfigTest, ValuesAreParsedWithTheDefaultAsTheFallback) {
    // The flag has spaces around it and capital letters, which the parser for bool has to accept.
    Analytics().SetRemoteConfigs(OrderedMap<std::string, std::string>{
        {"flag", " TRUE "}, {"count", "-42"}, {"rate", "0.25"}, {"name", "slime"}, {"bad", "maybe"}});
    Analytics().Initialize();
    Step(2);
    framework::AnalyticsRemoteConfig config;
    config.Initialize();
    EXPECT_EQ(config.GetBool("flag", false), std::optional<bool>(true));
    EXPECT_EQ(config.GetLong("count", 0), std::optional<int64_t>(-42));
    EXPECT_EQ(config.GetDouble("rate", 0), std::optional<double>(0.25));
    EXPECT_EQ(config.GetString("name", "x"), std::optional<std::string>("slime"));
    // Absent keys: the default, written as text and read back.
    EXPECT_EQ(config.GetBool("absent", true), std::optional<bool>(true));
    EXPECT_EQ(config.GetLong("absent", 7), std::optional<int64_t>(7));
    // 0.1 has no exact binary form, so the text must carry enough digits to give the same double
    // again.
    EXPECT_EQ(config.GetDouble("absent", 0.1), std::optional<double>(0.1));
    // A text that is not of the type is the caller's failure.
    EXPECT_THROW((void)config.GetBool("bad", false), FormatError);
    EXPECT_THROW((void)config.GetLong("bad", 0), FormatError);
    EXPECT_THROW((void)config.GetDouble("bad", 0), FormatError);
}

TEST_F(AnalyticsRemoteConfigTest, TheServiceIsPromptedEveryThirtySecondsOfGameTime) {
    Analytics().Initialize();
    Step(2);
    int announcements = 0;
    // Counts by reference into the local above, which is declared first and so outlives the
    // subscription.
    ScopedSubscription counting = Analytics().OnRemoteConfigsUpdated.Add([&] { ++announcements; });
    framework::AnalyticsRemoteConfig config;
    config.Initialize();
    // The steps add up: 29.9 seconds give no announcement, 30.1 the first and 60.1 the second.
    Step(FramesFor(29.9));
    EXPECT_EQ(announcements, 0);
    Step(FramesFor(0.2));
    EXPECT_EQ(announcements, 1);
    Step(FramesFor(30));
    EXPECT_EQ(announcements, 2);
}

} // namespace
