/*
 * Reads the live progress from the open user data and puts it into one line of text. The data is
 * looked up afresh in each call, so no pointer to it is kept from frame to frame. AfterFrame has
 * to follow each frame for the last stop to be known; Describe changes nothing.
 */
#include "app/HeldProgress.h"

#include "engine/core/Object.h"
#include "game/base/GameClock.h"
#include "game/flow/GameManager.h"
#include "game/save/MoneyData.h"
#include "game/save/PlayModeData.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"

#include <cstdio>

namespace app {
namespace {

// Null stands for both cases, no game manager and a manager without user data.
game::UserData* OpenUserData() {
    const game::GameManager* manager = engine::Object::FindFirstObjectByType<game::GameManager>();
    return manager != nullptr ? manager->GetUserData() : nullptr;
}

} // namespace

void HeldProgress::AfterFrame() {
    if (!game::GameClock::IsPaused()) return;
    // Each paused frame overwrites the value, so the latest pause is the one that stays after the
    // clock runs on.
    if (game::UserData* data = OpenUserData()) _lastStoppedAt = data->PlayModeData().TotalPlayTime().Value();
}

std::string HeldProgress::Describe() const {
    game::UserData* data = OpenUserData();
    if (data == nullptr) return {};
    char stopped[32] = "never";
    // Below zero means no stop was noted; a stop at 0 seconds is a real one and is printed.
    if (_lastStoppedAt >= 0.0f)
        std::snprintf(stopped, sizeof stopped, "%.3f s", static_cast<double>(_lastStoppedAt));
    char line[240];
    // The live and the stored play time stand side by side: 38.333 s against 37.550 s means 0.783
    // s of play since the last save.
    std::snprintf(line, sizeof line,
                  "world %d stage %d, %s, play time %.3f s, stored play time %.3f s, money %d, clock last "
                  "stopped at %s",
                  data->StageProgressData().WorldId(), data->StageProgressData().StageNo(),
                  data->StageProgressData().GetPhase() == game::GamePhase::Playing ? "in play"
                                                                                   : "not in play",
                  static_cast<double>(data->PlayModeData().TotalPlayTime().Value()),
                  static_cast<double>(game::PlayModeData::StoredTotalPlayTime()),
                  data->MoneyData().GetMoney(), stopped);
    return line;
}

} // namespace app
