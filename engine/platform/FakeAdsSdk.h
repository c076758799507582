#pragma once
// The local ads service: behaves like the real service in its test mode, sends
// nothing off the machine, records every call, and is scripted by tests and by the
// desktop build. Main thread only (other threads get InvalidOperationError).
//
// Timing, in frames (Time::FrameCount()), for a call made in frame F (a call between
// frames counts as made in the last frame run, so its answer comes in the next one):
// - Initialize: OnSdkInitialized at F + init delay (default 1). Again while pending or
//   after success: a warning, nothing else.
// - A load: Loaded or LoadFailed at F + load frames (default 1). Each load takes the
//   next queued outcome of its format; with none queued it succeeds. A load asked for
//   before initialisation finished waits for it, then takes its load frames; after a
//   failed initialisation it fails with kNotInitializedCode. A load of a unit already
//   loading is ignored; a load of a unit holding an ad answers Loaded again and leaves
//   the queue alone.
// - A show of a ready full-screen ad consumes it (not ready from the call on) and puts
//   it on the overlay, which is polled from F + 1 on. When the overlay answers
//   (headless: at F + show frames) the closing callbacks follow, one a frame, starting
//   that frame; a Close answer makes it a closed-early show. A show while another ad is
//   on screen fails to display (kDisplayRefusedCode). A show of an ad that is not ready
//   does nothing and raises nothing.
// - A banner or MRec pays one impression (RevenuePaid) per load, the frame after it is
//   both loaded and shown.
// Callbacks run in the update-phase continuations; a handler that throws is logged and
// the next callback still runs. A service that outlives its engine drops what that
// engine had pending and serves the next one.

#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdsCallLog.h"
#include "engine/platform/AdsOutcomes.h"
#include "engine/platform/AdsSdk.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class FakeAdsSdk final : public AdsSdk {
public:
    // A show refused by the service itself: another full-screen ad is on screen, or
    // the overlay could not present it.
    static constexpr int32_t kDisplayRefusedCode = -1;
    // Loads after an initialisation that failed.
    static constexpr int32_t kNotInitializedCode = -2;
    static constexpr const char* kNetworkName = "LocalTest";

    FakeAdsSdk();
    ~FakeAdsSdk() override;

    // Delivers any callback at once, as the service would (tests).
    using AdsSdk::Raise;

    // Scripting. Frame counts are at least 1 (ArgumentOutOfRangeError otherwise).
    void SetInitDelayFrames(int frames);
    void SetInitSucceeds(bool success); // default true
    void SetLoadFrames(int frames);
    void QueueLoadOutcome(AdFormat format, LoadOutcome outcome);
    int QueuedLoadOutcomeCount(AdFormat format) const;
    // Full-screen formats only (ArgumentError otherwise); kept until changed. Default Completed.
    void SetShowOutcome(AdFormat format, ShowOutcome outcome);
    // Frames before the built-in headless overlay closes an ad (default 1).
    void SetShowFrames(int frames);
    // Non-owning; must outlive its use. Null goes back to the built-in headless overlay.
    // An ad on screen moves to the new overlay and is polled again from the next frame.
    void SetOverlay(AdOverlay* overlay);
    void SetReward(Reward reward);   // default {"reward", 1}
    void SetRevenue(double revenue); // per impression, finite; default 0.002
    // Banner layout is computed on this screen (default 1080 x 1920).
    void SetScreenSize(float width, float height);
    // The viewer clicks a visible, loaded banner or MRec, or the full-screen ad of that unit
    // on screen: Clicked the next frame. False when there is nothing to click.
    bool Click(AdFormat format, const std::string& unit);

    // State for tests (not recorded).
    const AdsCallLog& Calls() const;
    AdsCallLog& Calls();
    bool IsShowing() const; // a full-screen ad is on screen or closing
    bool IsBannerVisible(const std::string& unit) const;
    bool IsMRecVisible(const std::string& unit) const;
    int PendingCallbackCount() const;
    const std::string& SdkKey() const;
    const std::string& UserId() const;
    bool VerboseLogging() const;

    void SetVerboseLogging(bool on) override;
    void SetSdkKey(std::string key) override;
    void Initialize() override;
    bool IsInitialized() const override;
    void SetUserId(std::string userId) override;
    void ShowMediationDebugger() override;

    void CreateBanner(std::string unit, BannerPosition position) override;
    void SetBannerPlacement(std::string unit, std::string placement) override;
    void ShowBanner(std::string unit) override;
    void HideBanner(std::string unit) override;
    std::optional<Rect> GetBannerLayout(std::string unit) override;

    void CreateMRec(std::string unit, float x, float y) override;
    void SetMRecPlacement(std::string unit, std::string placement) override;
    void ShowMRec(std::string unit) override;
    void HideMRec(std::string unit) override;

    void LoadInterstitial(std::string unit) override;
    bool IsInterstitialReady(std::string unit) const override;
    void ShowInterstitial(std::string unit, std::string placement,
                          std::optional<std::string> customData = {}) override;

    void LoadRewardedAd(std::string unit) override;
    bool IsRewardedAdReady(std::string unit) const override;
    void ShowRewardedAd(std::string unit, std::string placement,
                        std::optional<std::string> customData = {}) override;

    void LoadAppOpenAd(std::string unit) override;
    bool IsAppOpenAdReady(std::string unit) const override;
    void ShowAppOpenAd(std::string unit, std::string placement,
                       std::optional<std::string> customData = {}) override;

private:
    struct State;
    struct Unit;

    void CheckThread() const;
    void Record(std::string method, std::vector<std::string> args) const;
    Unit& UnitOf(AdFormat format, const std::string& unit);
    const Unit* FindUnit(AdFormat format, const std::string& unit) const;
    AdInfo MakeInfo(AdFormat format, const std::string& unit, const std::string& placement) const;
    void EnsureDriven();
    void Schedule(int frames, std::string what, std::function<void(FakeAdsSdk&)> fire);
    void ScheduleDisplayFailed(AdFormat format, const AdInfo& info, ErrorInfo error);
    void Verbose(std::string_view message) const;

    void RequestLoad(AdFormat format, const std::string& unit);
    void StartLoad(AdFormat format, const std::string& unit);
    void FinishInit(bool success);
    bool IsReady(AdFormat format, const std::string& unit, const char* method) const;
    void Show(AdFormat format, const std::string& unit, const std::string& placement,
              const std::optional<std::string>& customData, const char* method);
    void FinishLoad(AdFormat format, const std::string& unit, const LoadOutcome& outcome);
    void Close(AdOverlayResult result, int firstDelay);
    void PollOverlay();

    void SetViewVisible(AdFormat format, const std::string& unit, bool visible, const char* method);
    void PayImpression(AdFormat format, const std::string& unit);

    std::shared_ptr<State> _s;
};

} // namespace engine::platform
