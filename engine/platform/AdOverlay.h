#pragma once
// Where the local ads service puts a full-screen ad: the desktop draws a
// window-sized placeholder with a Pay and a Close button; headless runs use
// HeadlessAdOverlay, which answers after a number of frames. The service presents
// one ad at a time and polls once a frame until the overlay answers.

#include "engine/platform/AdsSdk.h"

#include <optional>
#include <string>

namespace engine::platform {

struct AdPresentation {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    std::string networkName;
    std::optional<Reward> reward; // rewarded ads: what Pay grants
};

enum class AdOverlayResult {
    Paid,  // watched to the end
    Closed // closed early
};

class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    // Puts the ad on screen. Called on the main thread, never while another ad is presented.
    virtual void Present(const AdPresentation& ad) = 0;
    // Asked once a frame from the frame after Present on; an answer takes the ad down.
    virtual std::optional<AdOverlayResult> Poll() = 0;
    // Takes the presented ad down without an answer (the service moved on or went away).
    virtual void Dismiss() = 0;
};

class HeadlessAdOverlay final : public AdOverlay {
public:
    explicit HeadlessAdOverlay(int frames = 1, AdOverlayResult result = AdOverlayResult::Paid);

    // Polls before the answer; at least 1 (ArgumentOutOfRangeError otherwise).
    void SetFrames(int frames);
    int Frames() const { return _frames; }
    void SetResult(AdOverlayResult result) { _result = result; }
    AdOverlayResult Result() const { return _result; }

    bool IsPresenting() const { return _presented.has_value(); }
    // The ad on screen; throws InvalidOperationError when none is.
    const AdPresentation& Presented() const;
    int PresentCount() const { return _presentCount; }

    void Present(const AdPresentation& ad) override;
    std::optional<AdOverlayResult> Poll() override;
    void Dismiss() override;

private:
    int _frames;
    AdOverlayResult _result;
    std::optional<AdPresentation> _presented;
    int _polls = 0;
    int _presentCount = 0;
};

} // namespace engine::platform
