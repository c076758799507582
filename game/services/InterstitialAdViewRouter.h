#pragma once
// Which countdown view shows what, from each whole-second count of the interstitial timer.
// In the stage with the countdown switch on, the text counts 5 … 1 for counts 8 … 4 and the
// reward popup shows 3, 2, 1 (pausing play); with it off the text shows 5 … 1 itself. The
// town shows the text for 5 … 1 whatever the switch. A count of 0 or less hides both.
#include <cstdint>

namespace game {

class InterstitialAdCountdown;
class InterstitialAdReward;

class InterstitialAdViewRouter {
public:
    // Either view may be null (not set in the scene).
    static void ShowStageCount(int32_t seconds, InterstitialAdCountdown* countdown,
                               InterstitialAdReward* popup);
    static void ShowTownCount(int32_t seconds, InterstitialAdCountdown* countdown);
};

} // namespace game
