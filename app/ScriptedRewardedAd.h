#pragma once
// A rewarded ad shown from a set frame of a run, for runs with no one at the controls and
// for a developer's look at the ad overlay: from that frame on it loads a local rewarded ad
// once the boot has set the ads service up (or sets it up itself when the boot has not
// within ten seconds) and shows it as soon as it is ready. The ads service's callbacks then
// go through the framework's ad mediation like any other ad's, so its events reach the
// event log.

#include <cstdint>

namespace app {

class ScriptedRewardedAd {
public:
    static constexpr const char* Unit = "scripted-rewarded";
    static constexpr const char* Placement = "scripted";
    static constexpr int64_t BootGraceFrames = 600;

    // A negative frame asks for no ad.
    explicit ScriptedRewardedAd(int64_t frame) : _frame(frame) {}

    // Called once a frame, before the frame runs, with the run's frame count.
    void Step(int64_t frame);

private:
    int64_t _frame;
    bool _requested = false;
    bool _shown = false;
};

} // namespace app
