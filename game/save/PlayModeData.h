#pragma once
// Whether the player is in the worlds or in the town, so that the right scene opens at the
// next start, with the two whole-game timers the analytics read. Every change of the mode is
// stored at once and published on ModeChanged. A stored mode that is none of the modes loads as
// World, with an error.

#include "engine/rx/Subject.h"
#include "game/base/GameConstants.h"
#include "game/save/UserDataSection.h"
#include "game/save/WholeUnitTicker.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class PlayModeData final : public IUserDataSection {
public:
    PlayModeData();

    void Load() override;
    void Save() override;
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override;

    PlayMode Mode() const { return _mode; }
    // Stores a different mode at once (not flushed) and publishes it; the same mode does nothing.
    void SetPlayMode(PlayMode mode);
    // The scene name of the current mode.
    std::string GetPlayModeText() const;
    // The scene that opens in a mode (World, STown).
    static std::string SceneNameOf(PlayMode mode);

    WholeUnitTicker& TotalPlayTime() { return _totalPlayTime; }
    WholeUnitTicker& TotalMoveTime() { return _totalMoveTime; }
    // Null once disposed.
    engine::Subject<PlayMode>* ModeChanged() { return _modeChanged.get(); }

    // Stores World as the saved mode (the restart path of the stage progress).
    static void ResetStoredMode();
    // The total play time as last handed to the save store by Save (0 when none was).
    static float StoredTotalPlayTime();

private:
    PlayMode _mode = PlayMode::World;
    WholeUnitTicker _totalPlayTime;
    WholeUnitTicker _totalMoveTime;
    std::unique_ptr<engine::Subject<PlayMode>> _modeChanged;
};

} // namespace game
