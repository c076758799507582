/*
 * Steps through three states by frame count: wait for the start frame, request the load once, then
 * poll until the ad is ready and show it once.
 */
#include "app/ScriptedRewardedAd.h"

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"

namespace app {

void ScriptedRewardedAd::Step(int64_t frame) {
    if (_frame < 0 || _shown || frame < _frame) return;
    auto& ads = engine::platform::Platform::Ads();
    if (!_requested) {
        if (!ads.IsInitialized()) {
            // With a start frame of 100, the wait for the boot ends at frame 700.
            if (frame < _frame + BootGraceFrames) return;
            engine::Debug::LogWarning("scripted rewarded ad: the boot did not set the ads service up");
            ads.Initialize();
        }
        ads.LoadRewardedAd(Unit);
        _requested = true;
        return;
    }
    if (!ads.IsRewardedAdReady(Unit)) return;
    engine::Debug::Log("scripted rewarded ad: shown");
    ads.ShowRewardedAd(Unit, Placement);
    _shown = true;
}

} // namespace app
