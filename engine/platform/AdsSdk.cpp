/*
 * Maps an ad format to its display name and to the event member that carries each kind of
 * callback, so callers can subscribe for a format held in a variable. The lookups keep no state
 * and return references into the AdsSdk object, so a reference is valid only as long as that
 * object. Hidden and DisplayFailed lookups first pass a shared full-screen check, while the others
 * accept all five formats.
 */
#include "engine/platform/AdsSdk.h"

#include "engine/core/Errors.h"

namespace engine::platform {

std::string_view ToString(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "Banner";
    case AdFormat::MRec:
        return "MRec";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::AppOpen:
        return "AppOpen";
    }
    // Reached only by a value outside the enum, such as one cast from an integer. It yields a
    // placeholder instead of throwing, so error texts can be built from it.
    return "Unknown";
}

// Code -1009 with message "offline" gives "code -1009: offline"; with an empty message the colon
// is left out too, giving "code -1009".
std::string ToString(const ErrorInfo& error) {
    std::string text = "code " + std::to_string(error.code);
    if (!error.message.empty()) text += ": " + error.message;
    return text;
}

namespace {

// The caller's callback name goes into the message: Banner with "Hidden" throws "Banner ads have
// no Hidden callback".
void RequireFullScreen(AdFormat format, std::string_view what) {
    if (!IsFullScreen(format)) {
        throw ArgumentError(std::string(ToString(format)) + " ads have no " + std::string(what) +
                            " callback");
    }
}

} // namespace

AdsSdk::InfoEvent& AdsSdk::LoadedEventOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return OnBannerLoaded;
    case AdFormat::MRec:
        return OnMRecLoaded;
    case AdFormat::Interstitial:
        return OnInterstitialLoaded;
    case AdFormat::Rewarded:
        return OnRewardedLoaded;
    case AdFormat::AppOpen:
        return OnAppOpenLoaded;
    }
    // The number is printed because ToString would give only "Unknown": a cast value of 7 reads
    // "Unknown ad format 7".
    throw ArgumentOutOfRangeError("Unknown ad format " + std::to_string(static_cast<int>(format)));
}

AdsSdk::ErrorEvent& AdsSdk::LoadFailedEventOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return OnBannerLoadFailed;
    case AdFormat::MRec:
        return OnMRecLoadFailed;
    case AdFormat::Interstitial:
        return OnInterstitialLoadFailed;
    case AdFormat::Rewarded:
        return OnRewardedLoadFailed;
    case AdFormat::AppOpen:
        return OnAppOpenLoadFailed;
    }
    throw ArgumentOutOfRangeError("Unknown ad format " + std::to_string(static_cast<int>(format)));
}

AdsSdk::InfoEvent& AdsSdk::ClickedEventOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return OnBannerClicked;
    case AdFormat::MRec:
        return OnMRecClicked;
    case AdFormat::Interstitial:
        return OnInterstitialClicked;
    case AdFormat::Rewarded:
        return OnRewardedClicked;
    case AdFormat::AppOpen:
        return OnAppOpenClicked;
    }
    throw ArgumentOutOfRangeError("Unknown ad format " + std::to_string(static_cast<int>(format)));
}

AdsSdk::InfoEvent& AdsSdk::RevenuePaidEventOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return OnBannerRevenuePaid;
    case AdFormat::MRec:
        return OnMRecRevenuePaid;
    case AdFormat::Interstitial:
        return OnInterstitialRevenuePaid;
    case AdFormat::Rewarded:
        return OnRewardedRevenuePaid;
    case AdFormat::AppOpen:
        return OnAppOpenRevenuePaid;
    }
    throw ArgumentOutOfRangeError("Unknown ad format " + std::to_string(static_cast<int>(format)));
}

// A value outside the enum fails the full-screen check as well, so here it raises ArgumentError,
// not ArgumentOutOfRangeError as in LoadedEventOf.
AdsSdk::InfoEvent& AdsSdk::HiddenEventOf(AdFormat format) {
    RequireFullScreen(format, "Hidden");
    if (format == AdFormat::Interstitial) return OnInterstitialHidden;
    if (format == AdFormat::Rewarded) return OnRewardedHidden;
    // Only AppOpen can be left after the check. A format newly accepted by IsFullScreen would also
    // land here, so it needs its own branch above.
    return OnAppOpenHidden;
}

AdsSdk::DisplayFailedEvent& AdsSdk::DisplayFailedEventOf(AdFormat format) {
    RequireFullScreen(format, "DisplayFailed");
    if (format == AdFormat::Interstitial) return OnInterstitialDisplayFailed;
    if (format == AdFormat::Rewarded) return OnRewardedDisplayFailed;
    return OnAppOpenDisplayFailed;
}

} // namespace engine::platform
