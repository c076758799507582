// An ad format left without an ad by a load that failed past the retry limit while the device
// was offline is loaded again when the network check sees the connection come back: the real
// checker and no-network view over the scripted reachability, the real ad manager and controller
// over the scripted ads service.

#include "engine/core/GameObject.h"
#include "engine/platform/Reachability.h"
#include "game/services/NetworkConnectionChecker.h"
#include "game/services/NoNetworkConnectionView.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>

#include <memory>

using engine::platform::AdFormat;
using engine::platform::LoadOutcome;
using engine::platform::NetworkReachability;

namespace {

// No framework context in these tests: the checker decides on reachability alone.
engine::Task<std::shared_ptr<const game::NetworkPingState>> NoNetworkManager() {
    co_return nullptr;
}

class NetworkReturnTest : public services_test::AdsFixture {
protected:
    void Build() {
        auto r = std::make_unique<engine::platform::ScriptedReachability>();
        reach = r.get();
        engine::platform::Platform::SetNetwork(std::move(r));
        game::NetworkConnectionChecker::SetNetworkStateProvider(NoNetworkManager);
        StartAds();
        auto source = std::make_shared<services_test::StubRemoteSource>();
        source->bools["network_check_enabled"] = true;
        UseRemoteValues(source);
        game::AppServices::SetInitialized(true);
        auto* host = engine::GameObject::Create("NoNetwork");
        root = engine::GameObject::Create("Dialog", &host->GetTransform());
        view = host->AddComponent<game::NoNetworkConnectionView>();
        view->SetRoot(root);
        Step(2);
        ASSERT_TRUE(view->IsListening());
    }
    ~NetworkReturnTest() override { game::AppServices::SetRemoteConfig(nullptr); }

    // Shows the ready ad of the format; the controller's reload after the close fails with a
    // network error, past both limits of 1, so the manager loads that format no more.
    void LoseTheAdOf(AdFormat format) {
        Ads().QueueLoadOutcome(format, LoadOutcome::Fail(-1009, "offline"));
        if (format == AdFormat::Interstitial) {
            ads->ShowInterstitial();
        } else {
            ads->ShowRewardAd();
        }
        Step(4);
    }

    engine::platform::ScriptedReachability* reach = nullptr;
    engine::GameObject* root = nullptr;
    game::NoNetworkConnectionView* view = nullptr;
};

TEST_F(NetworkReturnTest, AFormatLeftWithoutAnAdIsLoadedAgainWhenTheConnectionComesBack) {
    struct Case {
        const char* name;
        AdFormat format;
        const char* load;
        const char* other;
    };
    const Case cases[] = {
        {"interstitial", AdFormat::Interstitial, "LoadInterstitial", "LoadRewardedAd"},
        {"rewarded", AdFormat::Rewarded, "LoadRewardedAd", "LoadInterstitial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        const auto ready = [&] {
            return c.format == AdFormat::Interstitial ? ads->IsInterstitialReady() : ads->IsRewardAdReady();
        };
        LoseTheAdOf(c.format);
        ASSERT_FALSE(ready());
        const int loads = CallCount(c.load);
        const int others = CallCount(c.other);

        reach->Set(NetworkReachability::NotReachable);
        ASSERT_TRUE(App().RunUntil([&] { return root->ActiveSelf(); }, 70));
        Step(120);
        EXPECT_EQ(CallCount(c.load), loads) << "nothing reloads while offline";

        reach->Set(NetworkReachability::ViaLocalArea);
        ASSERT_TRUE(App().RunUntil([&] { return !root->ActiveSelf(); }, 70));
        EXPECT_EQ(CallCount(c.load), loads + 1);
        Step(3);
        EXPECT_TRUE(ready());
        EXPECT_EQ(CallCount(c.other), others) << "the format that had an ad is left alone";
        // A success that follows successes is no return.
        Step(130);
        EXPECT_EQ(CallCount(c.load), loads + 1);

        engine::Object::Destroy(&view->GetGameObject());
        Step();
        controller.reset();
        engine::platform::Platform::ResetForTests();
        game::AdServices::ResetForTests();
        game::NetworkConnectionChecker::ResetForTests();
    }
}

} // namespace
