/*
 * Sits between the game and the ad controller. Game calls go down through Controller(), and the
 * controller's callbacks come back through the listener methods, which raise the game's events.
 * Initialize has to come first, since it supplies the controller; the service's start callback
 * then requests the banner, interstitial and rewarded ads. Failed interstitial and rewarded loads
 * are requested again until the controller says the limit is reached, and from there
 * OnNetworkReturn can start them anew. App-open ads are shown from here but not requested here.
 */
#include "game/services/AdManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "framework/core/AdMediationController.h"
#include "framework/core/Context.h"
#include "framework/core/MediationManager.h"
#include "game/base/HiddenText.h"

namespace game {

namespace {

constexpr auto kName = Hide("AdManager");
constexpr auto kBannerEvent = Hide("ad_revenue_banner");
constexpr auto kMRecEvent = Hide("ad_revenue_mrec");
constexpr auto kInterstitialEvent = Hide("ad_revenue_interstitial");
constexpr auto kRewardedEvent = Hide("ad_revenue_rewarded");
constexpr auto kAppOpenEvent = Hide("ad_revenue_app_open");
constexpr auto kSourceKey = Hide("revenue_source");
constexpr auto kNetworkKey = Hide("network_name");
constexpr auto kUnitKey = Hide("ad_unit_id");
constexpr auto kFormatKey = Hide("ad_format");
constexpr auto kRevenueKey = Hide("revenue");
constexpr auto kCurrencyKey = Hide("currency");
constexpr auto kSourceValue = Hide("ads_mediation");
constexpr auto kCurrencyValue = Hide("USD");
constexpr auto kInitFailedWarning =
    Hide("AdManager: the ads service reported a failed start; loading anyway");

} // namespace

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

std::vector<framework::ManagerType> AdManager::GetInstanceTypes() {
    return {framework::ManagerType::Of<AdManager>(this)};
}

void AdManager::Initialize(framework::Context& context) {
    auto& mediation = engine::Deref(context.MediationManager(), "AdManager: the context's MediationManager");
    Initialize(mediation.AdMediationController());
}

void AdManager::Initialize(framework::AdMediationController& controller) {
    // Stored before SetListener because a start callback made inside that call runs LoadAds, which
    // already needs Controller().
    _controller = &controller;
    // The controller answers at once when the service has already started.
    _controller->SetListener(this);
    // These values overwrite whatever SetNeedAppOpen or SetAutoShowAppOpen set earlier, so call
    // those after Initialize. Auto-show is true by its member default and becomes false here.
    _firstAppOpenAdLoading = true;
    _needAppOpen = true;
    _autoShowAppOpen = false;
}

std::string AdManager::GetName() const {
    return kName.Reveal();
}

// The common way to the controller for the game calls and the loads. Before Initialize the pointer
// is null, and Deref fails with this text naming the missing controller.
framework::AdMediationController& AdManager::Controller() const {
    return engine::Deref(_controller, "AdManager.MediationController");
}

std::string AdManager::BannerRevenueEventName() {
    return kBannerEvent.Reveal();
}
std::string AdManager::MRecRevenueEventName() {
    return kMRecEvent.Reveal();
}
std::string AdManager::InterstitialRevenueEventName() {
    return kInterstitialEvent.Reveal();
}
std::string AdManager::RewardedRevenueEventName() {
    return kRewardedEvent.Reveal();
}
std::string AdManager::AppOpenRevenueEventName() {
    return kAppOpenEvent.Reveal();
}
std::string AdManager::RevenueSourceKey() {
    return kSourceKey.Reveal();
}
std::string AdManager::NetworkNameKey() {
    return kNetworkKey.Reveal();
}
std::string AdManager::AdUnitIdKey() {
    return kUnitKey.Reveal();
}
std::string AdManager::AdFormatKey() {
    return kFormatKey.Reveal();
}
std::string AdManager::RevenueKey() {
    return kRevenueKey.Reveal();
}
std::string AdManager::CurrencyKey() {
    return kCurrencyKey.Reveal();
}
std::string AdManager::RevenueSourceValue() {
    return kSourceValue.Reveal();
}
std::string AdManager::CurrencyValue() {
    return kCurrencyValue.Reveal();
}

void AdManager::LoadAds() {
    CreateBanner();
    LoadInterstitial();
    LoadRewardedAd();
}

void AdManager::ShowBanner() {
    // Before the service has started the wish is only remembered; OnSdkInitialized calls this
    // method again once the banner has been created.
    if (_isInitialized) {
        Controller().ShowBanner();
    } else {
        _bannerRequested = true;
    }
}

void AdManager::SetFatalErrorLimitCount(int32_t count) {
    Controller().SetFatalErrorLimit(count);
}

void AdManager::HideBanner() {
    Controller().HideBanner();
}

bool AdManager::IsInterstitialReady() const {
    return Controller().IsInterstitialReady();
}

void AdManager::ShowInterstitial() {
    Controller().ShowInterstitial({});
    // Raised after the controller call, so a callback the controller makes while still inside
    // ShowInterstitial reaches subscribers before this event does.
    OnInterstitialCallShowAction.Invoke();
}

bool AdManager::IsRewardAdReady() const {
    return Controller().IsRewardedAdReady();
}

void AdManager::ShowRewardAd() {
    Controller().ShowRewardedAd({});
    OnRewardAdCallShowAction.Invoke();
}

bool AdManager::IsAppOpenAdReady() const {
    // Reads as ready when no app-open ad is needed, so a caller waiting for readiness goes on to
    // ShowAppOpenAd, which then raises the hidden event at once.
    return _needAppOpen ? Controller().IsAppOpenAdReady() : true;
}

void AdManager::ShowAppOpenAd() {
    // With nothing to show, the hidden event still fires, so code that continues on it is not left
    // waiting.
    if (!_needAppOpen) {
        OnAppOpenHiddenAction.Invoke();
        return;
    }
    // One show uses up the need, even if the ad then fails to display. It is cleared before the
    // controller call, so a subscriber that calls this method again from a callback takes the
    // early path above. SetNeedAppOpen(true) allows another show.
    _needAppOpen = false;
    Controller().ShowAppOpenAd({});
    OnAppOpenCallShowAction.Invoke();
}

void AdManager::OnNetworkReturn() {
    // Formats that already hold an ad are left alone. This also restarts a format whose retries
    // ended at the failure limit.
    if (!Controller().IsInterstitialReady()) LoadInterstitial();
    if (!Controller().IsRewardedAdReady()) LoadRewardedAd();
}

void AdManager::ShowMediationDebugger() {
    Controller().ShowMediationDebugger();
}

void AdManager::CreateBanner() {
    Controller().CreateBanner(framework::BannerPosition::BottomCenter, {});
}

void AdManager::LoadInterstitial() {
    Controller().LoadInterstitial();
}

void AdManager::LoadRewardedAd() {
    Controller().LoadRewardedAd();
}

void AdManager::OnAppOpenAdLoadResult(bool loaded) {
    // Subscribers hear the result, with the seconds since start-up, before the other formats are
    // requested.
    OnAppOpenLoadedAction.Invoke(loaded, static_cast<float>(engine::Time::RealtimeSinceStartup()));
    // The first app-open result, either way, starts the other formats once.
    if (_firstAppOpenAdLoading) {
        CreateBanner();
        LoadInterstitial();
        LoadRewardedAd();
    }
    // Cleared on success and failure alike. If the first result is a failure and the second a
    // success, the failure starts the three loads and the success only raises the event.
    _firstAppOpenAdLoading = false;
}

void AdManager::InvokeEventLogging(const std::string& eventName, const std::string& /*adUnitId*/,
                                   const framework::AdEventInfo& info) {
    // Without a subscriber the parameter map is not built at all.
    if (OnEventLogging.Count() == 0) return;
    ParameterMap parameters;
    parameters.Add(RevenueSourceKey(), RevenueSourceValue());
    parameters.Add(NetworkNameKey(), info.networkName);
    // The unit id comes from the event info; the separate adUnitId argument is not used.
    parameters.Add(AdUnitIdKey(), info.adUnitId);
    parameters.Add(AdFormatKey(), info.adFormat);
    // The map holds only text, so the revenue number is converted here.
    parameters.Add(RevenueKey(), engine::ToString(info.revenue));
    parameters.Add(CurrencyKey(), CurrencyValue());
    // The map is passed by mutable reference, so entries a subscriber adds or changes are seen by
    // those called after it.
    OnEventLogging.Invoke(eventName, parameters);
}

void AdManager::OnSdkInitialized(bool success) {
    // A failed start still counts as started: the loads then fail on their own.
    if (!success) engine::Debug::LogWarning(kInitFailedWarning.Reveal(), this);
    // Must be set before the ShowBanner call below, which would otherwise only record the request
    // again and show nothing.
    _isInitialized = true;
    framework::AdMediationController::MarkSdkInitialized();
    // Creates the banner first, so that a remembered request below has one to show.
    LoadAds();
    if (_bannerRequested) ShowBanner();
}

void AdManager::OnAdClicked(const std::string&, const framework::AdEventInfo&) {}

void AdManager::OnFatalError(const framework::AdErrorInfo&) {
    // Raised for each fatal error, unlike the load and display failures, which raise it only when
    // limitReached is set.
    OnAdNetworkCheckResult.Invoke();
}

void AdManager::OnBannerAdLoaded(const framework::AdEventInfo&) {}

void AdManager::OnBannerAdLoadFailed(const framework::AdErrorInfo&, bool limitReached) {
    // A failed banner load is not requested again from here, unlike the interstitial and rewarded
    // loads.
    if (limitReached) OnAdNetworkCheckResult.Invoke();
}

void AdManager::OnBannerAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) {
    InvokeEventLogging(BannerRevenueEventName(), adUnitId, info);
}

void AdManager::OnMRecAdLoaded(const framework::AdEventInfo&) {}

void AdManager::OnMRecAdLoadFailed(const framework::AdErrorInfo&, bool) {}

void AdManager::OnMRecAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) {
    InvokeEventLogging(MRecRevenueEventName(), adUnitId, info);
}

void AdManager::OnInterstitialLoaded(const framework::AdEventInfo&) {}

void AdManager::OnInterstitialLoadFailed(const framework::AdErrorInfo&, bool limitReached) {
    // Below the limit the load is requested again at once, with no delay. At the limit the retries
    // stop and the network check event goes out instead; without this return the loop would go on
    // for as long as loads fail.
    if (limitReached) {
        OnAdNetworkCheckResult.Invoke();
        return;
    }
    LoadInterstitial();
}

void AdManager::OnInterstitialHidden(const framework::AdEventInfo&) {
    OnInterstitialHiddenAction.Invoke();
}

void AdManager::OnInterstitialFailedToDisplay(const framework::AdErrorInfo&, bool limitReached) {
    // One failure can raise two events: at the limit the network check comes first, then the
    // display failure, which is raised either way.
    if (limitReached) OnAdNetworkCheckResult.Invoke();
    OnInterstitialFailedToDisplayAction.Invoke();
}

void AdManager::OnInterstitialRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) {
    InvokeEventLogging(InterstitialRevenueEventName(), adUnitId, info);
}

void AdManager::OnRewardedAdLoaded(const framework::AdEventInfo&) {
    OnRewardAdLoadedAction.Invoke();
}

void AdManager::OnRewardedAdLoadFailed(const framework::AdErrorInfo&, bool limitReached) {
    // The same retry rule as for interstitials: request again until the limit, then report and
    // stop.
    if (limitReached) {
        OnAdNetworkCheckResult.Invoke();
        return;
    }
    LoadRewardedAd();
}

void AdManager::OnRewardedAdHidden(const framework::AdEventInfo&) {
    OnRewardAdHiddenAction.Invoke();
}

void AdManager::OnRewardedAdFailedToDisplay(const framework::AdErrorInfo&, bool limitReached) {
    if (limitReached) OnAdNetworkCheckResult.Invoke();
    OnRewardAdFailedToDisplayAction.Invoke();
}

void AdManager::OnRewardedAdReceivedReward(int32_t amount, const framework::AdRewardInfo&,
                                           const framework::AdEventInfo&) {
    // Only the amount goes on to the game; the reward info and the ad info are dropped.
    OnRewardAdReceivedRewardAction.Invoke(amount);
}

void AdManager::OnRewardedAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) {
    InvokeEventLogging(RewardedRevenueEventName(), adUnitId, info);
}

void AdManager::OnAppOpenAdLoaded(const framework::AdEventInfo&) {
    OnAppOpenAdLoadResult(true);
    // Checked after the loaded event, so a subscriber can still switch auto-show on or off for
    // this very ad. If no app-open ad is needed, the call raises the hidden event instead of
    // showing.
    if (_autoShowAppOpen) ShowAppOpenAd();
}

void AdManager::OnAppOpenAdLoadFailed(const framework::AdErrorInfo&) {
    OnAppOpenAdLoadResult(false);
}

void AdManager::OnAppOpenAdHidden(const framework::AdEventInfo&) {
    OnAppOpenHiddenAction.Invoke();
}

void AdManager::OnAppOpenAdFailedToDisplay(const framework::AdErrorInfo&) {
    // A failed display ends like a closed ad: the same hidden event lets the waiting flow
    // continue.
    OnAppOpenHiddenAction.Invoke();
}

void AdManager::OnAppOpenAdRevenuePaid(const std::string& adUnitId, const framework::AdEventInfo& info) {
    InvokeEventLogging(AppOpenRevenueEventName(), adUnitId, info);
}

} // namespace game
