/*
 * Drives a local configuration service through its two-step update: a fetch gathers values from a
 * defaults file, an override file and values set by the test, and a later activation makes them
 * visible through GetValue and Keys. The tests write these files in the fixture's temporary folder
 * and step frames until the returned tasks complete. A failed fetch leaves the active values
 * alone. Live updates arrive through an event on a later frame and still need an activation before
 * readers see them.
 */
#include "engine/platform/RemoteConfig.h"

#include "engine/platform/CloudPlatform.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

// The framework's start-up order: fetch, then activate.
Task<bool> FetchAndActivate(RemoteConfigInstance* config) {
    // The order matters: activation publishes what the fetch before it collected, and its answer
    // tells whether there was something new to publish.
    co_await config->FetchAsync();
    const bool activated = co_await config->ActivateAsync();
    co_return activated;
}

// Gives each test a fresh cloud platform and works on that platform's own configuration object, so
// an outcome set on `cloud` also governs `config`. The reference is bound from `cloud`, which
// therefore has to be declared first.
class RemoteConfigTest : public platform_testing::PlatformFixture {
protected:
    LocalCloudPlatform cloud;
    LocalRemoteConfig& config = cloud.LocalConfig();
    // Lies in a subfolder because the override file has the same name and sits directly in the
    // temporary folder; side by side they would be one file.
    std::filesystem::path defaults = temp / "defaults" / "remote_config.json";

    // std::ofstream creates files but not folders, so without this the defaults would silently not
    // be written.
    RemoteConfigTest() { std::filesystem::create_directories(defaults.parent_path()); }

    // Replaces the whole file, since ofstream truncates by default, and closes it before
    // returning, so a fetch started next finds the full text.
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text;
    }

    // Runs fetch and activation to the end; the activation's answer.
    bool Refresh() {
        auto t = FetchAndActivate(&config);
        EXPECT_TRUE(RunUntilDone(t));
        // GetResult throws when the task has failed, so tests that expect a failing fetch call
        // FetchAsync themselves and look at it with FaultOf.
        return t.GetResult();
    }

    // The fault of a completed task, as a PlatformError.
    static PlatformError FaultOf(const Task<>& t) {
        // The fault is obtained by letting GetResult throw it. An exception of another type passes
        // through and fails the test; the value returned at the end only satisfies the signature
        // after ADD_FAILURE has recorded the problem.
        try {
            t.GetResult();
        } catch (const PlatformError& e) {
            return e;
        }
        ADD_FAILURE() << "the task did not fail with a PlatformError";
        return PlatformError(0, "");
    }
};

TEST_F(RemoteConfigTest, DefaultsPlusTheOverrideFileGiveTypedValues) {
    Write(defaults,
          R"({"title":"Hello","interval":60,"enabled":false,"ratio":0.5,"list":[1,2],"gone":null})");
    // Replaces `interval` and `enabled` from the defaults and adds `extra`. The interval is a
    // number in one file and a quoted string in the other, and AsLong still reads 90.
    Write(temp / "remote_config.json", R"({"interval":"90","enabled":true,"extra":"x"})");
    EXPECT_EQ(LocalRemoteConfig::OverridesFile(), temp / "remote_config.json");
    config.SetDefaultsFile(defaults);
    config.SetDouble("ratio", 0.25); // a test value wins over both files

    EXPECT_EQ(config.GetValue("title").Source(), ConfigValueSource::Static); // nothing before the fetch
    auto fetch = config.FetchAsync();
    ASSERT_TRUE(RunUntilDone(fetch));
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
    EXPECT_EQ(config.GetValue("title").Source(), ConfigValueSource::Static); // fetched, not yet active
    auto activate = config.ActivateAsync();
    ASSERT_TRUE(RunUntilDone(activate));
    EXPECT_TRUE(activate.GetResult());

    // Keys come in order of first appearance: those of the defaults in file order, then `extra`.
    // Overridden keys keep their place, and `gone` is left out because a null in the file gives no
    // value.
    EXPECT_EQ(config.Keys(),
              (std::vector<std::string>{"title", "interval", "enabled", "ratio", "list", "extra"}));
    EXPECT_EQ(config.GetValue("title").AsString(), "Hello");
    EXPECT_EQ(config.GetValue("title").Source(), ConfigValueSource::Remote);
    EXPECT_EQ(config.GetValue("interval").AsLong(), 90);
    EXPECT_TRUE(config.GetValue("enabled").AsBool());
    EXPECT_EQ(config.GetValue("ratio").AsDouble(), 0.25);
    // A nested array is handed out as its JSON text.
    EXPECT_EQ(config.GetValue("list").AsString(), "[1,2]");
    const auto bytes = config.GetValue("extra").AsBytes();
    ASSERT_EQ(bytes.size(), 1u);
    EXPECT_EQ(bytes[0], std::byte{'x'});

    // Asking for a missing key is no error: the result converts to an empty string, false or zero.
    // A caller that must tell a missing key from a real zero has to look at Source().
    const ConfigValue missing = config.GetValue("gone");
    EXPECT_EQ(missing.Source(), ConfigValueSource::Static);
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.AsLong(), 0);
    EXPECT_EQ(missing.AsDouble(), 0.0);
    EXPECT_TRUE(missing.AsBytes().empty());
}

TEST(ConfigValueTest, ConversionsFollowTheServicesRulesAndNeverFail) {
    struct Case {
        const char* text;
        bool asBool;
        int64_t asLong;
        double asDouble;
    };
    // Words for true are matched without regard to case, and a number other than 1 is not true: "
    // -7 " gives false although AsLong gives -7. Spaces around a number are accepted, and text
    // that is no number gives 0. AsLong cuts toward zero, so -3.9 becomes -3, and gives 0 for
    // 1e300, which does not fit int64_t, while AsDouble keeps it.
    const Case cases[] = {
        {"true", true, 0, 0},       {"TRUE", true, 0, 0},       {"On", true, 0, 0},
        {"y", true, 0, 0},          {"1", true, 1, 1},          {"0", false, 0, 0},
        {"no", false, 0, 0},        {"", false, 0, 0},          {"abc", false, 0, 0},
        {" -7 ", false, -7, -7},    {"3.9", false, 3, 3.9},     {"-3.9", false, -3, -3.9},
        {"1e3", false, 1000, 1000}, {"1e300", false, 0, 1e300},
    };
    for (const Case& c : cases) {
        const ConfigValue v(c.text, ConfigValueSource::Remote);
        EXPECT_EQ(v.AsBool(), c.asBool) << c.text;
        EXPECT_EQ(v.AsLong(), c.asLong) << c.text;
        EXPECT_EQ(v.AsDouble(), c.asDouble) << c.text;
    }
}

TEST_F(RemoteConfigTest, TheOverrideFileIsOptionalAndABrokenFileIsReportedAndSkipped) {
    Write(defaults, R"({"a":"1"})");
    config.SetDefaultsFile(defaults);
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"a"}));
    // A missing override file is a normal state and leaves no trace in the log.
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0);

    // The defaults are now cut off in the middle while the override file is good. The broken file
    // contributes nothing, so `a` disappears instead of surviving from the earlier activation, and
    // the fetch still succeeds with `b` alone.
    Write(defaults, R"({"a": )");
    Write(temp / "remote_config.json", R"({"b":"2"})");
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(
        log.CountWithPrefix(LogType::Error, "Remote configuration: remote_config.json is not valid JSON"), 1);

    // This is valid JSON but not an object, so it is refused as well. The defaults are still
    // broken, so this fetch reports both files: one error from before plus two makes three.
    Write(temp / "remote_config.json", R"(["not","an","object"])");
    EXPECT_TRUE(Refresh());
    EXPECT_TRUE(config.Keys().empty());
    EXPECT_EQ(log.Count(LogType::Error), 3);
}

TEST_F(RemoteConfigTest, AvailableWithoutKeysActivatesAnEmptySet) {
    Write(defaults, R"({"a":"1"})");
    config.SetDefaultsFile(defaults);
    // The fetch succeeds and there is a set to activate, but it is empty even though the defaults
    // file holds a key.
    config.SetMode(RemoteConfigMode::AvailableWithoutKeys);
    EXPECT_TRUE(Refresh());
    EXPECT_TRUE(config.Keys().empty());
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
}

TEST_F(RemoteConfigTest, AnUnavailablePlatformReportsItAndItsConfigurationHasNoValues) {
    Write(defaults, R"({"a":"1"})");
    config.SetDefaultsFile(defaults);
    cloud.SetDependencyOutcome(DependencyOutcome::Unavailable(DependencyStatus::UnavailableDisabled));
    auto check = cloud.CheckAndFixDependenciesAsync();
    ASSERT_TRUE(RunUntilDone(check));
    EXPECT_EQ(check.GetResult(), DependencyStatus::UnavailableDisabled);

    EXPECT_EQ(config.Mode(), RemoteConfigMode::Unavailable);
    // Unavailability shows up as a fault in the completed task, not as an exception from the call.
    // The activation does not fail; it completes with false.
    auto fetch = config.FetchAsync();
    ASSERT_TRUE(RunUntilDone(fetch));
    EXPECT_EQ(FaultOf(fetch).Code(), LocalRemoteConfig::UnavailableErrorCode);
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
    auto activate = config.ActivateAsync();
    ASSERT_TRUE(RunUntilDone(activate));
    EXPECT_FALSE(activate.GetResult());
    EXPECT_TRUE(config.Keys().empty());
    EXPECT_EQ(config.GetValue("a").Source(), ConfigValueSource::Static);

    cloud.SetDependencyOutcome(DependencyOutcome::Available()); // the service is back
    // No second dependency check is run: changing the outcome is enough for the next fetch to
    // succeed and deliver the defaults.
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(config.GetValue("a").AsString(), "1");
}

TEST_F(RemoteConfigTest, AFetchErrorKeepsItsCodeAndMessageAndTheActiveValues) {
    config.SetString("greeting", "hi");
    // Makes "hi" the active value first, so that the failed fetch below has something to leave in
    // place.
    EXPECT_TRUE(Refresh());

    config.SetFetchError(-3, "quota exceeded");
    config.SetString("greeting", "changed");
    auto fetch = config.FetchAsync();
    ASSERT_TRUE(RunUntilDone(fetch));
    const PlatformError error = FaultOf(fetch);
    EXPECT_EQ(error.Code(), -3);
    EXPECT_EQ(error.Message(), "quota exceeded");
    // The error is kept by the configuration as well as in the task, so it can still be read
    // without the task at hand.
    ASSERT_TRUE(config.LastError().has_value());
    EXPECT_EQ(config.LastError()->Code(), -3);
    EXPECT_EQ(config.LastError()->Message(), "quota exceeded");
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(config.GetValue("greeting").AsString(), "hi");
}

TEST_F(RemoteConfigTest, LiveUpdatesReportChangedKeysOrAnErrorAndWaitForActivation) {
    engine::CompositeDisposable subs;
    config.SetLong("interval", 60);
    config.SetString("title", "same");
    EXPECT_TRUE(Refresh());
    std::vector<ConfigUpdate> updates;
    config.OnConfigUpdated.Add([&](const ConfigUpdate& u) { updates.push_back(u); }).AddTo(subs);

    config.SetLong("interval", 120);
    config.SetString("added", "new");
    config.PushLiveUpdate();
    EXPECT_TRUE(updates.empty()); // never inside the call
    Step();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_FALSE(updates[0].Error.has_value());
    // The keys are found by comparison with the values from the last activation: `interval` went
    // from 60 to 120 and `added` is new, while `title` is unchanged and not reported.
    EXPECT_EQ(updates[0].UpdatedKeys, (std::vector<std::string>{"interval", "added"}));
    EXPECT_EQ(config.GetValue("interval").AsLong(), 60); // fetched, not active yet
    auto activate = config.ActivateAsync();
    ASSERT_TRUE(RunUntilDone(activate));
    EXPECT_TRUE(activate.GetResult());
    EXPECT_EQ(config.GetValue("interval").AsLong(), 120);

    // The 999 is set but does not get through, because the update that follows carries an error
    // instead of values. The activation then finds nothing new, and 120 stays active.
    config.SetLong("interval", 999);
    config.PushLiveUpdateError(5, "stream closed");
    Step();
    ASSERT_EQ(updates.size(), 2u);
    ASSERT_TRUE(updates[1].Error.has_value());
    EXPECT_EQ(updates[1].Error->Code(), 5);
    EXPECT_EQ(updates[1].Error->Message(), "stream closed");
    EXPECT_TRUE(updates[1].UpdatedKeys.empty());
    auto none = config.ActivateAsync();
    ASSERT_TRUE(RunUntilDone(none));
    EXPECT_FALSE(none.GetResult()); // nothing new was fetched
    EXPECT_EQ(config.GetValue("interval").AsLong(), 120);
}

TEST_F(RemoteConfigTest, ADelayBeforeReadyHoldsTheFetchForThatManyFrames) {
    config.SetString("k", "v");
    // With a delay of 5, four steps leave the fetch pending and the fifth completes it.
    config.SetDelayFrames(5);
    auto fetch = config.FetchAsync();
    Step(4);
    EXPECT_FALSE(fetch.IsCompleted());
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Pending);
    Step();
    EXPECT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
}

TEST_F(RemoteConfigTest, ACacheExpirationServesTheLastFetchUntilItExpires) {
    config.SetString("k", "one");
    EXPECT_TRUE(Refresh());
    config.SetString("k", "two");

    // The earlier fetch is far younger than the permitted age, so this one completes without
    // taking over "two". That leaves nothing to activate, hence the false answer and the old
    // value.
    auto cached = config.FetchAsync(3600);
    ASSERT_TRUE(RunUntilDone(cached));
    auto activate = config.ActivateAsync();
    ASSERT_TRUE(RunUntilDone(activate));
    EXPECT_FALSE(activate.GetResult());
    EXPECT_EQ(config.GetValue("k").AsString(), "one");

    EXPECT_TRUE(Refresh()); // expiration 0: always from the server
    EXPECT_EQ(config.GetValue("k").AsString(), "two");

    // Negative, NaN and infinite ages are refused in a task that is already complete on return, so
    // no frame is stepped before its fault is read.
    for (double bad :
         {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        auto refused = config.FetchAsync(bad);
        ASSERT_TRUE(refused.IsCompleted());
        EXPECT_EQ(FaultOf(refused).Code(), LocalRemoteConfig::InvalidArgumentErrorCode);
    }
}

} // namespace
