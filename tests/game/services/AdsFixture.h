#pragma once
// A headless engine with the scripted ads service, the save store open and the ad manager
// built over a real ad controller and published; the services' shared state (the project
// settings among it) is cleared before and after. StartAds runs the service's start-up, so
// the first loads are in.
#include "engine/core/GameObject.h"
#include "framework/core/AdMediationController.h"
#include "framework/core/ProjectSettings.h"
#include "game/services/AdManager.h"
#include "game/services/AdServices.h"
#include "game/services/InterstitialAdTimer.h"
#include "tests/framework/core/AdTestSettings.h"
#include "tests/framework/core/SdkFixture.h"
#include "tests/game/services/ServicesFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace services_test {

// Runs a step in every frame's update, as an owner's per-frame callback would.
class FrameDriver final : public engine::Behaviour {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

using sdk_testing::kAppOpenUnit;
using sdk_testing::kBannerUnit;
using sdk_testing::kInterstitialUnit;
using sdk_testing::kRewardedUnit;

// The game's ad tests run with both limits at 1 unless they give others.
inline framework::AdMediationSettings AdSettings(int32_t retryLimit = 1, int32_t fatalLimit = 1) {
    return sdk_testing::AdSettings(retryLimit, fatalLimit);
}

class AdsFixture : public sdk_testing::SdkFixture {
protected:
    AdsFixture() {
        ResetAll();
        OpenSaveStore();
    }
    ~AdsFixture() override { ResetAll(); }

    // Builds the controller and the manager (listener set, published); the service is not
    // started yet.
    void BuildAds(framework::AdMediationSettings settings = AdSettings()) {
        controller = std::make_unique<framework::AdMediationController>(std::move(settings));
        auto* object = engine::GameObject::Create("AdManager");
        ads = object->AddComponent<game::AdManager>();
        ads->Initialize(*controller);
        game::AdServices::SetAdManager(ads);
    }
    // Starts the service and lets its report and the first loads come in.
    void StartService(int frames = 3) {
        controller->Initialize(false, {});
        Step(frames);
    }
    void StartAds(framework::AdMediationSettings settings = AdSettings()) {
        BuildAds(std::move(settings));
        StartService();
    }
    // Publishes a game remote configuration over these remote values.
    void UseRemoteValues(std::shared_ptr<StubRemoteSource> source) {
        remoteConfig = std::make_unique<game::GameRemoteConfig>();
        engine::Task<> init = remoteConfig->InitializeAsync({}, std::move(source));
        EXPECT_TRUE(App().RunUntil([&] { return init.IsCompleted(); }, 10));
        init.GetResult();
        game::AppServices::SetRemoteConfig(remoteConfig.get());
    }
    void SetCountdownSwitch(bool on) {
        auto source = std::make_shared<StubRemoteSource>();
        source->bools["interstitial_countdown_switch"] = on;
        UseRemoteValues(std::move(source));
    }
    // Calls step in the update of every following frame.
    void DriveEachFrame(std::function<void()> step) {
        auto* object = engine::GameObject::Create("FrameDriver");
        object->AddComponent<FrameDriver>()->onUpdate = std::move(step);
    }
    int CallCount(const char* method) const { return static_cast<int>(Ads().Calls().Of(method).size()); }

    std::unique_ptr<framework::AdMediationController> controller;
    game::AdManager* ads = nullptr;
    std::unique_ptr<game::GameRemoteConfig> remoteConfig;

private:
    static void ResetAll() {
        ResetServices();
        framework::ProjectSettings::SetInstanceForTests(nullptr);
        game::AdServices::ResetForTests();
        game::InterstitialAdTimer::ResetForTests();
    }
};

} // namespace services_test
