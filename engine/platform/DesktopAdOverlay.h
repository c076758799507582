#pragma once
// The ad overlay of the windowed build: a presented ad covers the whole screen with a
// placeholder drawn over everything else (a screen-overlay canvas sorted on top). It
// names the format, placement and network, counts down the seconds until the ad has
// been watched, and has a Close and a Pay button. The backdrop catches every pointer,
// so nothing beneath it is pressed while the ad is up.
//
// Answers: the countdown running out or Pay → Paid. Close → Closed for a rewarded ad
// whose countdown has not run out (skipped: no reward); any other format has nothing to
// skip, so Close answers Paid. The countdown runs on unscaled time, so a time scale of
// 0 (the game paused behind the ad) does not hold it. Close and Pay take the placeholder
// down at once; the service hears the answer at its poll of the next frame, as it would
// from an ad's own window. Main thread only; presenting needs a running engine.

#include "engine/core/Ref.h"
#include "engine/platform/AdOverlay.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace engine::platform {

class DesktopAdOverlayView;

class DesktopAdOverlay final : public AdOverlay {
public:
    // Above any canvas the game sorts.
    static constexpr int kSortingOrder = 32767;
    static constexpr float kDefaultSeconds = 5;

    explicit DesktopAdOverlay(float seconds = kDefaultSeconds);
    ~DesktopAdOverlay() override;
    DesktopAdOverlay(const DesktopAdOverlay&) = delete;
    DesktopAdOverlay& operator=(const DesktopAdOverlay&) = delete;

    // How long an ad plays before it pays; positive and finite (ArgumentOutOfRangeError
    // otherwise). An ad on screen keeps the length it was presented with.
    void SetSeconds(float seconds);
    float Seconds() const { return _seconds; }

    // The placeholder is on screen (false from the tap on Close or Pay on).
    bool IsShowing() const;
    // Whole seconds left until the presented ad pays, rounded up; 0 when none is shown.
    int SecondsLeft() const;

    // Throws InvalidOperationError while another ad is presented or when no engine runs.
    void Present(const AdPresentation& ad) override;
    std::optional<AdOverlayResult> Poll() override;
    void Dismiss() override;

    // Engine-internal: the placeholder's per-frame turn.
    void Refresh();

private:
    struct Shown {
        AdPresentation ad;
        double startTime = 0;
        float seconds = 0;
        std::optional<AdOverlayResult> answer;
        int64_t answerFrame = 0;
    };

    void Build(const AdPresentation& ad);
    void OnClose();
    void Answer(AdOverlayResult result);
    void TakeDown();
    std::string CountdownText() const;

    float _seconds;
    std::optional<Shown> _shown;
    Ref<GameObject> _root;
    Ref<DesktopAdOverlayView> _view;
    Ref<Text> _countdown;
};

} // namespace engine::platform
