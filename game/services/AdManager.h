#pragma once
// The game's front of the ads service: loads the banner, interstitial and rewarded ads once
// the service has started, re-requests loads that failed, turns every service callback into
// the game's own ad events and reports each paid impression as a revenue event. A manager of
// the context, filed under its own type; the one listener of the framework's ad controller.
//
// The show calls raise their call-show events whether or not the controller had an ad to
// show; callers check readiness first. Main thread only.
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "framework/core/AdEventListener.h"
#include "framework/core/ManagerBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace framework {
class AdMediationController;
}

namespace game {

class AdManager final : public framework::ManagerBase, public framework::IAdEventListener {
public:
    using ParameterMap = engine::OrderedMap<std::string, std::string>;

    AdManager();
    ~AdManager() override;

    std::vector<framework::ManagerType> GetInstanceTypes() override;
    // Takes the ad controller of the context's mediation manager (NullReferenceError without one).
    void Initialize(framework::Context& context) override;
    // The same with a controller given directly; it must outlive this manager's use of it.
    void Initialize(framework::AdMediationController& controller);
    std::string GetName() const override;

    void LoadAds();
    void ShowBanner();
    void HideBanner();
    bool IsInterstitialReady() const;
    void ShowInterstitial();
    bool IsRewardAdReady() const;
    void ShowRewardAd();
    bool IsAppOpenAdReady() const;
    void ShowAppOpenAd();
    void SetNeedAppOpen(bool need) { _needAppOpen = need; }
    void SetAutoShowAppOpen(bool autoShow) { _autoShowAppOpen = autoShow; }
    // Loads again each full-screen format that has no ad ready.
    void OnNetworkReturn();
    // The controller's fatal-error limit, from now on (below 1 counts as 1).
    void SetFatalErrorLimitCount(int32_t count);
    void ShowMediationDebugger();

    bool IsInitialized() const { return _isInitialized; }
    bool firstAppOpenAdLoading() const { return _firstAppOpenAdLoading; }
    bool NeedAppOpen() const { return _needAppOpen; }
    bool AutoShowAppOpen() const { return _autoShowAppOpen; }
    bool BannerRequested() const { return _bannerRequested; }

    // The revenue events' names, one per ad format.
    static std::string BannerRevenueEventName();
    static std::string MRecRevenueEventName();
    static std::string InterstitialRevenueEventName();
    static std::string RewardedRevenueEventName();
    static std::string AppOpenRevenueEventName();
    // The six keys of a revenue event, in order, and its two fixed values.
    static std::string RevenueSourceKey();
    static std::string NetworkNameKey();
    static std::string AdUnitIdKey();
    static std::string AdFormatKey();
    static std::string RevenueKey();
    static std::string CurrencyKey();
    static std::string RevenueSourceValue();
    static std::string CurrencyValue();

    engine::Event<AdManager> OnAdNetworkCheckResult;
    engine::Event<AdManager, const std::string&, ParameterMap&> OnEventLogging;
    engine::Event<AdManager> OnInterstitialCallShowAction;
    engine::Event<AdManager> OnInterstitialHiddenAction;
    engine::Event<AdManager> OnInterstitialFailedToDisplayAction;
    engine::Event<AdManager> OnRewardAdLoadedAction;
    engine::Event<AdManager> OnRewardAdCallShowAction;
    engine::Event<AdManager> OnRewardAdHiddenAction;
    engine::Event<AdManager> OnRewardAdFailedToDisplayAction;
    engine::Event<AdManager, int32_t> OnRewardAdReceivedRewardAction;
    engine::Event<AdManager> OnAppOpenCallShowAction;
    engine::Event<AdManager> OnAppOpenHiddenAction;
    engine::Event<AdManager, bool, float> OnAppOpenLoadedAction;

    // The controller's listener.
    void OnSdkInitialized(bool success) override;
    void OnAdClicked(const std::string& adUnitId, const framework::AdEventInfo& info) override;
    void OnFatalError(const framework::AdErrorInfo& error) override;
    void OnBannerAdLoaded(const framework::AdEventInfo& info) override;
    void OnBannerAdLoadFailed(const framework::AdErrorInfo& error, bool limitReached) override;
    void OnBannerAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) override;
    void OnMRecAdLoaded(const framework::AdEventInfo& info) override;
    void OnMRecAdLoadFailed(const framework::AdErrorInfo& error, bool limitReached) override;
    void OnMRecAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) override;
    void OnInterstitialLoaded(const framework::AdEventInfo& info) override;
    void OnInterstitialLoadFailed(const framework::AdErrorInfo& error, bool limitReached) override;
    void OnInterstitialHidden(const framework::AdEventInfo& info) override;
    void OnInterstitialFailedToDisplay(const framework::AdErrorInfo& error, bool limitReached) override;
    void OnInterstitialRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) override;
    void OnRewardedAdLoaded(const framework::AdEventInfo& info) override;
    void OnRewardedAdLoadFailed(const framework::AdErrorInfo& error, bool limitReached) override;
    void OnRewardedAdHidden(const framework::AdEventInfo& info) override;
    void OnRewardedAdFailedToDisplay(const framework::AdErrorInfo& error, bool limitReached) override;
    void OnRewardedAdReceivedReward(int32_t amount, const framework::AdRewardInfo& reward,
                                    const framework::AdEventInfo& info) override;
    void OnRewardedAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) override;
    void OnAppOpenAdLoaded(const framework::AdEventInfo& info) override;
    void OnAppOpenAdLoadFailed(const framework::AdErrorInfo& error) override;
    void OnAppOpenAdHidden(const framework::AdEventInfo& info) override;
    void OnAppOpenAdFailedToDisplay(const framework::AdErrorInfo& error) override;
    void OnAppOpenAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) override;

private:
    framework::AdMediationController& Controller() const;
    void CreateBanner();
    void LoadInterstitial();
    void LoadRewardedAd();
    void OnAppOpenAdLoadResult(bool loaded);
    void InvokeEventLogging(const std::string& eventName, const std::string& adUnitId,
                            const framework::AdEventInfo& info);

    framework::AdMediationController* _controller = nullptr;
    bool _firstAppOpenAdLoading = false;
    bool _needAppOpen = true;
    bool _autoShowAppOpen = true;
    bool _bannerRequested = false;
    bool _isInitialized = false;
};

} // namespace game
