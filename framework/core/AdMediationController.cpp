/*
 * Connects the ads SDK to one listener: SDK events come in through subscriptions, update the
 * failure counters and go out as listener calls. Initialization may first wait for a splash, then
 * subscribes and only after that starts the SDK. Interstitial and rewarded ads are reloaded after
 * being hidden or failing to display, and failed loads are retried with growing delays. Banner,
 * MRec and app-open events are passed on without a reload. Clicks and revenue are also logged to
 * the cloud service, whether or not a listener is there.
 */
#include "framework/core/AdMediationController.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "framework/core/AttributionTracker.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SaveStore.h"

#include <algorithm>
#include <limits>

namespace framework {

using engine::Debug;
using engine::platform::AdFormat;
using engine::platform::AdsSdk;
using engine::platform::Parameter;
using engine::platform::Platform;

namespace {

// Stops at the largest int32_t value. Going past it would be signed overflow, and a negative count
// would fall below the limits it is compared with.
void SaturatingIncrement(int32_t& count) {
    if (count < std::numeric_limits<int32_t>::max()) ++count;
}

} // namespace

AdMediationController::AdMediationController(AdMediationSettings settings) : _settings(std::move(settings)) {}

// The lifetime ends first, which ends the retry and start delays that would otherwise resume on a
// destroyed controller. The subscriptions must go too, as their handlers hold a raw pointer to
// this object.
AdMediationController::~AdMediationController() {
    _lifetime.End();
    for (auto& s : _subscriptions)
        s.Dispose();
}

// Stores the limit as given in the project settings and in this controller's copy, but compares
// against at least 1. The copy matters while the start delay runs: InitializeAsync derives the
// working limit from it again afterwards.
void AdMediationController::SetFatalErrorLimit(int32_t limit) {
    ProjectSettings::SetAdsSdkFatalErrorLimit(limit);
    _settings.adsSdkFatalErrorLimit = limit;
    _fatalErrorLimit = std::max<int32_t>(1, limit);
}

// Starts the work without waiting for it; the outcome arrives through the listener's
// OnSdkInitialized.
void AdMediationController::Initialize(bool /*ignored*/, engine::CancellationToken ct) {
    InitializeAsync(ct).Forget();
}

// The caller's token can only cut short the start delay. Once that is over, or when it is skipped,
// the token is not looked at again.
engine::Task<> AdMediationController::InitializeAsync(engine::CancellationToken ct) {
    if (!_settings.splashScene.empty() && !WasSdkInitialized()) {
        // The first start of an app with a splash: let the splash begin before the service.
        auto linked = engine::CancellationTokenSource::CreateLinkedTokenSource(ct, _lifetime.Token());
        // The linked token ends the wait when either the caller cancels or the controller goes.
        // Its source is a local of this coroutine and so lives until the wait is done.
        engine::Task<> wait = engine::Delay(StartDelaySeconds, engine::Time::Scaled(), linked.Token());
        co_await wait;
    }
    // Both limits are at least 1. With a fatal limit of 0, a count of 0 would already satisfy the
    // comparison, and the first harmless load failure would be reported as having reached the
    // limit.
    _retryLimit = std::max<int32_t>(1, _settings.adsSdkRetryLimit);
    _fatalErrorLimit = std::max<int32_t>(1, _settings.adsSdkFatalErrorLimit);
    // Subscribing comes before Initialize, so that an event raised during the SDK's start already
    // finds its handler.
    Subscribe();
    AdsSdk& ads = Platform::Ads();
    ads.SetVerboseLogging(_settings.adsSdkVerboseLogging);
    ads.SetSdkKey(_settings.adsSdkKey);
    ads.Initialize();
}

// Expects to run once per controller, as each run appends a further set of handlers. The
// subscriptions are kept until the destructor disposes of them.
void AdMediationController::Subscribe() {
    AdsSdk& ads = Platform::Ads();
    auto& subs = _subscriptions;
    subs.push_back(ads.OnSdkInitialized.Add([this](const auto& c) { OnSdkInitializedEvent(c); }));

    subs.push_back(ads.OnBannerLoaded.Add([this](const std::string&, const AdEventInfo& info) {
        // A loaded banner ends the run of fatal errors, so the count covers only failures since
        // the last success. It is cleared even when no listener is there.
        _bannerFatalErrorCount = 0;
        if (auto* l = Listener()) l->OnBannerAdLoaded(info);
    }));
    subs.push_back(ads.OnBannerLoadFailed.Add(
        [this](const std::string&, const AdErrorInfo& error) { OnBannerLoadFailedEvent(error); }));
    subs.push_back(
        ads.OnBannerClicked.Add([this](const std::string& u, const AdEventInfo& i) { OnClicked(u, i); }));
    subs.push_back(ads.OnBannerRevenuePaid.Add(
        [this](const std::string& u, const AdEventInfo& i) { OnRevenuePaid(AdFormat::Banner, u, i); }));

    subs.push_back(ads.OnMRecLoaded.Add([this](const std::string&, const AdEventInfo& info) {
        _mrecFatalErrorCount = 0;
        if (auto* l = Listener()) l->OnMRecAdLoaded(info);
    }));
    subs.push_back(ads.OnMRecLoadFailed.Add(
        [this](const std::string&, const AdErrorInfo& error) { OnMRecLoadFailedEvent(error); }));
    subs.push_back(
        ads.OnMRecClicked.Add([this](const std::string& u, const AdEventInfo& i) { OnClicked(u, i); }));
    subs.push_back(ads.OnMRecRevenuePaid.Add(
        [this](const std::string& u, const AdEventInfo& i) { OnRevenuePaid(AdFormat::MRec, u, i); }));

    // Interstitial and rewarded ads follow the same load, retry and reload cycle, so they share
    // handlers. The format is captured by value because the loop variable is gone by the time an
    // event arrives.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        subs.push_back(
            ads.LoadedEventOf(format).Add([this, format](const std::string&, const AdEventInfo& info) {
                OnFullScreenLoaded(format, info);
            }));
        subs.push_back(
            ads.LoadFailedEventOf(format).Add([this, format](const std::string&, const AdErrorInfo& error) {
                // The retry may wait for seconds, so it runs detached and the event handler does
                // not wait for it.
                RetryLoad(format, error).Forget();
            }));
        subs.push_back(
            ads.HiddenEventOf(format).Add([this, format](const std::string&, const AdEventInfo& info) {
                OnFullScreenHidden(format, info);
            }));
        subs.push_back(ads.DisplayFailedEventOf(format).Add(
            [this, format](const std::string&, const AdErrorInfo& error, const AdEventInfo&) {
                OnFullScreenDisplayFailed(format, error);
            }));
        // Only rewarded ads have a reward event, hence the one subscription that is not made for
        // both formats.
        if (format == AdFormat::Rewarded) {
            subs.push_back(ads.OnRewardedReceivedReward.Add(
                [this](const std::string&, const AdRewardInfo& reward, const AdEventInfo& info) {
                    if (auto* l = Listener()) l->OnRewardedAdReceivedReward(reward.amount, reward, info);
                }));
        }
        subs.push_back(ads.ClickedEventOf(format).Add(
            [this](const std::string& u, const AdEventInfo& i) { OnClicked(u, i); }));
        subs.push_back(ads.RevenuePaidEventOf(format).Add(
            [this, format](const std::string& u, const AdEventInfo& i) { OnRevenuePaid(format, u, i); }));
    }

    // App-open ads have no counters, retry or automatic reload here: after a failure or a closed
    // ad, the next one has to be requested with LoadAppOpenAd.
    subs.push_back(ads.OnAppOpenLoaded.Add([this](const std::string&, const AdEventInfo& info) {
        if (auto* l = Listener()) l->OnAppOpenAdLoaded(info);
    }));
    subs.push_back(ads.OnAppOpenLoadFailed.Add([this](const std::string&, const AdErrorInfo& error) {
        Debug::LogWarning("Ads: app-open load failed: " + engine::platform::ToString(error));
        if (auto* l = Listener()) l->OnAppOpenAdLoadFailed(error);
    }));
    subs.push_back(ads.OnAppOpenHidden.Add([this](const std::string&, const AdEventInfo& info) {
        if (auto* l = Listener()) l->OnAppOpenAdHidden(info);
    }));
    subs.push_back(ads.OnAppOpenDisplayFailed.Add(
        [this](const std::string&, const AdErrorInfo& error, const AdEventInfo&) {
            if (auto* l = Listener()) l->OnAppOpenAdFailedToDisplay(error);
        }));
    subs.push_back(
        ads.OnAppOpenClicked.Add([this](const std::string& u, const AdEventInfo& i) { OnClicked(u, i); }));
    subs.push_back(ads.OnAppOpenRevenuePaid.Add(
        [this](const std::string& u, const AdEventInfo& i) { OnRevenuePaid(AdFormat::AppOpen, u, i); }));
}

// Replaces the previous listener; null removes it. The controller keeps a plain pointer, so a
// listener that is not an engine object has to be removed here before it is destroyed.
void AdMediationController::SetListener(IAdEventListener* listener) {
    _listener = listener;
    _listenerObject.reset();
    // For an engine object the instance id is kept as well, so that Listener can ask whether it
    // still lives without touching the pointer. The cast gives null for a null listener or one of
    // another kind, and the id then stays empty.
    if (const auto* object = dynamic_cast<const engine::Object*>(listener))
        _listenerObject = object->InstanceId();
    // A listener that arrives after the SDK has answered would otherwise never learn the result.
    if (_sdkInitReported && _listener != nullptr) _listener->OnSdkInitialized(_isSdkInitialized);
}

// Every event handler fetches the listener through this and checks for null, since an engine
// object may have been destroyed since it was set.
IAdEventListener* AdMediationController::Listener() const {
    if (_listenerObject && !engine::Object::IsAlive(*_listenerObject)) return nullptr;
    return _listener;
}

// Any format other than interstitial gets the rewarded counters, so only those two formats may be
// passed. The reference is to a member, which lets RetryLoad and the display handler update the
// counts in place.
AdMediationController::LoadCounters& AdMediationController::CountersOf(AdFormat format) {
    return format == AdFormat::Interstitial ? _interstitial : _rewarded;
}

void AdMediationController::Reload(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        LoadInterstitial();
    } else {
        LoadRewardedAd();
    }
}

// A failed start is passed on and remembered as well.
void AdMediationController::OnSdkInitializedEvent(const engine::platform::SdkConfiguration& configuration) {
    _isSdkInitialized = configuration.success;
    if (auto* l = Listener()) l->OnSdkInitialized(_isSdkInitialized);
    // Set after the listener call, so a listener that registers itself again during the first
    // report is not told twice.
    _sdkInitReported = true;
}

void AdMediationController::OnBannerLoadFailedEvent(const AdErrorInfo& error) {
    Debug::LogWarning("Ads: banner load failed: " + engine::platform::ToString(error));
    // Other errors leave the count as it is. With a limit of 3, two fatal errors, a harmless one
    // and another fatal one set the flag on the fourth failure.
    if (IsFatalError(error)) SaturatingIncrement(_bannerFatalErrorCount);
    if (auto* l = Listener()) l->OnBannerAdLoadFailed(error, _bannerFatalErrorCount >= _fatalErrorLimit);
}

void AdMediationController::OnMRecLoadFailedEvent(const AdErrorInfo& error) {
    Debug::LogWarning("Ads: MRec load failed: " + engine::platform::ToString(error));
    if (IsFatalError(error)) SaturatingIncrement(_mrecFatalErrorCount);
    if (auto* l = Listener()) l->OnMRecAdLoadFailed(error, _mrecFatalErrorCount >= _fatalErrorLimit);
}

void AdMediationController::OnFullScreenLoaded(AdFormat format, const AdEventInfo& info) {
    // A success clears both the load failures and the fatal errors of this format, so the next
    // failure starts again with the shortest delay.
    CountersOf(format) = LoadCounters{};
    auto* l = Listener();
    if (l == nullptr) return;
    if (format == AdFormat::Interstitial) {
        l->OnInterstitialLoaded(info);
    } else {
        l->OnRewardedAdLoaded(info);
    }
}

// Takes the error by value, because the coroutine can outlive the event's argument. Each failed
// load event runs this anew, and the counters carry the progress from one attempt to the next.
engine::Task<> AdMediationController::RetryLoad(AdFormat format, AdErrorInfo error) {
    Debug::LogWarning("Ads: " + std::string(engine::platform::ToString(format)) +
                      " load failed: " + engine::platform::ToString(error));
    LoadCounters& counters = CountersOf(format);
    SaturatingIncrement(counters.loadFailureCount);
    if (IsFatalError(error)) SaturatingIncrement(counters.fatalErrorCount);
    // With a retry limit of 3, the first two failures lead to a retry and the third is reported.
    if (counters.loadFailureCount >= _retryLimit) {
        const bool limitReached = counters.fatalErrorCount >= _fatalErrorLimit;
        if (auto* l = Listener()) {
            if (format == AdFormat::Interstitial) {
                l->OnInterstitialLoadFailed(error, limitReached);
            } else {
                l->OnRewardedAdLoadFailed(error, limitReached);
            }
        }
        // Giving up leaves the counters alone. If the game then asks for a load itself and that
        // fails too, the failure is reported at once without a retry; only a successful load
        // brings the retries back.
        co_return;
    }
    // The count is at least 1 here, so the waits run 2, 4, 8 seconds and so on until the exponent
    // reaches its cap. The cap bounds both the wait and the shift.
    const int32_t exponent = std::min(counters.loadFailureCount, MaxRetryExponent);
    const float seconds = static_cast<float>(1 << exponent);
    // A retry is not a failure the listener hears about; only the controller going ends the wait.
    engine::Task<> wait = engine::Delay(seconds, engine::Time::Scaled(), _lifetime.Token());
    co_await wait;
    // If this load fails as well, its event leads back into RetryLoad with the count one higher.
    Reload(format);
}

void AdMediationController::OnFullScreenHidden(AdFormat format, const AdEventInfo& info) {
    if (auto* l = Listener()) {
        if (format == AdFormat::Interstitial) {
            l->OnInterstitialHidden(info);
        } else {
            l->OnRewardedAdHidden(info);
        }
    }
    // Requests the next ad as soon as the last one is closed, so that it has time to load before
    // it is wanted. This happens without a listener too.
    Reload(format);
}

// Shares the fatal error count with load failures but does not touch the load failure count, so it
// uses up none of the retries.
void AdMediationController::OnFullScreenDisplayFailed(AdFormat format, const AdErrorInfo& error) {
    LoadCounters& counters = CountersOf(format);
    if (IsFatalError(error)) SaturatingIncrement(counters.fatalErrorCount);
    // Unlike a load failure, a display failure reports the limit only once it is passed.
    const bool limitReached = counters.fatalErrorCount > _fatalErrorLimit;
    // With a limit of 3, the flag is set from the fourth fatal error on, while a load failure
    // would already set it at the third.
    if (auto* l = Listener()) {
        if (format == AdFormat::Interstitial) {
            l->OnInterstitialFailedToDisplay(error, limitReached);
        } else {
            l->OnRewardedAdFailedToDisplay(error, limitReached);
        }
    }
    // Unlike a failed load, this asks for a new ad without any delay.
    Reload(format);
}

// Serves all five formats; the listener can tell them apart by the ad unit and the info record.
void AdMediationController::OnClicked(const std::string& adUnitId, const AdEventInfo& info) {
    if (auto* l = Listener()) l->OnAdClicked(adUnitId, info);
    LogAdClickEvent(info);
}

void AdMediationController::OnRevenuePaid(AdFormat format, const std::string& adUnitId,
                                          const AdEventInfo& info) {
    if (auto* l = Listener()) {
        switch (format) {
        case AdFormat::Banner:
            l->OnBannerAdRevenuePaid(adUnitId, info);
            break;
        case AdFormat::MRec:
            l->OnMRecAdRevenuePaid(adUnitId, info);
            break;
        case AdFormat::Interstitial:
            l->OnInterstitialRevenuePaid(adUnitId, info);
            break;
        case AdFormat::Rewarded:
            l->OnRewardedAdRevenuePaid(adUnitId, info);
            break;
        case AdFormat::AppOpen:
            l->OnAppOpenAdRevenuePaid(adUnitId, info);
            break;
        }
    }
    // Outside the listener check, so revenue reaches analytics and attribution even when nobody
    // listens.
    LogAdImpressionEvent(info);
    AttributionTracker::TrackAdRevenue(info);
}

void AdMediationController::LogAdClickEvent(const AdEventInfo& info) {
    // Straight to the platform: the controller does not wait for its availability.
    Platform::Cloud().LogEvent(std::string(AdClickEventName),
                               {Parameter::Text(std::string(AdPlatformKey), std::string(AdPlatform)),
                                Parameter::Text(std::string(AdSourceKey), info.networkName),
                                Parameter::Text(std::string(AdUnitNameKey), info.adUnitId),
                                Parameter::Text(std::string(AdFormatKey), info.adFormat)});
}

// Carries the same ad description as the click event, plus the revenue. The currency is a constant
// of this class and not read from the event, so the two belong together.
void AdMediationController::LogAdImpressionEvent(const AdEventInfo& info) {
    Platform::Cloud().LogEvent(std::string(AdImpressionEventName),
                               {Parameter::Text(std::string(AdPlatformKey), std::string(AdPlatform)),
                                Parameter::Text(std::string(AdSourceKey), info.networkName),
                                Parameter::Text(std::string(AdUnitNameKey), info.adUnitId),
                                Parameter::Text(std::string(AdFormatKey), info.adFormat),
                                Parameter::Double(std::string(ValueKey), info.revenue),
                                Parameter::Text(std::string(CurrencyKey), std::string(Currency))});
}

// The banner is created before its placement is set, and both calls use the same ad unit id.
// Showing, hiding and the layout query find the banner by that id as well.
void AdMediationController::CreateBanner(BannerPosition position, std::string placement) {
    AdsSdk& ads = Platform::Ads();
    ads.CreateBanner(_settings.adsBannerAdUnitIdAndroid, position);
    ads.SetBannerPlacement(_settings.adsBannerAdUnitIdAndroid, std::move(placement));
}

void AdMediationController::ShowBanner() {
    Platform::Ads().ShowBanner(_settings.adsBannerAdUnitIdAndroid);
}

void AdMediationController::HideBanner() {
    Platform::Ads().HideBanner(_settings.adsBannerAdUnitIdAndroid);
}

// Never throws a standard exception to the caller. An unknown layout and a failed query both give
// an empty rectangle at the origin, and only the logged warning tells them apart.
engine::Rect AdMediationController::GetBannerLayout() {
    try {
        std::optional<engine::Rect> layout =
            Platform::Ads().GetBannerLayout(_settings.adsBannerAdUnitIdAndroid);
        if (layout) return *layout;
        Debug::LogWarning("Ads: the banner layout is not known (no banner of the unit)");
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Ads: the banner layout query failed: ") + e.what());
    }
    return engine::Rect(0, 0, 0, 0);
}

// The counterpart of CreateBanner, placed by coordinates instead of a named position.
void AdMediationController::CreateMRec(float x, float y, std::string placement) {
    AdsSdk& ads = Platform::Ads();
    ads.CreateMRec(_settings.adsMRecAdUnitIdAndroid, x, y);
    ads.SetMRecPlacement(_settings.adsMRecAdUnitIdAndroid, std::move(placement));
}

void AdMediationController::ShowMRec() {
    Platform::Ads().ShowMRec(_settings.adsMRecAdUnitIdAndroid);
}

void AdMediationController::HideMRec() {
    Platform::Ads().HideMRec(_settings.adsMRecAdUnitIdAndroid);
}

// Used by the game and by Reload alike. The result arrives as a loaded or load-failed event.
void AdMediationController::LoadInterstitial() {
    Platform::Ads().LoadInterstitial(_settings.adsInterstitialAdUnitIdAndroid);
}

bool AdMediationController::IsInterstitialReady() const {
    return Platform::Ads().IsInterstitialReady(_settings.adsInterstitialAdUnitIdAndroid);
}

void AdMediationController::ShowInterstitial(std::string placement) {
    // When no ad is ready the call does nothing, and the listener hears nothing. Callers that wait
    // for the hidden event should check IsInterstitialReady first.
    if (!IsInterstitialReady()) return;
    Platform::Ads().ShowInterstitial(_settings.adsInterstitialAdUnitIdAndroid, std::move(placement),
                                     std::nullopt);
}

void AdMediationController::LoadRewardedAd() {
    Platform::Ads().LoadRewardedAd(_settings.adsRewardAdUnitIdAndroid);
}

bool AdMediationController::IsRewardedAdReady() const {
    return Platform::Ads().IsRewardedAdReady(_settings.adsRewardAdUnitIdAndroid);
}

void AdMediationController::ShowRewardedAd(std::string placement) {
    // Returns silently when nothing is ready, so a caller must not count on a reward or hidden
    // event following.
    if (!IsRewardedAdReady()) return;
    Platform::Ads().ShowRewardedAd(_settings.adsRewardAdUnitIdAndroid, std::move(placement), std::nullopt);
}

void AdMediationController::LoadAppOpenAd() {
    Platform::Ads().LoadAppOpenAd(_settings.adsAppOpenAdUnitIdAndroid);
}

bool AdMediationController::IsAppOpenAdReady() const {
    return Platform::Ads().IsAppOpenAdReady(_settings.adsAppOpenAdUnitIdAndroid);
}

void AdMediationController::ShowAppOpenAd(std::string placement) {
    // Does not request a load when none is ready; that is left to the caller.
    if (!IsAppOpenAdReady()) return;
    Platform::Ads().ShowAppOpenAd(_settings.adsAppOpenAdUnitIdAndroid, std::move(placement), std::nullopt);
}

void AdMediationController::SetUserId(std::string userId) {
    Platform::Ads().SetUserId(std::move(userId));
}

void AdMediationController::ShowMediationDebugger() {
    Platform::Ads().ShowMediationDebugger();
}

// Leaves a mark in the save store that makes later starts skip the splash delay in
// InitializeAsync.
void AdMediationController::MarkSdkInitialized() {
    try {
        SaveStore::SetBool(SdkInitializedKey, true);
    } catch (const std::exception&) {
        // Not being able to remember it only costs the next first start its delay.
    }
}

// A store that cannot be read counts as a first start, which at worst adds the delay and never
// blocks initialization.
bool AdMediationController::WasSdkInitialized() {
    try {
        return SaveStore::GetOr(SdkInitializedKey, false);
    } catch (const std::exception&) {
        return false;
    }
}

// Decides which errors raise the fatal error counts. Any other code still counts as a load failure
// for interstitial and rewarded ads and so uses up a retry.
bool AdMediationController::IsFatalError(const AdErrorInfo& error) {
    switch (error.code) {
    case -1000:
    case -1001:
    case -1009:
    case -5602:
        return true;
    default:
        return false;
    }
}

} // namespace framework
