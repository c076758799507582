#pragma once
// The ads-mediation service as the game sees it: set-up, five ad formats (banner,
// MRec, interstitial, rewarded, app-open) and the callbacks they raise. Every
// implementation delivers its callbacks on the main thread, on a later frame than
// the call that caused them, never inside the call. A show of an ad that is not ready
// does nothing; every accepted full-screen show ends with Hidden or DisplayFailed.

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };

// "Banner", "MRec", "Interstitial", "Rewarded", "AppOpen": also the adFormat text of AdInfo.
std::string_view ToString(AdFormat format);
// Only interstitial, rewarded and app-open ads are loaded, shown and closed one at a time.
constexpr bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

// The numbers are part of the contract: callers pass them on unchanged.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

struct SdkConfiguration {
    bool success = false; // the service initialised and can serve ads
};

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string adFormat;
    std::string placement;
    double revenue = 0; // US dollars for one impression
};

struct ErrorInfo {
    int32_t code = 0;
    std::string message;
};
// The text form callers log: "code -1009: <message>".
std::string ToString(const ErrorInfo& error);

struct Reward {
    std::string label;
    int32_t amount = 0;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // Set-up. Initialize takes no list of ad units; it answers with OnSdkInitialized.
    virtual void SetVerboseLogging(bool on) = 0;
    virtual void SetSdkKey(std::string key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void ShowMediationDebugger() = 0;

    // Banner: creating one starts its load.
    virtual void CreateBanner(std::string unit, BannerPosition position) = 0;
    virtual void SetBannerPlacement(std::string unit, std::string placement) = 0;
    virtual void ShowBanner(std::string unit) = 0;
    virtual void HideBanner(std::string unit) = 0;
    // Screen pixels, origin bottom-left; none when no banner of that unit exists.
    virtual std::optional<Rect> GetBannerLayout(std::string unit) = 0;

    // MRec (medium rectangle) at a screen position; creating one starts its load.
    virtual void CreateMRec(std::string unit, float x, float y) = 0;
    virtual void SetMRecPlacement(std::string unit, std::string placement) = 0;
    virtual void ShowMRec(std::string unit) = 0;
    virtual void HideMRec(std::string unit) = 0;

    virtual void LoadInterstitial(std::string unit) = 0;
    virtual bool IsInterstitialReady(std::string unit) const = 0;
    virtual void ShowInterstitial(std::string unit, std::string placement,
                                  std::optional<std::string> customData = {}) = 0;

    virtual void LoadRewardedAd(std::string unit) = 0;
    virtual bool IsRewardedAdReady(std::string unit) const = 0;
    virtual void ShowRewardedAd(std::string unit, std::string placement,
                                std::optional<std::string> customData = {}) = 0;

    virtual void LoadAppOpenAd(std::string unit) = 0;
    virtual bool IsAppOpenAdReady(std::string unit) const = 0;
    virtual void ShowAppOpenAd(std::string unit, std::string placement,
                               std::optional<std::string> customData = {}) = 0;

    // Callbacks; every one but the first carries the ad unit id first. Declared in the
    // order the ad controller subscribes to them.
    using InfoEvent = Event<AdsSdk, const std::string&, const AdInfo&>;
    using ErrorEvent = Event<AdsSdk, const std::string&, const ErrorInfo&>;
    using DisplayFailedEvent = Event<AdsSdk, const std::string&, const ErrorInfo&, const AdInfo&>;
    using RewardEvent = Event<AdsSdk, const std::string&, const Reward&, const AdInfo&>;

    // The callback of a format, for code that treats the formats alike. Hidden and
    // DisplayFailed exist for full-screen formats only (ArgumentError otherwise).
    InfoEvent& LoadedEventOf(AdFormat format);
    ErrorEvent& LoadFailedEventOf(AdFormat format);
    InfoEvent& ClickedEventOf(AdFormat format);
    InfoEvent& RevenuePaidEventOf(AdFormat format);
    InfoEvent& HiddenEventOf(AdFormat format);
    DisplayFailedEvent& DisplayFailedEventOf(AdFormat format);

    Event<AdsSdk, const SdkConfiguration&> OnSdkInitialized;

    InfoEvent OnBannerLoaded;
    ErrorEvent OnBannerLoadFailed;
    InfoEvent OnBannerClicked;
    InfoEvent OnBannerRevenuePaid;

    InfoEvent OnMRecLoaded;
    ErrorEvent OnMRecLoadFailed;
    InfoEvent OnMRecClicked;
    InfoEvent OnMRecRevenuePaid;

    InfoEvent OnInterstitialLoaded;
    ErrorEvent OnInterstitialLoadFailed;
    InfoEvent OnInterstitialHidden;
    DisplayFailedEvent OnInterstitialDisplayFailed;
    InfoEvent OnInterstitialClicked;
    InfoEvent OnInterstitialRevenuePaid;

    InfoEvent OnRewardedLoaded;
    ErrorEvent OnRewardedLoadFailed;
    InfoEvent OnRewardedHidden;
    DisplayFailedEvent OnRewardedDisplayFailed;
    RewardEvent OnRewardedReceivedReward;
    InfoEvent OnRewardedClicked;
    InfoEvent OnRewardedRevenuePaid;

    InfoEvent OnAppOpenLoaded;
    ErrorEvent OnAppOpenLoadFailed;
    InfoEvent OnAppOpenHidden;
    DisplayFailedEvent OnAppOpenDisplayFailed;
    InfoEvent OnAppOpenClicked;
    InfoEvent OnAppOpenRevenuePaid;

protected:
    AdsSdk() = default;
    // Implementations raise the callbacks through this.
    template <class E, class... A> static void Raise(const E& event, A&&... args) {
        event.Invoke(std::forward<A>(args)...);
    }
};

} // namespace engine::platform
