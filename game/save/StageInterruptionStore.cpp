/*
 * Carries an interrupted stage across program runs by moving a flag and two records between memory
 * and the save store. Load assembles the flag and records in locals and hands them to the members
 * at the end; from then on callers change the records in place through the getters, and Save turns
 * them back into JSON while the flag is set. The reset functions clear the stored values without
 * touching the members, so an instance sees a reset after its next Load. An empty stored text
 * stands for "no record", which is how clearing and loading fit together.
 */
#include "game/save/StageInterruptionStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/serial/JsonSerializer.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/base/RequireNonNull.h"

#include <filesystem>
#include <utility>

namespace game {

namespace {

using framework::SaveStore;

// These texts are the names under which existing saves hold their values; with a changed key, an
// earlier interruption would read as absent.
constexpr auto kFlagKey = game::Hide("stage.interrupted");
constexpr auto kStageRecordKey = game::Hide("stage.interruptedStage");
constexpr auto kPlayerRecordKey = game::Hide("stage.interruptedPlayer");

constexpr auto kLoadLog = game::Hide("StageInterruptionStore: load");
constexpr auto kResetLog = game::Hide("StageInterruptionStore: stored interruption cleared");
constexpr auto kResetAndReloadLog = game::Hide("StageInterruptionStore: reset and reload");
// {0} is the save file, {1} the optional stage part built from the next text or nothing, and {2}
// the reason for the refusal.
constexpr auto kRefused =
    game::Hide("StageInterruptionStore: the interrupted stage stored in \"{0}\" is refused{1}: {2}; "
               "the stage starts afresh");
constexpr auto kRefusedStage = game::Hide(" for {0}");
constexpr auto kKeptAside = game::Hide("; the refused record was kept as \"{0}\"");
constexpr auto kKeptAsideName = game::Hide("interrupted-stage.json");
constexpr auto kNoStageRecord = game::Hide("StageInterruptionStore: the interrupted flag is set but no stage "
                                           "record is stored; loaded as no interruption");
constexpr auto kNoRecords = game::Hide("StageInterruptionStore record (read before Load)");

// The slot is a function-local static, built at its first use, so it does not depend on the
// initialization order of other files. It owns the store.
std::unique_ptr<StageInterruptionStore>& InstanceSlot() {
    static std::unique_ptr<StageInterruptionStore> instance;
    return instance;
}

} // namespace

StageInterruptionStore* StageInterruptionStore::Instance() {
    return InstanceSlot().get();
}

// Assigning to the slot destroys the store held before, so a pointer taken earlier from Instance
// dangles after this call.
StageInterruptionStore& StageInterruptionStore::CreateInstance() {
    InstanceSlot() = std::make_unique<StageInterruptionStore>();
    return *InstanceSlot();
}

void StageInterruptionStore::ResetInstanceForTests() {
    InstanceSlot().reset();
}

std::string StageInterruptionStore::FlagKey() {
    return kFlagKey.Reveal();
}
std::string StageInterruptionStore::StageRecordKey() {
    return kStageRecordKey.Reveal();
}
std::string StageInterruptionStore::PlayerRecordKey() {
    return kPlayerRecordKey.Reveal();
}

// Nothing is caught here: a parse or shape error passes to the caller, and the half-filled record
// is freed on the way out.
template <class T> std::unique_ptr<T> StageInterruptionStore::LoadRecord(std::string_view key) {
    auto record = std::make_unique<T>();
    const std::string text = SaveStore::GetOr(key, std::string());
    if (text.empty()) return record;
    // Parsed once: the shape is checked on the tree, which is then read into the record.
    const engine::Json root = engine::ParseJson(text);
    T::CheckStoredForm(root);
    engine::JsonSerializer::FromJsonValue(root, *record);
    return record;
}

// The template's body is in this source file, so other files can link against LoadRecord just for
// the types instantiated here. A further record type needs its own line.
template std::unique_ptr<InterruptionStageData>
StageInterruptionStore::LoadRecord<InterruptionStageData>(std::string_view key);
template std::unique_ptr<InterruptionPlayerData>
StageInterruptionStore::LoadRecord<InterruptionPlayerData>(std::string_view key);

void StageInterruptionStore::Load(const InterruptionStageShape* stage) {
    engine::Debug::Log(kLoadLog.Reveal());
    bool interrupted = SaveStore::GetOr(kFlagKey.Reveal(), false);
    auto stageData = std::make_unique<InterruptionStageData>();
    auto playerData = std::make_unique<InterruptionPlayerData>();
    if (interrupted && SaveStore::GetOr(kStageRecordKey.Reveal(), std::string()).empty()) {
        // Save writes the records with the flag, so this is damage: a fresh stage record resumed
        // would take every scrap of the stage as already gone.
        engine::Debug::LogError(kNoStageRecord.Reveal());
        interrupted = false;
    } else {
        // The records are read even when the flag is false, so a damaged text is refused in that
        // case too. The match with the stage is tested just for a set flag, as nothing would
        // resume otherwise.
        std::string refusal;
        try {
            // If the second record throws, the first has already been replaced; that is why both
            // are made anew after a refusal.
            stageData = LoadRecord<InterruptionStageData>(kStageRecordKey.Reveal());
            playerData = LoadRecord<InterruptionPlayerData>(kPlayerRecordKey.Reveal());
            if (interrupted && stage != nullptr) refusal = stageData->FindMismatch(*stage);
        } catch (const engine::SerializationError& e) {
            refusal = e.what();
        }
        if (!refusal.empty()) {
            // Resuming half a record, or one written for other tiles and objects, would be worse
            // than starting the stage afresh.
            Refuse(refusal, stage);
            interrupted = false;
            stageData = std::make_unique<InterruptionStageData>();
            playerData = std::make_unique<InterruptionPlayerData>();
        }
    }
    // The members change together at this point, so an exception that leaves Load earlier keeps
    // the previous flag and records in place.
    _interrupted = interrupted;
    _stageData = std::move(stageData);
    _playerData = std::move(playerData);
}

// The stage text has to be fetched before the keys are cleared below, or there would be nothing
// left to keep aside. The members are left to Load, which calls this.
void StageInterruptionStore::Refuse(const std::string& why, const InterruptionStageShape* stage) {
    const std::string text = SaveStore::GetOr(kStageRecordKey.Reveal(), std::string());
    const std::filesystem::path kept = SaveStore::KeepAside(kKeptAsideName.Reveal(), text);
    const std::string on =
        stage != nullptr && !stage->Stage.empty() ? engine::Format(kRefusedStage.Reveal(), stage->Stage) : "";
    std::string line = engine::Format(kRefused.Reveal(), SaveStore::File().string(), on, why);
    if (!kept.empty()) line += engine::Format(kKeptAside.Reveal(), kept.string());
    engine::Debug::LogError(line);
    // The store no longer offers it: the next load starts afresh too, without a second error.
    SaveStore::SetBool(kFlagKey.Reveal(), false);
    SaveStore::SetString(kStageRecordKey.Reveal(), std::string());
    SaveStore::SetString(kPlayerRecordKey.Reveal(), std::string());
}

void StageInterruptionStore::Save() {
    SaveStore::SetBool(kFlagKey.Reveal(), _interrupted);
    // With the flag clear, the stored record texts stay as they are; emptying them is the work of
    // Reset3.
    if (!_interrupted) return;
    SaveStore::SetString(kStageRecordKey.Reveal(), engine::JsonSerializer::ToJson(GetStageData()));
    SaveStore::SetString(kPlayerRecordKey.Reveal(), engine::JsonSerializer::ToJson(GetPlayerData()));
}

void StageInterruptionStore::Reset3() {
    engine::Debug::Log(kResetLog.Reveal());
    SaveStore::SetBool(kFlagKey.Reveal(), false);
    SaveStore::SetString(kStageRecordKey.Reveal(), std::string());
    SaveStore::SetString(kPlayerRecordKey.Reveal(), std::string());
}

void StageInterruptionStore::ResetAndReload2() {
    engine::Debug::Log(kResetAndReloadLog.Reveal());
    // The stored values must be cleared first, or Load would bring the old interruption back. No
    // stage shape is passed, since with the flag false no match is tested.
    Reset3();
    Load();
}

bool StageInterruptionStore::DiscardIfSaveFormatOutdated(int32_t storedSaveFormatVersion) {
    // The limit is inclusive: with the limit at 2, versions -1 to 2 are cleared and answer true,
    // while 3 is left alone and answers false.
    if (storedSaveFormatVersion > kLastOutdatedSaveFormatVersion) return false;
    Reset3();
    return true;
}

InterruptionStageData& StageInterruptionStore::GetStageData() {
    return RequireNonNull(_stageData.get(), kNoRecords);
}

InterruptionPlayerData& StageInterruptionStore::GetPlayerData() {
    return RequireNonNull(_playerData.get(), kNoRecords);
}

} // namespace game
