#pragma once
// The ad settings of the ad tests: every ad unit named, the given retry and fatal-error
// limits, and no splash unless one is given.

#include "framework/core/AdMediationController.h"

#include <cstdint>
#include <string>
#include <utility>

namespace sdk_testing {

inline constexpr const char* kInterstitialUnit = "inter-unit";
inline constexpr const char* kRewardedUnit = "reward-unit";
inline constexpr const char* kBannerUnit = "banner-unit";
inline constexpr const char* kMRecUnit = "mrec-unit";
inline constexpr const char* kAppOpenUnit = "appopen-unit";

inline framework::AdMediationSettings AdSettings(int32_t retryLimit, int32_t fatalLimit,
                                                 std::string splash = {}) {
    framework::AdMediationSettings s;
    s.splashScene = std::move(splash);
    s.adsSdkKey = "test-sdk-key";
    s.adsSdkRetryLimit = retryLimit;
    s.adsSdkFatalErrorLimit = fatalLimit;
    s.adsBannerAdUnitIdAndroid = kBannerUnit;
    s.adsMRecAdUnitIdAndroid = kMRecUnit;
    s.adsInterstitialAdUnitIdAndroid = kInterstitialUnit;
    s.adsRewardAdUnitIdAndroid = kRewardedUnit;
    s.adsAppOpenAdUnitIdAndroid = kAppOpenUnit;
    return s;
}

} // namespace sdk_testing
