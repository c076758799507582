#include "engine/platform/Platform.h"

#include "engine/platform/BuildInfo.h"
#include "engine/platform/FakeAdsSdk.h"
#include "engine/platform/SystemStats.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <type_traits>

using namespace engine;
using namespace engine::platform;

// Every socket call made anywhere in this test program lands here, is counted and fails:
// the stand-ins run without network access, and a call would show up in the count even if
// its socket was closed again at once.
namespace {
// Atomic because a call may come from a worker thread, such as the one behind the cloud check.
std::atomic<int> g_socketCalls{0};
}
// C linkage and the libc signature make this definition take the place of the library's own for
// calls linked by name. It fails with EACCES, as a denied permission would, so a caller sees an
// ordinary error.
extern "C" int socket(int, int, int) noexcept {
    ++g_socketCalls;
    errno = EACCES;
    return -1;
}
extern "C" int socketpair(int, int, int, int*) noexcept {
    ++g_socketCalls;
    errno = EACCES;
    return -1;
}
// Counted apart from socket(), so that connecting a descriptor obtained in some other way is
// noticed too. It has no noexcept because glibc declares connect without one, being a thread
// cancellation point.
extern "C" int connect(int, const struct sockaddr*, socklen_t) {
    ++g_socketCalls;
    errno = EACCES;
    return -1;
}

namespace {

class PlatformTest : public platform_testing::PlatformFixture {};

// A replacement of the test's own.
class NeverReviews final : public InAppReview {
public:
    // Completes at once with an empty optional, so a caller needs no frame step and gets nothing
    // to launch.
    Task<std::optional<ReviewInfo>> RequestReviewFlowAsync(CancellationToken) override {
        return Task<std::optional<ReviewInfo>>::FromResult(std::optional<ReviewInfo>());
    }
    Task<> LaunchReviewFlowAsync(ReviewInfo) override { return Task<>::CompletedTask(); }
};

// The stand-ins that answer on later frames cannot be copied: a copy would keep the
// original's pending callbacks alive after the original is gone.
static_assert(!std::is_copy_constructible_v<LocalAnalyticsSdk>);
static_assert(!std::is_copy_constructible_v<LocalCloudPlatform>);
static_assert(!std::is_copy_constructible_v<LocalRemoteConfig>);
static_assert(!std::is_copy_constructible_v<LocalNotificationsRecorder>);
static_assert(!std::is_copy_constructible_v<LocalInAppReview>);

// Open descriptors that are sockets.
int OpenSocketCount() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(entry.path(), ec);
        // On Linux each entry is a link to what the descriptor refers to, and a socket's reads
        // like "socket:[12345]". A descriptor that closes between listing and reading sets ec and
        // is skipped instead of throwing.
        if (!ec && target.string().rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

TEST_F(PlatformTest, EachSlotMakesItsLocalStandInOnceOnFirstUse) {
    EXPECT_NE(dynamic_cast<FakeAdsSdk*>(&Platform::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAnalyticsSdk*>(&Platform::Analytics()), nullptr);
    EXPECT_NE(dynamic_cast<LocalAttributionSdk*>(&Platform::Attribution()), nullptr);
    EXPECT_NE(dynamic_cast<LocalCloudPlatform*>(&Platform::Cloud()), nullptr);
    EXPECT_NE(dynamic_cast<LocalNotificationsRecorder*>(&Platform::Notifications()), nullptr);
    EXPECT_NE(dynamic_cast<LocalInAppReview*>(&Platform::Review()), nullptr);
    EXPECT_NE(dynamic_cast<LocalUrlOpener*>(&Platform::Urls()), nullptr);
    EXPECT_NE(dynamic_cast<LocalVibrator*>(&Platform::Vibration()), nullptr);
    EXPECT_NE(dynamic_cast<ScriptedReachability*>(&Platform::Network()), nullptr);
    EXPECT_NE(dynamic_cast<ScriptedPinger*>(&Platform::Ping()), nullptr);
    // Equal addresses show that the slot hands out the object it holds and does not build one per
    // call.
    EXPECT_EQ(&Platform::Cloud(), &Platform::Cloud());
    EXPECT_EQ(&Platform::Vibration(), &Platform::Vibration());
}

TEST_F(PlatformTest, ATestReplacesAServiceAndResetBringsTheDefaultBack) {
    Platform::SetVibration(std::make_unique<LocalVibrator>(false));
    EXPECT_FALSE(Platform::Vibration().HasVibrator());
    auto custom = std::make_unique<NeverReviews>();
    // Taken before the move, which leaves custom empty. The slot owns the object from then on, so
    // raw serves only for this comparison and not after the reset below.
    InAppReview* raw = custom.get();
    Platform::SetReview(std::move(custom));
    EXPECT_EQ(&Platform::Review(), raw);
    // An empty pointer is refused when it is set, so that the accessors, which return references,
    // have an object to refer to.
    EXPECT_THROW(Platform::SetCloud(nullptr), ArgumentError);
    EXPECT_THROW(Platform::SetAds(nullptr), ArgumentError);

    Platform::ResetForTests();
    EXPECT_TRUE(Platform::Vibration().HasVibrator());
    EXPECT_NE(dynamic_cast<LocalInAppReview*>(&Platform::Review()), nullptr);
}

TEST_F(PlatformTest, DefaultsForTestsWriteNoFilesAndStartNoProgram) {
    EXPECT_FALSE(Platform::Events().FileEnabled());
    auto* push = dynamic_cast<LocalNotificationsRecorder*>(&Platform::Notifications());
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->FileEnabled());
    auto* urls = dynamic_cast<LocalUrlOpener*>(&Platform::Urls());
    ASSERT_NE(urls, nullptr);
    EXPECT_TRUE(urls->IsHeadless());

    // The flags alone would not prove much, so events and a notification are really produced. The
    // data folder is temp, where any file they wrote would be found.
    Platform::Analytics().Initialize();
    Platform::Analytics().NewDesignEvent("e", {});
    Platform::Notifications().Schedule("t", "m", 60, "c");
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

TEST_F(PlatformTest, TheEventStandInsShareOneLogInArrivalOrder) {
    // The test defaults keep the file off, so it has to be switched on before the first event or
    // the file would hold fewer lines than the memory log.
    Platform::Events().SetFileEnabled(true);
    Platform::Analytics().Initialize();
    Platform::Cloud().LogEvent("first", "k", "v");
    Platform::Analytics().NewDesignEvent("second", {});
    Platform::Attribution().TrackEvent(AttributionEvent("third"));
    std::vector<std::string> names;
    for (const auto& r : Platform::Events().Records())
        names.push_back(r.Name);
    // Exactly three names: initializing analytics adds no event of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
    const auto lines = EventLog::ReadFile(temp / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // The backend is read back from the file, so it survives the round trip and still tells apart
    // the services that share the log.
    EXPECT_EQ(lines[2].Backend, EventBackend::Attribution);
}

TEST_F(PlatformTest, PingsFollowTheNetworkSlot) {
    Platform::SetNetwork(std::make_unique<ScriptedReachability>(NetworkReachability::NotReachable));
    auto offline = Platform::Ping().Start("192.0.2.1");
    Step(5);
    EXPECT_FALSE(offline->IsDone());
    // The ping slot is left alone here. Its next probe sees the new reachability, so the network
    // must be looked up through the slot and not held from the first use.
    Platform::SetNetwork(std::make_unique<ScriptedReachability>());
    auto online = Platform::Ping().Start("192.0.2.1");
    Step();
    EXPECT_EQ(online->TimeMs(), 20);
}

TEST_F(PlatformTest, APaidInterstitialReachesTheAnalyticsLogThroughTheAdsSlot) {
    engine::CompositeDisposable subs;
    Platform::Analytics().Initialize();
    // Connected before any ad is shown, so that the revenue of the one interstitial below has a
    // listener.
    Platform::Analytics().StartAdRevenueIntegration(Platform::Ads());
    auto& ads = Platform::Ads();
    bool hidden = false;
    // The callback refers to the local variable hidden, while the ads object lives on in its slot.
    // Tying the subscription to subs ends it with this test.
    ads.OnInterstitialHidden.Add([&](const std::string&, const AdInfo&) { hidden = true; }).AddTo(subs);
    ads.Initialize();
    ads.LoadInterstitial("inter");
    // Loading takes some frames. The limit of 20 turns an ad that never becomes ready into a
    // failure instead of an endless loop, and ASSERT keeps the show call from running without one.
    ASSERT_TRUE(App().RunUntil([&] { return ads.IsInterstitialReady("inter"); }, 20));
    ads.ShowInterstitial("inter", "stage_end");
    ASSERT_TRUE(App().RunUntil([&] { return hidden; }, 20));
    const auto revenue = Platform::Events().RecordsOf(EventBackend::DesignAnalytics);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].Name, LocalAnalyticsSdk::AdRevenueEventName);
    const EventParameter* value = revenue[0].Find("revenue");
    ASSERT_NE(value, nullptr);
    // The amount must be stored as a double; text or an integer would make Find() succeed and
    // still fail here.
    EXPECT_TRUE(std::holds_alternative<double>(value->Value));
}

// Runs every stand-in through its slot, file sinks on, with the cloud check's worker.
void ExerciseEveryStandIn(const std::function<void(int)>& step) {
    Platform::Events().SetFileEnabled(true);
    Platform::Analytics().Initialize();
    Platform::Analytics().StartAdRevenueIntegration(Platform::Ads());
    Platform::Analytics().NewDesignEvent("design", {{"k", "v"}});
    AttributionConfig config;
    config.AppToken = "token";
    Platform::Attribution().Start(config);
    Platform::Attribution().TrackEvent(AttributionEvent("tok"));
    Platform::Attribution().TrackAdRevenue(AdRevenue("src"));

    auto& cloud = Platform::Cloud();
    // The tasks are kept and checked only at the end, so the services run side by side. Ten
    // frames, 2 + 3 + 5, pass before the checks.
    auto check = cloud.CheckAndFixDependenciesAsync();
    cloud.LogEvent("ad_impression", {Parameter::Double("value", 0.01)});
    auto id = cloud.GetInstallationIdAsync();
    auto fetch = cloud.RemoteConfig().FetchAsync();
    // Gives the fetch two frames before activation is requested.
    step(2);
    auto activate = cloud.RemoteConfig().ActivateAsync();

    // The cast gives access to the recorder's own file switch, which the test defaults leave off.
    auto* push = dynamic_cast<LocalNotificationsRecorder*>(&Platform::Notifications());
    push->SetFileEnabled(true);
    push->RegisterChannel({"c", "n", "d", NotificationImportance::Default, ""});
    auto permission = push->RequestPermissionAsync({});
    push->Schedule("t", "m", 86400, "c");

    auto request = Platform::Review().RequestReviewFlowAsync({});
    Platform::Urls().Open("https://example.com/");
    Platform::Urls().OpenStorePage("dev.slime.cleaner");
    Platform::Vibration().Vibrate(3);
    (void)Platform::Network().Current();
    auto probe = Platform::Ping().Start("192.0.2.1");
    (void)BuildInfo::OsApiLevel();
    SystemStats::CaptureFrameTimings();

    auto& ads = Platform::Ads();
    ads.Initialize();
    ads.LoadInterstitial("inter");
    step(3);
    ads.ShowInterstitial("inter", "p");
    step(5);

    EXPECT_TRUE(check.IsCompleted());
    EXPECT_TRUE(id.IsCompleted());
    EXPECT_TRUE(fetch.IsCompleted());
    EXPECT_TRUE(activate.IsCompleted());
    EXPECT_TRUE(permission.IsCompleted());
    EXPECT_TRUE(request.IsCompleted());
    EXPECT_TRUE(probe->IsDone());
    // EXPECT does not leave the function, so completion and a present value are checked again
    // before the dereference. The launch needs the requested information and therefore can only
    // come last.
    if (request.IsCompleted() && request.GetResult()) {
        auto launch = Platform::Review().LaunchReviewFlowAsync(*request.GetResult());
        step(1);
        EXPECT_TRUE(launch.IsCompleted());
    }
}

TEST_F(PlatformTest, NoStandInOpensASocket) {
    // Both checks compare with a starting value, since the process may already hold sockets, for
    // instance as its standard streams. The descriptor count finds sockets opened past the
    // replaced functions and left open; the call count finds those closed again at once.
    const int socketsBefore = OpenSocketCount();
    const int callsBefore = g_socketCalls.load();
    ExerciseEveryStandIn([this](int frames) { Step(frames); });
    // Must come before the counts are read: with the worker joined, no late call can slip in after
    // the comparison.
    Platform::Shutdown(); // joins the worker, closes everything
    EXPECT_EQ(OpenSocketCount(), socketsBefore);
    EXPECT_EQ(g_socketCalls.load(), callsBefore);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST(PlatformSocketCheckTest, TheCheckSeesASocketCall) {
    // The interposed call must be the one this program uses, or the test above proves nothing.
    const int before = g_socketCalls.load();
    // Creating a plain datagram socket normally succeeds, so -1 with EACCES and a count one higher
    // show that the replacement answered.
    EXPECT_EQ(::socket(AF_INET, SOCK_DGRAM, 0), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(g_socketCalls.load(), before + 1);
}

} // namespace
