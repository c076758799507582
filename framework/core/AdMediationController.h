#pragma once
// The ads-mediation service as the rest of the system uses it: starts the service from the
// project's ad settings, offers load, readiness and show for five formats (banner, MRec,
// interstitial, rewarded, app-open), retries failed interstitial and rewarded loads with a
// doubling delay, counts fatal failures against a limit, reloads a full-screen ad after it
// closed or failed to show, reports every paid impression to cloud analytics and
// attribution, and forwards every service callback to one listener.
//
// The counters are touched on the main thread only: the service calls back there, and the
// waits resume there. Two retry routines of one format may overlap when the ad is loaded
// again from outside while one waits; each reloads once when its wait ends.

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/math/Rect.h"
#include "engine/platform/AdsSdk.h"
#include "framework/core/AdEventListener.h"
#include "framework/core/ManagerLifetime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// The project settings' ad fields (the Android ad units are the ones used).
struct AdMediationSettings {
    std::string splashScene; // when set, the first start waits before starting the service
    std::string adsSdkKey;   // never logged
    bool adsSdkVerboseLogging = false;
    int32_t adsSdkRetryLimit = 5;
    int32_t adsSdkFatalErrorLimit = 5;
    std::string adsBannerAdUnitIdAndroid;
    std::string adsMRecAdUnitIdAndroid;
    std::string adsInterstitialAdUnitIdAndroid;
    std::string adsRewardAdUnitIdAndroid;
    std::string adsAppOpenAdUnitIdAndroid;
};

class AdMediationController {
public:
    // Game time waited before the service starts, on the first start of an app with a splash.
    static constexpr float StartDelaySeconds = 2.5f;
    // The saved flag that the service has been initialised once.
    static constexpr std::string_view SdkInitializedKey = "GDPRShowed";
    // The retry delay doubles up to 2^6 seconds.
    static constexpr int32_t MaxRetryExponent = 6;

    static constexpr std::string_view AdImpressionEventName = "ad_impression";
    static constexpr std::string_view AdClickEventName = "ad_click";
    static constexpr std::string_view AdPlatformKey = "ad_platform";
    static constexpr std::string_view AdSourceKey = "ad_source";
    static constexpr std::string_view AdUnitNameKey = "ad_unit_name";
    static constexpr std::string_view AdFormatKey = "ad_format";
    static constexpr std::string_view ValueKey = "value";
    static constexpr std::string_view CurrencyKey = "currency";
    static constexpr std::string_view AdPlatform = "ads_mediation";
    static constexpr std::string_view Currency = "USD";

    explicit AdMediationController(AdMediationSettings settings = {});
    ~AdMediationController();
    AdMediationController(const AdMediationController&) = delete;
    AdMediationController& operator=(const AdMediationController&) = delete;

    // Starts the service's set-up without waiting for it. ct (and the controller going)
    // cancels the first start's delay; the service is then not started.
    void Initialize(bool ignored, engine::CancellationToken ct);

    // The one listener (null: none). A listener that is an engine object is no longer called
    // once that object is destroyed. Told at once when the service has already reported.
    void SetListener(IAdEventListener* listener);

    void CreateBanner(BannerPosition position, std::string placement);
    void ShowBanner();
    void HideBanner();
    // The banner's screen rectangle; all zero, with a warning, when the service cannot tell.
    engine::Rect GetBannerLayout();

    void CreateMRec(float x, float y, std::string placement);
    void ShowMRec();
    void HideMRec();

    // Show operations do nothing when the ad is not ready; they never load.
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(std::string placement);
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(std::string placement);
    void LoadAppOpenAd();
    bool IsAppOpenAdReady() const;
    void ShowAppOpenAd(std::string placement);

    void SetUserId(std::string userId);
    void ShowMediationDebugger();

    int32_t RetryLimit() const { return _retryLimit; }
    int32_t FatalErrorLimit() const { return _fatalErrorLimit; }
    // Replaces the fatal-error limit from now on, also for a start still to come, and in the
    // project settings, which hold it for the whole run; below 1 counts as 1 here. Counts
    // already made are kept and compared with the new limit.
    void SetFatalErrorLimit(int32_t limit);
    bool IsSdkInitialized() const { return _isSdkInitialized; }

    // The saved flag; store failures are swallowed (a failed read answers false).
    static void MarkSdkInitialized();
    static bool WasSdkInitialized();

    // -1000, -1001, -1009 and -5602.
    static bool IsFatalError(const AdErrorInfo& error);

private:
    struct LoadCounters {
        int32_t fatalErrorCount = 0;
        int32_t loadFailureCount = 0;
    };

    engine::Task<> InitializeAsync(engine::CancellationToken ct);
    void Subscribe();
    IAdEventListener* Listener() const;
    LoadCounters& CountersOf(engine::platform::AdFormat format);
    void Reload(engine::platform::AdFormat format);

    void OnSdkInitializedEvent(const engine::platform::SdkConfiguration& configuration);
    void OnBannerLoadFailedEvent(const AdErrorInfo& error);
    void OnMRecLoadFailedEvent(const AdErrorInfo& error);
    void OnFullScreenLoaded(engine::platform::AdFormat format, const AdEventInfo& info);
    engine::Task<> RetryLoad(engine::platform::AdFormat format, AdErrorInfo error);
    void OnFullScreenHidden(engine::platform::AdFormat format, const AdEventInfo& info);
    void OnFullScreenDisplayFailed(engine::platform::AdFormat format, const AdErrorInfo& error);
    void OnClicked(const std::string& adUnitId, const AdEventInfo& info);
    void OnRevenuePaid(engine::platform::AdFormat format, const std::string& adUnitId,
                       const AdEventInfo& info);
    static void LogAdClickEvent(const AdEventInfo& info);
    static void LogAdImpressionEvent(const AdEventInfo& info);

    AdMediationSettings _settings;
    int32_t _retryLimit = 5;
    int32_t _fatalErrorLimit = 5;
    bool _sdkInitReported = false;
    IAdEventListener* _listener = nullptr;
    std::optional<engine::ObjectId> _listenerObject; // set when the listener is an engine object
    bool _isSdkInitialized = false;
    int32_t _bannerFatalErrorCount = 0;
    int32_t _mrecFatalErrorCount = 0;
    LoadCounters _interstitial;
    LoadCounters _rewarded;
    std::vector<engine::Subscription> _subscriptions;
    ManagerLifetime _lifetime;
};

} // namespace framework
