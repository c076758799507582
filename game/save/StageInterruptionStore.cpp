#include "game/save/StageInterruptionStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"
#include "framework/core/SaveStore.h"
#include "game/data/HiddenText.h"

#include <utility>

namespace game {

namespace {

using framework::SaveStore;

constexpr auto kFlagKey = game::Hide("stage.interrupted");
constexpr auto kStageRecordKey = game::Hide("stage.interruptedStage");
constexpr auto kPlayerRecordKey = game::Hide("stage.interruptedPlayer");

constexpr auto kLoadLog = game::Hide("StageInterruptionStore: load");
constexpr auto kResetLog = game::Hide("StageInterruptionStore: stored interruption cleared");
constexpr auto kResetAndReloadLog = game::Hide("StageInterruptionStore: reset and reload");
constexpr auto kBrokenRecord =
    game::Hide("StageInterruptionStore: stored record unreadable, loaded as no interruption: ");
constexpr auto kNoRecords = game::Hide("StageInterruptionStore record (read before Load)");

std::unique_ptr<StageInterruptionStore>& InstanceSlot() {
    static std::unique_ptr<StageInterruptionStore> instance;
    return instance;
}

} // namespace

StageInterruptionStore* StageInterruptionStore::Instance() {
    return InstanceSlot().get();
}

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

template <class T> std::unique_ptr<T> StageInterruptionStore::LoadRecord(std::string_view key) {
    auto record = std::make_unique<T>();
    if (!SaveStore::HasKey(key)) return record;
    const auto text = SaveStore::GetString(key);
    if (!text.has_value() || text->empty()) return record;
    // Parsed once: the shape is checked on the tree, which is then read into the record.
    const engine::Json root = engine::ParseJson(*text);
    T::CheckStoredForm(root);
    engine::JsonSerializer::FromJsonValue(root, *record);
    return record;
}

template std::unique_ptr<InterruptionStageData>
StageInterruptionStore::LoadRecord<InterruptionStageData>(std::string_view key);
template std::unique_ptr<InterruptionPlayerData>
StageInterruptionStore::LoadRecord<InterruptionPlayerData>(std::string_view key);

void StageInterruptionStore::Load() {
    engine::Debug::Log(kLoadLog.Reveal());
    const std::string flagKey = kFlagKey.Reveal();
    bool interrupted = SaveStore::HasKey(flagKey) && SaveStore::GetBool(flagKey);
    std::unique_ptr<InterruptionStageData> stageData;
    std::unique_ptr<InterruptionPlayerData> playerData;
    try {
        stageData = LoadRecord<InterruptionStageData>(kStageRecordKey.Reveal());
        playerData = LoadRecord<InterruptionPlayerData>(kPlayerRecordKey.Reveal());
    } catch (const engine::SerializationError& e) {
        // Resuming half a record would be worse than starting the stage afresh.
        engine::Debug::LogError(kBrokenRecord.Reveal() + e.what());
        interrupted = false;
        stageData = std::make_unique<InterruptionStageData>();
        playerData = std::make_unique<InterruptionPlayerData>();
    }
    _interrupted = interrupted;
    _stageData = std::move(stageData);
    _playerData = std::move(playerData);
}

void StageInterruptionStore::Save() {
    SaveStore::SetBool(kFlagKey.Reveal(), _interrupted);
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
    Reset3();
    Load();
}

bool StageInterruptionStore::DiscardIfSaveFormatOutdated(int32_t storedSaveFormatVersion) {
    if (storedSaveFormatVersion > kLastOutdatedSaveFormatVersion) return false;
    Reset3();
    return true;
}

InterruptionStageData& StageInterruptionStore::GetStageData() {
    return engine::Deref(_stageData.get(), kNoRecords.Reveal());
}

InterruptionPlayerData& StageInterruptionStore::GetPlayerData() {
    return engine::Deref(_playerData.get(), kNoRecords.Reveal());
}

} // namespace game
