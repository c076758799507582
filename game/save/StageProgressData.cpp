/*
 * Tracks which world and stage the player is on, how often worlds and stages were cleared, and how
 * long the current stage has taken. Load reads the stored values, carries out a pending restart
 * and then fills in what is still unset, with 0 meaning "not set" for the world, its stage count
 * and the highest cleared world. During play, the clear events advance the numbers and write them
 * to the save store at once, while Save covers the position and the timers. Phase and area changes
 * go out to subscribers through streams that exist until Dispose.
 */
#include "game/save/StageProgressData.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/WorldStageLookup.h"
#include "game/save/IntListText.h"
#include "game/save/MoneyData.h"
#include "game/save/PlayModeData.h"
#include "game/save/RemoteSaveSettings.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/TalentSection.h"

#include <algorithm>

namespace game {

using framework::SaveStore;

namespace {
// Stored progress is found by these texts, so changing one makes the value saved under it load as
// its default.
constexpr auto kTutorialKey = Hide("user.stage.tutorial_done");
constexpr auto kWorldIdKey = Hide("user.stage.world_id");
constexpr auto kStageNoKey = Hide("user.stage.stage_no");
constexpr auto kWorldStageCountKey = Hide("user.stage.world_stage_count");
constexpr auto kHighestClearedKey = Hide("user.stage.highest_cleared_world");
constexpr auto kTotalStageClearsKey = Hide("user.stage.total_stage_clears");
constexpr auto kTotalWorldClearsKey = Hide("user.stage.total_world_clears");
constexpr auto kStagePlayKey = Hide("user.stage.play_seconds");
constexpr auto kStageMoveKey = Hide("user.stage.move_seconds");
constexpr auto kWorldClearCountsKey = Hide("user.stage.world_clear_counts");
constexpr auto kStageClearCountsKey = Hide("user.stage.stage_clear_counts");
constexpr auto kRestartKey = Hide("user.stage.restart_request");
constexpr auto kNoStageOneLog = Hide("StageProgressData: world {0} has no stage 1; starting the first world");
constexpr auto kBadCountsLog =
    Hide("StageProgressData: the stored counts under {0} do not parse; they load as zeros");
constexpr auto kHugeCountLog =
    Hide("StageProgressData: a stored count under {0} is outside the 32-bit range; the counts load as zeros");
constexpr auto kCountOutOfRangeLog =
    Hide("StageProgressData: no clear count at index {0} (length {1}); not counted");

// A text that does not parse, or holds a count no int32 can hold, gives zeros: the counts are
// statistics, and one bad text must not stop the progress from loading. The next clear writes
// the list again.
std::vector<int32_t> LoadCounts(const std::string& key, int32_t length) {
    std::vector<int32_t> values;
    try {
        WorldStageLookup::LoadIntArray(key, length, values);
        return values;
    } catch (const engine::FormatError&) {
        engine::Debug::LogError(engine::Format(kBadCountsLog.Reveal(), key));
    } catch (const engine::OverflowError&) {
        engine::Debug::LogWarning(engine::Format(kHugeCountLog.Reveal(), key));
    }
    // This replaces whatever the failed read left in the list. A negative length is raised to 0
    // first, because cast to an unsigned size it would become a huge one.
    values.assign(static_cast<std::size_t>(std::max(length, 0)), 0);
    return values;
}

// Adds one at index; an index outside the list is logged and skipped.
void CountAt(std::vector<int32_t>& counts, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= counts.size()) {
        engine::Debug::LogError(engine::Format(kCountOutOfRangeLog.Reveal(), index, counts.size()));
        return;
    }
    int32_t& count = counts[static_cast<std::size_t>(index)];
    // The count stops at the largest int32 value, since overflowing a signed integer is undefined
    // behaviour.
    if (count < INT32_MAX) ++count;
}

// An index outside the list answers 0 without a log, unlike CountAt: asking for a count that does
// not exist changes nothing.
int32_t ReadCount(const std::vector<int32_t>& counts, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= counts.size()) return 0;
    return counts[static_cast<std::size_t>(index)];
}

const WorldMaster& WorldTable() {
    return engine::Deref(MasterManagerAccess::Require().World(), "WorldMaster");
}
} // namespace

StageProgressData::StageProgressData()
    : _phase(std::make_unique<engine::ReactiveProperty<GamePhase>>(GamePhase::Initializing)),
      _areaEvents(std::make_unique<engine::Subject<AreaEvent>>()),
      _showerUnlocked(std::make_unique<engine::Subject<engine::Unit>>()) {}

void StageProgressData::Load() {
    _tutorialDone = SaveStore::GetOr(kTutorialKey.Reveal(), false);
    // Negative stored numbers become 0 here, so the rules for unset values further down catch them
    // as well.
    _worldId = std::max(SaveStore::GetOr(kWorldIdKey.Reveal(), 0), 0);
    _stageNo = std::max(SaveStore::GetOr(kStageNoKey.Reveal(), 0), 0);
    _worldStageCount = std::max(SaveStore::GetOr(kWorldStageCountKey.Reveal(), 0), 0);
    _highestClearedWorld = std::max(SaveStore::GetOr(kHighestClearedKey.Reveal(), 0), 0);
    _totalStageClears = SaveStore::GetOr(kTotalStageClearsKey.Reveal(), 0);
    _totalWorldClears = SaveStore::GetOr(kTotalWorldClearsKey.Reveal(), 0);

    _stagePlayTime = WholeUnitTicker(SaveStore::GetOr(kStagePlayKey.Reveal(), 0.0f));
    _stageMoveTime = WholeUnitTicker(SaveStore::GetOr(kStageMoveKey.Reveal(), 0.0f));

    // The counts must be in place before FindHighestClearedWorld runs, both in the restart below
    // and at the end of this method.
    _worldClearCounts = LoadCounts(kWorldClearCountsKey.Reveal(), WorldStageLookup::GetWorldCount());
    _stageClearCounts = LoadCounts(kStageClearCountsKey.Reveal(), WorldStageLookup::GetRowCount());

    const std::string restartKey = kRestartKey.Reveal();
    if (SaveStore::GetOr(restartKey, false)) {
        // The sections after this one (money, talents) read the reset values in this very load.
        PlayModeData::ResetStoredMode();
        // This has to come before the world goes back to 1, because without clear counts the
        // search falls back on the current world. A player in world 4 keeps 3 as the highest
        // cleared world; after the reset the same search would give 0.
        RaiseHighestClearedWorld(FindHighestClearedWorld());
        _worldId = 1;
        _stageNo = 1;
        // Clearing the request makes the restart happen once and not at every load.
        SaveStore::SetBool(restartKey, false);
        StageInterruptionStore::Reset3();
        MoneyData::ResetStoredMoney();
        for (int32_t kind = 0; kind < kTalentKindCount; ++kind)
            TalentLevelStore::ResetStoredLevel(static_cast<TalentKind>(kind));
    }

    // A remote count below 1 means "not set", so the zero rule below applies.
    const auto remote = RemoteSaveSettings::Get();
    const int32_t remoteCount = remote ? remote->StagesPerWorld() : _stagesPerWorld;
    const int32_t k = std::max(remoteCount, 0);
    _stagesPerWorld = k;
    if (_worldId == 0) {
        // The world is set before CountWorldStages, which counts the rows of the current world.
        // With k = 5 and 3 rows the stage count becomes 3; with k = 0 it becomes 1, the current
        // stage number.
        _worldId = 1;
        _stageNo = 1;
        _worldStageCount = k;
        // A fresh install never starts on a stage the first world does not have.
        const int32_t rows = CountWorldStages();
        if (rows > 0) _worldStageCount = std::min(_worldStageCount, rows);
        if (k == 0) _worldStageCount = std::max(_stageNo, k);
    } else if (_worldStageCount == 0) {
        // The count is unset here after StoreStartStage, for example. Taking the larger number
        // keeps the current stage within it: stage 4 with k = 3 gives 4, so GetStageNoCapped still
        // answers 4.
        _worldStageCount = std::max(_stageNo, k);
    }

    // The derived value stays in memory; RaiseHighestClearedWorld is what stores one.
    if (_highestClearedWorld == 0) _highestClearedWorld = FindHighestClearedWorld();
}

// Clear totals and count lists are not written here, because the clear steps store them as they
// change.
void StageProgressData::Save() {
    SaveStore::SetInt(kWorldIdKey.Reveal(), _worldId);
    SaveStore::SetInt(kStageNoKey.Reveal(), _stageNo);
    StoreTimers();
}

void StageProgressData::OnEvent(UserDataEvent kind) {
    if (kind == UserDataEvent::StageClear) {
        StageClearStep();
    } else if (kind == UserDataEvent::WorldClear) {
        WorldClearStep();
    }
}

// The pointers are null afterwards, which is why SetPhase and the notify methods test them before
// use and stay callable.
void StageProgressData::Dispose() {
    if (_phase) _phase->Dispose();
    _phase.reset();
    if (_areaEvents) _areaEvents->Dispose();
    _areaEvents.reset();
    if (_showerUnlocked) _showerUnlocked->Dispose();
    _showerUnlocked.reset();
}

void StageProgressData::SelectWorld(int32_t worldId) {
    const WorldMaster& table = WorldTable();
    const WorldMasterRow* found = nullptr;
    for (const WorldMasterRow& row : table.Rows()) {
        if (row.WorldId == worldId && row.StageNo == 1) {
            found = &row;
            break;
        }
    }
    if (found == nullptr) {
        engine::Debug::LogError(engine::Format(kNoStageOneLog.Reveal(), worldId));
        found = &engine::Deref(table.GetRow(0), "WorldMaster row 0");
    }
    // The ids come from the row that was found and not from the argument, so the fallback really
    // moves to the table's first row.
    SetWorldAndStage(found->WorldId, found->StageNo);
}

// Writes to the store alone, for the next Load to pick up; the members keep their values, and a
// Save before that Load would write the old world and stage back. The count of 0 tells Load to
// work it out.
void StageProgressData::StoreStartStage(int32_t worldId, int32_t stageNo) {
    SaveStore::SetInt(kWorldIdKey.Reveal(), worldId);
    SaveStore::SetInt(kStageNoKey.Reveal(), stageNo);
    SaveStore::SetInt(kWorldStageCountKey.Reveal(), 0);
}

void StageProgressData::SetWorldAndStage(int32_t worldId, int32_t stageNo) {
    _worldId = worldId;
    _stageNo = stageNo;
    // CountWorldStages reads _worldId, so the new world must already be set.
    _worldStageCount = CountWorldStages();
    _stagePlayTime.SetValue(0);
    _stageMoveTime.SetValue(0);
    SaveStore::SetInt(kWorldIdKey.Reveal(), _worldId);
    SaveStore::SetInt(kStageNoKey.Reveal(), _stageNo);
    SaveStore::SetInt(kWorldStageCountKey.Reveal(), _worldStageCount);
    StoreTimers();
}

// A world without rows in the table gives 0.
int32_t StageProgressData::CountWorldStages() const {
    const WorldMaster& table = WorldTable();
    return static_cast<int32_t>(
        std::count_if(table.Rows().begin(), table.Rows().end(),
                      [this](const WorldMasterRow& row) { return row.WorldId == _worldId; }));
}

// The stage number is not held to the world's count when a stage is cleared, so it can run past
// it: stage 4 in a world of 3 answers 3.
int32_t StageProgressData::GetStageNoCapped() const {
    return std::min(_stageNo, _worldStageCount);
}

int32_t StageProgressData::GetCurrentWorldClearCount() const {
    // World ids start at 1 and list positions at 0. A world id of 0 gives index -1, which reads as
    // 0 clears.
    return ReadCount(_worldClearCounts, _worldId - 1);
}

int32_t StageProgressData::GetCurrentStageClearCount() const {
    return ReadCount(_stageClearCounts, _stageNo - 1);
}

void StageProgressData::SetPhase(GamePhase phase) {
    // The plain value is set before subscribers are told, so one that reads it during the
    // notification sees the new phase. It also keeps following the phase after Dispose.
    _phaseValue = phase;
    if (_phase) _phase->SetValue(phase);
}

void StageProgressData::NotifyOnArea(uint32_t areaId, PowerupAreaKind kind) {
    // The area is remembered because NotifyShowerUnlocked gets no area of its own and reports this
    // one. It must therefore be called after the notice for the area it concerns.
    _lastAreaId = areaId;
    _lastAreaKind = kind;
    if (_areaEvents) _areaEvents->OnNext(AreaEvent{AreaEventKind::OnTheArea, areaId, kind});
}

void StageProgressData::NotifyShowerUnlocked() {
    if (_areaEvents)
        _areaEvents->OnNext(AreaEvent{AreaEventKind::ShowerUnlocked, _lastAreaId, _lastAreaKind});
    if (_showerUnlocked) _showerUnlocked->OnNext();
}

// Searches from the end, so the highest world with a clear wins even if earlier ones have none:
// counts 2, 0, 1, 0 give 3. Without any clears, the worlds before the current one are taken as
// cleared.
int32_t StageProgressData::FindHighestClearedWorld() const {
    for (std::size_t i = _worldClearCounts.size(); i > 0; --i) {
        if (_worldClearCounts[i - 1] > 0) return static_cast<int32_t>(i);
    }
    return _worldId >= 1 ? _worldId - 1 : 0;
}

void StageProgressData::RaiseHighestClearedWorld(int32_t worldId) {
    // The value never falls here, and an equal one causes no write, so replaying an earlier world
    // leaves it alone.
    if (_highestClearedWorld >= worldId) return;
    _highestClearedWorld = worldId;
    SaveStore::SetInt(kHighestClearedKey.Reveal(), worldId);
}

void StageProgressData::StageClearStep() {
    // The clear is counted before the stage number moves on: finishing stage 3 adds one at index
    // 2, then the number becomes 4. In the other order the next stage would get the credit.
    CountAt(_stageClearCounts, _stageNo - 1);
    if (_stageNo < INT32_MAX) ++_stageNo;
    if (_totalStageClears < INT32_MAX) ++_totalStageClears;
    _stagePlayTime.SetValue(0);
    _stageMoveTime.SetValue(0);
    SaveStore::SetInt(kWorldIdKey.Reveal(), _worldId);
    SaveStore::SetInt(kStageNoKey.Reveal(), _stageNo);
    SaveStore::SetInt(kTotalStageClearsKey.Reveal(), _totalStageClears);
    SaveStore::SetBool(kTutorialKey.Reveal(), true);
    StoreTimers();
    SaveStore::SetString(kStageClearCountsKey.Reveal(), IntListText::Join(_stageClearCounts));
}

// The current world is credited but not left; moving to another one is done through SelectWorld or
// SetWorldAndStage.
void StageProgressData::WorldClearStep() {
    CountAt(_worldClearCounts, _worldId - 1);
    if (_totalWorldClears < INT32_MAX) ++_totalWorldClears;
    SaveStore::SetInt(kWorldIdKey.Reveal(), _worldId);
    SaveStore::SetInt(kStageNoKey.Reveal(), _stageNo);
    SaveStore::SetInt(kTotalWorldClearsKey.Reveal(), _totalWorldClears);
    SaveStore::SetString(kWorldClearCountsKey.Reveal(), IntListText::Join(_worldClearCounts));
    RaiseHighestClearedWorld(_worldId);
}

void StageProgressData::StoreTimers() const {
    SaveStore::SetFloat(kStagePlayKey.Reveal(), _stagePlayTime.Value());
    SaveStore::SetFloat(kStageMoveKey.Reveal(), _stageMoveTime.Value());
}

} // namespace game
