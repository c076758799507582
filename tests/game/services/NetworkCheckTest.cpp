/*
 * Checks that reachability and a ping record combine into one connection result, and that the
 * no-network dialog follows that result. The base fixture holds each network manager look-up open
 * until Publish completes it, so a test can evaluate before, after or without a manager. The
 * second fixture adds the remote switch, a view with its dialog root and a counter of check
 * results. Its tests call Build, then StartGame, then change the reachability and step frames
 * until the next check picks the change up.
 */
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "game/base/GameClock.h"
#include "game/services/NetworkConnectionChecker.h"
#include "game/services/NoNetworkConnectionView.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace game;
using engine::platform::NetworkReachability;

namespace {

// Plain fields let a test change what the checker reads between two evaluations. With the
// defaults, no ping and not connected, a reachable device still fails with FailNetworkManager.
struct FakeNetwork final : NetworkPingState {
    bool alive = true;
    float ping = -1;
    bool connected = false;
    bool IsAlive() const override { return alive; }
    float Ping() const override { return ping; }
    bool IsNetworkConnected() const override { return connected; }
};

// The checker over a scripted reachability and a network manager handed over when the
// test releases it (as the framework context would, once it is published).
class NetworkCheckTest : public services_test::ServicesFixture {
protected:
    NetworkCheckTest() {
        auto r = std::make_unique<engine::platform::ScriptedReachability>();
        // The pointer is taken before the move because Platform then owns the object; it may be
        // used only as long as Platform keeps it.
        reach = r.get();
        engine::platform::Platform::SetNetwork(std::move(r));
        network = std::make_shared<FakeNetwork>();
        NetworkConnectionChecker::SetNetworkStateProvider([this] { return Provide(); });
    }
    // A look-up left waiting would keep its coroutine alive for good.
    ~NetworkCheckTest() override { Publish(false); }
    engine::Task<std::shared_ptr<const NetworkPingState>> Provide() {
        // A plain task completed by the test.
        pending.emplace_back();
        // Every look-up gets its own completion source, so several can wait at the same time and
        // finish together in Publish.
        return pending.back().GetTask();
    }
    // Completes the waiting look-ups with the fake, or with null to stand for a context that has
    // no manager. The sources are dropped afterwards, and a call with nothing waiting changes
    // nothing.
    void Publish(bool withManager = true) {
        for (auto& p : pending)
            p.TrySetResult(withManager ? network : nullptr);
        pending.clear();
    }

    engine::platform::ScriptedReachability* reach = nullptr;
    std::shared_ptr<FakeNetwork> network;
    std::vector<engine::TaskCompletionSource<std::shared_ptr<const NetworkPingState>>> pending;
};

TEST_F(NetworkCheckTest, TheResultCombinesReachabilityAndThePingRecord) {
    struct Case {
        NetworkReachability reach;
        bool manager;
        float ping;
        bool connected;
        ConnectionCheckResult result;
    };
    // Reachability decides first: the first row fails although its ping and connection are good. A
    // manager that is not alive is left out, so the second row succeeds with ping -1. Otherwise a
    // connected flag or a ping above zero is enough: -1 with the flag passes, 35 without it
    // passes, 0 without it fails.
    const Case cases[] = {
        {NetworkReachability::NotReachable, true, 35, true, ConnectionCheckResult::FailReachability},
        {NetworkReachability::ViaCarrier, false, -1, false, ConnectionCheckResult::Success},
        {NetworkReachability::ViaLocalArea, true, -1, false, ConnectionCheckResult::FailNetworkManager},
        {NetworkReachability::ViaLocalArea, true, -1, true, ConnectionCheckResult::Success},
        {NetworkReachability::ViaLocalArea, true, 35, false, ConnectionCheckResult::Success},
        {NetworkReachability::ViaCarrier, true, 0, false, ConnectionCheckResult::FailNetworkManager},
    };
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    // Instance() above has started the look-up, so there is a source to complete; publishing
    // before it would leave the checker uninitialised.
    Publish();
    ASSERT_TRUE(checker.IsInitialized());
    for (const Case& c : cases) {
        reach->Set(c.reach);
        network->alive = c.manager;
        network->ping = c.ping;
        network->connected = c.connected;
        EXPECT_EQ(checker.Evaluate(), c.result) << static_cast<int>(c.reach) << " " << c.ping;
    }
}

TEST_F(NetworkCheckTest, UntilInitialisedOnlyReachabilityCountsAndEachAccessStartsALookUp) {
    network->ping = -1;
    network->connected = false;
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    // The first look-up is still waiting, so this access starts another one and the run count
    // becomes 2.
    NetworkConnectionChecker::Instance();
    EXPECT_EQ(checker.InitializeRuns(), 2);
    EXPECT_FALSE(checker.IsInitialized());
    // The fake would fail here, but it has not been handed over yet, so the reachable device alone
    // gives Success.
    EXPECT_EQ(checker.Evaluate(), ConnectionCheckResult::Success);
    Publish();
    EXPECT_TRUE(checker.IsInitialized());
    EXPECT_EQ(checker.Evaluate(), ConnectionCheckResult::FailNetworkManager);
    NetworkConnectionChecker::Instance();
    EXPECT_EQ(checker.InitializeRuns(), 2); // initialised for good
}

TEST_F(NetworkCheckTest, AContextWithoutANetworkManagerLeavesReachabilityAlone) {
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    Publish(false);
    // A null manager still ends the initialisation; it only takes the ping record out of the
    // decision.
    EXPECT_TRUE(checker.IsInitialized());
    EXPECT_FALSE(checker.HasNetworkManager());
    EXPECT_EQ(checker.Evaluate(), ConnectionCheckResult::Success);
}

TEST_F(NetworkCheckTest, ChecksHandReasonAndResultToEveryListenerInOrder) {
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    // Each entry holds the listener's number, then the reason and result it was given.
    std::vector<std::pair<int, std::pair<ConnectionCheckReason, ConnectionCheckResult>>> heard;
    auto a = checker.OnCheckResult.Add([&](auto r, auto x) { heard.push_back({1, {r, x}}); });
    auto b = checker.OnCheckResult.Add([&](auto r, auto x) { heard.push_back({2, {r, x}}); });
    EXPECT_FALSE(checker.Check(ConnectionCheckReason::Ad, ConnectionCheckResult::FailAd));
    EXPECT_TRUE(checker.Check(ConnectionCheckReason::Event, ConnectionCheckResult::Success));
    reach->Set(NetworkReachability::NotReachable);
    // Without a result argument the checker evaluates by itself, here to FailReachability.
    EXPECT_FALSE(checker.Check(ConnectionCheckReason::Resume));
    using P = std::pair<ConnectionCheckReason, ConnectionCheckResult>;
    // Three checks with two listeners make six entries, so index 5 is the second listener's view
    // of the Resume check.
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0], std::make_pair(1, P{ConnectionCheckReason::Ad, ConnectionCheckResult::FailAd}));
    EXPECT_EQ(heard[1], std::make_pair(2, P{ConnectionCheckReason::Ad, ConnectionCheckResult::FailAd}));
    EXPECT_EQ(heard[5].second, P(ConnectionCheckReason::Resume, ConnectionCheckResult::FailReachability));
    a.Dispose();
    b.Dispose();
    // The given result is used as it is: the device is still unreachable, yet the check returns
    // true.
    EXPECT_TRUE(checker.Check(ConnectionCheckReason::Boot, ConnectionCheckResult::Success)); // no listener
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The no-network dialog on a started game with the remote switch given.
class NoNetworkViewTest : public NetworkCheckTest {
protected:
    // The switch is published before the view exists, and the root is set before StartGame because
    // the view's start-up fails without one.
    void Build(bool switchOn) {
        auto source = std::make_shared<services_test::StubRemoteSource>();
        source->bools["network_check_enabled"] = switchOn;
        config = RemoteConfig(source);
        AppServices::SetRemoteConfig(config.get());
        Publish();
        host = engine::GameObject::Create("NoNetwork");
        root = engine::GameObject::Create("Dialog", &host->GetTransform());
        view = host->AddComponent<NoNetworkConnectionView>();
        view->SetRoot(root);
        counter = NetworkConnectionChecker::Instance().OnCheckResult.Add([this](auto, auto) { ++checks; });
    }
    // This body runs before the members are destroyed: the counter must stop calling into the
    // fixture, and AppServices must drop its raw pointer before config frees the object.
    ~NoNetworkViewTest() override {
        counter.Dispose();
        AppServices::SetRemoteConfig(nullptr);
    }
    void StartGame() {
        AppServices::SetInitialized(true);
        Step();
    }

    std::unique_ptr<GameRemoteConfig> config;
    engine::GameObject* host = nullptr;
    engine::GameObject* root = nullptr;
    NoNetworkConnectionView* view = nullptr;
    engine::Subscription counter;
    int checks = 0;
};

TEST_F(NoNetworkViewTest, GoingOfflineShowsTheDialogWithOnePauseAndReconnectingHidesItWithinASecond) {
    Build(true);
    Step(3);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(checks, 0); // waits for the start-up
    StartGame();
    EXPECT_EQ(checks, 1); // the boot check
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), 0);

    reach->Set(NetworkReachability::NotReachable);
    // Checks come once a second, which is 60 frames here, so 61 frames are sure to contain one.
    Step(61);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), 1);
    Step(120); // further failures add no pause
    EXPECT_EQ(GameClock::PauseCount(), 1);
    EXPECT_GE(checks, 3);

    GameClock::SetPause(true); // another popup's pause
    reach->Set(NetworkReachability::ViaLocalArea);
    const int64_t back = Frame();
    // The count is now 2, the dialog's pause and the other popup's. Hiding must take it to 1, not
    // 0. The limit of 70 only ends a failed wait; the real bound is the 61 frames below.
    ASSERT_TRUE(App().RunUntil([&] { return !root->ActiveSelf(); }, 70));
    EXPECT_LE(Frame() - back, 61);
    EXPECT_EQ(GameClock::PauseCount(), 1); // only its own pause was given back
}

TEST_F(NoNetworkViewTest, AFirstSuccessLeavesTheClockAlone) {
    Build(true);
    StartGame();
    Step(130);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), 0);
    EXPECT_EQ(checks, 3); // boot, then one a second
}

TEST_F(NoNetworkViewTest, WithTheSwitchOffTheViewNeverListensButResumeStillChecks) {
    Build(false);
    reach->Set(NetworkReachability::NotReachable);
    StartGame();
    Step(130);
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(view->IsListening());
    view->OnApplicationPause(true);
    EXPECT_EQ(checks, 0);
    // Only the return from the background runs a check. It fails, but the view is not listening,
    // so neither dialog nor pause follows.
    view->OnApplicationPause(false);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), 0);
}

TEST_F(NoNetworkViewTest, DestroyingTheViewStopsItsChecksAndGivesItsPauseBack) {
    Build(true);
    reach->Set(NetworkReachability::NotReachable);
    // The device is offline from the start, so the boot check already opens the dialog and takes
    // the pause.
    StartGame();
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), 1);
    engine::Object::Destroy(host);
    Step();
    // The count is read after the frame that completes the destruction; the 130 frames that follow
    // would have held two more checks.
    const int before = checks;
    Step(130);
    EXPECT_EQ(checks, before);
    EXPECT_EQ(GameClock::PauseCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(NoNetworkViewTest, AResultAfterTheDialogIsGoneChangesNothing) {
    Build(true);
    StartGame();
    engine::Object::Destroy(root);
    Step();
    // The handler is called directly with a failure. The view outlives its dialog, and must
    // neither record the failure nor take a pause that no dialog could give back.
    view->HandleCheckResult(ConnectionCheckReason::Event, ConnectionCheckResult::FailAd);
    EXPECT_TRUE(view->IsConnected());
    EXPECT_EQ(GameClock::PauseCount(), 0);
}

TEST_F(NoNetworkViewTest, WithoutADialogRootTheStartUpFailsWithALoggedError) {
    Build(true);
    view->SetRoot(nullptr);
    StartGame();
    // Seventy frames are more than a second, so a periodic check would have shown up in the count.
    Step(70);
    EXPECT_EQ(checks, 0);
    EXPECT_GE(log.Count(engine::LogType::Exception) + log.Count(engine::LogType::Error), 1);
}

} // namespace
