/*
 * Declares the callback interface through which ad events reach the game, and gives the ads SDK's
 * record types names in this namespace. Banner, MRec, interstitial and rewarded failures carry a
 * flag telling whether fatal errors have reached the configured limit. App-open failures carry no
 * such flag. All callbacks are pure virtual, so a listener implements even those it has no use
 * for.
 */
#pragma once
// The one receiver of the ad mediation controller's events (the game's ad manager), and
// the records the ads service hands over with them.

#include "engine/platform/AdsSdk.h"

#include <cstdint>
#include <string>

namespace framework {

using AdEventInfo = engine::platform::AdInfo;
using AdErrorInfo = engine::platform::ErrorInfo;
using AdRewardInfo = engine::platform::Reward;
using BannerPosition = engine::platform::BannerPosition;

// The controller calls these before its own follow-up work, such as requesting the next
// full-screen ad or logging revenue.
class IAdEventListener {
public:
    virtual ~IAdEventListener() = default;

    // Also called with false when the SDK reports a failed start. A listener set after that report
    // gets the stored result at once.
    virtual void OnSdkInitialized(bool success) = 0;
    virtual void OnAdClicked(const std::string& adUnitId, const AdEventInfo& info) = 0;
    // Never raised by the controller; there for listeners.
    virtual void OnFatalError(const AdErrorInfo& error) = 0;

    virtual void OnBannerAdLoaded(const AdEventInfo& info) = 0;
    virtual void OnBannerAdLoadFailed(const AdErrorInfo& error, bool limitReached) = 0;
    virtual void OnBannerAdRevenuePaid(const std::string& adUnitId, const AdEventInfo& info) = 0;

    virtual void OnMRecAdLoaded(const AdEventInfo& info) = 0;
    virtual void OnMRecAdLoadFailed(const AdErrorInfo& error, bool limitReached) = 0;
    virtual void OnMRecAdRevenuePaid(const std::string& adUnitId, const AdEventInfo& info) = 0;

    virtual void OnInterstitialLoaded(const AdEventInfo& info) = 0;
    // Only a failure that will not be retried.
    virtual void OnInterstitialLoadFailed(const AdErrorInfo& error, bool limitReached) = 0;
    virtual void OnInterstitialHidden(const AdEventInfo& info) = 0;
    // A new load is requested right after this call, so the listener need not ask for one.
    virtual void OnInterstitialFailedToDisplay(const AdErrorInfo& error, bool limitReached) = 0;
    virtual void OnInterstitialRevenuePaid(const std::string& adUnitId, const AdEventInfo& info) = 0;

    virtual void OnRewardedAdLoaded(const AdEventInfo& info) = 0;
    virtual void OnRewardedAdLoadFailed(const AdErrorInfo& error, bool limitReached) = 0;
    virtual void OnRewardedAdHidden(const AdEventInfo& info) = 0;
    virtual void OnRewardedAdFailedToDisplay(const AdErrorInfo& error, bool limitReached) = 0;
    // The amount repeats the one inside the reward record.
    virtual void OnRewardedAdReceivedReward(int32_t amount, const AdRewardInfo& reward,
                                            const AdEventInfo& info) = 0;
    virtual void OnRewardedAdRevenuePaid(const std::string& adUnitId, const AdEventInfo& info) = 0;

    virtual void OnAppOpenAdLoaded(const AdEventInfo& info) = 0;
    virtual void OnAppOpenAdLoadFailed(const AdErrorInfo& error) = 0;
    virtual void OnAppOpenAdHidden(const AdEventInfo& info) = 0;
    virtual void OnAppOpenAdFailedToDisplay(const AdErrorInfo& error) = 0;
    virtual void OnAppOpenAdRevenuePaid(const std::string& adUnitId, const AdEventInfo& info) = 0;
};

} // namespace framework
