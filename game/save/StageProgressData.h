#pragma once
// Where the player stands: the current world and stage, the stage count of the world, the
// clear counts per stage number and per world, the highest cleared world, the tutorial flag
// and the per-stage timers; also the stage phase and the area notices of the stage in play.
//
// The stage clear counts are kept per stage number: a clear of stage s of any world adds to
// index s - 1, and the reader for the analytics reads the same index.

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "game/save/StageEnums.h"
#include "game/save/UserDataSection.h"
#include "game/save/WholeUnitTicker.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class StageProgressData final : public IUserDataSection {
public:
    StageProgressData();

    // Needs the master manager's World table (engine::NullReferenceError without it).
    void Load() override;
    void Save() override;
    void OnEvent(UserDataEvent kind) override;
    void Dispose() override;

    // Starts the world at its first stage; a world without a stage-1 row logs an error and
    // starts the world of the first row.
    void SelectWorld(int32_t worldId);
    // Sets and stores the world, the stage, the world's stage count and zeroed timers.
    void SetWorldAndStage(int32_t worldId, int32_t stageNo);
    // The World rows of the current world.
    int32_t CountWorldStages() const;
    int32_t GetStageNoCapped() const;
    bool IsPastLastStage() const { return _worldStageCount < _stageNo; }
    int32_t GetCurrentWorldClearCount() const;
    int32_t GetCurrentStageClearCount() const;
    bool IsClearCountAbove2() const { return _totalStageClears > 2; }

    GamePhase GetPhase() const { return _phaseValue; }
    bool IsPlaying() const { return _phaseValue == GamePhase::Playing; }
    // Publishes only a change.
    void SetPhase(GamePhase phase);

    void NotifyOnArea(uint32_t areaId, PowerupAreaKind kind);
    void NotifyShowerUnlocked();

    bool TutorialDone() const { return _tutorialDone; }
    int32_t StagesPerWorld() const { return _stagesPerWorld; }
    // Writes world and stage into the save store as the progress a later Load starts from, with
    // the world's stage count left to that Load. For benchmarks and checks that start further on.
    static void StoreStartStage(int32_t worldId, int32_t stageNo);
    int32_t WorldId() const { return _worldId; }
    int32_t StageNo() const { return _stageNo; }
    int32_t WorldStageCount() const { return _worldStageCount; }
    int32_t TotalStageClears() const { return _totalStageClears; }
    int32_t TotalWorldClears() const { return _totalWorldClears; }
    int32_t HighestClearedWorld() const { return _highestClearedWorld; }
    const std::vector<int32_t>& StageClearCounts() const { return _stageClearCounts; }
    const std::vector<int32_t>& WorldClearCounts() const { return _worldClearCounts; }
    uint32_t LastAreaId() const { return _lastAreaId; }
    PowerupAreaKind LastAreaKind() const { return _lastAreaKind; }
    WholeUnitTicker& StagePlayTime() { return _stagePlayTime; }
    WholeUnitTicker& StageMoveTime() { return _stageMoveTime; }

    // Null once disposed.
    engine::ReadOnlyReactiveProperty<GamePhase>* Phase() { return _phase.get(); }
    engine::Subject<AreaEvent>* AreaEvents() { return _areaEvents.get(); }
    engine::Subject<engine::Unit>* ShowerUnlockedSignal() { return _showerUnlocked.get(); }

    int32_t FindHighestClearedWorld() const;
    // Raises and stores the highest cleared world; never lowers it.
    void RaiseHighestClearedWorld(int32_t worldId);

private:
    void StageClearStep();
    void WorldClearStep();
    void StoreTimers() const;

    bool _tutorialDone = false;
    int32_t _stagesPerWorld = 3;
    int32_t _worldId = 0;
    int32_t _stageNo = 0;
    int32_t _worldStageCount = 0;
    int32_t _totalStageClears = 0;
    int32_t _totalWorldClears = 0;
    int32_t _highestClearedWorld = 0;
    std::vector<int32_t> _stageClearCounts;
    std::vector<int32_t> _worldClearCounts;
    uint32_t _lastAreaId = 0;
    PowerupAreaKind _lastAreaKind = PowerupAreaKind::Shower;
    GamePhase _phaseValue = GamePhase::Initializing;
    std::unique_ptr<engine::ReactiveProperty<GamePhase>> _phase;
    std::unique_ptr<engine::Subject<AreaEvent>> _areaEvents;
    std::unique_ptr<engine::Subject<engine::Unit>> _showerUnlocked;
    WholeUnitTicker _stagePlayTime;
    WholeUnitTicker _stageMoveTime;
};

} // namespace game
