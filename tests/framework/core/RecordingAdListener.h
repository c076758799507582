/*
 * Turns ad callbacks into short strings, so a test can compare a whole sequence of events with a
 * list of texts. Each override builds its text and passes it to Add, which appends it to one
 * shared vector together with the current frame. Tests read that vector directly or through Texts
 * and CountOf, and empty it with Clear between cases.
 */
#pragma once
// An ad listener that writes down every call as "Operation" or "Operation:code:limit", with
// the frame it came in.

#include "engine/core/Time.h"
#include "framework/core/AdEventListener.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace sdk_testing {

class RecordingAdListener : public framework::IAdEventListener {
public:
    // The text is what tests match on; the frame lets them check the spacing of callbacks, such as
    // one a frame.
    struct Call {
        std::string text;
        int64_t frame = 0;
    };
    std::vector<Call> calls;

    // Copies the texts in the order of arrival and leaves the frames out, for comparison with an
    // expected list.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.text);
        return out;
    }
    // Matches by prefix, so the details after the colon can be left out: "RewardedLoadFailed"
    // counts such failures whatever their code, while "RewardedLoad" counts the successful loads
    // as well. An empty prefix counts every call.
    int CountOf(std::string_view prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) {
            // substr stops at the end of a text shorter than the prefix, so that text just
            // compares unequal.
            return std::string_view(c.text).substr(0, prefix.size()) == prefix;
        }));
    }
    void Clear() { calls.clear(); }

    void OnSdkInitialized(bool success) override { Add("SdkInitialized:" + Flag(success)); }
    void OnAdClicked(const std::string& unit, const framework::AdEventInfo&) override {
        Add("AdClicked:" + unit);
    }
    void OnFatalError(const framework::AdErrorInfo& e) override {
        Add("FatalError:" + std::to_string(e.code));
    }
    void OnBannerAdLoaded(const framework::AdEventInfo&) override { Add("BannerLoaded"); }
    // With code 3 and limit true the text is "BannerLoadFailed:3:true". The other failures that
    // come with a limit flag are written the same way.
    void OnBannerAdLoadFailed(const framework::AdErrorInfo& e, bool limit) override {
        Add("BannerLoadFailed:" + Error(e, limit));
    }
    void OnBannerAdRevenuePaid(const std::string&, const framework::AdEventInfo&) override {
        Add("BannerRevenuePaid");
    }
    void OnMRecAdLoaded(const framework::AdEventInfo&) override { Add("MRecLoaded"); }
    void OnMRecAdLoadFailed(const framework::AdErrorInfo& e, bool limit) override {
        Add("MRecLoadFailed:" + Error(e, limit));
    }
    void OnMRecAdRevenuePaid(const std::string&, const framework::AdEventInfo&) override {
        Add("MRecRevenuePaid");
    }
    void OnInterstitialLoaded(const framework::AdEventInfo&) override { Add("InterstitialLoaded"); }
    void OnInterstitialLoadFailed(const framework::AdErrorInfo& e, bool limit) override {
        Add("InterstitialLoadFailed:" + Error(e, limit));
    }
    void OnInterstitialHidden(const framework::AdEventInfo&) override { Add("InterstitialHidden"); }
    void OnInterstitialFailedToDisplay(const framework::AdErrorInfo& e, bool limit) override {
        Add("InterstitialFailedToDisplay:" + Error(e, limit));
    }
    void OnInterstitialRevenuePaid(const std::string&, const framework::AdEventInfo&) override {
        Add("InterstitialRevenuePaid");
    }
    void OnRewardedAdLoaded(const framework::AdEventInfo&) override { Add("RewardedLoaded"); }
    void OnRewardedAdLoadFailed(const framework::AdErrorInfo& e, bool limit) override {
        Add("RewardedLoadFailed:" + Error(e, limit));
    }
    void OnRewardedAdHidden(const framework::AdEventInfo&) override { Add("RewardedHidden"); }
    void OnRewardedAdFailedToDisplay(const framework::AdErrorInfo& e, bool limit) override {
        Add("RewardedFailedToDisplay:" + Error(e, limit));
    }
    // The amount comes from the argument and only the label from the reward info: 50 and "coins"
    // give "RewardedReceivedReward:50:coins".
    void OnRewardedAdReceivedReward(int32_t amount, const framework::AdRewardInfo& r,
                                    const framework::AdEventInfo&) override {
        Add("RewardedReceivedReward:" + std::to_string(amount) + ":" + r.label);
    }
    void OnRewardedAdRevenuePaid(const std::string&, const framework::AdEventInfo&) override {
        Add("RewardedRevenuePaid");
    }
    void OnAppOpenAdLoaded(const framework::AdEventInfo&) override { Add("AppOpenLoaded"); }
    // App open failures come without a limit flag, so their text ends after the code.
    void OnAppOpenAdLoadFailed(const framework::AdErrorInfo& e) override {
        Add("AppOpenLoadFailed:" + std::to_string(e.code));
    }
    void OnAppOpenAdHidden(const framework::AdEventInfo&) override { Add("AppOpenHidden"); }
    void OnAppOpenAdFailedToDisplay(const framework::AdErrorInfo& e) override {
        Add("AppOpenFailedToDisplay:" + std::to_string(e.code));
    }
    void OnAppOpenAdRevenuePaid(const std::string&, const framework::AdEventInfo&) override {
        Add("AppOpenRevenuePaid");
    }

private:
    static std::string Flag(bool b) { return b ? "true" : "false"; }
    static std::string Error(const framework::AdErrorInfo& e, bool limit) {
        return std::to_string(e.code) + ":" + Flag(limit);
    }
    // The single place that appends. It reads the frame counter during the callback, so the stored
    // frame is that of the delivery and not of a later look at the list.
    void Add(std::string text) { calls.push_back({std::move(text), engine::Time::FrameCount()}); }
};

} // namespace sdk_testing
